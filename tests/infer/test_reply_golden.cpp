// The replies of zelmarik-inferd byte for byte: each request of the table is posted to the real server and
// its answer compared with the reply file kept beside this test (tests/infer/golden/<name>.json). The files
// fix the wire form clients read: key order, number forms, null where a member is absent, the escapes of
// texts.

#include "infer/server/inferd_process.h"

#include <QFile>
#include <gtest/gtest.h>
#include <httplib.h>

namespace zmk::infer {
namespace {

struct GoldenCase
{
    const char *name;
    int status;
    std::string body;
};

void PrintTo(const GoldenCase &c, std::ostream *out)
{
    *out << c.name;
}

std::string request(const std::string &plans, const std::string &range, const std::string &more = "")
{
    return R"({"version":"jsonv1","plans":[)" + plans + R"(],"refer":{},"range":)" + range +
           (more.empty() ? "" : "," + more) + "}";
}

const GoldenCase kCases[] = {
    // Date rules over a daylight-saving change: every, on (used up item by item, then deleted), from, and
    // a count running out; the plans marked for deletion leave the later days' lists.
    {"date_rules", 200,
     request(R"({"trigger":[{"pattern":"DateRP","every":["Mon","Wed"]}],"at":"08:00","off":false},
        {"trigger":[{"pattern":"DateRP","on":["2024-03-29","Sun","2024-04-20"]}],"at":null,"off":false},
        {"trigger":[{"pattern":"DateRP","on":["Sat"]},{"pattern":"DateRP","every":"Fri"}],"match":"all","off":false},
        {"trigger":[{"pattern":"DateRP","from":"2024-03-30","every":"day"}],"max_count":2,"off":false},
        {"trigger":[{"pattern":"DateRP","every":"day"}],"max_count":9007199254740993,"off":false},
        {"trigger":[{"pattern":"DateRP","every":"day"}],"off":true})",
             R"({"start_from":"2024-03-28T10:00:00Z","last_for_days":8})", R"("timezone":"Europe/Berlin")")},
    // Period rules, with the number 1 as the protocol version.
    {"advanced_rules", 200,
     R"({"version":1,"plans":[{"trigger":[{"pattern":"AdvancedRP","every":"month","last":["1d"]}],"off":false},
        {"trigger":[{"pattern":"AdvancedRP","from":"2024-01-02","every":"2w","on":["Tues","Thur"]}],"off":false},
        {"trigger":[{"pattern":"AdvancedRP","from":"2024-01-02","every":"3days"}],"off":false},
        {"trigger":[{"pattern":"AdvancedRP","every":"month","on":["2Mon","daily"]}],"off":false},
        {"trigger":[{"pattern":"AdvancedRP","every":"year","last":["10day"]}],"off":false}],
        "range":{"start_from":"2024-12-15T00:00:00","last_for_days":40},"timezone":"America/New_York"})"},
    // Conditions and steering: except, delay_if (delayed and late outputs), start_if and stop_if (the
    // active flag), sleep, del_if, tags and dependency rules.
    {"conditions", 200,
     request(R"({"trigger":[{"pattern":"DateRP","every":"day"}],"except":["Sun"],"tag":["daily"],"off":false},
        {"trigger":[{"pattern":"DateRP","every":"Mon"}],"delay_if":["Mon","Tues"],"off":false},
        {"trigger":[{"pattern":"DateRP","every":"day"}],"start_if":["Wed"],"stop_if":["Sat"],"off":false},
        {"trigger":[{"pattern":"DateRP","every":["Wed","Fri"]}],"sleep":2,"max_count":5,"off":false},
        {"trigger":[{"pattern":"DateRP","every":"day"}],"del_if":["2024-05-09"],"off":false},
        {"trigger":[{"pattern":"DateRP","every":"2024-05-10"}],"tag":["exam"],"off":false},
        {"trigger":[{"pattern":"DependP","if":"exam","before":"3d"}],"off":false},
        {"trigger":[{"pattern":"DependP","if":"exam","after":"Mon"}],"off":false},
        {"trigger":[{"pattern":"DateRP","every":"day"}],"except":["exam"],"delay_if":["daily"],"off":false})",
             R"({"start_from":"2024-05-01T00:00:00+08:00","last_for_days":14})", R"("timezone":"Asia/Shanghai")")},
    // Plans that cannot be evaluated, one whose text carries quotes, a backslash, control characters and
    // characters beyond ASCII; a one-time item beyond ASCII left in a diff.
    {"exceptions", 200,
     request(R"({"trigger":[{"pattern":"AdvancedRP","every":"0w"}],"sleep":0,"off":false},
        {"trigger":[{"pattern":"DynCheckP","ask":{"about":"github_release","that":{"repo":"a/b"},"last_value":""}}],"off":false},
        {"trigger":[{"pattern":"DateRP","on":["2024-05-02","x\u0001\"\\é\u007f\t"]}],"off":false},
        {"trigger":[{"pattern":"DateRP","on":["2024-05-02","农历 04-15-闰"]},{"pattern":"DateRP","every":"Fri"}],"off":false},
        {"trigger":[{"pattern":"DateRP","every":"day"}],"at":"later","match":"most","off":false})",
             R"({"start_from":"2024-05-01","last_for_days":3})")},
    // Lunar dates and solar terms, with the days counted in the start's own offset.
    {"lunar", 200,
     request(R"({"trigger":[{"pattern":"DateRP","every":["农历08-15","农历15","清明"]}],"off":false},
        {"trigger":[{"pattern":"DateRP","on":["农历 04-15-闰","立夏"]}],"off":false})",
             R"({"start_from":"2024-04-01T23:30:00-07:00","last_for_days":60})", R"("timezone":null)")},
    // A location: the day's named times, in a polar summer too (some times do not occur).
    {"location", 200,
     request(R"({"trigger":[{"pattern":"DateRP","every":"day"}],"at":"sunrise","off":false})",
             R"({"start_from":"2024-03-30T12:00:00+01:00","last_for_days":3})",
             R"("timezone":"Europe/Berlin","location":[52.52,13.405])")},
    {"polar", 200,
     request(R"({"trigger":[{"pattern":"DateRP","every":"day"}],"off":false})",
             R"({"start_from":"2024-04-18T00:00:00+02:00","last_for_days":3})",
             R"("timezone":"Arctic/Longyearbyen","location":[78.22,15.65])")},
    {"without_states", 200,
     request(R"({"trigger":[{"pattern":"DateRP","every":"day"}],"max_count":1,"off":false})",
             R"({"start_from":"2024-05-01T00:00:00+08:00","last_for_days":3})",
             R"("timezone":"Asia/Shanghai","location":[31.23,121.47],"with_states":false)")},
    {"without_tables", 200,
     request(R"({"trigger":[{"pattern":"DateRP","every":"day"}],"max_count":2,"off":false})",
             R"({"start_from":"2024-05-01T00:00:00+08:00","last_for_days":3})",
             R"("timezone":"Asia/Shanghai","location":[31.23,121.47],"with_table":false)")},
    {"nothing_but_dates", 200,
     request(R"({"trigger":[{"pattern":"DateRP","every":"day"}],"off":false})",
             R"({"start_from":"2024-05-01T00:00:00+08:00","last_for_days":2})",
             R"("with_states":false,"with_table":false)")},
    {"no_plans", 200, request("", R"({"start_from":"2024-05-01T00:00:00Z","last_for_days":2})")},
    // Refusals.
    {"not_json", 400, "{\"version\":"},
    {"no_range", 422, R"({"version":"jsonv1","plans":[]})"},
    {"bad_plan", 422,
     request(R"({"trigger":[{"pattern":"DateRP","every":"day"}],"off":false},{"trigger":[{"pattern":"Nope"}]})",
             R"({"start_from":"2024-05-01","last_for_days":2})")},
    {"unknown_zone", 422,
     request("", R"({"start_from":"2024-05-01","last_for_days":2})", R"("timezone":"Mars/Olympus_Mons")")},
};

class GoldenReplies : public ::testing::TestWithParam<GoldenCase>
{
protected:
    static void SetUpTestSuite() { s_server = new InferdProcess(QStringLiteral(ZMK_INFERD_PATH)); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    static InferdProcess *s_server;
};

InferdProcess *GoldenReplies::s_server = nullptr;

TEST_P(GoldenReplies, AreTheKeptBytes)
{
    ASSERT_GT(s_server->port(), 0);
    const GoldenCase &c = GetParam();
    httplib::Client client("127.0.0.1", s_server->port());
    client.set_read_timeout(30, 0);
    const auto res = client.Post("/infer_state/", c.body, "application/json");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, c.status);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");

    QFile file(QStringLiteral(ZMK_GOLDEN_DIR "/%1.json").arg(QLatin1String(c.name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const std::string kept = file.readAll().toStdString();
    EXPECT_EQ(res->body.size(), kept.size());
    EXPECT_TRUE(res->body == kept) << "first difference at byte "
                                   << std::mismatch(kept.begin(), kept.end(), res->body.begin(), res->body.end())
                                              .first -
                                          kept.begin();
}

INSTANTIATE_TEST_SUITE_P(Table, GoldenReplies, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zmk::infer
