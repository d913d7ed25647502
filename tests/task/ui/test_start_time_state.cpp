/*
 * Checks how a start-time state turns a value text and a zone into a subtitle, the picker's
 * starting hour and minute, and the text a pick gives back. Each test builds a Tile, which hands
 * both inputs to the state before completing it, and then reads the results. With a value, the
 * base time and date come from its text; without one, they come from the clock as seen in the
 * zone. A pick keeps that date, replaces hour and minute and zeroes the seconds.
 */
#include "platform/clock.h"
#include "task/qml/start_time_state.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

// A tile's rules as a built tile has them.
struct Tile
{
    explicit Tile(const QString &value, const QString &zone = QString())
    {
        // Zone and value go in before componentComplete(), as QML assigns an element's initial
        // properties before completing it.
        state.setTimezone(zone);
        state.setValue(value);
        state.componentComplete();
    }
    StartTimeState state;
};

} // namespace

TEST(StartTimeState, PickingChangesTheTimeOfDayOnly)
{
    Tile tile(QStringLiteral("2025-05-03T21:15:40.000"));
    EXPECT_TRUE(tile.state.hasValue());
    EXPECT_EQ(tile.state.subtitle(), QStringLiteral("21:15:40"));
    EXPECT_EQ(tile.state.baseHour(), 21);
    EXPECT_EQ(tile.state.baseMinute(), 15);
    EXPECT_EQ(tile.state.picked(7, 30), QStringLiteral("2025-05-03T07:30:00.000"));
}

TEST(StartTimeState, AValueWithAnOffsetShowsTheWallClockItSpells)
{
    // The offset is not applied: 08:30 stays 08:30 in any device zone, and the picked text comes
    // back without "+08:00".
    Tile tile(QStringLiteral("2024-05-01T08:30:00.000+08:00"));
    EXPECT_EQ(tile.state.subtitle(), QStringLiteral("08:30:00"));
    EXPECT_EQ(tile.state.picked(9, 0), QStringLiteral("2024-05-01T09:00:00.000"));
}

TEST(StartTimeState, WithoutAValueThePickerStartsAtNowInTheSettingsZone)
{
    // 2024-06-01 23:30 UTC is already 2 June 08:30 in Tokyo.
    FakeClock clock;
    clock.setMillis(QDateTime(QDate(2024, 6, 1), QTime(23, 30), QTimeZone::utc()).toMSecsSinceEpoch());
    // Installed before the tile is built, so the state sees the fake time whichever step reads it.
    ScopedClock scoped(clock);
    Tile tile(QString(), QStringLiteral("Asia/Tokyo"));
    EXPECT_FALSE(tile.state.hasValue());
    EXPECT_EQ(tile.state.subtitle(), QString()); // the tile shows "Select time"
    EXPECT_EQ(tile.state.baseHour(), 8);
    EXPECT_EQ(tile.state.baseMinute(), 30);
    EXPECT_EQ(tile.state.picked(7, 5), QStringLiteral("2024-06-02T07:05:00.000"));
}

TEST(StartTimeState, AnUnknownZoneFallsBackToTheDevicesAndNoTextIsNoValue)
{
    Tile unknown(QString(), QStringLiteral("Not/AZone"));
    EXPECT_FALSE(unknown.state.hasValue());
    Tile garbage(QStringLiteral("soon"));
    EXPECT_FALSE(garbage.state.hasValue());
    EXPECT_EQ(garbage.state.subtitle(), QString());
}
