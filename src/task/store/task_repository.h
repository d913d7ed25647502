#pragma once

// The user's own tasks (independent_tasks) as the day views, the editors, the import and the progress
// pages read and write them. Row operations that several areas share live on the data-access objects
// (db::TaskDao, db::PotentialTaskDao, db::GlobalOrderDao); this is the task-level side above them.

#include "database/app_database.h"
#include "model/date_time.h"
#include "model/task.h"
#include "model/uuid.h"
#include "plan/task_wrapper.h"
#include "progress/progress_changes.h"
#include "task/shortcuts/task_shortcuts.h"

#include <QList>
#include <optional>

namespace zmk {

class TaskRepository final : public TaskDateSource, public TaskFinder
{
public:
    explicit TaskRepository(db::AppDatabase &db) : m_db(db) {}
    db::AppDatabase &database() const { return m_db; }

    // Stores the task under a new random uuid (not its own) with its order row (the task's seq), in
    // one transaction; returns the new uuid.
    Uuid insertTask(const Task &task);
    // The same for each task in list order, all in one transaction; the new uuids in that order.
    QList<Uuid> insertTasks(const QList<Task> &tasks);
    // Writes every column of the task into its row (db::taskUpdateCompanion); the order row stays.
    // ArgumentError "Task id cannot be null when updating" for a task without uuid, before any write.
    void updateTask(const Task &task);

    // The stored task, deleted ones included, with its own order number; none when no row has the uuid.
    std::optional<Task> findByUuid(const Uuid &uuid);
    // The stored task with its order row's number (its own when it has no order row); none when no row
    // has the uuid.
    std::optional<Task> findByUuidWithSeq(const Uuid &uuid);

    // Stores the id of the notification last scheduled for the task, or clears it with none, and the
    // update time. The sync status stays: the id belongs to this device's notifications, and a change
    // of it alone is nothing to upload.
    void setNotificationId(const Uuid &uuid, std::optional<qint64> notificationId);

    // The stored tasks of the day by the day rule (db::taskDayFilter), or the undated ones for none,
    // as day items by their order number (the order row's, else their own; tasks without an order row
    // first), deleted ones only when asked.
    QList<TaskWrapper> dayTaskWrappers(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                       bool includeDeleted = false);

    // The earlier of the smallest date text of the live floating tasks (a text of three parts joined by
    // "-"; a part that is no whole number is a FormatError, any other shape counts as none) and the day,
    // in the named zone (the device's zone when empty), of the earliest instant of the live absolute
    // tasks; none without either.
    std::optional<CivilDate> earliestTaskDate(const QString &zoneName) override;

    // The shortcuts' look-up: the stored task with its order number.
    std::optional<Task> findTaskByUuid(const Uuid &taskUuid) override { return findByUuidWithSeq(taskUuid); }

private:
    Uuid insertOne(const Task &task);

    db::AppDatabase &m_db;
};

} // namespace zmk
