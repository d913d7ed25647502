// zelmarik-inferd over real HTTP: started on a free loopback port, asked by an HTTP client.

#include "infer/engine/answer.h"
#include "infer/server/server.h"
#include "platform/json.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <httplib.h>

namespace zmk::infer {
namespace {

class InferServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_process = new QProcess;
        s_process->setProgram(QStringLiteral(ZMK_INFERD_PATH));
        s_process->setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        s_process->setProcessChannelMode(QProcess::SeparateChannels);
        s_process->start();
        ASSERT_TRUE(s_process->waitForStarted(10000));
        // The first line of standard output is the port the server is bound to.
        while (!s_process->canReadLine() && s_process->waitForReadyRead(10000)) {
        }
        s_port = s_process->readLine().trimmed().toInt();
        ASSERT_GT(s_port, 0);
    }

    static void TearDownTestSuite()
    {
        s_process->kill();
        s_process->waitForFinished(5000);
        delete s_process;
        s_process = nullptr;
    }

    static httplib::Result post(const std::string &path, const std::string &body)
    {
        httplib::Client client("127.0.0.1", s_port);
        client.set_read_timeout(20, 0);
        return client.Post(path.c_str(), body, "application/json");
    }

    static QProcess *s_process;
    static int s_port;
};

QProcess *InferServer::s_process = nullptr;
int InferServer::s_port = 0;

const char *kBody = R"({"version":"jsonv1","plans":[{"trigger":[{"pattern":"DateRP","every":"day"}],"at":null,
"off":false,"max_count":2}],"refer":{},"range":{"start_from":"2024-05-01T08:30:00+08:00","last_for_days":3},
"timezone":"Asia/Shanghai","location":null,"with_states":true,"assemble_tasks":false,"depict_tasks":false,
"with_table":true})";

TEST_F(InferServer, AnswersOneStateListPerDay)
{
    const auto res = post("/infer_state/", kBody);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    const Json reply = Json::parse(res->body);
    ASSERT_EQ(reply.size(), 3u);
    EXPECT_EQ(reply[0]["date"], "2024-05-01T00:00:00+08:00");
    EXPECT_EQ(reply[0]["plan_states"][0]["diff"]["max_count"], 1);
    EXPECT_EQ(reply[1]["plan_states"][0]["need_del"], true);
    EXPECT_EQ(reply[2]["plan_states"].size(), 0u);
}

TEST_F(InferServer, RefusesMalformedRequestsWithADetail)
{
    struct Case
    {
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"{not json", 400},
        {"", 400},
        {std::string(5000, '['), 400},
        {"[]", 422},
        {R"({"version":"jsonv1"})", 422},
        {R"({"version":"jsonv1","plans":[{"trigger":[{"pattern":"Nope"}],"off":false}],"range":{"start_from":"2024-05-01","last_for_days":1}})",
         422},
        {"\xff\xfe\x00garbage", 400},
    };
    for (const Case &c : cases) {
        const auto res = post("/infer_state/", c.body);
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, c.status) << c.body;
        const Json detail = Json::parse(res->body, nullptr, false);
        ASSERT_TRUE(detail.is_object()) << res->body;
        EXPECT_TRUE(detail["detail"].is_string()) << res->body;
    }
    // Still serving after all of them.
    const auto again = post("/infer_state/", kBody);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
}

TEST_F(InferServer, ADateOfAYearOutsideTheCalendarIsRefusedWithItsDetail)
{
    std::string body = kBody;
    const std::string start = "2024-05-01T08:30:00+08:00";
    body.replace(body.find(start), start.size(), "300000-01-01T00:00:00Z");
    const auto res = post("/infer_state/", body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    EXPECT_EQ(Json::parse(res->body)["detail"],
              "\"range\".\"start_from\": Year 300000 is outside the supported years 0 to 9999");
}

TEST_F(InferServer, UnknownPathsAnswer404WithADetail)
{
    const auto res = post("/nothing", kBody);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(Json::parse(res->body)["detail"], "Not found: this server answers POST /infer_state/");
}

TEST(InferAnswer, NeverThrowsAndGivesJson)
{
    const HttpAnswer a = answerInferState("{\"version\":\"jsonv1\",\"plans\":[],\"range\":{}}");
    EXPECT_EQ(a.status, 422);
    EXPECT_EQ(Json::parse(a.body)["detail"],
              "\"range\".\"start_from\" is missing: the first day of the range as an ISO 8601 date-time");
}

} // namespace
} // namespace zmk::infer
