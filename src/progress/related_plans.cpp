/*
 * Works out how much time linked plans take and which of them are listed.
 */
#include "progress/related_plans.h"

#include "plan/task_wrapper.h"

namespace zmk {

Duration planTimeOf(const Plan &plan)
{
    return TaskWrapper::pTask(plan.seq, PTask(), plan).totalTimeTaken().value_or(Duration(0));
}

PlanTimeTotals planTimeTotals(const QList<Plan> &plans)
{
    PlanTimeTotals totals;
    // Plans of 1h and 15m with another reason and a proposed one of 30m give planned 1h15m and
    // proposed 30m.
    for (const Plan &plan : plans)
        (plan.link.pgReason == PgReason::proposed ? totals.proposed : totals.planned) += planTimeOf(plan);
    return totals;
}

Duration totalPlanTime(const QList<Plan> &plans)
{
    const PlanTimeTotals totals = planTimeTotals(plans);
    return totals.planned + totals.proposed;
}

QList<Plan> shownPlans(const QList<Plan> &plans, bool showHidden)
{
    if (showHidden)
        return plans;
    QList<Plan> out;
    // A plan without a style, or whose style leaves `hide` unset, counts as visible.
    for (const Plan &plan : plans)
        if (!(plan.model.style && plan.model.style->hide.value_or(false)))
            out.append(plan);
    return out;
}

} // namespace zmk
