#pragma once

#include "model/date_time.h"
#include "platform/clock.h"
#include "platform/stream.h"
#include "settings/settings_model.h"

#include <QTimer>

namespace zmk {

// Tells when the calendar day (at midnight) and the shifted day (at the day start time) turn over while the program
// runs. A single-shot timer is armed for the earlier of the two next turnovers, computed from the injectable clock
// and capped at `maxWait`, so that a suspended machine or a changed system clock is noticed within that time; when
// it fires, `check` compares the days with those last seen and emits what changed. Tests move a FakeClock and call
// `check` themselves. Both streams deliver only the turnovers after a listener subscribed.
class DayClock
{
public:
    static constexpr qint64 maxWaitMillis = 60'000;

    explicit DayClock(SettingsModel settings, const Clock &clock = appClock());
    DayClock(const DayClock &) = delete;
    DayClock &operator=(const DayClock &) = delete;

    const SettingsModel &settings() const { return m_settings; }
    // Reckons the days with new settings (zone, day start) without emitting; the readers of the settings rebuild on
    // their own.
    void setSettings(SettingsModel settings);

    // The days as last seen.
    CivilDate calendarDay() const { return m_calendarDay; }
    CivilDate shiftedDay() const { return m_shiftedDay; }

    // Now in the settings' zone, emitted when the calendar day turned over.
    Stream<DateTime> calendarDayChanges() const { return m_calendarChanges.stream(); }
    // The new shifted today (`shiftedToday` of now), emitted when the shifted day turned over.
    Stream<DateTime> shiftedDayChanges() const { return m_shiftedChanges.stream(); }

    // Re-reads the clock, emits the turnovers since the last check (calendar first), and arms the timer again.
    void check();

    // The instant the next check is due: the earlier next turnover.
    DateTime nextTurnover() const { return m_nextTurnover; }
    // The interval the timer was armed with (at most `maxWaitMillis`).
    qint64 timerIntervalMillis() const { return m_timer.interval(); }

private:
    DateTime now() const;
    void reckon(const DateTime &now);

    SettingsModel m_settings;
    const Clock &m_clock;
    CivilDate m_calendarDay;
    CivilDate m_shiftedDay;
    DateTime m_nextTurnover;
    QTimer m_timer;
    StreamController<DateTime> m_calendarChanges;
    StreamController<DateTime> m_shiftedChanges;
};

} // namespace zmk
