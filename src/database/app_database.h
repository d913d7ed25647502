#pragma once

#include "database/schema.h"
#include "platform/errors.h"
#include "platform/sql/connection.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace zmk::db {

// The schema version this program writes and reads.
inline constexpr int currentSchemaVersion = 82;
// The oldest stored version the upgrade steps know how to bring up to date.
inline constexpr int oldestUpgradableSchemaVersion = 72;

// The file name of the database inside the documents folder.
inline constexpr auto databaseFileName = "zelmarik.db";

// The base address of our reference inference server: plain HTTP on the loopback address, where
// TLS adds nothing. The account and sync servers have no default service: their addresses are
// empty, which the program reads as "not configured".
inline constexpr auto defaultInferServerUri = "http://127.0.0.1:8631";

// A database file whose schema version this program cannot work with: written by a newer
// program, or older than any version the upgrade steps know. The file is left as it was.
class SchemaVersionError : public StateError
{
public:
    SchemaVersionError(QString message, int fileVersion) : StateError(std::move(message)), m_fileVersion(fileVersion) {}
    int fileVersion() const noexcept { return m_fileVersion; }

private:
    int m_fileVersion;
};

// The three steps that bring a file to the current schema, built once per database.
struct MigrationStrategy
{
    // Creates every schema object and the three server rows in a new file.
    std::function<void(sql::Connection &)> onCreate;
    // Brings a file from `from` up to `to`.
    std::function<void(sql::Connection &, int from, int to)> onUpgrade;
    // The connection options, on every open.
    std::function<void(sql::Connection &)> beforeOpen;
};

// The full path of the open database file, for code that opens a second connection to it; empty
// until a database has been opened in this process.
QString databasePath();

// The one SQLite database of the application on "zelmarik.db".
//
// Opening happens at the first statement: the stored version is read; a new file is created at
// the current version, an older one upgraded, in one transaction together with the version
// stamp, so that a failure leaves the file as it was and the next start tries again. A file of a
// version this program cannot handle is refused untouched. The connection options follow,
// outside the transaction (the journal mode cannot change inside one).
class AppDatabase
{
public:
    enum class State { Created, Opening, Open, Closed };

    // The shared instance on the documents folder, built on first use and kept for the process.
    static AppDatabase &instance();
    // An instance on the given file instead of the documents folder.
    static std::unique_ptr<AppDatabase> withPath(const QString &path);

    ~AppDatabase();
    AppDatabase(const AppDatabase &) = delete;
    AppDatabase &operator=(const AppDatabase &) = delete;

    static const QList<SchemaEntity> &schemaEntities();
    const MigrationStrategy &migrationStrategy();

    State state() const { return m_state; }
    // The file path; for the shared instance empty until it opens.
    const QString &path() const { return m_path; }

    // The open connection; opens the file on first use. A failed open is remembered: every later
    // call raises the same error.
    sql::Connection &connection();

    // Runs one SQL text with its bound values, without a result.
    void runStatement(const QString &sql, const QList<sql::SqlValue> &args = {});
    QList<sql::SqlRow> select(const QString &sql, const QList<sql::SqlValue> &args = {});
    // Runs the statements in order as one unit.
    void batch(const QList<sql::SqlCommand> &commands);
    // Runs `body` in one transaction (a savepoint when nested); the body does not wait on
    // anything: database work is synchronous on the owning thread.
    template<typename F> auto transaction(F &&body) { return connection().transaction(std::forward<F>(body)); }

    // Closes the file; the instance cannot be opened again.
    void close();

    // Sees every statement before it runs, including those of the open sequence (tests).
    void setStatementObserver(std::function<void(const QString &)> observer);

private:
    explicit AppDatabase(QString path);
    void open();

    QString m_path;
    State m_state = State::Created;
    std::unique_ptr<sql::Connection> m_connection;
    std::unique_ptr<MigrationStrategy> m_migration;
    std::exception_ptr m_failure;
    std::function<void(const QString &)> m_observer;
};

// The folder that holds the database file: the user's Documents folder on Windows, elsewhere the
// platform's application data folder; created when missing. Raises StateError "Unable to get
// application documents directory" when there is none.
QString documentsFolder();

} // namespace zmk::db
