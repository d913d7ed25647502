/*
 * Writes the plan editor's state to the database. savePlanEdits hands a copy to savePlanCopy;
 * otherwise, in one transaction, planToStore settles the parent and category, the plan is updated,
 * and a changed category is passed on to the sub-plans. Updates go through
 * storePlanUnlessSelfParent, while a copy is added as a new plan.
 */
#include "plan_edit/plan_save.h"

#include "database/dao.h"
#include "database/plan_repository.h"
#include "platform/errors.h"


namespace zmk {

bool storePlanUnlessSelfParent(db::AppDatabase &db, const Plan &plan)
{
    if (plan.link.parentId && *plan.link.parentId == plan.uuid)
        return false;
    db::PlanRepository::of(db).updatePlan(plan);
    return true;
}

namespace {

// The plan to store, with the category its parent rules give it.
Plan planToStore(db::AppDatabase &db, const PlanModelDraftNotifier &state)
{
    const Plan &stored = state.plan();
    const std::optional<Uuid> parent = idOrNone(state.link().parentId);
    if (!parent)
        return state.toPlan();
    if (parent == idOrNone(stored.link.parentId))
        return state.toPlan(stored.category);
    if (const std::optional<Plan> found = db::PlanRepository::of(db).findPlan(*parent))
        return state.toPlan(found->category);
    // The built plan still names the parent that was not found, so both fields are cleared on it;
    // the editor's state is const and keeps its values.
    Plan plan = state.toPlan();
    plan.link.parentId.reset();
    plan.category.reset();
    return plan;
}

} // namespace

void savePlanEdits(db::AppDatabase &db, const PlanModelDraftNotifier &state)
{
    if (state.isCopy()) {
        savePlanCopy(db, state);
        return;
    }
    if (state.plan().isUnreadable())
        throw StateError(unreadablePlanProblem());
    db.transaction([&] {
        const Plan plan = planToStore(db, state);
        storePlanUnlessSelfParent(db, plan);
        if (!state.categoryChanged())
            return;
        for (Plan sub : db.planDao().listPlans(plan.uuid, true)) {
            // This is the category planToStore settled on, which under a parent can differ from
            // the one chosen in the editor.
            sub.category = plan.category;
            storePlanUnlessSelfParent(db, sub);
        }
    });
}

Uuid savePlanCopy(db::AppDatabase &db, const PlanModelDraftNotifier &state)
{
    // The copy's holder carries the copied plan's next order number; the new plan goes one further.
    PlanCreateOptions options;
    // If the plan copied from had 4, the holder has 5 and the new plan gets 6.
    options.seq = state.plan().seq + 1;
    options.parentId = idOrNone(state.link().parentId);
    options.progressId = idOrNone(state.link().progressId);
    options.pgReason = options.progressId ? state.link().pgReason : std::nullopt;
    options.category = idOrNone(state.category());
    options.enableSync = true;
    options.createdAt = DateTime::now(Zone::local());
    return db::PlanRepository::of(db).addPlan(Plan::create(state.draft(), options));
}

} // namespace zmk
