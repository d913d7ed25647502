#pragma once

#include "model/draft.h"
#include "model/plan_catg.h"
#include "model/progress.h"
#include "model/task.h"

#include <utility>

namespace zmk {

// The draft holder of one editor: the value the editor started from, the draft being changed, and whether the
// holder was made by a copy step (the editor then inserts a new record instead of updating the stored one).
template<typename T> class EditDraft : public DraftNotifier<T>
{
public:
    explicit EditDraft(T entity, bool isCopy = false)
        : DraftNotifier<T>(entity), m_initial(std::move(entity)), m_isCopy(isCopy)
    {}

    const T &initial() const { return m_initial; }
    bool isCopy() const { return m_isCopy; }
    // The draft differs from the value the editor started from, or the holder is a copy: a copy is not stored yet,
    // so it counts as unsaved even before its first edit (its editor's Save stores it; leaving asks). A holder that
    // keeps more than the draft adds its own.
    virtual bool hasChanges() const { return m_isCopy || !(this->draft() == m_initial); }

private:
    T m_initial;
    bool m_isCopy;
};

using TaskDraftNotifier = EditDraft<Task>;
using ProgressDraftNotifier = EditDraft<ProgressDebtModel>;
using PlanCatgDraftNotifier = EditDraft<PlanCatg>;

// A new task made from a task: no id, the next order number, not done, no completion or update time, and no
// reminder id (two tasks sharing one would cancel each other's reminders); everything else is kept.
Task copyOfTask(const Task &source);

// The copy steps of the editors' "Copy". A task and a progress record are copied from the source's current draft
// (unsaved changes included), a plan category from the value its editor started from; the copy has no id.
TaskDraftNotifier copyTaskDraft(const TaskDraftNotifier &source);
ProgressDraftNotifier copyProgressDraft(const ProgressDraftNotifier &source);
PlanCatgDraftNotifier copyPlanCatgDraft(const PlanCatgDraftNotifier &source);

} // namespace zmk
