#pragma once

// The sync service of the application: this device's sync identity (its client id), the account's quota and
// device list as last seen, and, per connection to the sync server, the device's API client with its event stream,
// the sync engine and the encryption helper of the user's master key.
//
// Life: made unconnected over the database, the preferences and the process's connection state; `init` reads what
// was stored (without a client id the status is closed; a stored pause is applied again). `connect` makes a new
// client and engine (closing the previous client, whose event stream ends at once) once the user is signed in with
// both sync tokens; otherwise it refuses with "not logged in" or "need access token" and closes the status.
//
// A user whose stored master key cannot be read (TokenRepository::masterKeyUnreadable) had end-to-end encryption:
// while that lasts no upload of any kind runs without a key (delta cycles, full upload, conflict resolution all end
// failed with unreadableKeyUploadMessage()), so nothing leaves the device in plain text; entering or generating a key
// ends it.
//
// One in-flight guard serves every engine of the repository, so a cycle of an engine that a new connection or a new
// key replaced keeps the next engine's cycles (and the full transfers) waiting or skipped until it ends.
//
// `ready` is the API client of the current connection. Callers that need it wait while a connection is being made;
// before any connect, and after this device was removed, they answer at once (none, a failed reply, or the error
// "not connected"), so nobody waits for a completion that no one will complete.
//
// Device rows: this device's row ("me") and the other devices' ("client") live in the devices table (ServerDao).
// Preference keys: the account values under "zmkSync…", the pause under "zmkSyncConnectionStateIsPaused", the
// pending earliest-deleted report under "zmkSyncReportEarliestDeletedPending".

#include "credentials/token_repository.h"
#include "database/app_database.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/reactive/scheduler.h"
#include "service/sync/encryption.h"
#include "service/sync/sync_api_client.h"
#include "service/sync/sync_connection_state.h"
#include "service/sync/sync_engine.h"
#include "service/sync/sync_messages.h"
#include "settings/server_config.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

namespace zmk::sync {

namespace accountkeys {
inline const QString role = QStringLiteral("zmkSyncRole");
inline const QString tags = QStringLiteral("zmkSyncTags");
inline const QString maxDevices = QStringLiteral("zmkSyncMaxDevices");
inline const QString storageQuota = QStringLiteral("zmkSyncStorageQuota");
inline const QString usedStorageKb = QStringLiteral("zmkSyncUsedStorageKb");
inline const QString clientCount = QStringLiteral("zmkSyncClientCount");
inline const QString paused = QStringLiteral("zmkSyncConnectionStateIsPaused");
} // namespace accountkeys

// The client start's attempts: six, the n-th failure followed by a wait of 3 s × 2^n before the next.
inline constexpr int clientStartAttempts = 6;
inline constexpr std::chrono::milliseconds clientStartFirstWait{3000};

class SyncRepository : public std::enable_shared_from_this<SyncRepository>
{
public:
    // The database, the state and the scheduler (where the engine and the client start wait) must outlive the
    // repository.
    SyncRepository(db::AppDatabase &database, std::shared_ptr<PreferencesStore> preferences,
                   SyncConnectionState &connectionState, Scheduler &scheduler);
    ~SyncRepository();
    SyncRepository(const SyncRepository &) = delete;
    SyncRepository &operator=(const SyncRepository &) = delete;

    // Reads the stored identity, account values and device rows, and applies a stored pause. Once; later calls do
    // nothing.
    void init();
    // Connects: a new client and engine, waiting for the client start. Refusals fail `ready` (see above).
    QCoro::Task<void> connect(ServerConfig config, std::shared_ptr<TokenRepository> tokens,
                              std::shared_ptr<Logger> logger = {}, bool autoListen = true);
    // Makes the device's client on the configured address, up to six attempts (3, 6, 12, 24, 48 s apart); after the
    // sixth failure the status is closed and `ready` fails with that failure, at once.
    QCoro::Task<void> startClient(ServerConfig config, std::shared_ptr<TokenRepository> tokens);
    // Makes the repository's engine, in place of the previous one.
    void createEngine(std::shared_ptr<const EncryptionHelper> helper, std::shared_ptr<Logger> logger);
    // A key was made while connected: the connection's helper and a new engine with it, so that the delta cycles
    // encrypt from now on. Nothing before a connection.
    void useEncryptionHelper(std::shared_ptr<const EncryptionHelper> helper);

    // One sync cycle now. Paused or closed: the two failed replies "Sync is paused.", no request. None while not
    // connected, when the connection failed, or when the cycle was skipped.
    QCoro::Task<std::optional<SyncCycleResult>> sync();
    // The whole data set down from the server (written over the local rows) or up to it, with the helper's key or
    // none. Paused or closed: the failed reply "Sync is paused.", nothing else. Otherwise each waits for the client,
    // then for a running cycle to end, and holds the engine's in-flight guard while it runs (no cycle starts); the
    // run state is running (download or upload), then completed, or failed when the reply says success false or
    // the transfer raised (its error passes on).
    // `control` follows the transfer's bytes and may cancel it.
    QCoro::Task<FullDownloadResponse> fullDownload(std::shared_ptr<const EncryptionHelper> helper,
                                                   TransferControl control = {});
    QCoro::Task<FullUploadResponse> fullUpload(std::shared_ptr<const EncryptionHelper> helper,
                                               TransferControl control = {});
    // Asks the engine for a sync (debounced) when connected and neither paused nor closed; never fails.
    QCoro::Task<void> syncNowIfConnected();
    // Starts the event stream of the client when auto-listen is on and none runs on it.
    void ensureEventStream();

    // The account's values from "/v1/me" on `client` (which may be one without a client id); kept and stored on
    // success. The reply is returned either way.
    QCoro::Task<MeResponse> fetchAccountInfo(std::shared_ptr<SyncApiClient> client);
    // fetchAccountInfo on the connection's client; a failed connection raises its error.
    QCoro::Task<MeResponse> refreshAccountInfo();
    // The account's devices; on success stored and kept. A failed connection raises its error.
    QCoro::Task<ClientResponse> refreshClients();
    // This device's client id: the stored one, else a new registration (its failure raises).
    QCoro::Task<QString> registerClient(ServerConfig config, std::shared_ptr<TokenRepository> tokens);
    // Registers when needed, then connects; the status becomes connected. Returns the client id.
    QCoro::Task<QString> enableThisDevice(ServerConfig config, std::shared_ptr<TokenRepository> tokens);
    // Takes this device out of sync: asks the server to forget it (whatever it answers, the local state goes: the
    // client, the id, the row; the status closes), and lowers the device count only when the server confirmed.
    QCoro::Task<void> removeThisDevice();
    // Removes another device of the account. Only after the server confirmed (or no longer knew it) are its row and
    // the count changed; otherwise the failure raises and nothing changes.
    QCoro::Task<void> removeDevice(QString id);

    // Tells the server the oldest deleted task kept here. False while paused, closed or not connected, or when the
    // server did not take it; true when taken or nothing is deleted.
    QCoro::Task<bool> reportEarliestDeleted();
    // Sends the pending report, clearing the pending mark when it went through.
    QCoro::Task<void> reportEarliestDeletedIfPending();

    // Pauses or resumes sync, and stores the choice, which `init` applies again on the next start.
    void pauseSync();
    void resumeSync();

    // --- what the screens read ---
    SyncConnectionState &connectionState() const { return m_connectionState; }
    const std::shared_ptr<SyncApiClient> &apiClient() const { return m_apiClient; }
    const std::shared_ptr<SyncEngine> &engine() const { return m_engine; }
    const std::shared_ptr<const EncryptionHelper> &encryptionHelper() const { return m_encryptionHelper; }
    // The stored master key could not be read when this connection was made, and no key was given since.
    bool keyUnreadable() const { return m_keyUnreadable && !m_encryptionHelper; }
    bool isInitialised() const { return m_initialised; }
    bool autoListen() const { return m_autoListen; }
    const std::optional<QString> &clientId() const { return m_clientId; }
    const QString &role() const { return m_role; }
    const QStringList &tags() const { return m_tags; }
    qint64 maxDevices() const { return m_maxDevices; }
    qint64 storageQuota() const { return m_storageQuota; }
    qint64 usedStorageKb() const { return m_usedStorageKb; }
    qint64 clientCount() const { return m_clientCount; }
    const std::optional<QList<Client>> &clients() const { return m_clients; }

    // The client of the connection: waits while a connect runs; none after a removal; raises the connection's
    // failure ("not logged in", "need access token", a start failure) or, before any connect, "not connected".
    QCoro::Task<std::shared_ptr<SyncApiClient>> ready();
    // Whether a connect was made since the repository was made or this device removed.
    bool connectStarted() const { return m_connectStarted; }

private:
    // The one-shot completion behind `ready`; every waiter resumes on a later turn of the event loop.
    struct ReadyState
    {
        enum class Kind { open, completed, failed };
        Kind kind = Kind::open;
        std::shared_ptr<SyncApiClient> client;
        QString error;
        std::vector<std::coroutine_handle<>> waiters;

        void complete(std::shared_ptr<SyncApiClient> value);
        void fail(QString message);
        void wake();
    };
    struct ReadyAwaiter
    {
        std::shared_ptr<ReadyState> state;
        bool await_ready() const noexcept { return state->kind != ReadyState::Kind::open; }
        void await_suspend(std::coroutine_handle<> waiter) const { state->waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    // A fresh open `ready`; the one it replaces, when still open, completes with none so its waiters go on.
    void renewReady();
    void startListening(const std::shared_ptr<SyncApiClient> &client);
    static QCoro::Task<void> onSyncRequired(std::weak_ptr<SyncRepository> repository,
                                            std::shared_ptr<SyncApiClient> client);
    void storeClientCount();
    template<typename Reply, typename Transfer>
    QCoro::Task<Reply> runFullTransfer(SyncPhase phase, Transfer transfer);

    db::AppDatabase &m_database;
    std::shared_ptr<PreferencesStore> m_preferences;
    SyncConnectionState &m_connectionState;
    Scheduler &m_scheduler;
    std::shared_ptr<ReadyState> m_ready;
    bool m_connectStarted = false;
    // Moves on with every connect, so that an older client start stops retrying.
    quint64 m_connectGeneration = 0;
    std::shared_ptr<SyncApiClient> m_apiClient;
    std::shared_ptr<SyncEngine> m_engine;
    std::shared_ptr<const EncryptionHelper> m_encryptionHelper;
    bool m_keyUnreadable = false;
    std::shared_ptr<SyncCycleGuard> m_cycleGuard = std::make_shared<SyncCycleGuard>();
    std::shared_ptr<Logger> m_logger;
    bool m_initialised = false;
    bool m_autoListen = true;
    std::optional<QString> m_clientId;
    QString m_role = QStringLiteral("user");
    QStringList m_tags;
    qint64 m_maxDevices = 0;
    qint64 m_storageQuota = 0;
    qint64 m_usedStorageKb = 0;
    qint64 m_clientCount = 0;
    std::optional<QList<Client>> m_clients;
};

} // namespace zmk::sync
