/*
 * Makes the unsaved duplicates that editors open: each step clones a record, clears its id and
 * wraps the result in a new holder flagged as a copy.
 */
#include "model/edit_draft.h"

#include <limits>

namespace zmk {

Task copyOfTask(const Task &source)
{
    // Other tasks are not renumbered here: a copy of order number 7 gets 8 even if another task
    // already has 8.
    return source.copyWith([](Task &t) {
        t.uuid = absent;
        // The copy goes just below its source; the last order number has nothing below it.
        if (t.seq < std::numeric_limits<qint64>::max())
            t.seq += 1;
        t.done = false;
        t.completedAt = absent;
        t.updatedAt = absent;
        t.notificationId = absent;
    });
}

TaskDraftNotifier copyTaskDraft(const TaskDraftNotifier &source)
{
    // The clone becomes both initial value and draft, so only the `true` flag makes hasChanges()
    // report it before an edit.
    return TaskDraftNotifier(copyOfTask(source.draft()), true);
}

ProgressDraftNotifier copyProgressDraft(const ProgressDraftNotifier &source)
{
    return ProgressDraftNotifier(source.draft().copyWith([](ProgressDebtModel &p) { p.uuid = Uuid(); }), true);
}

PlanCatgDraftNotifier copyPlanCatgDraft(const PlanCatgDraftNotifier &source)
{
    return PlanCatgDraftNotifier(source.initial().copyWith([](PlanCatg &c) { c.uuid = Uuid(); }), true);
}

} // namespace zmk
