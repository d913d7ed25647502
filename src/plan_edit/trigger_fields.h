#pragma once

// The field forms of the trigger editor: when no simple form shows a trigger (or the user asks for the raw fields),
// the dialog shows one plain column of labelled text rows per trigger kind, which writes straight into the edited
// trigger. Every change of one text replaces the draft by a copy with that one field changed; the forms check
// nothing themselves (the dialog's Save does).
//
// This file holds the texts the rows start with, how each typed text becomes the field's value, and the two list
// helpers the rows share. The setters that apply a value live on `TriggerDraftNotifier` (trigger_draft.h).

#include "model/record.h"
#include "platform/json.h"
#include "plan/trigger.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// The pieces of a comma-separated list, each trimmed, empty ones dropped; none (not an empty list) when nothing is
// left. "1d, ,2Sat " is ["1d", "2Sat"]; " , " is none.
std::optional<QStringList> parseCommaList(const QString &text);

// The text a list field shows: its items joined by "," (no blank after the comma); "" for none.
QString joinTriggerList(const std::optional<QStringList> &list);
// A single-value field shows its text as it stands; "" for none.
QString joinTriggerList(const std::optional<QString> &value);

// What the "That" field of a dynamic check stores for a typed text: an empty object for the empty text, the object
// a text decodes to as JSON, and none (keep the stored value, say nothing) for a text that is no JSON or decodes to
// anything but an object (a list, a number, a text, true, false, null; a text of blanks).
std::optional<Json> dynCheckThatOf(const QString &text);

// The rows of the field forms, by the key the form writes.
ZMK_ENUM(TriggerField, from, every, on, last, ifValue, after, before, about, that, lastValue)

// The text each row of a field form starts with, read from the trigger when the form is first shown. A trigger of
// another kind than the form's gives empty texts everywhere, the "That" field too. A list field shows
// `joinTriggerList` of its list, "That" the object as compact JSON.
QString triggerFieldText(const TriggerModel &trigger, TriggerField field);

} // namespace zmk
