#include "platform/sql/connection.h"

#include "platform/errors.h"
#include "platform/sql/sql_error.h"

#include <QDebug>
#include <sqlite3.h>

namespace zmk::sql {

namespace {

// Enough for every fixed statement of the program; statements built with a varying number of
// values (IN lists) come and go without growing the cache without bound.
constexpr qsizetype maxCachedStatements = 256;

} // namespace

ResultColumns::ResultColumns(QStringList columnNames) : names(std::move(columnNames))
{
    index.reserve(names.size());
    // With a repeated name the first column wins, as in SQLite's own name lookup.
    for (int i = int(names.size()) - 1; i >= 0; --i)
        index.insert(names[i], i);
}

const QStringList &SqlRow::columnNames() const
{
    static const QStringList none;
    return m_columns ? m_columns->names : none;
}

SqlValue SqlRow::value(const QString &column) const
{
    if (!m_columns)
        return {};
    const auto it = m_columns->index.constFind(column);
    return it == m_columns->index.cend() ? SqlValue() : m_values[*it];
}

Connection::Connection(const QString &path) : m_path(path)
{
    const QByteArray utf8 = path.toUtf8();
    // A connection belongs to one thread (NOMUTEX): SQLite need not lock it on every call.
    const int rc = sqlite3_open_v2(utf8.constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int extended = m_db ? sqlite3_extended_errcode(m_db) : rc;
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw SqlError(message + QStringLiteral(" (") + path + QLatin1Char(')'), rc & 0xff, extended);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A double-quoted name is an identifier, never a text: a statement naming a column that does not exist fails
    // instead of comparing with (or ordering by) the name as a constant text.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}
Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (!m_db)
        return;
    m_cache.clear();
    m_last.reset();
    sqlite3_close_v2(m_db); // an open transaction is rolled back by SQLite
    m_db = nullptr;
    if (m_depth > 0 && m_listener)
        m_listener->transactionRolledBack(1);
    m_depth = 0;
}

bool Connection::isReadOnly() const
{
    return sqlite3_db_readonly(db(), "main") == 1;
}

sqlite3 *Connection::db() const
{
    if (!m_db)
        throw StateError(QStringLiteral("The database connection is closed"));
    return m_db;
}

void Connection::observe(const QString &sql)
{
    if (m_observer)
        m_observer(sql);
}

Statement &Connection::cached(const QString &sql)
{
    sqlite3 *handle = db();
    // Repeated runs of one statement (a bulk insert) usually pass the very same text.
    if (m_last && m_last->sql().constData() == sql.constData() && m_last->sql().size() == sql.size()) {
        m_last->reset();
        return *m_last;
    }
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        (*it)->reset();
        m_last = *it;
        return **it;
    }
    auto statement = std::make_shared<Statement>(handle, sql);
    if (m_cache.size() >= maxCachedStatements)
        m_cache.clear();
    m_last = statement;
    return **m_cache.insert(sql, std::move(statement));
}

Statement &Connection::prepareToRun(const QString &sql)
{
    db();
    observe(sql);
    return cached(sql);
}

void Connection::execute(const QString &sql, const SqlValue *args, qsizetype count)
{
    Statement &statement = prepareToRun(sql);
    // The values stay alive until the statement is reset below.
    statement.bindAll(args, count, BindLifetime::Borrow);
    statement.run();
    statement.reset();
}

QList<SqlRow> Connection::select(const QString &sql, const QList<SqlValue> &args)
{
    Statement &statement = prepareToRun(sql);
    statement.bindAll(args, BindLifetime::Borrow);
    QList<SqlRow> rows;
    std::shared_ptr<const ResultColumns> columns;
    while (statement.step()) {
        const int count = statement.columnCount();
        if (!columns) {
            QStringList names;
            for (int i = 0; i < count; ++i)
                names << statement.columnName(i);
            columns = std::make_shared<const ResultColumns>(std::move(names));
        }
        QList<SqlValue> values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << statement.value(i);
        rows << SqlRow(columns, std::move(values));
    }
    statement.reset();
    return rows;
}

SqlValue Connection::selectValue(const QString &sql, const QList<SqlValue> &args)
{
    const QList<SqlRow> rows = select(sql, args);
    if (rows.isEmpty() || rows.first().size() == 0)
        return {};
    return rows.first().at(0);
}

void Connection::batch(const QList<SqlCommand> &commands)
{
    transaction([&] {
        for (const SqlCommand &command : commands)
            execute(command.sql, command.args);
    });
}

void Connection::control(const QString &sql)
{
    observe(sql);
    cached(sql).run();
}

void Connection::begin()
{
    db();
    if (m_depth == 0)
        control(QStringLiteral("BEGIN IMMEDIATE"));
    else
        control(QStringLiteral("SAVEPOINT zmk_level_%1").arg(m_depth + 1));
    ++m_depth;
    if (m_listener)
        m_listener->transactionBegan(m_depth);
}

void Connection::commit()
{
    if (m_depth <= 0)
        throw StateError(QStringLiteral("No transaction is open"));
    if (m_depth == 1)
        control(QStringLiteral("COMMIT"));
    else
        control(QStringLiteral("RELEASE zmk_level_%1").arg(m_depth));
    const int level = m_depth--;
    if (m_listener)
        m_listener->transactionCommitted(level);
}

void Connection::rollback()
{
    if (m_depth <= 0)
        return;
    const int level = m_depth--;
    if (m_listener)
        m_listener->transactionRolledBack(level);
    // Some failures (a full disk, an interrupt) make SQLite roll the whole transaction back on
    // its own; then there is nothing left to undo at any level.
    if (!m_db || sqlite3_get_autocommit(m_db))
        return;
    try {
        if (level == 1) {
            control(QStringLiteral("ROLLBACK"));
        } else {
            control(QStringLiteral("ROLLBACK TO zmk_level_%1").arg(level));
            control(QStringLiteral("RELEASE zmk_level_%1").arg(level));
        }
    } catch (const std::exception &e) {
        // The failure that caused the rollback is the one the caller must see.
        qWarning("Rolling back a transaction failed: %s", e.what());
    }
}

int Connection::userVersion()
{
    return int(selectValue(QStringLiteral("PRAGMA user_version")).toInt64());
}

void Connection::setUserVersion(int version)
{
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(db());
}

int Connection::changes() const
{
    return sqlite3_changes(db());
}

void Connection::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(db(), milliseconds);
}

} // namespace zmk::sql
