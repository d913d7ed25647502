#pragma once

// The tasks the plans propose for a day that has not come yet (potential tasks): made from the day's built
// tasks and stored, with their order rows, for the day view to show before the day is generated.

#include "database/row_records.h"
#include "model/date_time.h"
#include "model/task.h"
#include "task/generation/day_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

namespace zmk {

namespace db {
class AppDatabase;
}

// A built task as the day's potential task: its plan (the zero id without one), link, zone, order number,
// start time, text and deleted flag, on `date`; not abandoned, not changed, no id yet.
PTask ptaskFromTaskForDay(const Task &task, const DateTime &date);

// The values of a new potential-task row under a new random (version 4) id: "absolute" with a zone,
// "floating" without; the start instant of the day at the start time (midnight without one) in the zone, or
// in the device's zone without one, 0 when there is none.
db::PotentialTasksCompanion ptaskInsertCompanion(const PTask &task);

// Stores the potential tasks, each with its order row (entity pTask, its order number), in one
// transaction; returns the new ids in list order.
QList<Uuid> insertPTasks(db::AppDatabase &db, const QList<PTask> &tasks);

// Nests the potential task under `parent`, or moves it to the top with none; sets its update time.
void setPTaskParent(db::AppDatabase &db, const Uuid &uuid, const std::optional<Uuid> &parent);

// The potential tasks of a day: the day's plans evaluated and built as for the day's real tasks, without
// the guards of the day's generation, storing no plan states and leaving the day record alone. When tasks
// were built, the day's earlier potential tasks are replaced by them in one transaction (nothing of the day
// changes when nothing was built) and the sub-tasks are nested under their parents' new rows. Returns the
// number of tasks built.
QCoro::Task<int> generatePTasksForDay(db::AppDatabase &db, DayPlanner planner, DateTime date,
                                      Logger *logger = nullptr);

} // namespace zmk
