#pragma once

// The sync actions block of the sync account card: "Full Upload" and "Full Download" while sync runs, "Pause Sync"
// or "Resume Sync", and "Decrypt Data", with one busy flag per action. While any flag is set every button is
// disabled; a second tap on a running action does nothing. Sync counts as suspended while the connection is paused
// or closed: the two transfer buttons are then hidden. The transfers and the pause are the sync engine's actions
// (`SyncActions`), the decryption the bulk decryption's; the port, language, scope and "Decrypt Data" are those of
// the sections that offer "Decrypt Data" (`DecryptSectionModel`).

#include "account/sync_section_model.h"
#include "platform/reactive/provider.h"
#include "service/sync/sync_repository.h"

#include <memory>

namespace zmk {

class SyncActionsModel : public DecryptSectionModel
{
    Q_OBJECT
    Q_PROPERTY(bool suspended READ suspended NOTIFY suspendedChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY busyChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY busyChanged)
    Q_PROPERTY(bool pausing READ pausing NOTIFY busyChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // How far the running full upload or download is: 0 to 1, or -1 while its size is not known.
    Q_PROPERTY(double transferProgress READ transferProgress NOTIFY transferProgressChanged)

public:
    explicit SyncActionsModel(QObject *parent = nullptr);
    ~SyncActionsModel() override;

    bool suspended() const { return m_suspended; }
    bool uploading() const { return actions() && actions()->isUploading(); }
    bool downloading() const { return actions() && actions()->isDownloading(); }
    bool pausing() const { return actions() && actions()->isPausing(); }
    bool busy() const { return uploading() || downloading() || decrypting() || pausing(); }
    double transferProgress() const { return actions() ? actions()->transferProgress() : -1; }

    Q_INVOKABLE void fullUpload();
    Q_INVOKABLE void fullDownload();
    Q_INVOKABLE void togglePause();
    // "Cancel" beside the running full upload or download.
    Q_INVOKABLE void cancelTransfer();

Q_SIGNALS:
    void suspendedChanged();
    void busyChanged();
    void transferProgressChanged();

protected:
    void subscribe(ProviderContainer &scope, SyncActions &actions) override;
    bool decryptBlocked() const override { return busy(); }

private:
    void follow();

    bool m_suspended = false;
    ProviderSubscription<std::shared_ptr<sync::SyncRepository>> m_repository;
};

} // namespace zmk
