#include "account/devices_model.h"

#include "account/sync_screen_actions.h"
#include "service/sync/sync_providers.h"

namespace zmk {

DevicesModel::DevicesModel(QObject *parent) : QObject(parent) {}

DevicesModel::~DevicesModel()
{
    disconnect(m_stateConnection);
}

void DevicesModel::attach(ProviderContainer *scope)
{
    m_scope = scope;
    if (!m_scope)
        return;
    m_repository = m_scope->listen(
        syncRepositoryProvider, [this](const AsyncValue<std::shared_ptr<sync::SyncRepository>> &) { rebuild(); }, true,
        [this](const std::exception_ptr &) { rebuild(); });
}

void DevicesModel::setPort(QObject *port)
{
    auto *screen = qobject_cast<ScreenPort *>(port);
    if (screen == m_port)
        return;
    m_port = screen;
    Q_EMIT portChanged();
}

void DevicesModel::rebuild()
{
    disconnect(m_stateConnection);
    const AsyncValue<std::shared_ptr<sync::SyncRepository>> value =
        m_scope ? m_scope->read(syncRepositoryProvider) : AsyncValue<std::shared_ptr<sync::SyncRepository>>();
    const std::shared_ptr<sync::SyncRepository> repository = value.hasData() ? value.requireValue() : nullptr;
    m_available = repository != nullptr;
    m_devices.clear();
    if (repository) {
        // The client appears once a connect has run; the list follows the connection's changes.
        m_stateConnection =
            connect(&repository->connectionState(), &sync::SyncConnectionState::changed, this, [this] { rebuild(); });
        const std::optional<QString> own =
            repository->apiClient() ? repository->apiClient()->clientId() : std::optional<QString>();
        for (const sync::Client &client : repository->clients().value_or(QList<sync::Client>())) {
            const bool mine = own && *own == client.clientId;
            m_devices.append(QVariantMap{
                {QStringLiteral("clientId"), client.clientId},
                {QStringLiteral("name"), client.name},
                {QStringLiteral("title"), mine ? client.name + QStringLiteral(" - ") + tr("This Device") : client.name},
                {QStringLiteral("isThisDevice"), mine},
            });
        }
    }
    Q_EMIT devicesChanged();
}

void DevicesModel::refresh()
{
    if (m_scope && !m_refreshing)
        runRefresh();
}

void DevicesModel::deleteDevice(const QString &clientId)
{
    if (!m_scope)
        return;
    for (const QVariant &row : std::as_const(m_devices)) {
        const QVariantMap device = row.toMap();
        if (device.value(QStringLiteral("clientId")).toString() == clientId &&
            !device.value(QStringLiteral("isThisDevice")).toBool()) {
            runDelete(clientId, device.value(QStringLiteral("name")).toString());
            return;
        }
    }
}

void DevicesModel::removeThisDevice()
{
    if (m_scope && !m_removing)
        runRemoveThisDevice();
}

QCoro::Task<void> DevicesModel::runRefresh()
{
    const std::weak_ptr<Alive> alive = m_alive;
    ProviderContainer &scope = *m_scope;
    setRefreshing(true);
    co_await refreshDeviceList(scope);
    if (alive.expired())
        co_return;
    setRefreshing(false);
    rebuild();
    Q_EMIT actionFinished();
}

QCoro::Task<void> DevicesModel::runDelete(QString clientId, QString name)
{
    const std::weak_ptr<Alive> alive = m_alive;
    ProviderContainer &scope = *m_scope;
    ScreenPort *port = m_port;
    co_await confirmRemoveDevice(scope, port, std::move(clientId), std::move(name));
    if (alive.expired())
        co_return;
    rebuild();
    Q_EMIT actionFinished();
}

QCoro::Task<void> DevicesModel::runRemoveThisDevice()
{
    const std::weak_ptr<Alive> alive = m_alive;
    ProviderContainer &scope = *m_scope;
    ScreenPort *port = m_port;
    std::function<void(bool)> setRemoving = [this, alive](bool on) {
        if (!alive.expired())
            this->setRemoving(on);
    };
    co_await confirmRemoveThisDevice(scope, port, std::move(setRemoving));
    if (alive.expired())
        co_return;
    setRemoving(false);
    rebuild();
    Q_EMIT actionFinished();
}

void DevicesModel::setRefreshing(bool on)
{
    if (on == m_refreshing)
        return;
    m_refreshing = on;
    Q_EMIT busyChanged();
}

void DevicesModel::setRemoving(bool on)
{
    if (on == m_removing)
        return;
    m_removing = on;
    Q_EMIT busyChanged();
}

} // namespace zmk
