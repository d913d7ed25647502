#include "plan_tags_model.h"

#include "state/engine_scope.h"
#include "state/plan_tags.h"

#include <QQmlEngine>

namespace zmk {

PlanTagsModel::PlanTagsModel(QObject *parent) : QObject(parent) {}

void PlanTagsModel::componentComplete()
{
    if (ProviderContainer *scope = m_attached ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void PlanTagsModel::attach(ProviderContainer &scope)
{
    m_attached = true;
    m_sub = scope.listen(
        planTagsProvider,
        [this](const AsyncValue<QStringList> &value) {
            // While the tags load (or failed) the picker lists nothing rather than a stale list.
            const QStringList tags = value.hasData() ? value.requireValue() : QStringList();
            if (tags == m_tags)
                return;
            m_tags = tags;
            Q_EMIT tagsChanged();
        },
        true);
}

} // namespace zmk
