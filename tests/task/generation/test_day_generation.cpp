// A day's generation end to end: stored plans of several date rules, the reference inference server on
// loopback, the native plan-tree pass, the storing transaction and the reminders.

#include "generation_fixture.h"

#include "database/dao.h"
#include "database/plan_categories.h"
#include "database/day_records.h"
#include "database/row_filters.h"
#include "pack/pack_categories.h"
#include "pack/pack_store.h"
#include "progress/progress_repository.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"
#include "database/day_repositories.h"
#include "database/day_repositories.h"
#include "task/store/task_store.h"
#include "task/generation/potential_tasks.h"
#include "task/generation/today_generation.h"

using namespace zmk;
using namespace zmk::test;

namespace {

// The date, Wednesday 6 May, decides which of these bring a task: "day" and "Wed" match, while
// "15" names a day of the month and "Fri" another weekday. The can has no trigger at all and
// depends on the plan it is stored under.
const char *kWater = R"({"desc":"Water the plants","trigger":[{"pattern":"DateRP","every":"day"}],"tag":["home"],
    "off":false,"at":"10:00:00","style":{"reminder":true}})";
const char *kFillCan = R"({"desc":"Fill the can","trigger":[],"tag":["garden"],"off":false})";
const char *kMeeting = R"({"desc":"Team meeting","trigger":[{"pattern":"DateRP","every":"Wed"}],"tag":[],
    "off":false,"at":"18:30:00","style":{"reminder":true,"time_taken":3600}})";
const char *kRun = R"({"desc":"Morning run","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],"off":false,
    "at":"08:00:00","style":{"reminder":true}})";
const char *kRent = R"({"desc":"Pay the rent","trigger":[{"pattern":"DateRP","every":"15"}],"tag":[],"off":false})";
const char *kFriday = R"({"desc":"Friday review","trigger":[{"pattern":"DateRP","every":"Fri"}],"tag":[],
    "off":false})";

// The order number is read from the wrapper around the task, so the two are kept together for
// checks of sequence.
struct StoredTask
{
    Task task;
    qint64 seq;
};

class DayGeneration : public GenerationTest
{
protected:
    // Six plans, of which four give tasks on Wednesday: the plants, the can, the meeting and the
    // run. The plants must be stored before the can, and the account before the meeting, because
    // the later rows carry the ids of the earlier ones. On a Friday the review takes the meeting's
    // place, so the count is four again.
    void addDayPlans()
    {
        m_water = addPlan(kWater);
        PlanCreateOptions sub;
        sub.parentId = m_water;
        sub.seq = 10;
        m_fillCan = addPlan(kFillCan, sub);
        ProgressDebtModel account;
        account.name = QStringLiteral("Work");
        m_account = ProgressRepository(*m_db).addAccount(account);
        PlanCreateOptions linked;
        linked.seq = 20;
        linked.progressId = m_account;
        m_meeting = addPlan(kMeeting, linked);
        m_run = addPlan(kRun, PlanCreateOptions{.seq = 30});
        addPlan(kRent, PlanCreateOptions{.seq = 40});
        addPlan(kFriday, PlanCreateOptions{.seq = 50});
    }

    // Blocks until the asynchronous run ends and gives the number of tasks it brought. The date
    // passed only names the day; whether an unforced run may start depends on the clock set
    // through setNow.
    int generate(bool force = false) { return zmk::test::waitFor(generateTasksForDay(*m_db, wednesdayAt(0), m_client.get(), options(force))); }

    // The day's stored tasks by order number.
    QList<StoredTask> dayTasks(bool includeDeleted = false)
    {
        QList<StoredTask> out;
        for (const TaskWrapper &w : db::TaskRepository::of(*m_db).dayTasks(wednesdayAt(0), kBerlin, includeDeleted))
            out << StoredTask{w.asTask()->task, w.seq()};
        return out;
    }

    // Looks through deleted rows too, so an abandoned proposal that was stored as a removed task
    // can still be found. With equal texts the first in the day's order wins.
    std::optional<StoredTask> byContent(const QString &content)
    {
        for (const StoredTask &t : dayTasks(true))
            if (t.task.content == content)
                return t;
        return std::nullopt;
    }

    // Every row of the tables the generation writes, as text, to compare two moments.
    QStringList snapshot()
    {
        // Sorting by rowid makes two readings of unchanged tables equal line by line. Because
        // values are compared and not just counts, an update in place or a row written anew under
        // another id shows up as well.
        QStringList out;
        for (const char *table : {"independent_tasks", "global_orders", "plan_infos", "plan_state_in_days",
                                  "events_in_day", "potential_tasks", "task_progress_situations",
                                  "task_progress_logs"}) {
            for (const sql::SqlRow &row : m_db->select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
                QStringList values;
                for (int i = 0; i < row.size(); ++i)
                    values << row.at(i).toString();
                out << QString::fromLatin1(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
        }
        return out;
    }

    Uuid m_water, m_fillCan, m_meeting, m_run, m_account;
};

} // namespace

// The lunch starts with the lowest number, yet it must end up fourth: the run renumbers the day by
// time, 08:00, 10:00, 12:00, 18:30. The clock stands at 09:00 from the setup, which decides the
// reminders checked below.
TEST_F(DayGeneration, StoresTheDayOnceWithOrderRemindersStatesAndProgress)
{
    addDayPlans();
    // One of the user's own tasks at noon, numbered before everything the plans bring.
    Task own = Task::create(wednesdayAt(0), TaskCreateOptions{.content = QStringLiteral("Lunch with Ana"),
                                                              .startTime = wednesdayAt(12),
                                                              .timezone = kBerlin,
                                                              .seq = 1});
    db::TaskRepository::of(*m_db).insertTasks({own});

    // Counts what the plans brought, so the user's lunch is left out although five tasks are
    // listed below.
    EXPECT_EQ(generate(), 4);

    const QList<StoredTask> tasks = dayTasks();
    QStringList contents;
    for (const StoredTask &t : tasks)
        contents << t.task.content;
    // By time of day: the run, the plants with their sub-task, the user's lunch, the meeting.
    EXPECT_EQ(contents, (QStringList{"Morning run", "Water the plants", "Fill the can", "Lunch with Ana",
                                     "Team meeting"}));
    for (qsizetype i = 1; i < tasks.size(); ++i)
        EXPECT_LT(tasks[i - 1].seq, tasks[i].seq);

    const StoredTask water = *byContent(QStringLiteral("Water the plants"));
    const StoredTask fill = *byContent(QStringLiteral("Fill the can"));
    const StoredTask meeting = *byContent(QStringLiteral("Team meeting"));
    const StoredTask run = *byContent(QStringLiteral("Morning run"));
    // The link points to the parent's task, not to its plan. The sub-task also takes over the
    // parent's tags, which come first: "home" from the plants, then its own "garden".
    EXPECT_EQ(fill.task.link.parentId, water.task.uuid);
    EXPECT_EQ(fill.task.tag, (QStringList{"home", "garden"}));
    EXPECT_EQ(water.task.planPk, m_water);

    // Reminders for the timed top-level tasks still ahead: none for the sub-task, none for 08:00.
    const QList<PendingNotification> pending = m_facility.pendingNotifications();
    // Stops the test before the list is indexed out of range. A reminder's id comes from the tail
    // of the task's uuid, so a pending entry and the task's stored notificationId can be matched
    // directly.
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending[0].notification.id, water.task.uuid->tailInt32());
    EXPECT_EQ(pending[0].at.epochMicros(), wednesdayAt(10).epochMicros());
    EXPECT_EQ(pending[1].notification.id, meeting.task.uuid->tailInt32());
    EXPECT_EQ(water.task.notificationId, std::optional<qint64>(water.task.uuid->tailInt32()));
    EXPECT_EQ(meeting.task.notificationId, std::optional<qint64>(meeting.task.uuid->tailInt32()));
    EXPECT_EQ(run.task.notificationId, std::nullopt);
    EXPECT_EQ(fill.task.notificationId, std::nullopt);

    // One state per plan, the day marked, the meeting's hour counted on its account.
    EXPECT_EQ(count(QStringLiteral("plan_state_in_days")), 6);
    EXPECT_TRUE(db::isPlanUpdatedOn(*m_db, wednesdayAt(0)));
    const ProgressDebtModel account = *ProgressRepository(*m_db).findByUuid(m_account);
    // The meeting is the one plan linked to this account, so a single occurrence is counted. Its
    // time_taken of 3600 is in seconds and the account sums milliseconds: 3600 * 1000 = 3,600,000.
    EXPECT_EQ(account.timesSum, 1);
    EXPECT_EQ(account.durationSum, 3'600'000);

    // A second run the same day, forced or not, changes nothing.
    const QStringList before = snapshot();
    // The snapshot is taken before the clock moves, and both later runs are compared with it.
    // Force lifts the conditions for starting, not the rule that a plan is handled once a day, so
    // the forced run also returns 0.
    setNow(wednesdayAt(11));
    EXPECT_EQ(generate(), 0);
    EXPECT_EQ(generate(true), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(m_facility.pendingNotifications().size(), 2);
}

// With the settings left at their defaults the day starts at 06:00, and the boundary is exclusive:
// at exactly 06:00 nothing runs, one microsecond later the day is generated. The refused run
// leaves neither a task nor a day record behind, so the next attempt finds the day untouched.
TEST_F(DayGeneration, WaitsForTheDayStartUnlessForced)
{
    addDayPlans();
    setNow(wednesdayAt(6));
    EXPECT_EQ(generate(), 0);
    EXPECT_EQ(count(QStringLiteral("independent_tasks")), 0);
    EXPECT_EQ(count(QStringLiteral("events_in_day")), 0);
    setNow(wednesdayAt(6).addMicros(1));
    EXPECT_EQ(generate(), 4);
}

// Force lifts two conditions at once: 05:00 is before the day start and automatic generation is
// switched off, yet the four tasks come.
TEST_F(DayGeneration, AForcedRunIgnoresTheDayStartAndTheAutomaticSetting)
{
    addDayPlans();
    setNow(wednesdayAt(5));
    GenerateOptions o = options(true);
    // Changes the copy held by these options; the next call of options() starts again from
    // berlinSettings().
    o.settings->autoGenerateTasks = false;
    EXPECT_EQ(zmk::test::waitFor(generateTasksForDay(*m_db, wednesdayAt(0), m_client.get(), o)), 4);
    o.force = false;
    setNow(wednesdayAt(9));
    EXPECT_EQ(zmk::test::waitFor(generateTasksForDay(*m_db, wednesdayAt(0), m_client.get(), o)), 0);
}

TEST_F(DayGeneration, WithSyncInUseWaitsForTodaysPull)
{
    addDayPlans();
    db::DevicesCompanion me;
    me.appId = QStringLiteral("device");
    me.name = QStringLiteral("This device");
    me.identity = QStringLiteral("me");
    me.uri = QString();
    // Yesterday at 20:00: midnight of the 6th, one day back, plus 20 hours in microseconds. That
    // product, 72,000,000,000, does not fit 32 bits, hence the LL. A last download before today is
    // what holds the run back.
    me.lastDownloadAt = std::optional<qint64>(wednesdayAt(0).addDays(-1).addMicros(20LL * 3600 * 1000000).epochMillis());
    m_db->insert(me);

    EXPECT_EQ(generate(), 0);
    EXPECT_TRUE(logged(QStringLiteral("is not NewDay")));
    EXPECT_EQ(count(QStringLiteral("independent_tasks")), 0);

    // With the sync connection reported closed there is no pull to wait for, so the same device
    // row no longer blocks the run. The refused run stored nothing, which is why the full four
    // tasks still come.
    GenerateOptions closed = options();
    closed.scope.syncConnectionClosed = [] { return true; };
    EXPECT_EQ(zmk::test::waitFor(generateTasksForDay(*m_db, wednesdayAt(0), m_client.get(), closed)), 4);
}

// Without plans there is neither a state nor a day record. A day whose plans merely bring no task
// differs: it does keep their states.
TEST_F(DayGeneration, NoActivePlansWritesNothing)
{
    EXPECT_EQ(generate(), 0);
    EXPECT_EQ(count(QStringLiteral("plan_state_in_days")), 0);
    EXPECT_EQ(count(QStringLiteral("events_in_day")), 0);
}

TEST_F(DayGeneration, OnlyPlansThatNeedAnEvaluationTakePart)
{
    // A plan of a pack is rendered from its pack, never evaluated as stored; a plan with nothing to evaluate
    // takes no part either. Neither gets a state or a task.
    const Uuid daily = addPlan(kRun);
    addPlan(kWater, PlanCreateOptions{.seq = 10, .packPlanPath = QStringLiteral("1.0.0#2")});
    // Under the plants this definition brings a task, but stored here without a parent and with an
    // empty trigger it has nothing to evaluate.
    addPlan(kFillCan, PlanCreateOptions{.seq = 20});
    EXPECT_EQ(generate(true), 1);
    QList<Uuid> stated;
    for (const db::PlanStateInDay &row : m_db->selectRows<db::PlanStateInDay>())
        stated << row.planPk;
    EXPECT_EQ(stated, QList<Uuid>{daily});
    ASSERT_EQ(dayTasks().size(), 1);
    EXPECT_EQ(dayTasks().first().task.planPk, daily);

    // With only such plans nothing is asked and nothing written.
    m_db->planDao().purgePlans({daily});
    m_db->runStatement(QStringLiteral("DELETE FROM events_in_day"));
    m_server.kill();
    m_server.waitForFinished(5000);
    EXPECT_EQ(generate(true), 0);
    EXPECT_EQ(count(QStringLiteral("plan_state_in_days")), 0);
}

// Follows a pack through its stages: templates with variables are stored, a category is made from
// them, one variable is overridden there, and the texts are rendered when the day is generated.
TEST_F(DayGeneration, ACategoryMadeFromAPackGeneratesItsPlansTasks)
{
    PlanPackModel garden = newPlanPackModel(QStringLiteral("Garden"));
    garden.packageVersion = QStringLiteral("1.0.0");
    PlanPackVariable plant;
    plant.varName = QStringLiteral("plant");
    plant.defaultValue = "roses";
    PlanPackVariable time;
    time.varName = QStringLiteral("time");
    time.type = PlanPackVariableType::time;
    time.defaultValue = "07:30:00";
    garden.variables = {plant, time};
    garden.plans = {
        PlanTemplate{parseJson(QStringLiteral(
            R"({"id":1,"desc":"Water the {{ plant }}","trigger":[{"pattern":"DateRP","every":["day"]}],"at":"{{ time }}"})"))},
        PlanTemplate{parseJson(QStringLiteral(
            R"({"id":2,"desc":"Prune the {{ plant }}","trigger":[{"pattern":"DateRP","every":["Fri"]}]})"))},
        PlanTemplate{parseJson(QStringLiteral(
            R"({"id":3,"desc":"Feed the {{ nobody }}","trigger":[{"pattern":"DateRP","every":["day"]}]})"))},
    };
    PlanPackRepository &packs = PlanPackRepository::of(*m_db);
    const PlanPack pack = *packs.findByUuid(packs.insert(newPlanPack(garden, true)));
    const Uuid category = createCategory(*m_db, QStringLiteral("Garden"), pack, true);
    PlanCatg values = *db::PlanCategoryRepository::of(*m_db).findByUuid(category);
    // Overrides the default "roses" for this category. The quotes in the value must survive being
    // put into a JSON text; unescaped, they would end the desc string early. The time is not
    // overridden and stays at 07:30:00.
    values.variables[QStringLiteral("plant")] = QStringLiteral("ferns \"Blue\"");
    db::PlanCategoryRepository::of(*m_db).updateCategory(values);
    PlanCreateOptions first;
    first.seq = 1;
    const Uuid run = addPlan(kRun, first);

    // The run and the watering (the pruning is for Fridays; the feeding does not render).
    EXPECT_EQ(generate(), 2);
    const QList<StoredTask> tasks = dayTasks();
    ASSERT_EQ(tasks.size(), 2);
    // The watering at 07:30 comes before the run at 08:00, so index 0 is the pack's task even
    // though the run's plan was given number 1.
    EXPECT_EQ(tasks[0].task.content, QStringLiteral("Water the ferns \"Blue\""));
    ASSERT_TRUE(tasks[0].task.startTime);
    EXPECT_EQ(tasks[0].task.startTime->hour(), 7);
    EXPECT_EQ(tasks[0].task.startTime->minute(), 30);
    EXPECT_EQ(tasks[1].task.planPk, run);

    // The pack plans got their day states under their own ids; their stored rows still hold only the counters.
    const QList<Plan> stored = db::PlanRepository::of(*m_db).plansOfCategoryWithSubCounts(category);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(tasks[0].task.planPk, stored[0].uuid);
    QSet<Uuid> stated;
    for (const db::PlanStateInDay &row : m_db->selectRows<db::PlanStateInDay>())
        stated.insert(row.planPk);
    // stored[1] is the Friday pruning: it is evaluated and gets a state, though no task comes of
    // it today. stored[2] uses a variable the pack does not declare, so it is never evaluated and
    // has no state.
    EXPECT_EQ(stated, (QSet<Uuid>{run, stored[0].uuid, stored[1].uuid}));
    for (const Plan &plan : stored) {
        EXPECT_EQ(plan.model.desc, "");
        EXPECT_TRUE(plan.model.trigger.isEmpty());
    }

    // A closed category takes no part.
    values = *db::PlanCategoryRepository::of(*m_db).findByUuid(category);
    values.closed = true;
    db::PlanCategoryRepository::of(*m_db).updateCategory(values);
    // The run alone remains. Closing the category keeps its three plans out of the active list
    // without a change to the plans themselves.
    EXPECT_EQ(loadActivePlans(*m_db).size(), 1);
}

TEST_F(DayGeneration, ProposalsTheUserChangedOrAbandonedWin)
{
    addDayPlans();
    // Proposals are made first and then edited as rows, as a user's changes would be. The
    // generation must take these rows over instead of working from the plans afresh.
    EXPECT_EQ(zmk::test::waitFor(generatePTasksForDay(*m_db, planner(), wednesdayAt(0))), 4);
    const QList<PTask> proposals = m_db->potentialTaskDao().listForDay(wednesdayAt(0), kBerlin);
    ASSERT_EQ(proposals.size(), 4);
    for (const PTask &p : proposals) {
        // Starts empty for each proposal, so the update writes just the fields set below and
        // leaves the row's other columns as they were.
        db::PotentialTasksCompanion change;
        if (p.planPk == m_water) {
            change.content = QStringLiteral("Water the balcony");
            change.localTime = std::optional<QString>(QStringLiteral("11:15:00"));
            // The local time and the instant must move together: 11:15 in Berlin on this date is
            // 09:15 UTC, and this column holds the latter in milliseconds.
            change.startAtUtc = wednesdayAt(11, 15).epochMillis();
            change.changed = true;
        } else if (p.planPk == m_meeting) {
            change.abandoned = true;
            change.changed = true;
        } else {
            continue;
        }
        m_db->update(change, db::uuidIs(*p.uuid));
    }

    // The abandoned meeting is still counted: it is stored and removed at once.
    EXPECT_EQ(generate(), 4);
    // The run uses up the day's proposals, the two unedited ones included, so the table is empty
    // afterwards.
    EXPECT_EQ(count(QStringLiteral("potential_tasks")), 0);
    const StoredTask water = *byContent(QStringLiteral("Water the balcony"));
    EXPECT_EQ(water.task.startTime->hour(), 11);
    EXPECT_EQ(water.task.startTime->minute(), 15);
    const StoredTask meeting = *byContent(QStringLiteral("Team meeting"));
    EXPECT_TRUE(meeting.task.deleted);
    EXPECT_EQ(meeting.task.notificationId, std::nullopt);
    // +1 then -1 on the meeting's account.
    const ProgressDebtModel account = *ProgressRepository(*m_db).findByUuid(m_account);
    EXPECT_EQ(account.timesSum, 0);
    // One reminder is left, for the plants at their new time. The run at 08:00 is already past at
    // 09:00, the can is a sub-task and the meeting is removed.
    const QList<PendingNotification> pending = m_facility.pendingNotifications();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].notification.id, water.task.uuid->tailInt32());
    EXPECT_EQ(pending[0].at.epochMicros(), wednesdayAt(11, 15).epochMicros());
}

TEST_F(DayGeneration, WithoutANotificationServiceTheStoredDayStays)
{
    addDayPlans();
    NotificationService::reset();
    // The error comes after the storing step, so the tasks and the day's mark are already in the
    // database and stay there. The running flag must be lowered on this path too; left up, it
    // would report a run that has ended.
    EXPECT_THROW(generate(), StateError);
    EXPECT_EQ(dayTasks().size(), 4);
    EXPECT_TRUE(db::isPlanUpdatedOn(*m_db, wednesdayAt(0)));
    EXPECT_FALSE(isDayGenerationRunning());
}

TEST_F(DayGeneration, ADayOfHandledPlansIsNotMarked)
{
    addPlan(kRent);
    addPlan(kFriday, PlanCreateOptions{.seq = 5});
    // Neither the 15th nor Friday matches Wednesday 6 May. Both plans are evaluated and get a
    // state, but no task results and the day stays unmarked.
    EXPECT_EQ(generate(), 0);
    EXPECT_EQ(count(QStringLiteral("plan_state_in_days")), 2);
    EXPECT_FALSE(db::isPlanUpdatedOn(*m_db, wednesdayAt(0)));
}

TEST_F(DayGeneration, ACountedPlanIsWrittenBackByItsDayState)
{
    const char *counted = R"({"desc":"Once only","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],
        "off":false,"max_count":1})";
    const Uuid uuid = addPlan(counted);
    // Read before the run, because the run writes the plan's row back and the comparison below
    // needs the earlier model.
    const Plan before = *db::PlanRepository::of(*m_db).findPlan(uuid);
    EXPECT_EQ(generate(), 1);
    const Plan after = *db::PlanRepository::of(*m_db).findPlan(uuid);
    // What the engine keeps of the plan from one day to the next travels in the state's diff.
    EXPECT_TRUE(after.deleted || after.model != before.model);
    EXPECT_TRUE(db::isPlanUpdatedOn(*m_db, wednesdayAt(0)));
}

TEST_F(DayGeneration, PotentialTasksOfALaterDayAreStoredWithTheirOrderAndParents)
{
    addDayPlans();
    // Two days after the fixed clock. The run, the plants with the can, and the Friday review fall
    // on it; the Wednesday meeting and the rent of the 15th do not, which makes four.
    const DateTime friday = DateTime::fromCivil(berlin(), 2026, 5, 8);
    EXPECT_EQ(zmk::test::waitFor(generatePTasksForDay(*m_db, planner(), friday)), 4);
    const QList<PTask> proposals = m_db->potentialTaskDao().listForDay(friday, kBerlin);
    QStringList contents;
    std::optional<Uuid> waterId;
    for (const PTask &p : proposals) {
        contents << p.content;
        // Keeps the proposal's own id, not the plan's, because parent links between proposals
        // refer to proposals.
        if (p.planPk == m_water)
            waterId = p.uuid;
    }
    // The day's order is the builder's; the sub-task follows its parent.
    EXPECT_EQ(QSet<QString>(contents.cbegin(), contents.cend()),
              (QSet<QString>{"Morning run", "Water the plants", "Fill the can", "Friday review"}));
    // The names above are compared as a set, which leaves the order between plans open; what is
    // fixed is that the child comes directly after its parent.
    EXPECT_EQ(contents.indexOf(QStringLiteral("Fill the can")), contents.indexOf(QStringLiteral("Water the plants")) + 1);
    EXPECT_EQ(count(QStringLiteral("global_orders")), 4);
    for (const PTask &p : proposals)
        if (p.planPk == m_fillCan)
            EXPECT_EQ(p.link->parentId, waterId);
    // Nothing of the day itself is touched.
    EXPECT_EQ(count(QStringLiteral("plan_state_in_days")), 0);
    EXPECT_FALSE(db::isPlanUpdatedOn(*m_db, friday));

    // A second run replaces the day's proposals.
    EXPECT_EQ(zmk::test::waitFor(generatePTasksForDay(*m_db, planner(), friday)), 4);
    EXPECT_EQ(count(QStringLiteral("potential_tasks")), 4);
    // Replacing a proposal takes its order row along. Were the old order rows left behind, this
    // count would read eight.
    EXPECT_EQ(count(QStringLiteral("global_orders")), 4);
}

TEST_F(DayGeneration, TheGenerateEntriesKeepTheirResultForTheirDay)
{
    addDayPlans();
    // The fixture's unique_ptr stays the owner, so this shared_ptr gets a deleter that does
    // nothing; with the default one the client would be deleted twice.
    std::shared_ptr<PlanInferClient> client(m_client.get(), [](PlanInferClient *) {});
    TodayGenerateSources sources;
    sources.db = m_db.get();
    // Captures the variable by reference, so once client is reset further down, the notifier's
    // next call gets a null pointer.
    sources.client = [&] { return client; };
    sources.settings = [] { return berlinSettings(); };
    sources.scope.logger = &m_logger;
    sources.bridge = &m_bridge;
    TodayTaskGenerateNotifier notifier(sources);

    const DateTime friday = DateTime::fromCivil(berlin(), 2026, 5, 8);
    zmk::test::waitFor(notifier.ensurePTasksGenerated(friday));
    EXPECT_EQ(notifier.state().resultFor(friday), std::optional<int>(4));
    EXPECT_FALSE(notifier.state().loading);

    zmk::test::waitFor(notifier.ensureTasksGenerated(wednesdayAt(0)));
    EXPECT_EQ(notifier.state().resultFor(wednesdayAt(0)), std::optional<int>(4));
    // The result for Wednesday has replaced the one for Friday, so asking for Friday now gives
    // nothing.
    EXPECT_EQ(notifier.state().resultFor(friday), std::nullopt);
    bool timed = false;
    // Matched by its beginning because the measured time follows, which rules out logged() with
    // its comparison of whole messages.
    for (const LogRecord &r : m_log->records())
        timed = timed || r.message.startsWith(QStringLiteral("ensureTasksGenerated took "));
    EXPECT_TRUE(timed);

    // Generated already: a forced run stores nothing and says so.
    zmk::test::waitFor(notifier.ensureTasksGenerated(wednesdayAt(0)));
    // Zero and an empty result differ: 0 says that the run took place and stored no task, an empty
    // one that no result is held for that day.
    EXPECT_EQ(notifier.state().resultFor(wednesdayAt(0)), std::optional<int>(0));

    // A failure is the state's error, not raised.
    NotificationService::reset();
    // Thursday has not been generated yet, so there are tasks to store and the run gets as far as
    // the unconfigured service. The error then lands in the state, and loading must still fall
    // back to false.
    zmk::test::waitFor(notifier.ensureTasksGenerated(DateTime::fromCivil(berlin(), 2026, 5, 7)));
    EXPECT_EQ(notifier.state().error, notificationServiceNotConfigured);
    EXPECT_FALSE(notifier.state().loading);

    // Without an inference client nothing runs.
    client.reset();
    // Saturday was not asked for before, so the empty result cannot be confused with one from an
    // earlier run.
    zmk::test::waitFor(notifier.ensureTasksGenerated(DateTime::fromCivil(berlin(), 2026, 5, 9)));
    EXPECT_EQ(notifier.state().resultFor(DateTime::fromCivil(berlin(), 2026, 5, 9)), std::nullopt);
}

TEST_F(DayGeneration, PlannedTasksGiveBackEveryShareOfTheSettingsTexts)
{
    // Settings read from the preferences hold their texts on the heap, shared by every copy of the record; each
    // copy the run makes must release its share exactly once, or the texts are freed under their owner.
    addDayPlans();
    SettingsModel settings = berlinSettings();
    // kBerlin is made by QStringLiteral, whose static data is not reference counted, so a surplus
    // release would go unnoticed there. fromUtf8 builds a counted copy on the heap, where it
    // matters.
    settings.timezone = QString::fromUtf8(kBerlin.toUtf8());
    settings.locale = QString::fromUtf8("en");
    TodayGenerateSources sources;
    sources.db = m_db.get();
    std::shared_ptr<PlanInferClient> client(m_client.get(), [](PlanInferClient *) {});
    sources.client = [&] { return client; };
    // Returns by value, so a call hands the notifier another copy of the record that shares its
    // text data with settings.
    sources.settings = [&] { return settings; };
    sources.bridge = &m_bridge;
    TodayTaskGenerateNotifier notifier(sources);

    const DateTime friday = DateTime::fromCivil(berlin(), 2026, 5, 8);
    zmk::test::waitFor(notifier.ensurePTasksGenerated(friday));
    EXPECT_EQ(notifier.state().resultFor(friday), std::optional<int>(4));
    zmk::test::waitFor(notifier.ensureTasksGenerated(wednesdayAt(0)));
    EXPECT_EQ(notifier.state().resultFor(wednesdayAt(0)), std::optional<int>(4));
    EXPECT_EQ(settings.timezone, kBerlin);
    EXPECT_EQ(settings.locale, QStringLiteral("en"));
}
