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
//   shortcuts' repository forgets its cache and their list is built again.
// They end with this object.
class RootReactions
{
public:
    using ApplySettings = std::function<void(const SettingsModel &)>;

    RootReactions(ProviderContainer &scope, ApplySettings applySettings);

private:
    void onUserPrefChange(UserPrefChange change);

    ProviderContainer &m_scope;
    ProviderSubscription<SettingsModel> m_settings;
    ProviderSubscription<AsyncValue<UserPrefChange>> m_userPrefChanges;
};

} // namespace zmk
