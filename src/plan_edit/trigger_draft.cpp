#include "plan_edit/trigger_draft.h"

namespace zmk {

void TriggerDraftNotifier::setFrom(const std::optional<CivilDate> &date)
{
    setDraft(withFrom(draft(), date ? std::optional<QString>(date->toText()) : std::nullopt));
}

} // namespace zmk
