#pragma once

// Saving the plan pack editor: the pack is stored, and every category made from it gets the saved templates.
//
// The pack is stored before the categories are refreshed, each in its own transaction; a refresh that fails (the
// plan limit, say) leaves that category as it was and reaches the caller, while the pack stays stored. The editor
// then stays open and a second save stores the same pack again and retries the refresh.

#include "pack/pack_draft.h"

namespace zmk {

namespace db {
class AppDatabase;
}

// Stores the editor's pack: a pack without uuid is added at the end of the list, any other one updated and its
// categories refreshed. The holder takes the stored pack's identity, so that a later save updates the same row.
// Returns the pack's uuid.
Uuid savePlanPackEdits(db::AppDatabase &db, PlanPackDraftNotifier &draft);

// Installs the pack's plans into every live category bound to it, one after the other, in the categories' order.
void refreshPackCategories(db::AppDatabase &db, const PlanPack &pack);

} // namespace zmk
