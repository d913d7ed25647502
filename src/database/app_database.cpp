#include "database/app_database.h"

#include "database/migration.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace zmk::db {

namespace {

QMutex pathMutex;
QString sharedDatabasePath;

void setDatabasePath(const QString &path)
{
    QMutexLocker lock(&pathMutex);
    sharedDatabasePath = path;
}

// Refuses a stored version that this program must not touch.
void checkStoredVersion(int stored, const QString &path)
{
    if (stored > currentSchemaVersion)
        throw SchemaVersionError(QStringLiteral("The database file %1 has schema version %2, written by a newer "
                                                "version of the program; this version works with schema version %3. "
                                                "The file was left unchanged.")
                                     .arg(path)
                                     .arg(stored)
                                     .arg(currentSchemaVersion),
                                 stored);
    if (stored != 0 && stored < oldestUpgradableSchemaVersion)
        throw SchemaVersionError(QStringLiteral("The database file %1 has schema version %2, older than version %3, "
                                                "the oldest this program can upgrade to schema version %4. "
                                                "The file was left unchanged.")
                                     .arg(path)
                                     .arg(stored)
                                     .arg(oldestUpgradableSchemaVersion)
                                     .arg(currentSchemaVersion),
                                 stored);
}

} // namespace

QString databasePath()
{
    QMutexLocker lock(&pathMutex);
    return sharedDatabasePath;
}

QString documentsFolder()
{
#ifdef Q_OS_WIN
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#endif
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw StateError(QStringLiteral("Unable to get application documents directory"));
    return folder;
}

AppDatabase &AppDatabase::instance()
{
    static AppDatabase shared{QString()};
    return shared;
}

std::unique_ptr<AppDatabase> AppDatabase::withPath(const QString &path)
{
    std::unique_ptr<AppDatabase> db(new AppDatabase(path));
    setDatabasePath(path);
    return db;
}

AppDatabase::AppDatabase(QString path) : m_path(std::move(path)) {}

AppDatabase::~AppDatabase() = default;

const QList<SchemaEntity> &AppDatabase::schemaEntities()
{
    return db::schemaEntities();
}

const MigrationStrategy &AppDatabase::migrationStrategy()
{
    if (!m_migration)
        m_migration =
            std::make_unique<MigrationStrategy>(MigrationStrategy{createSchema, upgradeSchema, applyConnectionOptions});
    return *m_migration;
}

void AppDatabase::setStatementObserver(std::function<void(const QString &)> observer)
{
    m_observer = std::move(observer);
    if (m_connection)
        m_connection->setStatementObserver(m_observer);
}

sql::Connection &AppDatabase::connection()
{
    switch (m_state) {
    case State::Open:
        return *m_connection;
    case State::Closed:
        throw StateError(QStringLiteral("Can't re-open a database after closing it. Please create a new database "
                                        "connection and open that instead."));
    case State::Opening:
        throw StateError(QStringLiteral("The database is still being opened"));
    case State::Created:
        break;
    }
    if (m_failure)
        std::rethrow_exception(m_failure);
    open();
    return *m_connection;
}

void AppDatabase::open()
{
    m_state = State::Opening;
    try {
        if (m_path.isEmpty())
            m_path = QDir(documentsFolder()).filePath(QString::fromLatin1(databaseFileName));
        setDatabasePath(m_path);
        auto connection = std::make_unique<sql::Connection>(m_path);
        connection->setStatementObserver(m_observer);
        // Another context may hold the file while it creates or upgrades it.
        connection->setBusyTimeout(5000);

        const int found = connection->userVersion();
        checkStoredVersion(found, m_path);
        const MigrationStrategy &migration = migrationStrategy();
        if (found != currentSchemaVersion) {
            connection->transaction([&] {
                // Read again under the write lock: another context may have done the work already.
                const int stored = connection->userVersion();
                checkStoredVersion(stored, m_path);
                if (stored == currentSchemaVersion)
                    return;
                if (stored == 0)
                    migration.onCreate(*connection);
                else
                    migration.onUpgrade(*connection, stored, currentSchemaVersion);
                connection->setUserVersion(currentSchemaVersion);
            });
        }
        migration.beforeOpen(*connection);
        m_connection = std::move(connection);
        m_state = State::Open;
    } catch (...) {
        m_failure = std::current_exception();
        m_state = State::Created;
        throw;
    }
}

void AppDatabase::runStatement(const QString &sql, const QList<sql::SqlValue> &args)
{
    connection().execute(sql, args);
}

QList<sql::SqlRow> AppDatabase::select(const QString &sql, const QList<sql::SqlValue> &args)
{
    return connection().select(sql, args);
}

void AppDatabase::batch(const QList<sql::SqlCommand> &commands)
{
    connection().batch(commands);
}

void AppDatabase::close()
{
    if (m_connection)
        m_connection->close();
    m_connection.reset();
    m_state = State::Closed;
}

} // namespace zmk::db
