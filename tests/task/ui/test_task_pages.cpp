// The rules and writes of the task pages on a real database file: why a reminder will not ring, the timer "Start
// Countdown" makes, "Sync duration to plan", the record actions of both pages, the task shortcuts' providers and the
// sub-plan stream.
#include "database/db_fixture.h"
#include "database/dao.h"
#include "database/day_repositories.h"
#include "database/plan_repository.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "plan_edit/plan_edit_providers.h"
#include "state/providers.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"
#include "task/countdown/synced_key_marker.h"
#include "task/countdown/countdown_service.h"
#include "task/qml/ptask_details_model.h"
#include "task/qml/task_details_more_model.h"
#include "task/qml/task_edit_page_model.h"
#include "task/shortcuts/shortcut_providers.h"

using namespace zmk;

namespace {

DateTime utc(int y, int mo, int d, int h = 0, int mi = 0)
{
    return DateTime::fromCivil(Zone::utc(), y, mo, d, h, mi);
}

// Date and start are independent here, so a test can have a start time on a task without a date.
Task taskOn(std::optional<DateTime> date, std::optional<DateTime> start = std::nullopt)
{
    Task task = Task::create(date, {.content = QStringLiteral("Tea"), .startTime = start});
    return task;
}

} // namespace

// One row of the table below: the task's flags and start, and the full list of problems expected
// for it. An empty list means the reminder will ring.
struct ReminderCase
{
    const char *name;
    bool deleted;
    bool done;
    bool dated;
    int hour;                  // the start's hour in the task's zone
    const char *zone;          // the task's zone; "" for a floating task (the settings' zone applies)
    std::vector<ReminderProblem> expected;
};

class ReminderProblems : public ::testing::TestWithParam<ReminderCase>
{};

TEST_P(ReminderProblems, FollowTheTaskAndItsZone)
{
    const ReminderCase &c = GetParam();
    const QString zoneName = QString::fromLatin1(c.zone);
    // The start is built in the zone the task is meant to be judged by: its own, or New York when
    // it floats.
    const Zone zone = zoneName.isEmpty() ? Zone::named(QStringLiteral("America/New_York")) : Zone::named(zoneName);
    Task task = taskOn(c.dated ? std::optional<DateTime>(DateTime::fromCivil(zone, 2026, 12, 31)) : std::nullopt,
                       DateTime::fromCivil(zone, 2026, 12, 31, c.hour));
    // A floating task keeps its timezone unset, so the function has to fall back on the settings'
    // zone passed to it.
    if (!zoneName.isEmpty())
        task.timezone = zoneName;
    task.deleted = c.deleted;
    task.done = c.done;
    // Now: 2026-12-31 07:00 UTC, which is 16:00 in Tokyo and 02:00 in New York (the settings' zone).
    const QList<ReminderProblem> problems =
        reminderProblems(task, QStringLiteral("America/New_York"), utc(2026, 12, 31, 7));
    // Compares the whole list, so an extra problem fails the case as much as a missing one does.
    EXPECT_EQ(std::vector<ReminderProblem>(problems.begin(), problems.end()), c.expected) << c.name;
}

// The first rows pin the precedence: deleted hides done, and done hides the missing date, so one
// problem is reported at a time. Their 09:00 New York start is 14:00 UTC, still ahead of now, so
// it adds nothing itself. The Tokyo rows sit on both sides of 07:00 UTC: 15:00 there is 06:00 UTC
// and has passed, 17:00 is 08:00 UTC and has not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderProblems,
    ::testing::Values(
        ReminderCase{"deleted and done", true, true, true, 9, "", {ReminderProblem::deleted}},
        ReminderCase{"done", false, true, false, 9, "", {ReminderProblem::completed}},
        ReminderCase{"undated", false, false, false, 9, "", {ReminderProblem::noDate}},
        ReminderCase{"passed in Tokyo", false, false, true, 15, "Asia/Tokyo", {ReminderProblem::startPassed}},
        ReminderCase{"later in Tokyo", false, false, true, 17, "Asia/Tokyo", {}},
        // 01:00 in New York has passed at 02:00 there; 03:00 has not.
        ReminderCase{"passed in the settings' zone", false, false, true, 1, "", {ReminderProblem::startPassed}},
        ReminderCase{"later in the settings' zone", false, false, true, 3, "", {}}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must be unique within the suite. "later in Tokyo" becomes "later_in_Tokyo"; two
        // names that differ only in punctuation would collide.
        std::string name = info.param.name;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The time taken decides which timer is made. Without it the result has the "up" name, a zero
// target and no auto-continue; with it the result has the "down" name and that time as its target.
TEST(CountdownForTask, ACountUpWithoutTimeTakenAndACountdownOfIt)
{
    Task task = taskOn(utc(2026, 12, 31));
    task.uuid = Uuid::fromBytes(QByteArray(16, 'a'));
    const CountdownPtr up = countdownForTask(task, QStringLiteral("up"), QStringLiteral("down"),
                                             QStringLiteral("Countdown Finished"));
    EXPECT_EQ(up->name(), QStringLiteral("up"));
    EXPECT_EQ(up->targetDuration(), Duration(0));
    EXPECT_TRUE(up->isInitPositive());
    EXPECT_FALSE(up->shouldAutoContinue());
    EXPECT_EQ(up->state(), CountdownState::unused);

    task.style = StyleModel{};
    // The 90 minutes reach the timer twice: as its target and, written "1h30m", between the task's
    // content and the finished text in its detail.
    task.style->timeTaken = std::chrono::minutes(90);
    task.done = true;
    const CountdownPtr down = countdownForTask(task, QStringLiteral("up"), QStringLiteral("down"),
                                               QStringLiteral("Countdown Finished"));
    EXPECT_EQ(down->name(), QStringLiteral("down"));
    EXPECT_EQ(down->detail(), QStringLiteral("Tea 1h30m Countdown Finished"));
    EXPECT_EQ(down->targetDuration(), std::chrono::minutes(90));
    EXPECT_TRUE(down->shouldAutoContinue());
    // A done task counts up from its whole target.
    EXPECT_TRUE(down->isInitPositive());
    down->start();
    // Holds right after start(): the full 90 minutes already count as passed, with no real time
    // added.
    EXPECT_EQ(down->hasPassed(), std::chrono::minutes(90));
}

// Runs the pages' models against the database file, with preferences kept in memory. Tests write
// through the repositories or the models and read back from the tables, so what they check is what
// was stored.
class TaskPagesOnFile : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_scope = std::make_unique<ProviderContainer>(ContainerOptions{
            .overrides = {appDatabaseProvider.overrideWithValue(m_db.get()),
                          sharedPreferencesProvider.overrideWithValue(m_preferences),
                          loggerProvider.overrideWithValue(std::make_shared<Logger>())}});
    }
    // The container holds m_db as a raw pointer, so it is dropped before the database goes.
    void TearDown() override { m_scope.reset(); }

    Uuid storeTask(const Task &task) { return db::TaskRepository::of(*m_db).insertTask(task); }
    // Dereferences the lookup unchecked: the id must name a stored row. Tasks marked deleted are
    // still found, which the delete and restore checks rely on.
    Task stored(const Uuid &id) { return *db::TaskRepository::of(*m_db).findByUuidWithSeq(id); }

    // Without a time the plan gets no style at all, not a style with an empty time.
    Uuid storePlan(std::optional<Duration> timeTaken)
    {
        PlanModel model = PlanModel::create({.desc = toJson(QStringLiteral("Run"))});
        if (timeTaken) {
            model.style = StyleModel{};
            model.style->timeTaken = timeTaken;
        }
        return db::PlanRepository::of(*m_db).addPlan(Plan::create(model));
    }

    // The plan must exist, as the lookup is dereferenced. A plan without a style and one whose
    // style has no time both give nullopt.
    std::optional<Duration> planTime(const Uuid &plan)
    {
        const std::optional<StyleModel> style = db::PlanRepository::of(*m_db).findPlan(plan)->model.style;
        return style ? style->timeTaken : std::nullopt;
    }

    // Shared with the container, so a test can change the stored list behind the providers' back.
    std::shared_ptr<MemoryPreferences> m_preferences = std::make_shared<MemoryPreferences>();
    std::unique_ptr<ProviderContainer> m_scope;
};

TEST_F(TaskPagesOnFile, SyncDurationWritesOnlyThePlansTimeTaken)
{
    const Uuid plan = storePlan(std::chrono::minutes(30));
    Task task = taskOn(utc(2026, 12, 31));
    task.planPk = plan;
    task.style = StyleModel{};
    task.style->timeTaken = std::chrono::minutes(45);
    // The plan starts at 30 minutes and the task has 45, so a result of 45 can only come from the
    // sync. The return value tells whether there was a plan to write to.
    EXPECT_TRUE(syncDurationToPlan(*m_db, task));
    EXPECT_EQ(planTime(plan), std::chrono::minutes(45));

    // A task without time taken clears the plan's.
    task.style->timeTaken = std::nullopt;
    syncDurationToPlan(*m_db, task);
    EXPECT_EQ(planTime(plan), std::nullopt);

    // Without a plan nothing happens; with its plan gone it fails.
    Task own = taskOn(utc(2026, 12, 31));
    EXPECT_FALSE(syncDurationToPlan(*m_db, own));
    // The empty condition removes all plan rows, while the task still carries its planPk. That
    // dangling id is an error, unlike having no plan.
    m_db->deleteWhere<db::PlanInfo>({});
    EXPECT_THROW(syncDurationToPlan(*m_db, task), StateError);
}

TEST_F(TaskPagesOnFile, TheEditorsRecordActionsGoThroughTheStore)
{
    const Uuid parent = storeTask(taskOn(utc(2026, 12, 31)));
    Task child = taskOn(utc(2026, 12, 31));
    // This link is what lets the parent's done and deleted flags reach the child below.
    child.link.parentId = parent;
    const Uuid childId = storeTask(child);

    // Opened on the task as read back from the file, since a task that was never stored offers no
    // copy, as the end of this test shows.
    TaskEditModel editor(stored(parent));
    editor.attach(*m_scope);
    EXPECT_TRUE(editor.canCopy());
    EXPECT_TRUE(editor.canRestore());
    editor.state().setContent(QStringLiteral("Green tea"));
    editor.state().setDone(true);
    test::waitFor(editor.saveRecord());
    EXPECT_EQ(stored(parent).content, QStringLiteral("Green tea"));
    // The done flag reaches the sub-task.
    EXPECT_TRUE(stored(childId).done);

    // Deleting here only sets the flag: both rows stay in the table, so the task can be restored
    // afterwards.
    test::waitFor(editor.deleteRecord());
    EXPECT_TRUE(stored(parent).deleted);
    EXPECT_TRUE(stored(childId).deleted);
    test::waitFor(editor.restoreRecord());
    EXPECT_FALSE(stored(parent).deleted);
    // This one removes the rows themselves. The count of zero covers the sub-task too, which goes
    // with its parent.
    test::waitFor(editor.deleteRecordForever());
    EXPECT_EQ(count(QStringLiteral("independent_tasks")), 0);

    // A copy is not copied again; nor is a task that is not stored.
    TaskEditModel copy(taskOn(utc(2026, 12, 31)), true);
    EXPECT_FALSE(copy.canCopy());
    EXPECT_FALSE(copy.canRestore());
    TaskEditModel unsaved(taskOn(utc(2026, 12, 31)));
    EXPECT_FALSE(unsaved.canCopy());
}

TEST_F(TaskPagesOnFile, TheVirtualTaskIsSavedChangedAndCancelledButNeverCopied)
{
    const Uuid plan = storePlan(std::nullopt);
    // The row is inserted straight into the table, so its starting values are known: a floating
    // task on 2026-12-31 without a time of day.
    db::PotentialTasksCompanion row;
    row.timezone = std::nullopt;
    row.timeType = QStringLiteral("floating");
    row.startAtUtc = 0;
    row.localDate = std::optional<QString>(QStringLiteral("2026-12-31"));
    row.localTime = std::optional<QString>();
    row.uuid = id('v');
    row.planPk = plan;
    row.seq = 128;
    row.content = QStringLiteral("Stretch");
    row.deleted = false;
    row.abandoned = false;
    // Starts false, so the true read after saving shows that the save marked the row as changed.
    row.changed = false;
    m_db->insert(row);
    const PTask pTask = *db::PotentialTaskDao(*m_db).findPTask(id('v'));

    PTaskEditModel editor(pTask, *db::PlanRepository::of(*m_db).findPlan(plan));
    editor.attach(*m_scope);
    EXPECT_FALSE(editor.canCopy());
    editor.state().setContent(QStringLiteral("Stretch well"));
    test::waitFor(editor.saveRecord());
    const auto saved = m_db->select(QStringLiteral("SELECT content, changed, deleted FROM potential_tasks"));
    EXPECT_EQ(saved.first().read<QString>("content"), QStringLiteral("Stretch well"));
    EXPECT_TRUE(saved.first().read<bool>("changed"));
    // The row survives with its deleted flag set, which is why it can still be selected
    // afterwards.
    test::waitFor(editor.deleteRecord());
    EXPECT_TRUE(
        m_db->select(QStringLiteral("SELECT deleted FROM potential_tasks")).first().read<bool>("deleted"));
}

TEST_F(TaskPagesOnFile, ThePresetSwitchFollowsTheShortcutList)
{
    const Uuid taskId = storeTask(taskOn(utc(2026, 12, 31)));
    TaskEditModel editor(stored(taskId));
    TaskDetailsMoreModel more;
    more.setEditor(&editor);
    more.attach(*m_scope);
    EXPECT_TRUE(more.showPreset());
    EXPECT_FALSE(more.preset());

    more.setPreset(true);
    EXPECT_TRUE(more.preset());
    // The switch and the stored list must agree: turning it on stores the task's id as URL text,
    // and turning it off takes the entry out again.
    EXPECT_EQ(m_preferences->getStringList(taskShortcutsKey).value_or(QStringList()), QStringList{taskId.toUrlText()});
    more.setPreset(false);
    EXPECT_FALSE(more.preset());
    EXPECT_TRUE(m_preferences->getStringList(taskShortcutsKey).value_or(QStringList()).isEmpty());

    // A list written by sync is read again once the root reloads it.
    m_preferences->setStringList(taskShortcutsKey, {taskId.toUrlText()});
    // The model goes by the provider's list, not by the preferences, so a direct write stays
    // unseen until the reload.
    EXPECT_FALSE(more.preset());
    reloadTaskShortcuts(*m_scope);
    EXPECT_TRUE(more.preset());
    // The rows: the two times (read from the file), then the sync rows.
    EXPECT_EQ(more.rows()->rowCount(), 5);
    EXPECT_TRUE(more.whichDay().isEmpty());
}

TEST_F(TaskPagesOnFile, TheSubPlansStreamListsTheLiveSubPlansBySeq)
{
    db::PlanRepository &plans = db::PlanRepository::of(*m_db);
    const Uuid parent = plans.addPlan(Plan::create(PlanModel::create({.desc = toJson(QStringLiteral("Fitness"))})));
    // Adds a sub-plan under the parent and returns its id. The deleted flag is set on the plan
    // before it is stored.
    const auto sub = [&](const char *desc, qint64 seq, bool deleted) {
        Plan plan = Plan::create(PlanModel::create({.desc = toJson(QString::fromLatin1(desc))}),
                                 {.seq = seq, .parentId = parent});
        plan.deleted = deleted;
        return plans.addPlan(plan);
    };
    // Inserted out of order, so the listing has to sort: Swim (100) comes before Run (300). Gone
    // has the lowest seq and would lead the list if deleted plans were not left out.
    sub("Run", 300, false);
    sub("Swim", 100, false);
    sub("Gone", 50, true);

    QStringList seen;
    auto subscription = m_scope->listen(
        subPlansProvider(parent),
        [&](const AsyncValue<QList<Plan>> &list) {
            // Cleared on each event, so `seen` mirrors the latest list instead of piling up; an
            // event without data leaves it empty.
            seen.clear();
            if (list.hasData())
                for (const Plan &plan : list.requireValue())
                    seen << plan.model.descText();
        },
        true);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Swim"), QStringLiteral("Run")}));
    // Seq 200 falls between 100 and 300, so Row must appear in the middle. The check follows at
    // once, without waiting: the stream has to deliver the new list during the write.
    sub("Row", 200, false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Swim"), QStringLiteral("Row"), QStringLiteral("Run")}));
}

TEST_F(TaskPagesOnFile, ThePageTakesUpTheTasksActiveCountdownOnly)
{
    const Uuid running = storeTask(taskOn(utc(2026, 12, 31)));
    const Uuid ended = storeTask(taskOn(utc(2026, 12, 31)));
    // The service works on the fixture's preferences and has to exist before a timer is saved or a
    // page looks one up.
    CountdownService &service = CountdownService::init(*m_preferences);
    // Makes a five-minute timer for a task, starts it and saves it, and hands back the record so
    // that the caller can still end it.
    const auto timer = [&](const Uuid &task) {
        CountdownValues values;
        values.taskUuid = task;
        values.targetDuration = std::chrono::minutes(5);
        CountdownPtr record = TaskCountdown::create(values);
        record->start();
        service.saveCountdown(record);
        return record;
    };
    timer(running);
    timer(ended)->end();

    // Brings a page up in order: the id first, then the container, then completion, which loads
    // the task. The countdown is looked up last, as a separate step.
    const auto pageOf = [&](const Uuid &task) {
        auto page = std::make_unique<TaskEditPageModel>();
        page->setTaskId(task.toUrlText());
        page->attach(*m_scope);
        page->componentComplete();
        page->lookUpCountdown();
        return page;
    };
    EXPECT_TRUE(pageOf(running)->countdownActive());
    EXPECT_FALSE(pageOf(ended)->countdownActive());

    // "Start Countdown" replaces the ended timer with a running one; the page shows it.
    const std::unique_ptr<TaskEditPageModel> page = pageOf(ended);
    page->startCountdown();
    EXPECT_TRUE(page->countdownActive());
    // The service now answers with the new timer for the same task id. It is in its lead-in, which
    // the page already counts as active.
    EXPECT_EQ(service.getCountdown(ended)->state(), CountdownState::preparation);
    page->dropCountdown();
    EXPECT_FALSE(page->countdownActive());
    // Leaves later pages without a service, and lets go of the preferences before the fixture
    // does.
    CountdownService::reset();

    // Without the service the page shows no countdown and cannot start one.
    const std::unique_ptr<TaskEditPageModel> alone = pageOf(running);
    EXPECT_FALSE(alone->countdownActive());
    alone->startCountdown();
    EXPECT_FALSE(alone->countdownActive());
}

// Covers both ways an id can miss: "nonsense" is no id at all, while the second is well formed but
// names no stored task. In both cases loading still finishes, so the page can tell "not found"
// from "not loaded yet", and there is no editor.
TEST_F(TaskPagesOnFile, AnIdThatNamesNoTaskLoadsNothing)
{
    for (const QString &text : {QStringLiteral("nonsense"), id('z').toUrlText()}) {
        TaskEditPageModel page;
        page.setTaskId(text);
        page.attach(*m_scope);
        page.componentComplete();
        EXPECT_TRUE(page.loaded());
        EXPECT_FALSE(page.found());
        EXPECT_EQ(page.editor(), nullptr);
    }
}
