/*
 * Checks against tables and single samples how durations are read from typed text, ISO 8601 text
 * and JSON, and how they are written out. The readers differ in what they accept: the first wants
 * more than zero and caps at 24 hours, the free one gives signed seconds, and the ISO one throws
 * where the others return nothing. The JSON reader takes whole seconds or text in several of these
 * forms.
 */
#include "model/duration.h"
#include "platform/errors.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zmk;
using namespace std::chrono;

TEST(Duration, ParseDurationTextTable)
{
    struct Case
    {
        const char *text;
        std::optional<Duration> expected;
    };
    // Results lie above zero and stop at one day: 30:00:00 and 2 Weeks both give 24 hours, while
    // 0s and -5m give nothing. With units 1.5s becomes 2 seconds, but the colon form keeps its
    // fraction. Blanks around the text are dropped; a line break at its end makes it unreadable.
    const Case cases[] = {
        {"", std::nullopt},
        {"1:30:00.5", hours(1) + minutes(30) + milliseconds(500)},
        {"0:0:1.1234567", seconds(1) + microseconds(1234567)},
        {"0:15:00.000000", minutes(15)},
        {"1:2:3.45", hours(1) + minutes(2) + seconds(3) + milliseconds(450)},
        {"00:00:00.000001", microseconds(1)},
        {"0:15:00", minutes(15)},
        {"1:02:03", hours(1) + minutes(2) + seconds(3)},
        {"30:00:00", hours(24)},
        {"0:00:00", std::nullopt},
        {"-0:15:00", std::nullopt},
        {" 0:15:00 ", minutes(15)},
        {"25:00:00.0", hours(24)},
        {"90m", minutes(90)},
        {"1h 30m", minutes(90)},
        {"1h,30m", minutes(90)},
        {"1 hour / 30 mins", minutes(90)},
        {"1.5h", minutes(90)},
        {"2 Weeks", hours(24)},
        {"-5m", std::nullopt},
        {"1.5s", seconds(2)},
        {"0s", std::nullopt},
        {"banana", std::nullopt},
        {"1..2h", std::nullopt},
        {"1h\n", std::nullopt},
        {"1:30:00.5\n", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDurationText(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(Duration, ParseFreeDurationTable)
{
    struct Case
    {
        const char *text;
        std::optional<double> seconds;
    };
    // The sign survives and no cap applies: 2 weeks are 2 * 7 * 86400 = 1209600 seconds. Colon
    // parts count from the right as seconds, minutes, hours and days, so 1:30 is 90. Both forms
    // add up: 2d 1:00:00 is 172800 + 3600 = 176400.
    const Case cases[] = {
        {"2 Weeks", 1209600},
        {"2 wEEKS", 1209600},
        {"-5m", -300},
        {"+ 5m", 300},
        {"1:30", 90},
        {"1:00:00", 3600},
        {"1:00:00:00", 86400},
        {":45", 45},
        {"2d 1:00:00", 176400},
        {"1.5s", 1.5},
        {"1d2h3m4s", 93784},
        {"  3 days , 4 hrs ", 273600},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"soon", std::nullopt},
        {"1.2.3h", std::nullopt},
        {"5m\n", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseFreeDuration(QString::fromLatin1(c.text)), c.seconds) << c.text;
}

TEST(Duration, IsoDuration)
{
    EXPECT_EQ(parseIsoDuration(QStringLiteral("PT1H30M")), minutes(90));
    EXPECT_EQ(parseIsoDuration(QStringLiteral("PT")), Duration(0));
    // The form is looked for inside the text, so what stands around it is ignored.
    EXPECT_EQ(parseIsoDuration(QStringLiteral("xxPT45Syy")), seconds(45));
    try {
        parseIsoDuration(QStringLiteral("P1D"));
        FAIL();
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid ISO 8601 duration: P1D"));
    }
    // No part has a cap: everything that fits 64-bit microseconds is read, anything beyond is refused.
    EXPECT_EQ(parseIsoDuration(QStringLiteral("PT2000000000H")), hours(2'000'000'000));
    // The largest 64-bit count is 9223372036854775807 microseconds, so this many whole seconds
    // still fit and one more does not.
    EXPECT_EQ(parseIsoDuration(QStringLiteral("PT9223372036854S")), seconds(9'223'372'036'854));
    EXPECT_EQ(parseIsoDuration(QStringLiteral("PT1H99999999999S")).count(), 3600'000'000LL + 99'999'999'999'000'000LL);
    // In the third sample the hours alone fit, being 9223372036800 seconds; the minutes push the
    // sum over, so the total needs a check as well as the parts.
    for (const char *beyond : {"PT2562047789H", "PT9223372036855S", "PT2562047788H1000000M",
                               "PT99999999999999999999999999H"}) {
        try {
            parseIsoDuration(QString::fromLatin1(beyond));
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining samples still
            // run.
            ADD_FAILURE() << beyond;
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("ISO 8601 duration out of range: ") + QString::fromLatin1(beyond));
        }
    }
}

TEST(Duration, TextForm)
{
    EXPECT_EQ(durationToText(Duration(minutes(90))), QStringLiteral("1:30:00"));
    EXPECT_EQ(durationToText(Duration(hours(25))), QStringLiteral("25:00:00"));
    EXPECT_EQ(durationToText(Duration(seconds(-30))), QStringLiteral("-0:00:30"));
    EXPECT_EQ(durationToText(Duration(hours(1) + minutes(5) + seconds(9) + milliseconds(999))),
              QStringLiteral("1:05:09"));
    EXPECT_EQ(durationToText(std::optional<Duration>()), std::nullopt);
}

TEST(Duration, FromJson)
{
    EXPECT_EQ(durationFromJson(Json(90)), seconds(90));
    EXPECT_EQ(durationFromJson(Json("PT2M")), minutes(2));
    EXPECT_EQ(durationFromJson(Json("P1D")), std::nullopt);
    EXPECT_EQ(durationFromJson(Json("0:10:00.0")), minutes(10));
    EXPECT_EQ(durationFromJson(Json("10m")), minutes(10));
    EXPECT_EQ(durationFromJson(Json(nullptr)), std::nullopt);
    EXPECT_EQ(durationFromJson(Json(1.5)), std::nullopt);
    // More seconds than microseconds can count is no duration (it would overflow).
    EXPECT_EQ(durationFromJson(Json(9'223'372'036'854LL)), seconds(9'223'372'036'854LL));
    EXPECT_EQ(durationFromJson(Json(9'223'372'036'855LL)), std::nullopt);
    EXPECT_EQ(durationFromJson(Json(std::numeric_limits<qint64>::min())), std::nullopt);
    // Cast to a signed 64-bit integer this would turn into -1, so the range has to be checked
    // before such a conversion.
    EXPECT_EQ(durationFromJson(Json(std::numeric_limits<quint64>::max())), std::nullopt);
}

TEST(Duration, FormatDurationCompactTable)
{
    struct Case
    {
        Duration duration;
        const char *text;
    };
    // Minutes alone are written min, next to another unit m. Once there are hours, seconds show
    // only if the minutes are not zero: 3630 gives 1h, 3661 gives 1h1m1s. The sign follows whole
    // milliseconds, so -500 microseconds count as zero.
    const Case cases[] = {
        {seconds(0), "0s"},
        {seconds(45), "45s"},
        {seconds(90), "1m30s"},
        {seconds(120), "2min"},
        {seconds(3600), "1h"},
        {seconds(3630), "1h"},
        {seconds(3660), "1h1m"},
        {seconds(3661), "1h1m1s"},
        {seconds(90000), "25h"},
        {seconds(-90), "-1m30s"},
        {milliseconds(-1), "-0s"},
        {microseconds(-500), "0s"},
        {milliseconds(59999), "59s"},
        {minutes(30), "30min"},
        {hours(2) + seconds(5), "2h"},
        {hours(1) + minutes(2) + seconds(3), "1h2m3s"},
        {milliseconds(1500), "1s"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDurationCompact(c.duration), QString::fromLatin1(c.text)) << c.text;
}
