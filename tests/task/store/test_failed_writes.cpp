// The operations that store one user action in one transaction, on a real file with a failure injected part-way
// by a trigger that aborts one of their writes: the rows, the progress logs and the reminders (the recording
// notification backend) all stay as they were. And what the task import does with reminders once it has stored.

#include "platform/errors.h"
#include "platform/json.h"
#include "store_fixture.h"
#include "support/wait.h"
#include "task/generation/task_import.h"
#include "task/myday/day_view_store.h"

#include <functional>

using namespace zmk;
using namespace zmk::test;

namespace {

// Everything an operation writes or schedules.
struct Snapshot
{
    QList<db::IndependentTask> tasks;
    QList<db::GlobalOrder> orders;
    QList<db::PotentialTask> proposals;
    QList<db::TaskProgressLog> logs;
    QList<db::TaskProgressSituation> accounts;
    QList<PendingNotification> pending;
    QList<qint32> withdrawn;
};

} // namespace

class FailedWritesTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        account = addAccount();
        Task reading = withAccount(withReminder(withSeq(taskOn(june2, 9), 1000)), account);
        StyleModel style = *reading.style;
        style.timeTaken = std::chrono::minutes(30);
        reading.style = style;
        parent = addWithReminder(reading);
        child = add(withParent(withSeq(taskOn(june2), 1100), parent));
        proposal = addPTask(addPlan(), june2, 2000);
    }

    Snapshot snapshot()
    {
        const QString byRow = QStringLiteral("rowid");
        return {m_db->selectRows<db::IndependentTask>({}, byRow),
                m_db->selectRows<db::GlobalOrder>({}, byRow),
                m_db->selectRows<db::PotentialTask>({}, byRow),
                m_db->selectRows<db::TaskProgressLog>({}, byRow),
                m_db->selectRows<db::TaskProgressSituation>({}, byRow),
                facility.pendingNotifications(),
                backend.closed()};
    }

    void expectUnchanged(const Snapshot &before, const char *operation)
    {
        const Snapshot after = snapshot();
        EXPECT_EQ(after.tasks, before.tasks) << operation;
        EXPECT_EQ(after.orders, before.orders) << operation;
        EXPECT_EQ(after.proposals, before.proposals) << operation;
        EXPECT_EQ(after.logs, before.logs) << operation;
        EXPECT_EQ(after.accounts, before.accounts) << operation;
        EXPECT_EQ(after.pending, before.pending) << operation;
        EXPECT_EQ(after.withdrawn, before.withdrawn) << operation;
    }

    // A trigger on the file that aborts the write it names (an SQL trigger head after "BEFORE").
    void refuse(const QString &write)
    {
        m_db->runStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(write));
    }

    Uuid account, parent, child, proposal;
};

TEST_F(FailedWritesTest, AFailurePartWayLeavesRowsLogsAndRemindersAsTheyWere)
{
    struct Case
    {
        const char *operation;
        // Brings the store where the operation starts (run before the snapshot).
        std::function<void()> prepare;
        QString refused;
        std::function<void()> act;
    };
    const QList<Case> cases{
        {"saving an edit whose sub-task refuses its update", {},
         QStringLiteral("UPDATE ON independent_tasks WHEN OLD.parent_id IS NOT NULL"),
         [this] {
             // A new content and day (the reminder moves), a new time taken (a progress change), carried to the child.
             TaskEditState state(stored(parent));
             state.setContent(QStringLiteral("Call the office"));
             state.setDate(dayOf(june3));
             state.setTimeTaken(std::chrono::minutes(45));
             saveTaskEdits(store(), state);
         }},
        {"copying a task whose progress change is refused", {}, QStringLiteral("INSERT ON task_progress_logs"),
         [this] { store().copyTask(parent); }},
        {"saving a copy page whose progress change is refused", {}, QStringLiteral("INSERT ON task_progress_logs"),
         [this] {
             const TaskEditState source(stored(parent));
             store().duplicateTask(*source.copyModeState());
         }},
        {"deleting a task whose deletion is refused", {},
         QStringLiteral("UPDATE ON independent_tasks WHEN NEW.deleted = 1"),
         [this] { store().deleteTask(DayItemKind::task, parent); }},
        {"deleting a selection whose proposal refuses its update", {}, QStringLiteral("UPDATE ON potential_tasks"),
         [this] { makeDatabaseDayViewStore(*m_db)->deleteItems({parent, proposal}); }},
        {"adding a task whose progress change is refused", {}, QStringLiteral("INSERT ON task_progress_logs"),
         [this] {
             TempItemState form;
             form.content = QStringLiteral("Read");
             form.selectedDate = dayOf(june2);
             form.selectedTime = DateTime::fromCivil(Zone::local(), 2024, 6, 2, 20);
             form.reminder = true;
             form.progressId = account;
             store().addTask(form, std::nullopt);
         }},
        // Last: it starts from a deleted task.
        {"restoring a task whose restore is refused",
         [this] { store().deleteTask(DayItemKind::task, parent); },
         QStringLiteral("UPDATE ON independent_tasks WHEN NEW.deleted = 0 AND OLD.deleted = 1"),
         [this] { store().restoreTask(DayItemKind::task, parent); }},
    };
    for (const Case &c : cases) {
        m_db->runStatement(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        if (c.prepare)
            c.prepare();
        const Snapshot before = snapshot();
        refuse(c.refused);
        EXPECT_ANY_THROW(c.act()) << c.operation;
        expectUnchanged(before, c.operation);
    }
}

TEST_F(FailedWritesTest, WithTheWritesAllowedTheSameOperationsStoreAndRemindAfterTheCommit)
{
    // The selection's delete: the task, its sub-task and the proposal deleted, one progress change, the reminder
    // cancelled once the batch was stored.
    makeDatabaseDayViewStore(*m_db)->deleteItems({parent, proposal});
    EXPECT_TRUE(row(parent).deleted && row(child).deleted && pRow(proposal).deleted);
    EXPECT_EQ(row(parent).notificationId, std::nullopt);
    EXPECT_TRUE(pendingIds().isEmpty());
    ASSERT_EQ(logs(account).size(), 1);
    EXPECT_EQ(logs(account).first().reason, ProgressLogReason::taskDeleted);

    // Saving an edit moves the reminder to the new day and title.
    store().restoreTask(DayItemKind::task, parent);
    ASSERT_EQ(pendingIds(), (QList<qint32>{parent.tailInt32()}));
    TaskEditState state(stored(parent));
    state.setContent(QStringLiteral("Call the office"));
    state.setDate(dayOf(june3));
    saveTaskEdits(store(), state);
    ASSERT_TRUE(pendingFor(parent));
    EXPECT_EQ(pendingFor(parent)->notification.title, "Call the office");
    EXPECT_EQ(pendingFor(parent)->at.epochMillis(), DateTime::fromCivil(berlin, 2024, 6, 3, 9).epochMillis());
    EXPECT_EQ(row(parent).notificationId, parent.tailInt32());
    EXPECT_EQ(row(child).localDate, "2024-06-03");
}

TEST_F(FailedWritesTest, WithoutANotificationServiceADeleteThatWouldCancelAReminderStoresNothing)
{
    const Snapshot before = snapshot();
    NotificationService::reset();
    EXPECT_EQ(errorOf<StateError>([&] { store().deleteTask(DayItemKind::task, parent); }),
              notificationServiceNotConfigured);
    expectUnchanged(before, "deleting without a service");
}

// --- the task import ---

class TaskImportRemindersTest : public StoreTest
{
protected:
    // The JSON text of a task of `day` at hour:00 with the reminder flag, as the export writes one.
    static QString reminding(const QString &content, CivilDate day, int hour, bool done = false)
    {
        Task task = withReminder(taskOn(day, hour, 0, content));
        task.done = done;
        return dumpJson(task.toJson());
    }
    Uuid storedUuidOf(const QString &content)
    {
        const QList<db::IndependentTask> rows =
            m_db->selectRows<db::IndependentTask>(db::Where::equals(QStringLiteral("content"), content));
        return rows.isEmpty() ? Uuid() : rows.first().uuid;
    }
};

TEST_F(TaskImportRemindersTest, ImportedTasksGetTheirRemindersOnceStored)
{
    const QString list = QStringLiteral("[%1, %2, %3]")
                             .arg(reminding(QStringLiteral("Stand-up"), june2, 9),
                                  reminding(QStringLiteral("Finished"), june2, 10, true),
                                  reminding(QStringLiteral("Yesterday"), june1, 8));
    EXPECT_EQ(importTasksFromText(*m_db, list, dayOf(june2), std::nullopt), std::nullopt);
    const Uuid standUp = storedUuidOf(QStringLiteral("Stand-up"));
    ASSERT_FALSE(standUp.isZero());
    // Due one: scheduled at its time and its id stored. A done task, and one whose time has passed, get none.
    ASSERT_TRUE(pendingFor(standUp));
    EXPECT_EQ(pendingFor(standUp)->at.epochMillis(), DateTime::fromCivil(berlin, 2024, 6, 2, 9).epochMillis());
    EXPECT_EQ(row(standUp).notificationId, standUp.tailInt32());
    EXPECT_EQ(pendingIds(), (QList<qint32>{standUp.tailInt32()}));
    EXPECT_EQ(row(storedUuidOf(QStringLiteral("Finished"))).notificationId, std::nullopt);
    EXPECT_EQ(row(storedUuidOf(QStringLiteral("Yesterday"))).notificationId, std::nullopt);

    // A single object too.
    EXPECT_EQ(importTasksFromText(*m_db, reminding(QStringLiteral("Dentist"), june3, 15), dayOf(june2), std::nullopt),
              std::nullopt);
    const Uuid dentist = storedUuidOf(QStringLiteral("Dentist"));
    ASSERT_TRUE(pendingFor(dentist));
    EXPECT_EQ(row(dentist).notificationId, dentist.tailInt32());
}

// The import that runs off the window's thread writes through a connection of its own and hands the reminders back:
// they are scheduled on the calling thread, where the reminders' timers live, once the worker has committed.
TEST_F(TaskImportRemindersTest, AnImportOffTheWindowsThreadGetsItsRemindersOnTheCallersThread)
{
    const QString list = QStringLiteral("[%1]").arg(reminding(QStringLiteral("Stand-up"), june2, 9));
    EXPECT_EQ(test::waitFor(importTasksInWorker(*m_db, m_db->path(), list, dayOf(june2), std::nullopt)), std::nullopt);
    const Uuid standUp = storedUuidOf(QStringLiteral("Stand-up"));
    ASSERT_FALSE(standUp.isZero());
    ASSERT_TRUE(pendingFor(standUp));
    EXPECT_EQ(row(standUp).notificationId, standUp.tailInt32());
}

TEST_F(TaskImportRemindersTest, AFailedImportSchedulesNothing)
{
    m_db->runStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON independent_tasks WHEN "
                                      "NEW.content = 'Second' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString list = QStringLiteral("[%1, %2]").arg(reminding(QStringLiteral("First"), june2, 9),
                                                        reminding(QStringLiteral("Second"), june2, 10));
    EXPECT_ANY_THROW(importTasksFromText(*m_db, list, dayOf(june2), std::nullopt));
    EXPECT_EQ(count(QStringLiteral("independent_tasks")), 0);
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());
}
