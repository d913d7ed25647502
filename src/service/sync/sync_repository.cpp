/*
 * Keeps one device's link to the sync server and runs all sync work through it. connect() checks
 * the tokens, builds an engine and starts a client, retrying with growing waits; its outcome
 * settles a shared ready state, which the other operations await before they use the client.
 * Cycles go to the engine, while full transfers hold the engine's guard so that they do not
 * overlap a cycle. Account values, devices and the pause are kept in memory and mirrored to the
 * preferences or database, from which init() restores them. Since methods are suspended while
 * waiting, they check client, engine and pause again afterwards.
 */
#include "service/sync/sync_repository.h"

#include "database/dao.h"
#include "platform/errors.h"
#include "platform/reactive/delay.h"
#include "platform/stream.h"
#include "service/sync/full_sync.h"
#include "service/sync/trash_cleanup.h"

#include <QCoreApplication>
#include <algorithm>

namespace zmk::sync {

namespace {

const QString logKey = QStringLiteral("sync");
const QString pausedMessage = QStringLiteral("Sync is paused.");

QList<std::pair<QString, QString>> idsAndNames(const QList<Client> &clients)
{
    QList<std::pair<QString, QString>> out;
    for (const Client &client : clients)
        out.append({client.clientId, client.name});
    return out;
}

} // namespace

// ---- ready -------------------------------------------------------------------------------------------------------

void SyncRepository::ReadyState::complete(std::shared_ptr<SyncApiClient> value)
{
    // The first outcome wins. renewReady() and the destructor call this on states that may be
    // settled already, and a start that was overtaken may still report its own result; both must
    // leave the earlier outcome alone.
    if (kind != Kind::open)
        return;
    kind = Kind::completed;
    client = std::move(value);
    wake();
}

void SyncRepository::ReadyState::fail(QString message)
{
    if (kind != Kind::open)
        return;
    kind = Kind::failed;
    error = std::move(message);
    wake();
}

void SyncRepository::ReadyState::wake()
{
    // Waiters are resumed from the event loop, not from inside complete() or fail(). Resumed
    // directly, they would run in the middle of renewReady(), while m_ready is still the old
    // state. Emptying the list first means each waiter is resumed once.
    for (const std::coroutine_handle<> waiter : std::exchange(waiters, {}))
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

// Ends the wait of everyone on the old state with a null client before replacing it; otherwise
// they would wait on a state that nobody settles any more.
void SyncRepository::renewReady()
{
    if (m_ready)
        m_ready->complete(nullptr);
    m_ready = std::make_shared<ReadyState>();
}

// Waits for the attempt in force at the moment of the call, since the awaiter holds that state. If
// a newer connect() replaces it, the result is null, not the newer client, so callers must test
// for null. Throws StateError when no connect() has begun or the device was removed, and Error
// with the attempt's message when it failed.
QCoro::Task<std::shared_ptr<SyncApiClient>> SyncRepository::ready()
{
    if (!m_connectStarted)
        throw StateError(QStringLiteral("not connected"));
    const ReadyAwaiter waiting{m_ready};
    co_await waiting;
    if (waiting.state->kind == ReadyState::Kind::failed)
        throw Error(waiting.state->error);
    // A copy: co_return would move the kept client out of the state.
    const std::shared_ptr<SyncApiClient> client = waiting.state->client;
    co_return client;
}

// ---- set-up and connection -----------------------------------------------------------------------------------------

SyncRepository::SyncRepository(db::AppDatabase &database, std::shared_ptr<PreferencesStore> preferences,
                               SyncConnectionState &connectionState, Scheduler &scheduler)
    : m_database(database),
      m_preferences(std::move(preferences)),
      m_connectionState(connectionState),
      m_scheduler(scheduler),
      m_ready(std::make_shared<ReadyState>())
{
}

SyncRepository::~SyncRepository()
{
    if (m_apiClient)
        m_apiClient->close();
    // Whoever still waits goes on with none.
    m_ready->complete(nullptr);
}

// Restores the stored values without contacting the server. A repeated call does nothing, so it
// cannot overwrite newer values in memory with stored ones.
void SyncRepository::init()
{
    if (m_initialised)
        return;
    m_initialised = true;
    db::ServerDao &rows = m_database.serverDao();
    // With no row for this device the state is closed, and sync() then answers with a failed
    // result until a connection reopens it.
    if (const std::optional<db::Device> me = rows.findMe())
        m_clientId = me->appId;
    else
        m_connectionState.close();
    m_role = m_preferences->getString(accountkeys::role).value_or(QStringLiteral("user"));
    m_tags = m_preferences->getStringList(accountkeys::tags).value_or(QStringList());
    m_maxDevices = m_preferences->getInt(accountkeys::maxDevices).value_or(0);
    m_storageQuota = m_preferences->getInt(accountkeys::storageQuota).value_or(0);
    m_usedStorageKb = m_preferences->getInt(accountkeys::usedStorageKb).value_or(0);
    m_clientCount = m_preferences->getInt(accountkeys::clientCount).value_or(0);
    QList<Client> stored;
    for (const db::Device &row : rows.listClientRows())
        stored.append(Client{row.appId, row.name});
    m_clients = stored;
    if (m_preferences->getBool(accountkeys::paused).value_or(false))
        m_connectionState.pause();
}

// Replaces the engine. The key flag is handed over as it stands now, so callers must set
// m_keyUnreadable first. A transfer under way keeps the old engine alive through its own pointer.
void SyncRepository::createEngine(std::shared_ptr<const EncryptionHelper> helper, std::shared_ptr<Logger> logger)
{
    m_engine = std::make_shared<SyncEngine>(m_preferences, m_database, m_connectionState, std::move(helper),
                                            std::move(logger), m_scheduler,
                                            SyncEngine::Options{m_cycleGuard, m_keyUnreadable});
}

// Swaps the key of a running connection without reconnecting. Before an engine exists the helper
// is not even stored, because connect() derives it from the tokens. A null helper leaves the
// unreadable flag as it was; a real one clears it.
void SyncRepository::useEncryptionHelper(std::shared_ptr<const EncryptionHelper> helper)
{
    if (!m_engine)
        return;
    m_encryptionHelper = helper;
    if (helper)
        m_keyUnreadable = false;
    createEngine(std::move(helper), m_logger);
}

QCoro::Task<void> SyncRepository::connect(ServerConfig config, std::shared_ptr<TokenRepository> tokens,
                                          std::shared_ptr<Logger> logger, bool autoListen)
{
    // Keeps the repository alive while the coroutine is suspended, as in the other coroutines
    // here. It requires that the repository is owned by a shared_ptr.
    const auto self = shared_from_this();
    m_autoListen = autoListen;
    m_logger = logger;
    if (m_apiClient) {
        m_apiClient->close();
        m_apiClient.reset();
    }
    // The old client is closed and its waiters released before the new attempt begins.
    // m_connectStarted is set ahead of the token checks, so that ready() reports their specific
    // message and not "not connected". The raised generation stops an earlier start that is
    // waiting to retry.
    renewReady();
    m_connectStarted = true;
    ++m_connectGeneration;
    if (!tokens || !tokens->isLoggedIn()) {
        m_connectionState.close();
        m_ready->fail(QStringLiteral("not logged in"));
        co_return;
    }
    const std::optional<QString> access = tokens->storedAccessToken();
    if (!access || access->isEmpty() || !tokens->hasRefreshToken()) {
        m_connectionState.close();
        m_ready->fail(QStringLiteral("need access token"));
        co_return;
    }
    m_encryptionHelper = tokens->masterKey() ? std::make_shared<const EncryptionHelper>(*tokens->masterKey())
                                             : std::shared_ptr<const EncryptionHelper>();
    // Tells a user without a key from one whose stored key cannot be read; in both cases the
    // helper is null.
    m_keyUnreadable = !m_encryptionHelper && tokens->masterKeyUnreadable();
    createEngine(m_encryptionHelper, logger);
    co_await startClient(std::move(config), std::move(tokens));
}

QCoro::Task<void> SyncRepository::startClient(ServerConfig config, std::shared_ptr<TokenRepository> tokens)
{
    const auto self = shared_from_this();
    // Both are taken at the start, because connect() or removeThisDevice() may replace m_ready
    // during a wait. This start may settle only its own state, never that of a newer one.
    const quint64 generation = m_connectGeneration;
    const std::shared_ptr<ReadyState> readyOfThisStart = m_ready;
    for (int attempt = 0; attempt < clientStartAttempts; ++attempt) {
        QString failure;
        try {
            std::shared_ptr<SyncApiClient> client =
                SyncApiClient::create(config.syncServerUrl, m_clientId, config.syncServerAppId, tokens->bearerTokens(),
                                      SyncApiClient::Options{&m_scheduler, m_logger});
            // Set before the waiters are woken: syncNowIfConnected() compares the client it waited
            // for with m_apiClient and gives up when they differ.
            m_apiClient = client;
            if (m_autoListen)
                startListening(client);
            readyOfThisStart->complete(client);
            // Only a closed state is reopened, so a connection made while sync is paused does not
            // end the pause.
            if (m_connectionState.status() == SyncConnectionStatus::closed)
                m_connectionState.reopen();
            // Not awaited: the report goes out by itself.
            reportEarliestDeletedIfPending();
            co_return;
        } catch (const std::exception &) {
            failure = describeError(std::current_exception());
        }
        if (m_logger)
            m_logger->error(QStringLiteral("The sync client could not start: ") + failure, logKey);
        // After the last attempt there is no further wait: the state is closed and the waiters get
        // the last failure's message.
        if (attempt + 1 == clientStartAttempts) {
            m_connectionState.close();
            readyOfThisStart->fail(failure);
            co_return;
        }
        // The wait doubles each time: attempts 0, 1 and 2 are followed by 1, 2 and 4 times
        // clientStartFirstWait, as far as the attempts reach.
        co_await delayFor(m_scheduler, clientStartFirstWait * (1 << attempt));
        // Nothing suspends between this check and the next assignment of m_apiClient, so an
        // overtaken start cannot replace the newer client.
        if (generation != m_connectGeneration)
            co_return; // a newer connect took over
    }
}

void SyncRepository::startListening(const std::shared_ptr<SyncApiClient> &client)
{
    // The callback holds a weak pointer because the repository owns the client: a strong one kept
    // by the stream would keep the repository alive for as long as the stream runs.
    const std::weak_ptr<SyncRepository> weak = weak_from_this();
    // Not awaited: the stream runs until the client is closed or the server shuts down.
    client->listenEvents([](std::shared_ptr<SyncApiClient>) -> QCoro::Task<void> { co_return; },
                         [weak](std::shared_ptr<SyncApiClient> from) { return onSyncRequired(weak, std::move(from)); });
}

QCoro::Task<void> SyncRepository::onSyncRequired(std::weak_ptr<SyncRepository> repository,
                                                 std::shared_ptr<SyncApiClient> client)
{
    const std::shared_ptr<SyncRepository> self = repository.lock();
    // Only the connection's own client asks: an older one's stream has no say any more.
    if (!self || self->m_apiClient != client || !self->m_engine || self->m_connectionState.isPausedOrClosed())
        co_return;
    self->m_engine->requestSync(client);
}

// Called after sync requests to bring back an event stream that has ended while its client is
// still open. It does nothing if a listener is present or listening was not asked for.
void SyncRepository::ensureEventStream()
{
    if (m_autoListen && m_apiClient && !m_apiClient->isClosed() && !m_apiClient->hasListener())
        startListening(m_apiClient);
}

// ---- syncs -----------------------------------------------------------------------------------------------------------

QCoro::Task<std::optional<SyncCycleResult>> SyncRepository::sync()
{
    const auto self = shared_from_this();
    // Paused or closed gives a result with both halves failed, whereas a missing connection gives
    // no result at all, so callers can tell the two apart.
    if (m_connectionState.isPausedOrClosed())
        co_return SyncCycleResult{DownloadResponse::failed(pausedMessage), UploadResponse::failed(pausedMessage)};
    if (!m_connectStarted)
        co_return std::nullopt;
    std::shared_ptr<SyncApiClient> client;
    try {
        client = co_await ready();
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    // Checked again after the wait, during which the device may have been removed or the client
    // replaced.
    if (!client || !m_apiClient || !m_engine)
        co_return std::nullopt;
    std::optional<SyncCycleResult> result = co_await m_engine->runCycle(m_apiClient);
    ensureEventStream();
    co_return result;
}

// The frame shared by fullDownload() and fullUpload(): wait for the client, hold off cycles, mark
// the phase, run the transfer and record its outcome. Unlike sync(), it lets the errors of ready()
// through to the caller. Reply needs a success field and a static failed().
template<typename Reply, typename Transfer>
QCoro::Task<Reply> SyncRepository::runFullTransfer(SyncPhase phase, Transfer transfer)
{
    const auto self = shared_from_this();
    if (m_connectionState.isPausedOrClosed())
        co_return Reply::failed(pausedMessage);
    const std::shared_ptr<SyncApiClient> client = co_await ready();
    if (!client)
        throw StateError(QStringLiteral("not connected"));
    // The engine of this connection: the guard is released on the one it was taken on.
    const std::shared_ptr<SyncEngine> engine = m_engine;
    if (engine)
        co_await engine->holdInFlight();
    // Releases the guard on every way out: the early return below, a reply or an exception.
    // Without it, a failed transfer would leave the engine held.
    struct Release
    {
        std::shared_ptr<SyncEngine> engine;
        ~Release()
        {
            if (engine)
                engine->releaseInFlight();
        }
    } release{engine};
    if (m_connectionState.isPausedOrClosed()) // paused while a cycle ended
        co_return Reply::failed(pausedMessage);
    if (phase == SyncPhase::upload)
        m_connectionState.startUpload();
    else
        m_connectionState.startDownload();
    // A reply without success and an exception both end in fail(), but only the exception is
    // logged here and passed on to the caller.
    std::exception_ptr failure;
    try {
        Reply reply = co_await transfer(client);
        if (reply.success)
            m_connectionState.complete();
        else
            m_connectionState.fail();
        co_return reply;
    } catch (...) {
        failure = std::current_exception();
    }
    if (m_logger)
        m_logger->error(QStringLiteral("Full sync failed: ") + describeError(failure), logKey);
    m_connectionState.fail();
    std::rethrow_exception(failure);
}

QCoro::Task<FullDownloadResponse> SyncRepository::fullDownload(std::shared_ptr<const EncryptionHelper> helper,
                                                              TransferControl control)
{
    // The lambda captures the database itself and not this repository; the database must therefore
    // outlive the transfer.
    db::AppDatabase &database = m_database;
    // A named local: GCC 12 destroys a temporary argument of a coroutine call inside co_await twice.
    auto transfer = [&database, helper, control](std::shared_ptr<SyncApiClient> client) {
        return applyFullSync(database, std::move(client), helper, control);
    };
    co_return co_await runFullTransfer<FullDownloadResponse>(SyncPhase::download, std::move(transfer));
}

QCoro::Task<FullUploadResponse> SyncRepository::fullUpload(std::shared_ptr<const EncryptionHelper> helper,
                                                          TransferControl control)
{
    // Refused before anything is sent: a null helper here means that a key exists but cannot be
    // read, not that the user has none. fullDownload() has no such check.
    if (!helper && keyUnreadable()) {
        if (m_logger)
            m_logger->error(QStringLiteral("Full upload refused: the stored encryption key cannot be read"), logKey);
        co_return FullUploadResponse::failed(unreadableKeyUploadMessage());
    }
    db::AppDatabase &database = m_database;
    auto transfer = [&database, helper, control](std::shared_ptr<SyncApiClient> client) {
        return pushFullSync(database, std::move(client), helper, control);
    };
    co_return co_await runFullTransfer<FullUploadResponse>(SyncPhase::upload, std::move(transfer));
}

// Asks the engine for a cycle without waiting for its result. Every obstacle, including a failed
// connection, ends it silently.
QCoro::Task<void> SyncRepository::syncNowIfConnected()
{
    const auto self = shared_from_this();
    if (m_connectionState.isPausedOrClosed() || !m_connectStarted)
        co_return;
    std::shared_ptr<SyncApiClient> client;
    try {
        client = co_await ready();
    } catch (const std::exception &) {
        co_return;
    }
    // A client that was replaced during the wait is dropped, and a pause that began meanwhile is
    // respected.
    if (!client || client != m_apiClient || !m_engine || m_connectionState.isPausedOrClosed())
        co_return;
    m_engine->requestSync(client);
    ensureEventStream();
}

// ---- the account and its devices ---------------------------------------------------------------------------------

QCoro::Task<MeResponse> SyncRepository::fetchAccountInfo(std::shared_ptr<SyncApiClient> client)
{
    const auto self = shared_from_this();
    MeResponse me = co_await client->getMe();
    // An unsuccessful reply is returned as it is and changes nothing, so the last known account
    // values stay in memory and in the preferences.
    if (me.success) {
        m_connectionState.markConnected();
        m_role = me.role;
        m_tags = me.tags.value_or(QStringList());
        m_maxDevices = me.maxDevices;
        m_storageQuota = me.storageQuota;
        m_usedStorageKb = me.usedStorageKb;
        m_clientCount = me.clientCount;
        m_preferences->setString(accountkeys::role, m_role);
        m_preferences->setStringList(accountkeys::tags, m_tags);
        m_preferences->setInt(accountkeys::maxDevices, m_maxDevices);
        m_preferences->setInt(accountkeys::storageQuota, m_storageQuota);
        m_preferences->setInt(accountkeys::usedStorageKb, m_usedStorageKb);
        m_preferences->setInt(accountkeys::clientCount, m_clientCount);
    }
    co_return me;
}

QCoro::Task<MeResponse> SyncRepository::refreshAccountInfo()
{
    const auto self = shared_from_this();
    const std::shared_ptr<SyncApiClient> client = co_await ready();
    if (!client)
        throw StateError(QStringLiteral("not connected"));
    co_return co_await fetchAccountInfo(client);
}

QCoro::Task<ClientResponse> SyncRepository::refreshClients()
{
    const auto self = shared_from_this();
    const std::shared_ptr<SyncApiClient> client = co_await ready();
    if (!client)
        throw StateError(QStringLiteral("not connected"));
    ClientResponse reply = co_await client->listClients();
    if (reply.success) {
        m_database.serverDao().upsertClients(idsAndNames(reply.clients));
        // The list is replaced, not merged, so a device the server no longer names disappears from
        // memory.
        m_clients = reply.clients;
    }
    co_return reply;
}

// Gives this device an identity on the server once; with an id already known, it returns that
// without a request. The registering client is temporary, is made without a client id and does not
// become m_apiClient.
QCoro::Task<QString> SyncRepository::registerClient(ServerConfig config, std::shared_ptr<TokenRepository> tokens)
{
    const auto self = shared_from_this();
    if (m_clientId) {
        const QString stored = *m_clientId;
        co_return stored;
    }
    if (!tokens)
        throw StateError(QStringLiteral("not logged in"));
    const std::shared_ptr<SyncApiClient> registrar =
        SyncApiClient::create(config.syncServerUrl, std::nullopt, config.syncServerAppId, tokens->bearerTokens(),
                              SyncApiClient::Options{&m_scheduler, m_logger});
    const RegisterResponse registered = co_await registrar->registerDevice(RegisterRequest::ofThisDevice());
    // An empty id is rejected before anything is stored, so a later call can register again.
    if (registered.clientId.isEmpty())
        throw FormatError(QStringLiteral("The sync server registered this device without a client id"));
    const QString id = registered.clientId;
    m_database.serverDao().saveClientId(id);
    m_clientId = id;
    QList<Client> list = m_clients.value_or(QList<Client>());
    // The name stays empty until refreshClients() fetches the server's list.
    list.append(Client{id, QString()});
    m_clients = list;
    co_return id;
}

QCoro::Task<QString> SyncRepository::enableThisDevice(ServerConfig config, std::shared_ptr<TokenRepository> tokens)
{
    const auto self = shared_from_this();
    // Registration comes first because connect() passes m_clientId to the client it creates.
    const QString id = co_await registerClient(config, tokens);
    co_await connect(config, tokens, m_logger, true);
    m_connectionState.markConnected();
    co_return id;
}

// Takes this device out of sync locally even if the server refuses, fails or cannot be asked. The
// request goes first, since it needs the client and id that are dropped afterwards.
QCoro::Task<void> SyncRepository::removeThisDevice()
{
    const auto self = shared_from_this();
    const std::optional<QString> removed = m_clientId;
    bool confirmed = false;
    if (m_clientId && m_apiClient) {
        try {
            // A pointer of its own keeps the client alive during the request, even if m_apiClient
            // is replaced meanwhile.
            const std::shared_ptr<SyncApiClient> client = m_apiClient;
            const DeleteResponse reply = co_await client->deleteClient(*removed);
            confirmed = reply.success;
        } catch (const std::exception &) {
            // The device leaves sync here whatever the server says.
        }
    }
    if (m_clients && removed)
        m_clients->removeIf([&](const Client &c) { return c.clientId == *removed; });
    // The count drops only when the server confirmed the removal, and not below zero: 3 becomes 2,
    // 0 stays 0.
    if (confirmed)
        m_clientCount = std::max<qint64>(0, m_clientCount - 1);
    if (m_apiClient) {
        m_apiClient->close();
        m_apiClient.reset();
    }
    m_clientId.reset();
    m_connectionState.close();
    // Releases the waiters with null; from then on ready() throws until the next connect(). The
    // raised generation also stops a start that is waiting to retry, which would otherwise connect
    // the removed device again.
    renewReady();
    m_connectStarted = false;
    ++m_connectGeneration;
    m_database.serverDao().deleteMe();
    storeClientCount();
}

QCoro::Task<void> SyncRepository::removeDevice(QString id)
{
    const auto self = shared_from_this();
    const std::shared_ptr<SyncApiClient> client = co_await ready();
    if (!client)
        throw StateError(QStringLiteral("not connected"));
    const DeleteResponse reply = co_await client->deleteClient(id);
    // Unlike removeThisDevice(), a refusal throws here before any local change, so the list, count
    // and database row still show the device.
    if (!reply.success)
        throw Error(reply.msg.value_or(QStringLiteral("The device could not be removed")));
    if (m_clients)
        m_clients->removeIf([&](const Client &c) { return c.clientId == id; });
    m_clientCount = std::max<qint64>(0, m_clientCount - 1);
    m_database.serverDao().deleteClientRow(id);
    storeClientCount();
}

void SyncRepository::storeClientCount()
{
    m_preferences->setInt(accountkeys::clientCount, m_clientCount);
}

// ---- the earliest-deleted report -----------------------------------------------------------------------------------

QCoro::Task<bool> SyncRepository::reportEarliestDeleted()
{
    const auto self = shared_from_this();
    if (m_connectionState.isPausedOrClosed() || !m_connectStarted)
        co_return false;
    std::shared_ptr<SyncApiClient> client;
    try {
        client = co_await ready();
    } catch (const std::exception &) {
        co_return false;
    }
    if (!client || !m_apiClient)
        co_return false;
    const std::optional<std::pair<QString, Uuid>> earliest = m_database.taskDao().earliestDeletedRecord();
    // With no deleted record there is nothing to send, and true lets the caller clear its pending
    // flag.
    if (!earliest)
        co_return true;
    const ReportDeletedResponse reply = co_await client->reportEarliestDeleted(earliest->first, earliest->second);
    co_return reply.success;
}

// Started by startClient() without being awaited, so exceptions are caught and logged here instead
// of being lost with the task.
QCoro::Task<void> SyncRepository::reportEarliestDeletedIfPending()
{
    const auto self = shared_from_this();
    if (!m_preferences->getBool(trashkeys::reportPending).value_or(false))
        co_return;
    bool sent = false;
    try {
        sent = co_await reportEarliestDeleted();
    } catch (const std::exception &e) {
        if (m_logger)
            m_logger->error(QStringLiteral("The earliest-deleted report failed: ") + describeError(std::current_exception()),
                            logKey);
    }
    // The flag is cleared only after success. A failed or skipped report stays pending and is
    // tried again at the next client start.
    if (sent)
        m_preferences->setBool(trashkeys::reportPending, false);
}

// ---- pause ---------------------------------------------------------------------------------------------------------

void SyncRepository::pauseSync()
{
    // The stored flag lets init() restore the pause after a restart. The client and its event
    // stream stay open; onSyncRequired() ignores their requests meanwhile.
    m_connectionState.pause();
    m_preferences->setBool(accountkeys::paused, true);
}

void SyncRepository::resumeSync()
{
    // Clears the stored flag too, or the next init() would pause again. This method requests no
    // cycle itself.
    m_connectionState.resume();
    m_preferences->setBool(accountkeys::paused, false);
}

} // namespace zmk::sync
