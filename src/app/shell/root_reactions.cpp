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
}

void RootReactions::onUserPrefChange(UserPrefChange change)
{
    // A change made here asks for a sync once sync exists.
    if (change != UserPrefChange::applied)
        return;
    if (CountdownService *countdowns = CountdownService::tryInstance())
        countdowns->reload();
    reloadTaskShortcuts(m_scope);
}

} // namespace zmk
