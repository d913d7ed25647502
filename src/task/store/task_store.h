#pragma once

// The task store's operations behind the day views, the editors and the quick-add form: adding,
// completing, deleting, restoring, copying, materialising and moving tasks, each keeping the task's
// reminder and its progress account in line.
//
// Reminders: a task due one (Task::needsReminder: a reminder style, a date, a start time, no parent)
// gets its notification scheduled through the context's NotificationService and the id stored in its
// row; a task that is done, deleted, moved or loses its reminder has it cancelled and the id cleared.
// Whenever a reminder is actually to be scheduled or cancelled and the context has no service, the
// operation fails with the StateError notificationServiceNotConfigured; the steps before stay done.
//
// Transactions: the operations that the editors and the day view's bulk actions call for one user action store
// all their database writes in one transaction, through writeTogether: saving an edited task (saveTaskEdits),
// copying (copyTask, duplicateTask), deleting and restoring (deleteTask, restoreTask), the selection's delete
// (the day view's store) and the task import. Inside writeTogether a reminder to cancel has its stored id
// cleared in the transaction, and the notifications are cancelled and scheduled only after the commit, in the
// order asked, each newly scheduled id stored right after (a write of its own: the id is all it changes). A
// rollback drops them, so the rows, the progress logs and the reminders all stay as they were. The missing
// service is found inside the transaction, so it too rolls the writes back.
// The other operations' steps are separate writes unless said otherwise; every operation is synchronous on
// the owning thread.

#include "database/app_database.h"
#include "database/day_repositories.h"
#include "model/enums.h"
#include "model/task.h"
#include "model/uuid.h"
#include "plan/plan.h"
#include "plan/task_wrapper.h"
#include "progress/progress_changes.h"
#include "task/shortcuts/task_shortcuts.h"
#include "task/task_actions.h"
#include "task/task_edit_state.h"
#include "task/temp_item.h"

#include <QList>
#include <functional>
#include <optional>
#include <type_traits>

namespace zmk {

// The stored task made from a potential task and the plan that proposed it: no uuid, no parent, the
// plan's progress link and zone, the proposal's content, day (none for the placeholder day), start time,
// order number and deleted flag, the plan rule's style, assignment and tags, created now, not done, no
// notification id, sync version 0, pending, no last modifier, synced.
Task taskFromPTask(const PTask &pTask, const Plan &plan);

class TaskStore final : public TaskDateSource, public TaskFinder, public TaskEditStore
{
public:
    explicit TaskStore(db::AppDatabase &db) : m_db(db), m_tasks(db::TaskRepository::of(db)) {}

    db::AppDatabase &database() const { return m_db; }
    db::TaskRepository &tasks() { return m_tasks; }

    // Runs `writes` in one transaction and returns what they return; the reminders they schedule or cancel follow
    // after the commit (see the header's note). A call inside another joins it: its reminders wait for the
    // outermost commit.
    template<typename F> auto writeTogether(F &&writes) -> std::invoke_result_t<F &>
    {
        if (m_held)
            return m_db.transaction(std::forward<F>(writes));
        QList<HeldReminder> held;
        m_held = &held;
        struct Release
        {
            QList<HeldReminder> *&held;
            ~Release() { held = nullptr; }
        };
        if constexpr (std::is_void_v<std::invoke_result_t<F &>>) {
            {
                Release release{m_held};
                m_db.transaction(std::forward<F>(writes));
            }
            applyHeld(held);
        } else {
            std::optional<std::invoke_result_t<F &>> result;
            {
                Release release{m_held};
                result.emplace(m_db.transaction(std::forward<F>(writes)));
            }
            applyHeld(held);
            return std::move(*result);
        }
    }
    // The editor's transaction (writeTogether).
    void writeTogether(const std::function<void()> &writes) override { writeTogether<>(writes); }

    // The progress history's earliest task day (db::TaskRepository::earliestTaskDate).
    std::optional<CivilDate> earliestTaskDate(const QString &zoneName) override
    {
        return m_tasks.earliestTaskDate(zoneName);
    }
    // The shortcuts' look-up: the stored task with its order number.
    std::optional<Task> findTaskByUuid(const Uuid &taskUuid) override { return m_tasks.findByUuidWithSeq(taskUuid); }

    // --- the editors' saving (saveTaskEdits) ---

    void recordTaskProgressChange(const Task &stored, const Task &edited) override;
    void updateTask(const Task &task) override { m_tasks.updateTask(task); }
    QList<Task> childTasks(const Uuid &parent, bool includeDeleted) override;
    void updatePTask(const PTask &pTask) override;

    // --- reminders ---

    // Schedules the reminder of a task that is due one and stores its id (none when its time has passed);
    // nothing for any other task.
    void scheduleTaskReminder(const Task &task);
    // Cancels the task's notification and clears its stored id; nothing when it holds no id.
    void cancelTaskReminder(const Task &task);
    // Brings the notification in line with a saved edit: cancelled when the task became done or lost its
    // reminder, scheduled when it became undone or gained one; with the reminder on before and after,
    // scheduled again when the date, start time or content changed (not for a zone alone).
    void updateTaskReminder(const Task &before, const Task &after) override;

    // Schedules again, after a start, the reminders the stored tasks hold: every task that is neither done
    // nor deleted and has a notification id. A reminder whose time has passed, or a task no longer due
    // one, has its id cleared. Returns how many were scheduled.
    int rearmTaskReminders();
    // After another process (the home-screen widget's) changed the stored tasks: this process's reminders follow
    // them again. A pending reminder of a task that is gone, done, deleted or holds no notification id any more is
    // cancelled (its timer lives here, not in the process that changed the task), then rearmTaskReminders arms
    // every one the tasks hold (a task added elsewhere among them). Countdown notifications are left alone.
    int resyncTaskReminders();

    // --- progress ---

    // Records `count` times the task's time taken (zero without one) and `count` on the task's progress
    // account; nothing for a task without account or whose account was deleted for good.
    void recordTaskProgress(const Task &task, qint64 count, ProgressLogReason reason);

    // --- day lists and order numbers ---

    // The day's stored tasks and (for a date) its potential tasks, stored tasks first, ordered by seq;
    // only the items without a parent unless `wholeList`; deleted ones only when asked.
    QList<TaskWrapper> dayTasksWithPotential(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                             bool wholeList = true, bool includeDeleted = false);
    // The number of a new top-level task of the day: seqAfterLast over the day's live top-level items,
    // kFirstDaySeq for an empty list; when there is no room the day is renumbered first and the result is
    // kFirstDaySeq. The undated list appends: the last number + 1024 (the midpoint towards 2^32 near it); only
    // when that leaves no room above the last item is the list renumbered, and the new task still goes last
    // (after the renumbered last item).
    qint64 nextSeqForDay(const std::optional<DateTime> &date, const std::optional<QString> &zone);
    // The number of a new sub-task: seqAfterLast over its siblings in the day, else the parent's number +
    // 128, at least the parent's + 64; renumbering as nextSeqForDay. A parent outside the day is read
    // from the store; an unknown parent gives nextSeqForDay.
    qint64 seqAfterParent(const std::optional<DateTime> &date, const std::optional<QString> &zone, const Uuid &parent);

    // --- operations ---

    // A new task from the quick-add form: its date (the form's own date marker stands for `defaultDate`),
    // its start time on that date, a style holding only the time taken and the reminder flag, the form's
    // zone and progress link (reason proposed unless planned), under `parent` when given, numbered for
    // its day in `dayZone`. Numbered, stored and its progress change (+1, planned or proposed) recorded in one
    // transaction; its reminder after the commit.
    Uuid addTask(const TempItemState &request, const std::optional<QString> &dayZone,
                 const std::optional<DateTime> &defaultDate = std::nullopt,
                 const std::optional<Uuid> &parent = std::nullopt);
    // "Abandon" of a potential task (it and its potential sub-items abandoned); for a task, in one
    // transaction: its progress change (-1, taskDeleted) and its reminder's id cleared when it is stored, then
    // it and its direct sub-tasks marked deleted; the notification is cancelled after the commit.
    void deleteTask(DayItemKind kind, const Uuid &uuid);
    // Undoes deleteTask: for a task, in one transaction, when stored, its progress change (+1, taskRestored),
    // then it and its direct sub-tasks un-deleted; its reminder scheduled after the commit. A potential task and
    // its sub-items become neither deleted nor abandoned.
    void restoreTask(DayItemKind kind, const Uuid &uuid);
    // "Cancel" of a potential task: it and its potential sub-items marked deleted.
    void flagPTask(const Uuid &uuid);
    // Flips the done flag of a task item (the one the item holds): the stored task is updated with the
    // completion time (now) or without one, its reminder cancelled or scheduled again, then each direct
    // sub-task (deleted ones too) whose flag differs gets the same flag and time. Nothing for a potential
    // task or a task no longer stored.
    void toggleTaskDone(const TaskWrapper &item);
    // Stores a potential task (read afresh when still stored) and those of its direct potential sub-items
    // whose plan still exists as tasks under it, and marks the potential ones deleted, in one
    // transaction; then schedules the new task's reminder when it is due one.
    void materializePTask(const PTask &pTask, const Plan &plan);
    // Stores a copy of the task ("Clone - " and its content, not done, no notification id of the
    // source's) numbered three above the source and records its progress change (+1, taskCopied), in one
    // transaction, then schedules its reminder; returns its uuid. StateError "Task not found" when no task
    // has the uuid.
    Uuid copyTask(const Uuid &uuid);
    // "Create Task for Today" of a plan editor: the plan as edited (Plan::toTaskOn of `now`, the settings' current
    // time, in `settingsZone` for a plan without zone) with the reason proposed beside its account, numbered at the
    // end of its day (in its own zone, else the settings'), stored, then its progress change (+1, proposed) and its
    // reminder. Returns the new task's uuid.
    Uuid createTaskTodayFromPlan(const Plan &plan, const DateTime &now, const std::optional<QString> &settingsZone);
    // "Create Plan" of a task editor: toPlan of the task as edited, stored with PlanRepository::addPlan (the plan
    // limit applies; nothing is stored when it refuses). The task itself stays as it is. Returns the plan's uuid.
    Uuid createPlanFromTask(const Task &task);
    // The task editor's "Copy" of a copy page: stores the copy-mode draft with its order number + 2 and no
    // notification id (insertTask gives it its own uuid) and records its progress change (+1, taskCopied), in
    // one transaction, then schedules its reminder; returns the new uuid. A virtual task's draft is refused with the StateError
    // "PTask draft not supported".
    Uuid duplicateTask(const EntityEditState &draft);
    // Deletes the task for good with every task below it and all their order rows, in one transaction;
    // right after that commit the notifications the removed tasks held are cancelled (a failed delete
    // leaves the reminders as they were). No progress change is recorded.
    void deleteTaskForever(const Uuid &uuid);

    // Moves a task item to the date: its reminder cancelled when due one, the task updated with the
    // date, the reminder scheduled again, then its live sub-tasks moved with moveTasks. Nothing for a
    // potential task or a task no longer stored.
    void moveItemToDate(const TaskWrapper &item, const DateTime &date);
    // Moves the tasks and the whole tree of live tasks below them, level by level, to the date (none: no
    // date), cancelling the reminders due before each level moves and scheduling them after
    // (db::TaskDao::moveToDate for the rows; `zone` places absolute tasks without a zone of their own).
    // Each task moves once, even when the stored parents form a loop.
    void moveTasks(const QList<Uuid> &uuids, const std::optional<DateTime> &date, const std::optional<QString> &zone);

private:
    // A reminder change asked for inside writeTogether, made after the commit.
    struct HeldReminder
    {
        // A cancel of `notificationId`, or a schedule of `task`.
        bool schedule = false;
        qint32 notificationId = 0;
        Task task;
    };
    void applyHeld(const QList<HeldReminder> &held);

    db::AppDatabase &m_db;
    db::TaskRepository &m_tasks;
    // The changes held by the running writeTogether; none outside one.
    QList<HeldReminder> *m_held = nullptr;
};

} // namespace zmk
