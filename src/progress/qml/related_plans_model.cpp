#include "progress/qml/related_plans_model.h"

#include "plan_edit/qml/plan_value.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "progress/progress_providers.h"
#include "progress/related_plans.h"
#include "state/engine_scope.h"
#include "state/list_filter.h"

#include <QQmlEngine>

namespace zmk {

namespace {

double millisOf(Duration d)
{
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

} // namespace

RelatedPlansModel::RelatedPlansModel(QObject *parent) : QObject(parent) {}

void RelatedPlansModel::componentComplete()
{
    m_scope = engineScope(qmlEngine(this));
    if (!m_scope)
        return;
    m_filterSub = m_scope->listen(
        filterProvider,
        [this](const SearchModel &filter) {
            m_filter = filter;
            show();
        },
        true);
    watch();
}

void RelatedPlansModel::setProgressId(const QString &id)
{
    if (id == m_progressId)
        return;
    m_progressId = id;
    watch();
}

void RelatedPlansModel::watch()
{
    m_list = {};
    m_all.clear();
    m_error.clear();
    m_loading = true;
    if (m_scope && !m_progressId.isEmpty()) {
        try {
            m_list = m_scope->listen(
                plansOfProgressProvider(Uuid::fromUrlText(m_progressId)),
                [this](const AsyncValue<QList<Plan>> &list) {
                    m_loading = list.isLoading() && !list.hasData();
                    m_error = list.hasError() ? describeError(list.error()) : QString();
                    m_all = list.hasData() ? list.requireValue() : QList<Plan>{};
                    show();
                },
                true);
        } catch (const std::exception &) {
            m_loading = false;
            m_error = describeError(std::current_exception());
        }
    }
    show();
}

void RelatedPlansModel::show()
{
    m_shown = shownPlans(m_all, m_filter.showHidden);
    Q_EMIT changed();
}

QVariantList RelatedPlansModel::plans() const
{
    QVariantList out;
    for (const Plan &plan : m_shown)
        out.append(PlanValue::wrap(plan));
    return out;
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
