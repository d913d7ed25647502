/*
 * Decides which plans need evaluating: those with a trigger or live sub-plans, and sub-plans that
 * rely on their parent's trigger. selectPlansForEvaluation indexes its input by uuid before
 * testing, and the test reads numberOfSubs, which toPlanWithSubCount fills from the query's count
 * column.
 */
#include "database/plan_selection.h"

#include "database/plan_rows.h"
#include "database/row_mapping.h"

namespace zmk::db {

Plan toPlanWithSubCount(const sql::SqlRow &row)
{
    Plan plan = toPlan(readRow<PlanInfo>(row, planInfosTable().name));
    plan.numberOfSubs = row.read<std::optional<qint64>>(QString::fromLatin1(subPlanCountColumn)).value_or(0);
    return plan;
}

int comparePlansBySeq(const Plan &a, const Plan &b)
{
    // Compared rather than subtracted, since a 64-bit difference may not fit the int result.
    return a.seq < b.seq ? -1 : (a.seq > b.seq ? 1 : 0);
}

bool planNeedsEvaluation(const Plan &plan, const QHash<Uuid, Plan> &plans)
{
    // The parent is sought in the given list alone; one that is not there counts as having no
    // trigger. The off flag blocks just this branch: a plan that is off but has its own trigger is
    // still selected below.
    if (!plan.model.off && plan.link.hasParent() && plan.model.trigger.isEmpty()) {
        const auto parent = plans.constFind(*plan.link.parentId);
        if (parent != plans.cend() && !parent->model.trigger.isEmpty())
            return true;
    }
    return !plan.model.trigger.isEmpty() || plan.numberOfSubs.value_or(0) > 0;
}

QList<Plan> selectPlansForEvaluation(const QList<Plan> &plans)
{
    QHash<Uuid, Plan> byUuid;
    for (const Plan &plan : plans)
        byUuid.insert(plan.uuid, plan);
    QList<Plan> out;
    for (const Plan &plan : plans)
        if (planNeedsEvaluation(plan, byUuid))
            out << plan;
    return out;
}

} // namespace zmk::db
