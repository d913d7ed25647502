// Facts from the sky: solar terms and lunar dates as date values, and the day's sun times.

#include "engine_helpers.h"
#include "infer/engine/sky.h"

#include <gtest/gtest.h>

namespace zmk::infer::test {
namespace {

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

struct LunarCase
{
    const char *item;
    int year;
    const char *days;
};

TEST(LunarDates, AcrossTheNewYearAndALeapMonth)
{
    const LunarCase cases[] = {
        {"农历01-01", 2024, "02-10"},                                    // the Spring Festival of 2024
        {"农历01-01", 2025, "01-29"},      {"农历12-30", 2024, "02-09"}, // New Year's Eve closes the year of the rabbit
        {"农历08-15", 2024, "09-17"},                                    // mid-autumn
        {"农历02-01", 2023, "02-20"},                                    // the second month of 2023 …
        {"农历02-01-闰", 2023, "03-22"},                                 // … and its leap month
        {"农历 02-15 -闰", 2023, "04-05"},                               // spaces are ignored
        {"农历04-01-闰", 2023, ""},                                      // no leap fourth month that year
        {"农历04-01-闰", 2020, "05-23"},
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
