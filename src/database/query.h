#pragma once

#include "platform/sql/sql_value.h"

#include <QList>
#include <QString>

namespace zmk::db {

// A condition of a select, update or delete: SQL text over column names, written by the program,
// with every value bound in `args`. No value is ever part of the text.
struct Where
{
    QString sql;
    QList<sql::SqlValue> args;

    bool isEmpty() const { return sql.isEmpty(); }

    // "column" = ?
    static Where equals(const QString &column, const sql::SqlValue &value);
    // "column" IN (?, ?, …); with no values the condition holds for no row.
    static Where isIn(const QString &column, const QList<sql::SqlValue> &values);
    static Where isNull(const QString &column);
    // "column" < ?
    static Where less(const QString &column, const sql::SqlValue &value);
    // "column" LIKE ? ESCAPE '\': rows whose text contains `text`; "%", "_" and "\" in it match
    // only themselves.
    static Where contains(const QString &column, const QString &text);

    // Both conditions; an empty side is left out.
    Where operator&&(const Where &other) const;
    Where operator||(const Where &other) const;
    // Rows for which the condition does not hold; the empty condition (every row) stays empty.
    Where operator!() const;
};

// A LIKE pattern that matches `text` literally, with "\" as the escape character.
QString escapeLikePattern(const QString &text);

} // namespace zmk::db
