#pragma once

// The plan editor's shared state.

#include "plan/plan.h"
#include "plan_edit/default_triggers.h"
#include "platform/reactive/provider.h"

#include <QList>
#include <QString>

namespace zmk {

// The sentences of the trigger kind chooser in the UI language of a locale ("en", "zh_CN"): each repeat kind's
// default trigger and example for today, with the date names of the settings' locale. Computed again when today or
// the names change (at midnight, with the settings), each computation logged once; kept while the application runs.
// A locale the interface does not speak holds the UI texts' error.
extern const Family<Provider<TriggerExamples>, QString> triggerExamplesProvider;

// The live direct sub-plans of a plan (PlanRepository::watchSubPlans: not deleted, by seq), for the plan editor's
// "Sub Plans" list. Ends with its last listener.
extern const Family<StreamProvider<QList<Plan>>, Uuid> subPlansProvider;

} // namespace zmk
