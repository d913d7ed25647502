#pragma once

// The bases of the sync account card's models.
//
// `SyncSectionModel`, the base of every section (the card itself, its sync actions block and its devices section):
// a `ScreenModel` whose attached scope gives the sync engine's actions (`SyncActions`, made when the scope is
// attached) and which follows the connection state of the sync repository it shows.
//
// `DecryptSectionModel`, the base of the sections that offer "Decrypt Data" (the card and the actions block): the
// bulk decryption's button handler, the stored envelopes decrypted with the current key in a worker, its message on
// the port in the section's `language`, `decrypting` set for the run. Nothing happens without a scope or a port,
// nor while the section says it is busy (`decryptBlocked`: by default while a decryption runs).

#include "service/sync/sync_actions.h"
#include "service/sync/sync_repository.h"
#include "ui/controls/screen_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace zmk {

class SyncSectionModel : public ScreenModel
{
    Q_OBJECT

public:
    ~SyncSectionModel() override;

protected:
    explicit SyncSectionModel(QObject *parent = nullptr);

    // What the section follows in its scope; `actions` are the sync engine's on it (called once, by `attach`).
    virtual void subscribe(ProviderContainer &scope, SyncActions &actions) = 0;

    // The sync engine's actions on the scope; null before it is attached.
    SyncActions *actions() const { return m_actions.get(); }
    // From now on `changed` runs on every change of `repository`'s connection state (nothing for none); the
    // repository followed before is no longer heard.
    void followConnection(const std::shared_ptr<sync::SyncRepository> &repository, std::function<void()> changed);

private:
    void attached(ProviderContainer &scope) final;

    std::unique_ptr<SyncActions> m_actions;
    QMetaObject::Connection m_stateConnection;
};

class DecryptSectionModel : public SyncSectionModel
{
    Q_OBJECT
    // "Decrypt Data" runs.
    Q_PROPERTY(bool decrypting READ decrypting NOTIFY decryptingChanged)
    // The UI language of the decryption's messages ("en", "es", "ja", "zh").
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    ~DecryptSectionModel() override;

    bool decrypting() const { return m_decrypting; }
    const QString &language() const { return m_language; }
    void setLanguage(const QString &language);

    // "Decrypt Data".
    Q_INVOKABLE void decrypt();

Q_SIGNALS:
    void decryptingChanged();
    void languageChanged();

protected:
    explicit DecryptSectionModel(QObject *parent = nullptr);

    // Whether "Decrypt Data" does nothing now.
    virtual bool decryptBlocked() const { return m_decrypting; }

private:
    QCoro::Task<void> runDecrypt();
    void setDecrypting(bool on);

    bool m_decrypting = false;
    QString m_language = QStringLiteral("en");
};

} // namespace zmk
