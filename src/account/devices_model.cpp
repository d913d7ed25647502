#include "account/devices_model.h"

#include "service/sync/sync_providers.h"

#include <QCoreApplication>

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
    m_actions = std::make_unique<SyncActions>(*m_scope);
    connect(m_actions.get(), &SyncActions::busyChanged, this, &DevicesModel::busyChanged);
    connect(m_actions.get(), &SyncActions::devicesChanged, this, &DevicesModel::rebuild);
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
                {QStringLiteral("title"),
                 mine ? client.name + QStringLiteral(" - ") + QCoreApplication::translate("DevicesModel", "This Device")
                      : client.name},
                {QStringLiteral("isThisDevice"), mine},
            });
        }
    }
    Q_EMIT devicesChanged();
}

void DevicesModel::refresh()
{
    if (m_actions && !m_refreshing)
        runRefresh();
}

void DevicesModel::deleteDevice(const QString &clientId)
{
    if (!m_actions)
        return;
    for (const QVariant &row : std::as_const(m_devices)) {
        const QVariantMap device = row.toMap();
        if (device.value(QStringLiteral("clientId")).toString() == clientId &&
            !device.value(QStringLiteral("isThisDevice")).toBool()) {
            m_actions->removeDevice(m_port, clientId, device.value(QStringLiteral("name")).toString());
            return;
        }
    }
}

void DevicesModel::removeThisDevice()
{
    if (m_actions && !m_actions->isBusy() && m_port)
        runRemoveThisDevice();
}

QCoro::Task<void> DevicesModel::runRemoveThisDevice()
{
    const std::weak_ptr<Alive> alive = m_alive;
    const QPointer<ScreenPort> port = m_port;
    SyncActions *actions = m_actions.get();
    ConfirmQuestion question{QCoreApplication::translate("DevicesModel", "Remove Device from Sync Service"),
                             QCoreApplication::translate(
                                 "DevicesModel",
                                 "Removing this device will disable sync. This will not delete data on the sync server "
                                 "or local data, it only frees up a device slot for new device registration."),
                             QCoreApplication::translate("DevicesModel", "Delete"), true};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    if (answer != true || alive.expired() || !port || !port->isShown() || actions->isBusy())
        co_return;
    co_await actions->removeThisDeviceFromSync(port);
}

QCoro::Task<void> DevicesModel::runRefresh()
{
    const std::weak_ptr<Alive> alive = m_alive;
    SyncActions *actions = m_actions.get();
    setRefreshing(true);
    co_await actions->refreshDeviceList();
    if (alive.expired())
        co_return;
    setRefreshing(false);
    rebuild();
}

void DevicesModel::setRefreshing(bool on)
{
    if (on == m_refreshing)
        return;
    m_refreshing = on;
    Q_EMIT busyChanged();
}

} // namespace zmk
