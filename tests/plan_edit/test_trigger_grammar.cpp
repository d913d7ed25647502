/*
 * Pins which short texts count as a period, a day position, a month name or a weekday name, and
 * which give nullopt. Periods and day positions are checked by tables of text and expected value,
 * names by single lookups. A row that fails prints its text, and the rows after it still run.
 */
#include "plan_edit/trigger_grammar.h"

#include "plan/print.h"

#include <gtest/gtest.h>

using namespace zmk;

TEST(TriggerGrammar, Periods)
{
    struct Case
    {
        const char *text;
        std::optional<Period> expected;
    };
    // A text without a count means one: "month" gives 1 month, and so does an exact month name
    // such as "Mar". The largest count is 9223372036854775807; one more gives nullopt instead of
    // wrapping.
    const Case cases[] = {
        {"2W", Period{2, PeriodUnit::week}},
        {"month", Period{1, PeriodUnit::month}},
        {"3D", Period{3, PeriodUnit::day}},
        {"2y", Period{2, PeriodUnit::year}},
        {"10weeks", Period{10, PeriodUnit::week}},
        {"0day", Period{0, PeriodUnit::day}},
        {"Mar", Period{1, PeriodUnit::month}},
        {"Jan", Period{1, PeriodUnit::month}},
        {"January", Period{1, PeriodUnit::month}},
        {"9223372036854775807d", Period{9223372036854775807LL, PeriodUnit::day}},
        // The letters match the pattern but are no unit, and month names keep their case.
        {"jan", std::nullopt},
        {"weekly", std::nullopt},
        {"2mon", std::nullopt},
        {"3mar", std::nullopt},
        {"2 days", std::nullopt},
        {"2w\n", std::nullopt},
        {"-2w", std::nullopt},
        {"", std::nullopt},
        {"12", std::nullopt},
        // A count past the 64-bit range is no period.
        {"9223372036854775808d", std::nullopt},
        {"99999999999999999999week", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parsePeriod(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(TriggerGrammar, DayPositions)
{
    struct Case
    {
        const char *text;
        std::optional<DayPosition> expected;
    };
    // The word stays in the result as written, so "Mon" and "Monday" are different values, and a
    // missing count is 1. The weekday spelling matters: "10Thur" is read, "Thu" is not.
    const Case cases[] = {
        {"2Mon", DayPosition{2, "Mon"}},
        {"Monday", DayPosition{1, "Monday"}},
        {"3days", DayPosition{3, "days"}},
        {"1d", DayPosition{1, "d"}},
        {"0day", DayPosition{0, "day"}},
        {"10Thur", DayPosition{10, "Thur"}},
        // Letters are kept as written: lower-case weekdays, month names and other words are no position.
        {"2mon", std::nullopt},
        {"mon", std::nullopt},
        {"Thu", std::nullopt},
        {"Jan", std::nullopt},
        {"15", std::nullopt},
        {"daily", std::nullopt},
        {"2Day", std::nullopt},
        {"99999999999999999999day", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseDayPosition(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(TriggerGrammar, MonthNames)
{
    // Indexes start at 0, so December is 11.
    EXPECT_EQ(monthNameIndex(u"Jan"), 0);
    EXPECT_EQ(monthNameIndex(u"May"), 4);
    EXPECT_EQ(monthNameIndex(u"December"), 11);
    EXPECT_EQ(monthNameIndex(u"jan"), std::nullopt);
    EXPECT_EQ(monthNameIndex(u"Sept"), std::nullopt);
    // Weekdays count from Monday as 0, which puts Tues at 1 and Sunday at 6.
    EXPECT_EQ(weekdayNameIndex(u"Tues"), 1);
    EXPECT_EQ(weekdayNameIndex(u"Sunday"), 6);
    EXPECT_EQ(weekdayNameIndex(u"Tue"), std::nullopt);
}
