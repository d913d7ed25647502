#pragma once

// The rules of a category's plan list: which plans it shows under the list filter, what its count footer counts,
// and whether its rows can be dragged into a new order.

#include "model/search_model.h"
#include "plan/plan.h"

#include <QList>

namespace zmk {

// The rows of the list: the given plans in their order, without the hidden ones (a style with hide set) unless the
// filter shows hidden plans. The reorder works on these.
QList<Plan> visibleCategoryPlans(const QList<Plan> &plans, const SearchModel &filter);

// What the count footer counts, over every given plan (hidden ones too).
struct CategoryPlanCounts
{
    // The given plans.
    qsizetype plans = 0;
    // The given plans without a parent.
    qsizetype topLevel = 0;
    // The loaded sub-plans of all given plans.
    qsizetype subPlans = 0;
};
CategoryPlanCounts countCategoryPlans(const QList<Plan> &plans);

// The full list's rows can be dragged: not the plain list, and not while the filter has a query.
bool categoryPlansReorderable(bool plain, const SearchModel &filter);

} // namespace zmk
