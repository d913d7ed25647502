/*
 * Watches two day boundaries with one timer. check compares the current days with the stored ones,
 * and reckon stores the new days and arms the timer for the earlier turnover; the constructor and
 * setSettings call reckon alone, so they emit nothing.
 */
#include "settings/day_clock.h"

#include "settings/today.h"

#include <algorithm>

namespace zmk {

DayClock::DayClock(SettingsModel settings, const Clock &clock) : m_settings(std::move(settings)), m_clock(clock)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { check(); });
    reckon(now());
}

void DayClock::setSettings(SettingsModel settings)
{
    m_settings = std::move(settings);
    reckon(now());
}

DateTime DayClock::now() const
{
    return DateTime::fromEpochMicros(m_clock.nowMicros());
}

void DayClock::check()
{
    const DateTime at = now();
    const CivilDate calendar = calendarToday(m_settings, at).date();
    const DateTime shifted = shiftedToday(m_settings, at);
    const bool calendarTurned = calendar != m_calendarDay;
    const bool shiftedTurned = shifted.date() != m_shiftedDay;
    // After the comparisons, since it overwrites the days they read, and before the emits, so a
    // listener sees the new days.
    reckon(at);
    if (calendarTurned)
        m_calendarChanges.add(calendarToday(m_settings, at));
    if (shiftedTurned)
        m_shiftedChanges.add(shifted);
}

void DayClock::reckon(const DateTime &at)
{
    m_calendarDay = calendarToday(m_settings, at).date();
    m_shiftedDay = shiftedToday(m_settings, at).date();
    m_nextTurnover = std::min(nextCalendarTurnover(m_settings, at), nextShiftedTurnover(m_settings, at));
    // Rounded up, so that the timer never fires before the turnover; an early wake-up would only re-arm.
    const qint64 micros = m_nextTurnover.epochMicros() - at.epochMicros();
    // 1500 µs left gives (1500 + 999) / 1000 = 2 ms; three hours are cut to 60000 ms, and that
    // check merely arms the timer again.
    const qint64 millis = std::clamp<qint64>((micros + 999) / 1000, 0, maxWaitMillis);
    m_timer.start(int(millis));
}

} // namespace zmk
