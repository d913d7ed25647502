#pragma once

// The devices section of the sync account card: the account's registered devices as the sync repository last
// read them (`ClientList`), this device's own row marked "This Device" and without a delete button, the list's
// "Sync" button, the delete button of every other device, and "Remove Device from Sync Service" with its
// `removing` flag (`DevicesSection`). The section follows the repository (`syncRepositoryProvider`): without one it
// takes no space. The actions are the sync engine's (`SyncActions`: the device list read again, another device
// removed, this device taken out of sync), made with the other sections' (`SyncSectionModel`).

#include "account/sync_section_model.h"
#include "platform/reactive/provider.h"
#include "service/sync/sync_repository.h"

#include <QVariantList>
#include <memory>

namespace zmk {

class DevicesModel : public SyncSectionModel
{
    Q_OBJECT
    // The sync repository is there: the list shows.
    Q_PROPERTY(bool available READ available NOTIFY devicesChanged)
    // One map per device, in the list's order: clientId, name, title (the name, for this device followed by
    // " - This Device"), isThisDevice.
    Q_PROPERTY(QVariantList devices READ devices NOTIFY devicesChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY busyChanged)
    Q_PROPERTY(bool removing READ removing NOTIFY busyChanged)

public:
    explicit DevicesModel(QObject *parent = nullptr);
    ~DevicesModel() override;

    bool available() const { return m_available; }
    QVariantList devices() const { return m_devices; }
    bool refreshing() const { return m_refreshing; }
    bool removing() const { return actions() && actions()->isBusy(); }

    // "Sync": the device list read again (nothing without a connection; a failure shows nothing).
    Q_INVOKABLE void refresh();
    // The delete button of the device `clientId`: asks, then removes it from the account.
    Q_INVOKABLE void deleteDevice(const QString &clientId);
    // "Remove Device from Sync Service": asks, then takes this device out of sync.
    Q_INVOKABLE void removeThisDevice();

Q_SIGNALS:
    void devicesChanged();
    void busyChanged();

protected:
    void subscribe(ProviderContainer &scope, SyncActions &actions) override;

private:
    struct Alive
    {
    };
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> runRemoveThisDevice();
    void rebuild();
    void setRefreshing(bool on);

    bool m_available = false;
    QVariantList m_devices;
    bool m_refreshing = false;
    ProviderSubscription<AsyncValue<std::shared_ptr<sync::SyncRepository>>> m_repository;
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();
};

} // namespace zmk
