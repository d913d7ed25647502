#include "clipping/clipping_providers.h"

#include "clipping/clipping_store.h"
#include "state/list_filter.h"
#include "state/providers.h"

namespace zmk {

const Family<StreamProvider<QList<Clipping>>, std::optional<Uuid>>
    clippingsOfProvider(QStringLiteral("clippingsOfProvider"), [](Ref &ref, const std::optional<Uuid> &category) {
        const bool includeDeleted = ref.watch(filterProvider).includeDeleted;
        return ClippingRepository::of(*ref.read(appDatabaseProvider)).selectClippings(category, includeDeleted).watch();
    });

const StreamProvider<QList<ClippingCatg>> clippingCatgsProvider(QStringLiteral("clippingCatgsProvider"), [](Ref &ref) {
    return watchCatgsWithItemCounts(*ref.read(appDatabaseProvider));
});

} // namespace zmk
