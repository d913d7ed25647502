#pragma once

// Ordering the tasks plans produce for a day. The day builder runs the four steps always in this order:
// sortTasksByTime, orderTasksByDependencies, placeAboutTimedTasks, bannerTasksFirst. Each step only
// reorders: it never adds, drops or changes a task.

#include "model/date_time.h"
#include "model/task.h"
#include "plan/plan.h"
#include "platform/json.h"

#include <QList>
#include <optional>

namespace zmk {

// The tasks with every sub-task right after its parent (a task is a sub-task of the task whose plan key
// is its link's parent); roots and orphans in list order, tasks whose parents form a loop last.
QList<Task> nestSubTasks(const QList<Task> &tasks);

// The tasks nested, then ordered by start time: a leading run without time stays first, and each timed
// task takes the untimed tasks after it along (a stable sort on instants).
QList<Task> sortTasksByTime(const QList<Task> &tasks);

// The tasks ordered by the "after <tag>" / "before <tag>" times of their plans: each such task goes right
// after (before) the first task carrying the tag. Unknown tags are ignored; a loop of relations is broken
// at the task whose relation closes it.
QList<Task> orderTasksByDependencies(const QList<Task> &tasks, const QList<Plan> &plans);

// The tasks whose plan's time is "about …" moved to the boundary between the other tasks nearest to that
// time on `day` (resolved with the day's tables in `timezone`). Sub-tasks and tasks placed "after" another
// serve as no boundary.
QList<Task> placeAboutTimedTasks(const DateTime &day, const QList<Task> &tasks, const QList<Plan> &plans,
                                 const std::optional<Json> &tables, const std::optional<QString> &timezone);

// The banner tasks first, then all others, each in their order.
QList<Task> bannerTasksFirst(const QList<Task> &tasks);

} // namespace zmk
