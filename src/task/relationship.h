#pragma once

// The link edits of the editors' "Relationship" section and of the parent choice: the progress account, its reason
// and the parent of a task (TaskEditState), a plan's virtual task (PTaskEditState, no parent choice) and a plan (its
// draft holder, PlanModelDraftNotifier). Each edit only changes the edit state; the editor stores it on "Save".
//
// A link is absent when it has neither a parent nor a progress account; the reason exists only beside an account,
// and a new account without a reason gets the kind's usual one: planned for a plan, proposed for the task kinds. A
// task always carries a link (the empty one when absent), a virtual task may carry none, a plan keeps the three
// fields. The zero id counts as none, as everywhere.
//
// The parent candidates leave out the edited item and every item below it (its sub-items, theirs, …), so that no
// choice can make an item the parent of its own parent.

#include "model/link_model.h"
#include "model/task.h"
#include "model/uuid.h"
#include "plan/plan.h"
#include "plan/plan_copy.h"
#include "plan/task_wrapper.h"
#include "task/task_edit_state.h"

#include <QList>
#include <functional>
#include <optional>

namespace zmk {

// ---- The progress account and its reason --------------------------------------------------------------------------

// Sets the progress account (none clears it), keeping the parent: an account without reason takes the item's own
// reason, else the kind's usual one; without an account the reason goes.
void setProgress(TaskEditState &state, const std::optional<Uuid> &progress);
void setProgress(PTaskEditState &state, const std::optional<Uuid> &progress);
void setProgress(PlanModelDraftNotifier &state, const std::optional<Uuid> &progress);

// Sets the reason beside the item's progress account (a virtual task's own, else its plan's); without an account
// only the parent stays.
void setProgressReason(TaskEditState &state, PgReason reason);
void setProgressReason(PTaskEditState &state, PgReason reason);
void setProgressReason(PlanModelDraftNotifier &state, PgReason reason);

// The account and reason an item shows: a task's or plan's own; a virtual task's own link, else its plan's.
std::optional<Uuid> progressOf(const PTaskEditState &state);
std::optional<PgReason> reasonOf(const PTaskEditState &state);

// ---- The parent -------------------------------------------------------------------------------------------------

// Sets the parent (none clears it), keeping the progress account and its reason (the kind's usual one when the
// account has none).
void setParent(TaskEditState &state, const std::optional<Uuid> &parent);
void setParent(PlanModelDraftNotifier &state, const std::optional<Uuid> &parent);

// The parent of an item by its id; none for an item at the top or one not known.
using ParentLookup = std::function<std::optional<Uuid>(const Uuid &)>;

// Whether following the parents up from `item` reaches `ancestor`. The walk ends at the top, at an unknown item and
// on a loop of stored parents.
bool isBelow(const Uuid &item, const Uuid &ancestor, const ParentLookup &parentOf);

// The tasks a task may be put under: the stored tasks of `items` (the day list; plan-generated items left out), in
// the list's order, but the edited task (`edited`, none for a task not stored yet) and the tasks below it.
QList<Task> parentTaskCandidates(const QList<TaskWrapper> &items, const std::optional<Uuid> &edited,
                                 const ParentLookup &parentOf);
// The plans a plan may be put under: `plans` (the category's list) but the edited plan and the plans below it.
QList<Plan> parentPlanCandidates(const QList<Plan> &plans, const std::optional<Uuid> &edited,
                                 const ParentLookup &parentOf);
// The parents the items of a list (and their sub-items) name, as a lookup; unknown ids answer none.
ParentLookup parentsListedIn(const QList<TaskWrapper> &items);
ParentLookup parentsListedIn(const QList<Plan> &plans);
// `first`, else `second` for the ids `first` does not know.
ParentLookup parentLookupWithFallback(ParentLookup first, ParentLookup second);

} // namespace zmk
