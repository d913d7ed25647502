/*
 * Joins two subscriptions, the list filter and the plans of one account, into the rows of a list
 * model. Each callback stores what it received and calls show(), which filters m_all into m_shown.
 * The totals are computed from m_all on each read, so the filter does not change them.
 */
#include "progress/qml/related_plans_model.h"

#include "plan_edit/qml/plan_value.h"
#include "platform/stream.h"
#include "progress/progress_providers.h"
#include "progress/related_plans.h"
#include "state/list_filter.h"

namespace zmk {

namespace {

double millisOf(Duration d)
{
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

} // namespace

RelatedPlansModel::RelatedPlansModel(QObject *parent) : ProviderListModel(parent) {}

RelatedPlansModel::~RelatedPlansModel() = default;

void RelatedPlansModel::subscribe(ProviderContainer &scope)
{
    m_filterSub = scope.listen(
        filterProvider,
        [this](const SearchModel &filter) {
            m_filter = filter;
            show();
        },
        true);
    // An id set before there was a scope could not be listened to; this call makes up for it.
    watch();
}

void RelatedPlansModel::setProgressId(const QString &id)
{
    if (id == m_progressId)
        return;
    m_progressId = id;
    Q_EMIT progressIdChanged();
    watch();
}

void RelatedPlansModel::watch()
{
    // The old subscription and its plans go first, so the previous account's rows do not stay
    // under the new id.
    m_list = {};
    m_all.clear();
    // Without a scope or an id nothing follows this, and the model stays in the loading state.
    setState(true);
    if (scope() && !m_progressId.isEmpty()) {
        try {
            m_list = scope()->listen(
                plansOfProgressProvider(Uuid::fromUrlText(m_progressId)),
                [this](const AsyncValue<QList<Plan>> &list) {
                    setState(list.isLoading(), list.hasError() ? errorTextOf(list.error()) : QString());
                    m_all = list.hasData() ? list.requireValue() : QList<Plan>{};
                    show();
                },
                true);
        } catch (const std::exception &) {
            // An id that does not parse ends here too, shown as an error instead of endless
            // loading.
            setState(false, errorTextOf(std::current_exception()));
        }
    }
    show();
}

void RelatedPlansModel::show()
{
    // m_shown may change only between these two calls, because rows() reports its size to the
    // views.
    beginResetModel();
    m_shown = shownPlans(m_all, m_filter.showHidden);
    endResetModel();
    Q_EMIT stateChanged();
}

QVariant RelatedPlansModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size() || role != PlanRole)
        return {};
    return PlanValue::wrap(m_shown[index.row()]);
}

QHash<int, QByteArray> RelatedPlansModel::roleNames() const
{
    return {{PlanRole, "plan"}};
}

QString RelatedPlansModel::totalTimeText() const
{
    return formatDurationCompact(totalPlanTime(m_all));
}

double RelatedPlansModel::plannedMillis() const
{
    return millisOf(planTimeTotals(m_all).planned);
}

double RelatedPlansModel::proposedMillis() const
{
    return millisOf(planTimeTotals(m_all).proposed);
}

} // namespace zmk
