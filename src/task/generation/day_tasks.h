#pragma once

// Building a day's plan tasks from the inference engine's answer for that day: one task per plan whose
// state asks for one, its text rendered through the template environment or taken from a clipping
// category, its start time resolved against the day's named times; then the day's order (the four
// ordering steps of plan/day_order.h), the tasks assigned to nobody dropped, and new order numbers.
//
// Everything runs synchronously on the database's thread. Reading categories and clippings may fail
// with the database's errors; they reach the caller unchanged and no day is built.

#include "clipping/clipping_store.h"
#include "model/record.h"
#include "model/source_ref.h"
#include "model/task.h"
#include "plan/plan.h"
#include "plan/plan_state.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// The tasks of a day in their final order (new and unsaved) and the day's plan states as given.
struct DayTasks
{
    QList<Task> tasks;
    QList<PlanState> planStates;
    ZMK_RECORD(DayTasks, tasks, planStates)
};

// The jitter of the order numbers a built day's tasks get.
constexpr int kDayTaskSeqJitter = 32;

// The day's tasks from `state` (one plan state per plan, index for index; ArgumentError when the lists
// differ in length). `timezone` is the settings' zone (none or "" for the device's zone); `date` is the
// day. A task shown in the banner is done at once. Tasks assigned to nobody are ordered with the others
// and then dropped; the rest are numbered in list order with spacedSeqValues (jitter 32).
DayTasks buildTasksOfDay(const std::optional<QString> &timezone, const QList<Plan> &plans, db::AppDatabase &db,
                         const NewState &state, const DateTime &date);

// The task a plan yields on `date` in `state`, or none (beenHandled, shouldDelay). shouldOutput and
// delayOutput: the rule's style and assignment, its text (rendered with `tables`, or taken from a clipping
// category) and its "at" resolved in the plan's zone, else in `timezone`. catchException: the state's
// content, no style, the default assignment, no start time. Every task carries the date, the plan's uuid,
// order number, non-empty zone, tags and links (a progress link without reason is `proposed`).
std::optional<Task> taskFromPlanState(const Plan &plan, const DateTime &date, const PlanState &state,
                                      const std::optional<Json> &tables, const std::optional<QString> &timezone,
                                      db::AppDatabase &db);

// The text of a plan whose description names a clipping category: the content of the clipping that the
// rule's index picks, or "Clipping category not found: <name>" (missing or deleted category) or
// "Clipping category is empty: <name>"; put into the description's "format" as "content" when it has one.
QString descFromClippingCategory(const Plan &plan, db::AppDatabase &db, const SourceRef &source);

// The clipping that an index picks among the category's clippings that are not deleted, by seq: the first
// for no index or one below 1, else the (index - 1)th, counting round past the last. None for a category
// without such clippings. Only reads: the clipping's use count is left as it is.
std::optional<Clipping> pickClipping(const ClippingRepository &store, const Uuid &category,
                                     std::optional<qint64> index);

} // namespace zmk
