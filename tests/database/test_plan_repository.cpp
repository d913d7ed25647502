// The plan repository on a real file: the plan limit, bulk adds, soft deletes and restores, purges, the quick
// form, category lists, the plans with their states of a day, and the day records.

#include "dao_fixture.h"
#include "database/day_records.h"
#include "database/day_repositories.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "database/plan_rows.h"
#include "model/json_text.h"
#include "model/date_helpers.h"
#include "platform/clock.h"

using namespace zmk;
using namespace zmk::db;

namespace {

// Builds a plan in memory only; nothing is stored until a repository call takes it. The
// description goes through toJson because the create arguments hold it as a JSON value, not as
// plain text.
Plan planNamed(const QString &desc, qint64 seq = 0, std::optional<Uuid> parent = std::nullopt)
{
    PlanCreateArgs args;
    args.desc = zmk::toJson(desc);
    PlanCreateOptions options;
    options.seq = seq;
    options.parentId = parent;
    return Plan::create(PlanModel::create(args), options);
}

} // namespace

class PlanRepositoryTest : public DaoTest
{
protected:
    PlanRepository &plans() { return PlanRepository::of(*m_db); }

    // Stores n plans named p0, p1 and so on, with order numbers from 0 to n - 1, through one
    // addPlans call. Since it is one batch, going over the limit refuses all of them together. The
    // deleted flag is set before storing, so the rows can start out soft-deleted.
    QList<Uuid> addMany(int n, bool deleted = false)
    {
        QList<Plan> list;
        for (int i = 0; i < n; ++i) {
            Plan p = planNamed(QStringLiteral("p%1").arg(i), i);
            p.deleted = deleted;
            list << p;
        }
        return plans().addPlans(list);
    }
};

TEST_F(PlanRepositoryTest, TheLimitCountsLivePlansOnly)
{
    // 50 deleted rows and 99 live ones make 149 stored plans. If deleted rows counted towards the
    // limit of 100, the second batch would already throw here.
    addMany(50, true);
    addMany(99);
    const Uuid hundredth = plans().addPlan(planNamed(QStringLiteral("last")));
    EXPECT_EQ(plans().countLivePlans(), 100);
    EXPECT_THROW(plans().addPlan(planNamed(QStringLiteral("one more"))), PlanLimitExceededException);
    EXPECT_EQ(plans().countLivePlans(), 100);
    try {
        plans().addPlan(planNamed(QStringLiteral("x")));
    } catch (const PlanLimitExceededException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("PlanLimitExceededException: exceeded limit"));
    }
    // An empty batch never counts.
    EXPECT_TRUE(plans().addPlans({}).isEmpty());
    // A soft delete gives its place back at once: 100 live plans become 99, although the row stays
    // in the table.
    plans().deletePlans({hundredth});
    EXPECT_EQ(plans().countLivePlans(), 99);
}

TEST_F(PlanRepositoryTest, ABatchFitsExactlyUpToTheLimit)
{
    // 98 + 3 = 101 is refused as a whole, and the count stays at 98, so not even the two plans
    // that would have fitted are kept. 98 + 2 = 100 is accepted: the limit itself is still a
    // permitted count.
    addMany(98);
    EXPECT_THROW(addMany(3), PlanLimitExceededException);
    EXPECT_EQ(plans().countLivePlans(), 98);
    EXPECT_EQ(addMany(2).size(), 2);
    EXPECT_EQ(plans().countLivePlans(), 100);
}

TEST_F(PlanRepositoryTest, ABatchIsNumberedAfterTheLargestStoredNumber)
{
    // The largest number sits on a deleted plan. It must still count, or new plans could be
    // numbered below a row that may later be restored.
    Plan old = planNamed(QStringLiteral("old"), 5000);
    old.deleted = true;
    plans().addPlan(old);
    const QList<Uuid> ids = plans().addPlans({planNamed(QStringLiteral("a"), 1)});
    const Plan a = *plans().findPlan(ids.first());
    // The batch ignores the order number 1 that the plan came with and places it 2^30 after the
    // largest stored one: 5000 + 1073741824 = 1073746824. The check accepts up to 16 either way,
    // so it doesn't pin the exact value.
    EXPECT_LE(std::abs(a.seq - (5000 + (1LL << 30))), 16);

    // All three carry the same default order number 0. They must still come out strictly
    // increasing in list order, with the first one above the plan stored before them.
    const QList<Uuid> three = plans().addPlans({planNamed("x"), planNamed("y"), planNamed("z")});
    qint64 previous = a.seq;
    for (const Uuid &id : three) {
        const qint64 seq = plans().findPlan(id)->seq;
        EXPECT_GT(seq, previous);
        previous = seq;
    }
}

TEST_F(PlanRepositoryTest, APlanIsStoredUnderANewId)
{
    // A single addPlan keeps the order number it is given, unlike the batch call, but not the
    // uuid. Callers have to go on with the returned id, as the one they set finds nothing.
    Plan p = planNamed(QStringLiteral("mine"), 7);
    p.uuid = id('a');
    const Uuid stored = plans().addPlan(p);
    EXPECT_NE(stored, id('a'));
    EXPECT_EQ(plans().findPlan(stored)->seq, 7);
    EXPECT_FALSE(plans().findPlan(id('a')).has_value());
}

// Both operations reach exactly one level down. The grandchild stays live while its own parent is
// deleted, so code that walks the tree can meet a live plan under a deleted one.
TEST_F(PlanRepositoryTest, DeletingAndRestoringTakeTheDirectSubPlans)
{
    const Uuid parent = plans().addPlan(planNamed(QStringLiteral("parent"), 1));
    const Uuid child = plans().addPlan(planNamed(QStringLiteral("child"), 2, parent));
    const Uuid grandchild = plans().addPlan(planNamed(QStringLiteral("grandchild"), 3, child));
    plans().deletePlans({parent});
    EXPECT_TRUE(plans().findPlan(parent)->deleted);
    EXPECT_TRUE(plans().findPlan(child)->deleted);
    EXPECT_FALSE(plans().findPlan(grandchild)->deleted);
    plans().restorePlan(parent);
    EXPECT_FALSE(plans().findPlan(parent)->deleted);
    EXPECT_FALSE(plans().findPlan(child)->deleted);
}

TEST_F(PlanRepositoryTest, ARestoreCountsEverySubPlanItBringsBack)
{
    const Uuid parent = plans().addPlan(planNamed(QStringLiteral("parent"), 1));
    plans().addPlan(planNamed(QStringLiteral("child 1"), 2, parent));
    plans().addPlan(planNamed(QStringLiteral("child 2"), 3, parent));
    plans().deletePlans({parent});
    // The three deleted plans take no places, so this batch fits.
    addMany(98);
    // 98 live + the parent and its two sub-plans would be 101.
    EXPECT_THROW(plans().restorePlan(parent), PlanLimitExceededException);
    // The refused restore leaves nothing half done: the parent is still deleted and the live count
    // is unchanged.
    EXPECT_TRUE(plans().findPlan(parent)->deleted);
    EXPECT_EQ(plans().countLivePlans(), 98);
    // With 100 live plans there is no place even for the parent alone, so the restore is refused
    // whatever the number of sub-plans.
    addMany(2);
    EXPECT_THROW(plans().restorePlan(parent), PlanLimitExceededException);
}

// Unlike the soft delete, this removes the plan's row together with its day states and potential
// tasks. Sub-plans are not removed with it; they lose their parent link and live on.
TEST_F(PlanRepositoryTest, DeletingForGoodPurgesWhatHangsOnThePlan)
{
    const Uuid parent = plans().addPlan(planNamed(QStringLiteral("parent"), 1));
    const Uuid child = plans().addPlan(planNamed(QStringLiteral("child"), 2, parent));
    m_db->insert(planStateForPlanDay(QStringLiteral("2026-05-06"), parent, PlanState::handled()));
    addPTask(id('t'), floatingOn(QStringLiteral("2026-05-06")));
    // The task is added without a plan and linked afterwards by an update whose values set just
    // planPk. The lambda is called on the spot to build those values inside the argument list.
    // Without this link the purge would have no reason to take the task.
    m_db->update(
        [&] {
            PotentialTasksCompanion c;
            c.planPk = parent;
            return c;
        }(),
        uuidIs(id('t')));
    plans().deletePlanForever(parent);
    EXPECT_FALSE(plans().findPlan(parent).has_value());
    EXPECT_EQ(count(QStringLiteral("plan_state_in_days")), 0);
    EXPECT_EQ(count(QStringLiteral("potential_tasks")), 0);
    // Reading through the result also requires that the child's row still exists, besides having
    // no parent any more.
    EXPECT_FALSE(plans().findPlan(child)->link.hasParent());
}

TEST_F(PlanRepositoryTest, TheQuickFormMakesAPlan)
{
    const Uuid parent = plans().addPlan(planNamed(QStringLiteral("parent"), 1000));
    QuickPlanForm form;
    form.desc = QStringLiteral("Stretch");
    form.time = DateTime::fromCivil(Zone::utc(), 2026, 1, 1, 7, 5);
    form.timeTaken = std::chrono::minutes(10);
    form.reminder = true;
    const Uuid id = plans().createPlan(form, parent);
    const Plan plan = *plans().findPlan(id);
    // A quick sub-plan is placed 128 after its parent here: 1000 + 128 = 1128.
    EXPECT_EQ(plan.seq, 1128);
    EXPECT_EQ(plan.link.parentId, parent);
    // Only the time of day is taken over, padded and with seconds: 1 January 2026, 7:05, becomes
    // 07:05:00. The date of the form leaves no trace in this field.
    EXPECT_EQ(plan.model.at, QStringLiteral("07:05:00"));
    EXPECT_EQ(plan.model.style->reminder, true);
    EXPECT_EQ(plan.model.style->timeTaken, Duration(std::chrono::minutes(10)));
    // Without a parent the plan gets order number 1, although 1000 and 1128 are already stored.
    // The quick form therefore doesn't number like the batch call, which goes past the largest
    // stored number.
    EXPECT_EQ(plans().findPlan(plans().createPlan(form))->seq, 1);

    try {
        // The local variable id hides the fixture's function of the same name, so the call has to
        // be qualified with the class.
        plans().createPlan(form, DatabaseTest::id('z'));
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parent plan not found"));
    }
}

TEST_F(PlanRepositoryTest, TheTimeTakenOfAPlan)
{
    const Uuid bare = plans().addPlan(planNamed(QStringLiteral("bare")));
    // Clearing a time that was never set must not create an empty style, since that would change
    // the definition of a plan nobody edited.
    plans().setPlanTimeTaken(bare, std::nullopt);
    EXPECT_FALSE(plans().findPlan(bare)->model.style.has_value());
    plans().setPlanTimeTaken(bare, std::chrono::minutes(5));
    EXPECT_EQ(plans().findPlan(bare)->model.style->timeTaken, Duration(std::chrono::minutes(5)));
    // Once a style exists, clearing the time empties that one value and keeps the style itself.
    // Set and then cleared is thus not the same stored state as never set.
    plans().setPlanTimeTaken(bare, std::nullopt);
    EXPECT_TRUE(plans().findPlan(bare)->model.style.has_value());
    EXPECT_FALSE(plans().findPlan(bare)->model.style->timeTaken.has_value());
    // An unknown id is an error even when there is nothing to clear.
    EXPECT_THROW(plans().setPlanTimeTaken(id('q'), std::nullopt), StateError);
}

TEST_F(PlanRepositoryTest, AnUpdateKeepsTheOrderNumber)
{
    const Uuid uuid = plans().addPlan(planNamed(QStringLiteral("a"), 42));
    Plan p = *plans().findPlan(uuid);
    // The changed number is dropped by updatePlan while the comment in the same record is saved.
    // Reordering can't be done by saving a plan with another seq.
    p.seq = 9999;
    p.model.comment = QStringLiteral("changed");
    plans().updatePlan(p);
    EXPECT_EQ(plans().findPlan(uuid)->seq, 42);
    EXPECT_EQ(plans().findPlan(uuid)->model.comment, QStringLiteral("changed"));
}

TEST_F(PlanRepositoryTest, ImportingChecksEveryPlanFirst)
{
    // The faulty entry stands between two valid ones, so an import that wrote plans as it went
    // would leave "a" behind. The table must be empty after the error, and the message names the
    // plan by its description.
    const QString bad = QStringLiteral(
        R"([{"desc":"a","trigger":[],"tag":[],"off":false},{"desc":"b","trigger":[],"tag":[],"off":false,"match":"some"},
            {"desc":"c","trigger":[],"tag":[],"off":false}])");
    try {
        importPlansFromJson(*m_db, bad, std::nullopt);
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Invalid plan \"b\": "))) << e.message().toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("plan_infos")), 0);
    // A list whose entry is not an object fails as a format error, a different type from the one
    // for a plan with an invalid value.
    EXPECT_THROW(importPlansFromJson(*m_db, QStringLiteral("[1]"), std::nullopt), FormatError);
    // A single object is accepted as well as a list. The last argument is the category that the
    // imported plan is filed under.
    importPlansFromJson(*m_db, QStringLiteral(R"({"desc":"one","trigger":[],"tag":[],"off":false})"), id('c'));
    EXPECT_EQ(plans().plansOfCategoryWithSubCounts(id('c')).size(), 1);
    EXPECT_EQ(exportPlanJson(*m_db, plans().plansOfCategoryWithSubCounts(id('c')).first().uuid),
              plans().plansOfCategoryWithSubCounts(id('c')).first().model.toJsonText());
}

TEST_F(PlanRepositoryTest, CategoryListsCountTheirSubPlans)
{
    const Uuid a = plans().addPlan(planNamed(QStringLiteral("a"), 20));
    plans().addPlan(planNamed(QStringLiteral("b"), 10));
    plans().addPlan(planNamed(QStringLiteral("a1"), 21, a));
    Plan gone = planNamed(QStringLiteral("a2"), 22, a);
    gone.deleted = true;
    plans().addPlan(gone);
    // The list is flat: it holds b (10), a (20) and the sub-plan a1 (21), sorted by order number
    // and not by the order of adding. The deleted a2 is neither listed nor counted, so a has one
    // sub-plan.
    const QList<Plan> top = plans().plansOfCategoryWithSubCounts(std::nullopt);
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0].model.descText(), QStringLiteral("b"));
    EXPECT_EQ(top[1].numberOfSubs, 1);

    // With the deleted ones: the deleted sub-plan is listed, and still not counted.
    const QList<Plan> all = plans().plansOfCategory(std::nullopt, true);
    QStringList names;
    for (const Plan &p : all)
        names << p.model.descText() + (p.deleted ? QStringLiteral("!") : QString());
    EXPECT_EQ(names, (QStringList{"b", "a", "a1", "a2!"}));
    EXPECT_EQ(all[1].numberOfSubs, 1);
}

TEST_F(PlanRepositoryTest, CategoriesAreListedInOrderWithTheirValues)
{
    // The rows go in as 2, 1, 0, so the expected order can't come from insertion. The last flag
    // marks a row as deleted; "gone" has the lowest number and would otherwise be listed first.
    PlanCategoriesCompanion second = PlanCategoriesCompanion::forInsert(id('2'), "second", "", 2, true, false);
    second.planPackId = std::optional<Uuid>(id('k'));
    second.variablesJson = QStringLiteral(R"({"who":null,"n":3,"name":"Ana"})");
    m_db->insert(second);
    m_db->insert(PlanCategoriesCompanion::forInsert(id('1'), "first", "", 1, false, false));
    m_db->insert(PlanCategoriesCompanion::forInsert(id('3'), "gone", "", 0, false, true));
    const QList<PlanCatg> list = PlanCategoryRepository::of(*m_db).listCategories();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("first"));
    EXPECT_TRUE(list[1].closed);
    EXPECT_EQ(list[1].planPack, id('k'));
    // Variable values are all handed out as text: a JSON null becomes an empty string, not the
    // word null, and the number 3 becomes "3".
    EXPECT_EQ(list[1].variables.value(QStringLiteral("who")), QString());
    EXPECT_EQ(list[1].variables.value(QStringLiteral("n")), QStringLiteral("3"));
    // Text that holds no JSON object, here a list or nothing at all, gives an empty map instead of
    // an error.
    EXPECT_TRUE(decodeStringMap(QStringLiteral("[]")).isEmpty());
    EXPECT_TRUE(decodeStringMap(QString()).isEmpty());
}

// Seven plans cover the cases. A state counts for the day if it asks for output, or if it is
// handled but carries a diff or a deletion mark. A plain handled state, a state of another date,
// one with a timezone, and a plan without a state are left out.
TEST_F(PlanRepositoryTest, ThePlansThatTheirStatesOfADayChange)
{
    const DateTime day = DateTime::fromCivil(Zone::utc(), 2026, 5, 6);
    const QString date = QStringLiteral("2026-05-06");
    const Uuid a = plans().addPlan(planNamed(QStringLiteral("a"), 1));
    const Uuid zonedPlan = plans().addPlan(planNamed(QStringLiteral("zoned"), 2));
    const Uuid otherDay = plans().addPlan(planNamed(QStringLiteral("other day"), 3));
    const Uuid handled = plans().addPlan(planNamed(QStringLiteral("handled"), 4));
    const Uuid changed = plans().addPlan(planNamed(QStringLiteral("handled with a change"), 5));
    plans().addPlan(planNamed(QStringLiteral("no state"), 6));
    const Uuid removed = plans().addPlan(planNamed(QStringLiteral("handled and deleted"), 7));
    PlanState out;
    out.status = PlanStatus::shouldOutput;
    m_db->insert(planStateForPlanDay(date, a, out));
    PlanStateInDaysCompanion zoned = planStateForPlanDay(date, zonedPlan, out);
    // Same date and same status as the first plan's state; the timezone alone keeps this one out
    // of the result.
    zoned.timezone = std::optional<QString>(QStringLiteral("Asia/Tokyo"));
    m_db->insert(zoned);
    m_db->insert(planStateForPlanDay(QStringLiteral("2026-05-07"), otherDay, out));
    PlanState left;
    left.status = PlanStatus::beenHandled;
    m_db->insert(planStateForPlanDay(date, handled, left));
    PlanState diff = left;
    diff.diff = Json{{"index", 2}};
    m_db->insert(planStateForPlanDay(date, changed, diff));
    PlanState gone = left;
    gone.needDel = true;
    m_db->insert(planStateForPlanDay(date, removed, gone));

    const PlansWithStates pws = plans().plansChangedOnDay(day);
    // The two lists run in parallel: states[i] belongs to plans[i]. Callers pair them by index, so
    // both must have the same length and order.
    ASSERT_EQ(pws.plans.size(), 3);
    ASSERT_EQ(pws.states.size(), 3);
    EXPECT_EQ(pws.plans[0].uuid, a);
    EXPECT_EQ(pws.states[0].status, PlanStatus::shouldOutput);
    EXPECT_EQ(pws.plans[1].uuid, changed);
    EXPECT_EQ(pws.states[1].diff, (Json{{"index", 2}}));
    EXPECT_EQ(pws.plans[2].uuid, removed);
    EXPECT_EQ(pws.states[2].needDel, std::optional<bool>(true));
}

TEST_F(PlanRepositoryTest, TheDayRecordIsMadeOnce)
{
    const DateTime day = DateTime::fromCivil(Zone::utc(), 2026, 5, 6);
    EventsInDayRepository &days = EventsInDayRepository::of(*m_db);
    EXPECT_FALSE(isPlanUpdatedOn(*m_db, day));
    const EventsInDayData first = days.getOrCreateDay(day);
    EXPECT_EQ(days.getOrCreateDay(day).uuid, first.uuid);
    EXPECT_EQ(count(QStringLiteral("events_in_day")), 1);
    // The existence of a day record says nothing about its plans. The answer stays false until
    // markPlanUpdated sets the flag, so asking for the record early does no harm.
    EXPECT_FALSE(isPlanUpdatedOn(*m_db, day));
    days.markPlanUpdated(first.uuid);
    EXPECT_TRUE(isPlanUpdatedOn(*m_db, day));
}

TEST_F(PlanRepositoryTest, TheInferenceStartsAfterTheLastGeneratedDay)
{
    const QString berlin = QStringLiteral("Europe/Berlin");
    const Zone zone = Zone::named(berlin);
    // The clock must be in place before now is read, because startFrom is compared with that value
    // exactly. It stands at 20 May 2026, 09:00 in Berlin.
    FakeClock clock(DateTime::fromCivil(zone, 2026, 5, 20, 9).epochMicros());
    ScopedClock scoped(clock);
    const DateTime now = nowInZone(berlin);
    EventsInDayRepository &days = EventsInDayRepository::of(*m_db);
    EXPECT_EQ(days.startFrom(berlin), now);

    // A day counts as generated only when its record exists and is marked, so the helper does
    // both.
    auto generated = [&](int month, int day) {
        days.markPlanUpdated(days.getOrCreateDay(DateTime::fromCivil(zone, 2026, month, day)).uuid);
    };
    generated(2, 20);
    // 20 February lies 89 days back. That is too old to continue from, and the start is now, just
    // as with no generated day at all.
    EXPECT_EQ(days.startFrom(berlin), now);
    generated(5, 12);
    // The last generated day is 12 May, but the start is not 13 May: it reaches back three days at
    // most here, to 17 May at 09:00.
    EXPECT_EQ(days.startFrom(berlin), now.addDays(-3));
    generated(5, 19);
    // With 19 May generated, the next day lies within reach, so the start is midnight of 20 May
    // and not the current time of 09:00.
    EXPECT_EQ(days.startFrom(berlin), DateTime::fromCivil(zone, 2026, 5, 20));
    // Without a zone name the result may be expressed in another zone, so the instants are
    // compared and not the date-times.
    EXPECT_EQ(days.startFrom(std::nullopt).epochMicros(), now.epochMicros());
}

TEST_F(PlanRepositoryTest, TheConflictListsHoldTheLiveRowsInConflictInTheTablesOrder)
{
    // The values parameter is generic so that the same helper serves the plan and the task tables.
    // It also writes the deleted flag on every call, false unless asked otherwise.
    const auto setStatus = [&](auto values, const Uuid &uuid, SyncStatus status, bool deleted = false) {
        values.syncStatus = status;
        values.deleted = deleted;
        m_db->update(values, uuidIs(uuid));
    };
    // Plans: b and a in conflict (added in that order), c deleted in conflict, d applied, e pending.
    QList<Uuid> plan;
    // b is added before a, so a list sorted by name would fail the check below.
    for (const char *name : {"b", "a", "c", "d", "e"})
        plan << plans().addPlan(planNamed(QString::fromLatin1(name)));
    setStatus(PlanInfosCompanion{}, plan[0], SyncStatus::conflict);
    setStatus(PlanInfosCompanion{}, plan[1], SyncStatus::conflict);
    setStatus(PlanInfosCompanion{}, plan[2], SyncStatus::conflict, true);
    setStatus(PlanInfosCompanion{}, plan[3], SyncStatus::applied);
    QStringList conflicted;
    for (const Plan &p : plans().listConflicted())
        conflicted << p.model.descText();
    EXPECT_EQ(conflicted, (QStringList{"b", "a"}));

    // Tasks: the same cases.
    QList<Uuid> task;
    // Id 2 goes in before id 1, which tells the table's order apart from an order by id.
    for (char c : {'2', '1', '3', '4', '5'}) {
        m_db->insert(taskValues(id(c), floatingOn(QStringLiteral("2026-03-05"))));
        task << id(c);
    }
    setStatus(IndependentTasksCompanion{}, task[0], SyncStatus::conflict);
    setStatus(IndependentTasksCompanion{}, task[1], SyncStatus::conflict);
    setStatus(IndependentTasksCompanion{}, task[2], SyncStatus::conflict, true);
    setStatus(IndependentTasksCompanion{}, task[3], SyncStatus::rejected);
    QList<Uuid> conflictedTasks;
    for (const Task &t : TaskRepository::of(*m_db).listConflicted())
        conflictedTasks << *t.uuid;
    EXPECT_EQ(conflictedTasks, (QList<Uuid>{id('2'), id('1')}));

    // On a database without conflicts both lists are empty.
    auto other = AppDatabase::withPath(m_dir.filePath(QStringLiteral("other.db")));
    EXPECT_TRUE(PlanRepository::of(*other).listConflicted().isEmpty());
    EXPECT_TRUE(TaskRepository::of(*other).listConflicted().isEmpty());
}

TEST_F(PlanRepositoryTest, CopyingNoTasksWritesNothing)
{
    int notices = 0;
    // The query itself reads neither table; the list of table names is what ties the watch to
    // them.
    Subscription watch = m_db->watchSql(QStringLiteral("SELECT 1"), {}, {QStringLiteral("independent_tasks"),
                                                                          QStringLiteral("global_orders")})
                             .subscribe([&](const QList<sql::SqlRow> &) { ++notices; });
    // Subscribing may already deliver a first result. The count starts again here, so that
    // whatever it shows later comes from the insert call.
    notices = 0;
    EXPECT_TRUE(TaskRepository::of(*m_db).insertTasks({}).isEmpty());
    EXPECT_EQ(count(QStringLiteral("independent_tasks")), 0);
    EXPECT_EQ(count(QStringLiteral("global_orders")), 0);
    EXPECT_EQ(notices, 0);
}
