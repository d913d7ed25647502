#include "app/shell/root_reactions.h"

#include "task/countdown/countdown_service.h"

namespace zmk {

RootReactions::RootReactions(ProviderContainer &scope, ApplySettings applySettings) : m_scope(scope)
{
    m_settings = scope.listen(settingsProvider,
                              [apply = std::move(applySettings)](const SettingsModel &settings) { apply(settings); });
    m_userPrefChanges = scope.listen(userPrefChangesProvider, [this](const AsyncValue<UserPrefChange> &change) {
        if (change.hasData())
            onUserPrefChange(change.requireValue());
    });
    m_syncRepository = scope.listen(syncRepositoryProvider,
                                    [](const AsyncValue<std::shared_ptr<sync::SyncRepository>> &) {});
    m_syncTrigger = scope.listen(syncTriggerProvider, [this](const AsyncValue<std::monostate> &signal) {
        if (signal.hasData())
            requestSync();
    });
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
    if (change == UserPrefChange::localChanged) {
        requestSync();
        return;
    }
    if (change != UserPrefChange::applied)
        return;
    if (CountdownService *countdowns = CountdownService::tryInstance())
        countdowns->reload();
    reloadTaskShortcuts(m_scope);
}

} // namespace zmk
