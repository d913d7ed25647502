/*
 * Checks which day counts as today, both by the calendar and by a day that begins at a
 * configurable start time. Before that start, the shifted day is still yesterday. Free functions
 * work this out from the settings and an instant, and also give the next moment at which each day
 * turns. DayClock keeps both days and emits when one changes; its tests move a fake clock and call
 * check themselves, with no waiting for a timer.
 */
#include "settings/day_clock.h"
#include "settings/today.h"

#include "platform/clock.h"
#include "support/qt_app_environment.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

const QString berlin = QStringLiteral("Europe/Berlin");

// The fraction of a second goes entirely into us, up to 999999, so a case can sit one microsecond
// before a turnover.
DateTime inBerlin(int y, int mo, int d, int h, int mi, int s = 0, int us = 0)
{
    return DateTime::fromCivil(Zone::named(berlin), y, mo, d, h, mi, s, 0, us);
}

SettingsModel startingAt(int hour, int minute = 0)
{
    return SettingsModel{}.copyWith([&](SettingsModel &s) {
        s.timezone = berlin;
        s.dayStartTime = dayStartTimeOf(hour, minute);
    });
}

// Makes the device's zone Tokyo, while the settings use Berlin. Tokyo is seven hours ahead in
// summer, so late evening in Berlin is already the next date there, and using the wrong zone gives
// a wrong day. The zone is process-wide and has to be reset after each test.
class TodayRule : public ::testing::Test
{
protected:
    void SetUp() override { Zone::setLocalZoneId("Asia/Tokyo"); }
    void TearDown() override { Zone::setLocalZoneId({}); }
};

} // namespace

TEST_F(TodayRule, CalendarAndShiftedDays)
{
    struct Case
    {
        const char *what;
        DateTime now;
        CivilDate calendar;
        CivilDate shifted;
    };
    // The start itself belongs to the new day: at 05:59:59.999999 it is still 9 May, at 06:00 it
    // is 10 May.
    const Case cases[] = {
        {"03:00 before a 06:00 start", inBerlin(2024, 5, 10, 3, 0), {2024, 5, 10}, {2024, 5, 9}},
        {"the last microsecond before the start",
         inBerlin(2024, 5, 10, 5, 59, 59, 999999),
         {2024, 5, 10},
         {2024, 5, 9}},
        {"the start itself", inBerlin(2024, 5, 10, 6, 0), {2024, 5, 10}, {2024, 5, 10}},
        {"late evening", inBerlin(2024, 5, 10, 23, 59, 59, 999999), {2024, 5, 10}, {2024, 5, 10}},
        {"midnight", inBerlin(2024, 5, 11, 0, 0), {2024, 5, 11}, {2024, 5, 10}},
        {"across the year", inBerlin(2025, 1, 1, 0, 30), {2025, 1, 1}, {2024, 12, 31}},
    };
    const SettingsModel settings = startingAt(6);
    for (const Case &c : cases) {
        // The instant may be given in any zone: the rule sees it in the settings' zone.
        const DateTime utc = c.now.toUtc();
        EXPECT_EQ(calendarToday(settings, utc).date(), c.calendar) << c.what;
        EXPECT_EQ(shiftedToday(settings, utc).date(), c.shifted) << c.what;
        // Only the date steps back and the time of day stays: 03:00 on 10 May becomes 03:00 on 9
        // May.
        EXPECT_EQ(shiftedToday(settings, utc).microsOfDay(), c.now.microsOfDay()) << c.what;
        EXPECT_EQ(shiftedToday(settings, utc).zone(), Zone::named(berlin)) << c.what;
        // The same rule, given a zone name and a start time instead of the settings.
        EXPECT_EQ(dayStartDate(berlin, dayStartTimeOf(6, 0), utc).date(), c.shifted) << c.what;
    }
}

TEST_F(TodayRule, NoDayStartMeansSixAndMidnightNeverStepsBack)
{
    const SettingsModel noStart = startingAt(6).copyWith([](SettingsModel &s) { s.dayStartTime = absent; });
    EXPECT_EQ(shiftedToday(noStart, inBerlin(2024, 5, 10, 5, 59)).date(), (CivilDate{2024, 5, 9}));
    EXPECT_EQ(shiftedToday(noStart, inBerlin(2024, 5, 10, 6, 0)).date(), (CivilDate{2024, 5, 10}));
    const SettingsModel midnight = startingAt(0);
    // With a start at 00:00 no time of day lies before it, so both days agree.
    for (int h : {0, 1, 12, 23})
        EXPECT_EQ(shiftedToday(midnight, inBerlin(2024, 5, 10, h, 0)).date(), (CivilDate{2024, 5, 10})) << h;
}

TEST_F(TodayRule, StepsBackByACalendarDayNotByTwentyFourHours)
{
    // 31 March 2024 has 23 hours in Berlin: 24 hours before 1 April 00:30 is still 30 March.
    const DateTime now = inBerlin(2024, 4, 1, 0, 30);
    const DateTime shifted = shiftedToday(startingAt(6), now);
    EXPECT_EQ(shifted.date(), (CivilDate{2024, 3, 31}));
    EXPECT_EQ(shifted.hour(), 0);
    EXPECT_EQ(shifted.minute(), 30);
    // The plain subtraction ends at 23:30 on 30 March, one date too early.
    EXPECT_EQ(now.add(-std::chrono::hours(24)).date(), (CivilDate{2024, 3, 30}));
}

TEST_F(TodayRule, ADayStartInsideDaylightSavingChangesNeverRunsBackwards)
{
    // The start 02:30 falls into the gap of 31 March (02:00 to 03:00): it happens at 03:30, like every wall time
    // of the gap.
    const SettingsModel gap = startingAt(2, 30);
    // 03:10 reads later than 02:30, but the start does not happen until 03:30. Comparing clock
    // readings alone would begin the day 20 minutes early.
    EXPECT_EQ(shiftedToday(gap, inBerlin(2024, 3, 31, 3, 10)).date(), (CivilDate{2024, 3, 30}));
    EXPECT_EQ(shiftedToday(gap, inBerlin(2024, 3, 31, 3, 30)).date(), (CivilDate{2024, 3, 31}));
    EXPECT_EQ(nextShiftedTurnover(gap, inBerlin(2024, 3, 31, 3, 10)), inBerlin(2024, 3, 31, 3, 30));

    // 27 October repeats 02:00 to 03:00; the day starts at the first 02:30 and stays started in the repeated hour.
    const DateTime firstStart = inBerlin(2024, 10, 27, 2, 30);
    // 02:30 plus 40 minutes would be 03:10 in summer time, but at 03:00 the clock goes back an
    // hour, so it reads 02:10.
    const DateTime repeated0210 = firstStart.add(std::chrono::minutes(40)); // 02:10 again, on winter time
    ASSERT_EQ(repeated0210.hour(), 2);
    ASSERT_EQ(repeated0210.minute(), 10);
    // The start is the first of the two 02:30s; a microsecond earlier it is still 26 October.
    EXPECT_EQ(shiftedToday(gap, firstStart.addMicros(-1)).date(), (CivilDate{2024, 10, 26}));
    EXPECT_EQ(shiftedToday(gap, firstStart).date(), (CivilDate{2024, 10, 27}));
    // 02:10 reads earlier than 02:30, so a comparison of clock readings would go back to 26
    // October. Comparing instants keeps the day started.
    EXPECT_EQ(shiftedToday(gap, repeated0210).date(), (CivilDate{2024, 10, 27}));
}

TEST_F(TodayRule, TurnoversAndZones)
{
    const SettingsModel settings = startingAt(6);
    EXPECT_EQ(nextCalendarTurnover(settings, inBerlin(2024, 5, 10, 3, 0)), inBerlin(2024, 5, 11, 0, 0));
    EXPECT_EQ(nextShiftedTurnover(settings, inBerlin(2024, 5, 10, 3, 0)), inBerlin(2024, 5, 10, 6, 0));
    // The next turnover lies strictly after the given instant. Asked at 06:00 exactly, it is
    // tomorrow's start; returning the same instant would leave a timer with nothing to wait for.
    EXPECT_EQ(nextShiftedTurnover(settings, inBerlin(2024, 5, 10, 6, 0)), inBerlin(2024, 5, 11, 6, 0));

    // No zone, or an empty one: the device's zone (Tokyo here).
    const DateTime tokyo3am = DateTime::fromCivil(Zone::named(QStringLiteral("Asia/Tokyo")), 2024, 5, 10, 3, 0);
    // A missing name and an empty one must act alike. 03:00 in Tokyo lies before the default
    // start, which gives 9 May.
    for (const std::optional<QString> &name : {std::optional<QString>(), std::optional<QString>(QString())}) {
        const DateTime d = dayStartDate(name, defaultDayStart(), tokyo3am);
        EXPECT_EQ(d.date(), (CivilDate{2024, 5, 9}));
        EXPECT_EQ(d.zone(), Zone::local());
    }
    EXPECT_THROW(dayStartDate(QStringLiteral("Not/AZone"), defaultDayStart(), tokyo3am), ArgumentError);

    // Without an instant it asks the injectable clock.
    FakeClock fake(inBerlin(2024, 5, 10, 3, 0).epochMicros());
    ScopedClock scope(fake);
    EXPECT_EQ(dayStartDate(berlin, defaultDayStart()).date(), (CivilDate{2024, 5, 9}));
}

TEST_F(TodayRule, DayClockEmitsAtMidnightAndAtTheDayStart)
{
    FakeClock fake(inBerlin(2024, 5, 9, 23, 0).epochMicros());
    DayClock clock(startingAt(6), fake);
    EXPECT_EQ(clock.calendarDay(), (CivilDate{2024, 5, 9}));
    EXPECT_EQ(clock.shiftedDay(), (CivilDate{2024, 5, 9}));
    EXPECT_EQ(clock.nextTurnover(), inBerlin(2024, 5, 10, 0, 0));
    // Midnight is an hour away, but a single wait is capped at maxWaitMillis, so the clock is
    // looked at again before the turnover.
    EXPECT_EQ(clock.timerIntervalMillis(), DayClock::maxWaitMillis);

    QList<DateTime> calendar;
    QList<DateTime> shifted;
    auto a = clock.calendarDayChanges().subscribe([&](const DateTime &d) { calendar << d; });
    auto b = clock.shiftedDayChanges().subscribe([&](const DateTime &d) { shifted << d; });

    fake.setMicros(inBerlin(2024, 5, 9, 23, 59, 30).epochMicros());
    clock.check();
    EXPECT_TRUE(calendar.isEmpty() && shifted.isEmpty());
    // With 30 seconds left, the remaining time is shorter than the cap and is used exactly, so the
    // timer aims at midnight itself.
    EXPECT_EQ(clock.timerIntervalMillis(), 30'000);

    // Midnight: the calendar day turns, the shifted one does not.
    fake.setMicros(inBerlin(2024, 5, 10, 0, 0).epochMicros());
    clock.check();
    ASSERT_EQ(calendar.size(), 1);
    EXPECT_EQ(calendar[0], inBerlin(2024, 5, 10, 0, 0));
    EXPECT_TRUE(shifted.isEmpty());
    // The nearer of the two turnovers counts: the day start at 06:00 comes before the next
    // midnight.
    EXPECT_EQ(clock.nextTurnover(), inBerlin(2024, 5, 10, 6, 0));

    // 03:00: nothing turns.
    fake.setMicros(inBerlin(2024, 5, 10, 3, 0).epochMicros());
    clock.check();
    EXPECT_EQ(calendar.size(), 1);
    EXPECT_TRUE(shifted.isEmpty());
    EXPECT_EQ(clock.shiftedDay(), (CivilDate{2024, 5, 9}));

    // The day start: the shifted day turns.
    fake.setMicros(inBerlin(2024, 5, 10, 6, 0).epochMicros());
    clock.check();
    ASSERT_EQ(shifted.size(), 1);
    EXPECT_EQ(shifted[0], inBerlin(2024, 5, 10, 6, 0));
    EXPECT_EQ(clock.nextTurnover(), inBerlin(2024, 5, 11, 0, 0));

    // After a suspend of three days each day emits once.
    fake.setMicros(inBerlin(2024, 5, 13, 12, 0).epochMicros());
    clock.check();
    // One more event, not three: check compares the day it last knew, 10 May, with the present one
    // and skips the days between.
    EXPECT_EQ(calendar.size(), 2);
    EXPECT_EQ(shifted.size(), 2);
    EXPECT_EQ(shifted.last().date(), (CivilDate{2024, 5, 13}));
}

TEST_F(TodayRule, DayClockTakesNewSettingsQuietly)
{
    FakeClock fake(inBerlin(2024, 5, 10, 3, 0).epochMicros());
    DayClock clock(startingAt(6), fake);
    int emitted = 0;
    auto sub = clock.shiftedDayChanges().subscribe([&](const DateTime &) { ++emitted; });
    // At 03:00 a start at midnight moves the shifted day from 9 to 10 May at once. The new day is
    // stored without an event, so the check below finds no difference to announce.
    clock.setSettings(startingAt(0));
    EXPECT_EQ(clock.shiftedDay(), (CivilDate{2024, 5, 10}));
    // With a start at 00:00 both days turn at the same midnight.
    EXPECT_EQ(clock.nextTurnover(), inBerlin(2024, 5, 11, 0, 0));
    clock.check();
    EXPECT_EQ(emitted, 0);
}
