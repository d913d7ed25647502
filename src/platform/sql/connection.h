#pragma once

#include "platform/sql/sql_row.h"
#include "platform/sql/statement.h"
#include "platform/sql/table_updates.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

struct sqlite3;

namespace zmk::sql {

// One statement of a batch: SQL text with its bound values.
struct SqlCommand
{
    QString sql;
    QList<SqlValue> args;
};

// One connection to an SQLite file, used on one thread. Every statement runs with bound
// parameters; prepared statements are kept and reused by their SQL text.
//
// Transactions nest: the outermost is "BEGIN IMMEDIATE" (it takes the write lock at once, so two
// connections on one file never meet in a lock upgrade), every inner one is a savepoint that
// rolls back on its own. A body that throws rolls its level back and the exception goes on.
class Connection
{
public:
    // Opens (creating when missing) the file at `path`; SqlError when SQLite cannot.
    explicit Connection(const QString &path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }
    // Whether SQLite opened the file for reading only (it may not be written).
    bool isReadOnly() const;
    // Finalizes every statement and closes the file. Further use raises StateError.
    void close();

    // Runs one statement to its end, ignoring any rows it returns.
    void execute(const QString &sql, const QList<SqlValue> &args = {}) { execute(sql, args.constData(), args.size()); }
    void execute(const QString &sql, const SqlValue *args, qsizetype count);
    // Runs one statement whose values `bind(statement)` binds, every parameter once, borrowed: they must stay
    // alive until this returns. For bulk writes that bind from their own storage.
    template<typename F> void executeWith(const QString &sql, F &&bind)
    {
        Statement &statement = prepareToRun(sql);
        bind(statement);
        statement.requireEveryParameterBound();
        statement.run();
        statement.reset();
    }
    // Runs one query and returns all of its rows.
    QList<SqlRow> select(const QString &sql, const QList<SqlValue> &args = {});
    // The first column of the first row; NULL when there is no row.
    SqlValue selectValue(const QString &sql, const QList<SqlValue> &args = {});
    // Runs the statements in order as one unit (a transaction, or a savepoint inside one).
    void batch(const QList<SqlCommand> &commands);

    // The prepared statement of `sql`, reset and ready to bind; kept for the next call with the
    // same text. Valid until the next call of cached() with another text may evict it, so it is
    // used at once and not kept.
    Statement &cached(const QString &sql);

    template<typename F> auto transaction(F &&body) -> std::invoke_result_t<F &>
    {
        begin();
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<F &>>) {
                body();
                commit();
            } else {
                auto result = body();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }
    // 0 outside a transaction, 1 inside the outermost one, more inside savepoints.
    int transactionDepth() const { return m_depth; }

    // SQLite's user_version header field. The version is an int of this program, the one value
    // that is written into SQL text, because PRAGMA statements take no parameters.
    int userVersion();
    void setUserVersion(int version);

    qint64 lastInsertRowId() const;
    // Rows changed by the last insert, update or delete.
    int changes() const;
    // How long a statement waits for a lock held by another connection before it fails.
    void setBusyTimeout(int milliseconds);

    // Called with the SQL text before each statement runs (transaction control included). Tests
    // use it to see what ran and to make a chosen statement fail by throwing.
    void setStatementObserver(std::function<void(const QString &)> observer) { m_observer = std::move(observer); }

    // Told of every transaction level that opens, commits or rolls back (not owned).
    void setTransactionListener(TransactionListener *listener) { m_listener = listener; }

    sqlite3 *handle() const { return m_db; }

    // Level bookkeeping of transaction(); public so that owners can build their own wrappers.
    void begin();
    void commit();
    void rollback();

private:
    sqlite3 *db() const;
    // The cached statement of `sql`, after the observer has seen it.
    Statement &prepareToRun(const QString &sql);
    void observe(const QString &sql);
    void control(const QString &sql);

    QString m_path;
    sqlite3 *m_db = nullptr;
    int m_depth = 0;
    QHash<QString, std::shared_ptr<Statement>> m_cache;
    std::shared_ptr<Statement> m_last;
    std::function<void(const QString &)> m_observer;
    TransactionListener *m_listener = nullptr;
};

} // namespace zmk::sql
