/*
 * Builds the conflict resolver in a coroutine: the database is taken first, the sync repository is
 * awaited, and only then are both handed to a resolver whose shared pointer the provider gives
 * out.
 */
#include "sync_resolve/resolve_providers.h"

#include "service/sync/sync_providers.h"
#include "state/providers.h"

namespace zmk {

namespace {

QCoro::Task<std::shared_ptr<sync::ConflictResolver>> createConflictResolver(Ref ref)
{
    db::AppDatabase *database = ref.watch(appDatabaseProvider);
    std::shared_ptr<sync::SyncRepository> repository = co_await ref.future(syncRepositoryProvider);
    co_return std::make_shared<sync::ConflictResolver>(*database, std::move(repository));
}

} // namespace

const FutureProvider<std::shared_ptr<sync::ConflictResolver>>
    conflictResolverProvider(QStringLiteral("conflictResolverProvider"), &createConflictResolver, Life::autoDispose);

} // namespace zmk
