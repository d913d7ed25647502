#pragma once

// What the user does to sync from the account screen and the sync dashboard, besides the automatic cycles: enable
// sync for this device (with the account password), remove this device or another one, refresh the device list,
// sync now, pause or resume, and move the whole data set down or up. Each action reports its outcome in a message
// of 4 s on the page's port, only while the page is shown; each keeps a busy flag of its own while it runs, so that
// every button can show it, and a press while that action runs does nothing.
//
// The object lives with its page (made by the page's view model over the scope); an action still running when it
// goes finishes its work and drops its messages and flags.

#include "platform/connectivity.h"
#include "platform/preferences.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"
#include "service/sync/sync_engine.h"
#include "service/sync/sync_messages.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <chrono>
#include <optional>

namespace zmk {

// How long the screen actions wait for the sync repository.
inline constexpr std::chrono::milliseconds syncRepositoryWaitLimit{10000};

// The message of a manual sync's result (the dashboard's button and the status button): none "Sync failed"; a reset
// in either reply "Requires full upload or full download first"; both succeeded "Sync successful", or
// unreadableChangesText when the download skipped changes it could not read; otherwise the upload's msg, else the
// download's, else "Sync failed". In the interface's language, the servers' texts as sent.
QString syncResultMessage(const std::optional<sync::SyncCycleResult> &result);
// "Synced, 1 change could not be read", "Synced, N changes could not be read".
QString unreadableChangesText(int count);
// "Sync error: " and the failure's text.
QString syncErrorMessage(const QString &failure);

// The bounds of the background sync: the server configuration, the token repository, the cycle.
inline constexpr std::chrono::milliseconds backgroundConfigWaitLimit{5000};
inline constexpr std::chrono::milliseconds backgroundTokensWaitLimit{5000};
inline constexpr std::chrono::milliseconds backgroundSyncLimit{15000};

// The network came or went: with any connection the state is marked connected (closed and paused stay); without
// one, "sync_server_reachable" is stored false first, then the state is marked disconnected (closed and paused
// stay).
void watchConnectivityForSync(sync::SyncConnectionState &state, PreferencesStore &preferences,
                              const QList<ConnectionKind> &kinds);

// One sync cycle in a context without a window (the home-screen widget's processes): a repository of its own over
// the scope's database, preferences and connection state, connected without event stream when a sync server and a
// token repository exist, one cycle, then its client closed. Bounded by 5 s, 5 s and 15 s; every failure is
// swallowed (logged at warning level).
QCoro::Task<void> syncInBackground(ProviderContainer &scope);

class SyncActions : public QObject
{
    Q_OBJECT
    // Enabling or removing this device runs.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(bool pausing READ isPausing NOTIFY busyChanged)
    Q_PROPERTY(bool downloading READ isDownloading NOTIFY busyChanged)
    Q_PROPERTY(bool uploading READ isUploading NOTIFY busyChanged)
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY busyChanged)
    // How far the running full upload or download is: 0 to 1, or -1 while its size is not known (or none runs).
    Q_PROPERTY(double transferProgress READ transferProgress NOTIFY transferProgressChanged)

public:
    // The scope must outlive the object.
    explicit SyncActions(ProviderContainer &scope, QObject *parent = nullptr);

    bool isBusy() const { return m_busy; }
    bool isPausing() const { return m_pausing; }
    bool isDownloading() const { return m_downloading; }
    bool isUploading() const { return m_uploading; }
    bool isSyncing() const { return m_syncing; }
    double transferProgress() const { return m_transferProgress; }

    // Asks the account password ("Enable Sync"), signs in to sync, reads the account on a client without client
    // id and registers this device when the account has room: "Client ID: <id>", the maximum-devices text, the
    // account read's failure (its msg, else "Not connected to sync server"), "Not connected to sync server" when
    // the repository is not there within 10 s, or "Error: <text>".
    QCoro::Task<void> enableSyncForThisDevice(ScreenPort *port);
    // Takes this device out of sync whatever the server answers, forgets the sync tokens and builds the
    // repository anew: "Local device removed", "Not connected to sync server" (10 s), or "Error: <text>".
    QCoro::Task<void> removeThisDeviceFromSync(ScreenPort *port);
    // Asks "Delete" for the device (name and client id) and removes it from the account once confirmed; the server's
    // refusal shows "Error: <its msg>". The list is rebuilt (devicesChanged) after a removal.
    QCoro::Task<void> confirmRemoveDevice(ScreenPort *port, QString clientId, QString name);
    // The account's devices read again from the server when connected; devicesChanged follows.
    QCoro::Task<void> refreshDeviceList();
    // One sync cycle now; its message (syncResultMessage), or syncErrorMessage for a failure.
    QCoro::Task<void> syncNowFromDashboard(ScreenPort *port);
    // Pauses, or resumes and syncs once when paused or closed. Nothing while the repository is not there.
    QCoro::Task<void> toggleSyncPause(ScreenPort *port);
    // Asks "Full Download" (with the no-key warning first when there is no key) and writes the server's copy over
    // the local rows: "Download successful", "Error: <msg>", "Sync server URL is empty", "Not connected to sync
    // server".
    QCoro::Task<void> confirmFullDownload(ScreenPort *port);
    // The full-upload dialog (enable sync for all items; a new key for an encrypted upload when none is set), then
    // the upload: "Upload successful", "Error: <msg>", "Sync server URL is empty", "Not connected to sync server".
    QCoro::Task<void> startFullUpload(ScreenPort *port);
    // Ends the running full upload or download at once: "Full upload cancelled" or "Full download cancelled", and
    // nothing of it is written. Nothing while none runs.
    Q_INVOKABLE void cancelTransfer();

    // For QML: the same actions, not awaited.
    Q_INVOKABLE void enableThisDevice(zmk::ScreenPort *port) { enableSyncForThisDevice(port); }
    Q_INVOKABLE void removeThisDevice(zmk::ScreenPort *port) { removeThisDeviceFromSync(port); }
    Q_INVOKABLE void removeDevice(zmk::ScreenPort *port, const QString &clientId, const QString &name)
    {
        confirmRemoveDevice(port, clientId, name);
    }
    Q_INVOKABLE void refreshDevices() { refreshDeviceList(); }
    Q_INVOKABLE void syncNow(zmk::ScreenPort *port) { syncNowFromDashboard(port); }
    Q_INVOKABLE void togglePause(zmk::ScreenPort *port) { toggleSyncPause(port); }
    Q_INVOKABLE void fullDownload(zmk::ScreenPort *port) { confirmFullDownload(port); }
    Q_INVOKABLE void fullUpload(zmk::ScreenPort *port) { startFullUpload(port); }

signals:
    void busyChanged();
    void transferProgressChanged();
    // The device list changed (a device removed, the list read again).
    void devicesChanged();

private:
    class FlagHold;
    void setFlag(bool &flag, bool value);
    // A control for a new full transfer: its progress reaches transferProgress while this object exists.
    sync::TransferControl startTransfer();
    void setTransferProgress(double progress);

    ProviderContainer &m_scope;
    bool m_busy = false;
    bool m_pausing = false;
    bool m_downloading = false;
    bool m_uploading = false;
    bool m_syncing = false;
    double m_transferProgress = -1;
    // Cancels the running full transfer.
    std::shared_ptr<net::CancelToken> m_transferCancel;
};

} // namespace zmk
