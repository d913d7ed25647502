#pragma once

// The plans linked to a progress account as its page counts them: each plan's time, the planned and proposed totals,
// and which plans the lists hide.

#include "model/duration.h"
#include "model/record.h"
#include "plan/plan.h"

#include <QList>

namespace zmk {

struct PlanTimeTotals
{
    Duration planned{0};
    Duration proposed{0};
    ZMK_RECORD(PlanTimeTotals, planned, proposed)
};

// The plan's own time taken when positive, else the sum of its sub-items' positive times; zero without either.
Duration planTimeOf(const Plan &plan);
// Each plan's time goes to `proposed` when its link's reason is `proposed`, otherwise to `planned`.
PlanTimeTotals planTimeTotals(const QList<Plan> &plans);
// The sum of the plans' times.
Duration totalPlanTime(const QList<Plan> &plans);
// The plans the lists show: all of them with `showHidden`, else those whose style does not hide them.
QList<Plan> shownPlans(const QList<Plan> &plans, bool showHidden);

} // namespace zmk
