/*
 * Shows the rows of one provider subscription, which watch opens for the parent's uuid once both a
 * scope and a parent are there. Each delivery replaces the whole list through a model reset. A
 * move only writes to the database; the rows change when the subscription delivers the new list.
 */
#include "sub_plan_list_model.h"

#include "database/app_database.h"
#include "plan_edit/plan_edit_providers.h"
#include "plan_edit/qml/plan_value.h"
#include "state/providers.h"
#include "task/store/order_numbers.h"

#include <algorithm>

namespace zmk {

SubPlanListModel::SubPlanListModel(QObject *parent) : ScopedListModel(parent) {}

SubPlanListModel::~SubPlanListModel()
{
    // Ends the subscription while the model is still whole, since its callback captures this
    // object.
    m_list = {};
}

QVariant SubPlanListModel::plan() const
{
    return m_parent ? PlanValue::wrap(*m_parent) : QVariant();
}

void SubPlanListModel::setPlan(const QVariant &plan)
{
    const std::optional<Plan> parent = PlanValue::from(plan);
    // The same uuid keeps the running subscription, while m_parent still takes the new plan, whose
    // seq moveRow reads.
    const bool sameParent = parent && m_parent && parent->uuid == m_parent->uuid;
    m_parent = parent;
    Q_EMIT planChanged();
    if (!sameParent)
        watch();
}

int SubPlanListModel::listHeight() const
{
    // Three rows give 216, five give 360, and more stay at 360.
    return std::clamp(count() * 72, 0, 360);
}

void SubPlanListModel::watch()
{
    m_list = {};
    if (!scope() || !m_parent) {
        show(AsyncValue<QList<Plan>>::loading());
        return;
    }
    m_list = scope()->listen(
        subPlansProvider(m_parent->uuid), [this](const AsyncValue<QList<Plan>> &list) { show(list); }, true);
}

void SubPlanListModel::show(const AsyncValue<QList<Plan>> &list)
{
    // Loading and failing show nothing, as an empty list does.
    const QList<Plan> plans = list.hasData() ? list.requireValue() : QList<Plan>{};
    // Compared before m_plans is replaced; the signal waits until after the reset, so its
    // receivers read the new count.
    const bool counted = plans.size() != m_plans.size();
    beginResetModel();
    m_plans = plans;
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
}

QVariant SubPlanListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_plans.size())
        return {};
    const Plan &plan = m_plans[index.row()];
    switch (role) {
    case PlanRole:
        return PlanValue::wrap(plan);
    case UuidRole:
        return plan.uuid.toUrlText();
    default:
        return {};
    }
}

QHash<int, QByteArray> SubPlanListModel::roleNames() const
{
    return {{PlanRole, "plan"}, {UuidRole, "uuid"}};
}

void SubPlanListModel::moveRow(int from, int to)
{
    // Row numbers from QML may be out of step with the list, so both are checked before they index
    // it.
    if (!scope() || !m_parent || from < 0 || to < 0 || from >= m_plans.size() || to >= m_plans.size())
        return;
    // A copy: the write hands the watched list its new value, which replaces m_plans.
    const QList<Plan> shown = m_plans;
    reorderItem(*scope()->read(appDatabaseProvider), shown, from, to, m_parent->seq);
}

} // namespace zmk
