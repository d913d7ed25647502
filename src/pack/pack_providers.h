#pragma once

// The providers of the plan packs: the live list of the stored packs that the packs page shows and that start-up
// begins to load.

#include "pack/plan_pack.h"
#include "platform/reactive/provider.h"

#include <QList>

namespace zmk {

// The stored packs by seq, live; those in the trash only while the list filter includes deleted items. Kept.
extern const StreamProvider<QList<PlanPack>> planPacksProvider;

} // namespace zmk
