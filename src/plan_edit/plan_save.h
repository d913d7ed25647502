#pragma once

// The plan editor's writes: saving an edited plan with its parent, category and sub-plans kept consistent, storing
// a copy as a new plan, and the stored plan's JSON for the clipboard.

#include "database/app_database.h"
#include "model/uuid.h"
#include "plan/plan.h"
#include "plan/plan_copy.h"

namespace zmk {

// PlanRepository::updatePlan, except for a plan that names itself as its parent: that one is not written (a row
// whose parent is itself would hang the sub-plan walks). Answers whether the plan was written.
bool storePlanUnlessSelfParent(db::AppDatabase &db, const Plan &plan);

// The plan editor's Save for a stored plan. A plan without a parent keeps the chosen category; under its stored
// parent it keeps its stored category; under a new parent it moves into that parent's category, or, when the parent
// is gone for good, it loses parent and category (the progress link stays). When the chosen category differs from
// the stored one, every direct sub-plan, deleted ones too, takes the saved plan's category. All of it is one
// transaction: a failure part way leaves every row as it was. A copy's holder is stored by savePlanCopy instead.
// A plan whose stored definition could not be read is refused (StateError) so that nothing replaces it.
void savePlanEdits(db::AppDatabase &db, const PlanModelDraftNotifier &state);

// Stores a copy's holder as a new plan (a new uuid, now as its creation time, no pack path, sync on) with the
// draft, the chosen category, parent and progress link, ordered two after the plan it was copied from. Refused with
// PlanLimitExceededException, nothing stored, when the plan limit is reached. Answers the new plan's uuid.
Uuid savePlanCopy(db::AppDatabase &db, const PlanModelDraftNotifier &state);

} // namespace zmk
