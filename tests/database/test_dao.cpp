// The data-access operations on a real file: a day's potential tasks and plan states, parents,
// soft deletes, purges, order rows, logs and device rows, and loading a task with its order number.

#include "dao_fixture.h"
#include "platform/clock.h"
#include "platform/sql/sql_error.h"

using namespace zmk;
using namespace zmk::db;

namespace {

const DateTime march5 = DateTime::fromCivil(Zone::utc(), 2024, 3, 5);
const QString march5Text = QStringLiteral("2024-03-05");
// In milliseconds. Tests expect this exact value as updatedAt on rows that a local write has
// touched.
constexpr qint64 kNow = 1'700'000'000'000;

// The content comes from a default model; only the uuid matters to the tests that save states.
Plan planWithUuid(const Uuid &uuid)
{
    Plan p = Plan::create(PlanModel::create());
    p.uuid = uuid;
    return p;
}

// A state without needDel has no value there, which is different from false until it is stored;
// SaveStatesForDayWritesOneRowPerPlan checks what the column then holds.
PlanState stateOf(PlanStatus status, std::optional<Json> diff = std::nullopt, std::optional<bool> needDel = {})
{
    PlanState s;
    s.status = status;
    s.diff = std::move(diff);
    s.needDel = needDel;
    return s;
}

} // namespace

// Rows are seeded as if a peer had synced them long ago, with updatedAt 5, status applied and
// writer "peer". A local write by an operation then shows as kNow, pending and an empty writer,
// and an untouched row keeps its old marks.
class Dao : public DaoTest
{
protected:
    // The base SetUp opens the database that m_db points to, so it must run before a test seeds
    // rows.
    void SetUp() override
    {
        DaoTest::SetUp();
        m_clock.setMillis(kNow);
    }

    void addPlan(const Uuid &uuid, qint64 seq, std::optional<Uuid> parent = std::nullopt, bool deleted = false)
    {
        PlanInfosCompanion c =
            PlanInfosCompanion::forInsert(uuid, std::nullopt, seq, dumpJson(PlanModel::create().toJson()), QString(),
                                          false, deleted, QStringLiteral("plan"));
        c.parentId = parent;
        c.updatedAt = 5;
        c.syncStatus = SyncStatus::applied;
        c.lastModifiedBy = QStringLiteral("peer");
        m_db->insert(c);
    }

    // Inserts the row directly, without going through saveStatesForDay, so a test can set up a
    // day's earlier states independently of the operation it checks. The status is the stored
    // number, not the enum.
    void addState(const Uuid &plan, const QString &date, qint64 status)
    {
        PlanStateInDaysCompanion c;
        c.timezone = std::optional<QString>();
        c.planPk = plan;
        c.date = date;
        c.status = status;
        c.needDel = false;
        m_db->insert(c);
    }

    // A task row last changed at `updatedAt`, synced as "applied" by a peer.
    void addStoredTask(const Uuid &uuid, std::optional<Uuid> parent = std::nullopt, bool deleted = false,
                       qint64 updatedAt = 5)
    {
        IndependentTasksCompanion c = taskValues(uuid, floatingOn(march5Text));
        c.parentId = parent;
        c.deleted = deleted;
        c.updatedAt = updatedAt;
        c.syncStatus = SyncStatus::applied;
        c.lastModifiedBy = QStringLiteral("peer");
        m_db->insert(c);
    }

    // The row must exist, since first() may not be called on an empty list. Tests that expect a
    // row to be gone compare allUuids instead.
    IndependentTask task(const Uuid &uuid) { return m_db->selectRows<IndependentTask>(uuidIs(uuid)).first(); }
    PlanInfo plan(const Uuid &uuid) { return m_db->selectRows<PlanInfo>(uuidIs(uuid)).first(); }
    // Both entity types fall into one set, so a uuid that has a task row and a potential task row
    // appears once.
    QSet<Uuid> orderedEntities()
    {
        QSet<Uuid> out;
        for (const GlobalOrder &o : m_db->selectRows<GlobalOrder>())
            out.insert(o.entityUuid);
        return out;
    }

    // Declared before m_scoped, which refers to it: members are built in this order and destroyed
    // in reverse, so the clock outlives its scope.
    FakeClock m_clock;
    ScopedClock m_scoped{m_clock};
};

// --- row filters ------------------------------------------------------------------------------------

TEST_F(Dao, RowFiltersCompareStoredIds)
{
    // The tree is r with child c and grandchild g, and o stands alone. It separates filters that
    // take one level from filters that would go deeper: uuidOrParentIs of r must leave out g.
    addStoredTask(id('r'));
    addStoredTask(id('c'), id('r'));
    addStoredTask(id('g'), id('c'));
    addStoredTask(id('o'));
    EXPECT_EQ(uuidsWhere<IndependentTask>(uuidOrParentIs(id('r'))), (QSet<Uuid>{id('r'), id('c')}));
    EXPECT_EQ(uuidsWhere<IndependentTask>(parentIs(id('c'))), QSet<Uuid>{id('g')});
    EXPECT_EQ(uuidsWhere<IndependentTask>(uuidIn({id('r'), id('o')})), (QSet<Uuid>{id('r'), id('o')}));
    // An empty list matches no row. If it dropped the condition instead, the update below would
    // write to the whole table.
    EXPECT_TRUE(uuidsWhere<IndependentTask>(uuidIn({})).isEmpty());
    EXPECT_EQ(m_db->update(asLocalWrite(IndependentTasksCompanion{}), uuidIn({})), 0);

    // Of the three clippings, one is live in category k, one is deleted in k and one is live in
    // another category, so each condition of the filter has a row that it alone excludes.
    ClippingItemsCompanion live = ClippingItemsCompanion::forInsert(id('1'), "a");
    live.categoryId = id('k');
    ClippingItemsCompanion gone = ClippingItemsCompanion::forInsert(id('2'), "b");
    gone.categoryId = id('k');
    gone.deleted = true;
    ClippingItemsCompanion other = ClippingItemsCompanion::forInsert(id('3'), "c");
    other.categoryId = id('m');
    for (const auto &item : {live, gone, other})
        m_db->insert(item);
    EXPECT_EQ(uuidsWhere<ClippingItem>(liveClippingsOf(id('k'))), QSet<Uuid>{id('1')});

    // Both records have the same date; the one with a time zone must not count as the day's
    // record.
    m_db->insert(EventsInDayCompanion::forInsert(id('e'), std::nullopt, march5Text, false));
    m_db->insert(EventsInDayCompanion::forInsert(id('z'), QStringLiteral("Asia/Tokyo"), march5Text, false));
    EXPECT_EQ(uuidsWhere<EventsInDayData>(dayRecordOf(march5Text)), QSet<Uuid>{id('e')});
}

// --- potential tasks of a day --------------------------------------------------------------------

TEST_F(Dao, DeleteForDayRemovesTheDaysProposalsAndTheirOrderRows)
{
    addPTask(id('a'), floatingOn(march5Text));
    addOrder(OrderEntityType::pTask, id('a'), 1);
    // This row has no local date, so it has to be found by its instant: 09:00 in Tokyo is 00:00
    // UTC, which falls on March 5 in both zones.
    addPTask(id('b'),
             absoluteAt(DateTime::fromCivil(Zone::named("Asia/Tokyo"), 2024, 3, 5, 9).epochMillis(), "Asia/Tokyo"));
    addPTask(id('c'), floatingOn(QStringLiteral("2024-03-06")));
    addOrder(OrderEntityType::pTask, id('c'), 2);
    // A task's order row under the same uuid stays.
    addOrder(OrderEntityType::task, id('a'), 3);

    m_db->potentialTaskDao().deleteForDay(march5, QStringLiteral("Asia/Tokyo"));

    EXPECT_EQ(allUuids<PotentialTask>(), QSet<Uuid>{id('c')});
    // Sorting by seq fixes the positions checked below: the potential task row of c has 2 and the
    // task row of a has 3.
    const QList<GlobalOrder> orders = m_db->selectRows<GlobalOrder>({}, QStringLiteral("\"seq\""));
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders[0].entityUuid, id('c'));
    EXPECT_EQ(orders[1].entityType, OrderEntityType::task);
}

TEST_F(Dao, DeleteForDayOfAnEmptyDayRunsNoDelete)
{
    addPTask(id('c'), floatingOn(QStringLiteral("2024-03-06")));
    QStringList ran;
    // Set after the insert, so the list holds just what the operation runs. Reads are allowed
    // here; the check looks for DELETE alone.
    m_db->setStatementObserver([&](const QString &sql) { ran << sql; });
    m_db->potentialTaskDao().deleteForDay(march5, std::nullopt);
    EXPECT_TRUE(ran.filter(QStringLiteral("DELETE")).isEmpty()) << ran.join('\n').toStdString();
    EXPECT_EQ(count("potential_tasks"), 1);
}

// --- plan states of a day ----------------------------------------------------------------------------

TEST_F(Dao, SaveStatesForDayWritesOneRowPerPlan)
{
    // Plans and states pair by position: a gets shouldOutput with a diff, b gets shouldDelay with
    // needDel set.
    m_db->planStateDao().saveStatesForDay(
        march5, {planWithUuid(id('a')), planWithUuid(id('b'))},
        {stateOf(PlanStatus::shouldOutput, Json{{"count", 2}}), stateOf(PlanStatus::shouldDelay, std::nullopt, true)});

    const QList<PlanStateInDay> rows = m_db->selectRows<PlanStateInDay>({}, QStringLiteral("\"id\""));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].planPk, id('a'));
    EXPECT_EQ(rows[0].date, march5Text);
    EXPECT_EQ(rows[0].timezone, std::nullopt);
    // The status is stored as a number: shouldOutput is 1 and shouldDelay 2 here, and the tests
    // below expect 3 for delayOutput and 4 for catchException.
    EXPECT_EQ(rows[0].status, 1);
    // The state had no needDel value, and the row holds false for it.
    EXPECT_FALSE(rows[0].needDel);
    EXPECT_EQ(rows[0].diff, QStringLiteral(R"({"count":2})"));
    EXPECT_EQ(rows[1].status, 2);
    EXPECT_TRUE(rows[1].needDel);
    EXPECT_EQ(rows[1].diff, std::nullopt);
}

TEST_F(Dao, SaveStatesForDayReplacesOnlyThatDay)
{
    // The day's states are replaced as a whole: z goes although the new list does not name it,
    // while the row of a on the next day stays.
    addState(id('a'), march5Text, 0);
    addState(id('z'), march5Text, 4);
    addState(id('a'), QStringLiteral("2024-03-06"), 3);

    m_db->planStateDao().saveStatesForDay(march5, {planWithUuid(id('b'))}, {stateOf(PlanStatus::delayOutput)});

    const QList<PlanStateInDay> day = m_db->selectRows<PlanStateInDay>(planStatesOfDay(march5Text));
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day[0].planPk, id('b'));
    EXPECT_EQ(day[0].status, 3);
    EXPECT_EQ(m_db->selectRows<PlanStateInDay>(planStatesOfDay(QStringLiteral("2024-03-06"))).size(), 1);
}

// The same plan at two positions must not give two rows for the day; the state at the higher
// position wins, here catchException, stored as 4.
TEST_F(Dao, SaveStatesForDayWithOnePlanTwiceKeepsTheLaterState)
{
    m_db->planStateDao().saveStatesForDay(march5, {planWithUuid(id('a')), planWithUuid(id('a'))},
                                          {stateOf(PlanStatus::shouldOutput), stateOf(PlanStatus::catchException)});
    const QList<PlanStateInDay> rows = m_db->selectRows<PlanStateInDay>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].status, 4);
}

TEST_F(Dao, SaveStatesForDayRefusesListsOfDifferentLengths)
{
    // This row shows that the refusal comes without loss: with one plan and no states, the day's
    // old state must still be there afterwards.
    addState(id('a'), march5Text, 1);
    try {
        m_db->planStateDao().saveStatesForDay(march5, {planWithUuid(id('a'))}, {});
        FAIL() << "no error";
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), "plans 和 stateList 长度必须一致");
    }
    EXPECT_EQ(count("plan_state_in_days"), 1);
}

// Saving replaces the day's old rows with new ones, so a failure halfway must undo both the
// removal of the state of a and the insert for b.
TEST_F(Dao, SaveStatesForDayThatFailsLeavesTheDayAsItWas)
{
    addState(id('a'), march5Text, 1);
    int inserts = 0;
    m_db->setStatementObserver([&](const QString &sql) {
        // The counter rises only for inserts into this table, because the prefix is tested first.
        // Throwing at the second one imitates a disk error after the first insert has been let
        // through.
        if (sql.startsWith(QStringLiteral("INSERT INTO \"plan_state_in_days\"")) && ++inserts == 2)
            throw sql::SqlError(QStringLiteral("disk I/O error"), 10, 10, sql);
    });
    EXPECT_THROW(
        m_db->planStateDao().saveStatesForDay(march5, {planWithUuid(id('b')), planWithUuid(id('c'))},
                                              {stateOf(PlanStatus::shouldOutput), stateOf(PlanStatus::shouldOutput)}),
        sql::SqlError);
    // The observer is taken off so that the reads below run without it.
    m_db->setStatementObserver({});
    const QList<PlanStateInDay> rows = m_db->selectRows<PlanStateInDay>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].planPk, id('a'));
}

// --- parents and soft deletes ------------------------------------------------------------------------

TEST_F(Dao, SetParentTaskIsALocalWriteOfTheParentOnly)
{
    addStoredTask(id('p'));
    addStoredTask(id('c'));
    const IndependentTask before = task(id('c'));

    m_db->taskDao().setParentTask(id('c'), id('p'));
    const IndependentTask after = task(id('c'));
    EXPECT_EQ(after.parentId, id('p'));
    EXPECT_EQ(after.updatedAt, kNow);
    EXPECT_EQ(after.syncStatus, SyncStatus::pending);
    EXPECT_EQ(after.lastModifiedBy, "");
    // After the parent and the three sync marks are put back, the row must equal its earlier self,
    // so a write that touched another column would fail here.
    EXPECT_EQ(after.copyWith([&](IndependentTask &t) {
        t.parentId = before.parentId;
        t.updatedAt = before.updatedAt;
        t.syncStatus = before.syncStatus;
        t.lastModifiedBy = before.lastModifiedBy;
    }),
              before);

    m_db->taskDao().setParentTask(id('c'), std::nullopt);
    EXPECT_EQ(task(id('c')).parentId, std::nullopt);
    // An all-zero uuid counts as no parent, so null is stored and not the zero id.
    m_db->taskDao().setParentTask(id('c'), Uuid());
    EXPECT_EQ(task(id('c')).parentId, std::nullopt);
}

// The chain is a, b, c, with d apart. Deleting a reaches b, its direct child, but not c one level
// further down, and d keeps updatedAt 5 because it is not written at all.
TEST_F(Dao, SoftDeletePlansMarksThePlansAndTheirDirectSubPlans)
{
    addPlan(id('a'), 1);
    addPlan(id('b'), 2, id('a'));
    addPlan(id('c'), 3, id('b'));
    addPlan(id('d'), 4);

    m_db->planDao().softDeletePlans({id('a')});

    for (const char c : {'a', 'b'}) {
        const PlanInfo p = plan(id(c));
        EXPECT_TRUE(p.deleted) << c;
        EXPECT_EQ(p.updatedAt, kNow) << c;
        EXPECT_EQ(p.syncStatus, SyncStatus::pending) << c;
        EXPECT_EQ(p.lastModifiedBy, "") << c;
    }
    EXPECT_FALSE(plan(id('c')).deleted);
    EXPECT_EQ(plan(id('d')).updatedAt, 5);

    // Restoring has the same reach as deleting: the plan itself and its direct sub-plans.
    m_db->planDao().setDeletedWithSubPlans({id('a')}, false);
    EXPECT_FALSE(plan(id('a')).deleted);
    EXPECT_FALSE(plan(id('b')).deleted);
}

// The insert order differs from the seq order, so the result must really be sorted: a with 10, b
// with 20, c with 30. Plan b is deleted and appears only on request; x lies under c and is not a
// direct child of t.
TEST_F(Dao, ListPlansGivesTheSubPlansBySeq)
{
    addPlan(id('t'), 1);
    addPlan(id('c'), 30, id('t'));
    addPlan(id('a'), 10, id('t'));
    addPlan(id('b'), 20, id('t'), true);
    addPlan(id('x'), 5, id('c'));

    auto uuids = [](const QList<Plan> &plans) {
        QList<Uuid> out;
        for (const Plan &p : plans)
            out << p.uuid;
        return out;
    };
    EXPECT_EQ(uuids(m_db->planDao().listPlans(id('t'))), (QList<Uuid>{id('a'), id('c')}));
    EXPECT_EQ(uuids(m_db->planDao().listPlans(id('t'), true)), (QList<Uuid>{id('a'), id('b'), id('c')}));
    // No parent asks for the top-level plans, not for all of them, so t is the single result.
    EXPECT_EQ(uuids(m_db->planDao().listPlans(std::nullopt)), QList<Uuid>{id('t')});
    // The model is stored as JSON text, so this also checks that it survives being written and
    // parsed back.
    EXPECT_EQ(m_db->planDao().listPlans(id('t')).first().model, PlanModel::create());
}

// The pack starts as an applied row of a peer, so all three sync marks must change for the
// deletion to count as a local write.
TEST_F(Dao, SoftDeleteOfAPlanPack)
{
    PlanPackagesCompanion pack = PlanPackagesCompanion::forInsert(id('k'), "Pack", "", 1);
    pack.syncStatus = SyncStatus::applied;
    pack.lastModifiedBy = QStringLiteral("peer");
    m_db->insert(pack);
    m_db->planPackDao().softDelete(id('k'));
    const PlanPackage stored = m_db->selectRows<PlanPackage>().first();
    EXPECT_TRUE(stored.deleted);
    EXPECT_EQ(stored.updatedAt, kNow);
    EXPECT_EQ(stored.syncStatus, SyncStatus::pending);
    EXPECT_EQ(stored.lastModifiedBy, "");
}

TEST_F(Dao, TextsComeBackFromTheFileExactly)
{
    // A leading U+FEFF is a character of the text like any other.
    const QString content = QString(QChar(0xFEFF)) + QStringLiteral("Call Ana ✓");
    IndependentTasksCompanion values = taskValues(id('b'), floatingOn(march5Text));
    values.content = content;
    m_db->insert(values);
    // Some UTF-8 decoders drop a leading U+FEFF as a byte order mark; a text read back that way
    // would be one character short.
    EXPECT_EQ(task(id('b')).content, content);
}

// --- purges --------------------------------------------------------------------------------------------

TEST_F(Dao, PurgeTasksRemovesTheWholeSubtreeWithItsOrderRows)
{
    // A chain of three levels, r, c and g, plus o outside it. Purging follows children to the end,
    // unlike the soft delete of plans, so the count is 3 although one id is given.
    addStoredTask(id('r'));
    addStoredTask(id('c'), id('r'));
    addStoredTask(id('g'), id('c'));
    addStoredTask(id('o'));
    for (const char c : {'r', 'c', 'g', 'o'})
        addOrder(OrderEntityType::task, id(c), 1);
    // Shares its uuid with a purged task but has the other entity type, so it must stay. This is
    // why c is still among the ordered entities at the end.
    addOrder(OrderEntityType::pTask, id('c'), 1);
    TaskProgressLogsCompanion log = TaskProgressLogsCompanion::forInsert(id('l'), id('s'), 0, "planned");
    log.relatedTaskId = id('g');
    m_db->insert(log);

    EXPECT_EQ(m_db->taskDao().purgeTasks({id('r')}), 3);

    EXPECT_EQ(allUuids<IndependentTask>(), QSet<Uuid>{id('o')});
    const QList<GlobalOrder> orders = m_db->selectRows<GlobalOrder>();
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orderedEntities(), (QSet<Uuid>{id('o'), id('c')}));
    // The peer-kept reference of a log is left as it is.
    EXPECT_EQ(m_db->selectRows<TaskProgressLog>().first().relatedTaskId, id('g'));
    EXPECT_EQ(m_db->taskDao().purgeTasks({}), 0);
}

TEST_F(Dao, PurgeDeletedTakesOnlyOldDeletedTasksAndFreesTheChildrenThatStay)
{
    const qint64 cutoff = 1000;
    addStoredTask(id('r'), std::nullopt, true, 10);  // old and deleted: goes
    addStoredTask(id('c'), id('r'), false, 2000);    // a live sub-task restored on its own: stays, freed
    addStoredTask(id('y'), id('r'), true, 2000);     // deleted later: stays for now, freed
    addStoredTask(id('o'), id('r'), true, 20);       // old and deleted itself: goes
    addStoredTask(id('g'), id('c'), false, 30);      // below a child that stays: untouched
    // Each of these two meets just one condition: n is deleted but changed after the cutoff of
    // 1000, and k is old enough but not deleted.
    addStoredTask(id('n'), std::nullopt, true, 2000);
    addStoredTask(id('k'), std::nullopt, false, 10);
    for (const char c : {'r', 'c', 'o', 'k'})
        addOrder(OrderEntityType::task, id(c), 1);

    // Just r and o are both deleted and older than 1000. A purge by age does not take the subtree
    // along, as purgeTasks does.
    EXPECT_EQ(m_db->taskDao().purgeDeleted(cutoff), 2);

    EXPECT_EQ(allUuids<IndependentTask>(), (QSet<Uuid>{id('c'), id('y'), id('g'), id('n'), id('k')}));
    EXPECT_EQ(orderedEntities(), (QSet<Uuid>{id('c'), id('k')}));
    for (const char c : {'c', 'y'}) {
        const IndependentTask freed = task(id(c));
        // The parent row is gone, so keeping its uuid would leave a dangling link. Clearing it is
        // a local write, hence the new time and the pending status, even for y, which stays
        // deleted.
        EXPECT_EQ(freed.parentId, std::nullopt) << c;
        EXPECT_EQ(freed.updatedAt, kNow) << c;
        EXPECT_EQ(freed.syncStatus, SyncStatus::pending) << c;
        EXPECT_EQ(freed.lastModifiedBy, "") << c;
    }
    EXPECT_FALSE(task(id('c')).deleted);
    // The parent of g stays, so g is not written and keeps its time of 30; freeing applies to
    // direct children of purged rows.
    EXPECT_EQ(task(id('g')).parentId, id('c'));
    EXPECT_EQ(task(id('g')).updatedAt, 30);
    EXPECT_EQ(task(id('k')).syncStatus, SyncStatus::applied);
}

TEST_F(Dao, PurgeDeletedWithNothingOldDeletesNothing)
{
    addStoredTask(id('n'), std::nullopt, true, 2000);
    addPTask(id('p'), floatingOn(march5Text));
    int runs = 0;
    // The query's run count shows whether the watched tables were reported as changed. It must
    // stay at the one run made for the subscription: a purge that finds nothing may not wake
    // watchers.
    auto sub = m_db->watch<int>({"independent_tasks", "potential_tasks", "global_orders"}, [&] { return ++runs; })
                   .subscribe([](int) {});
    EXPECT_EQ(m_db->taskDao().purgeDeleted(1000), 0);
    EXPECT_EQ(m_db->potentialTaskDao().purgeDeleted(1000), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(count("independent_tasks"), 1);
}

TEST_F(Dao, PurgeDeletedPotentialTasksKeepsTheirLiveChildren)
{
    // The parent and its child have the same old time, 10, so the deleted flag alone decides that
    // the parent goes and the child stays.
    PotentialTasksCompanion old = ptaskValues(id('o'), floatingOn(march5Text));
    old.deleted = true;
    old.updatedAt = 10;
    m_db->insert(old);
    PotentialTasksCompanion child = ptaskValues(id('c'), floatingOn(march5Text));
    child.parentId = id('o');
    child.updatedAt = 10;
    m_db->insert(child);
    addPTask(id('k'), floatingOn(march5Text));
    addOrder(OrderEntityType::pTask, id('o'), 1);
    addOrder(OrderEntityType::pTask, id('c'), 2);
    addOrder(OrderEntityType::pTask, id('k'), 3);

    EXPECT_EQ(m_db->potentialTaskDao().purgeDeleted(1000), 1);
    EXPECT_EQ(allUuids<PotentialTask>(), (QSet<Uuid>{id('c'), id('k')}));
    EXPECT_EQ(orderedEntities(), (QSet<Uuid>{id('c'), id('k')}));
    const PotentialTask freed = m_db->selectRows<PotentialTask>(uuidIs(id('c'))).first();
    EXPECT_EQ(freed.parentId, std::nullopt);
    EXPECT_EQ(freed.updatedAt, kNow);
}

// Plan a is purged with b, one of its two sub-plans; s is the sub-plan that stays, and o is
// unrelated. Proposals go by their plan, so p leaves with its order row while q, under o, keeps
// both.
TEST_F(Dao, PurgePlansRemovesProposalsAndStatesAndFreesTheSubPlans)
{
    addPlan(id('a'), 1);
    addPlan(id('s'), 2, id('a'));
    addPlan(id('b'), 3, id('a'));
    addPlan(id('o'), 4);
    PotentialTasksCompanion proposal = ptaskValues(id('p'), floatingOn(march5Text), 0, id('a'));
    m_db->insert(proposal);
    m_db->insert(ptaskValues(id('q'), floatingOn(march5Text), 0, id('o')));
    addOrder(OrderEntityType::pTask, id('p'), 1);
    addOrder(OrderEntityType::pTask, id('q'), 2);
    addState(id('a'), march5Text, 1);
    addState(id('s'), march5Text, 1);

    // Plan b goes with a, so it is not re-parented.
    m_db->planDao().purgePlans({id('a'), id('b')});

    EXPECT_EQ(allUuids<PlanInfo>(), (QSet<Uuid>{id('s'), id('o')}));
    const PlanInfo freed = plan(id('s'));
    EXPECT_EQ(freed.parentId, std::nullopt);
    EXPECT_EQ(freed.updatedAt, kNow);
    EXPECT_EQ(freed.syncStatus, SyncStatus::pending);
    EXPECT_EQ(freed.lastModifiedBy, "");
    EXPECT_EQ(plan(id('o')).updatedAt, 5);
    EXPECT_EQ(allUuids<PotentialTask>(), QSet<Uuid>{id('q')});
    EXPECT_EQ(orderedEntities(), QSet<Uuid>{id('q')});
    // States go by plan too: the one of a is removed, and s keeps its own although its parent is
    // gone.
    const QList<PlanStateInDay> states = m_db->selectRows<PlanStateInDay>();
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0].planPk, id('s'));
}

TEST_F(Dao, PurgeOrphansDeletesOrderRowsOfMissingItems)
{
    addStoredTask(id('t'));
    addPTask(id('p'), floatingOn(march5Text));
    addOrder(OrderEntityType::task, id('t'), 1);
    addOrder(OrderEntityType::pTask, id('p'), 2);
    // The uuid p does exist, but as a potential task. An order row is matched by type and uuid
    // together, so this one is an orphan.
    addOrder(OrderEntityType::task, id('p'), 3);  // a task that does not exist
    addOrder(OrderEntityType::pTask, id('x'), 4); // a potential task that does not exist
    EXPECT_EQ(m_db->globalOrderDao().purgeOrphans(), 2);
    QList<qint64> seqs;
    for (const GlobalOrder &o : m_db->selectRows<GlobalOrder>({}, QStringLiteral("\"seq\"")))
        seqs << o.seq;
    EXPECT_EQ(seqs, (QList<qint64>{1, 2}));
    // A second run finds nothing left to delete, so the cleanup can be repeated.
    EXPECT_EQ(m_db->globalOrderDao().purgeOrphans(), 0);
}

// The limit itself is kept: with 1000, the entries at 10 and 999 go and the one at exactly 1000
// stays.
TEST_F(Dao, PurgeBeforeDeletesOldLogEntries)
{
    for (const auto &[c, at] : QList<std::pair<char, qint64>>{{'a', 10}, {'b', 999}, {'c', 1000}}) {
        TaskProgressLogsCompanion log = TaskProgressLogsCompanion::forInsert(id(c), id('s'), 0, "planned");
        log.createdAt = at;
        m_db->insert(log);
    }
    EXPECT_EQ(m_db->progressLogDao().purgeBefore(1000), 2);
    EXPECT_EQ(allUuids<TaskProgressLog>(), QSet<Uuid>{id('c')});
}

TEST_F(Dao, DeleteForEntitiesOfAnEmptyListRunsNothing)
{
    addOrder(OrderEntityType::task, id('t'), 1);
    QStringList ran;
    m_db->setStatementObserver([&](const QString &sql) { ran << sql; });
    m_db->globalOrderDao().deleteForEntities(OrderEntityType::task, {});
    // Stricter than the test of an empty day: not even a read may run for an empty list.
    EXPECT_TRUE(ran.isEmpty());
    // The uuid matches but the type does not, so the task's order row must survive this call.
    m_db->globalOrderDao().deleteForEntities(OrderEntityType::pTask, {id('t')});
    EXPECT_EQ(count("global_orders"), 1);
    m_db->globalOrderDao().deleteForEntities(OrderEntityType::task, {id('t')});
    EXPECT_EQ(count("global_orders"), 0);
}

// --- device rows -----------------------------------------------------------------------------------------

namespace {

void addDevice(zmk::db::AppDatabase &db, const char *appId, const char *identity)
{
    DevicesCompanion d;
    d.appId = QString::fromLatin1(appId);
    d.name = QStringLiteral("device");
    d.identity = QString::fromLatin1(identity);
    db.insert(d);
}

} // namespace

TEST_F(Dao, DeviceWritesChooseTheRowByItsIdentity)
{
    addDevice(*m_db, "me-1", "me");
    addDevice(*m_db, "peer-1", "client");
    m_db->serverDao().setLastDownloadAt(QStringLiteral("me"), 42);
    m_db->serverDao().setLastUploadAt(QStringLiteral("client"), 7);
    // Sorted by id, so this device, inserted first, is rows[0] and the client is rows[1]. The
    // marker not written on each row must still be null.
    const QList<Device> rows = m_db->selectRows<Device>(Where::isIn("identity", {"me", "client"}), "\"id\"");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].lastDownloadAt, 42);
    EXPECT_EQ(rows[0].lastUploadAt, std::nullopt);
    EXPECT_EQ(rows[1].lastDownloadAt, std::nullopt);
    EXPECT_EQ(rows[1].lastUploadAt, 7);
}

TEST_F(Dao, CursorWritesChooseTheRowByAppIdAndThisDeviceForTheEmptyId)
{
    addDevice(*m_db, "me-1", "me");
    addDevice(*m_db, "peer-1", "client");
    // The test inserts no syncServer row and still reads one, so it relies on a newly opened
    // database having it.
    const QString serverAppId = m_db->selectRows<Device>(Where::equals("identity", "syncServer")).first().appId;
    ServerDao &rows = m_db->serverDao();
    // The pair is upload first, then download, the reverse of the order of the calls below:
    // Markers{11, 10} means uploaded at 11 and download cursor 10.
    const auto markersOf = [&](const char *identity) {
        const Device row = m_db->selectRows<Device>(Where::equals("identity", identity)).first();
        return std::pair{row.lastUploadAt, row.lastDownloadAt};
    };
    using Markers = std::pair<std::optional<qint64>, std::optional<qint64>>;

    rows.setDownloadCursor(10, QString());
    rows.setLastUploadAt(11, QString());
    EXPECT_EQ(markersOf("me"), (Markers{11, 10}));
    rows.setDownloadCursor(20, serverAppId);
    rows.setLastUploadAt(21, serverAppId);
    EXPECT_EQ(markersOf("syncServer"), (Markers{21, 20}));
    rows.setDownloadCursor(30, QStringLiteral("peer-1"));
    // The client's upload time was never set, so it stays null while the download cursor becomes
    // 30.
    EXPECT_EQ(markersOf("client"), (Markers{std::nullopt, 30}));
    // An app id of no row changes nothing.
    rows.setDownloadCursor(40, QStringLiteral("nobody"));
    rows.setLastUploadAt(41, QStringLiteral("nobody"));
    EXPECT_EQ(markersOf("me"), (Markers{11, 10}));
    EXPECT_EQ(markersOf("syncServer"), (Markers{21, 20}));

    // The server's own cursors follow the client's app id, and without one stay on the server's row: this device's
    // times are never replaced by a cursor.
    rows.setServerDownloadCursor(50, serverAppId);
    rows.setServerUploadCursor(51, serverAppId);
    EXPECT_EQ(markersOf("syncServer"), (Markers{51, 50}));
    // The empty id means another row here than for setDownloadCursor above: 60 and 61 must land on
    // the syncServer row, and this device keeps 11 and 10.
    rows.setServerDownloadCursor(60, QString());
    rows.setServerUploadCursor(61, QString());
    EXPECT_EQ(markersOf("syncServer"), (Markers{61, 60}));
    EXPECT_EQ(markersOf("me"), (Markers{11, 10}));
}

// --- loading one task through the table managers ---------------------------------------------------------

TEST_F(Dao, FindWithOrderGivesTheOrderRowsNumber)
{
    // Three different numbers tell the sources apart: the task's own 3, the order row's 7, and 9
    // from an order row of the other type, which must be ignored.
    addTask(id('t'), floatingOn(march5Text), 3);
    addOrder(OrderEntityType::task, id('t'), 7);
    addOrder(OrderEntityType::pTask, id('t'), 9);
    const std::optional<TaskRowWithOrder> found = m_db->taskDao().findWithOrder(id('t'));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->row.uuid, id('t'));
    EXPECT_EQ(found->row.seq, 3);
    EXPECT_EQ(found->seq, 7);
}

// The only order row has the wrong type, so its 9 is not used and the result falls back to the
// task's own 3.
TEST_F(Dao, FindWithOrderWithoutAnOrderRowKeepsTheOwnNumber)
{
    addTask(id('t'), floatingOn(march5Text), 3);
    addOrder(OrderEntityType::pTask, id('t'), 9);
    EXPECT_EQ(m_db->taskDao().findWithOrder(id('t'))->seq, 3);
}

TEST_F(Dao, FindWithOrderOfAMissingTaskAsksNoOrderRow)
{
    // An order row for the uuid exists without a task. A lookup that began with the order rows, or
    // went on to them, would show in the recorded statements.
    addOrder(OrderEntityType::task, id('t'), 7);
    QStringList ran;
    m_db->setStatementObserver([&](const QString &sql) { ran << sql; });
    EXPECT_EQ(m_db->taskDao().findWithOrder(id('t')), std::nullopt);
    ASSERT_EQ(ran.size(), 1);
    EXPECT_TRUE(ran[0].contains("independent_tasks"));
}

// Filtering gives a new manager and leaves the one it came from unchanged, so the conditions of
// ofA must not appear in all or in a manager fetched afterwards.
TEST_F(Dao, ManagersAreIndependentAndFiltersNarrow)
{
    addOrder(OrderEntityType::task, id('a'), 1);
    addOrder(OrderEntityType::pTask, id('a'), 2);
    addOrder(OrderEntityType::task, id('b'), 3);
    const TaskDaoManagers managers = m_db->taskDao().managers();
    const GlobalOrdersTableManager all = managers.globalOrders();
    const GlobalOrdersTableManager ofA =
        all.filtered([](const GlobalOrdersFilters &f) { return f.entityUuid.equals(id('a')); });
    EXPECT_TRUE(all.condition().isEmpty());
    EXPECT_TRUE(managers.globalOrders().condition().isEmpty());
    // Two rows match one condition; the second narrows them to one.
    EXPECT_THROW(ofA.findOne(), StateError);
    const auto pTaskOfA =
        ofA.filtered([](const GlobalOrdersFilters &f) { return f.entityType.equals(OrderEntityType::pTask); })
            .findOne();
    ASSERT_TRUE(pTaskOfA.has_value());
    EXPECT_EQ(pTaskOfA->seq, 2);
    // There is no task row with this uuid: no match gives an empty result, whereas more than one
    // throws.
    EXPECT_EQ(managers.independentTasks()
                  .filtered([](const IndependentTasksFilters &f) { return f.uuid.equals(id('a')); })
                  .findOne(),
              std::nullopt);
}
