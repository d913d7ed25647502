/*
 * Checks how writes reach live queries, and how table objects and value converters behave. A write
 * is reported as table updates, rules widen these to dependent tables, and the watchers of the
 * tables run their queries again and emit. Inside a transaction the notices wait for the outer
 * commit, and a rollback drops them. Subscribing already delivers a first result, so the emission
 * counts start at 1 and a single wake makes them 2.
 */
#include "database/dao.h"
#include "db_fixture.h"
#include "platform/sql/sql_error.h"

using namespace zmk;
using namespace zmk::db;
using sql::TableUpdate;
using sql::TableUpdates;
using sql::UpdateKind;

namespace {

// Writes updates as "table:kind" and sorts them, so a comparison does not depend on the order in
// which the rules add them. Duplicates stay in the list, so a table reported twice would fail a
// case.
QStringList describe(const TableUpdates &updates)
{
    QStringList out;
    for (const TableUpdate &u : updates)
        out << u.table + QLatin1Char(':') +
                   (u.kind == UpdateKind::Insert   ? "insert"
                    : u.kind == UpdateKind::Update ? "update"
                                                   : "delete");
    out.sort();
    return out;
}

// The reported texts must be listed in sorted order, because describe sorts what it is compared
// with.
struct PropagationCase
{
    TableUpdate update;
    QStringList reported;
};

// Counts the results a live query of one table emits.
struct Emissions
{
    int count = 0;
    // Declared last, so it is destroyed before the count its callback writes to.
    Subscription subscription;
};

} // namespace

TEST(Propagation, RulesWidenDeletesOfReferencedTables)
{
    // The original update stays in the result next to what the rules add. A deleted category adds
    // an update of the plans, while a deleted plan adds deletes of its day states and proposals.
    // The last three cases show updates and inserts passing through unwidened.
    const QList<PropagationCase> cases{
        {{"plan_packages", UpdateKind::Delete}, {"plan_categories:update", "plan_packages:delete"}},
        {{"plan_categories", UpdateKind::Delete}, {"plan_categories:delete", "plan_infos:update"}},
        {{"plan_infos", UpdateKind::Delete},
         {"plan_infos:delete", "plan_state_in_days:delete", "potential_tasks:delete"}},
        {{"task_progress_situations", UpdateKind::Delete},
         {"task_progress_logs:delete", "task_progress_situations:delete"}},
        {{"clipping_categories", UpdateKind::Delete}, {"clipping_categories:delete", "clipping_items:update"}},
        {{"clipping_categories", UpdateKind::Update}, {"clipping_categories:update"}},
        {{"plan_infos", UpdateKind::Update}, {"plan_infos:update"}},
        {{"independent_tasks", UpdateKind::Insert}, {"independent_tasks:insert"}},
    };
    for (const PropagationCase &c : cases)
        EXPECT_EQ(describe(widenTableUpdates({c.update})), c.reported) << c.update.table.toStdString();
    // No chaining across kinds: a pack delete reports a category update, which matches no rule.
    EXPECT_FALSE(describe(widenTableUpdates({{"plan_packages", UpdateKind::Delete}})).contains("plan_infos:update"));
}

class LiveQueries : public DatabaseTest
{
protected:
    // The callback and the caller both hold a raw pointer to the counter. It stays valid when
    // m_watches grows, because growing moves the unique_ptr and not the Emissions it owns.
    Emissions *watchTable(const QString &table)
    {
        auto e = std::make_unique<Emissions>();
        Emissions *raw = e.get();
        // The table is named twice: once in the SQL that is run, and once in the list that decides
        // which updates run it again.
        raw->subscription = m_db->watchSql(QStringLiteral("SELECT count(*) FROM ") + table, {}, {table})
                                .subscribe([raw](const QList<sql::SqlRow> &) { ++raw->count; });
        m_watches.push_back(std::move(e));
        return raw;
    }

    void insertPlan(char uuid)
    {
        m_db->insert(PlanInfosCompanion::forInsert(id(uuid), std::nullopt, 1024, "{}", "", false, false, ""));
    }

    // Keeps the counters and their subscriptions alive after watchTable returns, until the fixture
    // is destroyed.
    std::vector<std::unique_ptr<Emissions>> m_watches;
};

TEST_F(LiveQueries, DeletingAPlanWakesItsDependentTables)
{
    // Inserted before the watches start, so this write is not counted.
    insertPlan('p');
    Emissions *plans = watchTable("plan_infos");
    Emissions *states = watchTable("plan_state_in_days");
    Emissions *proposals = watchTable("potential_tasks");
    Emissions *tasks = watchTable("independent_tasks");
    EXPECT_EQ(plans->count, 1); // the first result arrives while subscribing
    // The dependent tables hold no rows here. They wake because the rule widens the delete, not
    // because something in them was removed.
    m_db->deleteWhere<PlanInfo>(Where::equals("uuid", id('p').toBytes()));
    EXPECT_EQ(plans->count, 2);
    EXPECT_EQ(states->count, 2);
    EXPECT_EQ(proposals->count, 2);
    EXPECT_EQ(tasks->count, 1);
}

TEST_F(LiveQueries, OnlyADeletedClippingCategoryWakesItsItems)
{
    m_db->insert(ClippingCategoriesCompanion::forInsert(id('c'), "links", "[]"));
    Emissions *items = watchTable("clipping_items");
    ClippingCategoriesCompanion rename;
    rename.name = QStringLiteral("saved");
    // A rename is an update, which no rule widens, so the items are still at their first result.
    m_db->update(rename, Where::equals("uuid", id('c').toBytes()));
    EXPECT_EQ(items->count, 1);
    m_db->deleteWhere<ClippingCategory>(Where::equals("uuid", id('c').toBytes()));
    EXPECT_EQ(items->count, 2);
}

TEST_F(LiveQueries, EmitOnceAfterCommitAndNeverAfterRollback)
{
    QList<int> seen;
    Subscription sub = m_db->watchRows<PlanInfo>({}, "seq").subscribe(
        [&](const QList<PlanInfo> &plans) { seen << int(plans.size()); });
    EXPECT_EQ(seen, QList<int>{0});

    m_db->transaction([&] {
        insertPlan('a');
        insertPlan('b');
        EXPECT_EQ(seen, QList<int>{0}); // nothing before the commit
    });
    // Two inserts in one transaction give a single emission that already sees both rows, not one
    // for each row.
    EXPECT_EQ(seen, (QList<int>{0, 2}));

    // The exception passes out through transaction, which undoes plan c and drops its notice, so
    // nothing new is seen.
    EXPECT_THROW(m_db->transaction([&] {
        insertPlan('c');
        throw StateError(QStringLiteral("stop"));
    }),
                 StateError);
    EXPECT_EQ(seen, (QList<int>{0, 2}));

    // A savepoint that rolls back drops only its own notices.
    m_db->transaction([&] {
        // The inner throw is caught inside the outer transaction, so the outer one goes on and
        // commits.
        EXPECT_THROW(m_db->transaction([&] {
            insertPlan('d');
            throw StateError(QStringLiteral("inner"));
        }),
                     StateError);
        m_db->transaction([&] { insertPlan('e'); });
    });
    // Three plans: a, b and e. Plan d went with its savepoint, and c with the earlier rollback.
    EXPECT_EQ(seen, (QList<int>{0, 2, 3}));

    // Outside a transaction each write is delivered at once.
    insertPlan('f');
    EXPECT_EQ(seen, (QList<int>{0, 2, 3, 4}));
    sub.cancel();
    insertPlan('g');
    // Plan g is stored, but the cancelled subscription no longer hears of it, so there are still
    // four emissions.
    EXPECT_EQ(seen.size(), 4);
}

// A bulk write reports the same update row after row: its watchers wake once for all of it, and a rolled-back
// part of it wakes nobody.
TEST_F(LiveQueries, ABulkInsertWakesItsWatchersOnceWithEveryRow)
{
    QList<qint64> seen;
    Subscription sub =
        m_db->watchSql("SELECT count(*) AS n FROM independent_tasks", {}, {"independent_tasks"})
            .subscribe([&](const QList<sql::SqlRow> &rows) { seen << rows.first().read<qint64>("n"); });
    // Watches a table this test does not write to; its count must still be 1 at the end.
    Emissions *plans = watchTable("plan_infos");
    int next = 0;
    const auto insertTask = [&] {
        ++next;
        QByteArray uuid(16, '\0');
        // The counter goes into the first two bytes, low byte first, which keeps the ids distinct
        // up to 65535. For example, 300 gives the bytes 44 and 1.
        uuid[0] = char(next);
        uuid[1] = char(next >> 8);
        m_db->insert(IndependentTasksCompanion::forInsert(Uuid::fromBytes(uuid), std::nullopt, "floating", 0,
                                                          "2024-03-05", std::nullopt, next, "task", AssignText{"{}"},
                                                          "", false, false));
    };
    // The 50 inserts report the same table and kind, and the commit hands this on as one wake with
    // the final count.
    m_db->transaction([&] {
        for (int i = 0; i < 50; ++i)
            insertTask();
    });
    EXPECT_EQ(seen, (QList<qint64>{0, 50}));

    m_db->transaction([&] {
        EXPECT_THROW(m_db->transaction([&] {
            insertTask();
            throw StateError(QStringLiteral("inner"));
        }),
                     StateError);
        // An equal update was reported and dropped just before. This insert and the next must
        // still be reported, so a dropped notice may not count as already recorded.
        m_db->transaction([&] { insertTask(); });
        insertTask();
    });
    // 50 rows plus the two that survived make 52, again in one emission.
    EXPECT_EQ(seen, (QList<qint64>{0, 50, 52}));

    EXPECT_THROW(m_db->transaction([&] {
        insertTask();
        throw StateError(QStringLiteral("stop"));
    }),
                 StateError);
    EXPECT_EQ(seen.size(), 3);
    // The same write in the next transaction, and outside one, is reported again.
    m_db->transaction([&] { insertTask(); });
    insertTask();
    EXPECT_EQ(seen, (QList<qint64>{0, 50, 52, 53, 54}));
    EXPECT_EQ(plans->count, 1);
}

TEST_F(LiveQueries, EveryChangeEmitsUnlessEqualResultsAreDropped)
{
    insertPlan('a');
    // Both subscriptions below run this query. The edit touches only a comment, so its result
    // stays 1 throughout.
    const auto pending = [this] {
        return m_db->select("SELECT count(*) AS n FROM plan_infos WHERE sync_status = 'pending'")
            .first()
            .read<qint64>("n");
    };
    int every = 0;
    int distinct = 0;
    // The default mode emits on each wake, even when the result is the same as before.
    Subscription a = m_db->watch<qint64>({"plan_infos"}, pending).subscribe([&](qint64) { ++every; });
    // With DistinctResults the query still runs again, but a result equal to the last one is not
    // passed on.
    Subscription b =
        m_db->watch<qint64>({"plan_infos"}, pending, WatchMode::DistinctResults).subscribe([&](qint64) { ++distinct; });
    PlanInfosCompanion edit;
    edit.comment = QStringLiteral("still pending");
    m_db->update(edit, Where::equals("uuid", id('a').toBytes()));
    EXPECT_EQ(every, 2);
    EXPECT_EQ(distinct, 1);
    // An update that changes no row reports nothing.
    m_db->update(edit, Where::equals("uuid", id('z').toBytes()));
    EXPECT_EQ(every, 2);
}

TEST_F(LiveQueries, AFailingQueryEmitsAnErrorAndGoesOn)
{
    int values = 0;
    QStringList errors;
    // The query captures this by reference, so changing it later alters what the next run does.
    bool fail = true;
    Subscription sub =
        m_db->watch<int>({"devices"},
                         [&]() -> int {
                             if (fail)
                                 throw StateError(QStringLiteral("not yet"));
                             return 1;
                         })
            .subscribe([&](int) { ++values; }, [&](const std::exception_ptr &e) { errors << describeError(e); });
    // The error comes while subscribing, in the place of the first result.
    EXPECT_EQ(errors, QStringList{"not yet"});
    fail = false;
    DevicesCompanion device;
    device.appId = QStringLiteral("client-1");
    device.name = QStringLiteral("Laptop");
    // Any write to devices wakes the query. That a value arrives now shows the earlier error did
    // not end the subscription.
    m_db->insert(device);
    EXPECT_EQ(values, 1);
}

TEST_F(LiveQueries, TasksWrittenElsewhereAreAnnounced)
{
    Emissions *tasks = watchTable("independent_tasks");
    Emissions *plans = watchTable("plan_infos");
    // No insert goes through m_db in this test, so the notice alone must wake the watchers of the
    // task table.
    m_db->taskDao().notifyTasksInserted();
    EXPECT_EQ(tasks->count, 2);
    EXPECT_EQ(plans->count, 1);
    EXPECT_EQ(&m_db->taskDao(), &m_db->taskDao());

    // A write in SQL text reports the updates it declares.
    m_db->customStatement("UPDATE devices SET uri = ? WHERE identity = ?", {"http://127.0.0.1:9", "inferServer"},
                          {{"devices", UpdateKind::Update}});
    // Subscribed between the two statements, so the first one is not counted: 1 on subscribing, 2
    // after the second.
    Emissions *devices = watchTable("devices");
    m_db->customStatement("UPDATE devices SET uri = ? WHERE identity = ?", {"http://127.0.0.1:10", "inferServer"},
                          {{"devices", UpdateKind::Update}});
    EXPECT_EQ(devices->count, 2);
}

TEST_F(DatabaseTest, TableObjectsKnowTheirNamesAndKeys)
{
    const Table<PlanStateInDay> &states = m_db->planStateInDays();
    // The accessor hands out the same object each time, so the addresses are compared and not just
    // the contents.
    EXPECT_EQ(&states, &m_db->planStateInDays());
    EXPECT_EQ(states.sqlName(), "plan_state_in_days");
    EXPECT_EQ(states.aliasedName(), "plan_state_in_days");
    EXPECT_EQ(states.primaryKey(), QSet<QString>{"id"});
    // One unique key made of three columns. It is a set, so the order of the columns within the
    // key does not matter.
    EXPECT_EQ(states.uniqueKeys(), (QList<QSet<QString>>{{"plan_pk", "date", "timezone"}}));
    EXPECT_EQ(m_db->globalOrders().uniqueKeys(), (QList<QSet<QString>>{{"entity_type", "entity_uuid"}}));
    EXPECT_EQ(m_db->eventsInDay().uniqueKeys(), (QList<QSet<QString>>{{"date", "timezone"}}));
    EXPECT_EQ(m_db->independentTasks().primaryKey(), QSet<QString>{"uuid"});
    EXPECT_EQ(m_db->devices().primaryKey(), QSet<QString>{"id"});

    // An alias changes only the name used inside a query; sqlName still gives the real table.
    const Table<PlanStateInDay> excluded = states.withAlias("excluded");
    EXPECT_EQ(excluded.aliasedName(), "excluded");
    EXPECT_EQ(excluded.sqlName(), "plan_state_in_days");
    // The alias takes part in equality, so a table and its aliased form are different keys in a
    // hash, while two with the same alias are equal and must hash alike.
    EXPECT_FALSE(excluded == states);
    EXPECT_TRUE(excluded == states.withAlias("excluded"));
    EXPECT_EQ(qHash(excluded), qHash(states.withAlias("excluded")));
    EXPECT_EQ(states.columnMap().value("need_del")->fieldName(), "needDel");
    // The seven are timezone, id, plan_pk, date, status, need_del and diff.
    EXPECT_EQ(states.columns().size(), 7);
}

TEST(Converters, StoredValuesReadLikeTheirColumns)
{
    // Sync statuses are matched by exact case, and a text that is not known falls back to pending.
    // Order entity types are matched as strictly but throw instead of falling back.
    EXPECT_EQ(syncStatusFromStored("applied"), SyncStatus::applied);
    EXPECT_EQ(syncStatusFromStored("Applied"), SyncStatus::pending);
    EXPECT_EQ(syncStatusFromStored("unknown"), SyncStatus::pending);
    EXPECT_EQ(orderEntityTypeFromStored("pTask"), OrderEntityType::pTask);
    for (const char *bad : {"PTask", "other", ""}) {
        try {
            orderEntityTypeFromStored(bad);
            // Reached only when nothing was thrown; it ends the test at once.
            FAIL() << bad;
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.message(), "No enum value with that name");
        }
    }
    try {
        uuidFromStored(QByteArray(15, 'x'));
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), "UUID must be 16 bytes, got 15");
    }
    // A JSON value that is not a text gives none and no error. Only texts are decoded, and those
    // can throw.
    EXPECT_EQ(uuidFromJson(Json(5)), std::nullopt);
    EXPECT_EQ(uuidFromJson(Json(nullptr)), std::nullopt);
    // The wire form of an id is the standard base64 text of its 16 bytes.
    EXPECT_EQ(uuidFromJson(toJson(QStringLiteral("AQIDBAUGBwgJCgsMDQ4PEA=="))),
              Uuid::parse("0102030405060708090a0b0c0d0e0f10"));
    // An empty text and the word null give the zero id, which is not the same as none.
    EXPECT_EQ(uuidFromJson(toJson(QString())), Uuid());
    EXPECT_EQ(uuidFromJson(toJson(QStringLiteral("null"))), Uuid());
    // The hyphenated form is accepted by Uuid::parse but is not valid base64, so the wire reader
    // refuses it.
    EXPECT_THROW(uuidFromJson(toJson(QStringLiteral("01020304-0506-0708-090a-0b0c0d0e0f10"))), FormatError);
    try {
        // Valid base64, but its 20 characters decode to 15 bytes, so it passes the decoding and
        // fails on the length.
        uuidFromJson(toJson(QStringLiteral("AQIDBAUGBwgJCgsMDQ4P")));
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), "UUID must be 16 bytes, got 15");
    }
    EXPECT_EQ(bigIntFromJson(toJson(QStringLiteral("123"))), 123);
    EXPECT_EQ(bigIntFromJson(Json(1700000000000LL)), 1700000000000LL);
    // A fraction gives none, whereas a text that is not a number throws.
    EXPECT_EQ(bigIntFromJson(Json(1.5)), std::nullopt);
    try {
        bigIntFromJson(toJson(QStringLiteral("12x")));
        FAIL();
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message(), "Could not parse BigInt");
    }
}
