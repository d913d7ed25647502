#pragma once

// The providers of the clipping pages: the live clippings of a category, the categories with their counts, and the
// link title fetcher.

#include "clipping/clipping.h"
#include "clipping/title_fetcher.h"
#include "platform/reactive/provider.h"

#include <QList>
#include <memory>
#include <optional>

namespace zmk {

// The clippings of one category (none: the uncategorised ones) by seq, deleted ones too when the list filter
// includes them.
extern const Family<StreamProvider<QList<Clipping>>, std::optional<Uuid>> clippingsOfProvider;
// The categories the clipping pages list, with their counts (clipping/clipping_store.h: withItemCounts).
extern const StreamProvider<QList<ClippingCatg>> clippingCatgsProvider;

// The title fetcher of the scope's database, made on first use and kept as long as the scope.
extern const Provider<std::shared_ptr<ClippingTitleFetcher>> fetchClippingTitlesProvider;

// Starts a run of the scope's title fetcher without waiting for it (one more pass when one is running); a failure
// that ends the run is logged.
void startClippingTitleFetch(ProviderContainer &scope, TitlePassOptions options = {});

} // namespace zmk
