#pragma once

#include "platform/errors.h"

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
