#pragma once

// The trigger dialog edits one trigger at a time, in the simple form of its repeat kind or in the field form of its
// kind, and checks it on Save. This file holds the choice of the form; the dialog's page and its flows live with
// the plan editor's pages.

#include "model/record.h"
#include "plan_edit/trigger_draft.h"

namespace zmk {

// The bodies the dialog can show: the five simple forms, the four field forms, and the line "Not supported yet: "
// and the pattern for a trigger of any other pattern.
ZMK_ENUM(TriggerForm, daily, weekly, monthly, yearly, condition, dateList, advanced, depend, dynCheck, unsupported)

struct TriggerEditorDialog
{
    // The simple form of the draft's editor kind when simple forms are allowed and it has one (the condition form
    // for whatIf); otherwise the field form of the draft's pattern, compared exactly.
    static TriggerForm formFor(const TriggerDraftNotifier &notifier, bool simpleFormAllowed);
    // What the dialog shows for a pattern no form edits (not translated).
    static QString unsupportedText(const QString &pattern);
};

} // namespace zmk
