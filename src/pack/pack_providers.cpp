/*
 * Binds the live pack query to the list filter: watching the filter rebuilds the stream when it
 * changes, while the database is only read.
 */
#include "pack/pack_providers.h"

#include "pack/pack_store.h"
#include "state/list_filter.h"
#include "state/providers.h"

namespace zmk {

const StreamProvider<QList<PlanPack>> planPacksProvider(QStringLiteral("planPacksProvider"), [](Ref &ref) {
    const bool includeDeleted = ref.watch(filterProvider).includeDeleted;
    return PlanPackRepository::of(*ref.read(appDatabaseProvider)).watchPacks(includeDeleted);
});

} // namespace zmk
