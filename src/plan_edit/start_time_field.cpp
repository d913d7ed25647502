/*
 * Holds one parsed start time and turns an edit into a text for the owner. The pick, toggle and
 * swap methods copy the value, change their own fields and pass the copy to applySetting, so the
 * fields of the other kinds survive; clear and applyText pass a freshly parsed value instead. The
 * owner's texts come back through setInitialText, which tells an echo from a new text by what
 * applySetting remembered.
 */
#include "plan_edit/start_time_field.h"

#include "model/date_time.h"

namespace zmk {

StartTimeFieldState::StartTimeFieldState(std::optional<QString> initial, Handler handOut)
    : m_value(parseTimeSpec(initial)), m_initial(std::move(initial)), m_handOut(std::move(handOut))
{
}

bool StartTimeFieldState::setInitialText(const std::optional<QString> &text)
{
    if (text == m_initial)
        return false;
    m_initial = text;
    // The flag is needed because m_handedOut starts as none: without it, a first change of the
    // owner's text to none would pass for an echo and the old value would stay.
    if (m_handedAny && text == m_handedOut)
        return false;
    m_value = parseTimeSpec(text);
    return true;
}

void StartTimeFieldState::applySetting(const TimeSpec &next)
{
    // The value and the remembered text are set before the handler runs, since the owner may call
    // setInitialText from inside it and the echo must already be recognised.
    m_value = next;
    m_handedOut = m_value.toText();
    m_handedAny = true;
    if (m_handOut)
        m_handOut(m_handedOut);
}

void StartTimeFieldState::togglePrecision()
{
    TimeSpec next = m_value;
    next.precision =
        next.precision == TimeSpecPrecision::exact ? TimeSpecPrecision::approx : TimeSpecPrecision::exact;
    applySetting(next);
}

void StartTimeFieldState::swapKind()
{
    TimeSpec next = m_value;
    switch (next.kind) {
    case TimeSpecKind::clock:
        next.kind = TimeSpecKind::wordOffset;
        break;
    case TimeSpecKind::wordOffset:
        next.kind = TimeSpecKind::order;
        break;
    case TimeSpecKind::order:
        next.kind = TimeSpecKind::clock;
        break;
    }
    applySetting(next);
}

void StartTimeFieldState::clear()
{
    applySetting(parseTimeSpec(std::nullopt));
}

void StartTimeFieldState::pickClock(int hour, int minute)
{
    TimeSpec next = m_value;
    next.clock = DateTime::fromCivil(Zone::local(), 0, 1, 1, hour, minute, 0);
    applySetting(next);
}

void StartTimeFieldState::pickWordOffset(const QString &word, bool plus, int hours, int minutes)
{
    // As in the other pick methods, the kind stays as it is: the picked fields are stored but do
    // not by themselves make this the active kind.
    TimeSpec next = m_value;
    next.word = word;
    next.plus = plus;
    next.hours = hours;
    next.minutes = minutes;
    applySetting(next);
}

void StartTimeFieldState::pickOrder(OrderRelation relation, const QString &tag)
{
    TimeSpec next = m_value;
    next.relation = relation;
    next.tag = tag;
    applySetting(next);
}

QString StartTimeFieldState::editableText() const
{
    if (const auto shown = text())
        return *shown;
    // m_initial is the latest text the owner passed in, echoes included, so a value that shows
    // nothing still offers that text for editing.
    return m_initial.value_or(QString());
}

void StartTimeFieldState::applyText(const QString &text)
{
    applySetting(parseTimeSpec(text));
}

} // namespace zmk
