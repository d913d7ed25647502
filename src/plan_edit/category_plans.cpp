/*
 * Filters and counts a category's plans and decides whether they can be reordered, without
 * changing the given list.
 */
#include "plan_edit/category_plans.h"

namespace zmk {

QList<Plan> visibleCategoryPlans(const QList<Plan> &plans, const SearchModel &filter)
{
    if (filter.showHidden)
        return plans;
    QList<Plan> out;
    // A plan without a style, or with `hide` unset, stays visible.
    for (const Plan &plan : plans)
        if (!(plan.model.style && plan.model.style->hide.value_or(false)))
            out << plan;
    return out;
}

CategoryPlanCounts countCategoryPlans(const QList<Plan> &plans)
{
    CategoryPlanCounts counts;
    counts.plans = plans.size();
    for (const Plan &plan : plans) {
        if (!plan.link.hasParent())
            ++counts.topLevel;
        // Counts direct sub-plans only; their own are not visited.
        if (plan.subs)
            counts.subPlans += plan.subs->size();
    }
    return counts;
}

bool categoryPlansReorderable(bool plain, const SearchModel &filter)
{
    return !plain && !filter.hasQuery();
}

} // namespace zmk
