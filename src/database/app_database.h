#pragma once

#include "database/query.h"
#include "database/schema.h"
#include "database/tables.h"
#include "platform/errors.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/stream.h"

#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <typeindex>

namespace zmk {
class Logger;
}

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

// A database file this program cannot use at all: no database (another kind of file, or a folder in
// its place), a damaged (malformed) image, a file it may not write (the file or its folder read-only),
// one whose tables do not match its version stamp, or one another program keeps locked. The message
// names the file and says what the user can do; the file is left as it was.
class DatabaseFileError : public StateError
{
public:
    enum class Kind { notADatabase, malformed, readOnly, folder, mismatchedSchema, locked };
    DatabaseFileError(QString message, Kind kind) : StateError(std::move(message)), m_kind(kind) {}
    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

// The failure of SQLite on a database file told in the user's terms (what is wrong, where, what to do), when the
// user can do something about it: no database, damaged, read-only, locked by another program; none otherwise.
std::optional<DatabaseFileError> explainedFileError(const sql::SqlError &error, const QString &path);
// The file is locked by another program (a write waited the busy time out).
DatabaseFileError lockedFileError(const QString &path);
bool isLockedFailure(const sql::SqlError &error);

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

class TaskDao;
class PotentialTaskDao;
class PlanDao;
class PlanStateDao;
class PlanPackDao;
class GlobalOrderDao;
class ProgressLogDao;
class ServerDao;

// Whether a live query emits every result or drops one equal to the last it emitted.
enum class WatchMode { EveryResult, DistinctResults };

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

    // --- tables and data-access objects ---------------------------------------------------

    const Table<PlanPackage> &planPackages() { return table<PlanPackage>(); }
    const Table<PlanCategory> &planCategories() { return table<PlanCategory>(); }
    const Table<TaskProgressSituation> &taskProgressSituations() { return table<TaskProgressSituation>(); }
    const Table<PlanInfo> &planInfos() { return table<PlanInfo>(); }
    const Table<PlanStateInDay> &planStateInDays() { return table<PlanStateInDay>(); }
    const Table<IndependentTask> &independentTasks() { return table<IndependentTask>(); }
    const Table<PotentialTask> &potentialTasks() { return table<PotentialTask>(); }
    const Table<EventsInDayData> &eventsInDay() { return table<EventsInDayData>(); }
    const Table<GlobalOrder> &globalOrders() { return table<GlobalOrder>(); }
    const Table<TaskProgressLog> &taskProgressLogs() { return table<TaskProgressLog>(); }
    const Table<Device> &devices() { return table<Device>(); }
    const Table<ClippingCategory> &clippingCategories() { return table<ClippingCategory>(); }
    const Table<ClippingItem> &clippingItems() { return table<ClippingItem>(); }
    // The table object of a row record type.
    template<typename Row> const Table<Row> &table();

    // The data-access objects, made on first use, once per database.
    TaskDao &taskDao();
    PotentialTaskDao &potentialTaskDao();
    PlanDao &planDao();
    PlanStateDao &planStateDao();
    PlanPackDao &planPackDao();
    GlobalOrderDao &globalOrderDao();
    ProgressLogDao &progressLogDao();
    ServerDao &serverDao();

    // The one object of type T that lives with this database (the repositories of the areas built
    // on top of it): made from the database on first use, shared by every caller, destroyed before
    // the connection closes.
    template<typename T> T &attached();

    // Where the database's own notices go (a stored row a list cannot read); none: nowhere.
    void setLogger(std::shared_ptr<Logger> logger) { m_logger = std::move(logger); }
    Logger *logger() const { return m_logger.get(); }

    // --- changes and live queries -----------------------------------------------------------

    // Widens the updates by the propagation rules and wakes the live queries of their tables:
    // at once outside a transaction, after the commit inside one (dropped when it rolls back).
    void announceTableUpdates(const sql::TableUpdates &updates);

    // A live query: runs `query` when subscribed and again after every change reported for one
    // of `tables`, emitting each result (or only results that differ from the last one). A query
    // that fails emits the error and the stream goes on. The stream reads this database: it is
    // subscribed to only while the database lives.
    template<typename T>
    Stream<T> watch(QSet<QString> tables, std::function<T()> query, WatchMode mode = WatchMode::EveryResult);
    // A live query over SQL text with bound values, re-run on changes of the declared tables.
    Stream<QList<sql::SqlRow>> watchSql(const QString &sql, const QList<sql::SqlValue> &args, QSet<QString> tables,
                                        WatchMode mode = WatchMode::EveryResult);
    // The rows of one table as records, live.
    template<typename Row>
    Stream<QList<Row>> watchRows(const Where &where = {}, const QString &orderBy = {},
                                 WatchMode mode = WatchMode::EveryResult);

    // --- typed statements ---------------------------------------------------------------------
    // Every write checks its values first (InvalidValuesError, nothing written) and reports its
    // table's update.

    // Inserts a value set or a whole row record; the column defaults fill what it leaves absent.
    // Returns the new row id.
    template<typename V> qint64 insert(const V &values);
    // Inserts, or when a row with the same key exists (the primary key unless `conflictTarget`
    // names other columns), updates it with `update` (by default the inserted values).
    template<typename C>
    void insertOnConflictUpdate(const C &values, const std::type_identity_t<std::optional<C>> &update = std::nullopt,
                                const QStringList &conflictTarget = {});
    // The untyped form of insertOnConflictUpdate (key: the primary key), for writers that build a
    // row's values from its table's declaration: the same check, statement and notice. The check's
    // message names the table only, never a value, since such values come from outside.
    void insertOnConflictUpdateValues(const WriteValues &values, const WriteValues *update = nullptr);
    // Writes the present values into the rows that `where` selects; returns how many changed.
    template<typename C> int update(const C &values, const Where &where);
    template<typename Row> int deleteWhere(const Where &where);
    template<typename Row> QList<Row> selectRows(const Where &where = {}, const QString &orderBy = {});
    // A write in SQL text that reports `updates` when it has changed rows; returns how many it
    // changed.
    int customStatement(const QString &sql, const QList<sql::SqlValue> &args, const sql::TableUpdates &updates);

private:
    struct Tables;
    struct Daos;

    explicit AppDatabase(QString path);
    void open();
    Tables &tables();
    Daos &daos();

    // What every insert of one shape of values (table, columns written) needs, made once: its statement and the
    // columns the check looks at. Kept for the life of the database, so references stay valid.
    struct InsertShape
    {
        QString sql;
        InsertDefaults defaults;
        CheckedColumns checked;
    };
    const InsertShape &insertShape(const TableDecl &table, quint64 columns);
    // The checked columns of a table, worked out once.
    const CheckedColumns &checkedColumns(const TableDecl &table);

    qint64 runInsert(const WriteValues &values, const InsertShape &shape);
    void runUpsert(const WriteValues &values, const WriteValues *update, const QStringList &conflictTarget);
    int runUpdate(const WriteValues &values, const Where &where);
    int runDelete(const TableDecl &table, const Where &where);
    QList<sql::SqlRow> runSelect(const TableDecl &table, const Where &where, const QString &orderBy);
    void reportChange(const QString &table, sql::UpdateKind kind);

    QString m_path;
    State m_state = State::Created;
    std::unique_ptr<sql::Connection> m_connection;
    std::unique_ptr<MigrationStrategy> m_migration;
    std::exception_ptr m_failure;
    std::function<void(const QString &)> m_observer;
    std::shared_ptr<sql::TableUpdateHub> m_hub;
    std::unique_ptr<Tables> m_tables;
    std::unique_ptr<Daos> m_daos;
    std::map<std::pair<const TableDecl *, quint64>, InsertShape> m_insertShapes;
    // The shape of the last insert: a bulk insert writes one shape row after row.
    const InsertShape *m_lastInsertShape = nullptr;
    std::pair<const TableDecl *, quint64> m_lastInsertKey{nullptr, 0};
    std::map<const TableDecl *, CheckedColumns> m_checkedColumns;
    QHash<QPair<const TableDecl *, quint64>, QString> m_updateSql;
    std::shared_ptr<Logger> m_logger;
    // Last, so that the attached objects go first and never outlive the connection they use.
    std::map<std::type_index, std::shared_ptr<void>> m_attached;
};

template<typename T> T &AppDatabase::attached()
{
    auto it = m_attached.find(std::type_index(typeid(T)));
    if (it == m_attached.end())
        it = m_attached.emplace(std::type_index(typeid(T)), std::make_shared<T>(*this)).first;
    return *static_cast<T *>(it->second.get());
}

struct AppDatabase::Tables
{
    explicit Tables(AppDatabase *db);
    Table<PlanPackage> planPackages;
    Table<PlanCategory> planCategories;
    Table<TaskProgressSituation> taskProgressSituations;
    Table<PlanInfo> planInfos;
    Table<PlanStateInDay> planStateInDays;
    Table<IndependentTask> independentTasks;
    Table<PotentialTask> potentialTasks;
    Table<EventsInDayData> eventsInDay;
    Table<GlobalOrder> globalOrders;
    Table<TaskProgressLog> taskProgressLogs;
    Table<Device> devices;
    Table<ClippingCategory> clippingCategories;
    Table<ClippingItem> clippingItems;
};

template<typename Row> const Table<Row> &AppDatabase::table()
{
    Tables &t = tables();
    if constexpr (std::is_same_v<Row, PlanPackage>)
        return t.planPackages;
    else if constexpr (std::is_same_v<Row, PlanCategory>)
        return t.planCategories;
    else if constexpr (std::is_same_v<Row, TaskProgressSituation>)
        return t.taskProgressSituations;
    else if constexpr (std::is_same_v<Row, PlanInfo>)
        return t.planInfos;
    else if constexpr (std::is_same_v<Row, PlanStateInDay>)
        return t.planStateInDays;
    else if constexpr (std::is_same_v<Row, IndependentTask>)
        return t.independentTasks;
    else if constexpr (std::is_same_v<Row, PotentialTask>)
        return t.potentialTasks;
    else if constexpr (std::is_same_v<Row, EventsInDayData>)
        return t.eventsInDay;
    else if constexpr (std::is_same_v<Row, GlobalOrder>)
        return t.globalOrders;
    else if constexpr (std::is_same_v<Row, TaskProgressLog>)
        return t.taskProgressLogs;
    else if constexpr (std::is_same_v<Row, Device>)
        return t.devices;
    else if constexpr (std::is_same_v<Row, ClippingCategory>)
        return t.clippingCategories;
    else {
        static_assert(std::is_same_v<Row, ClippingItem>, "not a row record");
        return t.clippingItems;
    }
}

template<typename T> Stream<T> AppDatabase::watch(QSet<QString> tables, std::function<T()> query, WatchMode mode)
{
    std::weak_ptr<sql::TableUpdateHub> weakHub = m_hub;
    Stream<T> stream(
        [weakHub, tables = std::move(tables), query = std::move(query)](StreamSink<T> sink) -> std::function<void()> {
            auto run = [sink, query] {
                std::optional<T> result;
                try {
                    result.emplace(query());
                } catch (...) {
                    sink.addError(std::current_exception());
                    return;
                }
                sink.add(*result);
            };
            run();
            const auto hub = weakHub.lock();
            if (!hub)
                return {};
            const int id = hub->addWatcher(tables, [run](const sql::TableUpdates &) { run(); });
            return [weakHub, id] {
                if (const auto h = weakHub.lock())
                    h->removeWatcher(id);
            };
        });
    if (mode == WatchMode::DistinctResults)
        return stream.distinct([](const T &a, const T &b) { return rec::equal(a, b); });
    return stream;
}

template<typename Row>
Stream<QList<Row>> AppDatabase::watchRows(const Where &where, const QString &orderBy, WatchMode mode)
{
    return watch<QList<Row>>(
        {TableOf<Row>::table().name}, [this, where, orderBy] { return selectRows<Row>(where, orderBy); }, mode);
}

// The values of a write are made, checked, bound and dropped within the call, while the record lives: they
// borrow its ids instead of copying them.
template<typename V> qint64 AppDatabase::insert(const V &values)
{
    const WriteValues written = writeValues(values, IdBytes::Borrowed);
    const quint64 columns = written.columnMask();
    const InsertShape &shape = insertShape(*written.table, columns);
    ensureValid(values, written, true, shape.checked, columns);
    return runInsert(written, shape);
}

template<typename C>
void AppDatabase::insertOnConflictUpdate(const C &values, const std::type_identity_t<std::optional<C>> &update,
                                         const QStringList &conflictTarget)
{
    const WriteValues written = writeValues(values, IdBytes::Borrowed);
    const CheckedColumns &checked = checkedColumns(*written.table);
    ensureValid(values, written, true, checked, written.columnMask());
    if (update && !(*update == values)) {
        const WriteValues updateValues = writeValues(*update, IdBytes::Borrowed);
        ensureValid(*update, updateValues, false, checked, updateValues.columnMask());
        runUpsert(written, &updateValues, conflictTarget);
    } else {
        runUpsert(written, nullptr, conflictTarget);
    }
}

template<typename C> int AppDatabase::update(const C &values, const Where &where)
{
    const WriteValues written = writeValues(values, IdBytes::Borrowed);
    ensureValid(values, written, false, checkedColumns(*written.table), written.columnMask());
    return runUpdate(written, where);
}

template<typename Row> int AppDatabase::deleteWhere(const Where &where)
{
    return runDelete(TableOf<Row>::table(), where);
}

template<typename Row> QList<Row> AppDatabase::selectRows(const Where &where, const QString &orderBy)
{
    const QList<sql::SqlRow> rows = runSelect(TableOf<Row>::table(), where, orderBy);
    QList<Row> out;
    out.reserve(rows.size());
    for (const sql::SqlRow &row : rows)
        out.append(readRow<Row>(row));
    return out;
}

// The folder that holds the database file: the user's Documents folder on Windows, elsewhere the
// platform's application data folder; created when missing. Raises StateError "Unable to get
// application documents directory" when there is none.
QString documentsFolder();

} // namespace zmk::db
