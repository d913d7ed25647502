#pragma once

// The plans that take part in a day's generation and their states for that day: the plans gathered in
// their order, sub-plans put back under their parents, the inference engine asked for the day, and its
// answer widened by the native plan-tree pass.

#include "inference/infer_request.h"
#include "inference/native_infer.h"
#include "model/date_time.h"
#include "model/record.h"
#include "plan/plan.h"
#include "plan/plan_state.h"
#include "settings/settings_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

namespace zmk {

class Logger;
class NativeBridge;
class PlanInferClient;

namespace db {
class AppDatabase;
}

// What the plan-engine steps of a day run with: the settings in force and the inference client. The
// bridge is the native library's (the process-wide one when none is given).
struct DayPlanner
{
    SettingsModel settings;
    PlanInferClient *client = nullptr;
    NativeBridge *bridge = nullptr;
};

// The plans of a day and their states, one per plan at the same position.
struct PlansOfDay
{
    QList<Plan> plans;
    NewState state;
    ZMK_RECORD(PlansOfDay, plans, state)
};

// The plans that take part in generation, in order: the uncategorised ones, then those of each category
// that is not closed, in category order; each group by order number. A pack plan takes part only as its pack
// renders it (refreshPackCategoryPlans, for a category made from a pack): its stored row holds no more than
// its counters, so a pack plan of another category, or one whose rendering fails, takes no part.
QList<Plan> loadActivePlans(db::AppDatabase &db);

// Each plan whose parent is among the plans gets its parent's own tags (as given, so tags pass down one
// level only) followed by its own, each once, in first-seen order.
QList<Plan> withParentTags(const QList<Plan> &plans);

// The native library's view of the plans, in plan order.
QList<NativeInferPlan> planTreeNodes(const QList<Plan> &plans);

// Gathers the day's plans and asks for their states on `date`: of the active plans (sub-plans with their parents'
// tags) those that need an evaluation (db::selectPlansForEvaluation); none (and no
// request) when no plan is left. Sub-plans that stand out of place under their parent are renumbered first. With a logger the range
// asked for is logged at info level. Failures of the request, the native call and the database reach the
// caller.
QCoro::Task<std::optional<PlansOfDay>> fetchTaskOfDate(DayPlanner planner, DateTime date, db::AppDatabase &db,
                                                       Logger *logger = nullptr);

} // namespace zmk
