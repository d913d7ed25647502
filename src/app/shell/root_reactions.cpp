/*
 * Subscribes to the root's providers and turns their new values into work: applying settings,
 * asking for syncs, rereading preferences and one first sync followed by today's generation. The
 * subscriptions are members and end with the object, but the first sync is a detached coroutine
 * that can outlast it. That coroutine therefore holds a weak pointer to m_alive and tests it
 * before using the scope again.
 */
#include "app/shell/root_reactions.h"

#include "model/date_helpers.h"
#include "platform/stream.h"
#include "service/sync/sync_actions.h"
#include "state/service_providers.h"
#include "task/countdown/countdown_service.h"
#include "task/generation/day_generation.h"

namespace zmk {

RootReactions::RootReactions(ProviderContainer &scope, ApplySettings applySettings) : m_scope(scope)
{
    m_settings = scope.listen(settingsProvider,
                              [apply = std::move(applySettings)](const SettingsModel &settings) { apply(settings); });
    m_userPrefChanges = scope.listen(userPrefChangesProvider, [this](const AsyncValue<UserPrefChange> &change) {
        if (change.hasData())
            onUserPrefChange(change.requireValue());
    });
    // The subscription is kept for more than its callback: requestSync reads the current
    // repository through it.
    m_syncRepository = scope.listen(
        syncRepositoryProvider,
        [this](const AsyncValue<std::shared_ptr<sync::SyncRepository>> &repository) { onSyncRepository(repository); },
        true);
    m_connectivity = scope.listen(connectivityProvider, [this](const AsyncValue<QList<ConnectionKind>> &kinds) {
        if (kinds.hasData())
            watchConnectivityForSync(*m_scope.read(syncConnectionStateProvider),
                                     *m_scope.read(sharedPreferencesProvider), kinds.requireValue());
    });
    m_syncTrigger = scope.listen(syncTriggerProvider, [this](const AsyncValue<std::monostate> &signal) {
        if (signal.hasData())
            requestSync();
    });
}

namespace {

// The start-up's first sync, then today's generation; neither fails towards the root.
QCoro::Task<void> runFirstSync(ProviderContainer &scope, std::shared_ptr<sync::SyncRepository> repository,
                               std::weak_ptr<int> alive)
{
    // Taken before the first wait, so a failed sync can be logged without touching the scope,
    // which may be gone by then.
    const std::shared_ptr<Logger> logger = scope.read(loggerProvider);
    try {
        co_await repository->sync();
    } catch (...) {
        // A failed sync is only logged, and the generation below still runs, so being offline does
        // not cost the user today's tasks.
        if (logger)
            logger->error(QStringLiteral("The first sync failed: ") + describeError(std::current_exception()),
                          QStringLiteral("sync"));
    }
    // The scope is a plain reference and must not be used once the reactions are gone.
    if (alive.expired())
        co_return;
    try {
        co_await generateTodayAfterStartupSync(scope);
    } catch (...) {
        if (logger && !alive.expired())
            logger->error(QStringLiteral("Generating today after the first sync failed: ") +
                              describeError(std::current_exception()),
                          QStringLiteral("sync"));
    }
}

} // namespace

QCoro::Task<void> generateTodayAfterStartupSync(ProviderContainer &scope)
{
    const std::shared_ptr<PlanInferClient> client = scope.read(planInferProvider);
    if (!client)
        co_return;
    const SettingsModel settings = scope.read(settingsProvider);
    const std::shared_ptr<PreferencesStore> preferences = scope.read(sharedPreferencesProvider);
    const std::shared_ptr<Logger> logger = scope.read(loggerProvider);
    GenerateOptions options;
    options.settings = settings;
    // The options carry bare pointers; the shared pointers above live in the coroutine's frame and
    // hold both objects until the generation has ended.
    options.preferences = preferences.get();
    options.scope.logger = logger.get();
    // Without a time zone in the settings an empty name is passed.
    DateTime today = nowInZone(settings.timezone.value_or(QString()));
    co_await generateTasksForDay(*scope.read(appDatabaseProvider), std::move(today), client.get(), std::move(options));
}

void RootReactions::onSyncRepository(const AsyncValue<std::shared_ptr<sync::SyncRepository>> &value)
{
    // A repository that has no client yet does not use up the single run: the flag stays false and
    // a later value can still start it.
    if (m_firstSyncStarted || !value.hasData() || !value.requireValue() || !value.requireValue()->apiClient())
        return;
    // Set before the coroutine starts, so another value arriving during the sync does not start a
    // second one.
    m_firstSyncStarted = true;
    // Not awaited: the root goes on while it runs.
    runFirstSync(m_scope, value.requireValue(), m_alive);
}

void RootReactions::requestSync()
{
    const AsyncValue<std::shared_ptr<sync::SyncRepository>> repository = m_syncRepository.read();
    if (!repository.hasData() || !repository.requireValue())
        return;
    // Not awaited: it never fails and asks the engine's debounced runner.
    repository.requireValue()->syncNowIfConnected();
}

void RootReactions::onUserPrefChange(UserPrefChange change)
{
    // A local change has to go up to the server, and nothing is reloaded for it. An applied one
    // came down from there, so it refreshes what was read earlier and asks for no sync.
    if (change == UserPrefChange::localChanged) {
        requestSync();
        return;
    }
    if (change != UserPrefChange::applied)
        return;
    // Without a countdown service this step is skipped, and the shortcuts are still reloaded.
    if (CountdownService *countdowns = CountdownService::tryInstance())
        countdowns->reload();
    reloadTaskShortcuts(m_scope);
}

} // namespace zmk
