#pragma once

// The edit state of one trigger in the trigger editor: the trigger it started from and the draft being changed.
// The simple forms read their values from the draft (derived afresh, never kept here) and, after each change of a
// value, replace the draft with the complete trigger the values describe; the from date is carried over from the
// draft unchanged. The readable sentence is always that of the draft.
//
// The field forms (trigger_fields.h) write one field at a time instead: each setter copies the draft with that one
// field replaced, and does nothing when the draft is of another kind.

#include "model/date_helpers.h"
#include "model/date_time.h"
#include "model/edit_draft.h"
#include "plan/trigger.h"
#include "plan_edit/trigger_fields.h"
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

    // ---- The field forms ----

    // The draft as one kind; none when it is of another.
    std::optional<DateRP> asDateTrigger() const { return asKind<DateRP>(); }
    std::optional<AdvancedRP> asAdvancedTrigger() const { return asKind<AdvancedRP>(); }
    std::optional<DependP> asDependTrigger() const { return asKind<DependP>(); }
    std::optional<DynCheckP> asDynCheckTrigger() const { return asKind<DynCheckP>(); }

    void setDateEvery(const std::optional<QStringList> &every) { edit<DateRP>([&](DateRP &d) { d.every = every; }); }
    void setDateOn(const std::optional<QStringList> &on) { edit<DateRP>([&](DateRP &d) { d.on = on; }); }
    void setAdvancedFrom(const std::optional<QString> &from) { edit<AdvancedRP>([&](AdvancedRP &a) { a.from = from; }); }
    void setAdvancedEvery(const QString &every) { edit<AdvancedRP>([&](AdvancedRP &a) { a.every = every; }); }
    void setAdvancedOn(const std::optional<QStringList> &on) { edit<AdvancedRP>([&](AdvancedRP &a) { a.on = on; }); }
    void setAdvancedLast(const std::optional<QStringList> &last)
    {
        edit<AdvancedRP>([&](AdvancedRP &a) { a.last = last; });
    }
    void setDependIf(const QString &ifValue) { edit<DependP>([&](DependP &d) { d.ifValue = ifValue; }); }
    void setDependAfter(const std::optional<QString> &after) { edit<DependP>([&](DependP &d) { d.after = after; }); }
    void setDependBefore(const std::optional<QString> &before)
    {
        edit<DependP>([&](DependP &d) { d.before = before; });
    }
    void setDynCheckAbout(const QString &about) { edit<DynCheckP>([&](DynCheckP &d) { d.ask.about = about; }); }
    // The ask's "that" object.
    void setDynCheckValue(const Json &that) { edit<DynCheckP>([&](DynCheckP &d) { d.ask.that = that; }); }
    void setDynCheckLastValue(const QString &lastValue)
    {
        edit<DynCheckP>([&](DynCheckP &d) { d.ask.lastValue = lastValue; });
    }

    // A field form's row changed to `text`: the field's value as the row reads it (trigger_fields.h), through the
    // setter of that field. A "That" text that is no JSON object changes nothing.
    void editField(TriggerField field, const QString &text);

    // ---- Save ----

    // The messages that keep the dialog from saving: the trigger's own checks, then the weekly rule's.
    QStringList errors() const;

    // The draft's sentence as the form of `kind` shows it (trigger_sentence.h).
    QString describeTrigger(TriggerEditorKind kind, SentenceLanguage language, const DateLocaleNames &names,
                            const CivilDate &today) const
    {
        return zmk::describeTrigger(draft(), kind, language, names, today);
    }

private:
    template<typename Kind> std::optional<Kind> asKind() const
    {
        if (const Kind *kind = draft().as<Kind>())
            return *kind;
        return std::nullopt;
    }
    template<typename Kind, typename Change> void edit(Change &&change)
    {
        std::optional<Kind> kind = asKind<Kind>();
        if (!kind)
            return;
        change(*kind);
        setDraft(TriggerModel(std::move(*kind)));
    }
};

// The messages of a trigger draft: `TriggerModel::validate`, then "weekly trigger needs a weekday or a start date"
// for an advanced rule without a from whose every text is a period of weeks and whose on and last lists are both
// absent or empty (it would have nothing to count its weeks from).
QStringList triggerDraftErrors(const TriggerModel &trigger);

} // namespace zmk
