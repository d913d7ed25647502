#pragma once

#include "platform/sql/sql_value.h"

#include <QList>
#include <QString>
#include <QVarLengthArray>

struct sqlite3;
struct sqlite3_stmt;

namespace zmk::sql {

// Whether SQLite copies a bound text or blob, or reads it where it is (the value must then stay
// alive and unchanged until the statement is reset).
enum class BindLifetime { Copy, Borrow };

// One prepared statement. Values reach it only through bind*; a statement is stepped row by row
// and reset before it runs again. Owned and finalized by this object.
class Statement
{
public:
    Statement() = default;
    // Prepares `sql` on the connection; SqlError when SQLite refuses it.
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const { return m_sql; }
    bool isValid() const { return m_stmt != nullptr; }
    int parameterCount() const;

    // Parameters are numbered from 1.
    void bind(int index, const SqlValue &value, BindLifetime lifetime = BindLifetime::Copy);
    void bindNull(int index);
    void bindInt64(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString &value, BindLifetime lifetime = BindLifetime::Copy);
    void bindBlob(int index, const QByteArray &value, BindLifetime lifetime = BindLifetime::Copy);
    // Binds every parameter in order; ArgumentError when the count differs from the statement's.
    void bindAll(const SqlValue *values, qsizetype count, BindLifetime lifetime = BindLifetime::Copy);
    void bindAll(const QList<SqlValue> &values, BindLifetime lifetime = BindLifetime::Copy)
    {
        bindAll(values.constData(), values.size(), lifetime);
    }

    // ArgumentError unless every parameter was bound since the last reset, once each.
    void requireEveryParameterBound() const;

    // Runs to the next row: true when a row is ready, false when the statement is done.
    // A failure resets the statement and raises SqlError.
    bool step();
    // Steps to the end, ignoring rows (the statements that return none, and PRAGMAs that echo).
    void run();
    // Rewinds the statement. The values bound stay until the next run binds its own (only the copies SQLite made
    // are let go): each run binds every parameter before it steps.
    void reset();

    // Columns of the current row, numbered from 0.
    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    // The value in the type SQLite holds it in.
    SqlValue value(int column) const;

    sqlite3_stmt *handle() const { return m_stmt; }

private:
    void check(int rc) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    // UTF-8 forms of borrowed texts: the first m_utf8Used are bound until the next reset, every one is kept
    // for the next run to write into.
    QVarLengthArray<QByteArray, 8> m_utf8;
    qsizetype m_utf8Used = 0;
    // Parameters bound since the last reset, and whether SQLite holds copies of texts or blobs among them.
    int m_bound = 0;
    bool m_holdsCopies = false;
    // Whether anything was bound or run since the last reset.
    bool m_touched = false;
};

} // namespace zmk::sql
