/*
 * Forwards the dashboard's clean-up request to CloudSpaceCleanup and tells QML when its busy state
 * may have changed. Nothing runs until attach() has created the helper.
 */
#include "account/qml/cloud_cleanup_model.h"

#include "state/engine_scope.h"

#include <QQmlEngine>

namespace zmk {

CloudCleanupModel::CloudCleanupModel(QObject *parent) : QObject(parent) {}

CloudCleanupModel::~CloudCleanupModel() = default;

void CloudCleanupModel::componentComplete()
{
    // A helper made by an earlier attach() is kept, along with any request it is running.
    if (m_cleanup)
        return;
    if (ProviderContainer *scope = engineScope(qmlEngine(this)))
        attach(*scope);
}

void CloudCleanupModel::attach(ProviderContainer &scope)
{
    m_cleanup = std::make_unique<CloudSpaceCleanup>(scope);
}

void CloudCleanupModel::setPort(QObject *port)
{
    auto *screenPort = qobject_cast<ScreenPort *>(port);
    if (screenPort == m_port)
        return;
    m_port = screenPort;
    Q_EMIT portChanged();
}

void CloudCleanupModel::requestCloudSpaceCleanup()
{
    if (!m_cleanup || m_cleanup->isBusy())
        return;
    run();
}

QCoro::Task<void> CloudCleanupModel::run()
{
    const QPointer<CloudCleanupModel> self(this);
    // The request marks itself busy before it first waits; the page that is gone by its end hears nothing.
    QCoro::Task<std::optional<CloudCleanupOutcome>> request = m_cleanup->requestCloudSpaceCleanup(m_port);
    // Sent between starting and awaiting the request, so QML reads `cleaning` as true while it
    // runs; the signal after the wait lets QML read it again.
    Q_EMIT cleaningChanged();
    co_await request;
    if (self)
        Q_EMIT self->cleaningChanged();
}

} // namespace zmk
