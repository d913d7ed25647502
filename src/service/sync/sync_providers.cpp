/*
 * Builds the sync objects a scope shares and ties them to the state they depend on.
 * syncRepositoryBaseProvider makes and initialises one repository. syncRepositoryProvider takes
 * that same object, tries to connect it and hands it on, so code holding either one sees the same
 * connection. The other providers watch the token repository, database, preferences or settings,
 * and are built again when what they watch changes.
 */
#include "service/sync/sync_providers.h"

#include "state/providers.h"

namespace zmk {

namespace {

// The body of secHelperProvider.
std::shared_ptr<const sync::EncryptionHelper> createEncryptionHelper(Ref &ref)
{
    const AsyncValue<std::shared_ptr<TokenRepository>> tokens = ref.watch(tokenRepositoryProvider);
    if (!tokens.hasData() || !tokens.requireValue())
        return nullptr;
    const std::optional<QByteArray> &key = tokens.requireValue()->masterKey();
    if (!key)
        return nullptr;
    return std::make_shared<const sync::EncryptionHelper>(*key);
}

// The body of syncRepositoryProvider.
QCoro::Task<std::shared_ptr<sync::SyncRepository>> createSyncRepository(Ref ref)
{
    // All four are watched before the condition and before the first wait, so a configuration or
    // token repository that arrives later still triggers a rebuild, even if this run connects
    // nothing.
    const std::shared_ptr<sync::SyncRepository> repository = ref.watch(syncRepositoryBaseProvider);
    const AsyncValue<ServerConfig> config = ref.watch(serverConfigProvider);
    const AsyncValue<std::shared_ptr<TokenRepository>> tokens = ref.watch(tokenRepositoryProvider);
    const std::shared_ptr<Logger> logger = ref.watch(loggerProvider);
    // An address of blanks alone counts as no server, since it is trimmed before the test.
    if (config.hasData() && !config.requireValue().syncServerUrl.trimmed().isEmpty() && tokens.hasData() &&
        tokens.requireValue()) {
        const ServerConfig connectTo = config.requireValue();
        const std::shared_ptr<TokenRepository> signedIn = tokens.requireValue();
        // A start that fails does not surface here: connect() returns normally, the repository is
        // still delivered, and the error reaches those who await its ready().
        co_await repository->connect(connectTo, signedIn, logger, true);
    }
    co_return repository;
}

} // namespace

const Provider<std::shared_ptr<const sync::EncryptionHelper>> secHelperProvider(QStringLiteral("secHelperProvider"),
                                                                              &createEncryptionHelper);

const Provider<sync::SyncConnectionState *> syncConnectionStateProvider(
    QStringLiteral("syncConnectionStateProvider"), [](Ref &) { return &sync::SyncConnectionState::instance(); });

} // namespace zmk

namespace zmk {

const Provider<std::shared_ptr<sync::SyncRepository>> syncRepositoryBaseProvider(
    QStringLiteral("syncRepositoryBaseProvider"), [](Ref &ref) {
        auto repository = std::make_shared<sync::SyncRepository>(
            *ref.watch(appDatabaseProvider), ref.watch(sharedPreferencesProvider),
            *ref.watch(syncConnectionStateProvider), ref.container().scheduler());
        // Must come before the repository is handed out: connecting passes on the client id that
        // init() loads.
        repository->init();
        return repository;
    });

const FutureProvider<std::shared_ptr<sync::SyncRepository>> syncRepositoryProvider(
    QStringLiteral("syncRepositoryProvider"), &createSyncRepository);

const Provider<std::shared_ptr<sync::TrashCleanupService>> cleanupTrashProvider(
    QStringLiteral("cleanupTrashProvider"), [](Ref &ref) {
        return std::make_shared<sync::TrashCleanupService>(*ref.watch(appDatabaseProvider),
                                                           ref.watch(sharedPreferencesProvider),
                                                           ref.watch(settingsProvider).trashCleanupDays);
    });

QList<sync::Client> knownSyncDevices(ProviderContainer &scope)
{
    // Read, not watched: the caller gets a snapshot and is not told of later changes.
    const std::shared_ptr<sync::SyncRepository> repository = scope.read(syncRepositoryBaseProvider);
    return repository && repository->clients() ? *repository->clients() : QList<sync::Client>();
}

} // namespace zmk
