#pragma once

// The user's tasks of a day as the day views read them: the day's rows of independent_tasks with their
// order rows, as task wrappers in their order, read once or live; and the placement of the day's own
// timed tasks among the others after a day was generated.

#include "database/dao.h"
#include "plan/task_wrapper.h"
#include "platform/logger.h"
#include "platform/stream.h"

#include <QList>
#include <QSet>
#include <optional>

namespace zmk::db {

// The day's items, in order: one `task` wrapper per row, numbered by its order row (or its own number when
// it has none), with the task read by taskFromRow under that number; no sub-items and no inferred time. A row
// that does not read is left out (readableTaskFromRow logs it once).
QList<TaskWrapper> mapTaskWrappers(AppDatabase &db, const QList<TaskRowWithOrder> &rows);

class TaskRepository
{
public:
    explicit TaskRepository(AppDatabase &db) : m_db(db) {}
    // The repository of `db`, made on first use.
    static TaskRepository &of(AppDatabase &db);
    AppDatabase &database() const { return m_db; }

    // Stores the task under a new random uuid (not its own) with its order row (the task's seq), in one
    // transaction; returns the new uuid.
    Uuid insertTask(const Task &task);
    // The same for each task in list order, all in one transaction; the new uuids in that order.
    QList<Uuid> insertTasks(const QList<Task> &tasks);
    // Writes every column of the task into its row (taskUpdateCompanion); the order row stays. ArgumentError
    // "Task id cannot be null when updating" for a task without uuid, before any write.
    void updateTask(const Task &task);

    // The stored task, deleted ones included, with its own order number; none when no row has the uuid.
    std::optional<Task> findByUuid(const Uuid &uuid) const;
    // The stored task with its order row's number (its own when it has no order row); none when no row has
    // the uuid.
    std::optional<Task> findByUuidWithSeq(const Uuid &uuid) const;

    // The tasks the sync server refused as conflicting (sync status conflict) and not deleted, in the table's own
    // order: the sync dashboard's list of tasks to resolve.
    QList<Task> listConflicted() const;

    // Stores the id of the notification last scheduled for the task, or clears it with none, and the update
    // time. The sync status stays: the id belongs to this device's notifications, and a change of it alone is
    // nothing to upload.
    void setNotificationId(const Uuid &uuid, std::optional<qint64> notificationId);

    // The earlier of the smallest date text of the live floating tasks (a text of three parts joined by "-"; a
    // part that is no whole number is a FormatError, any other shape counts as none) and the day, in the named
    // zone (the device's zone when empty), of the earliest instant of the live absolute tasks; none without
    // either.
    std::optional<CivilDate> earliestTaskDate(const QString &zoneName) const;

    // The calendar days, ascending, on which a task that is not deleted falls, from `from` on and, when `until` is
    // given, before it. A floating task (and an absolute one without an instant) falls on its date text, compared
    // as text with the texts of the two days; an absolute task on the day, in the named zone (the device's zone
    // when empty), of its instant, from 00:00 of `from` up to 00:00 of `until` there. A date text that does not read
    // as a date is skipped, with a warning on `logger` when one is given. Each query finds one day at a time
    // through its index, so the cost follows the number of days, not of tasks.
    QList<CivilDate> daysWithTasks(const CivilDate &from, const std::optional<CivilDate> &until,
                                   const QString &zoneName, Logger *logger = nullptr) const;

    // The tasks left-joined with their order rows (entity type task): with a date, the tasks of that day by
    // the day rule of taskDayFilter in `zone` (the device's zone for none or ""); without one, the undated
    // tasks (no local date and no instant). Deleted tasks only when asked. Ordered by the order row's number,
    // tasks without an order row first, then by their own number.
    RowSelect dayTasksQuery(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                            bool includeDeleted) const;
    // The rows of dayTasksQuery.
    QList<TaskRowWithOrder> dayTaskRows(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                        bool includeDeleted = false) const;
    // mapTaskWrappers of those rows, read once or live (again after every committed change of the tasks or of
    // the order rows). A row that does not read fails the read; a live list emits the error and goes on.
    QList<TaskWrapper> dayTasks(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                bool includeDeleted = false) const;
    Stream<QList<TaskWrapper>> watchDayTasks(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                             bool includeDeleted = false) const;

    // After a day's tasks were generated: the user's own timed tasks of the day (no plan, no parent, a start
    // time) moved among the others by their time of day (placeTimedIndependentTasks over the day's tasks that
    // are not deleted, in their stored order). When the order changed, every task of the day gets a new
    // order number (spacedSeqValues, jitter 16) written to its order row, inserted or updated as a local
    // write, in one transaction. Returns whether anything was renumbered.
    bool placeDayTimedTasks(const DateTime &date, const std::optional<QString> &zone);

private:
    // Whether the day holds a task that is not deleted and has no plan of its own, read without reading the
    // tasks.
    bool hasOwnTasksOnDay(const DateTime &date, const std::optional<QString> &zone) const;

    AppDatabase &m_db;
};

// The jitter of the order numbers a day's tasks get when they are placed anew.
constexpr int kDayRenumberJitter = 16;

class EventsInDayRepository
{
public:
    explicit EventsInDayRepository(AppDatabase &db) : m_db(db) {}
    // The repository of `db`, made on first use.
    static EventsInDayRepository &of(AppDatabase &db);

    // The day record of the date's local date text (no zone); none when there is none.
    std::optional<EventsInDayData> findDay(const DateTime &date) const;
    // The day record of the date, inserted first (newDayRecordValues) when there is none, in one
    // transaction. StateError when the inserted record cannot be read back.
    EventsInDayData getOrCreateDay(const DateTime &date);
    // Marks the record (by its uuid) as having its plans updated, pending for sync.
    void markPlanUpdated(const Uuid &uuid);

    // The first day the day's inference covers, in the zone (the device's for none or ""): the latest
    // record of no zone whose plans were updated, at midnight of the next day; but never earlier than three
    // days before now. Now when there is no such record (or its date does not read), when it lies before
    // 1 March 2026, or when no zone is given.
    DateTime startFrom(const std::optional<QString> &zone) const;

private:
    AppDatabase &m_db;
};

} // namespace zmk::db
