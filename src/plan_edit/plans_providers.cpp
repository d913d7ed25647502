/*
 * Connects the plans page's queries to the provider graph. The grouped plans are a database
 * stream, combinedProvider merges its filtered form with the categories into one value, and
 * isAllPlansSelectedProvider compares the listed plans with the selection. Their values are
 * derived from what they watch, so changes belong in those sources.
 */
#include "plan_edit/plans_providers.h"

#include "database/app_database.h"
#include "database/plan_categories.h"
#include "state/list_filter.h"
#include "database/schema.h"
#include "state/providers.h"
#include "task/selection.h"
#include "task/task_providers.h"

namespace zmk {

const Family<StreamProvider<PlansByCategory>, bool> allCategoriesWithPlansProvider(
    QStringLiteral("allCategoriesWithPlansProvider"),
    [](Ref &ref, const bool &ignoreFilter) {
        // The filter is watched only when it is used, so with ignoreFilter a filter change does
        // not rebuild the stream.
        const SearchModel filter = ignoreFilter ? SearchModel() : ref.watch(filterProvider);
        db::AppDatabase *database = ref.read(appDatabaseProvider);
        // The categories table is named as well because the query sorts by the categories' order
        // numbers; moving a category changes the result without touching a plan.
        return database->watch<PlansByCategory>(
            {db::planInfosTable().name, db::planCategoriesTable().name},
            [database, filter] { return allCategoriesWithPlans(*database, filter); });
    },
    Life::autoDispose);

const Provider<AsyncValue<PlansCombined>> combinedProvider(QStringLiteral("combinedProvider"), [](Ref &ref) {
    const AsyncValue<QList<PlanCatg>> categories = ref.watch(planCatgProvider);
    const AsyncValue<PlansByCategory> plans = ref.watch(allCategoriesWithPlansProvider(false));
    // Errors are looked at before falling back to loading, so if the plans have failed while the
    // categories still load, the error shows at once.
    if (categories.hasData() && plans.hasData())
        return AsyncValue<PlansCombined>::data({categories.requireValue(), plans.requireValue()});
    if (categories.hasError())
        return AsyncValue<PlansCombined>::error(categories.error());
    if (plans.hasError())
        return AsyncValue<PlansCombined>::error(plans.error());
    return AsyncValue<PlansCombined>::loading();
});

const Provider<bool> isAllPlansSelectedProvider(QStringLiteral("isAllPlansSelectedProvider"), [](Ref &ref) {
    const std::optional<PlanCatg> category = ref.watch(selectedCatgProvider);
    const std::optional<Uuid> key = category ? std::optional<Uuid>(category->uuid) : std::nullopt;
    const AsyncValue<QList<Plan>> plans = ref.watch(plansOfCatgProvider({key, true}));
    QList<Uuid> listed;
    if (const QList<Plan> *list = plans.valueOrNull(); list && plans.hasData())
        for (const Plan &plan : *list)
            listed.append(plan.uuid);
    // With a and b listed, a selection of a, b and c gives true, and one of a and c gives false.
    return isAllSelected(listed, ref.watch(selectedPlansProvider));
});

} // namespace zmk
