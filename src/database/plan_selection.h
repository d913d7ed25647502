#pragma once

// Plans as the day's generation picks them: a stored plan with its number of sub-plans, their order,
// and which of them are sent to the plan evaluation.

#include "model/uuid.h"
#include "plan/plan.h"
#include "platform/sql/sql_row.h"

#include <QHash>

namespace zmk::db {

// The result column of a query of plans that holds each plan's number of sub-plans.
inline constexpr auto subPlanCountColumn = "sub_count";

// A plan from a result row that holds the plans table's columns under the prefix "plan_infos" and
// the number of its sub-plans under subPlanCountColumn (0 when NULL).
Plan toPlanWithSubCount(const sql::SqlRow &row);

// The order of plans: by order number, ascending.
int comparePlansBySeq(const Plan &a, const Plan &b);

// Whether the plan is sent to the evaluation, among the plans of `plans` (by uuid): a plan that is
// not off, has no triggers and whose parent in the list has some, takes them over; otherwise a plan
// with triggers of its own or with sub-plans. (Pack plans come as their pack renders them: the
// generation never gathers their stored rows.)
bool planNeedsEvaluation(const Plan &plan, const QHash<Uuid, Plan> &plans);

// The plans of `plans` that planNeedsEvaluation keeps, in the given order (the map is built from the same list; a
// later plan with the same uuid replaces an earlier one).
QList<Plan> selectPlansForEvaluation(const QList<Plan> &plans);

} // namespace zmk::db
