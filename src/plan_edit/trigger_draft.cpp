/*
 * Applies typed field texts to the draft and collects the messages shown on Save. editField turns
 * a row's text into the field's value and passes it to the setter of the draft's kind; a setter
 * for another kind finds nothing to edit and leaves the draft alone. The checks run on the
 * finished draft and not while typing, so half-typed values may stand in it meanwhile.
 */
#include "plan_edit/trigger_draft.h"

#include "plan_edit/trigger_grammar.h"

namespace zmk {

void TriggerDraftNotifier::setFrom(const std::optional<CivilDate> &date)
{
    // withFrom replaces the from of whatever kind the draft is, while the from row in editField
    // writes to an advanced rule only.
    setDraft(withFrom(draft(), date ? std::optional<QString>(date->toText()) : std::nullopt));
}

void TriggerDraftNotifier::editField(TriggerField field, const QString &text)
{
    // An emptied single-value field that may be absent becomes absent; a required one keeps the empty text.
    const std::optional<QString> optionalText = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    switch (field) {
    case TriggerField::from:
        setAdvancedFrom(optionalText);
        break;
    // Date and advanced rules share the keys every and on, but a date rule's every is a list and
    // an advanced rule's is one text. For "1d,2d" the first stores two items and the second the
    // text as typed.
    case TriggerField::every:
        if (draft().as<DateRP>())
            setDateEvery(parseCommaList(text));
        else
            setAdvancedEvery(text);
        break;
    case TriggerField::on:
        if (draft().as<DateRP>())
            setDateOn(parseCommaList(text));
        else
            setAdvancedOn(parseCommaList(text));
        break;
    case TriggerField::last:
        setAdvancedLast(parseCommaList(text));
        break;
    case TriggerField::ifValue:
        setDependIf(text);
        break;
    case TriggerField::after:
        setDependAfter(optionalText);
        break;
    case TriggerField::before:
        setDependBefore(optionalText);
        break;
    case TriggerField::about:
        setDynCheckAbout(text);
        break;
    case TriggerField::that:
        if (const std::optional<Json> that = dynCheckThatOf(text))
            setDynCheckValue(*that);
        break;
    case TriggerField::lastValue:
        setDynCheckLastValue(text);
        break;
    }
}

QStringList TriggerDraftNotifier::errors() const
{
    return triggerDraftErrors(draft());
}

QStringList triggerDraftErrors(const TriggerModel &trigger)
{
    QStringList errors = trigger.validate();
    if (const AdvancedRP *a = trigger.as<AdvancedRP>()) {
        const bool noFrom = !a->from || a->from->isEmpty();
        // A text that parses to no period gets no message from this rule; only a period of weeks
        // does. With every "2week" and no from, on or last the message appears, and a single on
        // item or a from is enough to remove it.
        const std::optional<Period> period = parsePeriod(a->every);
        const bool noDays = (!a->on || a->on->isEmpty()) && (!a->last || a->last->isEmpty());
        if (noFrom && period && period->unit == PeriodUnit::week && noDays)
            errors << QStringLiteral("weekly trigger needs a weekday or a start date");
    }
    return errors;
}

} // namespace zmk
