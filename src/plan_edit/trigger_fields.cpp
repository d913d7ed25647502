/*
 * Converts between the texts of the field rows and the values in a trigger. triggerFieldText gives
 * a row its starting text, while parseCommaList and dynCheckThatOf read the typed text back. The
 * list conversion is not a full inverse: one stored item that contains a comma is shown as it is
 * and comes back as two items.
 */
#include "plan_edit/trigger_fields.h"

#include "platform/json_limits.h"

namespace zmk {

std::optional<QStringList> parseCommaList(const QString &text)
{
    QStringList pieces;
    for (const QString &piece : text.split(u','))
        if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty())
            pieces << trimmed;
    // None makes an emptied row store an absent list instead of an empty one. The distinction
    // counts: a date rule with an empty every list is still shown by the daily form, one with an
    // absent list by no simple form.
    if (pieces.isEmpty())
        return std::nullopt;
    return pieces;
}

QString joinTriggerList(const std::optional<QStringList> &list)
{
    return list ? list->join(u',') : QString();
}

QString joinTriggerList(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

std::optional<Json> dynCheckThatOf(const QString &text)
{
    // The empty text must be caught before parsing, because it is not valid JSON and would
    // otherwise leave the old object in place when the row is cleared.
    if (text.isEmpty())
        return Json::object();
    // The non-throwing parse: a half-typed object is the ordinary case here, not a failure.
    std::optional<Json> value = tryParseJson(text.toUtf8());
    // The object check comes after the parse because texts such as "12" or "[]" are valid JSON but
    // cannot be the value of this field.
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

QString triggerFieldText(const TriggerModel &trigger, TriggerField field)
{
    const auto from = [&](const std::optional<QString> &value) { return joinTriggerList(value); };
    // The active kind chooses the branch, and a field the branch does not list gives an empty
    // text. That includes the from of a date or condition rule: these kinds do have one, but only
    // the advanced form has a row for it, matching editField.
    return trigger.when(
        [&](const DateRP &d) -> QString {
            switch (field) {
            case TriggerField::every:
                return joinTriggerList(d.every);
            case TriggerField::on:
                return joinTriggerList(d.on);
            default:
                return {};
            }
        },
        [&](const AdvancedRP &a) -> QString {
            switch (field) {
            case TriggerField::from:
                return from(a.from);
            case TriggerField::every:
                return a.every;
            case TriggerField::on:
                return joinTriggerList(a.on);
            case TriggerField::last:
                return joinTriggerList(a.last);
            default:
                return {};
            }
        },
        [&](const DependP &d) -> QString {
            switch (field) {
            case TriggerField::ifValue:
                return d.ifValue;
            case TriggerField::after:
                return joinTriggerList(d.after);
            case TriggerField::before:
                return joinTriggerList(d.before);
            default:
                return {};
            }
        },
        [&](const DynCheckP &d) -> QString {
            switch (field) {
            case TriggerField::about:
                return d.ask.about;
            case TriggerField::that:
                return dumpJson(d.ask.that);
            case TriggerField::lastValue:
                return d.ask.lastValue;
            default:
                return {};
            }
        });
}

} // namespace zmk
