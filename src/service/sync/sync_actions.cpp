/*
 * Runs the user's sync actions as coroutines that ask, work and report on a page, plus one cycle
 * that runs without a page. Typically an action takes a busy flag through FlagHold, gets the
 * repository from the provider scope, awaits it and turns the result or the exception into one
 * message. The page and the SyncActions object can both go away during a wait, so they are held as
 * QPointers and looked at again before use. The two full transfers also share the cancel token and
 * the progress value that startTransfer sets up.
 */
#include "service/sync/sync_actions.h"

#include "platform/logger.h"
#include "platform/stream.h"
#include "service/sync/full_sync.h"
#include "service/sync/provider_wait.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

#include <QCoreApplication>
#include <QPointer>

namespace zmk {

namespace {

using RepositoryPtr = std::shared_ptr<sync::SyncRepository>;

// The texts of the helpers here share the context of SyncActions' own members (whose tr() is the class's), so that
// one context of the translations holds them all.
QString tr(const char *text)
{
    return QCoreApplication::translate("zmk::SyncActions", text);
}

QString notConnectedText()
{
    return tr("Not connected to sync server");
}

// "Error", ": " and the text, the first word in the interface's language.
QString errorText(const QString &message)
{
    return tr("Error") + QStringLiteral(": ") + message;
}

// The message on the page, while it is shown.
void tell(const QPointer<ScreenPort> &port, const QString &text)
{
    if (port && port->isShown())
        port->showMessage(text);
}

// The repository the provider holds now; none while it is loading or failed.
RepositoryPtr currentRepository(ProviderContainer &scope)
{
    // Does not wait, unlike futureWithin: an action started while the provider is still loading
    // finds no repository.
    const AsyncValue<RepositoryPtr> value = scope.read(syncRepositoryProvider);
    return value.hasData() ? value.requireValue() : nullptr;
}

// Whether a sync server address is configured; "Sync server URL is empty" on the page otherwise.
QCoro::Task<bool> syncServerConfigured(ProviderContainer &scope, QPointer<ScreenPort> port)
{
    ServerConfig config;
    try {
        config = co_await futureWithin(scope, serverConfigProvider, syncRepositoryWaitLimit);
    } catch (...) {
        // Read as no address.
    }
    if (!config.syncServerUrl.trimmed().isEmpty())
        co_return true;
    tell(port, tr("Sync server URL is empty"));
    co_return false;
}

// The failure's own text, without the kind of error around it.
QString failureText(const std::exception_ptr &failure)
{
    return describeError(failure);
}

bool isTimeout(const std::exception_ptr &failure)
{
    // An exception_ptr shows its type only by being thrown again. The pointer must hold an
    // exception: rethrowing a null one is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const WaitTimeout &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

QString syncResultMessage(const std::optional<sync::SyncCycleResult> &result)
{
    if (!result)
        return tr("Sync failed");
    // Asked before success: if the upload went through but the download answered reset, the user
    // is still sent to a full transfer.
    if (result->upload.reset || result->download.reset)
        return tr("Requires full upload or full download first");
    // Both halves must succeed. Three unreadable changes then give "Synced, 3 changes could not be
    // read" in place of the plain success text.
    if (result->upload.success && result->download.success)
        return result->unreadable.isEmpty() ? tr("Sync successful") : unreadableChangesText(int(result->unreadable.size()));
    if (result->upload.msg && !result->upload.msg->isEmpty())
        return *result->upload.msg;
    if (result->download.msg && !result->download.msg->isEmpty())
        return *result->download.msg;
    return tr("Sync failed");
}

QString unreadableChangesText(int count)
{
    return count == 1 ? tr("Synced, 1 change could not be read")
                      : tr("Synced, %1 changes could not be read").arg(count);
}

QString syncErrorMessage(const QString &failure)
{
    return tr("Sync error: ") + failure;
}

void watchConnectivityForSync(sync::SyncConnectionState &state, PreferencesStore &preferences,
                              const QList<ConnectionKind> &kinds)
{
    // `none` anywhere in the list means offline, even beside other kinds; an empty list counts as
    // connected.
    if (!kinds.contains(ConnectionKind::none)) {
        state.markConnected();
        return;
    }
    // This function writes the stored flag only on loss of the network; a return goes through
    // markConnected.
    preferences.setBool(sync::reachkeys::reachable, false);
    state.markDisconnected();
}

// Gathers configuration and tokens, each within its limit, builds a repository, runs one cycle and
// closes the client. An exception from the try block is logged, not passed on, and the closing
// step still runs.
QCoro::Task<void> syncInBackground(ProviderContainer &scope)
{
    const std::shared_ptr<Logger> logger = scope.read(loggerProvider);
    std::shared_ptr<sync::SyncRepository> repository;
    try {
        const ServerConfig config = co_await futureWithin(scope, serverConfigProvider, backgroundConfigWaitLimit);
        const std::shared_ptr<TokenRepository> tokens =
            co_await futureWithin(scope, tokenRepositoryProvider, backgroundTokensWaitLimit);
        // A repository of this run's own, not the one syncRepositoryProvider holds, so closing its
        // client at the end leaves that one alone.
        repository = std::make_shared<sync::SyncRepository>(*scope.read(appDatabaseProvider),
                                                            scope.read(sharedPreferencesProvider),
                                                            *scope.read(syncConnectionStateProvider), scope.scheduler());
        repository->init();
        if (!config.syncServerUrl.trimmed().isEmpty() && tokens)
            co_await repository->connect(config, tokens, logger, false);
        QCoro::Task<std::optional<sync::SyncCycleResult>> cycle = repository->sync();
        const QString what = QStringLiteral("sync");
        co_await awaitWithin(scope.scheduler(), std::move(cycle), backgroundSyncLimit, what);
    } catch (...) {
        if (logger)
            logger->warning(QStringLiteral("Background sync failed: ") + describeError(std::current_exception()),
                            QStringLiteral("sync"));
    }
    // Nothing of this run stays connected once it returns.
    if (repository && repository->apiClient())
        repository->apiClient()->close();
}

SyncActions::SyncActions(ProviderContainer &scope, QObject *parent) : QObject(parent), m_scope(scope) {}

sync::TransferControl SyncActions::startTransfer()
{
    // A new token for each transfer: one cancelled earlier would otherwise reach the next transfer
    // already cancelled.
    m_transferCancel = std::make_shared<net::CancelToken>();
    setTransferProgress(-1);
    const QPointer<SyncActions> self(this);
    // The callback may run after the object is gone, hence the QPointer. With done = 50 and total
    // = 200 it reports 0.25; with total = 0 no fraction exists and it reports -1, the same value
    // as before the first report.
    return sync::TransferControl{m_transferCancel, [self](qint64 done, qint64 total) {
                                     if (self)
                                         self->setTransferProgress(total > 0 ? double(done) / double(total) : -1);
                                 }};
}

void SyncActions::setTransferProgress(double progress)
{
    if (progress == m_transferProgress)
        return;
    m_transferProgress = progress;
    emit transferProgressChanged();
}

void SyncActions::cancelTransfer()
{
    // The token stays in place after a transfer ends, so the flags decide whether there is still
    // something to cancel.
    if (m_transferCancel && (m_uploading || m_downloading))
        m_transferCancel->cancel();
}

// Takes the flag by reference, so that one method serves the different busy flags and busyChanged
// goes out only on a real change.
void SyncActions::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    emit busyChanged();
}

// Sets a flag for the time of an action and clears it afterwards, while the object still exists.
class SyncActions::FlagHold
{
public:
    // `flag` has to be a member of the owner: its address is used later under the check that the
    // owner still lives.
    FlagHold(SyncActions *owner, bool &flag) : m_owner(owner), m_flag(&flag) { owner->setFlag(flag, true); }
    // Runs on every way out of the coroutine, an early co_return or an exception included.
    ~FlagHold()
    {
        if (m_owner)
            m_owner->setFlag(*m_flag, false);
    }
    FlagHold(const FlagHold &) = delete;
    FlagHold &operator=(const FlagHold &) = delete;

private:
    QPointer<SyncActions> m_owner;
    bool *m_flag;
};

// The questions come first, the flag and the server work after. A closed password question or an
// unreadable configuration ends it without a message.
QCoro::Task<void> SyncActions::enableSyncForThisDevice(ScreenPort *screen)
{
    const QPointer<ScreenPort> port(screen);
    const QPointer<SyncActions> self(this);
    // Kept as a local, since `this` may be gone by the time later steps need the scope.
    ProviderContainer &scope = m_scope;
    if (m_busy)
        co_return;
    std::shared_ptr<TokenRepository> tokens;
    try {
        tokens = co_await futureWithin(scope, tokenRepositoryProvider, syncRepositoryWaitLimit);
    } catch (...) {
        tell(port, notConnectedText());
        co_return;
    }
    // The page or this object may have gone during the wait, so both are checked before the
    // question is put.
    if (!tokens || !port || !port->isShown() || !self)
        co_return;
    PasswordQuestion question{tr("Enable Sync"), tr("Please enter your password to enable sync"), tr("Enable"),
                              tokens->username().value_or(QString())};
    const std::optional<QString> password = co_await port->askPassword(question);
    if (!password || !port || !port->isShown() || !self)
        co_return;
    std::optional<ServerConfig> config;
    try {
        config = co_await futureWithin(scope, serverConfigProvider, syncRepositoryWaitLimit);
    } catch (...) {
    }
    if (!config || !self)
        co_return;
    const FlagHold hold(this, m_busy);
    QString text;
    std::exception_ptr failure;
    try {
        const QString username = tokens->username().value_or(QString());
        // Comes before the account read, whose client draws its bearer tokens from the same token
        // repository.
        co_await tokens->loginSync(username, *password);
        const RepositoryPtr repository = co_await futureWithin(scope, syncRepositoryProvider, syncRepositoryWaitLimit);
        if (!repository)
            throw StateError(notConnectedText());
        const std::shared_ptr<sync::SyncApiClient> reader =
            sync::SyncApiClient::create(config->syncServerUrl, std::nullopt, config->syncServerAppId,
                                        tokens->bearerTokens(), sync::SyncApiClient::Options{&scope.scheduler(), {}});
        const sync::MeResponse me = co_await repository->fetchAccountInfo(reader);
        if (!me.success) {
            // The counts of a failed read are 0: it says nothing about the devices.
            text = me.msg && !me.msg->isEmpty() ? *me.msg : notConnectedText();
        } else if (me.clientCount < me.maxDevices) {
            // With 2 of 3 devices in use this one is registered; with 3 of 3 the text below is
            // shown.
            const QString id = co_await repository->enableThisDevice(*config, tokens);
            text = QStringLiteral("Client ID: ") + id;
        } else {
            text = tr("The maximum number of devices has been reached. Please delete other devices and try again.");
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A timeout's own text names a provider, so the page gets the plain "not connected" text
    // instead. Any other failure replaces `text` with its message.
    if (failure)
        text = isTimeout(failure) ? notConnectedText() : errorText(failureText(failure));
    tell(port, text);
}

QCoro::Task<void> SyncActions::removeThisDeviceFromSync(ScreenPort *screen)
{
    const QPointer<ScreenPort> port(screen);
    ProviderContainer &scope = m_scope;
    if (m_busy)
        co_return;
    const FlagHold hold(this, m_busy);
    QString text;
    try {
        // Repository and tokens are both fetched before anything is removed, so a timeout here
        // leaves the registration as it is.
        const RepositoryPtr repository = co_await futureWithin(scope, syncRepositoryProvider, syncRepositoryWaitLimit);
        const std::shared_ptr<TokenRepository> tokens =
            co_await futureWithin(scope, tokenRepositoryProvider, syncRepositoryWaitLimit);
        // The device is removed before the tokens are cleared: if the removal throws,
        // clearSyncTokens has not run and the action can be tried again.
        if (repository)
            co_await repository->removeThisDevice();
        if (tokens)
            co_await tokens->clearSyncTokens();
        // A fresh repository: it finds no registration and starts closed.
        scope.invalidate(syncRepositoryBaseProvider);
        text = tr("Local device removed");
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        text = isTimeout(failure) ? notConnectedText() : QStringLiteral("Error: ") + failureText(failure);
    }
    tell(port, text);
}

QCoro::Task<void> SyncActions::confirmRemoveDevice(ScreenPort *screen, QString clientId, QString name)
{
    const QPointer<ScreenPort> port(screen);
    const QPointer<SyncActions> self(this);
    if (!port)
        co_return;
    ConfirmQuestion question{tr("Delete"), name + QStringLiteral(" (") + clientId + QStringLiteral(")"), tr("Delete")};
    const std::optional<bool> answer = co_await port->confirm(question);
    // An empty answer also differs from true, so a dismissed question removes nothing.
    if (answer != true || !self)
        co_return;
    // Looked up after the answer, because the provider may hold another repository by then.
    const RepositoryPtr repository = currentRepository(m_scope);
    if (!repository || !repository->apiClient())
        co_return;
    try {
        co_await repository->removeDevice(clientId);
    } catch (...) {
        tell(port, errorText(failureText(std::current_exception())));
        co_return;
    }
    if (self)
        emit devicesChanged();
}

// Signals devicesChanged after a failed refresh as well as a good one; with no repository or no
// client it returns without a signal.
QCoro::Task<void> SyncActions::refreshDeviceList()
{
    const QPointer<SyncActions> self(this);
    const RepositoryPtr repository = currentRepository(m_scope);
    if (!repository || !repository->apiClient())
        co_return;
    try {
        co_await repository->refreshClients();
    } catch (...) {
        // The list stays as it was stored.
    }
    if (self)
        emit devicesChanged();
}

QCoro::Task<void> SyncActions::syncNowFromDashboard(ScreenPort *screen)
{
    const QPointer<ScreenPort> port(screen);
    if (m_syncing)
        co_return;
    const FlagHold hold(this, m_syncing);
    const RepositoryPtr repository = currentRepository(m_scope);
    QString text;
    try {
        // Stays empty without a repository, which syncResultMessage reads as "Sync failed".
        std::optional<sync::SyncCycleResult> result;
        if (repository)
            result = co_await repository->sync();
        text = syncResultMessage(result);
    } catch (...) {
        text = syncErrorMessage(failureText(std::current_exception()));
    }
    tell(port, text);
}

QCoro::Task<void> SyncActions::toggleSyncPause(ScreenPort *)
{
    if (m_pausing)
        co_return;
    const RepositoryPtr repository = currentRepository(m_scope);
    if (!repository)
        co_return;
    // Held through the cycle after a resume, so a second press meanwhile does nothing. The outcome
    // of that cycle is not shown on the page.
    const FlagHold hold(this, m_pausing);
    if (repository->connectionState().isPausedOrClosed()) {
        repository->resumeSync();
        co_await repository->sync();
    } else {
        repository->pauseSync();
    }
}

QCoro::Task<void> SyncActions::confirmFullDownload(ScreenPort *screen)
{
    const QPointer<ScreenPort> port(screen);
    const QPointer<SyncActions> self(this);
    ProviderContainer &scope = m_scope;
    if (m_downloading || !port)
        co_return;
    const bool configured = co_await syncServerConfigured(scope, port);
    if (!configured)
        co_return;
    // Read once for both the warning text and the transfer, so the text the user confirms matches
    // the helper used.
    const std::shared_ptr<const sync::EncryptionHelper> helper = scope.read(secHelperProvider);
    const QString overwrite =
        tr("This will download all data from the server and overwrite local data. Are you sure you want to continue?");
    const QString message =
        helper ? overwrite
               : tr("No encryption key set. Data will NOT be decrypted after download.") + QStringLiteral("\n\n") +
                     overwrite;
    if (!port)
        co_return;
    ConfirmQuestion question{tr("Full Download"), message, tr("Confirm")};
    const std::optional<bool> answer = co_await port->confirm(question);
    // Another call may have begun a download while the question was open, so the flag is looked at
    // a second time; `self` is tested first because the flag lives in it.
    if (answer != true || !self || self->m_downloading)
        co_return;
    const FlagHold hold(this, m_downloading);
    const RepositoryPtr repository = currentRepository(scope);
    if (!repository) {
        tell(port, notConnectedText());
        co_return;
    }
    QString text;
    // A local copy of the control keeps the token readable below even if this object has gone.
    const sync::TransferControl control = startTransfer();
    try {
        const sync::FullDownloadResponse reply = co_await repository->fullDownload(helper, control);
        text = reply.success ? tr("Download successful") : errorText(reply.msg);
    } catch (...) {
        text = errorText(failureText(std::current_exception()));
    }
    // A cancelled transfer comes back as a failed reply, so this replaces the error text it would
    // give.
    if (control.cancel->isCancelled())
        text = tr("Full download cancelled");
    if (self)
        self->setTransferProgress(-1);
    tell(port, text);
}

QCoro::Task<void> SyncActions::startFullUpload(ScreenPort *screen)
{
    const QPointer<ScreenPort> port(screen);
    const QPointer<SyncActions> self(this);
    ProviderContainer &scope = m_scope;
    if (m_uploading || !port)
        co_return;
    const bool configured = co_await syncServerConfigured(scope, port);
    if (!configured)
        co_return;
    std::shared_ptr<const sync::EncryptionHelper> helper = scope.read(secHelperProvider);
    if (!port)
        co_return;
    const std::optional<FullUploadChoice> choice = co_await port->chooseFullUpload(helper != nullptr);
    if (!choice || !self || self->m_uploading)
        co_return;
    const FlagHold hold(this, m_uploading);
    QString text;
    try {
        db::AppDatabase &database = *scope.read(appDatabaseProvider);
        // Done before the upload, because only enabled rows are marked applied afterwards.
        if (choice->enableSyncForAll)
            sync::enableSyncForAllRows(database);
        bool keyMade = false;
        if (choice->generateKey) {
            // Read without waiting: if the token repository is not loaded, no key is made and
            // keyMade stays false.
            const AsyncValue<std::shared_ptr<TokenRepository>> tokens = scope.read(tokenRepositoryProvider);
            if (tokens.hasData() && tokens.requireValue()) {
                co_await tokens.requireValue()->createMasterKey();
                keyMade = true;
            }
            // Drops the helper the provider holds, so that the next line reads one built again
            // after the key change.
            scope.invalidate(secHelperProvider);
            helper = scope.read(secHelperProvider);
        }
        const RepositoryPtr repository = currentRepository(scope);
        if (!repository) {
            text = notConnectedText();
        } else {
            const sync::TransferControl control = startTransfer();
            const sync::FullUploadResponse reply = co_await repository->fullUpload(helper, control);
            text = reply.success ? tr("Upload successful") : errorText(reply.msg);
            if (control.cancel->isCancelled())
                text = tr("Full upload cancelled");
            if (self)
                self->setTransferProgress(-1);
            // The delta cycles encrypt with the new key from now on, as the upload did.
            if (keyMade)
                repository->useEncryptionHelper(helper);
        }
    } catch (...) {
        text = errorText(failureText(std::current_exception()));
    }
    tell(port, text);
}

} // namespace zmk
