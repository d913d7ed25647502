#pragma once

// The base of the sync account card's models (the card itself and its sync actions block): a `ScreenModel` whose
// attached scope gives the sync engine's actions (`SyncActions`, made when the scope is attached), the following of
// a sync repository's connection state, and "Decrypt Data".
//
// "Decrypt Data" is the bulk decryption's button handler: the stored envelopes decrypted with the current key in a
// worker, its message on the port, `decrypting` set for the run. Nothing happens without a scope or a port, nor
// while the section says it is busy (`decryptBlocked`: by default while a decryption runs).

#include "service/sync/sync_actions.h"
#include "service/sync/sync_repository.h"
#include "ui/controls/screen_model.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace zmk {

class SyncSectionModel : public ScreenModel
{
    Q_OBJECT
    // "Decrypt Data" runs.
    Q_PROPERTY(bool decrypting READ decrypting NOTIFY decryptingChanged)

public:
    ~SyncSectionModel() override;

    bool decrypting() const { return m_decrypting; }

    // "Decrypt Data".
    Q_INVOKABLE void decrypt();

Q_SIGNALS:
    void decryptingChanged();

protected:
    explicit SyncSectionModel(QObject *parent = nullptr);

    // What the section follows in its scope; `actions` are the sync engine's on it (called once, by `attach`).
    virtual void subscribe(ProviderContainer &scope, SyncActions &actions) = 0;
    // Whether "Decrypt Data" does nothing now.
    virtual bool decryptBlocked() const { return m_decrypting; }

    // The sync engine's actions on the scope; null before it is attached.
    SyncActions *actions() const { return m_actions.get(); }
    // From now on `changed` runs on every change of `repository`'s connection state (nothing for none); the
    // repository followed before is no longer heard.
    void followConnection(const std::shared_ptr<sync::SyncRepository> &repository, std::function<void()> changed);

private:
    void attached(ProviderContainer &scope) final;
    QCoro::Task<void> runDecrypt();
    void setDecrypting(bool on);

    std::unique_ptr<SyncActions> m_actions;
    QMetaObject::Connection m_stateConnection;
    bool m_decrypting = false;
};

} // namespace zmk
