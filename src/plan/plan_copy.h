#pragma once

// Duplicates of plans and of the tasks plans propose: what a copy keeps, resets and changes.

#include "model/edit_draft.h"
#include "model/task.h"
#include "plan/plan.h"

namespace zmk {

// A new plan made from `plan`: the zero uuid (the database gives it one on insert), the next order number, not
// deleted; with `clone`, a text description (or the first text of a list) gets the prefix "Clone - ". Every other
// field is kept. A plan whose stored definition cannot be read keeps that definition as it is, so that the copy
// never stores the placeholder over it.
Plan copyForClone(const Plan &plan, bool clone = true);

// The draft holder of the plan editor: the edited plan's definition, with the plan and the links the editor shows.
class PlanModelDraftNotifier : public EditDraft<PlanModel>
{
public:
    // A holder for a stored plan: the draft is its definition; category and links come from the plan.
    static PlanModelDraftNotifier fromPlan(const Plan &plan);
    // "Copy Plan": a copy of the source's plan without the prefix, in the category the source's editor shows.
    static PlanModelDraftNotifier copyOf(const PlanModelDraftNotifier &source);

    const Plan &plan() const { return m_plan; }
    const std::optional<Uuid> &category() const { return m_category; }
    void setCategory(std::optional<Uuid> category) { m_category = std::move(category); }
    const LinkModel &link() const { return m_link; }
    void setLink(LinkModel link) { m_link = std::move(link); }

private:
    PlanModelDraftNotifier(Plan plan, bool isCopy);
    Plan m_plan;
    std::optional<Uuid> m_category;
    LinkModel m_link;
};

// The draft holder of a plan's proposed task, with the plan it belongs to.
class PTaskDraftNotifier : public EditDraft<PTask>
{
public:
    PTaskDraftNotifier(PTask task, std::optional<Plan> plan, bool isCopy = false)
        : EditDraft<PTask>(std::move(task), isCopy), m_plan(std::move(plan))
    {}
    // "Copy": from the source's current draft: no uuid, the next order number, the content prefixed
    // "Clone - "; everything else kept.
    static PTaskDraftNotifier copyOf(const PTaskDraftNotifier &source);

    const std::optional<Plan> &plan() const { return m_plan; }

private:
    std::optional<Plan> m_plan;
};

} // namespace zmk
