#pragma once

// The provider of the conflict resolution page's resolver, on top of the sync engine's providers.

#include "platform/reactive/provider.h"
#include "sync_resolve/conflict_resolution.h"

#include <memory>

namespace zmk {

// The resolver over the scope's database and its sync repository once a connection was attempted
// (syncRepositoryProvider). Made anew for each page that reads it.
extern const FutureProvider<std::shared_ptr<sync::ConflictResolver>> conflictResolverProvider;

} // namespace zmk
