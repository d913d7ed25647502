// The actions that turn one kind of item into another, on a real file with the recording notification backend:
// "Create Task for Today" of a plan, "Create Plan" of a task and the task editor's "Copy" (duplicateTask).

#include "database/plan_repository.h"
#include "plan/plan_copy.h"
#include "platform/errors.h"
#include "store_fixture.h"

using namespace zmk;
using namespace zmk::test;

class ItemActionsTest : public StoreTest
{
protected:
    // Now, 2024-06-01 10:00 in Berlin.
    DateTime now() const { return DateTime::now(berlin); }

    // A stored plan with the rule's "at", a reminder and a time taken of 20 minutes.
    Plan planAt(const QString &at, std::optional<QString> zone = std::nullopt,
                std::optional<Uuid> account = std::nullopt)
    {
        PlanCreateArgs rule;
        rule.desc = toJson(QStringLiteral("Stretch"));
        rule.at = at;
        rule.tag = {QStringLiteral("health")};
        rule.style = StyleModel().copyWith([](StyleModel &s) {
            s.reminder = true;
            s.timeTaken = std::chrono::minutes(20);
        });
        return addPlan(rule, std::move(zone), account);
    }

    void fillPlans(int live)
    {
        for (int i = 0; i < live; ++i)
            db::PlanRepository::of(*m_db).addPlan(Plan::create(PlanModel::create()));
    }
};

TEST_F(ItemActionsTest, ATaskForTodayTakesThePlansTimeOnTodayItsAccountAsProposedAndItsReminder)
{
    const Uuid account = addAccount();
    Plan plan = planAt(QStringLiteral("11:30"), std::nullopt, account);
    plan.link.pgReason = PgReason::planned;

    const Uuid created = store().createTaskTodayFromPlan(plan, now(), QStringLiteral("Europe/Berlin"));
    const Task task = stored(created);
    EXPECT_EQ(task.content, QStringLiteral("Stretch"));
    EXPECT_EQ(task.planPk, plan.uuid);
    EXPECT_EQ(task.date->date(), june1);
    EXPECT_EQ(task.startTime->hour(), 11);
    EXPECT_EQ(task.startTime->minute(), 30);
    EXPECT_EQ(task.tag, QStringList{"health"});
    EXPECT_EQ(task.link.progressId, account);
    // Whatever the plan's reason, a task made for today was proposed.
    EXPECT_EQ(task.link.pgReason, PgReason::proposed);
    EXPECT_FALSE(task.link.hasParent());
    // The first of an empty day.
    EXPECT_EQ(orderSeq(created), 128);
    ASSERT_FALSE(logs(account).isEmpty());
    EXPECT_EQ(logs(account).first().reason, ProgressLogReason::proposed);
    EXPECT_EQ(logs(account).first().delta4times, 1);
    EXPECT_EQ(pendingIds(), (QList<qint32>{created.tailInt32()}));
    EXPECT_EQ(row(created).notificationId, created.tailInt32());
}

TEST_F(ItemActionsTest, ATaskForTodayFollowsTheDaysDoneTasksAndIsMeantInThePlansZone)
{
    const Uuid done = add(withSeq(taskOn(june1), 1000).copyWith([](Task &t) { t.done = true; }));
    ASSERT_TRUE(orderSeq(done));
    const Plan plan = planAt(QStringLiteral("18:00"), QStringLiteral("Asia/Tokyo"));

    const Uuid created = store().createTaskTodayFromPlan(plan, now(), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(orderSeq(created), 1000 + 1024);
    const db::IndependentTask stored = row(created);
    EXPECT_EQ(stored.timezone, QStringLiteral("Asia/Tokyo"));
    // 18:00 in Tokyo is 09:00 UTC.
    EXPECT_EQ(stored.startAtUtc, DateTime::fromCivil(Zone::utc(), 2024, 6, 1, 9, 0).epochMillis());
    // Its time (11:00 in Berlin) lies after now: a reminder.
    EXPECT_EQ(pendingIds(), (QList<qint32>{created.tailInt32()}));
}

TEST_F(ItemActionsTest, APlanFromATaskIsStoredUnderItsOwnIdAndTheTaskStaysWithoutPlan)
{
    Task task = withSeq(taskOn(june2, 7, 5, QStringLiteral("Run")), 400);
    task.startTime = task.startTime->addMicros(9'000'000);
    task.uuid = add(task);

    const Uuid plan = store().createPlanFromTask(task);
    const std::optional<Plan> storedPlan = db::PlanRepository::of(*m_db).findPlan(plan);
    ASSERT_TRUE(storedPlan);
    EXPECT_EQ(storedPlan->model.descText(), QStringLiteral("Run"));
    EXPECT_EQ(storedPlan->model.at, QStringLiteral("07:05"));
    EXPECT_EQ(storedPlan->seq, 400);
    EXPECT_EQ(stored(*task.uuid).planPk, std::nullopt);
}

TEST_F(ItemActionsTest, APlanFromATaskAtTheLimitIsRefusedAndNothingIsStored)
{
    fillPlans(db::kPlanLimit);
    const Uuid task = add(taskOn(june2));
    EXPECT_EQ(errorOf<db::PlanLimitExceededException>([&] { store().createPlanFromTask(stored(task)); }),
              "PlanLimitExceededException: exceeded limit");
    EXPECT_EQ(count("plan_infos"), db::kPlanLimit);
}

TEST_F(ItemActionsTest, TheEditorsCopyStoresTheCopyTwoAboveWithoutTheSourcesReminderId)
{
    const Uuid account = addAccount();
    Task source = withAccount(withReminder(withSeq(taskOn(june2, 9, 0, QStringLiteral("Buy milk")), 1000)), account);
    source.uuid = addWithReminder(source);
    const Task loaded = stored(*source.uuid);
    ASSERT_TRUE(loaded.notificationId);

    // The copy page's edit state: a copy of the loaded task, one above it.
    const std::unique_ptr<EntityEditState> copyPage = TaskEditState(loaded).copyModeState();
    const Uuid copy = store().duplicateTask(*copyPage);
    EXPECT_EQ(orderSeq(copy), 1000 + 1 + 2);
    EXPECT_EQ(row(copy).content, QStringLiteral("Buy milk"));
    EXPECT_EQ(row(copy).notificationId, copy.tailInt32());
    EXPECT_EQ(row(*source.uuid).notificationId, loaded.notificationId);
    EXPECT_EQ(logs(account).first().reason, ProgressLogReason::taskCopied);
    EXPECT_EQ(logs(account).first().delta4times, 1);

    // Without a reminder the copy holds no id at all, whatever the draft carried.
    Task plain = withSeq(taskOn(june2), 10).copyWith([](Task &t) { t.notificationId = 4242; });
    const Uuid plainCopy = store().duplicateTask(TaskEditState(plain, true));
    EXPECT_EQ(row(plainCopy).notificationId, std::nullopt);
}

TEST_F(ItemActionsTest, AVirtualTasksDraftIsNotDuplicated)
{
    const Plan plan = planAt(QStringLiteral("08:00"));
    PTask pTask;
    pTask.planPk = plan.uuid;
    pTask.content = QStringLiteral("Stretch");
    EXPECT_EQ(errorOf<StateError>([&] { store().duplicateTask(PTaskEditState(pTask, plan, true)); }),
              "PTask draft not supported");
    EXPECT_EQ(count("independent_tasks"), 0);
}
