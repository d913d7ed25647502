/*
 * Keeps the device list as plain maps for QML and rebuilds it whole whenever the repository, its
 * connection or the device list changes. rebuild() is the one place that fills the rows, and
 * deleteDevice() looks its target up in those same rows. The two coroutines hold a weak reference
 * to m_alive, because the model may be destroyed while they wait.
 */
#include "account/devices_model.h"

#include "service/sync/sync_providers.h"

#include <QCoreApplication>

namespace zmk {

DevicesModel::DevicesModel(QObject *parent) : SyncSectionModel(parent) {}

DevicesModel::~DevicesModel() = default;

void DevicesModel::subscribe(ProviderContainer &scope, SyncActions &actions)
{
    connect(&actions, &SyncActions::busyChanged, this, &DevicesModel::busyChanged);
    connect(&actions, &SyncActions::devicesChanged, this, &DevicesModel::rebuild);
    // Data and errors both lead to rebuild(), which reads the provider's current value itself, so
    // a failed repository empties the list instead of leaving old rows.
    m_repository = scope.listen(
        syncRepositoryProvider, [this](const AsyncValue<std::shared_ptr<sync::SyncRepository>> &) { rebuild(); }, true,
        [this](const std::exception_ptr &) { rebuild(); });
}

void DevicesModel::rebuild()
{
    const AsyncValue<std::shared_ptr<sync::SyncRepository>> value =
        scope() ? scope()->read(syncRepositoryProvider) : AsyncValue<std::shared_ptr<sync::SyncRepository>>();
    // Loading and failed states carry no data and become a null repository: not available, no
    // rows.
    const std::shared_ptr<sync::SyncRepository> repository = value.hasData() ? value.requireValue() : nullptr;
    m_available = repository != nullptr;
    m_devices.clear();
    // The client appears once a connect has run; the list follows the connection's changes.
    followConnection(repository, [this] { rebuild(); });
    if (repository) {
        // Without a client or a client id `own` stays empty, and no row is marked as this device.
        const std::optional<QString> own =
            repository->apiClient() ? repository->apiClient()->clientId() : std::optional<QString>();
        for (const sync::Client &client : repository->clients().value_or(QList<sync::Client>())) {
            const bool mine = own && *own == client.clientId;
            // A device named "Laptop" gets the title "Laptop - This Device" when it is this one,
            // otherwise just "Laptop"; `name` stays bare, as deleteDevice() passes it on.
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
    if (actions() && !m_refreshing)
        runRefresh();
}

void DevicesModel::deleteDevice(const QString &clientId)
{
    if (!actions())
        return;
    // The id must match a listed row that isn't this device; an unknown id or the own one does
    // nothing. Taking this device out goes through removeThisDevice().
    for (const QVariant &row : std::as_const(m_devices)) {
        const QVariantMap device = row.toMap();
        if (device.value(QStringLiteral("clientId")).toString() == clientId &&
            !device.value(QStringLiteral("isThisDevice")).toBool()) {
            actions()->removeDevice(screenPort(), clientId, device.value(QStringLiteral("name")).toString());
            return;
        }
    }
}

void DevicesModel::removeThisDevice()
{
    if (actions() && !actions()->isBusy() && screenPort())
        runRemoveThisDevice();
}

QCoro::Task<void> DevicesModel::runRemoveThisDevice()
{
    // Expires together with the model, which owns the only lasting strong reference.
    const std::weak_ptr<Alive> alive = m_alive;
    const QPointer<ScreenPort> port = screenPort();
    SyncActions *actions = this->actions();
    ConfirmQuestion question{QCoreApplication::translate("DevicesModel", "Remove Device from Sync Service"),
                             QCoreApplication::translate(
                                 "DevicesModel",
                                 "Removing this device will disable sync. This will not delete data on the sync server "
                                 "or local data, it only frees up a device slot for new device registration."),
                             QCoreApplication::translate("DevicesModel", "Delete"), true};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // An empty answer and "no" both differ from true and stop here. The expiry test comes before
    // `actions` is used, and busy is asked again because another action may have started while the
    // question was open.
    if (answer != true || alive.expired() || !port || !port->isShown() || actions->isBusy())
        co_return;
    co_await actions->removeThisDeviceFromSync(port);
}

QCoro::Task<void> DevicesModel::runRefresh()
{
    const std::weak_ptr<Alive> alive = m_alive;
    SyncActions *actions = this->actions();
    // Set before the wait, so a second refresh() in the meantime returns at once.
    setRefreshing(true);
    co_await actions->refreshDeviceList();
    // Past this point members are touched, so a destroyed model must leave here.
    if (alive.expired())
        co_return;
    setRefreshing(false);
    rebuild();
}

void DevicesModel::setRefreshing(bool on)
{
    if (on == m_refreshing)
        return;
    // The busyChanged signal also serves `removing`, so QML reads both flags again.
    m_refreshing = on;
    Q_EMIT busyChanged();
}

} // namespace zmk
