// The request reader: what it takes from the body and every way a body is refused.

#include "engine_helpers.h"

#include <gtest/gtest.h>

namespace zmk::infer::test {
namespace {

// These tests feed the request reader bodies derived from one accepted sample, so an unexpected
// result points at the part a test changed. A body goes in either as parsed JSON or as raw bytes,
// and comes out as an InferRequest or as a RequestError whose status and message are checked.
// Single faults are table rows run through one parameterized test. Separate tests cover raw bytes,
// values at the edge of what is allowed, and the limits on total work. Changing the sample affects
// nearly all of them.
const char *kGood = R"({"version":"jsonv1","plans":[{"trigger":[{"pattern":"DateRP","every":"day"}],"at":null,
"off":false,"tag":["a"],"except":["Sun"]}],"refer":{},"range":{"start_from":"2024-05-01T08:30:00+08:00",
"last_for_days":4},"timezone":"Asia/Shanghai","location":[31.2,121.5],"with_states":true,
"assemble_tasks":false,"depict_tasks":false,"with_table":true})";

TEST(Request, ReadsTheBodyOfTheClient)
{
    const InferRequest r = requestOf(kGood);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments. Only
    // the date remains of the 08:30 start.
    EXPECT_EQ(r.start, (CivilDate{2024, 5, 1}));
    EXPECT_EQ(r.days, 4);
    EXPECT_EQ(r.timezone, QStringLiteral("Asia/Shanghai"));
    // ASSERT ends the test here, so the dereference below is not reached without a location. The
    // plan count is asserted for the same reason before plans[0] is read.
    ASSERT_TRUE(r.location);
    EXPECT_DOUBLE_EQ(r.location->latitude, 31.2);
    ASSERT_EQ(r.plans.size(), 1);
    EXPECT_EQ(r.plans[0].tag, QStringList{QStringLiteral("a")});
    EXPECT_EQ(r.plans[0].except, QStringList{QStringLiteral("Sun")});
}

TEST(Request, AStartGivenInUtcIsCountedInTheNamedZone)
{
    Json body = json(kGood);
    // 17:00 UTC is 01:00 on 1 May in Shanghai, eight hours ahead, so the day differs from the one
    // written.
    body["range"]["start_from"] = "2024-04-30T17:00:00.000Z";
    EXPECT_EQ(readInferRequest(body).start, (CivilDate{2024, 5, 1}));
    // One second before the change of day: 15:59:59 UTC is 23:59:59 on 30 April in Shanghai.
    body["range"]["start_from"] = "2024-04-30T15:59:59.000Z";
    EXPECT_EQ(readInferRequest(body).start, (CivilDate{2024, 4, 30}));
    // Without an offset the time is already local to the named zone. Read as UTC, 23:00 would
    // become 07:00 on 1 May and the day would be wrong.
    body["range"]["start_from"] = "2024-04-30T23:00:00";
    EXPECT_EQ(readInferRequest(body).start, (CivilDate{2024, 4, 30}));
}

TEST(Request, AcceptsTheVersionAsTheNumberOne)
{
    Json body = json(kGood);
    body["version"] = 1;
    EXPECT_NO_THROW(readInferRequest(body));
}

// One edit to the sample body and the complete message it must cause.
struct Refusal
{
    const char *name;
    const char *path;  // a top-level key, or "range.key"
    const char *value; // JSON text; empty removes the key
    const char *detail;
};

class RefusedRequests : public ::testing::TestWithParam<Refusal>
{
};

TEST_P(RefusedRequests, AnswerWithADetail)
{
    const Refusal &c = GetParam();
    Json body = json(kGood);
    std::string key = c.path;
    // A pointer, because it may be moved to the nested object; assigning to a reference would
    // overwrite the body instead.
    Json *target = &body;
    // This tests for a prefix. The bare path "range" has no dot, so it stays a top-level key and a
    // row can remove the whole object; "range.start_from" loses its six leading characters and
    // becomes "start_from".
    if (key.rfind("range.", 0) == 0) {
        target = &body["range"];
        key = key.substr(6);
    }
    // Empty text is no JSON value, so it is free to mean removal. A text value in the table needs
    // its own inner quotes to parse.
    if (*c.value)
        (*target)[key] = json(c.value);
    else
        target->erase(key);
    try {
        readInferRequest(body);
        // FAIL returns from the test rather than throwing, so an accepted body does not reach the
        // handler below.
        FAIL() << "accepted";
    } catch (const RequestError &e) {
        EXPECT_EQ(e.httpStatus(), 422);
        EXPECT_EQ(e.message().toStdString(), std::string(c.detail));
    }
}

// Each row breaks one thing, as the reader may stop at the first fault. Two rows depend on the
// sample's other values: 9999-12-30 fails because its four days run into year 10000, and midnight
// of 0000-01-01 at +14:00 is 18:00 on the previous day in Shanghai, before year 0.
const Refusal kRefusals[] = {
    {"noVersion", "version", "", "Unsupported \"version\" none: this engine speaks \"jsonv1\""},
    {"otherVersion", "version", "\"jsonv2\"", "Unsupported \"version\" \"jsonv2\": this engine speaks \"jsonv1\""},
    {"noPlans", "plans", "", "\"plans\" is missing: the list of plans to evaluate"},
    {"plansNotAList", "plans", "{}", "\"plans\" must be a list of plans"},
    {"planNotAnObject", "plans", "[3]", "plans[0]: a plan must be a JSON object"},
    {"badTrigger", "plans", R"([{"trigger":[{"pattern":"daterp"}],"off":false}])",
     "plans[0]: Invalid union type \"daterp\"!"},
    {"triggerMissing", "plans", R"([{"off":false}])", "plans[0]: Type error in PlanModel: \"trigger\" is missing"},
    {"noRange", "range", "", "\"range\" is missing: an object with \"start_from\" and \"last_for_days\""},
    {"startNotADate", "range.start_from", "\"yesterday\"", "\"range\".\"start_from\" is not an ISO 8601 date-time"},
    {"startNumber", "range.start_from", "5", "\"range\".\"start_from\" must be an ISO 8601 date-time text"},
    {"startOfYear300000", "range.start_from", "\"300000-01-01T00:00:00Z\"",
     "\"range\".\"start_from\": Year 300000 is outside the supported years 0 to 9999"},
    {"rangePastYear9999", "range.start_from", "\"9999-12-30T00:00:00Z\"", "\"range\" must lie in the years 0 to 9999"},
    {"rangeBeforeYear0", "range.start_from", "\"0000-01-01T00:00:00+14:00\"",
     "\"range\" must lie in the years 0 to 9999"},
    {"zeroDays", "range.last_for_days", "0", "\"range\".\"last_for_days\" must be a whole number from 1 to 3660"},
    {"tooManyDays", "range.last_for_days", "100000", "\"range\".\"last_for_days\" must be a whole number from 1 to 3660"},
    {"daysAsText", "range.last_for_days", "\"4\"", "\"range\".\"last_for_days\" must be a number"},
    {"unknownZone", "timezone", "\"Mars/Olympus\"",
     "Unknown time zone \"Mars/Olympus\": \"timezone\" must be an IANA time zone name such as \"Europe/Berlin\""},
    // Names the system's zone reader would take for rules of their own and count as UTC.
    {"cityAlone", "timezone", "\"Tokyo\"",
     "Unknown time zone \"Tokyo\": \"timezone\" must be an IANA time zone name such as \"Europe/Berlin\""},
    {"word", "timezone", "\"abc\"",
     "Unknown time zone \"abc\": \"timezone\" must be an IANA time zone name such as \"Europe/Berlin\""},
    {"zoneInOtherCase", "timezone", "\"asia/shanghai\"",
     "Unknown time zone \"asia/shanghai\": \"timezone\" must be an IANA time zone name such as "
     "\"Europe/Berlin\""},
    {"zoneWithSpace", "timezone", "\" Asia/Shanghai\"",
     "Unknown time zone \" Asia/Shanghai\": \"timezone\" must be an IANA time zone name such as "
     "\"Europe/Berlin\""},
    {"zoneWithNul", "timezone", "\"Asia/Shanghai\\u0000x\"",
     "Unknown time zone \"Asia/Shanghai\\u0000x\": \"timezone\" must be an IANA time zone name such as "
     "\"Europe/Berlin\""},
    {"offsetPastADay", "range.start_from", "\"2024-05-01T08:30:00+25:00\"",
     "\"range\".\"start_from\" has the offset +25:00: offsets go from -18:00 to +18:00"},
    {"offsetOfNines", "range.start_from", "\"2024-05-01T08:30:00+99:99\"",
     "\"range\".\"start_from\" has the offset +99:99: offsets go from -18:00 to +18:00"},
    {"offsetJustPast", "range.start_from", "\"2024-05-01T08:30:00-18:01\"",
     "\"range\".\"start_from\" has the offset -18:01: offsets go from -18:00 to +18:00"},
    {"offsetMinutes", "range.start_from", "\"2024-05-01T08:30:00+0560\"",
     "\"range\".\"start_from\" has the offset +0560: offsets go from -18:00 to +18:00"},
    {"fractionOfDays", "range.last_for_days", "2.7", "\"range\".\"last_for_days\" must be a whole number from 1 to 3660"},
    {"fractionOfCount", "plans", R"([{"trigger":[{"pattern":"DateRP","every":"day"}],"off":false,"max_count":1.5}])",
     "plans[0]: \"max_count\" must be a whole number"},
    {"fractionOfSleep", "plans", R"([{"trigger":[{"pattern":"DateRP","every":"day"}],"off":false,"sleep":0.5}])",
     "plans[0]: \"sleep\" must be a whole number"},
    {"zoneNotText", "timezone", "8", "\"timezone\" must be null or an IANA time zone name"},
    {"locationOneNumber", "location", "[1]", "\"location\" must be null or the two numbers [latitude, longitude]"},
    {"locationOutOfRange", "location", "[91, 0]",
     "\"location\" must hold a latitude from -90 to 90 and a longitude from -180 to 180"},
    {"flagAsText", "with_states", "\"yes\"", "\"with_states\" must be true or false"},
};
// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Request, RefusedRequests, ::testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// Status 400 is for bytes that do not parse; JSON that parses but has the wrong content gets 422,
// as the last case shows.
TEST(Request, RawBodiesThatAreNoJsonAreBadRequests)
{
    for (const char *raw : {"", "{", "[1,2", "nul", "{\"version\":\"jsonv1\",}"}) {
        try {
            readInferRequest(QByteArray(raw));
            FAIL() << raw;
        } catch (const RequestError &e) {
            EXPECT_EQ(e.httpStatus(), 400) << raw;
        }
    }
    // The brackets balance, so depth is the only thing wrong with the syntax. The message also
    // shows that depth is judged before the top-level type, since an array would be refused
    // anyway.
    QByteArray deep(100, '[');
    deep += QByteArray(100, ']');
    try {
        readInferRequest(deep);
        FAIL();
    } catch (const RequestError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The request body nests deeper than 64 levels"));
    }
    try {
        readInferRequest(QByteArray("[]"));
        FAIL();
    } catch (const RequestError &e) {
        EXPECT_EQ(e.httpStatus(), 422);
        EXPECT_EQ(e.message(), QStringLiteral("The request body must be a JSON object"));
    }
}

TEST(Request, AcceptsEveryIanaNameAndWholeNumbersWrittenWithAFraction)
{
    Json body = json(kGood);
    // Links of the database count as much as zones.
    for (const char *zone : {"Asia/Calcutta", "Etc/UTC", "UTC", "Etc/GMT-14", "US/Eastern", "Europe/Kyiv"}) {
        body["timezone"] = zone;
        EXPECT_NO_THROW(readInferRequest(body)) << zone;
    }
    body["timezone"] = "Asia/Shanghai";
    // Both ends of the offset range are allowed; the table refuses -18:01, one minute further. The
    // last value has no colon.
    for (const char *start : {"2024-05-01T08:30:00+18:00", "2024-05-01T08:30:00-18:00", "2024-05-01T08:30:00+0545"}) {
        body["range"]["start_from"] = start;
        EXPECT_NO_THROW(readInferRequest(body)) << start;
    }
    // What counts is the value, not how the number is written: 3.0 is read as 3, while the table's
    // 2.7 is refused.
    body["range"]["last_for_days"] = 3.0;
    body["plans"][0]["max_count"] = 2.0;
    const InferRequest r = readInferRequest(body);
    EXPECT_EQ(r.days, 3);
    EXPECT_EQ(r.plans[0].maxCount, 2);
}

// The refusal names the limit that refused the request and the figures.
TEST(Request, TooMuchWorkNamesTheLimitThatRefusedIt)
{
    // The return type is spelled out because the two returns have different types, which could not
    // be deduced.
    const auto refusal = [](const Json &body) -> std::string {
        try {
            readInferRequest(body);
            return "accepted";
        } catch (const RequestError &e) {
            return e.message().toStdString();
        }
    };
    Json body = json(kGood);
    // The longest range allowed, so the day count alone is no reason to refuse.
    body["range"]["last_for_days"] = 3660;
    Json plans = Json::array();
    for (int i = 0; i < 600; ++i)
        plans.push_back(body["plans"][0]);
    body["plans"] = plans;
    // The weight, 2400 times 3660, would exceed its limit too, so this message also fixes that the
    // plan count is checked first.
    EXPECT_EQ(refusal(body), "The request asks for too much work: 600 plans times 3660 days is 2196000, more than the "
                             "limit of 2000000");
    // 500 plans of weight 4 (itself, one trigger with one "every" item, one "except" item): below the first
    // limit, above the second.
    plans.erase(plans.begin() + 500, plans.end());
    // 500 times 3660 is 1830000, which passes the first limit.
    body["plans"] = plans;
    EXPECT_EQ(refusal(body), "The request asks for too much work: the plans' weight 2000 times 3660 days is 7320000, "
                             "more than the limit of 4000000 (a plan weighs 1, plus 1 for each trigger and each item "
                             "of its rule and condition lists)");
    // The same plans pass over fewer days: 2000 times 366 is 732000, so the product is limited and
    // not the number of plans.
    body["range"]["last_for_days"] = 366;
    EXPECT_NO_THROW(readInferRequest(body));
}

} // namespace
} // namespace zmk::infer::test
