#pragma once

// The writes of the task store that the day's generation and the task import run: inserting tasks with
// their order rows, the order number of a new task of a day, the reminder id column, the progress a stored task records
// and the removal of a task the user abandoned. Each runs synchronously; inside a caller's transaction it
// becomes part of it.

#include "model/date_time.h"
#include "database/column_values.h"
#include "model/enums.h"
#include "model/task.h"
#include "model/uuid.h"

#include <QList>
#include <optional>

namespace zmk {

namespace db {
class AppDatabase;
}

// Adds the order row of an entity: a new random id, its order number, pending, no last modifier, synced.
void addOrder(db::AppDatabase &db, db::OrderEntityType entityType, const Uuid &entityUuid, qint64 seq);

// Inserts each task as a new row under a new random id, with its order row (entity task, the task's order
// number), in one transaction; returns the new ids in order.
QList<Uuid> insertTaskCopies(db::AppDatabase &db, const QList<Task> &tasks);

// Writes the task's reminder id (none clears it) and its update time; its sync status stays.
void setTaskNotificationId(db::AppDatabase &db, const Uuid &task, const std::optional<qint64> &notificationId);

// What a stored task adds to its progress account: its time taken times `count`, `count` times, for
// `reason`. Nothing for a task without account, or whose account no longer exists (a plan may still name
// an account that was deleted for good).
void recordTaskProgress(db::AppDatabase &db, const Task &task, qint64 count, ProgressLogReason reason);

// Removes a stored task the user had given up before it was stored: a progress change of -1 (taskDeleted),
// then the task and its direct sub-tasks marked deleted (a local write). `task` is the stored task, with
// its id.
void removeAbandonedTask(db::AppDatabase &db, const Task &task);

// The order number of a new task at the end of the undated list or of a day (after its last item, as
// seqBetween places it), 128 for an empty list. Imported tasks take their numbers from here.
qint64 nextSeqForDay(db::AppDatabase &db, const std::optional<DateTime> &date, const std::optional<QString> &zone);

} // namespace zmk
