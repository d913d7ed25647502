/*
 * Imports and exports the synced tables and the two synced preferences as one JSON object and
 * checks what ends up stored. The fixtures freeze the clock, run the process-wide preference store
 * on an in-memory map and gather announcements and log records; a test then feeds rows to
 * importAllTables and compares stored rows, versions, states and notices. The serverCopy mode
 * takes rows over with their versions, while localChanges keeps this device's versions and leaves
 * the rows pending for upload. A test that plays a second device must shut the preference store
 * down and initialise it again on another map.
 */
#include "service/sync/data_set.h"

#include "database/db_fixture.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "sample_rows.h"
#include "service/sync/wire_rows.h"
#include "settings/synced_prefs.h"

#include <gtest/gtest.h>
#include <vector>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::errorOf;
using zmk::test::idOf;
using zmk::test::js;
using zmk::test::withIds;

namespace {

constexpr qint64 nowMillis = 1'750'000'000'000;
const QString countdowns = QString::fromLatin1(syncedprefkeys::taskCountdowns);
const QString shortcuts = QString::fromLatin1(syncedprefkeys::taskShortcuts);

// A log sink that keeps what it is given.
class ListSink final : public LogSink
{
public:
    void write(const LogRecord &record) override { records << record; }
    QList<LogRecord> records;
};

class DataSet : public DatabaseTest
{
protected:
    DataSet() : m_scope(m_clock) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        UserPrefStore::init(m_prefs);
        m_logger.addSink(m_sink);
        // Announcements pile up over a whole test, so a test that checks them after a second
        // import clears the list first.
        m_changes = userPrefChanges().subscribe([this](const UserPrefChange &c) { m_announced << c; });
    }
    // init was given m_prefs, a member of this fixture, and the store is shared by the whole
    // process, so it is shut down before the fixture goes away.
    void TearDown() override { UserPrefStore::shutdown(); }

    // A second database file in the same folder.
    std::unique_ptr<db::AppDatabase> otherDatabase(const char *name)
    {
        return db::AppDatabase::withPath(m_dir.filePath(QString::fromLatin1(name)));
    }

    // Every stored row of the synced tables, as the rows stand (columns by name), for before/after comparisons.
    static QString storedRows(db::AppDatabase &db)
    {
        QString out;
        for (const WireTable &table : wireTables()) {
            // Each table gives two lines: its wire name, then the columns of all its rows run
            // together as name=value. A table without rows still gives its name and a blank line,
            // so a lost table shows in the comparison.
            out += table.name + QLatin1Char('\n');
            // Sorting by uuid makes the text independent of insertion order, so two databases
            // filled in a different order still compare equal.
            for (const sql::SqlRow &row : db.select(QStringLiteral("SELECT * FROM ") + table.table->name +
                                                    QStringLiteral(" ORDER BY uuid")))
                for (qsizetype i = 0; i < row.size(); ++i)
                    out += row.columnNames()[i] + QLatin1Char('=') + row.at(i).toString() + QLatin1Char(' ');
            out += QLatin1Char('\n');
        }
        return out;
    }

    // Counts the table notices of every synced table.
    void watchAllTables(db::AppDatabase &db, std::vector<Subscription> &keep, int &notices)
    {
        // The query's own answer never changes; what triggers a new result is a write to the table
        // named as its dependency. The callback holds a reference to the caller's counter, which
        // must live as long as notices can arrive.
        for (const WireTable &table : wireTables())
            keep.push_back(db.watchSql(QStringLiteral("SELECT 1"), {}, {table.table->name})
                               .subscribe([&notices](const QList<sql::SqlRow> &) { ++notices; }));
        notices = 0; // the first results
    }

    // The fake clock starts from microseconds, hence the factor of 1000, while setMillis in the
    // tests takes milliseconds.
    FakeClock m_clock{nowMillis * 1000};
    // Built from m_clock, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    ScopedClock m_scope;
    MemoryPreferences m_prefs;
    Logger m_logger;
    std::shared_ptr<ListSink> m_sink = std::make_shared<ListSink>();
    QList<UserPrefChange> m_announced;
    // Declared after m_announced and therefore destroyed before it, so the callback does not
    // outlive the list it appends to.
    Subscription m_changes;
};

// The sample rows with the two synced preferences.
Json sampleDataSet()
{
    Json set = zmk::test::sampleRows();
    // The countdowns stand first because the export lists them first, and a test compares the two
    // dumps as text. They have metadata but no value; the shortcuts carry their list as JSON text
    // inside a string.
    set["userPreferences"] = withIds(R"([
        {"uuid": "@41", "key": "zmkTaskCountdowns", "deleted": false, "updated_at": 1700000000041,
         "created_at": 1700000000000, "version": 1, "sync_status": "applied", "last_modified_by": "dev-a",
         "enable_sync": true},
        {"uuid": "@40", "key": "zmkTaskShortcuts", "value": "[\"a\",\"b\"]", "deleted": false,
         "updated_at": 1700000000040, "created_at": 1700000000000, "version": 2, "sync_status": "applied",
         "last_modified_by": "dev-a", "enable_sync": true}])");
    return set;
}

} // namespace

// Import, export, then import into a second database: both databases must hold the same rows, and
// a second export must give the same text as the first.
TEST_F(DataSet, ExportThenImportReproducesEveryRow)
{
    const DataSetImport first = importAllTables(*m_db, sampleDataSet(), ImportMode::serverCopy);
    EXPECT_EQ(first.writtenOf(QStringLiteral("planInfos")), QList<Uuid>{idOf(4)});
    EXPECT_EQ(first.writtenOf(QStringLiteral("userPreferences")), (QList<Uuid>{idOf(41), idOf(40)}));
    const Json exported = exportAllTables(*m_db);
    QStringList keys;
    // The order of the keys is checked along with their names: ten tables, then the preferences at
    // the end.
    for (auto it = exported.begin(); it != exported.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, QStringList({"eventsInDay", "planCategories", "taskProgressSituations", "taskProgressLogs",
                                 "planInfos", "independentTasks", "globalOrders", "clippingCategories",
                                 "clippingItems", "planPackages", "userPreferences"}));
    EXPECT_EQ(dumpJson(exported["userPreferences"]).toStdString(), dumpJson(sampleDataSet()["userPreferences"]).toStdString());

    // Another device: its own file and preferences.
    UserPrefStore::shutdown();
    // The export above has already read the first device's preferences, so the store can now move
    // to a fresh map without changing what is imported.
    MemoryPreferences otherPrefs;
    UserPrefStore::init(otherPrefs);
    const auto other = otherDatabase("other.db");
    importAllTables(*other, exported, ImportMode::serverCopy);
    EXPECT_EQ(storedRows(*other).toStdString(), storedRows(*m_db).toStdString());
    EXPECT_EQ(dumpJson(exportAllTables(*other)).toStdString(), dumpJson(exported).toStdString());
    EXPECT_EQ(otherPrefs.getStringList(shortcuts), QStringList({"a", "b"}));
    // A preference row without a value writes no list, yet its metadata is kept: the version 1 of
    // the sample row can be read back.
    EXPECT_FALSE(otherPrefs.contains(countdowns));
    EXPECT_EQ(UserPrefStore::instance()->readMeta(countdowns)->version, 1);
}

// An insert that fails halfway must undo the rows already written, and neither the live queries
// nor the preference listeners may hear of the attempt.
TEST_F(DataSet, AFailureInTheLastTableLeavesEverythingAsItWas)
{
    importAllTables(*m_db, sampleDataSet(), ImportMode::serverCopy);
    const QString before = storedRows(*m_db);
    // The metadata is stored as text under its own key, so comparing the text covers every field
    // of it at once.
    const QList<QString> prefsBefore{*m_prefs.getString(UserPrefStore::metaKey(shortcuts))};
    m_announced.clear();

    // A second set that changes every table and the preferences.
    Json next = exportAllTables(*m_db);
    // Version and uuid change in every row, so any write that survived would show. The uuid number
    // is 90 plus the table's position: the first table's rows get 90, and both preference rows, at
    // position 10, get 100 and differ by key alone.
    for (auto it = next.begin(); it != next.end(); ++it)
        for (Json &row : *it) {
            row["version"] = 9;
            row["uuid"] = zmk::test::wireId(90 + int(std::distance(next.begin(), it))).toStdString();
        }
    std::vector<Subscription> keep;
    int notices = 0;
    // Watching starts after the first import, so its writes are not counted.
    watchAllTables(*m_db, keep, notices);

    // The observer sees the SQL text of a statement, and throwing from it makes that statement
    // fail. Matching the insert into clipping_items lets the import get under way before it
    // breaks.
    m_db->setStatementObserver([](const QString &sql) {
        if (sql.startsWith(QStringLiteral("INSERT INTO \"clipping_items\"")))
            throw sql::SqlError(QStringLiteral("disk full"), 13, 13);
    });
    EXPECT_THROW(importAllTables(*m_db, next, ImportMode::serverCopy), sql::SqlError);
    // The observer has to go before the second attempt, which would otherwise fail at the same
    // insert.
    m_db->setStatementObserver({});

    EXPECT_EQ(storedRows(*m_db), before);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(m_announced.isEmpty());
    EXPECT_EQ(*m_prefs.getString(UserPrefStore::metaKey(shortcuts)), prefsBefore[0]);

    // Without the failure the live queries hear of each table once, after the commit.
    importAllTables(*m_db, next, ImportMode::serverCopy);
    // One notice for each of the ten tables, however many rows were written, and a single
    // announcement for the two preference rows.
    EXPECT_EQ(notices, 10);
    EXPECT_EQ(m_announced, QList<UserPrefChange>{UserPrefChange::applied});
}

// Rows from a file count as edits made on this device: the versions, states and modifiers written
// in the file are not taken over.
TEST_F(DataSet, AFileImportWritesLocalChanges)
{
    importAllTables(*m_db, sampleDataSet(), ImportMode::serverCopy);
    // Moving the clock five seconds on lets updated_at show that it was set at the time of this
    // import.
    m_clock.setMillis(nowMillis + 5000);
    Json file = withIds(R"({
      "eventsInDay": [{"uuid": "@1", "timezone": "Asia/Tokyo", "date": "2024-03-05", "plan_is_updated": true}],
      "planInfos": [
        {"uuid": "@4", "version": 1, "sync_status": "applied", "last_modified_by": "dev-z", "seq": 1, "json": "{}",
         "tags_joined": "", "comment": "from the file"},
        {"uuid": "@44", "version": 12, "sync_status": "applied", "seq": 2, "json": "{}", "tags_joined": "",
         "comment": "new"}],
      "userPreferences": [{"uuid": "@50", "key": "zmkTaskShortcuts", "value": "[\"c\"]", "version": 8}]
    })");
    m_announced.clear();
    const DataSetImport result = importAllTables(*m_db, file, ImportMode::localChanges);
    EXPECT_EQ(result.writtenOf(QStringLiteral("planInfos")), (QList<Uuid>{idOf(4), idOf(44)}));

    const QList<sql::SqlRow> plans = m_db->select(
        QStringLiteral("SELECT version, sync_status, last_modified_by, updated_at, comment FROM plan_infos ORDER BY uuid"));
    ASSERT_EQ(plans.size(), 2);
    // Overwritten: the stored version stays; new: version 0; both wait for the upload.
    EXPECT_EQ(plans[0].at(0).toInt64(), 2);
    // The file claims version 12 for the new plan and 1 for the known one; the stored results are
    // 0 and 2.
    EXPECT_EQ(plans[1].at(0).toInt64(), 0);
    for (const sql::SqlRow &plan : plans) {
        EXPECT_EQ(plan.at(1).toText(), QStringLiteral("pending"));
        EXPECT_EQ(plan.at(2).toText(), QString());
        EXPECT_EQ(plan.at(3).toInt64(), nowMillis + 5000);
    }
    EXPECT_EQ(plans[0].at(4).toText(), QStringLiteral("from the file"));
    // The emptied day table gives a returning day its version back.
    const sql::SqlRow day = m_db->select(QStringLiteral("SELECT version, sync_status FROM events_in_day")).first();
    // The day's row in the file has no version. The 3 is what the same uuid had before the import
    // emptied the table.
    EXPECT_EQ(day.at(0).toInt64(), 3);
    EXPECT_EQ(day.at(1).toText(), QStringLiteral("pending"));

    const SyncMeta meta = *UserPrefStore::instance()->readMeta(shortcuts);
    // A preference is matched by its key, so neither the uuid @50 nor the version 8 of the file
    // replaces the stored metadata.
    EXPECT_EQ(meta.uuid, idOf(40)); // this device's record of the key
    EXPECT_EQ(meta.version, 2);
    EXPECT_EQ(meta.syncStatus, SyncStatus::pending);
    EXPECT_EQ(m_prefs.getStringList(shortcuts), QStringList{"c"});
    // Two announcements in this order: the value has changed, and there is now something to
    // upload.
    EXPECT_EQ(m_announced, (QList<UserPrefChange>{UserPrefChange::applied, UserPrefChange::localChanged}));
}

// Covers the two half-filled states of a preference, a list without metadata and metadata without
// a list, through export, import and deletion.
TEST_F(DataSet, PreferenceRowsRoundTrip)
{
    // The shortcuts with a list and no metadata yet; the countdowns with metadata and no list.
    m_prefs.setStringList(shortcuts, {QStringLiteral("x"), QStringLiteral("{\"id\":1}")});
    SyncMeta countdownMeta;
    countdownMeta.uuid = idOf(60);
    countdownMeta.version = 4;
    countdownMeta.syncStatus = SyncStatus::applied;
    UserPrefStore::instance()->saveMeta(countdowns, countdownMeta);

    const Json rows = exportAllTables(*m_db)["userPreferences"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["key"], "zmkTaskCountdowns");
    EXPECT_FALSE(rows[0].contains("value"));
    EXPECT_EQ(rows[1]["key"], "zmkTaskShortcuts");
    // The list is written as JSON text, so an item that is itself JSON has its quotes escaped and
    // must come back as one string, not as an object.
    EXPECT_EQ(rows[1]["value"], R"(["x","{\"id\":1}"])");
    EXPECT_EQ(rows[1]["sync_status"], "pending"); // made by the export
    // Read after the export, because before it the shortcuts had no metadata.
    const SyncMeta shortcutMeta = *UserPrefStore::instance()->readMeta(shortcuts);

    UserPrefStore::shutdown();
    // m_prefs keeps the first device's values for comparison while the store works on this map.
    MemoryPreferences other;
    UserPrefStore::init(other);
    m_announced.clear();
    importAllTables(*m_db, Json{{"userPreferences", rows}}, ImportMode::serverCopy);
    EXPECT_EQ(other.getStringList(shortcuts), m_prefs.getStringList(shortcuts));
    EXPECT_FALSE(other.contains(countdowns));
    EXPECT_EQ(*UserPrefStore::instance()->readMeta(countdowns), countdownMeta);
    // The exported row says pending, but serverCopy stores it as applied; the other fields arrive
    // unchanged.
    EXPECT_EQ(*UserPrefStore::instance()->readMeta(shortcuts), shortcutMeta.copyWith(SyncStatus::applied));
    EXPECT_EQ(m_announced, QList<UserPrefChange>{UserPrefChange::applied});
    EXPECT_EQ(dumpJson(exportAllTables(*m_db)["userPreferences"][0]), dumpJson(rows[0]));

    // A deleted row removes the list and keeps the metadata, marked deleted.
    Json deleted = rows[1];
    deleted["deleted"] = true;
    importAllTables(*m_db, Json{{"userPreferences", Json::array({deleted})}}, ImportMode::serverCopy);
    EXPECT_FALSE(other.contains(shortcuts));
    EXPECT_TRUE(UserPrefStore::instance()->readMeta(shortcuts)->deleted);
}

TEST_F(DataSet, BadPreferenceRowsFailBeforeAnythingIsWritten)
{
    // Three kinds of malformed row: a value that is not complete JSON, a version given as text,
    // and a number where a boolean belongs.
    for (const char *row : {R"({"key": "zmkTaskShortcuts", "value": "[1,"})",
                            R"({"key": "zmkTaskShortcuts", "version": "2"})",
                            R"({"key": "zmkTaskShortcuts", "enable_sync": 1})"}) {
        // The tables in the set are well formed, so a plan found in plan_infos afterwards would
        // mean that rows were written despite the bad preference.
        Json set = zmk::test::sampleRows();
        set["userPreferences"] = Json::array({js(row)});
        EXPECT_THROW(importAllTables(*m_db, set, ImportMode::serverCopy), FormatError) << row;
        EXPECT_EQ(count(QStringLiteral("plan_infos")), 0) << row;
        EXPECT_FALSE(m_prefs.contains(shortcuts)) << row;
    }
    // Rows of other keys, and values that are no list, are skipped.
    const Json skipped = js(R"({"userPreferences": [{"key": "settings_theme", "value": "[]"}, {"key": 3},
        {"key": "zmkTaskShortcuts", "value": "{}"}]})");
    // The value {} is valid JSON of the wrong kind and is passed over, whereas the cut-off [1, in
    // the loop above is an error. An unknown key and a key that is not text are passed over too.
    EXPECT_TRUE(importAllTables(*m_db, skipped, ImportMode::serverCopy).writtenOf(QStringLiteral("userPreferences")).isEmpty());
}

// Runs its test on two layouts of global_orders and events_in_day. With the parameter false the
// UNIQUE clauses are there; with true they are missing, so the database cannot enforce the pairs
// and the import has to find the duplicates itself.
class UniquePairs : public DataSet, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        DataSet::SetUp();
        if (!GetParam())
            return;
        // A file made before the unique clauses: the same tables without them.
        for (const db::TableDecl *table : {&db::globalOrdersTable(), &db::eventsInDayTable()}) {
            // Working on a copy leaves the shared declaration untouched, and createSql then gives
            // the same columns without the unique clauses.
            db::TableDecl plain = *table;
            plain.uniqueKeys.clear();
            m_db->runStatement(QStringLiteral("DROP TABLE ") + table->name);
            m_db->runStatement(plain.createSql());
        }
    }
};

TEST_P(UniquePairs, ARowHoldingAStoredPairReplacesItsRow)
{
    const auto tableSql = [&](const char *name) {
        return m_db->select(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {QString::fromLatin1(name)})
            .first()
            .at(0)
            .toText();
    };
    // Confirms that the setup really produced the layout the parameter asks for; otherwise both
    // runs could test the same one.
    EXPECT_EQ(tableSql("global_orders").contains(QStringLiteral("UNIQUE")), !GetParam());

    importAllTables(*m_db, zmk::test::sampleRows(), ImportMode::serverCopy);
    // The order has a new uuid for a pair that is already stored. The two days clash with each
    // other inside the set, where the later one wins. The sample day goes as well, since a list of
    // days replaces the whole table.
    const Json set = withIds(R"({
      "globalOrders": [{"uuid": "@21", "entity_type": "task", "entity_uuid": "@6", "seq": 256}],
      "eventsInDay": [
        {"uuid": "@31", "timezone": "", "date": "2024-03-06", "plan_is_updated": false},
        {"uuid": "@32", "timezone": "", "date": "2024-03-06", "plan_is_updated": true}]
    })");
    importAllTables(*m_db, set, ImportMode::serverCopy, &m_logger);

    const QList<sql::SqlRow> orders = m_db->select(QStringLiteral("SELECT uuid, seq FROM global_orders"));
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0].at(0).toBlob(), idOf(21).toBytes());
    EXPECT_EQ(orders[0].at(1).toInt64(), 256);
    const QList<sql::SqlRow> days = m_db->select(QStringLiteral("SELECT uuid, plan_is_updated FROM events_in_day"));
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0].at(0).toBlob(), idOf(32).toBytes());

    QStringList logged;
    for (const LogRecord &r : m_sink->records)
        logged << r.message;
    // One line for the order and one for the clashing days. Emptying the day table before the
    // import is not logged as a replacement.
    EXPECT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged.join('\n').contains(idOf(21).toCanonicalText() + QStringLiteral(" replaces the stored row ") +
                                           idOf(20).toCanonicalText()));
}

INSTANTIATE_TEST_SUITE_P(FreshAndOldFiles, UniquePairs, ::testing::Values(false, true));

TEST_F(DataSet, TheImportersOwnEdgeCases)
{
    // A data export file: no version, status or modifier.
    Json set = zmk::test::sampleRows();
    // With these fields gone the importer has to fill in its own defaults: version 0, applied, and
    // an empty modifier.
    for (auto it = set.begin(); it != set.end(); ++it)
        for (Json &row : *it)
            for (const char *key : {"version", "sync_status", "last_modified_by"})
                row.erase(key);
    importAllTables(*m_db, set, ImportMode::serverCopy);
    importAllTables(*m_db, set, ImportMode::serverCopy);
    for (const WireTable &table : wireTables()) {
        const QList<sql::SqlRow> rows = m_db->select(QStringLiteral("SELECT version, sync_status, last_modified_by FROM ") +
                                                     table.table->name);
        ASSERT_EQ(rows.size(), 1) << table.name.toStdString(); // one row per uuid, after two imports
        EXPECT_EQ(rows[0].at(0).toInt64(), 0);
        EXPECT_EQ(rows[0].at(1).toText(), QStringLiteral("applied"));
        EXPECT_EQ(rows[0].at(2).toText(), QString());
    }

    // A log without its situation is dropped; a day list that is no list leaves the days alone.
    const Json more = withIds(R"({"eventsInDay": {"not": "a list"}, "taskProgressLogs": [
        {"uuid": "@70", "progress_id": "@71", "delta4duration": 1},
        {"uuid": "@72", "progress_id": "@3", "delta4duration": 2}], "unknownTable": [1, 2]})");
    // Log @70 points to situation @71, which is not stored, so just @72 is written. The unknown
    // table name is ignored without an error.
    const DataSetImport result = importAllTables(*m_db, more, ImportMode::serverCopy);
    EXPECT_EQ(result.writtenOf(QStringLiteral("taskProgressLogs")), QList<Uuid>{idOf(72)});
    // A table whose value is not a list gets no entry at all in the result, and its stored rows
    // stay.
    EXPECT_FALSE(result.written.contains(QStringLiteral("eventsInDay")));
    EXPECT_EQ(count(QStringLiteral("events_in_day")), 1);
    EXPECT_EQ(count(QStringLiteral("task_progress_logs")), 2);

    // A version given as text fails the import, and nothing of it stays.
    Json bad = withIds(R"({"planPackages": [{"uuid": "@80"}], "clippingItems": [{"uuid": "@81", "version": "1"}]})");
    // The package @80 is well formed, yet it must not stay once the clipping item in the same set
    // is refused.
    EXPECT_THROW(importAllTables(*m_db, bad, ImportMode::serverCopy), FormatError);
    EXPECT_EQ(count(QStringLiteral("plan_packages")), 1);
    // The top level must be an object; even an empty list is an error, not an empty import.
    EXPECT_THROW(importAllTables(*m_db, js("[]"), ImportMode::serverCopy), FormatError);
}
