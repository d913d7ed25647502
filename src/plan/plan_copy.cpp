#include "plan/plan_copy.h"

namespace zmk {

Plan copyForClone(const Plan &plan, bool clone)
{
    Plan copy = plan;
    if (clone && !plan.isUnreadable()) {
        const Json &desc = plan.model.desc;
        if (desc.is_string()) {
            copy.model.desc = toJson(clonePrefix() + jsonToQString(desc));
        } else if (desc.is_array() && !desc.empty() && desc.front().is_string()) {
            Json list = desc;
            list[0] = toJson(clonePrefix() + jsonToQString(desc.front()));
            copy.model.desc = std::move(list);
        }
    }
    copy.uuid = Uuid();
    copy.seq = plan.seq + 1;
    copy.deleted = false;
    return copy;
}

PlanModelDraftNotifier::PlanModelDraftNotifier(Plan plan, bool isCopy)
    : EditDraft<PlanModel>(plan.model, isCopy), m_plan(std::move(plan)), m_category(m_plan.category),
      m_link(m_plan.link)
{
}

PlanModelDraftNotifier PlanModelDraftNotifier::fromPlan(const Plan &plan)
{
    return PlanModelDraftNotifier(plan, false);
}

PlanModelDraftNotifier PlanModelDraftNotifier::copyOf(const PlanModelDraftNotifier &source)
{
    Plan copy = copyForClone(source.plan(), false);
    // The holder starts from the plan's category, so its current one is always a choice: cleared included.
    copy.category = source.category();
    return PlanModelDraftNotifier(std::move(copy), true);
}

PTaskDraftNotifier PTaskDraftNotifier::copyOf(const PTaskDraftNotifier &source)
{
    PTask copy = source.draft();
    copy.uuid = std::nullopt;
    copy.seq = copy.seq + 1;
    copy.content = clonePrefix() + copy.content;
    return PTaskDraftNotifier(std::move(copy), source.plan(), true);
}

} // namespace zmk
