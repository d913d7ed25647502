/*
 * Connects list models to a provider scope and supplies the row count and error text they share. A
 * scope given through attach() before completion is kept; otherwise the engine's is used.
 */
#include "ui/controls/provider_list_model.h"

#include "platform/stream.h"
#include "state/engine_scope.h"

#include <QQmlEngine>

namespace zmk {

ScopedListModel::ScopedListModel(QObject *parent) : QAbstractListModel(parent) {}

ScopedListModel::~ScopedListModel() = default;

void ScopedListModel::componentComplete()
{
    if (ProviderContainer *scope = m_scope ? nullptr : engineScope(qmlEngine(this)))
        attach(*scope);
}

void ScopedListModel::attach(ProviderContainer &scope)
{
    // Set before subscribe(), so that overrides can already read scope().
    m_scope = &scope;
    subscribe(scope);
}

int ScopedListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, which has no children.
    return parent.isValid() ? 0 : rows();
}

ProviderListModel::ProviderListModel(QObject *parent) : ScopedListModel(parent) {}

ProviderListModel::~ProviderListModel() = default;

void ProviderListModel::setPort(QObject *port)
{
    // An object of another type casts to null and so clears the port.
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

QString ProviderListModel::errorTextOf(const std::exception_ptr &error) const
{
    return tr("Error") + QStringLiteral(": ") + describeError(error);
}

} // namespace zmk
