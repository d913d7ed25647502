// The task operations with the recording notification backend: what each does to the rows, the reminders
// and the progress accounts, on a real file.

#include "platform/errors.h"
#include "platform/json.h"
#include "store_fixture.h"
#include "task/store/store_task_actions.h"

#include <QCoreApplication>

using namespace zmk;
using namespace zmk::test;

namespace {

// The quick-add form of a task on `day` at hour:minute with the reminder flag.
TempItemState formOn(CivilDate day, int hour, int minute, bool reminder = true)
{
    TempItemState form;
    form.content = QStringLiteral("Water the plants");
    // The day comes from here and the time of day from selectedTime, so 9:15 on june2 gives
    // localDate 2024-06-02 and localTime 09:15:00 in the stored row.
    form.selectedDate = DateTime::fromCivil(Zone::local(), day);
    // The form's clock lies on another day; only its time of day counts.
    form.selectedTime = DateTime::fromCivil(Zone::local(), 2020, 1, 1, hour, minute);
    form.reminder = reminder;
    return form;
}

} // namespace

// Adds nothing to StoreTest. It gives these tests a suite name of their own, while the store, the
// clock and the notification backend all come from the fixture.
class TaskOperationsTest : public StoreTest
{
};

// --- adding ---

TEST_F(TaskOperationsTest, AddingATaskWithAReminderSchedulesItAndStoresItsId)
{
    const Uuid uuid = store().addTask(formOn(june2, 9, 15), std::nullopt);
    const db::IndependentTask stored = row(uuid);
    EXPECT_EQ(stored.content, "Water the plants");
    EXPECT_EQ(stored.localDate, "2024-06-02");
    EXPECT_EQ(stored.localTime, "09:15:00");
    // The first task in an empty store gets number 128, both in its own row and in its order row.
    // The two must agree after an add.
    EXPECT_EQ(stored.seq, 128);
    EXPECT_EQ(orderSeq(uuid), 128);
    // The notification id is derived from the task's uuid. The tests can therefore work out the id
    // of a reminder from the uuid alone, and scheduling the same task again reuses the same id.
    EXPECT_EQ(stored.notificationId, uuid.tailInt32());

    const std::optional<PendingNotification> pending = pendingFor(uuid);
    ASSERT_TRUE(pending);
    // The instants are compared, not the texts. The form was built in Zone::local() and the
    // expectation names berlin, so the test needs both to be the same zone. 09:15 in Berlin's
    // summer time is 07:15 UTC.
    EXPECT_EQ(pending->at.epochMillis(), DateTime::fromCivil(berlin, 2024, 6, 2, 9, 15).epochMillis());
    EXPECT_EQ(pending->notification.title, "Water the plants");
    EXPECT_EQ(pending->notification.body, "");
    // The payload names the task by its URL text.
    ASSERT_TRUE(pending->notification.payload);
    EXPECT_EQ(*pending->notification.payload, notificationPayloadForTask(uuid));
    EXPECT_EQ(*pending->notification.payload,
              QStringLiteral("{\"type\":\"task\",\"id\":\"%1\"}").arg(uuid.toUrlText()));
}

TEST_F(TaskOperationsTest, AReminderShowsTheTasksDisplayText)
{
    TempItemState form = formOn(june2, 9, 15);
    form.content = QStringLiteral("Call at {{at}}");
    const Uuid uuid = store().addTask(form, std::nullopt);
    // The row keeps the text as typed, with its placeholder. The placeholder is filled in when the
    // reminder is built, so the title always has to be derived from content and time together.
    EXPECT_EQ(row(uuid).content, "Call at {{at}}");
    const std::optional<PendingNotification> pending = pendingFor(uuid);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->notification.title, "Call at 09:15");

    // Re-armed at start-up, it shows the same.
    NotificationService::instance().cancel(uuid.tailInt32());
    // The call returns how many reminders it scheduled. The cancel above went straight to the
    // service and not through a store operation, which leaves the task still due for a reminder.
    EXPECT_EQ(store().rearmTaskReminders(), 1);
    EXPECT_EQ(pendingFor(uuid)->notification.title, "Call at 09:15");
}

TEST_F(TaskOperationsTest, AddingATaskWhoseTimeHasPassedSchedulesNothing)
{
    // The test clock already stands at or past 09:00 on june1. The form asks for a reminder, yet
    // the task is stored without a notification id, so the row never points at a notification that
    // does not exist.
    const Uuid uuid = store().addTask(formOn(june1, 9, 0), std::nullopt);
    EXPECT_EQ(row(uuid).notificationId, std::nullopt);
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());
}

TEST_F(TaskOperationsTest, TheFormsOwnDateMarkerTakesTheDefaultDateAndWithoutOneTheTaskIsUndated)
{
    TempItemState form = formOn(june2, 9, 0);
    // The marker means that the form has no date of its own. addTask then takes its third
    // argument, and when that is missing too the task stays undated.
    form.selectedDate = TempItemState::unsetDateMarker();
    const Uuid undated = store().addTask(form, std::nullopt);
    EXPECT_EQ(row(undated).localDate, std::nullopt);
    // Without a date there is no instant to remind at, so startAtUtc is 0 and no id is stored,
    // although the form's reminder flag is on.
    EXPECT_EQ(row(undated).startAtUtc, 0);
    EXPECT_EQ(row(undated).notificationId, std::nullopt);
    // Asking for the tasks of no day returns the undated ones.
    EXPECT_EQ(store().tasks().dayTasks(std::nullopt, std::nullopt).size(), 1);

    // The same form with a default day gives june3, and the form's 09:00 still applies. Now there
    // is an instant in the future, so the reminder is scheduled.
    const Uuid onDefault = store().addTask(form, std::nullopt, dayOf(june3));
    EXPECT_EQ(row(onDefault).localDate, "2024-06-03");
    EXPECT_EQ(row(onDefault).notificationId, onDefault.tailInt32());
}

TEST_F(TaskOperationsTest, AddingRecordsTheProgressChangeOfItsReason)
{
    const Uuid account = addAccount();
    TempItemState form = formOn(june2, 9, 0, false);
    form.progressId = account;
    form.timeTaken = std::chrono::minutes(30);
    const Uuid proposed = store().addTask(form, std::nullopt);
    // The form named no reason here, and the row was stored with "proposed". The second add sets
    // one explicitly to show that the log follows the form.
    EXPECT_EQ(row(proposed).pgReason, "proposed");
    form.pgReason = PgReason::planned;
    store().addTask(form, std::nullopt);
    const QList<TaskPgrLogModel> entries = logs(account);
    ASSERT_EQ(entries.size(), 2);
    // logs() gives the newest entry first, so index 1 belongs to the first add and index 0 to the
    // second.
    EXPECT_EQ(entries[1].reason, ProgressLogReason::proposed);
    EXPECT_EQ(entries[0].reason, ProgressLogReason::planned);
    // Each add counts the task once and adds its time taken: one time and 30 minutes, not a
    // running total of two times and 60 minutes.
    EXPECT_EQ(entries[0].delta4times, 1);
    EXPECT_EQ(entries[0].delta4duration, std::chrono::minutes(30));
}

TEST_F(TaskOperationsTest, ASubTaskFollowsItsParentAndHasNoReminder)
{
    const Uuid parent = store().addTask(formOn(june2, 8, 0), std::nullopt);
    // The child's form has the reminder flag on and a time in the future, so the missing reminder
    // below is due to the parent and to nothing else.
    const Uuid child = store().addTask(formOn(june2, 9, 0), std::nullopt, std::nullopt, parent);
    EXPECT_EQ(row(child).parentId, parent);
    // The parent is the first task and has 128, so the child gets 256. Order numbers grow by 128
    // here, which leaves room to place other items between two neighbours.
    EXPECT_EQ(orderSeq(child), *orderSeq(parent) + 128);
    EXPECT_EQ(row(child).notificationId, std::nullopt);
    EXPECT_EQ(pendingIds(), (QList<qint32>{parent.tailInt32()}));
}

TEST_F(TaskOperationsTest, WithoutANotificationServiceATaskThatWouldRemindIsNotAdded)
{
    const Uuid account = addAccount();
    // The reset comes after the account is stored and before the add, so the reminder is the one
    // step of addTask that can fail.
    NotificationService::reset();
    TempItemState form = formOn(june2, 9, 0);
    form.progressId = account;
    EXPECT_EQ(errorOf<StateError>([&] { store().addTask(form, std::nullopt); }),
              "NotificationService not configured. Call configure() first.");
    // The failure is found inside the add's transaction: neither the task nor its progress change stays.
    EXPECT_EQ(count("independent_tasks"), 0);
    // The progress change has to be written in the same transaction as the task. Otherwise the
    // account would count a task that was never stored.
    EXPECT_EQ(logs(account).size(), 0);
    // A task that needs no reminder never asks for the service.
    EXPECT_NO_THROW(store().addTask(formOn(june2, 9, 0, false), std::nullopt));
}

// --- deleting and restoring ---

TEST_F(TaskOperationsTest, DeletingATaskDeletesItsSubTasksCancelsItsReminderAndCountsOnce)
{
    // Three levels are built: parent, child and grandchild. The parent alone has an account and a
    // reminder, so one log entry and one cancelled reminder are expected for the whole operation.
    const Uuid account = addAccount();
    const Uuid parent = addWithReminder(withAccount(withReminder(taskOn(june2, 9)), account));
    const Uuid child = add(withParent(taskOn(june2), parent));
    const Uuid grandChild = add(withParent(taskOn(june2), child));
    ASSERT_EQ(pendingIds(), (QList<qint32>{parent.tailInt32()}));
    // 1000 microseconds are one millisecond. The clock must move, or updatedAt would equal the
    // start time and the check below could not tell an updated row from an untouched one.
    clock.advanceMicros(1000);

    store().deleteTask(DayItemKind::task, parent);
    for (const Uuid &u : {parent, child}) {
        EXPECT_TRUE(row(u).deleted);
        EXPECT_EQ(row(u).syncStatus, SyncStatus::pending);
        EXPECT_EQ(row(u).updatedAt, kStartMillis + 1);
    }
    // deleteTask marks the task and its direct children and goes no deeper. deleteTaskForever,
    // tested further down, removes the whole tree.
    EXPECT_FALSE(row(grandChild).deleted);
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(row(parent).notificationId, std::nullopt);
    const QList<TaskPgrLogModel> entries = logs(account);
    // One entry in all: the fixture's insert records no progress of its own, and the child has no
    // account. The delta of -1 takes back the one count that the task stands for.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].reason, ProgressLogReason::taskDeleted);
    EXPECT_EQ(entries[0].delta4times, -1);
}

TEST_F(TaskOperationsTest, RestoringBringsTheSubTasksBackCountsAgainAndSchedulesTheReminder)
{
    const Uuid account = addAccount();
    const Uuid parent = addWithReminder(withAccount(withReminder(taskOn(june2, 9)), account));
    const Uuid child = add(withParent(taskOn(june2), parent));
    store().deleteTask(DayItemKind::task, parent);

    // The delete before this cleared the stored notification id and cancelled the reminder.
    // Restoring therefore has to schedule anew and store the id again, and marking the row as not
    // deleted would not be enough.
    store().restoreTask(DayItemKind::task, parent);
    EXPECT_FALSE(row(parent).deleted);
    EXPECT_FALSE(row(child).deleted);
    EXPECT_EQ(pendingIds(), (QList<qint32>{parent.tailInt32()}));
    EXPECT_EQ(row(parent).notificationId, parent.tailInt32());
    EXPECT_EQ(logs(account).first().reason, ProgressLogReason::taskRestored);
    // The newest entry is +1 and balances the -1 of the delete, so deleting and restoring leaves
    // the account's count as it was.
    EXPECT_EQ(logs(account).first().delta4times, 1);
}

TEST_F(TaskOperationsTest, ATaskWhoseRowIsGoneStillRunsTheRowUpdatesAndChangesNothing)
{
    // No row has this uuid. The updates match nothing, which is no error, and they must not create
    // a row either.
    EXPECT_NO_THROW(store().deleteTask(DayItemKind::task, id('x')));
    EXPECT_NO_THROW(store().restoreTask(DayItemKind::task, id('x')));
    EXPECT_EQ(count("independent_tasks"), 0);
}

TEST_F(TaskOperationsTest, AProgressLinkWhoseAccountIsGoneDoesNotStopTheOperation)
{
    const Uuid account = addAccount();
    const Uuid uuid = add(withAccount(taskOn(june2), account));
    // The task still carries the uuid of the purged account. Recording progress has to tolerate
    // the broken link, because an exception here would make such a task impossible to delete.
    ProgressRepository(*m_db).purgeAccount(account);
    EXPECT_NO_THROW(store().deleteTask(DayItemKind::task, uuid));
    EXPECT_TRUE(row(uuid).deleted);
}

TEST_F(TaskOperationsTest, ATaskWithoutTimeTakenRecordsAZeroDurationWithItsCount)
{
    const Uuid account = addAccount();
    // The task is passed as a value and was never stored, so the account link, the count of 3 and
    // the missing duration are taken from the arguments and not from a row.
    store().recordTaskProgress(withAccount(taskOn(june2), account), 3, ProgressLogReason::taskRestored);
    const QList<TaskPgrLogModel> entries = logs(account);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].delta4duration, Duration::zero());
    EXPECT_EQ(entries[0].delta4times, 3);
    store().recordTaskProgress(taskOn(june2), 1, ProgressLogReason::taskCopied);
    // The second call passes a task without an account. It writes no entry, so the total stays at
    // one.
    EXPECT_EQ(logs(account).size(), 1);
}

TEST_F(TaskOperationsTest, PotentialTasksAreAbandonedCancelledAndRestoredWithTheirSubItems)
{
    const Plan plan = addPlan();
    const Uuid proposal = addPTask(plan, june2, 100);
    const Uuid sub = addPTask(plan, june2, 200, proposal);
    // For a potential task, deleting means abandoning: the abandoned flag is set and deleted stays
    // off. The separate call flagPTask sets deleted. Both reach the sub-item as well.
    store().deleteTask(DayItemKind::potentialTask, proposal);
    EXPECT_TRUE(pRow(proposal).abandoned && pRow(sub).abandoned);
    EXPECT_FALSE(pRow(proposal).deleted);
    store().flagPTask(proposal);
    EXPECT_TRUE(pRow(proposal).deleted && pRow(sub).deleted);
    store().restoreTask(DayItemKind::potentialTask, proposal);
    // Restoring clears both flags on both rows, whichever of the two steps had set them. A restore
    // that reset just one flag would leave the proposal hidden.
    EXPECT_FALSE(pRow(proposal).deleted || pRow(proposal).abandoned || pRow(sub).deleted || pRow(sub).abandoned);
    EXPECT_TRUE(pRow(sub).changed);
    // The item kind selects the table. Nothing in this sequence may write to the table of real
    // tasks.
    EXPECT_EQ(count("independent_tasks"), 0);
}

// --- done ---

TEST_F(TaskOperationsTest, CompletingATaskCompletesItsOpenSubTasksAndCancelsItsReminder)
{
    const Uuid parent = addWithReminder(withReminder(withSeq(taskOn(june2, 9), 640)));
    Task doneChild = withParent(taskOn(june2), parent);
    doneChild.done = true;
    // This child was finished long before its parent, at epoch millisecond 1000, a value that
    // cannot be mistaken for the time of the toggle.
    doneChild.completedAt = DateTime::fromEpochMillis(1000, Zone::local());
    const Uuid finished = add(doneChild);
    const Uuid open = add(withParent(taskOn(june2), parent));
    // 60,000,000 microseconds are 60,000 milliseconds, the offset expected in completedAt below.
    clock.advanceMicros(60'000'000);

    store().toggleTaskDone(item(parent));
    EXPECT_TRUE(row(parent).done);
    EXPECT_EQ(row(parent).completedAt, kStartMillis + 60'000);
    EXPECT_EQ(row(open).completedAt, kStartMillis + 60'000);
    EXPECT_TRUE(row(open).done);
    // Completing the parent touches the sub-tasks that are still open. One that is already done
    // keeps its own completion time.
    EXPECT_EQ(row(finished).completedAt, 1000);
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(row(parent).notificationId, std::nullopt);
    EXPECT_EQ(orderSeq(parent), 640);

    // item(parent) is read again here, so it now shows the task as done and the toggle reopens it.
    // Passing the item from before the first call would complete it a second time.
    store().toggleTaskDone(item(parent));
    EXPECT_FALSE(row(parent).done);
    EXPECT_EQ(row(parent).completedAt, std::nullopt);
    EXPECT_FALSE(row(open).done);
    // Reopening is no exact undo: it opens every direct sub-task, including the one that had been
    // finished on its own before the parent was completed.
    EXPECT_FALSE(row(finished).done);
    EXPECT_EQ(pendingIds(), (QList<qint32>{parent.tailInt32()}));
    EXPECT_EQ(row(parent).notificationId, parent.tailInt32());
}

TEST_F(TaskOperationsTest, TheNewDoneFlagIsTheOppositeOfTheOneTheItemHolds)
{
    const Uuid uuid = add(taskOn(june2));
    // The item still shows the task open, though it was completed meanwhile: it is completed again.
    const TaskWrapper shown = item(uuid);
    store().toggleTaskDone(shown);
    store().toggleTaskDone(shown);
    EXPECT_TRUE(row(uuid).done);
}

TEST_F(TaskOperationsTest, TogglingAPotentialTaskOrAGoneTaskChangesNothing)
{
    const Plan plan = addPlan();
    const Uuid proposal = addPTask(plan, june2, 1);
    // The wrapper's kind decides. For a potential task the toggle writes nothing, so not even the
    // changed flag is set.
    store().toggleTaskDone(TaskWrapper::pTask(1, *m_db->potentialTaskDao().findPTask(proposal), plan));
    EXPECT_FALSE(pRow(proposal).changed);
    Task gone = taskOn(june2);
    gone.uuid = id('x');
    EXPECT_NO_THROW(store().toggleTaskDone(TaskWrapper::task(0, gone)));
    EXPECT_EQ(count("independent_tasks"), 0);
}

// --- materialising ---

TEST_F(TaskOperationsTest, MaterialisingStoresTheProposalAndTheSubItemsWhosePlansExist)
{
    const Uuid account = addAccount();
    StyleModel reminding;
    reminding.reminder = true;
    const Plan plan = addPlan({.desc = "Run", .style = reminding, .tag = {QStringLiteral("sport")}},
                              QStringLiteral("Asia/Tokyo"), account);
    const Plan subPlan = addPlan({.desc = "Stretch"});
    const Plan other = addPlan({.desc = "Drink"});
    const Uuid proposal = addPTask(plan, june2, 4096, std::nullopt, 18, QStringLiteral("Run 5 km"));
    // The proposal's parent is no parent of the stored task.
    db::PotentialTasksCompanion nested;
    nested.parentId = std::optional<Uuid>(id('n'));
    m_db->update(nested, db::uuidIs(proposal));
    const Uuid stretch = addPTask(subPlan, june2, 4100, proposal);
    const Uuid drink = addPTask(other, june2, 4200, proposal);
    // This sub-item's plan is created but never stored, so its look-up finds no plan. It is left
    // out of the stored tasks, yet it is marked like the others below.
    const Uuid orphan = addPTask(Plan::create(PlanModel::create()), june2, 4300, proposal);

    const PTask given = *m_db->potentialTaskDao().findPTask(proposal);
    store().materializePTask(given, plan);

    // Sorting by rowid gives the order of insertion: the proposal first, then its sub-items by
    // order number, 4100 before 4200. Four proposals give three rows, since the orphan is skipped.
    const QList<db::IndependentTask> rows = m_db->selectRows<db::IndependentTask>({}, QStringLiteral("rowid"));
    ASSERT_EQ(rows.size(), 3);
    const db::IndependentTask &top = rows[0];
    EXPECT_EQ(top.content, "Run 5 km");
    EXPECT_EQ(top.parentId, std::nullopt);
    EXPECT_EQ(top.timezone, "Asia/Tokyo");
    EXPECT_EQ(top.planPk, plan.uuid);
    EXPECT_EQ(top.progressId, account);
    EXPECT_EQ(top.tagsJoined, "sport");
    // The stored task takes over the proposal's order number instead of getting a new one at the
    // end of the list.
    EXPECT_EQ(orderSeq(top.uuid), 4096);
    EXPECT_EQ(rows[1].parentId, top.uuid);
    EXPECT_EQ(rows[1].planPk, subPlan.uuid);
    EXPECT_EQ(rows[2].parentId, top.uuid);
    EXPECT_EQ(rows[2].planPk, other.uuid);
    // All four proposals are marked, also the one that gave no task. An unmarked sub-item would
    // stay behind as an open proposal under a parent that is gone.
    for (const Uuid &u : {proposal, stretch, drink, orphan}) {
        EXPECT_TRUE(pRow(u).deleted);
        EXPECT_TRUE(pRow(u).changed);
    }
    // Its reminder: the plan's style asks for one, at 18:00 in the plan's zone.
    ASSERT_TRUE(pendingFor(top.uuid));
    // The zone is the plan's, not the local one: 18:00 in Tokyo is 09:00 UTC, which is 11:00 in
    // Berlin on the same day.
    EXPECT_EQ(pendingFor(top.uuid)->at.epochMillis(), DateTime::fromCivil(tokyo, 2024, 6, 2, 18).epochMillis());
    EXPECT_EQ(row(top.uuid).notificationId, top.uuid.tailInt32());
    // It takes the proposal's place in the day.
    const QList<TaskWrapper> day = store().dayTasksWithPotential(dayOf(june2), std::nullopt, false);
    // One item remains for the day. The marked proposal no longer appears beside its task, and the
    // sub-tasks are not listed as items of their own.
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day[0].uuid(), top.uuid);
}

TEST_F(TaskOperationsTest, AFailedMaterialisationStoresNothingAndMarksNothing)
{
    const Plan plan = addPlan();
    const Uuid proposal = addPTask(plan, june2, 10);
    addPTask(plan, june2, 11, proposal);
    // The failure is placed at the statement that marks the proposals. Storing the tasks and
    // marking the proposals must succeed or fail together, or the day would show both the task and
    // its proposal.
    m_db->setStatementObserver([](const QString &sql) {
        if (sql.startsWith(QStringLiteral("UPDATE \"potential_tasks\"")))
            throw StateError(QStringLiteral("disk full"));
    });
    EXPECT_THROW(store().materializePTask(*m_db->potentialTaskDao().findPTask(proposal), plan), StateError);
    m_db->setStatementObserver({});
    EXPECT_EQ(count("independent_tasks"), 0);
    EXPECT_FALSE(pRow(proposal).deleted);
}

// --- editing ---

TEST_F(TaskOperationsTest, AnEditKeepsTheReminderInLine)
{
    const Uuid uuid = addWithReminder(withReminder(taskOn(june2, 9)));
    const Task before = stored(uuid);

    // The zone alone: nothing happens.
    Task zoned = before;
    zoned.timezone = QStringLiteral("Asia/Tokyo");
    backend.clearRecords();
    // updateTaskReminder works from the difference between its two arguments. The test never saves
    // the edited task, so whatever the reminder shows after a call comes from the second argument.
    store().updateTaskReminder(before, zoned);
    EXPECT_EQ(pendingFor(uuid)->notification.title, "Call");

    // The content: scheduled again with the new title.
    Task renamed = before;
    renamed.content = QStringLiteral("Call mother");
    store().updateTaskReminder(before, renamed);
    EXPECT_EQ(pendingFor(uuid)->notification.title, "Call mother");

    // Turned off, then on again.
    const Task withId = stored(uuid);
    Task off = withId;
    off.style->reminder = false;
    store().updateTaskReminder(withId, off);
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(row(uuid).notificationId, std::nullopt);
    // The same two values in the opposite order turn the reminder on again. The row had lost its
    // id by then, and the call writes it back.
    store().updateTaskReminder(off, withId);
    EXPECT_EQ(row(uuid).notificationId, uuid.tailInt32());

    // Done cancels, undone schedules.
    Task finished = stored(uuid);
    finished.done = true;
    store().updateTaskReminder(stored(uuid), finished);
    EXPECT_TRUE(pendingIds().isEmpty());
    store().updateTaskReminder(finished, withId);
    EXPECT_EQ(pendingIds(), (QList<qint32>{uuid.tailInt32()}));
}

// --- copying ---

TEST_F(TaskOperationsTest, ACopyIsOpenPrefixedNumberedPastTheSourceAndGetsItsOwnReminder)
{
    const Uuid account = addAccount();
    Task source = withAccount(withReminder(withSeq(taskOn(june2, 9, 0, QStringLiteral("Buy milk")), 1000)), account);
    // The source is done and has a completion time, so the checks that the copy is open and has
    // none can actually fail.
    source.done = true;
    source.completedAt = DateTime::now(Zone::local());
    Task storedSource = source;
    storedSource.uuid = add(source);
    // A neighbour two numbers after the source. The copy gets 1003, behind this one's 1002, and is
    // not squeezed in at 1001.
    const Uuid next = add(withSeq(taskOn(june2), 1002));
    // A done task keeps no reminder; give it an id to see that the copy does not take it.
    store().tasks().setNotificationId(*storedSource.uuid, 12345);

    const Uuid copy = store().copyTask(*storedSource.uuid);
    const db::IndependentTask copied = row(copy);
    EXPECT_EQ(copied.content, "Clone - Buy milk");
    EXPECT_FALSE(copied.done);
    EXPECT_EQ(copied.completedAt, std::nullopt);
    EXPECT_EQ(copied.localDate, "2024-06-02");
    EXPECT_EQ(orderSeq(copy), 1003);
    EXPECT_GT(*orderSeq(copy), *orderSeq(next));
    EXPECT_EQ(copied.notificationId, copy.tailInt32());
    // The id 12345 was written to the source's row and never scheduled, so the copy's reminder is
    // the one that waits. The copy has to schedule its own under an id from its own uuid.
    EXPECT_EQ(pendingIds(), (QList<qint32>{copy.tailInt32()}));
    EXPECT_EQ(row(*storedSource.uuid).notificationId, 12345);
    EXPECT_EQ(logs(account).first().reason, ProgressLogReason::taskCopied);
    EXPECT_EQ(logs(account).first().delta4times, 1);
}

TEST_F(TaskOperationsTest, ACopyNeverKeepsTheSourcesNotificationId)
{
    const Uuid source = add(taskOn(june2));
    store().tasks().setNotificationId(source, 777);
    const Uuid copy = store().copyTask(source);
    // A plain copy of the fields would carry 777 along, and cancelling the copy's reminder would
    // then cancel the source's. clone() itself drops the id, as the next check shows.
    EXPECT_EQ(row(copy).notificationId, std::nullopt);
    EXPECT_EQ(stored(source).clone().notificationId, std::nullopt);
    // With false, clone leaves the content as it is, without the "Clone - " prefix that copyTask
    // puts on.
    EXPECT_EQ(stored(source).clone(false).content, "Call");
}

TEST_F(TaskOperationsTest, CopyingAGoneTaskFailsAndADeletedOneIsCopied)
{
    EXPECT_EQ(errorOf<StateError>([&] { store().copyTask(id('x')); }), "Task not found");
    EXPECT_EQ(count("independent_tasks"), 0);
    const Uuid deleted = add(taskOn(june2));
    // Marking as deleted keeps the row, so the copy still finds its source. Just a missing row
    // counts as not found.
    m_db->taskDao().markDeleted(deleted);
    EXPECT_NO_THROW(store().copyTask(deleted));
    EXPECT_EQ(count("independent_tasks"), 2);
}

// --- deleting for good ---

TEST_F(TaskOperationsTest, DeletingForGoodRemovesTheTreeAndItsOrderRowsThenCancelsTheReminders)
{
    const Uuid parent = addWithReminder(withReminder(taskOn(june2, 9)));
    const Uuid child = add(withParent(taskOn(june2), parent));
    const Uuid grandChild = add(withParent(taskOn(june2), child));
    // A sub-task that kept the reminder it had before it was nested.
    store().tasks().setNotificationId(grandChild, 99);
    // The id in the row and the waiting notification are separate things, so the test sets up
    // both. Because 99 cannot be derived from the uuid, deleteTaskForever has to use the stored
    // ids, which must be known before the rows are gone.
    facility.zonedSchedule(Notification{99, QStringLiteral("Old"), QString(), std::nullopt},
                           DateTime::fromCivil(berlin, 2024, 6, 5, 8));
    const Uuid other = add(taskOn(june2));
    ASSERT_EQ(pendingIds().size(), 2);

    store().deleteTaskForever(parent);
    // The other task alone is left: parent, child and grandchild are removed, and with them their
    // order rows. An order row left behind would name a task that does not exist.
    EXPECT_EQ(m_db->selectRows<db::IndependentTask>().size(), 1);
    EXPECT_EQ(m_db->selectRows<db::GlobalOrder>().size(), 1);
    EXPECT_EQ(m_db->selectRows<db::GlobalOrder>().first().entityUuid, other);
    EXPECT_TRUE(pendingIds().isEmpty());
}

TEST_F(TaskOperationsTest, AShownReminderIsWithdrawnWhenItsTaskIsDeletedForGood)
{
    const Uuid uuid = store().addTask(formOn(june1, 11, 0), std::nullopt);
    // The clock is set to exactly the reminder's time, which already counts as due. After firing,
    // the notification is shown and no longer pending, so it has to be closed rather than
    // unscheduled.
    clock.setMillis(DateTime::fromCivil(berlin, 2024, 6, 1, 11).epochMillis());
    ASSERT_EQ(facility.fireDue(), 1);
    store().deleteTaskForever(uuid);
    EXPECT_EQ(backend.closed(), (QList<qint32>{uuid.tailInt32()}));
}

TEST_F(TaskOperationsTest, AFailedDeleteForGoodLeavesTheTaskAndItsReminder)
{
    const Uuid parent = addWithReminder(withReminder(taskOn(june2, 9)));
    add(withParent(taskOn(june2), parent));
    m_db->setStatementObserver([](const QString &sql) {
        if (sql.contains(QStringLiteral("DELETE FROM \"independent_tasks\"")))
            throw StateError(QStringLiteral("disk full"));
    });
    EXPECT_THROW(store().deleteTaskForever(parent), StateError);
    m_db->setStatementObserver({});
    EXPECT_EQ(count("independent_tasks"), 2);
    EXPECT_EQ(count("global_orders"), 2);
    // The reminders are cancelled after the rows are deleted. A cancelled notification cannot be
    // rolled back with the transaction, so cancelling first would leave a living task without its
    // reminder.
    EXPECT_EQ(pendingIds(), (QList<qint32>{parent.tailInt32()}));
    EXPECT_TRUE(backend.closed().isEmpty());
}

// --- taps ---

TEST_F(TaskOperationsTest, ATapOnAReminderOpensTheTasksEditor)
{
    FakeRouteOpener router;
    NotificationService::instance().attachRouter(&router);
    const Uuid uuid = store().addTask(formOn(june1, 11, 0), std::nullopt);
    clock.setMillis(DateTime::fromCivil(berlin, 2024, 6, 1, 11).epochMillis());
    EXPECT_EQ(facility.fireDue(), 1);
    ASSERT_TRUE(backend.tap(uuid.tailInt32()));
    // The tap carries just the notification id. The route comes from the payload stored with the
    // notification, which names the task by the same URL text.
    EXPECT_EQ(router.pushed, (QList<QString>{QStringLiteral("/task/%1/edit").arg(uuid.toUrlText())}));
}

// --- the day item actions ---

TEST_F(TaskOperationsTest, TheDayItemActionsRunOnTheEventLoopAndReportFailures)
{
    QStringList failures;
    StoreTaskActions actions(store(), [&](const QString &message) { failures << message; });
    const Uuid uuid = add(taskOn(june2));
    actions.toggleTaskDone(item(uuid));
    actions.copyTask(id('x'));
    // Nothing has happened yet: the actions are queued and run when events are processed. A caller
    // must not expect the row to have changed on return.
    EXPECT_FALSE(row(uuid).done);
    QCoreApplication::processEvents();
    EXPECT_TRUE(row(uuid).done);
    // The error of the queued copy reaches the callback as text. It does not escape from
    // processEvents, and it does not stop the toggle that was queued beside it.
    EXPECT_EQ(failures, (QStringList{QStringLiteral("Task not found")}));

    actions.deleteTask(DayItemKind::task, uuid);
    actions.restoreTask(DayItemKind::task, uuid);
    // The argument item(uuid) is read now, before the queued delete and restore have run. The four
    // actions then run in the order of the calls, ending with the row gone and no further failure.
    actions.moveTaskToDate(item(uuid), dayOf(june3));
    actions.deleteTaskForever(uuid);
    QCoreApplication::processEvents();
    EXPECT_EQ(count("independent_tasks"), 0);
    EXPECT_EQ(failures.size(), 1);
}

// --- the editors' saving ---

TEST_F(TaskOperationsTest, SavingAnEditedTaskKeepsItsReminderAndCarriesTheDateToItsSubTasks)
{
    const Uuid uuid = addWithReminder(withReminder(taskOn(june2, 9)));
    const Uuid child = add(withParent(taskOn(june2), uuid));
    TaskEditState state(stored(uuid));
    state.setContent(QStringLiteral("Call the office"));
    state.setDate(dayOf(june3));
    // Saving covers more than the row: the new date goes to the child, and the reminder moves to
    // 09:00 on june3 under the new title. The id stays the same because it depends on the uuid.
    saveTaskEdits(store(), state);
    EXPECT_EQ(row(uuid).content, "Call the office");
    EXPECT_EQ(row(child).localDate, "2024-06-03");
    ASSERT_TRUE(pendingFor(uuid));
    EXPECT_EQ(pendingFor(uuid)->notification.title, "Call the office");
    EXPECT_EQ(pendingFor(uuid)->at.epochMillis(), DateTime::fromCivil(berlin, 2024, 6, 3, 9).epochMillis());
    EXPECT_EQ(row(uuid).notificationId, uuid.tailInt32());
}

// --- after a start ---

TEST_F(TaskOperationsTest, RearmingSchedulesTheHeldRemindersAgainAndClearsThoseWhoseTimeHasPassed)
{
    const Uuid due = addWithReminder(withReminder(taskOn(june2, 9)));
    const Uuid done = addWithReminder(withReminder(taskOn(june2, 10)));
    store().toggleTaskDone(item(done));
    // A reminder whose time went by while the program was not running.
    const Uuid passed = add(withReminder(taskOn(june1, 0)));
    // The fixture's add schedules nothing, so the id is written by hand. The row now claims a
    // reminder at midnight of june1, which is already past for the test clock.
    repo().setNotificationId(passed, passed.tailInt32());
    // Timers do not outlive the program: nothing waits after a start.
    NotificationService::instance().cancel(due.tailInt32());
    ASSERT_TRUE(pendingIds().isEmpty());

    // One of three: the done task lost its id when it was toggled, and the passed one is cleared
    // instead of scheduled.
    EXPECT_EQ(store().rearmTaskReminders(), 1);
    EXPECT_EQ(pendingIds(), QList<qint32>{due.tailInt32()});
    EXPECT_EQ(row(due).notificationId, due.tailInt32());
    EXPECT_EQ(row(passed).notificationId, std::nullopt);
    EXPECT_EQ(row(done).notificationId, std::nullopt);
}
