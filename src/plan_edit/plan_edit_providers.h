#pragma once

// The plan editor's shared state.

#include "plan_edit/default_triggers.h"
#include "platform/reactive/provider.h"

#include <QString>

namespace zmk {

// The sentences of the trigger kind chooser in the UI language of a locale ("en", "zh_CN"): each repeat kind's
// default trigger and example for today, with the date names of the settings' locale. Computed again when today or
// the names change (at midnight, with the settings), each computation logged once; kept while the application runs.
// A locale the interface does not speak holds the UI texts' error.
extern const Family<Provider<TriggerExamples>, QString> triggerExamplesProvider;

} // namespace zmk
