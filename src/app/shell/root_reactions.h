#pragma once

#include "app/state/catalogue.h"
#include "platform/reactive/async_value.h"
#include "settings/settings_model.h"

#include <QCoroTask>
#include <functional>
#include <memory>

namespace zmk {

// The reactions the application root keeps alive for the whole run, each on every new value of its
// provider (not on the value it finds):
// - the settings: `applySettings` with the new record (language, theme, title);
// - the synced-preference changes: after sync applied preferences from the server, the countdowns are
//   read again from the store (their listeners are told and their end notifications re-armed), and the task
//   shortcuts' repository forgets its cache and their list is built again; a change made here asks for a sync;
// - the sync trigger (rows waiting for upload): asks for a sync;
// - the network connections: connected or disconnected sync (watchConnectivityForSync);
// - the first time the sync repository has its client: one sync, then today's tasks generated
//   (generateTodayAfterStartupSync), once per run.
// A sync is asked of the connected sync repository (`syncNowIfConnected`: nothing while paused, closed or not
// connected); the root keeps the repository alive, so that it connects once the user is signed in.
// They end with this object.
// Today's tasks in the settings' time zone, generated after the start-up's first sync when an inference client
// exists (not forced: a day already generated stays). Failures pass on.
QCoro::Task<void> generateTodayAfterStartupSync(ProviderContainer &scope);

class RootReactions
{
public:
    using ApplySettings = std::function<void(const SettingsModel &)>;

    RootReactions(ProviderContainer &scope, ApplySettings applySettings);

private:
    void onUserPrefChange(UserPrefChange change);
    void requestSync();
    void onSyncRepository(const AsyncValue<std::shared_ptr<sync::SyncRepository>> &repository);

    ProviderContainer &m_scope;
    ProviderSubscription<SettingsModel> m_settings;
    ProviderSubscription<AsyncValue<std::shared_ptr<sync::SyncRepository>>> m_syncRepository;
    ProviderSubscription<AsyncValue<std::monostate>> m_syncTrigger;
    ProviderSubscription<AsyncValue<UserPrefChange>> m_userPrefChanges;
    ProviderSubscription<AsyncValue<QList<ConnectionKind>>> m_connectivity;
    bool m_firstSyncStarted = false;
    // Lets the first sync know, after its waits, whether the reactions still exist.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace zmk
