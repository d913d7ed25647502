#pragma once

// The two halves of a delta sync, as engine operations the sync cycle calls: the upload of every pending local row
// (and of the two synced preferences) with the server's per-item verdicts written back, and the download of one page
// of the other devices' changes, applied with its cursor in one transaction.
//
// Sync markers live in the devices table and are found by identity: this device's row ("me") holds the start times
// of its last successful upload and of its last download; the sync server's row ("syncServer") holds the server's
// upload cursor (lastUploadAt) and its download cursor (lastDownloadAt).

#include "database/app_database.h"
#include "platform/pending.h"
#include "platform/preferences.h"
#include "platform/reactive/scheduler.h"
#include "service/sync/encryption.h"
#include "service/sync/sync_api_client.h"
#include "service/sync/sync_connection_state.h"
#include "service/sync/sync_messages.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace zmk {
class Logger;
}

namespace zmk::sync {

// The identities of the two marker rows.
namespace markerrows {
inline const QString me = QStringLiteral("me");
inline const QString syncServer = QStringLiteral("syncServer");
} // namespace markerrows

// The sync tables in the order their pending rows are listed in an upload ("userPreferences" comes last).
const QStringList &uploadOrder();
// The sync tables in the order a downloaded page is applied.
const QStringList &downloadOrder();

// One stored row (its wire object, normalizeWireRow) as an upload change: "version" taken out, the local sync keys
// and `keysToDrop` removed, a null "timezone" sent as "", and "update" unless the row is new since the last upload
// (version 0 and created at or after lastUploadAt).
UploadChange toUploadChange(Json row, const QString &entity, qint64 lastUploadAt, const Uuid &uuid,
                            const QStringList &keysToDrop = {});
// Removes uuid, sync_status, last_modified_by, enable_sync and `keysToDrop`; a null "timezone" becomes "".
void stripLocalSyncKeys(Json &row, const QStringList &keysToDrop);

// The changes of the synced preferences that wait for upload, from the process's UserPrefStore (none without one).
// A key with a value and no metadata gets its metadata made (pending, version 0) first.
QList<UploadChange> collectPrefChanges(qint64 lastUploadAt);
// Copies of the changes whose data went through encryptRecordFields; the stored rows are left alone.
QList<UploadChange> encryptChanges(const QList<UploadChange> &changes, const EncryptionHelper &helper);
// Copies of the changes whose data went through decryptRecordFields (a value that does not decrypt stays).
QList<DownloadChange> decryptChanges(const QList<DownloadChange> &changes, const EncryptionHelper &helper);

// Applies the synced-preference changes of a downloaded page (after its transaction): only the two synced keys,
// only over metadata that is applied and not newer, or as an "add" where there is none. Announces `applied` once
// when any was written. Nothing without a process UserPrefStore.
void applyPrefChanges(const QList<DownloadChange> &changes);

// The body of a downloaded page's transaction: the ten tables in downloadOrder, each change judged against the row as
// the earlier changes of the page left it, then the sync server's download cursor. A change whose data cannot be read
// is skipped and logged (entity, uuid, reason; never a value); a database error raises and so rolls the page back.
void applyChangesByTable(db::AppDatabase &db, const QList<DownloadChange> &changes, qint64 nextCursor,
                         const QString &appId, Logger *logger = nullptr);

// The reachability marks of the sync server in the preferences.
namespace reachkeys {
inline const QString reachable = QStringLiteral("sync_server_reachable");
inline const QString lastCheckAt = QStringLiteral("sync_last_check_at");
} // namespace reachkeys

// The waits of the runner: a request waits this long before its cycle; cycles start this far apart; a server found
// unreachable is tried at most once in this time.
inline constexpr std::chrono::milliseconds syncDebounce{800};
inline constexpr std::chrono::milliseconds syncSpacing{3000};
inline constexpr std::chrono::milliseconds unreachableRetryAfter{30000};

// What one cycle returns: the download's reply and the upload's.
struct SyncCycleResult
{
    DownloadResponse download;
    UploadResponse upload;
};

// The delta sync of one device: a cycle pushes the local changes and, only when that succeeded, pulls one page of
// the server's. Cycles come from the runner behind `requestSync` (debounced and spaced) or directly from `runCycle`;
// a cycle is skipped while sync is paused or closed, while another runs, within 3 s of the last one's start, and
// while the server is marked unreachable (one attempt per 30 s then). A cycle ended by a network failure marks the
// server unreachable; a later successful one marks it reachable again. Time is `appClock()`; every wait is on the
// scheduler given. One engine per connection of the sync repository; everything runs on the event loop.
class SyncEngine : public std::enable_shared_from_this<SyncEngine>
{
public:
    // The store, the database, the state and the scheduler must outlive the engine.
    SyncEngine(std::shared_ptr<PreferencesStore> preferences, db::AppDatabase &database,
               SyncConnectionState &connectionState, std::shared_ptr<const EncryptionHelper> encryptionHelper,
               std::shared_ptr<Logger> logger, Scheduler &scheduler);

    // Asks for a sync: the runner takes it (started here when it is not running). Returns at once.
    void requestSync(std::shared_ptr<SyncApiClient> client);
    // The runner: one cycle per round of requests, 800 ms after the round began and at least 3 s after the last
    // cycle's start; ends when no sync is wanted any more, or sync is paused or closed. A cycle's error ends it.
    QCoro::Task<void> runSyncLoop(std::shared_ptr<SyncApiClient> client);
    // One cycle; none when it was skipped or ended by a network failure. Other errors pass on.
    QCoro::Task<std::optional<SyncCycleResult>> runCycle(std::shared_ptr<SyncApiClient> client);
    // Whether a cycle may try a server marked unreachable: true at most once per 30 s (the check time is stored).
    bool reachabilityCheckDue();

    // A full transfer holds the cycle's in-flight guard: `holdInFlight` waits until no cycle (and no other transfer)
    // runs and takes the guard, so that no cycle starts until `releaseInFlight`.
    QCoro::Task<void> holdInFlight();
    void releaseInFlight();

    bool inFlight() const { return m_inFlight; }
    bool syncWanted() const { return m_syncWanted; }
    bool runnerActive() const { return m_runnerActive; }
    qint64 lastStartMs() const { return m_lastStartMs; }
    const std::shared_ptr<const EncryptionHelper> &encryptionHelper() const { return m_encryptionHelper; }

    // Sends every pending row of the synced tables and the pending synced preferences, then writes the server's
    // verdicts. Without a last upload time: the full-sync-needed reply, nothing sent; nothing pending: the empty
    // reply, nothing sent. A failed reply changes nothing.
    static QCoro::Task<UploadResponse> upload(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                              std::shared_ptr<Logger> logger = {},
                                              std::shared_ptr<const EncryptionHelper> helper = {});
    // Fetches one page after the stored download cursor and applies it (decrypted when a helper is given). Without a
    // cursor: the full-sync-needed reply, no request. Returns the page as received.
    static QCoro::Task<DownloadResponse> download(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                                  std::shared_ptr<Logger> logger = {},
                                                  std::shared_ptr<const EncryptionHelper> helper = {});

    // The pending rows with sync enabled of the ten tables, in uploadOrder, then the synced preferences.
    static QList<UploadChange> collectLocalChanges(db::AppDatabase &db, qint64 lastUploadAt);
    // In one transaction: each item's new version and status (ignore stored as conflict; a row written after
    // thisUploadAt keeps pending), the preferences' metadata likewise, and the two upload markers.
    // This device's upload time goes to its own row, the server's cursor to the row of the client's `appId`
    // (ServerDao::setServerUploadCursor).
    static void applyUploadResults(db::AppDatabase &db, const QMap<QString, QList<UploadItemResult>> &results,
                                   qint64 lastCursor, const QString &appId, qint64 thisUploadAt);
    // This device's download start, then the page with its cursor in one transaction (the cursor alone for an empty
    // page), then the preference changes.
    // The start goes to this device's own row, the cursor to the row of the client's `appId`
    // (ServerDao::setServerDownloadCursor).
    static void applyDownload(db::AppDatabase &db, qint64 downloadStart, const QList<DownloadChange> &changes,
                              qint64 nextCursor, const QString &appId, Logger *logger = nullptr);

private:
    QCoro::Task<std::optional<SyncCycleResult>> runCycleSteps(std::shared_ptr<SyncApiClient> client,
                                                              bool wasReachable);
    void logInfo(const QString &message) const;

    std::shared_ptr<PreferencesStore> m_preferences;
    db::AppDatabase &m_database;
    SyncConnectionState &m_connectionState;
    std::shared_ptr<const EncryptionHelper> m_encryptionHelper;
    std::shared_ptr<Logger> m_logger;
    Scheduler &m_scheduler;
    bool m_inFlight = false;
    // Who waits for the guard (holdInFlight), woken when it is released.
    std::vector<std::shared_ptr<Pending<bool>>> m_inFlightWaiters;
    bool m_syncWanted = false;
    bool m_runnerActive = false;
    qint64 m_lastStartMs = 0;
};

// Whether an error of a cycle is a network failure: a request of the HTTP client that found no connection, timed
// out connecting, or failed in a way the transport did not name.
bool isNetworkFailure(const std::exception_ptr &error);

} // namespace zmk::sync
