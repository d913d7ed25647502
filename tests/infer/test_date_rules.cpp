// The date rules over whole years: each case gives a trigger, a year, how many days it fires on and,
// where the days are few enough to read, which ones.

#include "engine_helpers.h"

#include <gtest/gtest.h>

namespace zmk::infer::test {
namespace {

// Runs tables of one-trigger plans through the engine and compares the days that produce output
// with days worked out from the calendar. A row's trigger goes through planWith into a plan,
// outputDays evaluates that plan for the row's year, and the resulting list is checked first by
// length and then, where the row spells it out, by text. Two tables feed the same test body. The
// tests after them cover what a single year can't show: a leap day four years on, and two requests
// that must agree on overlapping days.
struct RuleCase
{
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char *name;
    const char *trigger;
    int year;
    // Checked for each row, so when days is filled in, the two must agree; 0 with an empty days
    // means that the rule stays silent all year.
    int count;
    const char *days; // space-separated "MM-DD"; empty: only the count is checked
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// RuleCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

// Empty because the cases share no state; it gives both tables one fixture to be instantiated on.
class DateRules : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(DateRules, FireOnTheirDays)
{
    const RuleCase &c = GetParam();
    const QStringList got = outputDays(planWith(c.trigger), c.year);
    // EXPECT rather than ASSERT, so a wrong count still lets the day list below be compared. The
    // message prints the days that did fire, which helps most in rows that give only a count.
    EXPECT_EQ(got.size(), c.count) << got.join(u' ').toStdString();
    // Looks at the first character, so days has to be a string, if only an empty one, and never
    // null.
    if (*c.days) {
        EXPECT_EQ(got.join(u' ').toStdString(), std::string(c.days));
    }
}

// 1 January 2024 is a Monday and the year has 52 weeks and 2 days, so Monday and Tuesday occur 53
// times and the other weekdays 52: Tues plus Thur gives 53 + 52 = 105. In itemsAreAlternatives a
// day matching two items counts once: 53 Mondays plus 12 fifteenths, less the three fifteenths
// that are Mondays (January, April, July). Items under "on" fire once each, at their first match:
// Fri, 3-15 and 31 give 01-05, 03-15 and 01-31, listed in calendar order.
const RuleCase kDateRP[] = {
    {"everyDay", R"({"pattern":"DateRP","every":["day"]})", 2024, 366, ""},
    {"everyDayCommonYear", R"({"pattern":"DateRP","every":"day"})", 2023, 365, ""},
    {"mondaysOfALeapYearStartingOnMonday", R"({"pattern":"DateRP","every":["Mon"]})", 2024, 53, ""},
    {"mondays2023", R"({"pattern":"DateRP","every":["Mon"]})", 2023, 52, ""},
    {"shortNamesTuesThur", R"({"pattern":"DateRP","every":["Tues","Thur"]})", 2024, 105, ""},
    {"fullWeekdayName", R"({"pattern":"DateRP","every":["Sunday"]})", 2024, 52, ""},
    {"monthNameIsEveryDayOfThatMonthLeap", R"({"pattern":"DateRP","every":["Feb"]})", 2024, 29, ""},
    {"fullMonthNameCommonYear", R"({"pattern":"DateRP","every":["February"]})", 2023, 28, ""},
    {"dayOfMonth29SkipsShortFebruary", R"({"pattern":"DateRP","every":["29"]})", 2023, 11, ""},
    {"dayOfMonth29Leap", R"({"pattern":"DateRP","every":["29"]})", 2024, 12, ""},
    {"dayOfMonth31", R"({"pattern":"DateRP","every":["31"]})", 2024, 7, "01-31 03-31 05-31 07-31 08-31 10-31 12-31"},
    {"leapDayInALeapYear", R"({"pattern":"DateRP","every":["2-29"]})", 2024, 1, "02-29"},
    {"leapDayInACommonYear", R"({"pattern":"DateRP","every":["2-29"]})", 2023, 0, ""},
    {"monthDay", R"({"pattern":"DateRP","every":["12-25","01-01"]})", 2024, 2, "01-01 12-25"},
    {"fullDate", R"({"pattern":"DateRP","every":["2024-05-01"]})", 2024, 1, "05-01"},
    {"fullDateOfAnotherYear", R"({"pattern":"DateRP","every":["2025-05-01"]})", 2024, 0, ""},
    {"dateThatDoesNotExist", R"({"pattern":"DateRP","every":["2023-02-30"]})", 2023, 0, ""},
    {"itemsAreAlternatives", R"({"pattern":"DateRP","every":["Mon","15"]})", 2024, 53 + 12 - 3, ""},
    {"fromBoundsTheStart", R"({"pattern":"DateRP","from":"2024-06","every":["Mon"]})", 2024, 31, ""},
    {"fromFullDate", R"({"pattern":"DateRP","from":"2024-12-20","every":["day"]})", 2024, 12, ""},
    {"onFiresOnceOnTheNextDay", R"({"pattern":"DateRP","on":["Mon"]})", 2024, 1, "01-01"},
    {"onEachItemOnce", R"({"pattern":"DateRP","on":["Fri","3-15","31"]})", 2024, 3, "01-05 01-31 03-15"},
    {"onAfterFrom", R"({"pattern":"DateRP","from":"2024-07-02","on":["Mon"]})", 2024, 1, "07-08"},
    {"onPastDateNeverFires", R"({"pattern":"DateRP","on":["2020-01-01"]})", 2024, 0, ""},
};
// The prefix keeps this table's test names apart from those of the other table, so both may use
// the same case name.
INSTANTIATE_TEST_SUITE_P(DateRP, DateRules, ::testing::ValuesIn(kDateRP),
                         [](const auto &info) { return std::string(info.param.name); });

// Periods are counted from "from". With "2w" from Monday 1 January, the 27th period starts on 30
// December, so 27 Mondays but only 26 Wednesdays fall in 2024, 53 in all. "3days" from 2 January
// hits days 2, 5 and so on up to 365 of the year, 122 days. "2years" from 2023 covers 2023 and
// 2025, hence no day in 2024. A start on the 31st is clamped to shorter months without drifting:
// after 02-29 comes 03-31, not 03-29.
const RuleCase kAdvancedRP[] = {
    {"lastDayOfEveryMonth", R"({"pattern":"AdvancedRP","every":"month","last":["1d"]})", 2024, 12,
     "01-31 02-29 03-31 04-30 05-31 06-30 07-31 08-31 09-30 10-31 11-30 12-31"},
    {"lastDayOfFebruaryCommonYear", R"({"pattern":"AdvancedRP","every":"Feb","last":["day"]})", 2023, 1, "02-28"},
    {"lastFridayOfEveryMonth", R"({"pattern":"AdvancedRP","every":"month","last":["Fri"]})", 2024, 12,
     "01-26 02-23 03-29 04-26 05-31 06-28 07-26 08-30 09-27 10-25 11-29 12-27"},
    {"secondMonday", R"({"pattern":"AdvancedRP","every":"month","on":["2Mon"]})", 2024, 12,
     "01-08 02-12 03-11 04-08 05-13 06-10 07-08 08-12 09-09 10-14 11-11 12-09"},
    {"fifthLastMondayOnlyInLongMonths", R"({"pattern":"AdvancedRP","every":"month","last":["5Mon"]})", 2024, 5,
     "01-01 04-01 07-01 09-02 12-02"},
    {"tenthDayOfEveryMonth", R"({"pattern":"AdvancedRP","every":"month","on":["10day"]})", 2024, 12, ""},
    {"thirtyFirstDayOnlyInLongMonths", R"({"pattern":"AdvancedRP","every":"1month","on":["31d"]})", 2024, 7, ""},
    {"tenthLastDayOfTheYear", R"({"pattern":"AdvancedRP","every":"year","last":["10day"]})", 2024, 1, "12-22"},
    {"yearlyMonthDay", R"({"pattern":"AdvancedRP","every":"year","on":["3-15"]})", 2024, 1, "03-15"},
    {"sixtiethDayIsLeapDay", R"({"pattern":"AdvancedRP","every":"year","on":["60d"]})", 2024, 1, "02-29"},
    {"sixtiethDayCommonYear", R"({"pattern":"AdvancedRP","every":"year","on":["60d"]})", 2023, 1, "03-01"},
    {"everyTwoWeeksOnMonAndWed", R"({"pattern":"AdvancedRP","from":"2024-01-01","every":"2w","on":["Mon","Wed"]})",
     2024, 53, ""},
    {"onceEveryTwoWeeksFromAWednesday", R"({"pattern":"AdvancedRP","from":"2024-01-03","every":"2week"})", 2024, 26,
     ""},
    {"everyThreeDays", R"({"pattern":"AdvancedRP","from":"2024-01-02","every":"3days"})", 2024, 122, ""},
    {"everyWeekOnSunday", R"({"pattern":"AdvancedRP","every":"1week","on":["Sunday"]})", 2024, 52, ""},
    {"everyTwoMonthsLastDayOfTheFirstMonth",
     R"({"pattern":"AdvancedRP","from":"2024-01-01","every":"2month","last":["1d"]})", 2024, 6,
     "01-31 03-31 05-31 07-31 09-30 11-30"},
    {"everyTwoMonthsEveryDayOfTheFirstMonth",
     R"({"pattern":"AdvancedRP","from":"2024-01-01","every":"2month","on":["daily"]})", 2024,
     31 + 31 + 31 + 31 + 30 + 30, ""},
    {"everyDayOfMarch", R"({"pattern":"AdvancedRP","every":"Mar","on":["daily"]})", 2024, 31, ""},
    {"lastSundayOfMarch", R"({"pattern":"AdvancedRP","every":"Mar","last":["Sun"]})", 2024, 1, "03-31"},
    {"namedMonthAloneIsItsFirstDay", R"({"pattern":"AdvancedRP","every":"March"})", 2024, 1, "03-01"},
    {"monthlyFromTheThirtyFirstKeepsToMonthEnds", R"({"pattern":"AdvancedRP","from":"2024-01-31","every":"month"})",
     2024, 12, "01-31 02-29 03-31 04-30 05-31 06-30 07-31 08-31 09-30 10-31 11-30 12-31"},
    {"yearlyFromALeapDayInACommonYear", R"({"pattern":"AdvancedRP","from":"2020-02-29","every":"year"})", 2023, 1,
     "02-28"},
    {"yearlyFromALeapDayInALeapYear", R"({"pattern":"AdvancedRP","from":"2020-02-29","every":"1year"})", 2024, 1,
     "02-29"},
    {"everyOtherYearSkipsThisOne", R"({"pattern":"AdvancedRP","from":"2023-01-01","every":"2years","on":["3-15"]})",
     2024, 0, ""},
    {"onAndLastTogether", R"({"pattern":"AdvancedRP","every":"month","on":["1d"],"last":["1d"]})", 2024, 24, ""},
    {"fromInTheFutureOfTheYear", R"({"pattern":"AdvancedRP","from":"2024-11-15","every":"month","on":["1d"]})", 2024, 1,
     "12-01"},
};
INSTANTIATE_TEST_SUITE_P(AdvancedRP, DateRules, ::testing::ValuesIn(kAdvancedRP),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DateRulesAcrossYears, LeapDayFiresOnlyInLeapYears)
{
    // 365 * 5 + 1 is 1826 days, enough to get from the start of 2024 past 29 February 2028. The
    // expected text shows that days after the first year carry their year.
    const QStringList got = outputDays(planWith(R"({"pattern":"DateRP","every":["2-29"]})"), 2024, 365 * 5 + 1);
    EXPECT_EQ(got.join(u' ').toStdString(), "02-29 2028-02-29");
}

TEST(DateRulesAcrossYears, PeriodsWithoutFromAgreeBetweenRequests)
{
    // Without a "from", periods are laid from a fixed origin: two requests starting on different days
    // see the same days.
    const PlanModel plan = planWith(R"({"pattern":"AdvancedRP","every":"3d"})");
    // One engine serves both runs, so the second also shows that the first left nothing behind
    // that shifts the period.
    const Engine engine({plan});
    const InferResult a = engine.run({2024, 3, 1}, 30);
    const InferResult b = engine.run({2024, 3, 11}, 20);
    // Day d of the second request is day d + 10 of the first. Ten is not a multiple of 3, so
    // periods counted from each request's own start would disagree here.
    for (int d = 0; d < 20; ++d)
        EXPECT_EQ(a.at(d + 10, 0).status, b.at(d, 0).status) << d;
    int fired = 0;
    // Guards against two runs that agree only because nothing fires: 30 days hold exactly 10 steps
    // of 3, wherever the period begins.
    for (int d = 0; d < 30; ++d)
        fired += a.at(d, 0).status == PlanStatus::shouldOutput;
    EXPECT_EQ(fired, 10);
}

} // namespace
} // namespace zmk::infer::test
