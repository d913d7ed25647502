/*
 * Checks how rows pass between the JSON of the data set and the database tables, what fills in for
 * missing keys and which input is refused. Most tests hand rows to import(), then read them back
 * through exported() or with plain SQL where the stored form matters. Tables go by two names, such
 * as planInfos in JSON and plan_infos in SQL, and import() and exported() take the first. Rows are
 * compared as dumped text, so the order of keys and the way numbers are written count too.
 */
#include "service/sync/wire_rows.h"

#include "database/db_fixture.h"
#include "platform/clock.h"
#include "sample_rows.h"
#include "service/sync/data_set.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::errorOf;
using zmk::test::idOf;
using zmk::test::js;
using zmk::test::withIds;

namespace {

// The clock stands still at this time, so times filled in by default can be written out in the
// expected rows as 1750000000000.
constexpr qint64 nowMillis = 1'750'000'000'000;

class WireRows : public DatabaseTest
{
protected:
    WireRows() : m_scope(m_clock) {}

    // Writes the rows into one table as a full download reads them.
    QList<Uuid> import(const char *table, const Json &rows, ImportMode mode = ImportMode::serverCopy)
    {
        // Gives back the ids of the rows written; a row that was dropped has no entry. The table
        // must be one of the wire names, because the lookup's result is dereferenced at once.
        RowImport how;
        how.mode = mode;
        return importRowsOf(*m_db, *wireTableNamed(QString::fromLatin1(table)), rows, how);
    }
    // The table's rows as the full data set writes them.
    Json exported(const char *table) { return exportAllTables(*m_db)[table]; }

    FakeClock m_clock{nowMillis * 1000};
    ScopedClock m_scope;
};

// Works on its own copy, so the caller's object keeps its keys.
Json without(Json object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        object.erase(key);
    return object;
}

} // namespace

TEST_F(WireRows, EveryColumnOfEverySyncedTableHasOneRule)
{
    int synced = 0;
    for (const db::TableDecl *table : db::allTables()) {
        // Having a sync_status column is what makes a table a synced one here.
        if (!table->column(QStringLiteral("sync_status")))
            continue;
        ++synced;
        const WireTable *wire = nullptr;
        for (const WireTable &t : wireTables())
            if (t.table == table)
                wire = &t;
        // Has to stop the test, because the lines below go through the pointer.
        ASSERT_NE(wire, nullptr) << table->name.toStdString();
        // Equal counts together with a rule found for each declared name leave no room for a rule
        // without a column.
        ASSERT_EQ(wire->columns.size(), table->columns.size()) << table->name.toStdString();
        for (const db::ColumnDecl &column : table->columns)
            EXPECT_NE(wire->column(column.name), nullptr) << table->name.toStdString() << "." << column.name.toStdString();
    }
    // The fixed numbers make the test fail when a synced table is added or taken away, so such a
    // change cannot go by unnoticed.
    EXPECT_EQ(synced, 10);
    EXPECT_EQ(wireTables().size(), 10);
}

TEST_F(WireRows, EachTablesRowIsWrittenAndReadBack)
{
    const Json sample = zmk::test::sampleRows();
    for (const WireTable &table : wireTables()) {
        const Json &rows = sample[table.name.toStdString()];
        ASSERT_EQ(rows.size(), 1u) << table.name.toStdString();
        import(table.name.toUtf8().constData(), rows);
        // Keys in column order; the stored ids are their 16 bytes.
        EXPECT_EQ(dumpJson(exported(table.name.toUtf8().constData())), dumpJson(rows)) << table.name.toStdString();
    }
    // A round trip alone would also succeed if ids were kept as their base64 text and handed back
    // unchanged, so the stored bytes are looked at directly.
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT category FROM plan_infos")).first().at(0).toBlob(), idOf(2).toBytes());
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT updated_at FROM independent_tasks")).first().at(0).toInt64(),
              1700000000006);
}

TEST_F(WireRows, NullsAreLeftOutOfTheDataSetAndReadBackAsNull)
{
    // Some keys are given as null and others, such as progress_id, are missing. Both come out the
    // same way: NULL in the table and no key in the export.
    const Json task = withIds(R"([{"uuid": "@6", "time_type": "floating", "seq": 1, "content": "c", "assign": "{}",
        "tags_joined": "", "done": false, "completed_at": null, "plan_pk": null, "style": null}])");
    import("independentTasks", task);
    const Json row = exported("independentTasks")[0];
    for (const char *key : {"completed_at", "plan_pk", "style", "progress_id", "parent_id", "notification_id"})
        EXPECT_FALSE(row.contains(key)) << key;
    const sql::SqlRow stored = m_db->select(QStringLiteral("SELECT * FROM independent_tasks")).first();
    for (const char *column : {"completed_at", "plan_pk", "style"})
        EXPECT_TRUE(stored.value(QString::fromLatin1(column)).isNull()) << column;
    EXPECT_EQ(stored.value(QStringLiteral("timezone")).toText(), QString());
}

// Covers more than missing keys: optional values that cannot be used also fall back to the default
// instead of failing the import.
TEST_F(WireRows, KeysThatGiveNothingTakeEachTablesDefaults)
{
    struct Case
    {
        const char *table;
        const char *given;
        const char *expected; // the exported row without "uuid"
    };
    // Unknown names give way to a default: sync_status "someday" becomes "applied", mode "weekly"
    // becomes "time" and entity_type "PTask" becomes "task". The fractional updated_at of 1.5
    // gives the current time, while created_at as the text "1700000000123" is read as that number.
    // A category_id of 5 is no id and is left out, and float_value 3 comes back as 3.0 because its
    // column holds fractions.
    const QList<Case> cases{
        {"planPackages", "{}",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"name":"","description":"","format_version":1,
             "package_version":"0.0.0","author":"","idempotent":true,"variables_json":"[]","plans_json":"[]",
             "public_tags_json":"[]","seq":0,"deleted":false})"},
        {"clippingCategories", R"({"sync_status": "someday"})",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"name":"","rules":"[]","dedup":true,"should_process":true,
             "seq":1,"deleted":false})"},
        {"clippingItems", R"({"category_id": 5})",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"content":"","number":1,"used":0,
             "processed_status":"unprocessed","info":"{}","seq":1,"deleted":false})"},
        {"planCategories", R"({"name": "n", "desc": "", "seq": 1, "closed": true})",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"name":"n","desc":"","seq":1,"closed":true,"deleted":false,
             "variables_json":"{}"})"},
        {"planInfos", R"({"seq": 1, "json": "{}", "tags_joined": "", "comment": ""})",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"timezone":"","seq":1,"json":"{}","tags_joined":"",
             "off":false,"deleted":false,"comment":"","pack_plan_path":"","pg_reason":"planned"})"},
        {"independentTasks",
         R"({"seq": 1, "time_type": "floating", "content": "c", "assign": "{}", "tags_joined": "", "done": false,
             "style": "", "updated_at": 1.5, "created_at": "1700000000123", "notification_id": 9})",
         R"({"updated_at":1750000000000,"created_at":1700000000123,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"timezone":"","time_type":"floating","start_at_utc":0,
             "local_date":"","local_time":"","seq":1,"content":"c","assign":"{}","tags_joined":"","done":false,
             "deleted":false,"pg_reason":"proposed"})"},
        {"taskProgressSituations",
         R"({"name": "n", "desc": "", "duration": 0, "times": 0, "seq": 1, "mode": "weekly", "direction": 1,
             "float_value": 3})",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"name":"n","desc":"","duration":0,"times":0,
             "float_value":3.0,"int_sum":0,"float_sum":0.0,"duration_sum":0,"times_sum":0,"mode":"time",
             "direction":"reverse","seq":1,"deleted":false})"},
        {"eventsInDay", R"({"date": "2024-03-05", "plan_is_updated": false})",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"timezone":"","date":"2024-03-05","plan_is_updated":false})"},
        {"globalOrders", R"({"entity_type": "PTask", "entity_uuid": "AAAAAAAAAAAAAAAAAAAABg==", "seq": 5})",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"entity_type":"task","entity_uuid":"AAAAAAAAAAAAAAAAAAAABg==",
             "seq":5})"},
        {"taskProgressLogs",
         R"({"progress_id": "AAAAAAAAAAAAAAAAAAAAAw==", "delta4duration": 0, "reason": "because"})",
         R"({"updated_at":1750000000000,"created_at":1750000000000,"version":0,"sync_status":"applied",
             "last_modified_by":"","enable_sync":false,"progress_id":"AAAAAAAAAAAAAAAAAAAAAw==",
             "delta4duration":0,"delta4times":0,"reason":"manualAdjust"})"},
    };
    for (const Case &c : cases) {
        const Json given = Json::array({js(c.given)});
        const QList<Uuid> written = import(c.table, given);
        ASSERT_EQ(written.size(), 1) << c.table;
        EXPECT_FALSE(written[0].isZero()) << c.table; // a row without "uuid" gets a new id
        const Json rows = exported(c.table);
        ASSERT_EQ(rows.size(), 1u) << c.table;
        // The id is new on each run, so it is taken out before the comparison.
        EXPECT_EQ(dumpJson(without(rows[0], {"uuid"})), dumpJson(js(c.expected))) << c.table;
        m_db->runStatement(QStringLiteral("DELETE FROM ") + wireTableNamed(QString::fromLatin1(c.table))->table->name);
    }
}

TEST_F(WireRows, RequiredKeysMustBePresentWithTheirKind)
{
    struct Case
    {
        const char *table;
        // A row that has all its required keys, so each failure comes from the one key that the
        // loop changes.
        const char *object;
        QList<const char *> required;
    };
    // entity_uuid and progress_id are not listed as required although their rows need them:
    // without one the row is dropped quietly and no error is raised.
    const QList<Case> cases{
        {"independentTasks",
         R"({"seq": 1, "time_type": "floating", "content": "c", "assign": "{}", "tags_joined": "", "done": false})",
         {"seq", "time_type", "content", "assign", "tags_joined", "done"}},
        {"planInfos", R"({"seq": 1, "json": "{}", "tags_joined": "", "comment": ""})",
         {"seq", "json", "tags_joined", "comment"}},
        {"taskProgressSituations", R"({"name": "n", "desc": "", "duration": 0, "times": 0, "seq": 1})",
         {"name", "desc", "duration", "times", "seq"}},
        {"planCategories", R"({"name": "n", "desc": "", "seq": 1, "closed": true})", {"name", "desc", "seq", "closed"}},
        {"eventsInDay", R"({"date": "2024-03-05", "plan_is_updated": false})", {"date", "plan_is_updated"}},
        {"globalOrders", R"({"entity_uuid": "AAAAAAAAAAAAAAAAAAAABg==", "seq": 5})", {"seq"}},
        {"taskProgressLogs", R"({"progress_id": "AAAAAAAAAAAAAAAAAAAAAw==", "delta4duration": 0})",
         {"delta4duration"}},
    };
    for (const Case &c : cases)
        for (const char *key : c.required) {
            // Parsed afresh for each key, so the keys removed in earlier rounds are back.
            Json object = js(c.object);
            object.erase(key);
            EXPECT_EQ(errorOf<FormatError>([&] { import(c.table, Json::array({object})); }),
                      QStringLiteral("Type error in %1: \"%2\" is missing").arg(QLatin1String(c.table), QLatin1String(key)));
            // A null does not count as a missing key here: it fails with a different message, one
            // that ends by ruling null out. For optional keys such as style a null is accepted.
            object[key] = nullptr;
            EXPECT_TRUE(errorOf<FormatError>([&] { import(c.table, Json::array({object})); })
                            .endsWith(QStringLiteral(", not null")))
                << c.table << "." << key;
        }
    // None of the failed imports left a row behind.
    for (const WireTable &table : wireTables())
        EXPECT_EQ(count(table.table->name), 0) << table.name.toStdString();
}

TEST_F(WireRows, ValuesOfAnotherKindFailNamingTableKeyAndKind)
{
    // Good as it stands; each case replaces or adds a single value.
    const char *task = R"({"seq": 1, "time_type": "floating", "content": "c", "assign": "{}", "tags_joined": "",
        "done": false})";
    struct Case
    {
        const char *table;
        const char *key;
        Json value;
        QString message;
    };
    // "Type error" stands for a value of the wrong JSON kind, "Format error" for a text that
    // cannot be read. The values with "secret" in them show that the message names table, key and
    // kind without repeating the value. The text "AAAA" is sound base64 but decodes to 3 bytes,
    // hence "got 3". The number 1 does not pass for true.
    const QList<Case> cases{
        {"independentTasks", "seq", "secret 3",
         R"(Type error in independentTasks: "seq" must be a whole number, not a text)"},
        {"independentTasks", "seq", 3.5,
         R"(Type error in independentTasks: "seq" must be a whole number, not a fractional number)"},
        {"independentTasks", "version", "secret 1",
         R"(Type error in independentTasks: "version" must be a whole number, not a text)"},
        {"independentTasks", "deleted", 1, R"(Type error in independentTasks: "deleted" must be a truth value, not a number)"},
        {"independentTasks", "timezone", 5, R"(Type error in independentTasks: "timezone" must be a text, not a number)"},
        {"independentTasks", "enable_sync", "yes",
         R"(Type error in independentTasks: "enable_sync" must be a truth value, not a text)"},
        {"independentTasks", "updated_at", "secret 12x",
         R"(Format error in independentTasks: "updated_at": Could not parse BigInt)"},
        {"independentTasks", "plan_pk", "AAAA", R"(Format error in independentTasks: "plan_pk": UUID must be 16 bytes, got 3)"},
        {"independentTasks", "uuid", "secret!", R"(Format error in independentTasks: "uuid": Invalid base64 text)"},
    };
    for (const Case &c : cases) {
        Json object = js(task);
        object[c.key] = c.value;
        EXPECT_EQ(errorOf<Error>([&] { import(c.table, Json::array({object})); }), c.message) << c.key;
    }
    // Rows are counted from 1 in the message, so the 4 in second place is row 2.
    EXPECT_EQ(errorOf<FormatError>([&] { import("globalOrders", js(R"([{"seq": 1, "entity_uuid": "AAAAAAAAAAAAAAAAAAAABg=="}, 4])")); }),
              QStringLiteral("Type error in globalOrders: row 2 must be a map"));
    EXPECT_EQ(count(QStringLiteral("independent_tasks")), 0);
    // The first of the two rows was good and is still not there: one bad row keeps the whole list
    // out.
    EXPECT_EQ(count(QStringLiteral("global_orders")), 0);
}

TEST_F(WireRows, IdsReadLikeTheRestOfTheWire)
{
    const char *order = R"({"entity_uuid": "AAAAAAAAAAAAAAAAAAAABg==", "seq": 1})";
    Json empty = js(order);
    empty["uuid"] = "";
    EXPECT_EQ(import("globalOrders", Json::array({empty})), QList<Uuid>{Uuid()});
    Json named = js(order);
    // A given id is used as it is and comes back in the list, whereas a row without the key gets a
    // new one.
    named["uuid"] = zmk::test::wireId(30).toStdString();
    named["entity_uuid"] = zmk::test::wireId(31).toStdString();
    EXPECT_EQ(import("globalOrders", Json::array({named})), QList<Uuid>{idOf(30)});
    // Rows that cannot do without an id are dropped without one.
    EXPECT_TRUE(import("globalOrders", js(R"([{"seq": 1}, {"seq": 2, "entity_uuid": 7}])")).isEmpty());
    // progress_id matters to a log as entity_uuid does to an order. The empty list shows that the
    // row was dropped, and no error is thrown. A number in place of an id, as in the line above,
    // counts as no id.
    EXPECT_TRUE(import("taskProgressLogs", js(R"([{"delta4duration": 1}])")).isEmpty());
    // The two rows are those of the first two imports.
    EXPECT_EQ(count(QStringLiteral("global_orders")), 2);
}

TEST_F(WireRows, TheNotificationIdNeverTravels)
{
    // Written with SQL because import does not take over a notification id, so it could not set up
    // the 77.
    m_db->runStatement(QStringLiteral("INSERT INTO independent_tasks (uuid, updated_at, created_at, timezone, "
                                      "time_type, start_at_utc, local_date, local_time, seq, content, assign, "
                                      "tags_joined, done, deleted, notification_id) VALUES (?, 1, 1, '', 'floating', "
                                      "0, '', '', 1, 'old', '{}', '', 0, 0, 77)"),
                       {idOf(6).toBytes()});
    Json row = exported("independentTasks")[0];
    EXPECT_FALSE(row.contains("notification_id"));
    row["content"] = "new";
    // Both incoming rows carry this 5, and it must not reach the table.
    row["notification_id"] = 5;
    // Copied after the changes, so one import holds the same row twice, once under the stored id
    // and once under a new one: an update and an insert.
    Json fresh = row;
    fresh["uuid"] = zmk::test::wireId(16).toStdString();
    import("independentTasks", Json::array({row, fresh}));
    // Sorted by id so that the row that was there before, number 6, comes ahead of number 16.
    const QList<sql::SqlRow> stored =
        m_db->select(QStringLiteral("SELECT content, notification_id FROM independent_tasks ORDER BY uuid"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].at(0).toText(), QStringLiteral("new"));
    // The update replaced the content but left this device's own notification id in place.
    EXPECT_EQ(stored[0].at(1).toInt64(), 77);
    EXPECT_TRUE(stored[1].at(1).isNull());
}

// Members that are null are removed from objects, but a null in an array stays, since taking it
// out would move the elements after it: "b" keeps two elements. An object that loses its last
// member, such as "e", remains as an empty object.
TEST(WireJson, NormalizingDropsNullsAtEveryDepth)
{
    const Json value = js(R"({"a": null, "b": [null, {"c": null, "d": 1}], "e": {"f": null}, "g": "x"})");
    EXPECT_EQ(dumpJson(normalizeJsonValue(value)), QStringLiteral(R"({"b":[null,{"d":1}],"e":{},"g":"x"})"));
}
