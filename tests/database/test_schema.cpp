/*
 * Checks the table declarations from two sides: as the CREATE TABLE text and column metadata they
 * yield, and as working tables in an SQLite file. The SchemaText tests read only the declarations
 * and open no database. The Schema tests start from a new database each, build their inserts with
 * insertCommand, run them and look at the stored row, the row id or the error that SQLite raises.
 * A changed column, default or constraint can therefore need an edit in both groups.
 */
#include "database/app_database.h"
#include "platform/sql/sql_error.h"
#include "qt_printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zmk;
using namespace zmk::db;
using sql::SqlValue;

namespace {

// Pairs a declaration with the number of columns expected of it, for the loop in
// TablesHaveTheirColumnsInOrder.
struct ColumnCount
{
    // Held by reference, so the declaration must outlive the list that names it.
    const TableDecl &table;
    int columns;
};

// Gives each test its own temporary directory and database file, since googletest builds a new
// fixture object per test. Rows and row ids from one test are therefore not seen by another.
class Schema : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp before the database is opened, and googletest then skips
        // the test body.
        ASSERT_TRUE(m_dir.isValid());
        m_db = AppDatabase::withPath(m_dir.filePath(QStringLiteral("zelmarik.db")));
    }

    // Inserts the given values through the declarations (client defaults filled) and reads the row back.
    sql::SqlRow insertAndRead(const TableDecl &table, const ColumnValues &values)
    {
        // The SQL text and its arguments come as a pair and must be run together, as the values
        // are bound and not written into the text.
        const sql::SqlCommand insert = insertCommand(table, values);
        m_db->runStatement(insert.sql, insert.args);
        // last_insert_rowid() belongs to the connection and to its latest insert, so this must
        // follow the insert directly and on the same database object. Looking up by rowid works
        // whether the key is a blob or an integer. The table name goes in through arg() because
        // SQLite cannot bind an identifier as a parameter.
        return m_db->select(QStringLiteral("SELECT * FROM %1 WHERE rowid = last_insert_rowid()").arg(table.name))
            .first();
    }

    // Builds a 16-byte key by repeating one byte: id('a') is sixteen times 'a'. Different
    // characters give different keys, and the same character gives the same key again.
    QByteArray id(char c) { return QByteArray(16, c); }

    // Declared before m_db because members are destroyed in reverse order: the database object
    // goes first, then the directory with its file.
    QTemporaryDir m_dir;
    std::unique_ptr<AppDatabase> m_db;
};

} // namespace

TEST(SchemaText, ColumnsAreWrittenFromTheirDeclarations)
{
    const QString tasks = independentTasksTable().createSql();
    EXPECT_TRUE(tasks.startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS \"independent_tasks\" (\"uuid\" BLOB "
                                                "NOT NULL, \"updated_at\" INTEGER NOT NULL, ")));
    EXPECT_TRUE(tasks.contains(QStringLiteral("\"enable_sync\" INTEGER NOT NULL DEFAULT 0 CHECK (\"enable_sync\" IN "
                                              "(0, 1))")));
    // The closing comma and space in a fragment are part of the check: they show that the column's
    // definition ends there, with no further clause.
    EXPECT_TRUE(tasks.contains(QStringLiteral("\"sync_status\" TEXT NOT NULL DEFAULT 'pending', ")));
    EXPECT_TRUE(tasks.contains(QStringLiteral("\"style\" TEXT NULL, ")));
    // The comma right after the reference shows that there is no ON DELETE action here, unlike the
    // plan_pk columns checked below.
    EXPECT_TRUE(tasks.contains(QStringLiteral("\"plan_pk\" BLOB NULL REFERENCES plan_infos (uuid), ")));
    EXPECT_TRUE(tasks.endsWith(QStringLiteral("\"pg_reason\" TEXT NOT NULL DEFAULT 'proposed', PRIMARY KEY "
                                              "(\"uuid\"))")));

    EXPECT_TRUE(potentialTasksTable().createSql().contains(
        QStringLiteral("\"plan_pk\" BLOB NOT NULL REFERENCES plan_infos (uuid) ON DELETE CASCADE")));
    EXPECT_TRUE(planStateInDaysTable().createSql().contains(
        QStringLiteral("\"plan_pk\" BLOB NOT NULL REFERENCES plan_infos (uuid) ON DELETE CASCADE")));
    // Deleting a category is declared to empty this field and keep the plan, so the column has to
    // be nullable.
    EXPECT_TRUE(planInfosTable().createSql().contains(
        QStringLiteral("\"category\" BLOB NULL REFERENCES plan_categories (uuid) ON DELETE SET NULL")));
    EXPECT_TRUE(taskProgressSituationsTable().createSql().contains(
        QStringLiteral("\"float_sum\" REAL NOT NULL DEFAULT 0.0, ")));
    EXPECT_TRUE(planPackagesTable().createSql().contains(
        QStringLiteral("\"package_version\" TEXT NOT NULL DEFAULT '0.0.0', ")));

    // Auto-increment keys carry the primary key themselves; the table has no separate clause.
    const QString states = planStateInDaysTable().createSql();
    EXPECT_TRUE(states.contains(QStringLiteral("\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, ")));
    // The opening bracket matters: the column's own "PRIMARY KEY AUTOINCREMENT" has none and so
    // does not match. SQLite accepts AUTOINCREMENT only within the column definition.
    EXPECT_FALSE(states.contains(QStringLiteral("PRIMARY KEY (")));
    EXPECT_TRUE(states.endsWith(QStringLiteral("UNIQUE(plan_pk, date, timezone))")));
    EXPECT_TRUE(devicesTable().createSql().contains(QStringLiteral("\"app_id\" TEXT NOT NULL UNIQUE, ")));
    // A uniqueness rule over several columns has to stand at table level, after the primary key,
    // while the single app_id above carries UNIQUE in its own definition.
    EXPECT_TRUE(globalOrdersTable().createSql().endsWith(
        QStringLiteral("PRIMARY KEY (\"uuid\"), UNIQUE(entity_type, entity_uuid))")));
    EXPECT_TRUE(eventsInDayTable().createSql().endsWith(QStringLiteral("UNIQUE(date, timezone))")));
}

TEST(SchemaText, LiteralsAndFieldNames)
{
    // A quote inside a text literal is doubled, otherwise it would end the literal early.
    EXPECT_EQ(sqlLiteral(SqlValue(QStringLiteral("it's")), ColumnKind::Text), QStringLiteral("'it''s'"));
    EXPECT_EQ(sqlLiteral(SqlValue(true), ColumnKind::Boolean), QStringLiteral("1"));
    // The decimal point is kept for a whole number, which gives the "DEFAULT 0.0" expected of
    // float_sum above.
    EXPECT_EQ(sqlLiteral(SqlValue(0.0), ColumnKind::Real), QStringLiteral("0.0"));
    EXPECT_EQ(sqlLiteral(SqlValue(2.5), ColumnKind::Real), QStringLiteral("2.5"));
    EXPECT_EQ(sqlLiteral(SqlValue(-7), ColumnKind::Integer), QStringLiteral("-7"));

    // Each underscore is dropped and the letter after it becomes a capital: plan_is_updated gives
    // planIsUpdated. A name without underscores, such as delta4duration below, stays as it is.
    EXPECT_EQ(eventsInDayTable().column(QStringLiteral("plan_is_updated"))->fieldName(),
              QStringLiteral("planIsUpdated"));
    EXPECT_EQ(planStateInDaysTable().column(QStringLiteral("need_del"))->fieldName(), QStringLiteral("needDel"));
    EXPECT_EQ(taskProgressLogsTable().column(QStringLiteral("delta4duration"))->fieldName(),
              QStringLiteral("delta4duration"));
}

TEST(SchemaText, TablesHaveTheirColumnsInOrder)
{
    const QList<ColumnCount> counts{
        {planPackagesTable(), 18},     {planCategoriesTable(), 14}, {taskProgressSituationsTable(), 22},
        {planInfosTable(), 19},        {planStateInDaysTable(), 7}, {independentTasksTable(), 25},
        {potentialTasksTable(), 15},   {eventsInDayTable(), 10},    {globalOrdersTable(), 10},
        {taskProgressLogsTable(), 15}, {devicesTable(), 8},         {clippingCategoriesTable(), 13},
        {clippingItemsTable(), 15},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every table that differs,
    // by name.
    for (const ColumnCount &c : counts)
        EXPECT_EQ(c.table.columns.size(), c.columns) << c.table.name.toStdString();

    // Positions count from 0, so mid(5, 3) takes the sixth to eighth columns.
    EXPECT_EQ(potentialTasksTable().columnNames().mid(5, 3),
              (QStringList{QStringLiteral("uuid"), QStringLiteral("plan_pk"), QStringLiteral("seq")}));
    EXPECT_EQ(planStateInDaysTable().columnNames().first(), QStringLiteral("timezone"));

    // Required on insert: NOT NULL without any default.
    QStringList required;
    for (const ColumnDecl &c : independentTasksTable().columns)
        if (c.requiredOnInsert())
            required << c.name;
    // The order is that of the declaration. updated_at is absent although its SQL is NOT NULL
    // without a DEFAULT, because the client supplies its default on insert.
    EXPECT_EQ(required, QStringList({"uuid", "timezone", "time_type", "start_at_utc", "local_date", "local_time", "seq",
                                     "content", "assign", "tags_joined", "done", "deleted"}));
    EXPECT_FALSE(devicesTable().column(QStringLiteral("id"))->requiredOnInsert());
    EXPECT_FALSE(devicesTable().column(QStringLiteral("created_at"))->requiredOnInsert());
}

// Leaves out columns on purpose and reads them back, so a value seen here that was not passed in
// came from a default, either the client's or the table's.
TEST_F(Schema, InsertsWithoutOptionalColumnsTakeTheDefaults)
{
    const sql::SqlRow item = insertAndRead(clippingItemsTable(), {{"uuid", id(1)}, {"content", "a link"}});
    EXPECT_EQ(item.read<qint64>("number"), 1);
    EXPECT_EQ(item.read<qint64>("used"), 0);
    EXPECT_EQ(item.read<QString>("processed_status"), QStringLiteral("unprocessed"));
    EXPECT_EQ(item.read<QString>("info"), QStringLiteral("{}"));
    EXPECT_EQ(item.read<qint64>("seq"), 1);
    EXPECT_EQ(item.read<qint64>("deleted"), 0);
    EXPECT_EQ(item.read<QString>("sync_status"), QStringLiteral("pending"));
    EXPECT_EQ(item.read<qint64>("enable_sync"), 0);
    // Only a positive value is expected, as no fixed number is passed in to compare with.
    EXPECT_GT(item.read<qint64>("created_at"), 0);

    const sql::SqlRow category =
        insertAndRead(clippingCategoriesTable(), {{"uuid", id(2)}, {"name", "n"}, {"rules", "[]"}});
    EXPECT_EQ(category.read<qint64>("dedup"), 1);
    EXPECT_EQ(category.read<qint64>("should_process"), 1);
    EXPECT_EQ(category.read<qint64>("seq"), 1);
    EXPECT_EQ(category.read<qint64>("deleted"), 0);

    const sql::SqlRow pack =
        insertAndRead(planPackagesTable(), {{"uuid", id(3)}, {"name", "n"}, {"description", "d"}, {"seq", 1024}});
    EXPECT_EQ(pack.read<qint64>("format_version"), 1);
    EXPECT_EQ(pack.read<QString>("package_version"), QStringLiteral("0.0.0"));
    // QString() compares equal to an empty string in Qt, so this does not tell a null string from
    // an empty one.
    EXPECT_EQ(pack.read<QString>("author"), QString());
    EXPECT_EQ(pack.read<qint64>("idempotent"), 1);
    EXPECT_EQ(pack.read<QString>("variables_json"), QStringLiteral("[]"));
    EXPECT_EQ(pack.read<QString>("plans_json"), QStringLiteral("[]"));
    EXPECT_EQ(pack.read<QString>("public_tags_json"), QStringLiteral("[]"));
    EXPECT_EQ(pack.read<qint64>("deleted"), 0);

    const sql::SqlRow planCategory = insertAndRead(
        planCategoriesTable(),
        {{"uuid", id(4)}, {"name", "n"}, {"desc", "d"}, {"seq", 1}, {"closed", false}, {"deleted", false}});
    EXPECT_EQ(planCategory.read<QString>("variables_json"), QStringLiteral("{}"));
    // Read through value() and not read(), so that NULL itself can be tested.
    EXPECT_TRUE(planCategory.value("plan_pack_id").isNull());

    const sql::SqlRow progress = insertAndRead(taskProgressSituationsTable(), {{"uuid", id(5)},
                                                                               {"name", "n"},
                                                                               {"desc", "d"},
                                                                               {"duration", 0},
                                                                               {"times", 0},
                                                                               {"mode", "count"},
                                                                               {"seq", 1},
                                                                               {"deleted", false}});
    EXPECT_EQ(progress.read<qint64>("int_sum"), 0);
    EXPECT_EQ(progress.value("float_sum"), SqlValue(0.0));
    EXPECT_EQ(progress.read<qint64>("duration_sum"), 0);
    EXPECT_EQ(progress.read<qint64>("times_sum"), 0);
    EXPECT_EQ(progress.read<QString>("direction"), QStringLiteral("reverse"));

    // progress_id repeats id(5), the key of the progress row inserted just above.
    const sql::SqlRow log =
        insertAndRead(taskProgressLogsTable(),
                      {{"uuid", id(6)}, {"progress_id", id(5)}, {"delta4duration", 60}, {"reason", "manualAdjust"}});
    EXPECT_EQ(log.read<qint64>("delta4times"), 0);
    EXPECT_TRUE(log.value("delta4int").isNull());
    EXPECT_TRUE(log.value("delta4float").isNull());

    const sql::SqlRow plan = insertAndRead(planInfosTable(), {{"uuid", id(7)},
                                                              {"timezone", ""},
                                                              {"seq", 1},
                                                              {"json", "{}"},
                                                              {"tags_joined", ""},
                                                              {"off", false},
                                                              {"deleted", false},
                                                              {"comment", ""}});
    // plan_infos and independent_tasks both have pg_reason but with different defaults: "planned"
    // here, "proposed" for the task below.
    EXPECT_EQ(plan.read<QString>("pg_reason"), QStringLiteral("planned"));
    EXPECT_EQ(plan.read<QString>("pack_plan_path"), QString());

    // Passes exactly the twelve columns that TablesHaveTheirColumnsInOrder lists as required for
    // this table.
    const sql::SqlRow task = insertAndRead(independentTasksTable(), {{"uuid", id(8)},
                                                                     {"timezone", ""},
                                                                     {"time_type", "floating"},
                                                                     {"start_at_utc", 0},
                                                                     {"local_date", ""},
                                                                     {"local_time", ""},
                                                                     {"seq", 1},
                                                                     {"content", "c"},
                                                                     {"assign", "{}"},
                                                                     {"tags_joined", ""},
                                                                     {"done", false},
                                                                     {"deleted", false}});
    EXPECT_EQ(task.read<QString>("pg_reason"), QStringLiteral("proposed"));
    EXPECT_TRUE(task.value("style").isNull());
}

TEST_F(Schema, KeysAndChecksAreEnforced)
{
    // Only the uuid varies between calls. The second row thus has a new primary key but the same
    // entity_type and entity_uuid, which leaves UNIQUE(entity_type, entity_uuid) as the rule it
    // breaks.
    const auto order = [&](char uuid) {
        const sql::SqlCommand c = insertCommand(
            globalOrdersTable(), {{"uuid", id(uuid)}, {"entity_type", "task"}, {"entity_uuid", id('e')}, {"seq", 1}});
        m_db->runStatement(c.sql, c.args);
    };
    order('a');
    try {
        order('b');
        FAIL() << "a second order row for one entity";
    } catch (const sql::SqlError &e) {
        // The extended code separates a UNIQUE violation from a primary key violation; the basic
        // SQLITE_CONSTRAINT code covers both.
        EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_UNIQUE);
    }

    const auto device = [&](const char *appId) {
        const sql::SqlCommand c = insertCommand(devicesTable(), {{"app_id", appId}, {"name", "n"}});
        m_db->runStatement(c.sql, c.args);
    };
    device("client-1");
    EXPECT_THROW(device("client-1"), sql::SqlError);

    // The key comes from the tenth character of the date, so "2024-03-05" gives id('5'). The text
    // must have the full YYYY-MM-DD length, and dates ending in the same digit share a key.
    const auto day = [&](const char *date) {
        const sql::SqlCommand c = insertCommand(
            eventsInDayTable(), {{"uuid", id(date[9])}, {"timezone", ""}, {"date", date}, {"plan_is_updated", false}});
        m_db->runStatement(c.sql, c.args);
    };
    day("2024-03-05");
    EXPECT_THROW(day("2024-03-05"), sql::SqlError);

    // A boolean column takes only 0 and 1.
    const sql::SqlCommand bad =
        insertCommand(clippingItemsTable(), {{"uuid", id('z')}, {"content", "c"}, {"deleted", 2}});
    // insertCommand is called outside the EXPECT_THROW and has to accept the 2; the refusal is
    // expected from the table's CHECK when the statement runs.
    EXPECT_THROW(m_db->runStatement(bad.sql, bad.args), sql::SqlError);
}

// Shows what AUTOINCREMENT adds. With ids 1 and 2, deleting 2 would let a plain integer key hand
// out 2 again, while AUTOINCREMENT remembers the highest id used and goes on with 3.
TEST_F(Schema, PlanStateIdsIncreaseAndAreNotReused)
{
    // Each call needs a new date because plan_pk and timezone stay the same under UNIQUE(plan_pk,
    // date, timezone). No plan_infos row with this key is inserted, so the inserts depend on the
    // connection not enforcing the reference.
    const auto state = [&](const char *date) {
        const sql::SqlCommand c =
            insertCommand(planStateInDaysTable(),
                          {{"timezone", ""}, {"plan_pk", id('p')}, {"date", date}, {"status", 1}, {"need_del", false}});
        m_db->runStatement(c.sql, c.args);
        // An INTEGER PRIMARY KEY is SQLite's rowid under another name, so the last row id is the
        // new row's id.
        return m_db->connection().lastInsertRowId();
    };
    const qint64 first = state("2024-01-01");
    const qint64 second = state("2024-01-02");
    EXPECT_GT(second, first);
    // The row with the highest id has to be the one deleted, since only then could a plain key
    // reuse the number.
    m_db->runStatement(QStringLiteral("DELETE FROM plan_state_in_days WHERE id = ?"), {second});
    EXPECT_GT(state("2024-01-03"), second);
}
