#pragma once

#include "app/state/catalogue.h"
#include "platform/reactive/async_value.h"
#include "settings/settings_model.h"

#include <functional>

namespace zmk {

// The reactions the application root keeps alive for the whole run, each on every new value of its
// provider (not on the value it finds):
// - the settings: `applySettings` with the new record (language, theme, title);
// - the synced-preference changes: after sync applied preferences from the server, the countdowns are
//   read again from the store (their listeners are told and their end notifications re-armed), and the task
//   shortcuts' repository forgets its cache and their list is built again; a change made here asks for a sync;
// - the sync trigger (rows waiting for upload): asks for a sync.
// A sync is asked of the connected sync repository (`syncNowIfConnected`: nothing while paused, closed or not
// connected); the root keeps the repository alive, so that it connects once the user is signed in.
// They end with this object.
class RootReactions
{
public:
    using ApplySettings = std::function<void(const SettingsModel &)>;

    RootReactions(ProviderContainer &scope, ApplySettings applySettings);

private:
    void onUserPrefChange(UserPrefChange change);
    void requestSync();

    ProviderContainer &m_scope;
    ProviderSubscription<SettingsModel> m_settings;
    ProviderSubscription<AsyncValue<std::shared_ptr<sync::SyncRepository>>> m_syncRepository;
    ProviderSubscription<AsyncValue<std::monostate>> m_syncTrigger;
    ProviderSubscription<AsyncValue<UserPrefChange>> m_userPrefChanges;
};

} // namespace zmk
