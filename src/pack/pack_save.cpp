/*
 * Writes the editor's draft by one of two routes, insert or update, and hands the stored pack back
 * to the draft; only the update route goes on to the bound categories.
 */
#include "pack/pack_save.h"

#include "database/plan_categories.h"
#include "pack/pack_categories.h"
#include "pack/pack_store.h"

namespace zmk {

Uuid savePlanPackEdits(db::AppDatabase &db, PlanPackDraftNotifier &draft)
{
    PlanPack pack = draft.buildPlanPack();
    if (!pack.uuid) {
        pack.uuid = addPlanPack(db, pack);
        // The stored row holds the order number it was given; the next save updates that row.
        if (const std::optional<PlanPack> stored = findPlanPack(db, *pack.uuid))
            pack = *stored;
        draft.setStoredPack(pack);
        return *pack.uuid;
    }
    PlanPackRepository::of(db).updatePack(pack);
    // Told before the refresh, so the draft already holds the stored pack if the refresh throws.
    draft.setStoredPack(pack);
    refreshPackCategories(db, pack);
    return *pack.uuid;
}

void refreshPackCategories(db::AppDatabase &db, const PlanPack &pack)
{
    // An empty uuid would compare equal to the empty link of a category bound to no pack.
    if (!pack.uuid)
        return;
    for (const PlanCatg &category : db::PlanCategoryRepository::of(db).listCategories())
        if (category.planPack == pack.uuid)
            installPackPlans(db, category, pack);
}

} // namespace zmk
