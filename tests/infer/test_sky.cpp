// Facts from the sky: solar terms and lunar dates as date values, and the day's sun times.

#include "engine_helpers.h"
#include "infer/engine/answer.h"
#include "infer/engine/astronomy.h"
#include "infer/engine/chinese_calendar.h"
#include "infer/engine/sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace zmk::infer::test {
namespace {

// A date value and the days of a year it names ("MM-DD", space-separated).
struct LunarCase
{
    const char *item;
    int year;
    const char *days;
};

// The days the 24 terms begin on (China Standard Time), 立春 first, as published in the almanacs.
struct TermYear
{
    int year;
    const char *days; // 立春 … 大寒 of that year's January; "MM-DD" each
};

const TermYear kTermYears[] = {
    {2024, "02-04 02-19 03-05 03-20 04-04 04-19 05-05 05-20 06-05 06-21 07-06 07-22 "
           "08-07 08-22 09-07 09-22 10-08 10-23 11-07 11-22 12-06 12-21 01-06 01-20"},
    {2025, "02-03 02-18 03-05 03-20 04-04 04-20 05-05 05-21 06-05 06-21 07-07 07-22 "
           "08-07 08-23 09-07 09-23 10-08 10-23 11-07 11-22 12-07 12-21 01-05 01-20"},
};

TEST(SolarTerms, BeginOnThePublishedDays)
{
    for (const TermYear &y : kTermYears) {
        const QStringList expected = QString::fromLatin1(y.days).split(u' ');
        for (int term = 0; term < 24; ++term) {
            const QString name = solarTermNames()[term];
            const PlanModel plan = planWith(R"({"pattern":"DateRP","every":[")" + name.toStdString() + R"("]})");
            const QStringList got = outputDays(plan, y.year);
            ASSERT_EQ(got.size(), 1) << y.year << " " << name.toStdString() << " " << got.join(u' ').toStdString();
            EXPECT_EQ(got[0], expected[term]) << y.year << " " << name.toStdString();
        }
    }
}

TEST(SolarTerms, TermsNearMidnightChinaTime)
{
    const LunarCase cases[] = {
        {"小暑", 2045, "07-07"}, // 00:07 China time: a coarser theory puts it on the 6th
        {"冬至", 2021, "12-21"}, // 23:59
    };
    for (const LunarCase &c : cases) {
        const PlanModel plan = planWith(R"({"pattern":"DateRP","every":[")" + std::string(c.item) + R"("]})");
        EXPECT_EQ(outputDays(plan, c.year).join(u' ').toStdString(), std::string(c.days)) << c.item << " " << c.year;
    }
}

// Seconds between a Julian day (UT) and a UTC date-time.
double secondsFrom(double jdUT, int y, int mo, int d, int h, int mi, int s)
{
    const double at = astro::kUnixEpochJd + double(daysFromCivil(y, unsigned(mo), unsigned(d))) +
                      (h * 3600.0 + mi * 60.0 + s) / 86400.0;
    return (jdUT - at) * 86400.0;
}

TEST(SolarTerms, InstantsWithinAMinuteOfThePublishedOnes)
{
    struct Instant
    {
        int year, term;
        int mo, d, h, mi, s; // UTC
    };
    const Instant cases[] = {
        {2024, 3, 3, 20, 3, 6, 22},    // 春分, the March equinox
        {2024, 9, 6, 20, 20, 51, 3},   // 夏至
        {2024, 15, 9, 22, 12, 43, 32}, // 秋分
        {2024, 21, 12, 21, 9, 20, 21}, // 冬至
        {2021, 21, 12, 21, 15, 59, 9}, // 冬至, 51 seconds before midnight China time
        {2000, 3, 3, 20, 7, 35, 17},   // 春分 2000
        {1950, 9, 6, 21, 23, 36, 12},  // 夏至 1950
    };
    for (const Instant &c : cases) {
        const double off = secondsFrom(solarTermsOf(c.year).instant[size_t(c.term)], c.year, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_LT(std::abs(off), 60.0) << c.year << " " << solarTermNames()[c.term].toStdString() << " " << off;
    }
}

TEST(LunarMonths, NewMoonsWithinAMinuteOfThePublishedOnes)
{
    struct NewMoon
    {
        int lunarYear; // the months from the eleventh month before it
        int number;
        bool leap;
        int y, mo, d, h, mi, s; // UTC
    };
    const NewMoon cases[] = {
        {2024, 1, false, 2024, 2, 9, 22, 59, 8},  // 2024's Spring Festival, 06:59 China time
        {2027, 1, false, 2027, 2, 6, 15, 56, 3},  // four minutes before midnight China time
        {2030, 1, false, 2030, 2, 2, 16, 7, 24},  // seven minutes after it
        {2023, 2, true, 2023, 3, 21, 17, 23, 0},  // the leap second month of 2023
        {1977, 1, false, 1977, 2, 18, 3, 36, 52}, // 03:37:42 terrestrial time
    };
    for (const NewMoon &c : cases) {
        const std::vector<LunarMonth> &months = lunarMonthsOf(c.lunarYear);
        const auto m = std::find_if(months.begin(), months.end(),
                                    [&](const LunarMonth &x) { return x.number == c.number && x.leap == c.leap; });
        ASSERT_NE(m, months.end()) << c.lunarYear << " " << c.number;
        const double off = secondsFrom(m->newMoon, c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_LT(std::abs(off), 60.0) << c.lunarYear << " " << c.number << " " << off;
    }
}

TEST(LunarMonths, ThirteenMonthsHaveOneLeapMonthTheFirstWithoutAPrincipalTerm)
{
    const auto leapMonths = [](int lunarYear) {
        std::vector<std::pair<int, CivilDate>> out;
        for (const LunarMonth &m : lunarMonthsOf(lunarYear))
            if (m.leap)
                out.emplace_back(m.number, CivilDate::fromDaysSinceEpoch(m.firstDay));
        return out;
    };
    // Twelve months from one eleventh month to the next (13 entries with the next eleventh month).
    EXPECT_EQ(lunarMonthsOf(2024).size(), 13u);
    EXPECT_TRUE(leapMonths(2024).empty());
    // Thirteen: 2025 has a leap sixth month; in 2033 the first month without a principal term comes right
    // after the eleventh month, so it is a leap eleventh month.
    EXPECT_EQ(lunarMonthsOf(2025).size(), 14u);
    EXPECT_EQ(leapMonths(2025), (std::vector<std::pair<int, CivilDate>>{{6, CivilDate{2025, 7, 25}}}));
    EXPECT_EQ(leapMonths(2034), (std::vector<std::pair<int, CivilDate>>{{11, CivilDate{2033, 12, 22}}}));
}

TEST(LunarDates, TheSameFromManyThreadsOnFirstUse)
{
    // The years are worked out on first use, whichever request comes first.
    std::vector<std::vector<DayFacts>> got(6);
    std::vector<std::thread> threads;
    for (auto &g : got)
        threads.emplace_back([&g] { g = dayFactsOf(CivilDate{2088, 1, 1}, 800, true, true); });
    for (std::thread &t : threads)
        t.join();
    for (const auto &g : got) {
        ASSERT_EQ(g.size(), got[0].size());
        for (size_t i = 0; i < g.size(); ++i) {
            EXPECT_EQ(g[i].lunarMonth, got[0][i].lunarMonth);
            EXPECT_EQ(g[i].lunarDay, got[0][i].lunarDay);
            EXPECT_EQ(g[i].solarTerm, got[0][i].solarTerm);
        }
    }
    EXPECT_NE(got[0][0].lunarMonth, 0);
}

TEST(LunarDates, OutsideTheCoveredYearsTheRequestIsRefused)
{
    const auto refusal = [](const std::string &plans, const char *start, int days) -> std::string {
        Json body = json(R"({"version":"jsonv1","range":{"last_for_days":1}})");
        body["plans"] = json(plans);
        body["range"]["start_from"] = start;
        body["range"]["last_for_days"] = days;
        const HttpAnswer a = answerInferState(body.dump());
        return a.status == 200 ? "" : std::to_string(a.status) + " " + a.body;
    };
    const std::string lunar = R"([{"trigger":[{"pattern":"DateRP","every":"农历01-01"}],"at":null,"off":false}])";
    const std::string term = R"([{"trigger":[{"pattern":"DateRP","every":"清明"}],"at":null,"off":false}])";
    const std::string plain = R"([{"trigger":[{"pattern":"DateRP","every":"Mon"}],"at":null,"off":false}])";
    EXPECT_EQ(refusal(lunar, "2100-12-31T00:00:00", 1), "");
    EXPECT_EQ(refusal(term, "1900-01-01T00:00:00", 30), "");
    const std::string late = refusal(lunar, "2100-12-31T00:00:00", 2);
    EXPECT_NE(late.find("422"), std::string::npos) << late;
    EXPECT_NE(late.find("1900-01-01 to 2100-12-31"), std::string::npos) << late;
    EXPECT_NE(refusal(term, "1899-12-31T00:00:00", 2).find("422"), std::string::npos);
    // A condition that names a term counts too; plans without lunar dates or terms run on any year.
    const std::string except =
        R"([{"trigger":[{"pattern":"DateRP","every":"day"}],"except":["冬至"],"at":null,"off":false}])";
    EXPECT_NE(refusal(except, "2101-01-01T00:00:00", 1).find("422"), std::string::npos);
    EXPECT_EQ(refusal(plain, "2101-01-01T00:00:00", 7), "");
}

TEST(LunarDates, AcrossTheNewYearAndALeapMonth)
{
    const LunarCase cases[] = {
        {"农历01-01", 2024, "02-10"}, // the Spring Festival of 2024
        {"农历01-01", 2025, "01-29"},
        {"农历12-30", 2024, "02-09"},      // New Year's Eve closes the year of the rabbit
        {"农历08-15", 2024, "09-17"},      // mid-autumn
        {"农历02-01", 2023, "02-20"},      // the second month of 2023 …
        {"农历02-01-闰", 2023, "03-22"},   // … and its leap month
        {"农历 02-15 -闰", 2023, "04-05"}, // spaces are ignored
        {"农历04-01-闰", 2023, ""},        // no leap fourth month that year
        {"农历04-01-闰", 2020, "05-23"},
        {"农历01-01", 2027, "02-06"},    // the new moon is four minutes before midnight China time
        {"农历01-01", 2030, "02-03"},    // … and seven minutes after it
        {"农历02-01", 2070, "03-12"},    // eight minutes before midnight
        {"农历12-30", 2030, "02-02"},    // the twelfth month has 30 days …
        {"农历12-30", 2026, ""},         // … or 29, and then no 30th, like a "31" in a short month
        {"农历11-01-闰", 2033, "12-22"}, // the leap eleventh month of 2033
    };
    for (const LunarCase &c : cases) {
        const PlanModel plan = planWith(R"({"pattern":"DateRP","every":[")" + std::string(c.item) + R"("]})");
        EXPECT_EQ(outputDays(plan, c.year).join(u' ').toStdString(), std::string(c.days)) << c.item << " " << c.year;
    }
    // "农历15": the 15th of every lunar month, leap months included: 2023 has thirteen months.
    const PlanModel fifteenth = planWith(R"({"pattern":"DateRP","every":"农历15"})");
    EXPECT_EQ(outputDays(fifteenth, 2023).size(), 13);
}

TEST(SunTimes, LondonAndNewYorkAgainstPublishedTimes)
{
    struct Place
    {
        const char *zone;
        double lat, lng;
        const char *start;
        const char *sunrise;
        const char *sunset;
    };
    const Place places[] = {
        {"Europe/London", 51.5074, -0.1278, "2024-06-21T00:00:00+01:00", "04:43", "21:21"},
        {"Europe/London", 51.5074, -0.1278, "2024-12-21T00:00:00Z", "08:04", "15:53"},
        {"America/New_York", 40.7128, -74.0060, "2024-06-20T00:00:00-04:00", "05:25", "20:30"},
        {"America/New_York", 40.7128, -74.0060, "2024-12-21T00:00:00-05:00", "07:16", "16:32"},
    };
    const auto minutes = [](const Json &clock) {
        const QString t = jsonToQString(clock);
        return t.left(2).toInt() * 60 + t.mid(3, 2).toInt();
    };
    for (const Place &p : places) {
        Json body = json(R"({"version":"jsonv1","plans":[],"range":{"last_for_days":1}})");
        body["range"]["start_from"] = p.start;
        body["timezone"] = p.zone;
        body["location"] = Json::array({p.lat, p.lng});
        const Json tables = inferReply(readInferRequest(body))[0]["tables"];
        EXPECT_LE(std::abs(minutes(tables["sunrise"]) - minutes(Json(p.sunrise))), 2) << p.start << tables.dump();
        EXPECT_LE(std::abs(minutes(tables["sunset"]) - minutes(Json(p.sunset))), 2) << p.start << tables.dump();
        for (const char *key : {"dawn", "dusk", "tomorrow_sunrise", "yesterday_sunset"})
            EXPECT_TRUE(tables.contains(key)) << key;
    }
}

TEST(SunTimes, NoLocationNoNamedTimesAndPolarNightHasNoSunrise)
{
    Json body = json(R"({"version":"jsonv1","plans":[],"range":{"start_from":"2024-12-21T00:00:00Z",
        "last_for_days":1},"timezone":"Europe/Oslo","location":null})");
    EXPECT_EQ(inferReply(readInferRequest(body))[0]["tables"], Json::object());
    body["location"] = Json::array({78.22, 15.65}); // Longyearbyen
    const Json tables = inferReply(readInferRequest(body))[0]["tables"];
    EXPECT_FALSE(tables.contains("sunrise"));
    EXPECT_FALSE(tables.contains("sunset"));
}

} // namespace
} // namespace zmk::infer::test
