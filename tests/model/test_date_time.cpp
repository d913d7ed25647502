/*
 * Pins the calendar and time rules of CivilDate, DateTime, Zone and the date helpers to worked
 * values: day arithmetic, zone offsets and clock changes, ISO texts, range limits and locale
 * names. A DateTime holds an instant in microseconds since 1970 together with a zone, so many
 * checks build one from civil fields and compare the instant or read the fields back. The local
 * zone is shared static state: a test that sets it with setLocalZoneId resets it afterwards, or
 * later tests would read it through Zone::local().
 */
#include "model/date_helpers.h"
#include "model/date_time.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zmk;

TEST(CivilDate, DayArithmeticAcrossYearZero)
{
    const CivilDate epoch{1970, 1, 1};
    EXPECT_EQ(epoch.daysSinceEpoch(), 0);
    // Weekdays count from Monday as 1, so the Thursday of 1 January 1970 gives 4.
    EXPECT_EQ(epoch.weekday(), 4);
    EXPECT_EQ((CivilDate{2024, 1, 1}).weekday(), 1);
    const CivilDate yearZero{0, 1, 1};
    // Dates before 1970 have negative day counts, so the way back must round down and not toward
    // zero.
    EXPECT_EQ(CivilDate::fromDaysSinceEpoch(yearZero.daysSinceEpoch()), yearZero);
    EXPECT_EQ((CivilDate{0, 12, 31}).addDays(1), (CivilDate{1, 1, 1}));
    EXPECT_EQ((CivilDate{0, 2, 28}).addDays(1), (CivilDate{0, 2, 29})); // year 0 is a leap year
    EXPECT_EQ((CivilDate{2024, 2, 28}).addDays(2), (CivilDate{2024, 3, 1}));
    EXPECT_EQ((CivilDate{2023, 2, 28}).addDays(1), (CivilDate{2023, 3, 1}));
    EXPECT_FALSE(CivilDate::isValid(2023, 2, 29));
}

TEST(CivilDate, LocalDateText)
{
    EXPECT_EQ((CivilDate{2024, 3, 5}).toText(), QStringLiteral("2024-03-05"));
    // The year is not padded to four digits, so these texts do not sort by date: "987-01-01" comes
    // after "2024-03-05".
    EXPECT_EQ((CivilDate{987, 1, 1}).toText(), QStringLiteral("987-01-01"));
    EXPECT_EQ(CivilDate::fromText(QStringLiteral("2024-03-05")), (CivilDate{2024, 3, 5}));
    EXPECT_FALSE(CivilDate::fromText(QStringLiteral("2024-02-30")).has_value());
    // A pattern ending in `$` would let this through, since `$` also matches before a final
    // newline.
    EXPECT_FALSE(CivilDate::fromText(QStringLiteral("2024-03-05\n")).has_value());
    EXPECT_EQ(formatLocalDate(DateTime::fromCivil(Zone::named(QStringLiteral("Asia/Tokyo")), 2024, 3, 5, 23, 30)),
              QStringLiteral("2024-03-05"));
}

TEST(DateTime, CivilFieldsInNamedZone)
{
    const Zone tokyo = Zone::named(QStringLiteral("Asia/Tokyo"));
    const DateTime dt = DateTime::fromCivil(tokyo, 2024, 5, 1, 8, 30, 15, 250, 7);
    // Tokyo is nine hours ahead of UTC, so 08:30 on 1 May is 23:30 on 30 April there; the
    // milliseconds and microseconds are unaffected.
    EXPECT_EQ(dt.epochMicros(), (DateTime::fromCivil(Zone::utc(), 2024, 4, 30, 23, 30, 15, 250, 7)).epochMicros());
    EXPECT_EQ(dt.hour(), 8);
    EXPECT_EQ(dt.minute(), 30);
    EXPECT_EQ(dt.second(), 15);
    EXPECT_EQ(dt.millisecond(), 250);
    EXPECT_EQ(dt.microsecond(), 7);
    EXPECT_EQ(dt.offsetSeconds(), 9 * 3600);
    EXPECT_EQ(dt.toUtc().day(), 30);
    // Fields out of range carry over.
    EXPECT_EQ(DateTime::fromCivil(Zone::utc(), 2024, 13, 1).date(), (CivilDate{2025, 1, 1}));
    // Day 0 is the day before the first: one day back from 1 March, which is 29 February in a leap
    // year.
    EXPECT_EQ(DateTime::fromCivil(Zone::utc(), 2024, 3, 0).date(), (CivilDate{2024, 2, 29}));
    // An unknown zone name throws; it does not fall back to UTC or the local zone.
    EXPECT_THROW(Zone::named(QStringLiteral("Mars/Olympus")), ArgumentError);
}

TEST(DateTime, DaylightSavingDaysAreCalendarDays)
{
    const Zone ny = Zone::named(QStringLiteral("America/New_York"));
    // 10 March 2024 has 23 hours in New York, 3 November 2024 has 25.
    const DateTime spring = DateTime::fromCivil(ny, 2024, 3, 10, 12);
    // Midnight is 05:00 UTC before the change and 04:00 UTC after it, hence 23 hours. Adding 24
    // hours to the start of a day would miss the next midnight.
    EXPECT_EQ(spring.startOfNextDay().difference(spring.startOfDay()), std::chrono::hours(23));
    const DateTime autumn = DateTime::fromCivil(ny, 2024, 11, 3, 12);
    EXPECT_EQ(autumn.startOfNextDay().difference(autumn.startOfDay()), std::chrono::hours(25));
    // Stepping by days keeps the wall time and skips no date.
    const DateTime before = DateTime::fromCivil(ny, 2024, 3, 9, 8);
    // 08:00 on the 9th is 13:00 UTC and 08:00 on the 10th is 12:00 UTC: only 23 hours pass. A step
    // of 24 hours would show 9 here.
    EXPECT_EQ(before.addDays(1).hour(), 8);
    EXPECT_EQ(before.addDays(1).day(), 10);
    // A wall time inside the gap moves forward by the gap.
    const DateTime gap = DateTime::fromCivil(ny, 2024, 3, 10, 2, 30);
    // Read with the offset before the change, -05:00, 02:30 is 07:30 UTC, which the clocks then
    // show as 03:30 at -04:00.
    EXPECT_EQ(gap.hour(), 3);
    EXPECT_EQ(gap.minute(), 30);
    // A repeated wall time takes the earlier instant.
    const DateTime twice = DateTime::fromCivil(ny, 2024, 11, 3, 1, 30);
    // 01:30 happens at 05:30 UTC with -04:00 and again at 06:30 UTC with -05:00; the offset tells
    // which one was taken.
    EXPECT_EQ(twice.offsetSeconds(), -4 * 3600);
}

TEST(DateTime, OffsetsStayRightAroundAChangeInsideAnHour)
{
    // St. John's moves its clocks at 05:30 UTC, in the middle of an hour; asked in any order and again,
    // each side of the change keeps its own offset.
    const Zone stJohns = Zone::named(QStringLiteral("America/St_Johns"));
    const qint64 change = DateTime::fromCivil(Zone::utc(), 2024, 3, 10, 5, 30).epochMicros();
    const qint64 minute = 60LL * 1000 * 1000;
    for (int round = 0; round < 2; ++round) {
        // 05:59 UTC and, on the next line, the last microsecond before 05:30 fall in the same UTC
        // hour but have different offsets, -02:30 and -03:30. An offset remembered for a whole
        // hour would fail one of them.
        EXPECT_EQ(stJohns.offsetSecondsAt(change + 29 * minute), -9000);
        EXPECT_EQ(stJohns.offsetSecondsAt(change - 1), -12600);
        EXPECT_EQ(stJohns.offsetSecondsAt(change), -9000);
        EXPECT_EQ(stJohns.offsetSecondsAt(change - 30 * minute), -12600);
    }
    // 05:29 UTC shows as 01:59, and one minute later the clock reads 03:00, so hour 2 does not
    // occur that day.
    EXPECT_EQ(DateTime::fromEpochMicros(change - minute, stJohns).hour(), 1);
    EXPECT_EQ(DateTime::fromEpochMicros(change, stJohns).hour(), 3);

    // The device's zone is asked anew when it changes.
    Zone::setLocalZoneId("Asia/Tokyo");
    EXPECT_EQ(Zone::local().offsetSecondsAt(change), 9 * 3600);
    Zone::setLocalZoneId("Europe/Berlin");
    // Berlin is still on winter time at this instant, as Europe changes its clocks at the end of
    // March.
    EXPECT_EQ(Zone::local().offsetSecondsAt(change), 3600);
    Zone::setLocalZoneId({});
}

TEST(DateTime, IsoTextForms)
{
    const Zone shanghai = Zone::named(QStringLiteral("Asia/Shanghai"));
    struct Case
    {
        DateTime value;
        const char *text;
    };
    // Milliseconds are written even when zero, microseconds only when there are some: 1 ms and 2
    // µs give ".001002". UTC ends in "Z", a named zone in its offset at that instant.
    const Case cases[] = {
        {DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 10, 0, 0, 0), "2024-03-05T10:00:00.000Z"},
        {DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 10, 0, 0, 1, 2), "2024-03-05T10:00:00.001002Z"},
        {DateTime::fromCivil(shanghai, 2024, 5, 1, 8, 30), "2024-05-01T08:30:00.000+08:00"},
        {DateTime::fromCivil(Zone::named(QStringLiteral("America/St_Johns")), 2024, 1, 2, 3, 4),
         "2024-01-02T03:04:00.000-03:30"},
        {DateTime::fromCivil(Zone::utc(), 0, 1, 1, 7, 30), "0000-01-01T07:30:00.000Z"},
        {DateTime::fromCivil(Zone::utc(), 9999, 12, 31, 23, 59, 59, 999), "9999-12-31T23:59:59.999Z"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.toIsoString(), QString::fromLatin1(c.text));
        const DateTime back = DateTime::parseIso(QString::fromLatin1(c.text));
        EXPECT_EQ(back.epochMicros(), c.value.epochMicros()) << c.text;
        // An offset in the text serves to find the instant and is then dropped:
        // "08:30:00.000+08:00" comes back as 00:30 UTC. That is why the instants are compared and
        // not the fields.
        EXPECT_TRUE(back.isUtc()) << c.text;
    }
    // A year outside 0 to 9999 is written with a sign and six digits (a date reached by arithmetic), but never
    // read back.
    EXPECT_EQ(DateTime::fromCivil(Zone::utc(), -5, 1, 1).toIsoString(), QStringLiteral("-000005-01-01T00:00:00.000Z"));
    EXPECT_EQ(DateTime::fromCivil(Zone::utc(), 10000, 1, 1).toIsoString(), QStringLiteral("+010000-01-01T00:00:00.000Z"));
}

TEST(DateTime, TextsOfYearsOutsideTheSupportedOnesAreRefused)
{
    struct Case
    {
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"300000-01-01T00:00:00.000Z", "Year 300000 is outside the supported years 0 to 9999"},
        {"+010000-01-01", "Year 10000 is outside the supported years 0 to 9999"},
        {"-000001-12-31T23:00:00Z", "Year -1 is outside the supported years 0 to 9999"},
        {"-000005-01-01T00:00:00.000Z", "Year -5 is outside the supported years 0 to 9999"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_FALSE(DateTime::tryParseIso(text).has_value()) << c.text;
        // Caught by hand, as EXPECT_THROW alone would not give access to the message and the
        // source text.
        try {
            DateTime::parseIso(text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
            EXPECT_EQ(e.source(), text);
        }
    }
    // A date text of the day lists and pickers: the same years.
    EXPECT_EQ(CivilDate::fromText(QStringLiteral("0-01-01")), (CivilDate{0, 1, 1}));
    EXPECT_EQ(CivilDate::fromText(QStringLiteral("9999-12-31")), (CivilDate{9999, 12, 31}));
    for (const char *bad : {"10000-01-01", "-1-01-01", "300000-01-01"})
        EXPECT_FALSE(CivilDate::fromText(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(DateTime, ArithmeticOutsideTheRangeOfDatesIsRefusedNotWrapped)
{
    const qint64 maxMicros = kMaxDateTimeMicros;
    EXPECT_EQ(DateTime::fromEpochMillis(kMaxEpochMillis).epochMicros(), kMaxEpochMillis * 1000);
    EXPECT_EQ(DateTime::fromEpochMillis(-kMaxEpochMillis).epochMicros(), -kMaxEpochMillis * 1000);
    EXPECT_THROW(DateTime::fromEpochMillis(maxMicros / 1000 + 1), ArgumentError);
    EXPECT_THROW(DateTime::fromEpochMicros(maxMicros + 1), ArgumentError);
    // Turning this count into microseconds would overflow, so the range has to be checked before
    // the multiplication.
    EXPECT_THROW(DateTime::fromEpochMillis(std::numeric_limits<qint64>::max()), ArgumentError);
    // The smallest 64-bit value has no positive counterpart, so a check that first takes the
    // absolute value would itself overflow.
    EXPECT_THROW(DateTime::fromEpochMicros(std::numeric_limits<qint64>::min()), ArgumentError);
    // Year 300000 would multiply past 64 bits; so would fields far outside their range.
    EXPECT_THROW(DateTime::fromCivil(Zone::utc(), 300000, 1, 1), ArgumentError);
    EXPECT_THROW(DateTime::fromCivil(Zone::utc(), std::numeric_limits<int>::max(), 12, 31), ArgumentError);
    EXPECT_THROW(DateTime::fromCivil(Zone::utc(), 2024, 1, std::numeric_limits<int>::max()), ArgumentError);
    // The largest hour, minute and second carry about 250,000 years on: still a date, reached without overflow.
    const int big = std::numeric_limits<int>::max();
    // 2147483647 hours are about 245,000 years, as many minutes about 4,100 and as many seconds
    // 68, which ends near year 251,000. In 32 bits, turning the hours into seconds would already
    // overflow.
    EXPECT_GT(DateTime::fromCivil(Zone::utc(), 2024, 1, 1, big, big, big).year(), 240000);
    // The same refusal on the path through the local zone: this many months are some 179 million
    // years.
    EXPECT_THROW(DateTime::fromCivil(Zone::local(), 2024, std::numeric_limits<int>::max()), ArgumentError);
    // Steps and differences near the ends.
    const DateTime last = DateTime::fromEpochMicros(maxMicros);
    const DateTime first = DateTime::fromEpochMicros(-maxMicros);
    EXPECT_THROW(last.addMicros(1), ArgumentError);
    EXPECT_THROW(last.add(Duration(std::numeric_limits<qint64>::max())), ArgumentError);
    EXPECT_THROW(first.addDays(-1), ArgumentError);
    EXPECT_THROW(first.addDays(std::numeric_limits<qint64>::min()), ArgumentError);
    // The span is twice maxMicros, about 1.7e19, while a signed 64-bit count ends near 9.2e18. Two
    // valid dates can therefore have no valid difference.
    EXPECT_THROW(last.difference(first), ArgumentError);
    // A default DateTime is the epoch, so the difference is the whole count of microseconds.
    EXPECT_EQ(last.difference(DateTime()), Duration(maxMicros));
    EXPECT_THROW(CivilDate::fromDaysSinceEpoch(std::numeric_limits<qint64>::max()), ArgumentError);
    EXPECT_THROW((CivilDate{2024, 1, 1}).addDays(std::numeric_limits<qint64>::max()), ArgumentError);
    // The last day of the range of dates is a whole day in every zone, its dates read without overflow.
    const DateTime lastDay = DateTime::fromEpochMillis(kMaxEpochMillis);
    EXPECT_EQ(lastDay.date(), (CivilDate{275760, 9, 13}));
    for (const char *zone : {"Asia/Tokyo", "America/Los_Angeles", "Pacific/Kiritimati"}) {
        const DateTime there = lastDay.inZone(Zone::named(QString::fromLatin1(zone)));
        // The next midnight lies after kMaxEpochMillis in whichever zone, so kMaxDateTimeMicros
        // needs room beyond that limit; with both at the same instant this step would run past the
        // end.
        EXPECT_NO_THROW(there.startOfNextDay().toIsoString()) << zone;
        EXPECT_NO_THROW(there.startOfDay().toIsoString()) << zone;
    }
    // The years 0 to 9999 bound the texts that are read, not the instants, so a far negative year
    // comes out as it is.
    EXPECT_EQ(first.inZone(Zone::named(QStringLiteral("Asia/Tokyo"))).date().year, -271821);
}

TEST(DateTime, IsoTextWithoutDesignatorIsLocal)
{
    // A fixed zone keeps the results independent of the machine: Berlin is at +02:00 in June, so
    // 09:30 is 07:30 UTC.
    Zone::setLocalZoneId("Europe/Berlin");
    const DateTime local = DateTime::parseIso(QStringLiteral("2024-06-01T09:30:00.000"));
    EXPECT_TRUE(local.zone().isLocal());
    EXPECT_EQ(local.hour(), 9);
    EXPECT_EQ(local.toUtc().hour(), 7);
    // A local time is written without an offset, so the same text names another instant once the
    // local zone changes.
    EXPECT_EQ(local.toIsoString(), QStringLiteral("2024-06-01T09:30:00.000"));
    EXPECT_EQ(DateTime::parseIso(QStringLiteral("2024-06-01")).hour(), 0);
    EXPECT_EQ(DateTime::parseIso(QStringLiteral("2024-06-01 09:30:00+0200")).toUtc().hour(), 7);
    Zone::setLocalZoneId({});
    // Month 13 and hour 25 are refused in a text, although fromCivil carries such fields over.
    for (const char *bad : {"", "2024-13-01", "yesterday", "2024-06-01T25:00:00", "2024-06-01T09:30:00Z\n"})
        EXPECT_FALSE(DateTime::tryParseIso(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_THROW(DateTime::parseIso(QStringLiteral("nope")), FormatError);
}

TEST(DateHelpers, TimeOfDay)
{
    const Zone utc = Zone::utc();
    // The dates are ignored: 23:00 on the 1st counts as later than 01:00 on the 2nd.
    EXPECT_EQ(compareTimeOfDay(DateTime::fromCivil(utc, 2024, 1, 1, 23), DateTime::fromCivil(utc, 2024, 1, 2, 1)), 1);
    EXPECT_EQ(compareTimeOfDay(DateTime::fromCivil(utc, 2024, 1, 1, 1, 0, 0, 0, 1),
                               DateTime::fromCivil(utc, 1999, 5, 5, 1, 0, 0, 0, 2)),
              -1);
    EXPECT_EQ(formatHourMinute(DateTime::fromCivil(utc, 2024, 1, 1, 6, 5)), QStringLiteral("06:05"));
    // With no start given, the day begins around 06:00: 05:59 is before it and 06:01 after.
    EXPECT_FALSE(isAfterDayStart(std::nullopt, DateTime::fromCivil(utc, 2024, 1, 1, 5, 59)));
    EXPECT_TRUE(isAfterDayStart(std::nullopt, DateTime::fromCivil(utc, 2024, 1, 1, 6, 1)));
    // Only the time of day of the start matters, so its date in year 0 does not make 07:00 come
    // after 08:00.
    EXPECT_FALSE(isAfterDayStart(DateTime::fromCivil(utc, 0, 1, 1, 8), DateTime::fromCivil(utc, 2024, 1, 1, 7)));
}

TEST(DateHelpers, NowInZoneUsesTheClock)
{
    FakeClock fake(DateTime::fromCivil(Zone::utc(), 2024, 12, 31, 20).epochMicros());
    // Declared after the clock it refers to, so it is destroyed first and the fake outlives its
    // use.
    ScopedClock scope(fake);
    // 20:00 UTC on 31 December is 05:00 on 1 January in Tokyo, so both day and year differ from
    // UTC.
    const DateTime tokyoNow = nowInZone(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(formatLocalDate(tokyoNow), QStringLiteral("2025-01-01"));
    EXPECT_TRUE(nowInZone(QString()).zone().isLocal());
    EXPECT_THROW(nowInZone(QStringLiteral("No/Where")), ArgumentError);
}

TEST(DateHelpers, LocaleNames)
{
    const DateLocaleNames en = buildDateLocaleNames(QStringLiteral("en_US"));
    ASSERT_EQ(en.fullWeekdays.size(), 7);
    ASSERT_EQ(en.shortMonths.size(), 12);
    // The lists start on Monday even for en_US, whose week starts on Sunday, so the name of a date
    // is at weekday() - 1.
    EXPECT_EQ(en.fullWeekdays.first(), QStringLiteral("Monday"));
    EXPECT_EQ(en.shortWeekdays.last(), QStringLiteral("Sun"));
    EXPECT_EQ(en.fullMonths.first(), QStringLiteral("January"));
    const DateLocaleNames es = buildDateLocaleNames(QStringLiteral("es_ES"));
    // Compared in lower case, so the capitals used by the locale data do not matter.
    EXPECT_EQ(es.fullMonths.first().toLower(), QStringLiteral("enero"));
    EXPECT_NE(es, en);

    // The text form lists the five lists by their names.
    const DateLocaleNames few{{"Monday"}, {"Mon"}, {"M"}, {"January"}, {"Jan"}};
    EXPECT_EQ(few.toString(), QStringLiteral("DateLocaleNames(fullWeekdays: [Monday], shortWeekdays: [Mon], "
                                             "shortestWeekdays: [M], fullMonths: [January], shortMonths: [Jan])"));
}
