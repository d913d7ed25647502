/*
 * Holds a copy of the list filter for QML: the subscription made in attach() writes each filter it
 * receives into m_filter and emits the one signal that all properties share.
 */
#include "ui/controls/active_filter_model.h"

#include "state/engine_scope.h"
#include "state/list_filter.h"

#include <QQmlEngine>

namespace zmk {

ActiveFilterModel::ActiveFilterModel(QObject *parent) : QObject(parent) {}

ActiveFilterModel::~ActiveFilterModel() = default;

void ActiveFilterModel::componentComplete()
{
    // The engine's scope is looked up only when attach() has not set one already, so a scope given
    // earlier stays in place.
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void ActiveFilterModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_subscription = scope.listen(
        filterProvider,
        [this](const SearchModel &filter) {
            m_filter = filter;
            Q_EMIT filterChanged();
        },
        true);
}

QString ActiveFilterModel::plan() const
{
    // A key that is set but zero reads as no plan, the same as an unset one.
    return m_filter.planPk && !m_filter.planPk->isZero() ? m_filter.planPk->toCanonicalText() : QString();
}

QString ActiveFilterModel::progress() const
{
    return m_filter.pgrId && !m_filter.pgrId->isZero() ? m_filter.pgrId->toCanonicalText() : QString();
}

void ActiveFilterModel::reset()
{
    if (m_scope)
        m_scope->notifier(filterProvider)->plain().reset();
}

} // namespace zmk
