#pragma once

// The providers of the clipping pages: the live clippings of a category and the categories with their counts.

#include "clipping/clipping.h"
#include "platform/reactive/provider.h"

#include <QList>
#include <optional>

namespace zmk {

// The clippings of one category (none: the uncategorised ones) by seq, deleted ones too when the list filter
// includes them.
extern const Family<StreamProvider<QList<Clipping>>, std::optional<Uuid>> clippingsOfProvider;
// The categories the clipping pages list, with their counts (clipping/clipping_store.h: withItemCounts).
extern const StreamProvider<QList<ClippingCatg>> clippingCatgsProvider;

} // namespace zmk
