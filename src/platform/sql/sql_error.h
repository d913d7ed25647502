#pragma once

#include "platform/errors.h"

#include <functional>

namespace zmk::sql {

// A failure reported by SQLite. The message is SQLite's own text ("UNIQUE constraint failed:
// global_orders.entity_type, global_orders.entity_uuid"); the codes and the statement that failed
// are kept for callers and logs.
class SqlError : public Error
{
public:
    SqlError(QString message, int code, int extendedCode, QString sql = {})
        : Error(std::move(message)), m_code(code), m_extendedCode(extendedCode), m_sql(std::move(sql))
    {}
    // The primary result code (SQLITE_CONSTRAINT, SQLITE_BUSY, ...).
    int code() const noexcept { return m_code; }
    // The extended result code (SQLITE_CONSTRAINT_UNIQUE, ...).
    int extendedCode() const noexcept { return m_extendedCode; }
    const QString &sql() const noexcept { return m_sql; }

private:
    int m_code;
    int m_extendedCode;
    QString m_sql;
};

// Told of every failure of a statement that says the database file is damaged ("database disk image is malformed",
// "file is not a database"), on the thread that met it, before the failure is raised: the place that tells the user
// once. One listener per process; none by default. The listener must not throw and must be safe to call from any
// thread.
void setDamageListener(std::function<void(const SqlError &error)> listener);
// Whether a failure says the file is damaged (SQLITE_CORRUPT, SQLITE_NOTADB).
bool isDamage(const SqlError &error);

// A result row lacks a value that the reader must have (NULL or no such column).
class MissingValueError : public Error
{
public:
    explicit MissingValueError(QString column)
        : Error(QStringLiteral("Missing value for the column \"%1\"").arg(column)), m_column(std::move(column))
    {}
    const QString &column() const noexcept { return m_column; }

private:
    QString m_column;
};

} // namespace zmk::sql
