#pragma once

// The sync actions block of the sync account card: "Full Upload" and "Full Download" while sync runs, "Pause Sync"
// or "Resume Sync", and "Decrypt Data", with one busy flag per action. While any flag is set every button is
// disabled; a second tap on a running action does nothing. Sync counts as suspended while the connection is paused
// or closed: the two transfer buttons are then hidden. The transfers and the pause are the sync engine's actions
// (`SyncActions`), the decryption the bulk decryption's.

#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "service/sync/sync_actions.h"
#include "service/sync/sync_repository.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace zmk {

class SyncActionsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(bool suspended READ suspended NOTIFY suspendedChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY busyChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY busyChanged)
    Q_PROPERTY(bool decrypting READ decrypting NOTIFY busyChanged)
    Q_PROPERTY(bool pausing READ pausing NOTIFY busyChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // How far the running full upload or download is: 0 to 1, or -1 while its size is not known.
    Q_PROPERTY(double transferProgress READ transferProgress NOTIFY transferProgressChanged)
    // The UI language of the decryption's messages ("en", "es", "ja", "zh").
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    explicit SyncActionsModel(QObject *parent = nullptr);
    ~SyncActionsModel() override;

    void attach(ProviderContainer *scope);

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool suspended() const { return m_suspended; }
    bool uploading() const { return m_actions && m_actions->isUploading(); }
    bool downloading() const { return m_actions && m_actions->isDownloading(); }
    bool decrypting() const { return m_decrypting; }
    bool pausing() const { return m_actions && m_actions->isPausing(); }
    bool busy() const { return uploading() || downloading() || decrypting() || pausing(); }
    double transferProgress() const { return m_actions ? m_actions->transferProgress() : -1; }
    QString language() const { return m_language; }
    void setLanguage(const QString &language);

    Q_INVOKABLE void fullUpload();
    Q_INVOKABLE void fullDownload();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void decrypt();
    // "Cancel" beside the running full upload or download.
    Q_INVOKABLE void cancelTransfer();

Q_SIGNALS:
    void portChanged();
    void suspendedChanged();
    void busyChanged();
    void transferProgressChanged();
    void languageChanged();

private:
    struct Alive
    {
    };
    QCoro::Task<void> runDecrypt();
    void setDecrypting(bool on);
    void follow();

    ProviderContainer *m_scope = nullptr;
    QPointer<ScreenPort> m_port;
    bool m_suspended = false;
    bool m_decrypting = false;
    std::unique_ptr<SyncActions> m_actions;
    QString m_language = QStringLiteral("en");
    ProviderSubscription<std::shared_ptr<sync::SyncRepository>> m_repository;
    QMetaObject::Connection m_stateConnection;
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();
};

} // namespace zmk
