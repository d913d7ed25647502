#pragma once

// The providers of the sync engine, on top of the shared roots (state/providers.h).

#include "platform/reactive/provider.h"
#include "service/sync/encryption.h"
#include "service/sync/sync_connection_state.h"
#include "service/sync/sync_repository.h"
#include "service/sync/trash_cleanup.h"

#include <memory>

namespace zmk {

// The helper of end-to-end encryption over the signed-in user's master key, or none: none while the token
// repository is loading or failed, when there is none, or when it holds no key. Made anew whenever the token
// repository changes (signing in or out, a key added or deleted and the repository invalidated).
extern const Provider<std::shared_ptr<const sync::EncryptionHelper>> secHelperProvider;

// How sync stands: the process's one SyncConnectionState (made on first use). A test that plays two devices in one
// process overrides it in each device's scope. Not owned.
extern const Provider<sync::SyncConnectionState *> syncConnectionStateProvider;

// The scope's sync repository, unconnected: made over the scope's database, preferences and connection state, and
// initialised (stored identity, account values, devices, pause). Made anew when invalidated (sign-out).
extern const Provider<std::shared_ptr<sync::SyncRepository>> syncRepositoryBaseProvider;

// The same repository after a connection attempt: connected (client, engine, event stream) when a sync server
// address is configured and a token repository exists; otherwise as it is. Rebuilt, and so connected again, when
// the configuration, the token repository or the logger change.
extern const FutureProvider<std::shared_ptr<sync::SyncRepository>> syncRepositoryProvider;

// The account's devices this device knows (client id and name, this device's own among them), as last stored:
// what names the device that last changed a record. Empty before any were stored.
QList<sync::Client> knownSyncDevices(ProviderContainer &scope);

// The daily trash clean-up over the scope's database and preferences, with the settings' retention.
extern const Provider<std::shared_ptr<sync::TrashCleanupService>> cleanupTrashProvider;

} // namespace zmk
