/*
 * Opens the SQLite file on first use, brings its schema up to date and runs the queries and writes
 * of the tables and DAOs over one connection. `connection()` calls `open()` at the first access,
 * then hands out the same connection or rethrows the failure of that first attempt. Opening checks
 * the file's version and tables before it changes the schema, and turns SQLite error codes into
 * messages the user can act on. The typed write methods build their SQL from the table
 * declarations, reuse texts by set of columns and report changed tables to one update hub. After
 * `close()` the object serves no more queries.
 */
#include "database/app_database.h"

#include "database/dao.h"
#include "database/migration.h"
#include "platform/private_files.h"
#include "platform/sql/sql_error.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QMutex>
#include <QStandardPaths>

namespace zmk::db {

namespace {

// Guards `sharedDatabasePath`, which is shared by all the AppDatabase objects of the process.
QMutex pathMutex;
QString sharedDatabasePath;

// Called by `withPath` before anything is opened and by `open()` once the path is settled; with
// several databases the last one named or opened wins.
void setDatabasePath(const QString &path)
{
    QMutexLocker lock(&pathMutex);
    sharedDatabasePath = path;
}

// Refuses a stored version that this program must not touch.
void checkStoredVersion(int stored, const QString &path)
{
    // `open()` makes this check twice, on the version it reads first and again under the write
    // lock, because another process may have upgraded the file in between.
    if (stored > currentSchemaVersion)
        throw SchemaVersionError(QStringLiteral("The database file %1 has schema version %2, written by a newer "
                                                "version of the program; this version works with schema version %3. "
                                                "The file was left unchanged.")
                                     .arg(path)
                                     .arg(stored)
                                     .arg(currentSchemaVersion),
                                 stored);
    // SQLite reports version 0 for a file that was never stamped, so 0 passes here as a new
    // database to create, not as one too old to upgrade.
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

// Returns the error instead of throwing it, so that `open()` can throw it at once and
// `explainedFileError` can hand it back as a result.
DatabaseFileError readOnlyFile(const QString &path)
{
    return DatabaseFileError(
        QStringLiteral("The database file %1 cannot be written: the file or its folder %2 is read-only. The file was "
                       "left unchanged. Give your user account permission to write to both, then start the program "
                       "again.")
            .arg(path, QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
        DatabaseFileError::Kind::readOnly);
}

// What the user can do about a file whose tables do not match its version.
const char *const restoreOrStartAnew =
    "The file was left unchanged. Restore it from a backup, or move it aside and start the program again to begin "
    "with a new database.";

// A file whose tables do not match its version stamp: an upgrade step met a table or column it did not expect.
DatabaseFileError mismatchedUpgrade(const QString &path, int from, const QString &why)
{
    return DatabaseFileError(QStringLiteral("The database file %1 could not be upgraded from schema version %2 to %3: "
                                            "its tables do not match its version (%4). ")
                                     .arg(path)
                                     .arg(from)
                                     .arg(currentSchemaVersion)
                                     .arg(why) +
                                 QString::fromLatin1(restoreOrStartAnew),
                             DatabaseFileError::Kind::mismatchedSchema);
}

// The names of the file's tables: reading them reads the schema, which a file that is no database or a damaged one
// fails.
QSet<QString> tablesOf(sql::Connection &connection)
{
    QSet<QString> present;
    for (const sql::SqlRow &row :
         connection.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        present.insert(row.at(0).toText());
    return present;
}

// The tables of the current schema that are not among `present`.
QStringList missingTables(const QSet<QString> &present)
{
    QStringList missing;
    // An entity that is not a table has a null `table` and is passed over. Extra tables in the
    // file do not matter here, since the search runs from the schema to the file.
    for (const SchemaEntity &entity : schemaEntities())
        if (entity.table && !present.contains(entity.table->name))
            missing << entity.table->name;
    return missing;
}

} // namespace

// The 5 seconds in the text are the busy timeout of 5000 ms that `open()` sets; the two must
// change together.
DatabaseFileError lockedFileError(const QString &path)
{
    return DatabaseFileError(
        QStringLiteral("The database file %1 is locked by another program: it stayed locked for 5 seconds. The file "
                       "was left unchanged. Close the other program that uses it (or another Zelmarik window), then "
                       "start the program again.")
            .arg(path),
        DatabaseFileError::Kind::locked);
}

// SQLITE_BUSY tells of a lock held by another connection, SQLITE_LOCKED of a conflict within one
// connection or a shared cache. `explainedFileError` treats the same two codes as a locked file,
// so keep the two lists alike.
bool isLockedFailure(const sql::SqlError &error)
{
    return error.code() == SQLITE_BUSY || error.code() == SQLITE_LOCKED;
}

// Gives an error with advice for the codes that tell of an unusable file, and nothing for the
// others. On nothing, `open()` rethrows the SqlError it caught, so the original code and message
// are kept.
std::optional<DatabaseFileError> explainedFileError(const sql::SqlError &error, const QString &path)
{
    switch (error.code()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return lockedFileError(path);
    case SQLITE_NOTADB:
        return DatabaseFileError(
            QStringLiteral("The file %1 is not a database (it may be another kind of file, or damaged beyond "
                           "reading). The file was left unchanged. Move it aside or rename it, then start the program "
                           "again to begin with a new database, or put a copy of your own database file there.")
                .arg(path),
            DatabaseFileError::Kind::notADatabase);
    case SQLITE_CORRUPT:
        return DatabaseFileError(
            QStringLiteral("The database file %1 is damaged (its disk image is malformed). The file was left "
                           "unchanged. Restore it from a backup, or move it aside and start the program again to "
                           "begin with a new database; the sqlite3 tool's \".recover\" command may rescue what it "
                           "holds.")
                .arg(path),
            DatabaseFileError::Kind::malformed);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return readOnlyFile(path);
    case SQLITE_CANTOPEN:
        // A folder that exists but where the file, or the log beside it, may not be made.
        if (QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return readOnlyFile(path);
        // The folder itself is absent here, so advice about write permission would mislead.
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QString databasePath()
{
    // The lock is held until the returned copy has been made, so a concurrent `setDatabasePath`
    // cannot change the string during the copy.
    QMutexLocker lock(&pathMutex);
    return sharedDatabasePath;
}

// Gives the folder for the default database file, which exists when this returns; throws
// StateError when the system names no folder or it cannot be made.
QString documentsFolder()
{
#ifdef Q_OS_WIN
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // `writableLocation` gives an empty string when it cannot determine the location, so that is
    // tested before `mkpath` is tried.
    const bool made = !folder.isEmpty() && QDir().mkpath(folder);
#else
    // The program's own data folder: the user's alone.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const bool made = makePrivateFolder(folder);
#endif
    if (!made)
        throw StateError(QStringLiteral("Unable to get application documents directory"));
    return folder;
}

AppDatabase &AppDatabase::instance()
{
    // Made at the first call, which C++ guarantees to happen once even with several threads. The
    // empty path makes `open()` choose the default file later, so this call touches no file.
    static AppDatabase shared{QString()};
    return shared;
}

// Publishes the path at once but opens nothing: the file is first touched when something asks for
// the connection. The caller owns the object.
std::unique_ptr<AppDatabase> AppDatabase::withPath(const QString &path)
{
    std::unique_ptr<AppDatabase> db(new AppDatabase(path));
    setDatabasePath(path);
    return db;
}

// The hub is made here and not in `open()`, so changes can be announced before there is a
// connection.
AppDatabase::AppDatabase(QString path)
    : m_path(std::move(path)), m_hub(std::make_shared<sql::TableUpdateHub>(widenTableUpdates))
{}

AppDatabase::~AppDatabase() = default;

const QList<SchemaEntity> &AppDatabase::schemaEntities()
{
    return db::schemaEntities();
}

const MigrationStrategy &AppDatabase::migrationStrategy()
{
    // Built at the first call and kept, so the returned reference stays good for as long as this
    // object lives.
    if (!m_migration)
        m_migration =
            std::make_unique<MigrationStrategy>(MigrationStrategy{createSchema, upgradeSchema, [](sql::Connection &c) {
                                                                      // This step runs at each successful open, also for a
                                                                      // file that is already current, and outside the
                                                                      // transaction that creates or upgrades the schema.
                                                                      // The options are applied before the indexes are
                                                                      // made.
                                                                      applyConnectionOptions(c);
                                                                      createDayIndexes(c);
                                                                  }});
    return *m_migration;
}

// May be called before or after opening: the observer is kept, and `open()` gives it to the new
// connection before the first statement runs.
void AppDatabase::setStatementObserver(std::function<void(const QString &)> observer)
{
    m_observer = std::move(observer);
    if (m_connection)
        m_connection->setStatementObserver(m_observer);
}

// The one way to the connection for the queries and writes below. In state Created it opens the
// file, so the first query bears the cost of opening and may throw any of the opening's errors.
sql::Connection &AppDatabase::connection()
{
    switch (m_state) {
    case State::Open:
        return *m_connection;
    case State::Closed:
        throw StateError(QStringLiteral("Can't re-open a database after closing it. Please create a new database "
                                        "connection and open that instead."));
    // Reached when a step of the opening asks for the connection again. Creation and upgrade steps
    // must work on the connection passed to them, because `m_connection` is not set until they
    // have succeeded.
    case State::Opening:
        throw StateError(QStringLiteral("The database is still being opened"));
    case State::Created:
        break;
    }
    // A failed opening is not tried again on this object: each later call gets the same exception
    // until `close()` changes the state.
    if (m_failure)
        std::rethrow_exception(m_failure);
    open();
    return *m_connection;
}

void AppDatabase::open()
{
    // Set before any work, so that a nested `connection()` call throws instead of starting a
    // second opening.
    m_state = State::Opening;
    try {
        if (m_path.isEmpty())
            m_path = QDir(documentsFolder()).filePath(QString::fromLatin1(databaseFileName));
        setDatabasePath(m_path);
        // Tested before the rights are narrowed, so that a folder in the file's place keeps the
        // rights it had.
        if (QFileInfo(m_path).isDir())
            throw DatabaseFileError(QStringLiteral("In place of the database file %1 there is a folder. The folder was "
                                                   "left unchanged. Move it aside or rename it, then start the program "
                                                   "again.")
                                        .arg(m_path),
                                    DatabaseFileError::Kind::folder);
        // Owner-only: SQLite gives the write-ahead log and its index the file's own rights when it makes them;
        // those left by an earlier run are narrowed too.
        makePrivateFile(m_path);
        for (const char *companion : {"-wal", "-shm", "-journal"})
            keepPrivate(m_path + QLatin1String(companion));
        std::unique_ptr<sql::Connection> connection;
        int found = 0;
        QSet<QString> tables;
        try {
            connection = std::make_unique<sql::Connection>(m_path);
            connection->setStatementObserver(m_observer);
            // Attached before the schema work, so the hub hears of the connection's transactions
            // from the first one on.
            connection->setTransactionListener(m_hub.get());
            // Another context may hold the file while it creates or upgrades it.
            connection->setBusyTimeout(5000);
            // Before anything is written: a file that may not be written, or that is no database or a damaged
            // one (its schema is read here), is refused as it is.
            if (connection->isReadOnly())
                throw readOnlyFile(m_path);
            found = connection->userVersion();
            // Collected for the case that the version is already current. An older file may
            // rightly lack tables that its upgrade adds, so for such a file the list is not
            // compared.
            tables = tablesOf(*connection);
        } catch (const sql::SqlError &e) {
            if (std::optional<DatabaseFileError> unusable = explainedFileError(e, m_path))
                throw *unusable;
            throw;
        }
        checkStoredVersion(found, m_path);
        const MigrationStrategy &migration = migrationStrategy();
        try {
            if (found != currentSchemaVersion) {
                // Kept outside the lambda because the handler below needs it: 0 there means that
                // creating the schema failed, any other value that an upgrade from that version
                // did.
                int stored = found;
                try {
                    connection->transaction([&] {
                        // Read again under the write lock: another context may have done the work already.
                        stored = connection->userVersion();
                        checkStoredVersion(stored, m_path);
                        // For example, two processes start on a new file and both read version 0.
                        // The first creates the tables and stamps the file; the second waits for
                        // the lock, now reads the current version and has nothing left to do.
                        if (stored == currentSchemaVersion)
                            return;
                        if (stored == 0)
                            migration.onCreate(*connection);
                        else
                            migration.onUpgrade(*connection, stored, currentSchemaVersion);
                        // The stamp belongs to the same transaction as the tables, so a rollback
                        // takes both back. Stamping outside it could leave a file whose version
                        // does not match its tables.
                        connection->setUserVersion(currentSchemaVersion);
                    });
                } catch (const sql::SqlError &e) {
                    // Rolled back: the file is as it was. A table or column the step did not expect tells of a
                    // file whose tables do not match its stamp.
                    if (stored != 0 && e.code() == SQLITE_ERROR)
                        throw mismatchedUpgrade(m_path, stored, e.message());
                    throw;
                }
            } else if (const QStringList missing = missingTables(tables); !missing.isEmpty()) {
                // Stamped current but without all its tables: nothing here would work, and nothing is written.
                throw DatabaseFileError(QStringLiteral("The database file %1 has schema version %2 but lacks the "
                                                       "tables %3: it is damaged, or another program changed it. ")
                                                .arg(m_path)
                                                .arg(currentSchemaVersion)
                                                .arg(missing.join(QStringLiteral(", "))) +
                                            QString::fromLatin1(restoreOrStartAnew),
                                        DatabaseFileError::Kind::mismatchedSchema);
            }
            // Still inside the outer `try`, so a lock or damage met only at this point gets the
            // same explained error as one met while reading the schema.
            migration.beforeOpen(*connection);
        } catch (const sql::SqlError &e) {
            if (std::optional<DatabaseFileError> unusable = explainedFileError(e, m_path))
                throw *unusable;
            throw;
        }
        // Handed over as the last step: if anything above throws, the local pointer destroys the
        // connection and `m_connection` stays empty.
        m_connection = std::move(connection);
        m_state = State::Open;
    } catch (...) {
        // Keeps the exception whatever its type, so that `connection()` can rethrow it unchanged.
        // The state goes back to Created because `connection()` looks at `m_failure` only in that
        // state.
        m_failure = std::current_exception();
        m_state = State::Created;
        throw;
    }
}

// Announces nothing itself. A caller that changes rows this way has to name the tables through
// `announceTableUpdates`.
void AppDatabase::runStatement(const QString &sql, const QList<sql::SqlValue> &args)
{
    connection().execute(sql, args);
}

QList<sql::SqlRow> AppDatabase::select(const QString &sql, const QList<sql::SqlValue> &args)
{
    return connection().select(sql, args);
}

// Like `runStatement`, this reports no changed tables.
void AppDatabase::batch(const QList<sql::SqlCommand> &commands)
{
    connection().batch(commands);
}

// Final, also for a database that was never opened: from now on `connection()` throws StateError.
// The table and DAO objects already handed out still exist, but their queries through this object
// fail in the same way.
void AppDatabase::close()
{
    if (m_connection)
        m_connection->close();
    m_connection.reset();
    m_state = State::Closed;
}

AppDatabase::Tables::Tables(AppDatabase *db)
    : planPackages(db), planCategories(db), taskProgressSituations(db), planInfos(db), planStateInDays(db),
      independentTasks(db), potentialTasks(db), eventsInDay(db), globalOrders(db), taskProgressLogs(db), devices(db),
      clippingCategories(db), clippingItems(db)
{}

// Making the table objects asks for no connection here; they are kept until this object is
// destroyed.
AppDatabase::Tables &AppDatabase::tables()
{
    if (!m_tables)
        m_tables = std::make_unique<Tables>(this);
    return *m_tables;
}

// Defined here, where `dao.h` supplies the complete DAO types that the members need.
struct AppDatabase::Daos
{
    explicit Daos(AppDatabase &db)
        : tasks(db), potentialTasks(db), plans(db), planStates(db), planPacks(db), globalOrders(db), progressLogs(db),
          servers(db)
    {}
    TaskDao tasks;
    PotentialTaskDao potentialTasks;
    PlanDao plans;
    PlanStateDao planStates;
    PlanPackDao planPacks;
    GlobalOrderDao globalOrders;
    ProgressLogDao progressLogs;
    ServerDao servers;
};

// The first DAO asked for makes the whole set. References handed out stay good while this object
// lives, so callers may keep them but must not outlive the database.
AppDatabase::Daos &AppDatabase::daos()
{
    if (!m_daos)
        m_daos = std::make_unique<Daos>(*this);
    return *m_daos;
}

TaskDao &AppDatabase::taskDao()
{
    return daos().tasks;
}

PotentialTaskDao &AppDatabase::potentialTaskDao()
{
    return daos().potentialTasks;
}

PlanDao &AppDatabase::planDao()
{
    return daos().plans;
}

PlanStateDao &AppDatabase::planStateDao()
{
    return daos().planStates;
}

PlanPackDao &AppDatabase::planPackDao()
{
    return daos().planPacks;
}

GlobalOrderDao &AppDatabase::globalOrderDao()
{
    return daos().globalOrders;
}

ProgressLogDao &AppDatabase::progressLogDao()
{
    return daos().progressLogs;
}

ServerDao &AppDatabase::serverDao()
{
    return daos().servers;
}

// For writes whose tables this class cannot know, such as those made through `runStatement` or
// `batch`.
void AppDatabase::announceTableUpdates(const sql::TableUpdates &updates)
{
    m_hub->announce(updates);
}

void AppDatabase::reportChange(const QString &table, sql::UpdateKind kind)
{
    m_hub->announce(sql::TableUpdate{table, kind});
}

// The caller must name the tables the query reads, since nothing here takes them from the SQL
// text. The query holds copies of the text and the arguments but a plain `this`, so the database
// must outlive the watching.
Stream<QList<sql::SqlRow>> AppDatabase::watchSql(const QString &sql, const QList<sql::SqlValue> &args,
                                                 QSet<QString> tables, WatchMode mode)
{
    return watch<QList<sql::SqlRow>>(
        std::move(tables), [this, sql, args] { return select(sql, args); }, mode);
}

// Worked out once for each table declaration. The key is the declaration's address, so a
// declaration must stay in place for as long as this database is used.
const CheckedColumns &AppDatabase::checkedColumns(const TableDecl &table)
{
    auto it = m_checkedColumns.find(&table);
    if (it == m_checkedColumns.end())
        it = m_checkedColumns.emplace(&table, CheckedColumns::of(table)).first;
    return it->second;
}

// Gives the insert text, defaults and checked columns for one table and one set of columns, made
// at the first such insert. Two inserts into the same table that write different columns get
// separate entries.
const AppDatabase::InsertShape &AppDatabase::insertShape(const TableDecl &table, quint64 columns)
{
    const std::pair<const TableDecl *, quint64> key{&table, columns};
    // A run of inserts of the same shape, such as a bulk import, stops here without searching the
    // map.
    if (m_lastInsertShape && m_lastInsertKey == key)
        return *m_lastInsertShape;
    auto it = m_insertShapes.find(key);
    if (it == m_insertShapes.end())
        it = m_insertShapes
                 .emplace(key, InsertShape{insertSql(table, columns), insertDefaults(table, columns),
                                           checkedColumns(table)})
                 .first;
    m_lastInsertKey = key;
    // Points into the map, so entries must not be removed while this shortcut is kept.
    m_lastInsertShape = &it->second;
    return it->second;
}

// `shape` must come from `insertShape` for the same table and columns as `values`: the
// placeholders in its text are filled from the values and the shape's defaults together. Returns
// the rowid of the new row.
qint64 AppDatabase::runInsert(const WriteValues &values, const InsertShape &shape)
{
    sql::Connection &c = connection();
    c.executeWith(shape.sql, [&](sql::Statement &statement) { bindInsertArgs(statement, values, shape.defaults); });
    reportChange(values.table->name, sql::UpdateKind::Insert);
    return c.lastInsertRowId();
}

namespace {

QString columnName(const TableDecl &table, int column)
{
    // The rowid marker is not an index into `columns`, so it has to be tested before the lookup.
    return column == WriteValues::rowidColumn ? QStringLiteral("rowid") : table.columns[column].name;
}

// An empty condition gives no clause at all, so the statement built with it applies to every row
// of the table.
QString whereClause(const Where &where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.sql;
}

} // namespace

// Inserts a row or, when one with the same target columns exists, changes that row. With `update`
// the existing row gets those values; without it, it takes over the values of the proposed row.
void AppDatabase::runUpsert(const WriteValues &values, const WriteValues *update, const QStringList &conflictTarget)
{
    const TableDecl &table = *values.table;
    // Without a named target the conflict is looked for on the primary key.
    const QStringList target =
        conflictTarget.isEmpty() ? QStringList(TableInfo(this, table).primaryKey().values()) : conflictTarget;
    QStringList quotedTarget;
    for (const QString &column : target)
        quotedTarget << quoteIdentifier(column);
    // Sorted so that the same target columns give the same text in whatever order they arrive.
    quotedTarget.sort();

    QStringList assignments;
    QList<sql::SqlValue> updateArgs;
    if (update) {
        for (const auto &[column, value] : update->values) {
            assignments << quoteIdentifier(columnName(table, column)) + QStringLiteral(" = ?");
            updateArgs << value;
        }
    } else {
        // The proposed row ("excluded") replaces every value it carries, the key aside.
        const TableInfo excluded(this, table, QStringLiteral("excluded"));
        for (const auto &[column, value] : values.values) {
            const QString name = columnName(table, column);
            if (target.contains(name))
                continue;
            // For a row with id, a and b and the target id, the clause sets a to excluded.a and b
            // to excluded.b; id is left out because it already matches.
            assignments << quoteIdentifier(name) + QStringLiteral(" = ") + quoteIdentifier(excluded.aliasedName()) +
                               QLatin1Char('.') + quoteIdentifier(name);
        }
    }
    QString sql = insertSql(table, values.columnMask()) + QStringLiteral(" ON CONFLICT (") +
                  quotedTarget.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Nothing is left to assign when the row carries only target columns or `update` is empty. SQL
    // allows no empty SET list, so an existing row is then left as it is.
    sql += assignments.isEmpty() ? QStringLiteral(" DO NOTHING")
                                 : QStringLiteral(" DO UPDATE SET ") + assignments.join(QStringLiteral(", "));
    const auto insertValues = insertArgs(values);
    // The insert's values come first and the update's after them, because the placeholders of DO
    // UPDATE SET follow those of VALUES in the text.
    QList<sql::SqlValue> args(insertValues.cbegin(), insertValues.cend());
    sql::Connection &c = connection();
    c.execute(sql, args + updateArgs);
    // After DO NOTHING on an existing row the count is 0 and nothing is announced.
    if (c.changes() > 0)
        reportChange(table.name, sql::UpdateKind::Insert);
}

// Checks both sets of values before any SQL runs, so a rejected value leaves the table untouched
// and throws InvalidValuesError with the list of failures.
void AppDatabase::insertOnConflictUpdateValues(const WriteValues &values, const WriteValues *update)
{
    const auto check = [](const WriteValues &written, bool inserting) {
        QList<ValueFailure> failures = verifyWriteValues(written, inserting);
        if (!failures.isEmpty())
            throw InvalidValuesError(QStringLiteral("the values of ") + written.table->name, std::move(failures));
    };
    check(values, true);
    if (update)
        check(*update, false);
    // The empty target makes `runUpsert` use the primary key.
    runUpsert(values, update, {});
}

// Returns the number of rows changed. An empty `where` updates the whole table.
int AppDatabase::runUpdate(const WriteValues &values, const Where &where)
{
    // Without values there would be no SET list, so no statement is run and no change reported.
    if (values.isEmpty())
        return 0;
    const TableDecl &table = *values.table;
    // The statement's head depends only on the columns written and their order: values in column order (the
    // way the typed rows give them) share one text per set of columns, made once.
    bool inColumnOrder = true;
    for (qsizetype i = 1; i < values.values.size() && inColumnOrder; ++i)
        inColumnOrder = values.values[i - 1].first < values.values[i].first;
    QString built;
    // The mask tells which columns are written but not their order. Columns 1, 4, 7 share the kept
    // text; 4, 1 would bind values to the wrong columns there, so that text is built in the local
    // string and not kept.
    QString &head = inColumnOrder ? m_updateSql[qMakePair(values.table, values.columnMask())] : built;
    // A set of columns seen for the first time gets an empty string from the map, which is the
    // sign to build the text.
    if (head.isEmpty()) {
        QStringList assignments;
        for (const auto &entry : values.values)
            assignments << quoteIdentifier(columnName(table, entry.first)) + QStringLiteral(" = ?");
        head = QStringLiteral("UPDATE ") + quoteIdentifier(table.name) + QStringLiteral(" SET ") +
               assignments.join(QStringLiteral(", "));
    }
    QVarLengthArray<sql::SqlValue, 40> args;
    args.reserve(values.values.size() + where.args.size());
    for (const auto &entry : values.values)
        args.append(entry.second);
    // The condition's arguments go last because its placeholders stand after the SET list.
    for (const sql::SqlValue &arg : where.args)
        args.append(arg);
    sql::Connection &c = connection();
    c.execute(head + whereClause(where), args.constData(), args.size());
    const int changed = c.changes();
    if (changed > 0)
        reportChange(table.name, sql::UpdateKind::Update);
    return changed;
}

// An empty `where` deletes all rows of the table. The change is reported only when at least one
// row went.
int AppDatabase::runDelete(const TableDecl &table, const Where &where)
{
    sql::Connection &c = connection();
    c.execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(table.name) + whereClause(where), where.args);
    const int changed = c.changes();
    if (changed > 0)
        reportChange(table.name, sql::UpdateKind::Delete);
    return changed;
}

// `orderBy` goes into the text as it stands, so the caller must already have quoted the names in
// it.
QList<sql::SqlRow> AppDatabase::runSelect(const TableDecl &table, const Where &where, const QString &orderBy)
{
    QString sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(table.name) + whereClause(where);
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return select(sql, where.args);
}

// `updates` comes from the caller because the text is not examined for the tables it touches.
int AppDatabase::customStatement(const QString &sql, const QList<sql::SqlValue> &args, const sql::TableUpdates &updates)
{
    sql::Connection &c = connection();
    c.execute(sql, args);
    const int changed = c.changes();
    if (changed > 0)
        m_hub->announce(updates);
    return changed;
}

} // namespace zmk::db
