/*
 * Checks which day the task list shows, on a fake clock that each fixture test sets by hand.
 * SelectedDateNotifier takes its first day from that clock and the settings, then moves on through
 * the stream of shifted day changes or stays on a day the user picks. It also raises the
 * FirstViewMyDayNotifier flag, so the tests lower that flag first and then look for it to come
 * back. A clock move alone changes nothing here: the DayClock has to run check() afterwards.
 */
#include "task/day_view_state.h"

#include "support/qt_app_environment.h"
#include "platform/clock.h"
#include "settings/day_clock.h"
#include "settings/today.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

const QString berlin = QStringLiteral("Europe/Berlin");

DateTime inBerlin(int y, int mo, int d, int h, int mi)
{
    return DateTime::fromCivil(Zone::named(berlin), y, mo, d, h, mi);
}

SettingsModel berlinSettings()
{
    return SettingsModel{}.copyWith([](SettingsModel &s) { s.timezone = berlin; });
}

class DayView : public ::testing::Test
{
protected:
    // m_scope is built from m_clock, so m_clock must stay declared above it: members are
    // initialised in declaration order and destroyed in reverse.
    DayView() : m_scope(m_clock) {}
    // The device zone differs from the settings zone, so midnight in one is not midnight in the
    // other and a mix-up shows.
    void SetUp() override { Zone::setLocalZoneId("America/New_York"); }
    void TearDown() override { Zone::setLocalZoneId({}); }
    void at(const DateTime &t) { m_clock.setMicros(t.epochMicros()); }

    FakeClock m_clock;
    ScopedClock m_scope;
};

} // namespace

TEST_F(DayView, AtThreeOClockMyDayIsThePreviousCalendarDay)
{
    at(inBerlin(2024, 5, 10, 3, 0));
    const SettingsModel settings = berlinSettings(); // no day start: 06:00
    FirstViewMyDayNotifier firstView;
    SelectedDateNotifier selected(settings, firstView);
    // 03:00 lies before the 06:00 day start, so 10 May still counts as 9 May.
    EXPECT_EQ(selected.state().date(), (CivilDate{2024, 5, 9}));
    EXPECT_FALSE(selected.isPicked());

    // "Today" of the date choice is the calendar day of now; it is not the shown day, and choosing it shows it.
    const DateTime today = calendarToday(settings, DateTime::now(Zone::utc()));
    EXPECT_NE(today.date(), selected.state().date());
    firstView.setState(false);
    selected.setDate(today);
    EXPECT_EQ(selected.state(), today);
    EXPECT_TRUE(firstView.state());
    EXPECT_TRUE(selected.isPicked());
}

TEST_F(DayView, TheShownDayMovesOnAtTheDayStartUntilADayIsPicked)
{
    at(inBerlin(2024, 5, 9, 23, 0));
    DayClock clock(berlinSettings(), m_clock);
    FirstViewMyDayNotifier firstView;
    // The third argument lets the day starts found by clock.check() reach this notifier.
    SelectedDateNotifier selected(berlinSettings(), firstView, clock.shiftedDayChanges());
    EXPECT_EQ(selected.state().date(), (CivilDate{2024, 5, 9}));
    firstView.setState(false);

    // Midnight does not move "my day"; the day start does.
    at(inBerlin(2024, 5, 10, 0, 0));
    clock.check();
    EXPECT_EQ(selected.state().date(), (CivilDate{2024, 5, 9}));
    EXPECT_FALSE(firstView.state());
    at(inBerlin(2024, 5, 10, 6, 0));
    clock.check();
    // The new state is the moment of the day start itself, 06:00, not midnight of 10 May.
    EXPECT_EQ(selected.state(), inBerlin(2024, 5, 10, 6, 0));
    EXPECT_TRUE(firstView.state());

    // A picked day stays picked across the next day start.
    selected.setDay(inBerlin(2024, 5, 3, 15, 40));
    at(inBerlin(2024, 5, 11, 6, 0));
    clock.check();
    EXPECT_EQ(selected.state(), inBerlin(2024, 5, 3, 0, 0));
}

TEST_F(DayView, SetDayGivesMidnightInTheSettingsZoneOrTheDevicesZone)
{
    at(inBerlin(2024, 5, 10, 12, 0));
    FirstViewMyDayNotifier firstView;
    SelectedDateNotifier zoned(berlinSettings(), firstView);
    zoned.setDay(inBerlin(2024, 5, 3, 15, 40));
    EXPECT_EQ(zoned.state(), inBerlin(2024, 5, 3, 0, 0));

    SelectedDateNotifier floating(SettingsModel(), firstView);
    // The calendar day of the given value in its own zone, midnight in the device's zone.
    floating.setDay(inBerlin(2024, 5, 3, 15, 40));
    // Midnight on 3 May in New York is 06:00 in Berlin, so this is a different moment from the
    // zoned result above.
    EXPECT_EQ(floating.state(), DateTime::fromCivil(Zone::local(), 2024, 5, 3));
}

TEST_F(DayView, ChoosingTheSameDayTwiceReArmsTheFirstView)
{
    at(inBerlin(2024, 5, 10, 12, 0));
    FirstViewMyDayNotifier firstView;
    SelectedDateNotifier selected(berlinSettings(), firstView);
    int changes = 0;
    auto sub = selected.changes().subscribe([&](const DateTime &) { ++changes; });
    const DateTime tomorrow = DateTime::now(Zone::named(berlin)).addDays(1);
    selected.setDate(tomorrow);
    firstView.setState(false);
    selected.setDate(tomorrow);
    EXPECT_TRUE(firstView.state());
    // The second call sets an equal value, so subscribers hear of one change only, yet the flag is
    // raised again.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selected.state(), tomorrow);
}

TEST(DayViewState, FirstValues)
{
    EXPECT_TRUE(FirstViewMyDayNotifier().state());
    EXPECT_FALSE(DateIsUnspecifiedNotifier().state());
    EXPECT_EQ(YesterdayUncompletedCountNotifier().state(), std::nullopt);
    EXPECT_EQ(SelectedCatgNotifier().state(), std::nullopt);
}
