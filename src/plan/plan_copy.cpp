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

namespace {

bool sameLink(const LinkModel &a, const LinkModel &b)
{
    return idOrNone(a.parentId) == idOrNone(b.parentId) && idOrNone(a.progressId) == idOrNone(b.progressId) &&
           a.pgReason == b.pgReason;
}

} // namespace

void PlanModelDraftNotifier::setCategory(std::optional<Uuid> category)
{
    if (category == m_category)
        return;
    m_category = std::move(category);
    notifyListeners();
}

void PlanModelDraftNotifier::setLink(LinkModel link)
{
    if (link == m_link)
        return;
    m_link = std::move(link);
    notifyListeners();
}

QString PlanModelDraftNotifier::match() const
{
    return draft().match.value_or(QStringLiteral("any"));
}

std::optional<Duration> PlanModelDraftNotifier::timeTaken() const
{
    return draft().style ? draft().style->timeTaken : std::nullopt;
}

bool PlanModelDraftNotifier::categoryChanged() const
{
    return idOrNone(m_category) != idOrNone(m_plan.category);
}

bool PlanModelDraftNotifier::hasChanges() const
{
    return EditDraft<PlanModel>::hasChanges() || categoryChanged() || !sameLink(m_link, m_plan.link);
}

void PlanModelDraftNotifier::addTrigger(const TriggerModel &trigger)
{
    edit([&](PlanModel &m) { m.trigger.append(trigger); });
}

void PlanModelDraftNotifier::replaceTriggerAt(qsizetype index, const TriggerModel &trigger)
{
    if (index < 0 || index >= triggers().size())
        return;
    edit([&](PlanModel &m) { m.trigger[index] = trigger; });
}

void PlanModelDraftNotifier::removeTriggerAt(qsizetype index)
{
    if (index < 0 || index >= triggers().size())
        return;
    edit([&](PlanModel &m) { m.trigger.removeAt(index); });
}

void PlanModelDraftNotifier::setMatch(const QString &match)
{
    edit([&](PlanModel &m) { m.match = match; });
}

void PlanModelDraftNotifier::addTag(const QString &tag)
{
    if (tags().contains(tag))
        return;
    edit([&](PlanModel &m) { m.tag.append(tag); });
}

void PlanModelDraftNotifier::removeTag(const QString &tag)
{
    edit([&](PlanModel &m) { m.tag.removeAll(tag); });
}

void PlanModelDraftNotifier::addExcept(const QString &value)
{
    if (exceptList().contains(value))
        return;
    edit([&](PlanModel &m) { m.except = m.exceptList() << value; });
}

void PlanModelDraftNotifier::removeExcept(const QString &value)
{
    edit([&](PlanModel &m) {
        QStringList rest = m.exceptList();
        rest.removeAll(value);
        m.except = rest.isEmpty() ? std::nullopt : std::optional<QStringList>(rest);
    });
}

void PlanModelDraftNotifier::setAt(const std::optional<QString> &at)
{
    edit([&](PlanModel &m) { m.at = at ? std::optional<QString>(at->trimmed()) : std::nullopt; });
}

void PlanModelDraftNotifier::setTimeTaken(const std::optional<Duration> &timeTaken)
{
    if (!draft().style && !timeTaken)
        return;
    edit([&](PlanModel &m) {
        StyleModel style = m.style.value_or(StyleModel{});
        style.timeTaken = timeTaken;
        m.style = style;
    });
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
