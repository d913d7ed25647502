/*
 * Carries out the user's operations on tasks and keeps the order numbers, progress accounts and
 * reminders in step with the rows. An operation typically reads the stored task, writes the row,
 * records progress and then schedules or cancels the reminder, whose notification id is stored
 * back on the task. While m_held is set, reminder changes are collected there instead of reaching
 * the notification service, and applyHeld plays such a list in order. New tasks get their number
 * from nextSeqForDay or seqAfterParent, which may renumber the whole day on the way. Operations on
 * a parent also reach its subtasks where the change concerns them.
 */
#include "task/store/task_store.h"

#include "database/dao.h"
#include "database/plan_repository.h"
#include "database/ptask_repository.h"
#include "database/query.h"
#include "database/record_rows.h"
#include "plan/day_time.h"
#include "platform/errors.h"
#include "progress/progress_changes.h"
#include "progress/progress_repository.h"
#include "progress/task_progress.h"
#include "service/local_notifications.h"
#include "service/notification_payload.h"
#include "service/notification_service.h"
#include "task/day_tasks.h"
#include "task/store/order_numbers.h"

#include <QHash>
#include <QSet>

namespace zmk {

namespace {

NotificationService &notificationService()
{
    NotificationService *service = NotificationService::tryInstance();
    if (!service)
        throw StateError(notificationServiceNotConfigured);
    return *service;
}

// A task without a style has no reminder, and neither has one whose flag is anything but true.
bool hasReminderStyle(const Task &task)
{
    return task.style && task.style->reminder == true;
}

} // namespace

Task taskFromPTask(const PTask &pTask, const Plan &plan)
{
    // The placeholder instant stands for "no day", so such a potential task becomes an undated
    // task.
    std::optional<DateTime> day;
    if (!pTask.whichDay.isAtSameMomentAs(placeholderInstant()))
        day = pTask.whichDay;
    // Content, start time and order number come from the potential task, while time zone, style,
    // tag, assignment and progress link come from its plan.
    Task task = Task::create(day, {.planPk = pTask.planPk,
                                   .content = pTask.content,
                                   .startTime = pTask.startTime,
                                   .timezone = plan.timezone,
                                   .style = plan.model.style,
                                   .assign = plan.model.assign,
                                   .seq = pTask.seq,
                                   .tag = plan.model.tag,
                                   .progressId = plan.link.progressId,
                                   .pgReason = plan.link.pgReason});
    task.deleted = pTask.deleted;
    task.createdAt = DateTime::now(Zone::local());
    return task;
}

// --- the editors' saving ---------------------------------------------------------------------------

void TaskStore::recordTaskProgressChange(const Task &stored, const Task &edited)
{
    // The qualified name selects the free function; unqualified, the call would find this method
    // again and recurse.
    zmk::recordTaskProgressChange(m_db, stored, edited);
}

QList<Task> TaskStore::childTasks(const Uuid &parent, bool includeDeleted)
{
    return m_db.taskDao().childTasks(parent, includeDeleted);
}

void TaskStore::updatePTask(const PTask &pTask)
{
    db::PTaskRepository(m_db).updatePTask(pTask);
}

// --- reminders -------------------------------------------------------------------------------------

void TaskStore::scheduleTaskReminder(const Task &task)
{
    if (!task.uuid || !task.needsReminder())
        return;
    // Fetched before the hold is looked at, so a service that is not configured throws here,
    // inside the operation, and not later when the held changes are applied.
    NotificationService &service = notificationService();
    if (m_held) {
        m_held->append(HeldReminder{true, 0, task});
        return;
    }
    // The service may return no id; storing that clears an older one, so the row does not point at
    // a notification that was not scheduled.
    const std::optional<qint32> id = service.scheduleTaskReminder(task);
    m_tasks.setNotificationId(*task.uuid, id);
}

void TaskStore::cancelTaskReminder(const Task &task)
{
    if (!task.notificationId)
        return;
    // Just the call to the service is held back. The stored id is cleared below at once, within
    // the current operation.
    NotificationService &service = notificationService();
    if (m_held)
        m_held->append(HeldReminder{false, qint32(*task.notificationId), {}});
    else
        service.cancel(qint32(*task.notificationId));
    if (task.uuid)
        m_tasks.setNotificationId(*task.uuid, std::nullopt);
}

void TaskStore::applyHeld(const QList<HeldReminder> &held)
{
    if (held.isEmpty())
        return;
    NotificationService &service = notificationService();
    // List order matters: a changed reminder is held as a cancel followed by a schedule. As a
    // task's notification id derives from its uuid, both concern the same id, and the reverse
    // order would cancel the new reminder.
    for (const HeldReminder &change : held) {
        if (!change.schedule) {
            service.cancel(change.notificationId);
            continue;
        }
        m_tasks.setNotificationId(*change.task.uuid, service.scheduleTaskReminder(change.task));
    }
}

int TaskStore::rearmTaskReminders()
{
    using db::Where;
    // A stored notification id marks a task that had a reminder scheduled; done and deleted tasks
    // are left out even if they still carry one.
    const Where held = !Where::isNull(QStringLiteral("notification_id")) &&
                       Where::equals(QStringLiteral("done"), false) && Where::equals(QStringLiteral("deleted"), false);
    const QList<Task> tasks = db::readableTasks(m_db, m_db.selectRows<db::IndependentTask>(held));
    QHash<Uuid, qint32> scheduled;
    for (const ScheduledReminder &r : notificationService().rearmReminders(tasks))
        scheduled.insert(r.taskId, r.notificationId);
    // Brings the stored ids in line with the result: a task missing from it loses its id, and a
    // row is written when its id differs. A task stored with 7 and rearmed as 7 is left alone.
    for (const Task &task : tasks) {
        const auto found = scheduled.constFind(*task.uuid);
        const std::optional<qint64> id = found == scheduled.cend() ? std::nullopt : std::optional<qint64>(*found);
        if (id != task.notificationId)
            m_tasks.setNotificationId(*task.uuid, id);
    }
    return int(scheduled.size());
}

// Clears out pending reminders that no longer match a stored task before rearming. The rearming
// alone would not find them, since it starts from live, undone tasks that have a stored id.
int TaskStore::resyncTaskReminders()
{
    NotificationService &service = notificationService();
    for (const PendingNotification &pending : localNotifications().pendingNotifications()) {
        const std::optional<Uuid> taskId = taskIdFromPayload(pending.notification.payload);
        // A task's reminder has the tail of the task's uuid as its id; a countdown's end has another.
        if (!taskId || pending.notification.id != taskId->tailInt32())
            continue;
        const std::optional<Task> task = m_tasks.findByUuid(*taskId);
        if (!task || task->done || task->deleted || !task->notificationId)
            service.cancel(pending.notification.id);
    }
    return rearmTaskReminders();
}

// Picks the reminder step for an edit. A change of the done state decides first, then the reminder
// flag being switched on or off, then a new date, start time or content while it stays on.
// Cancelling takes the task before the edit, which holds the id of the scheduled notification;
// scheduling takes the one after it. Moving a reminder from 9:00 to 10:00 does both, while
// changing just the tag does neither.
void TaskStore::updateTaskReminder(const Task &before, const Task &after)
{
    if (!before.done && after.done) {
        cancelTaskReminder(before);
        return;
    }
    if (before.done && !after.done) {
        scheduleTaskReminder(after);
        return;
    }
    const bool had = hasReminderStyle(before);
    const bool has = hasReminderStyle(after);
    if (had && !has) {
        cancelTaskReminder(before);
    } else if (!had && has) {
        scheduleTaskReminder(after);
    } else if (had && has &&
               (before.date != after.date || before.startTime != after.startTime || before.content != after.content)) {
        cancelTaskReminder(before);
        scheduleTaskReminder(after);
    }
}

// --- progress --------------------------------------------------------------------------------------

void TaskStore::recordTaskProgress(const Task &task, qint64 count, ProgressLogReason reason)
{
    if (!task.link.hasProgress())
        return;
    const Uuid account = *task.link.progressId;
    // A link may outlive its account (deleted for good, here or on a peer): nothing is left to count on,
    // and the task's own operation goes on.
    if (!ProgressRepository(m_db).findByUuid(account))
        return;
    recordProgressChange(m_db, account, taskTimeTaken(task) * count, count, reason);
}

// --- day lists and order numbers -------------------------------------------------------------------

QList<TaskWrapper> TaskStore::dayTasksWithPotential(const std::optional<DateTime> &date,
                                                    const std::optional<QString> &zone, bool wholeList,
                                                    bool includeDeleted)
{
    // Potential tasks belong to a day, so the undated list is made of the user's own tasks alone.
    QList<TaskWrapper> items = mergeBySeq(m_tasks.dayTasks(date, zone, includeDeleted),
                                          date ? m_db.taskDao().potentialTaskWrappersOfDay(*date, zone, includeDeleted)
                                               : QList<TaskWrapper>());
    if (!wholeList)
        items.removeIf([](const TaskWrapper &item) { return item.hasParent(); });
    return items;
}

// Gives the number for a new top-level item; subtasks are left out of the list it looks at. It can
// rewrite the day's order rows, so treat it as a write and not as a plain query.
qint64 TaskStore::nextSeqForDay(const std::optional<DateTime> &date, const std::optional<QString> &zone)
{
    const QList<TaskWrapper> items = dayTasksWithPotential(date, zone, false);
    if (items.isEmpty())
        return kFirstDaySeq;
    // The undated list has no done tasks leading it that a new one should stay below: it appends.
    const SeqPosition position = date ? seqAfterLast(items) : seqBetween(items.last().seq(), std::nullopt);
    if (!position.renumber)
        return position.seq;
    m_db.taskDao().renumberDay(date, zone);
    if (date)
        return kFirstDaySeq;
    // Renumbered numbers lie below 2^31, so there is room after the last one again.
    return seqBetween(dayTasksWithPotential(date, zone, false).last().seq(), std::nullopt).seq;
}

// Places a new subtask among its siblings, or 128 above the parent when it is the first: a parent
// at 1000 gives 1128. A parent that is not in this day's list is looked up in the store. With
// neither parent nor siblings, the subtask is numbered like a top-level item.
qint64 TaskStore::seqAfterParent(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                 const Uuid &parent)
{
    const QList<TaskWrapper> items = dayTasksWithPotential(date, zone);
    QList<TaskWrapper> siblings;
    std::optional<qint64> parentSeq;
    for (const TaskWrapper &item : items) {
        if (item.parentId() == parent)
            siblings << item;
        else if (item.uuid() == parent)
            parentSeq = item.seq();
    }
    if (!parentSeq) {
        if (const std::optional<Task> stored = m_tasks.findByUuidWithSeq(parent))
            parentSeq = stored->seq;
    }
    if (!parentSeq && siblings.isEmpty())
        return nextSeqForDay(date, zone);
    SeqPosition position = siblings.isEmpty() ? SeqPosition{*parentSeq + 128, false} : seqAfterLast(siblings);
    // Siblings can lie below their parent, for instance after the parent was moved. The subtask
    // still has to sort after the parent: at 1000, a computed 200 becomes 1064.
    if (parentSeq && position.seq < *parentSeq)
        position.seq = *parentSeq + 64;
    if (!position.renumber)
        return position.seq;
    m_db.taskDao().renumberDay(date, zone);
    return kFirstDaySeq;
}

// --- operations ------------------------------------------------------------------------------------

Uuid TaskStore::addTask(const TempItemState &request, const std::optional<QString> &dayZone,
                        const std::optional<DateTime> &defaultDate, const std::optional<Uuid> &parent)
{
    std::optional<DateTime> date = request.selectedDate;
    // The marker means the user picked no date, so the caller's default applies. A request with no
    // date at all stays undated.
    if (date && *date == TempItemState::unsetDateMarker())
        date = defaultDate;
    std::optional<DateTime> startTime = request.selectedTime;
    // The picked time may carry another day, so it is put on the task's date: 9:30 picked on 3 May
    // for a task of 7 May becomes 7 May, 9:30.
    if (startTime && date)
        startTime = withDate(*startTime, date->year(), date->month(), date->day());
    const std::optional<Uuid> parentId = idOrNone(parent);

    StyleModel style;
    style.timeTaken = request.timeTaken;
    style.reminder = request.reminder;
    // The numbering (which may renumber the day) belongs to the same transaction as the insert.
    return writeTogether([&] {
        Task task = Task::create(
            date, {.content = request.content,
                   .startTime = startTime,
                   .timezone = request.timezone,
                   .style = style,
                   .seq = parentId ? seqAfterParent(date, dayZone, *parentId) : nextSeqForDay(date, dayZone),
                   .parentId = parentId,
                   .progressId = idOrNone(request.progressId),
                   .pgReason = request.pgReason,
                   .enableSync = request.enableSync});
        // The new uuid goes into the task before the reminder step, which returns at once for a
        // task without one.
        task.uuid = m_tasks.insertTask(task);
        recordTaskProgress(
            task, 1, request.pgReason == PgReason::planned ? ProgressLogReason::planned : ProgressLogReason::proposed);
        scheduleTaskReminder(task);
        return *task.uuid;
    });
}

void TaskStore::deleteTask(DayItemKind kind, const Uuid &uuid)
{
    if (kind == DayItemKind::potentialTask) {
        m_db.potentialTaskDao().softDelete(uuid);
        return;
    }
    writeTogether([&] {
        // Progress and reminder are settled from the row as it was before the deletion, while it
        // still has its notification id.
        if (const std::optional<Task> task = m_tasks.findByUuid(uuid)) {
            recordTaskProgress(*task, -1, ProgressLogReason::taskDeleted);
            cancelTaskReminder(*task);
        }
        m_db.taskDao().markDeleted(uuid);
    });
}

void TaskStore::restoreTask(DayItemKind kind, const Uuid &uuid)
{
    if (kind == DayItemKind::potentialTask) {
        m_db.potentialTaskDao().markRestored(uuid);
        return;
    }
    writeTogether([&] {
        if (const std::optional<Task> task = m_tasks.findByUuid(uuid)) {
            // Counterpart of the -1 recorded by deleteTask, so deleting and restoring a task
            // leaves its progress count where it was.
            recordTaskProgress(*task, 1, ProgressLogReason::taskRestored);
            scheduleTaskReminder(*task);
        }
        m_db.taskDao().markRestored(uuid);
    });
}

void TaskStore::flagPTask(const Uuid &uuid)
{
    m_db.potentialTaskDao().markDeleted(uuid);
}

void TaskStore::toggleTaskDone(const TaskWrapper &item)
{
    const WrappedTask *held = item.asTask();
    if (!held || !held->task.uuid)
        return;
    // The new state is the opposite of what the item shows, not of what is stored. If a stale item
    // still shows the task as open when it is already done, the toggle leaves it done. The other
    // fields come from the stored row, so the stale item cannot overwrite them.
    const bool done = !held->task.done;
    const std::optional<Task> stored = m_tasks.findByUuidWithSeq(*held->task.uuid);
    if (!stored)
        return;
    const std::optional<DateTime> completedAt =
        done ? std::optional<DateTime>(DateTime::now(Zone::local())) : std::nullopt;
    const auto finished = [&](const Task &task) {
        return task.copyWith([&](Task &t) {
            t.done = done;
            t.completedAt = completedAt;
        });
    };
    const Task updated = finished(*stored);
    // Written before the reminder step, because updateTask stores every column, the old
    // notification id included. In the reverse order it would bring back the id that
    // cancelTaskReminder has just cleared.
    m_tasks.updateTask(updated);
    if (done)
        cancelTaskReminder(*stored);
    else
        scheduleTaskReminder(updated);
    // The direct subtasks follow the parent, deleted ones included, and share its completion time.
    // Those already in the new state are skipped and so keep their own time.
    for (const Task &child : m_db.taskDao().childTasks(*stored->uuid, true)) {
        if (child.done != done)
            m_tasks.updateTask(finished(child));
    }
}

// Turns a potential task and its sub-items into stored tasks. The stored version is preferred over
// the given one, which may be out of date; the given one serves when it has no uuid or its row is
// not found.
void TaskStore::materializePTask(const PTask &given, const Plan &plan)
{
    std::optional<PTask> fresh;
    if (given.uuid)
        fresh = m_db.potentialTaskDao().findPTask(*given.uuid);
    const PTask &pTask = fresh ? *fresh : given;
    Task task = taskFromPTask(pTask, plan);
    const QList<PTask> subItems = pTask.uuid ? m_db.potentialTaskDao().pTasksOf(*pTask.uuid) : QList<PTask>();
    task.uuid = m_db.transaction([&] {
        const Uuid created = m_tasks.insertTask(task);
        for (const PTask &subItem : subItems) {
            const std::optional<Plan> subPlan = db::PlanRepository::of(m_db).findPlan(subItem.planPk);
            // A sub-item whose plan is gone is passed over, as taskFromPTask needs the plan for
            // style, tag and progress link.
            if (!subPlan)
                continue;
            Task subTask = taskFromPTask(subItem, *subPlan);
            subTask.link.parentId = created;
            m_tasks.insertTask(subTask);
        }
        if (pTask.uuid)
            m_db.potentialTaskDao().markDeleted(*pTask.uuid);
        return created;
    });
    // Runs after the transaction, so a rollback leaves no notification behind for a task that was
    // not stored.
    scheduleTaskReminder(task);
}

Uuid TaskStore::copyTask(const Uuid &uuid)
{
    const std::optional<Task> source = m_tasks.findByUuidWithSeq(uuid);
    if (!source)
        throw StateError(QStringLiteral("Task not found"));
    Task clone = source->clone();
    return writeTogether([&] {
        // Three above the source: past a next item that is only one or two above it.
        clone.uuid = m_tasks.insertTask(clone.copyWith([](Task &t) { t.seq += 2; }));
        recordTaskProgress(clone, 1, ProgressLogReason::taskCopied);
        scheduleTaskReminder(clone);
        return *clone.uuid;
    });
}

Uuid TaskStore::createTaskTodayFromPlan(const Plan &plan, const DateTime &now,
                                        const std::optional<QString> &settingsZone)
{
    Task task = plan.toTaskOn(now, settingsZone);
    // The link's reason is made to agree with the one recorded in the progress log below.
    if (task.link.hasProgress())
        task.link.pgReason = PgReason::proposed;
    // The day's bounds depend on the zone; the task's own takes precedence over the one from the
    // settings.
    task.seq = nextSeqForDay(task.date, task.timezone ? task.timezone : settingsZone);
    task.uuid = m_tasks.insertTask(task);
    recordTaskProgress(task, 1, ProgressLogReason::proposed);
    scheduleTaskReminder(task);
    return *task.uuid;
}

Uuid TaskStore::createPlanFromTask(const Task &task)
{
    return db::PlanRepository::of(m_db).addPlan(toPlan(task));
}

Uuid TaskStore::duplicateTask(const EntityEditState &draft)
{
    // Works from the editor's draft and not from the stored row. A draft of any other kind is
    // refused with a StateError before anything is written.
    const auto *taskDraft = dynamic_cast<const TaskEditState *>(&draft);
    if (!taskDraft)
        throw StateError(QStringLiteral("PTask draft not supported"));
    Task copy = taskDraft->draft().copyWith([](Task &t) {
        t.seq += 2;
        // The id belongs to the original's notification; kept on the copy, it would let a later
        // cancel of the copy remove the original's reminder.
        t.notificationId = std::nullopt;
    });
    return writeTogether([&] {
        copy.uuid = m_tasks.insertTask(copy);
        recordTaskProgress(copy, 1, ProgressLogReason::taskCopied);
        scheduleTaskReminder(copy);
        return *copy.uuid;
    });
}

void TaskStore::deleteTaskForever(const Uuid &uuid)
{
    // The notifications of the whole tree, read before its rows go.
    QList<qint64> notifications;
    // Walks the subtasks level by level: for A with child B and grandchild C the levels are A, B,
    // C. The set of seen uuids ends the walk even if parent links form a loop.
    QSet<Uuid> seen{uuid};
    QList<Uuid> level{uuid};
    if (const std::optional<Task> task = m_tasks.findByUuid(uuid); task && task->notificationId)
        notifications << *task->notificationId;
    while (!level.isEmpty()) {
        QList<Uuid> next;
        for (const Uuid &parent : level) {
            for (const Task &child : m_db.taskDao().childTasks(parent, true)) {
                if (seen.contains(*child.uuid))
                    continue;
                seen.insert(*child.uuid);
                next << *child.uuid;
                if (child.notificationId)
                    notifications << *child.notificationId;
            }
        }
        level = next;
    }
    m_db.taskDao().purgeTasks({uuid});
    if (notifications.isEmpty())
        return;
    // The service is called directly, as cancelTaskReminder would also update rows that no longer
    // exist. It is not needed at all when the tree had no notifications.
    NotificationService &service = notificationService();
    for (const qint64 id : notifications)
        service.cancel(qint32(id));
}

void TaskStore::moveItemToDate(const TaskWrapper &item, const DateTime &date)
{
    const WrappedTask *held = item.asTask();
    if (!held || !held->task.uuid)
        return;
    const std::optional<Task> task = m_tasks.findByUuid(*held->task.uuid);
    if (!task)
        return;
    const bool due = task->needsReminder();
    Task moved = task->copyWith([&](Task &t) { t.date = date; });
    // The old reminder is cancelled first and its id dropped from the copy too; otherwise
    // updateTask would write the cleared id back.
    if (due) {
        cancelTaskReminder(*task);
        moved.notificationId.reset();
    }
    m_tasks.updateTask(moved);
    if (due)
        scheduleTaskReminder(moved);
    QList<Uuid> children;
    for (const Task &child : m_db.taskDao().childTasks(*task->uuid))
        children << *child.uuid;
    moveTasks(children, date, std::nullopt);
}

// Moves the given tasks and their descendants one level at a time. A task enters the set when it
// is first queued, so it is moved once even if both it and its parent are in the given list.
void TaskStore::moveTasks(const QList<Uuid> &uuids, const std::optional<DateTime> &date,
                          const std::optional<QString> &zone)
{
    QSet<Uuid> moved;
    QList<Uuid> level;
    for (const Uuid &uuid : uuids) {
        if (!moved.contains(uuid)) {
            moved.insert(uuid);
            level << uuid;
        }
    }
    while (!level.isEmpty()) {
        // Reminders are cancelled from the rows before the move and scheduled from rows read again
        // after it, so the new ones use the new date.
        for (const Uuid &uuid : level) {
            if (const std::optional<Task> task = m_tasks.findByUuid(uuid); task && task->needsReminder())
                cancelTaskReminder(*task);
        }
        m_db.taskDao().moveToDate(level, date, zone);
        QList<Uuid> next;
        for (const Uuid &uuid : level) {
            if (const std::optional<Task> task = m_tasks.findByUuid(uuid); task && task->needsReminder())
                scheduleTaskReminder(*task);
            for (const Task &child : m_db.taskDao().childTasks(uuid)) {
                if (!moved.contains(*child.uuid)) {
                    moved.insert(*child.uuid);
                    next << *child.uuid;
                }
            }
        }
        level = next;
    }
}

} // namespace zmk
