#pragma once

// The rules of the "Start Time" row of the plan editors: the row keeps the parsed start time of a plan rule (all
// three kinds' fields at once, so swapping the kind and back restores what was entered) and hands its text form to
// the owner after every change. The owner redraws the row with the text it now holds; that echo never resets the
// value, only a text from elsewhere does.

#include "plan/time_spec.h"

#include <functional>
#include <optional>

namespace zmk {

class StartTimeFieldState
{
public:
    using Handler = std::function<void(const std::optional<QString> &text)>;

    // The value is parseTimeSpec of `initial` (no text parses like the empty one); `handOut` receives each new text.
    explicit StartTimeFieldState(std::optional<QString> initial = std::nullopt, Handler handOut = {});

    const TimeSpec &value() const { return m_value; }
    // What the row shows: the value's text, none when its kind has nothing set.
    std::optional<QString> text() const { return m_value.toText(); }

    // The owner's text on a redraw: parsed again only when it differs from the previous one and from the text the
    // row last handed out. True when the value was read anew.
    bool setInitialText(const std::optional<QString> &text);

    // Every change ends here: the value becomes `next`, its text is remembered as handed out and given to the owner.
    void applySetting(const TimeSpec &next);

    // The precision label's tap: exact and approximate swap.
    void togglePrecision();
    // The swap button: clock, then time word, then order, then clock again; every other field is kept.
    void swapKind();
    // "Unspecified": the value of an empty text.
    void clear();
    // The time picker's answer: that hour and minute, 0 seconds.
    void pickClock(int hour, int minute);
    // The dynamic time dialog's answer.
    void pickWordOffset(const QString &word, bool plus, int hours, int minutes);
    // The order relation dialog's answer.
    void pickOrder(OrderRelation relation, const QString &tag);
    // The text dialog's start: the value's text, else the owner's first text, else nothing.
    QString editableText() const;
    // The text dialog's "Confirm": the value read from the typed text.
    void applyText(const QString &text);

private:
    TimeSpec m_value;
    std::optional<QString> m_initial;
    std::optional<QString> m_handedOut;
    bool m_handedAny = false;
    Handler m_handOut;
};

} // namespace zmk
