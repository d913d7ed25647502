/*
 * Checks the date and time arithmetic behind plans: optional date and clock parts held in
 * ZonedDayTime, day bounds in a zone, epoch conversions with a range check, and the resolving of
 * texts such as "sunrise+30m" against a table of named times. The fixture pins the local zone to
 * Europe/Berlin before a test and clears it afterwards, and two helpers build the expected
 * wall-clock times in that zone or a named one. Several cases sit on days of 23 or 25 hours, where
 * adding 24 hours and moving to the next date give different results.
 */
#include "../model/record_test_helpers.h"
#include "plan/day_time.h"
#include "platform/clock.h"
#include "print.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;

namespace {

// Fixes the device's zone for a test so local results do not depend on the machine.
class DayTime : public ::testing::Test
{
protected:
    void SetUp() override { Zone::setLocalZoneId("Europe/Berlin"); }
    // The zone id is held outside the test object, so it is cleared here; otherwise later tests in
    // the same run would still read local times in Berlin.
    void TearDown() override { Zone::setLocalZoneId({}); }

    // Zone::local() is read at the call, so the Berlin zone applies only once SetUp has run.
    // Tables that use this helper are therefore built inside the test bodies.
    static DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return DateTime::fromCivil(Zone::local(), y, mo, d, h, mi, s);
    }
    static DateTime inZone(const char *zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return DateTime::fromCivil(Zone::named(QString::fromLatin1(zone)), y, mo, d, h, mi, s);
    }
};

// The tomorrow_ and yesterday_ prefixes are part of the key, with times of their own. sunrise
// carries seconds to show when they are dropped, and n is a number, so it gives a key whose value
// is no clock text.
const std::optional<Json> kTables = js(R"({"sunrise":"06:10:20","tomorrow_sunrise":"06:12","yesterday_dusk":"18:30",
    "n":5,"tomorrow_n":5})");

} // namespace

TEST_F(DayTime, PartsAndFlags)
{
    const ZonedDayTime none = ZonedDayTime::fromDateAndTime(std::nullopt, std::nullopt);
    EXPECT_EQ(none, (ZonedDayTime{0, 1, 1, 0, 0, 0, std::nullopt, false, false}));
    EXPECT_EQ(none.datedValue(), std::nullopt);
    EXPECT_EQ(none.dateTime(), std::nullopt);
    EXPECT_EQ(none.toEpochMillis(), std::nullopt);

    const ZonedDayTime parsed =
        ZonedDayTime::parse(QStringLiteral("2024-03-05"), QStringLiteral("7:5"), QStringLiteral("Asia/Shanghai"));
    EXPECT_EQ(parsed, (ZonedDayTime{2024, 3, 5, 7, 5, 0, QStringLiteral("Asia/Shanghai"), true, true}));
    EXPECT_EQ(parsed.toDateTime(), inZone("Asia/Shanghai", 2024, 3, 5, 7, 5));
    // The wall-clock reading keeps its hours and minutes whatever the zone.
    EXPECT_EQ(parsed.dateTime(), local(2024, 3, 5, 7, 5));
    EXPECT_EQ(parsed.datedValue(), inZone("Asia/Shanghai", 2024, 3, 5, 7, 5));

    const ZonedDayTime unreadable = ZonedDayTime::parse(QStringLiteral("03/05/2024"), QStringLiteral("7h"));
    // Texts of the wrong form do not throw; they leave the flag false, as an absent part does.
    EXPECT_FALSE(unreadable.hasDate);
    EXPECT_FALSE(unreadable.hasTime);

    const ZonedDayTime timeOnly = ZonedDayTime::parse(std::nullopt, QStringLiteral("08:30"));
    EXPECT_EQ(timeOnly.dateTime(), local(0, 1, 1, 8, 30));
    EXPECT_EQ(timeOnly.datedValue(), std::nullopt);
    EXPECT_EQ(timeOnly.toEpochMillis(), std::nullopt);

    const ZonedDayTime placeholderDate = ZonedDayTime::fromDateAndTime(local(0, 1, 1), std::nullopt);
    EXPECT_TRUE(placeholderDate.hasDate);
    // hasDate alone does not make a value dated: 1 January of year 0 is also the filler for a
    // missing date, so datedValue gives nothing for it.
    EXPECT_EQ(placeholderDate.datedValue(), std::nullopt);
}

TEST_F(DayTime, OperationsThatNeedADate)
{
    const ZonedDayTime undated = ZonedDayTime::parse(std::nullopt, QStringLiteral("08:00"));
    const struct
    {
        std::function<void()> call;
        const char *message;
    } cases[] = {
        {[&] { undated.thisDayStartTs(); }, "thisDayStartTs requires date"},
        {[&] { undated.thisDayEndTs(); }, "thisDayEndTs requires date"},
        {[&] { undated.toDateTime(); }, "thisDayStartTs requires date"},
    };
    for (const auto &c : cases) {
        try {
            c.call();
            FAIL() << c.message;
        } catch (const StateError &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
    }
}

TEST_F(DayTime, DayBoundsOnDaylightSavingDays)
{
    struct Case
    {
        const char *date;
        qint64 hours;
    };
    // New York loses an hour on 8 March 2026 and gains one on 1 November. The end is the next
    // midnight and no longer part of the day, so end minus start gives the real length: 23, 25 or
    // 24 hours.
    const Case cases[] = {{"2026-03-08", 23}, {"2026-11-01", 25}, {"2026-06-01", 24}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        const ZonedDayTime day =
            ZonedDayTime::parse(QString::fromLatin1(c.date), std::nullopt, QStringLiteral("America/New_York"));
        const DateTime start =
            DateTime::fromEpochMillis(day.thisDayStartTs(), Zone::named(QStringLiteral("America/New_York")));
        const DateTime end =
            DateTime::fromEpochMillis(day.thisDayEndTs(), Zone::named(QStringLiteral("America/New_York")));
        EXPECT_EQ(start.date().toText(), QString::fromLatin1(c.date));
        EXPECT_EQ(start.microsOfDay(), 0);
        EXPECT_EQ(end.date(), start.date().addDays(1));
        EXPECT_EQ(end.microsOfDay(), 0);
        EXPECT_EQ(day.thisDayEndTs() - day.thisDayStartTs(), c.hours * 3600 * 1000);
    }
    // The last half second of the day belongs to it.
    const ZonedDayTime day =
        ZonedDayTime::parse(QStringLiteral("2026-03-08"), std::nullopt, QStringLiteral("America/New_York"));
    const qint64 lastMoment = inZone("America/New_York", 2026, 3, 8, 23, 59, 59).epochMillis() + 500;
    EXPECT_LT(lastMoment, day.thisDayEndTs());
    EXPECT_EQ(day.thisDayStartTs(), inZone("UTC", 2026, 3, 8, 5).epochMillis());

    // A floating value's day is the device's day.
    const ZonedDayTime floating = ZonedDayTime::parse(QStringLiteral("2026-03-29"), std::nullopt);
    EXPECT_EQ(floating.thisDayEndTs() - floating.thisDayStartTs(), 23 * 3600 * 1000);
}

TEST_F(DayTime, EpochMillisOfStoredValues)
{
    EXPECT_EQ(ZonedDayTime::parse(QStringLiteral("2024-03-05"), std::nullopt).toEpochMillis(),
              local(2024, 3, 5).epochMillis());
    EXPECT_EQ(
        ZonedDayTime::parse(QStringLiteral("2024-03-05"), std::nullopt, QStringLiteral("Asia/Tokyo")).toEpochMillis(),
        inZone("Asia/Tokyo", 2024, 3, 5).epochMillis());
    EXPECT_EQ(ZonedDayTime::parse(QStringLiteral("2024-03-05"), QStringLiteral("09:15"), QStringLiteral("Asia/Tokyo"))
                  .toEpochMillis(),
              inZone("Asia/Tokyo", 2024, 3, 5, 9, 15).epochMillis());
    // An empty zone name is floating, like an absent one.
    EXPECT_EQ(ZonedDayTime::parse(QStringLiteral("2024-03-05"), QStringLiteral("09:15"), QString()).toDateTime(),
              local(2024, 3, 5, 9, 15));
    EXPECT_THROW(
        ZonedDayTime::parse(QStringLiteral("2024-03-05"), std::nullopt, QStringLiteral("Mars/Base")).toEpochMillis(),
        ArgumentError);

    const qint64 at = inZone("Asia/Tokyo", 2024, 3, 5, 9, 15, 30).epochMillis();
    EXPECT_EQ(ZonedDayTime::fromEpochMillis(at, QStringLiteral("Asia/Tokyo")),
              (ZonedDayTime{2024, 3, 5, 9, 15, 30, QStringLiteral("Asia/Tokyo"), true, true}));
    // 09:15:30 in Tokyo is 00:15:30 UTC and 01:15:30 in Berlin, which is on winter time in early
    // March. With no zone given, the zone field stays absent.
    EXPECT_EQ(ZonedDayTime::fromEpochMillis(at), (ZonedDayTime{2024, 3, 5, 1, 15, 30, std::nullopt, true, true}));
}

TEST_F(DayTime, EpochConversionsRejectValuesOutOfRange)
{
    // This is 100,000,000 days of 86,400,000 ms. The limit itself is accepted on both sides of the
    // epoch and one millisecond more is refused.
    const qint64 max = 8640000000000000LL;
    EXPECT_EQ(zonedFromEpochMillis(Zone::utc(), max).epochMillis(), max);
    EXPECT_EQ(zonedFromEpochMillis(Zone::utc(), -max).epochMillis(), -max);
    // The largest qint64 does not fit once converted to microseconds, so the range has to be
    // checked before multiplying by 1000.
    for (const qint64 bad : {max + 1, -max - 1, std::numeric_limits<qint64>::max()}) {
        SCOPED_TRACE(bad);
        try {
            zonedFromEpochMillis(Zone::utc(), bad);
            FAIL();
        } catch (const ArgumentError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("millisecondsSinceEpoch")));
        }
        EXPECT_THROW(ZonedDayTime::fromEpochMillis(bad), ArgumentError);
    }
    const DateTime tokyo = zonedFromEpochMillis(Zone::named(QStringLiteral("Asia/Tokyo")), 0);
    EXPECT_EQ(tokyo.hour(), 9);
    EXPECT_EQ(tokyo.zone(), Zone::named(QStringLiteral("Asia/Tokyo")));
}

// Midnight has to be looked up in the zone, not reached by subtracting the time of day. In New
// York on 8 March 2026, 15 hours before 15:00 summer time is 04:00 UTC, but midnight, still in
// winter time, is 05:00 UTC.
TEST_F(DayTime, DayStartMillisIsTheZonesMidnight)
{
    EXPECT_EQ(dayStartEpochMillis(inZone("Asia/Shanghai", 2024, 3, 10, 15)),
              inZone("UTC", 2024, 3, 9, 16).epochMillis());
    // On the spring-forward day the afternoon's offset is not the one in force at midnight.
    EXPECT_EQ(dayStartEpochMillis(inZone("America/New_York", 2026, 3, 8, 15)),
              inZone("UTC", 2026, 3, 8, 5).epochMillis());
    EXPECT_EQ(dayStartEpochMillis(inZone("UTC", 1969, 12, 31, 23, 59, 59)), -86400000);
    // Times before the epoch round down to their day: one microsecond before 1970 belongs to 31
    // December 1969, which starts at -86400000 ms. Dividing towards zero would give 0.
    EXPECT_EQ(dayStartEpochMillis(DateTime::fromEpochMicros(-1)), -86400000);
}

TEST_F(DayTime, ClockTexts)
{
    struct Case
    {
        const char *text;
        std::optional<DateTime> time;
    };
    // Hours and minutes are both needed, and single digits will do. Overflow carries: 25:99 is 25
    // hours and 99 minutes, so 02:39 on the next day. Seconds that cannot be read count as 0 and a
    // fourth part is ignored.
    const Case cases[] = {
        {"7:5", local(0, 1, 1, 7, 5)},
        {"08:30:xx", local(0, 1, 1, 8, 30)},
        {"08:30:15:99", local(0, 1, 1, 8, 30, 15)},
        {"25:00", local(0, 1, 2, 1, 0)},
        {"25:99", local(0, 1, 2, 2, 39)},
        {"08", std::nullopt},
        {"a:10", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseClockTime(QString::fromLatin1(c.text)), c.time);
    }
    EXPECT_EQ(parseClockTime(std::nullopt), std::nullopt);
    EXPECT_EQ(formatTimeOfDay(local(2024, 1, 1, 7, 5, 9)), QStringLiteral("07:05:09"));
    // Each date-time is read in its own zone.
    EXPECT_TRUE(isSameDate(inZone("Asia/Tokyo", 2024, 3, 5, 1), inZone("America/New_York", 2024, 3, 5, 23)));
    // Two hours apart but on different dates; the pair above is 36 hours apart and shares one.
    EXPECT_FALSE(isSameDate(inZone("Asia/Tokyo", 2024, 3, 5, 1), inZone("Asia/Tokyo", 2024, 3, 4, 23)));
}

TEST_F(DayTime, AtTimesAgainstTheDaysTables)
{
    const DateTime day = local(2024, 6, 10, 13, 45);
    struct Case
    {
        const char *at;
        std::optional<Json> tables;
        std::optional<DateTime> time;
    };
    // An offset first drops the seconds of the named time: 06:10:20 with "+30m" gives 06:40:00,
    // and "+ 1:30", read as minutes and seconds, gives 06:11:30. An unreadable offset such as x
    // counts as zero but still drops them, so "sunrise+x" is 06:10:00 while plain "sunrise" keeps
    // 06:10:20. An empty offset, two plus signs, an unknown name or a number in the table give no
    // time. "25:10" wraps to 01:10 on the same date, where parseClockTime carries into the next.
    // "Once" shows that the keyword is case-sensitive.
    const Case cases[] = {
        {"sunrise+30m", kTables, local(2024, 6, 10, 6, 40)},
        {"sunrise-1h", kTables, local(2024, 6, 10, 5, 10)},
        {"sunrise + 1:30", kTables, local(2024, 6, 10, 6, 11, 30)},
        {"tomorrow_sunrise+0m", kTables, local(2024, 6, 11, 6, 12)},
        {"yesterday_dusk+15m", kTables, local(2024, 6, 9, 18, 45)},
        {"sunrise+x", kTables, local(2024, 6, 10, 6, 10)},
        {"sunrise", kTables, local(2024, 6, 10, 6, 10, 20)},
        {"a+b+c", kTables, std::nullopt},
        {"sunrise+", kTables, std::nullopt},
        {"moonrise+5m", kTables, std::nullopt},
        {"n", kTables, std::nullopt},
        {"tomorrow_n+1m", kTables, std::nullopt},
        {"unknown", kTables, std::nullopt},
        {"07:30", std::nullopt, local(2024, 6, 10, 7, 30)},
        {"25:10", std::nullopt, local(2024, 6, 10, 1, 10)},
        {"sunrise", std::nullopt, std::nullopt},
        {"Once", kTables, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(resolveAtTime(day, QString::fromLatin1(c.at), c.tables), c.time);
    }
    EXPECT_EQ(resolveAtTime(day, std::nullopt, kTables), std::nullopt);

    // With a zone the result is in that zone, on the day's own date.
    EXPECT_EQ(resolveAtTime(day, QStringLiteral("sunrise+30m"), kTables, QStringLiteral("Asia/Tokyo")),
              inZone("Asia/Tokyo", 2024, 6, 10, 6, 40));
}

// Steps of 24 hours would land on the wrong date here: from 00:30 on 1 November they lead to 23:30
// of the same day, and from 00:30 on 9 March back to 23:30 on 7 March.
TEST_F(DayTime, TomorrowAndYesterdayStepCalendarDays)
{
    const char *ny = "America/New_York";
    const QString zone = QString::fromLatin1(ny);
    // 00:30 on the 25-hour day plus 24 hours is still the same date; the next calendar day is meant.
    EXPECT_EQ(resolveAtTime(inZone(ny, 2026, 11, 1, 0, 30), QStringLiteral("tomorrow_sunrise+0m"), kTables, zone),
              inZone(ny, 2026, 11, 2, 6, 12));
    // 00:30 after the 23-hour day minus 24 hours skips it; the previous calendar day is meant.
    EXPECT_EQ(resolveAtTime(inZone(ny, 2026, 3, 9, 0, 30), QStringLiteral("yesterday_dusk+0m"), kTables, zone),
              inZone(ny, 2026, 3, 8, 18, 30));
    // Across a month end.
    EXPECT_EQ(resolveAtTime(local(2024, 2, 29), QStringLiteral("tomorrow_sunrise-12m"), kTables),
              local(2024, 3, 1, 6, 0));
}

TEST_F(DayTime, OnceIsTheCurrentHourAndMinuteOnTheDay)
{
    FakeClock clock;
    // The clock reads 12:07:45 in Tokyo and 05:07:45 in Berlin. The result takes that hour and
    // minute in the requested zone, drops the seconds and uses the date of the day, 10 June
    // instead of 1 June.
    clock.setMicros(inZone("UTC", 2024, 6, 1, 3, 7, 45).epochMicros());
    ScopedClock scoped(clock);
    const DateTime day = local(2024, 6, 10);
    EXPECT_EQ(resolveAtTime(day, QStringLiteral("once"), std::nullopt, QStringLiteral("Asia/Tokyo")),
              inZone("Asia/Tokyo", 2024, 6, 10, 12, 7));
    EXPECT_EQ(resolveAtTime(day, QStringLiteral("once"), std::nullopt), local(2024, 6, 10, 5, 7));
}

TEST_F(DayTime, AboutTimes)
{
    const DateTime day = local(2024, 6, 10);
    // The word about is matched whatever its case and spacing here, and what follows is resolved
    // like an at text. Without the word, or with nothing resolvable after it, there is no time.
    EXPECT_EQ(resolveAboutTime(day, QStringLiteral("About 07:30"), std::nullopt), local(2024, 6, 10, 7, 30));
    EXPECT_EQ(resolveAboutTime(day, QStringLiteral("  about   sunrise+30m "), kTables), local(2024, 6, 10, 6, 40));
    EXPECT_EQ(resolveAboutTime(day, QStringLiteral("about "), std::nullopt), std::nullopt);
    EXPECT_EQ(resolveAboutTime(day, QStringLiteral("07:30"), std::nullopt), std::nullopt);
    EXPECT_EQ(resolveAboutTime(day, QStringLiteral("about noon"), kTables), std::nullopt);
    EXPECT_EQ(resolveAboutTime(day, std::nullopt, kTables), std::nullopt);
}
