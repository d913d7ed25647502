/*
 * Runs the sync screens' actions as coroutines that ask the user, wait for the repository, act and
 * report in one message. A page can close during any wait, so the actions that talk to it hold it
 * through a guarded pointer and look again before they use it. Repository lookups come in two
 * kinds: currentRepository() waits until the provider has settled, connectedRepository() takes
 * what is there now. The ProviderContainer is held by reference and must outlive every task
 * started with it.
 */
#include "account/sync_screen_actions.h"

#include "credentials/token_repository.h"
#include "database/app_database.h"
#include "platform/errors.h"
#include "platform/pending.h"
#include "platform/screen_port.h"
#include "platform/stream.h"
#include "service/sync/bulk_decryption.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"

#include <QCoreApplication>
#include <QPointer>

namespace zmk {

namespace {

using RepositoryPtr = std::shared_ptr<sync::SyncRepository>;

// How long taking this device out waits for the sync repository.
constexpr std::chrono::milliseconds repositoryWaitLimit{10000};

// The repository once its provider settled; none when it failed or has none.
QCoro::Task<RepositoryPtr> currentRepository(ProviderContainer &scope)
{
    // A failed provider becomes a null repository, so callers have one case to test instead of
    // two.
    try {
        RepositoryPtr repository = co_await scope.future(syncRepositoryProvider);
        co_return repository;
    } catch (...) {
        co_return RepositoryPtr();
    }
}

QCoro::Task<void> settle(ProviderContainer &scope, PendingPtr<RepositoryPtr> outcome)
{
    RepositoryPtr repository = co_await currentRepository(scope);
    outcome->resolve(std::optional<RepositoryPtr>(std::move(repository)));
}

// The repository within `limit` on the scope's scheduler; none when it took longer.
QCoro::Task<std::optional<RepositoryPtr>> repositoryWithin(ProviderContainer &scope, std::chrono::milliseconds limit)
{
    // The result has three cases: no value means the time ran out, a null pointer inside means the
    // provider settled without a repository, and otherwise the repository is there. The timer and
    // settle() each hold the shared outcome, so the later one still finds it after this coroutine
    // has ended.
    const PendingPtr<RepositoryPtr> outcome = makePending<RepositoryPtr>();
    scope.scheduler().schedule(limit, [outcome] { outcome->resolve(std::nullopt); });
    settle(scope, outcome); // not awaited: the first of the two answers counts
    auto waiting = awaitPending(outcome);
    std::optional<RepositoryPtr> repository = co_await waiting;
    co_return repository;
}

QString errorText(const std::exception_ptr &failure)
{
    return QCoreApplication::translate("SyncScreenActions", "Error: ") + describeError(failure);
}

} // namespace

QCoro::Task<void> refreshDeviceList(ProviderContainer &scope)
{
    const RepositoryPtr repository = co_await currentRepository(scope);
    // A repository without its API client has no server connection to ask, so the list is left
    // alone.
    if (!repository || !repository->apiClient())
        co_return;
    try {
        co_await repository->refreshClients();
    } catch (...) {
        // The list stays as it was.
    }
}

QCoro::Task<void> confirmRemoveDevice(ProviderContainer &scope, ScreenPort *port, QString clientId, QString name)
{
    // The port belongs to the page, which can be destroyed while the question is open. The texts
    // are by-value parameters, so they stay valid across the waits.
    const QPointer<ScreenPort> page(port);
    if (!page || !page->isShown())
        co_return;
    ConfirmQuestion question{QCoreApplication::translate("SyncScreenActions", "Delete"),
                             name + QStringLiteral(" (") + clientId + QStringLiteral(")"),
                             QCoreApplication::translate("SyncScreenActions", "Delete"), true};
    const std::optional<bool> answer = co_await page->confirm(std::move(question));
    // A declined question (false) and one closed without an answer (no value) both differ from
    // true and end here.
    if (answer != true || !page || !page->isShown())
        co_return;
    const RepositoryPtr repository = co_await currentRepository(scope);
    if (!repository || !repository->apiClient())
        co_return;
    try {
        co_await repository->removeDevice(clientId);
    } catch (...) {
        // Only a failure is reported, and only on a page still shown; the removal itself does not
        // depend on the page.
        if (page && page->isShown())
            page->showMessage(errorText(std::current_exception()));
    }
}

QCoro::Task<void> confirmRemoveThisDevice(ProviderContainer &scope, ScreenPort *port,
                                          std::function<void(bool)> setRemoving)
{
    const QPointer<ScreenPort> page(port);
    if (!page || !page->isShown())
        co_return;
    ConfirmQuestion question{
        QCoreApplication::translate("SyncScreenActions", "Remove Device from Sync Service"),
        QCoreApplication::translate("SyncScreenActions",
                                    "Removing this device will disable sync. This will not delete data on the sync "
                                    "server or local data, it only frees up a device slot for new device "
                                    "registration."),
        QCoreApplication::translate("SyncScreenActions", "Delete"), true};
    const std::optional<bool> answer = co_await page->confirm(std::move(question));
    if (answer != true || !page || !page->isShown())
        co_return;
    // Set only after the user agreed, so the button does not look busy while the question is open.
    setRemoving(true);
    QString message;
    try {
        const std::optional<RepositoryPtr> found = co_await repositoryWithin(scope, repositoryWaitLimit);
        // Time ran out: nothing is removed and the sync tokens stay, so the user can try again.
        if (!found) {
            message = QCoreApplication::translate("SyncScreenActions", "Not connected to sync server");
        } else {
            // Fetched before the removal, so that a failing token repository stops the action
            // while the device is still registered.
            const std::shared_ptr<TokenRepository> tokens = co_await scope.future(tokenRepositoryProvider);
            // With a settled but null repository the server step is skipped and only the local
            // tokens go. When the removal throws, the tokens are kept, because clearing them comes
            // after it.
            if (*found)
                co_await (*found)->removeThisDevice();
            if (tokens)
                co_await tokens->clearSyncTokens();
            // Last, so that the sync repository is built anew from the cleared tokens and not from
            // the old ones.
            scope.invalidate(syncRepositoryBaseProvider);
            message = QCoreApplication::translate("SyncScreenActions", "Local device removed");
        }
    } catch (...) {
        message = errorText(std::current_exception());
    }
    // Once the page is gone neither the callback nor the message is used, although the removal has
    // been carried out.
    if (!page || !page->isShown())
        co_return;
    setRemoving(false);
    page->showMessage(message);
}

QCoro::Task<void> toggleSyncPause(ProviderContainer &scope)
{
    const AsyncValue<RepositoryPtr> value = scope.read(syncRepositoryProvider);
    if (!value.hasData() || !value.requireValue())
        co_return;
    const RepositoryPtr repository = value.requireValue();
    // The connection state decides the direction, so a closed connection is resumed like a paused
    // one. Resuming is followed by a sync at once.
    if (repository->connectionState().isPausedOrClosed()) {
        repository->resumeSync();
        try {
            co_await repository->sync();
        } catch (...) {
            // The run state tells how the sync went.
        }
    } else {
        repository->pauseSync();
    }
}

QCoro::Task<void> decryptAllRecordsOnPort(ProviderContainer &scope, ScreenPort *port, QString language)
{
    if (!port)
        co_return;
    db::AppDatabase &database = *scope.read(appDatabaseProvider);
    // Read once, so the whole run works with one helper even when the key changes meanwhile. It
    // can be null when no key is set.
    std::shared_ptr<const sync::EncryptionHelper> helper = scope.read(secHelperProvider);
    co_await sync::decryptAllRecords(*port, database, std::move(helper), std::move(language));
}

namespace {

QString syncServerUrlIsEmpty()
{
    return QCoreApplication::translate("SyncScreenActions", "Sync server URL is empty");
}

// Whether a sync server is configured (the configuration as loaded).
QCoro::Task<bool> hasSyncServer(ProviderContainer &scope)
{
    try {
        const ServerConfig config = co_await scope.future(serverConfigProvider);
        // An address of blanks only counts as none. A configuration that fails to load counts the
        // same, so the user then reads that the URL is empty.
        co_return !config.syncServerUrl.trimmed().isEmpty();
    } catch (...) {
        co_return false;
    }
}

// The connected repository now; none while the provider has no value.
RepositoryPtr connectedRepository(ProviderContainer &scope)
{
    const AsyncValue<RepositoryPtr> value = scope.read(syncRepositoryProvider);
    return value.hasData() ? value.requireValue() : nullptr;
}

QString notConnected()
{
    return QCoreApplication::translate("SyncScreenActions", "Not connected to sync server");
}

// The steps of a full upload after its question, in their order; the message to show. A failure passes on and
// undoes nothing (sync turned on and a new key stay).
QCoro::Task<QString> runFullUpload(ProviderContainer &scope, FullUploadOptions options)
{
    if (options.enableSyncForAll)
        throw StateError(QStringLiteral("Turning sync on for every item is not available"));
    if (options.generateKey) {
        if (const std::shared_ptr<TokenRepository> tokens = co_await scope.future(tokenRepositoryProvider)) {
            co_await tokens->createMasterKey();
            // The helper was made without the new key; dropping it makes the next reader build one
            // from the key just created.
            scope.invalidate(secHelperProvider);
        }
    }
    const RepositoryPtr repository = connectedRepository(scope);
    if (!repository)
        co_return notConnected();
    throw StateError(QStringLiteral("The full upload is not available"));
}

QCoro::Task<QString> runFullDownload(ProviderContainer &scope)
{
    const RepositoryPtr repository = connectedRepository(scope);
    if (!repository)
        co_return notConnected();
    throw StateError(QStringLiteral("The full download is not available"));
}

} // namespace

QCoro::Task<std::optional<FullUploadOptions>> askFullUploadOptions(ScreenPort *port, bool hasKey)
{
    if (!port || !port->isShown())
        co_return std::nullopt;
    QString page = QString::fromLatin1(fullUploadDialogPage);
    QVariantMap properties{{QStringLiteral("hasKey"), hasKey}};
    const QVariant answer = co_await port->openPage(std::move(page), std::move(properties));
    const QVariantMap map = answer.canConvert<QVariantMap>() ? answer.toMap() : QVariantMap();
    // The key's presence tells an answer from a closed dialog, not its value: a map with
    // enableSyncForAll false is an answer, an empty map or another type is not.
    if (!map.contains(QStringLiteral("enableSyncForAll")))
        co_return std::nullopt;
    // generateKey counts only when there is no key yet, whatever the dialog answers, so an
    // existing key is never replaced from here. A missing entry reads as false.
    co_return FullUploadOptions{map.value(QStringLiteral("enableSyncForAll")).toBool(),
                                !hasKey && map.value(QStringLiteral("generateKey")).toBool()};
}

QCoro::Task<void> startFullUpload(ProviderContainer &scope, ScreenPort *port, std::function<void(bool)> setBusy)
{
    const QPointer<ScreenPort> page(port);
    const auto show = [&](const QString &text) {
        if (page && page->isShown())
            page->showMessage(text);
    };
    // Checked before the dialog opens, so nobody fills in options that cannot be used.
    if (!co_await hasSyncServer(scope)) {
        show(syncServerUrlIsEmpty());
        co_return;
    }
    const bool hasKey = scope.read(secHelperProvider) != nullptr;
    const std::optional<FullUploadOptions> options = co_await askFullUploadOptions(port, hasKey);
    if (!options || !page || !page->isShown())
        co_return;
    setBusy(true);
    try {
        const FullUploadOptions chosen = *options;
        const QString outcome = co_await runFullUpload(scope, chosen);
        show(outcome);
    } catch (...) {
        show(errorText(std::current_exception()));
    }
    // Reached after success and failure alike, since the handler above takes every exception. It
    // also runs when the page has gone, so the callback must not rely on the page.
    setBusy(false);
}

QCoro::Task<void> confirmFullDownload(ProviderContainer &scope, ScreenPort *port, std::function<void(bool)> setBusy)
{
    const QPointer<ScreenPort> page(port);
    const auto show = [&](const QString &text) {
        if (page && page->isShown())
            page->showMessage(text);
    };
    if (!co_await hasSyncServer(scope)) {
        show(syncServerUrlIsEmpty());
        co_return;
    }
    // The page may have closed while the configuration loaded, and confirm() below needs a live
    // one.
    if (!page || !page->isShown())
        co_return;
    QString message = QCoreApplication::translate(
        "SyncScreenActions",
        "This will download all data from the server and overwrite local data. Are you sure you want to continue?");
    // Without a helper the downloaded data stays encrypted, so the warning is put in front of the
    // question, parted by an empty line.
    if (!scope.read(secHelperProvider))
        message = QCoreApplication::translate("SyncScreenActions",
                                              "No encryption key set. Data will NOT be decrypted after download.") +
                  QStringLiteral("\n\n") + message;
    ConfirmQuestion question{QCoreApplication::translate("SyncScreenActions", "Full Download"), message,
                             QCoreApplication::translate("SyncScreenActions", "Confirm"), true};
    const std::optional<bool> answer = co_await page->confirm(std::move(question));
    if (answer != true || !page || !page->isShown())
        co_return;
    // From here on the button is busy; each earlier return leaves the flag untouched and needs no
    // reset.
    setBusy(true);
    try {
        const QString outcome = co_await runFullDownload(scope);
        show(outcome);
    } catch (...) {
        show(errorText(std::current_exception()));
    }
    setBusy(false);
}

} // namespace zmk
