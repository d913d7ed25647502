#pragma once

// The rules of the "Style" section that the task and plan editors share: the one-line summary under its title, the
// switches ("Reminder", "Show in banner", "Hide"), the colour with the picker's answer, the separator field, and the
// palette the colour picker offers. Colours are 32-bit ARGB values; the summary's texts are in the UI language
// (translation context "StyleSection").
//
// Every change made here gives a record without a style a new style holding only the changed field, except where a
// rule says the style stays absent (clearing a colour or a separator that was never there).

#include "model/entity_edit_state.h"
#include "model/style_model.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// What the colour picker answers for its clear circle; it never reaches a style.
inline constexpr quint32 noColorChoice = 0x00345678;

// The summary under the section's title: a swatch of `color` when set, then `text` (may be empty).
struct StyleSummary
{
    std::optional<quint32> color;
    QString text;
    ZMK_RECORD(StyleSummary, color, text)
};

// The summary of `style` for a record of `kind`: "Reminder" (not for a task), "Show in banner" (not for a sub-item),
// "Hide" and the separator, in that order, joined by ", ", with the colour; none without a style, and none when
// that gives neither a colour nor a text.
std::optional<StyleSummary> styleSummary(EditorEntityKind kind, bool hasParent, const std::optional<StyleModel> &style);

// Whether the section offers the reminder switch and "Show in banner" for a record.
bool styleOffersReminder(EditorEntityKind kind, bool hasParent);
bool styleOffersShowInBanner(bool hasParent);

// The section's changes, each handed to the edit state's style setter.
void setStyleHide(EntityEditState &state, bool hide);
void setStyleShowInBanner(EntityEditState &state, bool showInBanner);
void setStyleReminder(EntityEditState &state, bool reminder);
// A colour, or none to clear it; clearing the colour of a record without a style leaves it without.
void setStyleColor(EntityEditState &state, std::optional<quint32> color);
// The picker's answer: none (dismissed) changes nothing, `noColorChoice` clears the colour, any other colour is set.
void applyPickedStyleColor(EntityEditState &state, std::optional<quint32> answer);
// The separator field's text, as typed (not trimmed); an empty text is no separator, and leaves a record without a
// style without one.
void setStyleSeparator(EntityEditState &state, const QString &text);

// `argb` with its HSL saturation multiplied by `factor` (hue, lightness and opacity kept), each channel rounded
// half away from zero.
quint32 desaturatedColor(quint32 argb, double factor);
// The eighteen primary swatches of the Material palette in their standard order (red, pink, purple, deep purple,
// indigo, blue, light blue, cyan, teal, green, light green, lime, yellow, amber, orange, deep orange, brown, blue
// grey), each at 0.8 of its saturation: the colours the picker offers and a style stores.
const QList<quint32> &stylePalette();

} // namespace zmk
