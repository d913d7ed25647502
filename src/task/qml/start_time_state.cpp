/*
 * Keeps a start-time value as text together with its parsed form, and a base time from which the
 * picker starts. Each setter stores its input, calls rebase() and then signals, so QML never reads
 * a base older than the value. wallClockOf() is the one reader of date-time texts here, also for
 * hourAndMinuteOn(), which serves callers without an instance.
 */
#include "start_time_state.h"

#include "model/date_helpers.h"
#include "plan/day_time.h"

#include <QRegularExpression>

namespace zmk {

StartTimeState::StartTimeState(QObject *parent) : QObject(parent) {}

std::optional<DateTime> StartTimeState::wallClockOf(const QString &text)
{
    if (!DateTime::tryParseIso(text))
        return std::nullopt;
    // The fields are taken from the text itself, so no zone conversion happens:
    // "2024-03-05T10:30:00Z" becomes 10:30 local time on that date. Missing time parts read as 0.
    static const QRegularExpression civil(QStringLiteral("^([+-]?\\d{4,6})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})"
                                                         "(?::(\\d{2}))?)?"));
    const QRegularExpressionMatch m = civil.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto part = [&](int i) { return m.captured(i).isEmpty() ? 0 : m.captured(i).toInt(); };
    return DateTime::fromCivil(Zone::local(), part(1), part(2), part(3), part(4), part(5), part(6));
}

void StartTimeState::setValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_parsed = wallClockOf(value);
    rebase();
    Q_EMIT valueChanged();
}

void StartTimeState::setTimezone(const QString &zone)
{
    if (zone == m_timezone)
        return;
    m_timezone = zone;
    rebase();
    Q_EMIT valueChanged();
}

void StartTimeState::componentComplete()
{
    m_complete = true;
    rebase();
    Q_EMIT valueChanged();
}

void StartTimeState::rebase()
{
    // A parsed value decides the base. Without one, "now" waits for componentComplete(), because
    // the timezone property may not be set before that.
    if (m_parsed) {
        m_base = *m_parsed;
        return;
    }
    if (!m_complete)
        return;
    try {
        m_base = nowInZone(m_timezone);
    } catch (const std::exception &) {
        // A zone this device does not know: its own zone.
        m_base = nowInZone(QString());
    }
}

QString StartTimeState::subtitle() const
{
    return m_parsed ? formatTimeOfDay(*m_parsed) : QString();
}

QString StartTimeState::picked(int hour, int minute) const
{
    return DateTime::fromCivil(Zone::local(), m_base.year(), m_base.month(), m_base.day(), hour, minute, 0)
        .toIsoString();
}

std::optional<DateTime> StartTimeState::hourAndMinuteOn(const QVariant &value, const Zone &zone, const CivilDate &day)
{
    const std::optional<DateTime> picked =
        value.isNull() || !value.isValid() ? std::nullopt : wallClockOf(value.toString());
    if (!picked)
        return std::nullopt;
    // The time of day goes in as microseconds: 09:30 is 570 minutes, so 34,200,000,000. Seconds of
    // the picked value are dropped.
    return DateTime::fromCivil(zone, day, (picked->hour() * 60LL + picked->minute()) * 60'000'000LL);
}

} // namespace zmk
