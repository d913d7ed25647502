#pragma once

// The shared state of the plans page: the plans by category, the page's combined value, and whether every plan of
// the shown list is selected.

#include "model/plan_catg.h"
#include "plan_edit/plans_page.h"
#include "platform/reactive/provider.h"

namespace zmk {

// The plans by category (allCategoriesWithPlans), live; with true the empty filter takes the list filter's place.
extern const Family<StreamProvider<PlansByCategory>, bool> allCategoriesWithPlansProvider;

// The categories and the plans by category of the all-categories view.
struct PlansCombined
{
    QList<PlanCatg> categories;
    PlansByCategory plans;
    bool operator==(const PlansCombined &) const = default;
};
// Data once both have data; else the categories' error, else the plans' error; else loading.
extern const Provider<AsyncValue<PlansCombined>> combinedProvider;

// Every plan of the selected category's list (plansOfCatgProvider with the empty filter; none selected: the plans
// without category) is selected; false for an empty or unread list. Membership, not counts: a stale id does not
// make the list "all selected".
extern const Provider<bool> isAllPlansSelectedProvider;

} // namespace zmk
