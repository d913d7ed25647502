#pragma once

// The edit state of one trigger in the trigger editor: the trigger it started from and the draft being changed.
// The simple forms read their values from the draft (derived afresh, never kept here) and, after each change of a
// value, replace the draft with the complete trigger the values describe; the from date is carried over from the
// draft unchanged. The readable sentence is always that of the draft.

#include "model/date_helpers.h"
#include "model/date_time.h"
#include "model/edit_draft.h"
#include "plan/trigger.h"
#include "plan_edit/trigger_forms.h"
#include "plan_edit/trigger_sentence.h"

#include <optional>

namespace zmk {

class TriggerDraftNotifier : public EditDraft<TriggerModel>
{
public:
    explicit TriggerDraftNotifier(TriggerModel trigger) : EditDraft<TriggerModel>(std::move(trigger)) {}

    // The simple form that can show the draft, or none.
    std::optional<TriggerEditorKind> editorKind() const { return editorKindOf(draft()); }

    DailyFormValues dailyState() const { return dailyValuesOf(draft()); }
    WeeklyFormValues weeklyState() const { return weeklyValuesOf(draft()); }
    MonthlyFormValues monthlyState() const { return monthlyValuesOf(draft()); }
    YearlyFormValues yearlyState() const { return yearlyValuesOf(draft()); }
    ConditionFormValues conditionState() const { return conditionValuesOf(draft()); }

    // Each replaces the draft with the trigger the values describe, keeping the draft's from.
    void dailyToTrigger(const DailyFormValues &values) { setDraft(dailyTrigger(values, draft().from())); }
    void weeklyToTrigger(const WeeklyFormValues &values) { setDraft(weeklyTrigger(values, draft().from())); }
    void monthlyToTrigger(const MonthlyFormValues &values) { setDraft(monthlyTrigger(values, draft().from())); }
    void yearlyToTrigger(const YearlyFormValues &values) { setDraft(yearlyTrigger(values, draft().from())); }
    void conditionToTrigger(const ConditionFormValues &values) { setDraft(conditionTrigger(values, draft().from())); }

    // The draft with its from set to the date's local date text ("2024-03-07"), or without a from for none.
    void setFrom(const std::optional<CivilDate> &date);

    // The draft's sentence as the form of `kind` shows it (trigger_sentence.h).
    QString describeTrigger(TriggerEditorKind kind, SentenceLanguage language, const DateLocaleNames &names,
                            const CivilDate &today) const
    {
        return zmk::describeTrigger(draft(), kind, language, names, today);
    }
};

} // namespace zmk
