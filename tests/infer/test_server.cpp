// zelmarik-inferd over real HTTP: started on a free loopback port, asked by an HTTP client.

#include "infer/engine/answer.h"
#include "infer/server/inferd_process.h"
#include "infer/server/server.h"
#include "platform/json.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace zmk::infer {
namespace {

class InferServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new InferdProcess(QStringLiteral(ZMK_INFERD_PATH));
        s_port = s_server->port();
        ASSERT_GT(s_port, 0);
    }

    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    static httplib::Result post(const std::string &path, const std::string &body)
    {
        httplib::Client client("127.0.0.1", s_port);
        client.set_read_timeout(20, 0);
        return client.Post(path.c_str(), body, "application/json");
    }

    static InferdProcess *s_server;
    static int s_port;
};

InferdProcess *InferServer::s_server = nullptr;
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

// A client speaking HTTP by hand on a socket of its own, so that it can send as slowly or as much as it likes.
class RawClient
{
public:
    explicit RawClient(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    }
    ~RawClient() { ::close(m_fd); }

    bool connected() const { return m_connected; }

    // False once the server has closed the connection.
    bool send(const std::string &data)
    {
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(m_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }

    // Whether the server has answered or closed (something to read) within `millis`.
    bool answered(int millis = 0) const
    {
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, millis) > 0;
    }

    // Everything the server sends until it closes the connection, for up to `seconds`.
    std::string readToEnd(int seconds = 20)
    {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        char buffer[65536];
        // A pause is no end: the server may take a while over its reply (much longer in the sanitizer build).
        while (std::chrono::steady_clock::now() < end) {
            if (!answered(100))
                continue;
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            out.append(buffer, size_t(n));
        }
        return out;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

int statusOf(const std::string &response)
{
    return response.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(response.c_str() + 9) : 0;
}

std::string detailOf(const std::string &response)
{
    const size_t body = response.find("\r\n\r\n");
    if (body == std::string::npos)
        return {};
    const Json detail = Json::parse(response.substr(body + 4), nullptr, false);
    return detail.is_object() && detail["detail"].is_string() ? detail["detail"].get<std::string>() : std::string();
}

const char *kChunkedHead = "POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                           "Transfer-Encoding: chunked\r\n\r\n";

// A chunked body is counted while it is read: the answer comes at 64 MiB, while the client is still sending.
TEST_F(InferServer, AChunkedBodyOverTheLimitIsRefusedWhileItIsRead)
{
    RawClient client(s_port);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(kChunkedHead));
    const size_t chunk = 1024 * 1024;
    const std::string piece = "100000\r\n" + std::string(chunk, ' ') + "\r\n";
    size_t sent = 0;
    while (sent < 100 * chunk && !client.answered() && client.send(piece))
        sent += chunk;
    const std::string response = client.readToEnd();
    EXPECT_LT(sent, 100 * chunk) << "the server read the whole body";
    EXPECT_EQ(statusOf(response), 413) << response.substr(0, 200);
    EXPECT_EQ(detailOf(response), "The request body is too large: at most 67108864 bytes are accepted");
}

TEST_F(InferServer, ADeclaredLengthOverTheLimitIsRefusedBeforeTheBody)
{
    RawClient client(s_port);
    ASSERT_TRUE(client.send("POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                            "Content-Length: 1073741824\r\n\r\n" +
                            std::string(4096, ' ')));
    const std::string response = client.readToEnd();
    EXPECT_EQ(statusOf(response), 413) << response.substr(0, 200);
    EXPECT_EQ(detailOf(response), "The request body is too large: at most 67108864 bytes are accepted");
}

// More slow clients than the server has workers, each sending a header line (or a byte of its body) every
// second: each is cut off at the request deadline, and a normal request is answered meanwhile.
TEST_F(InferServer, SlowClientsAreCutOffAndDoNotHoldTheWorkers)
{
    const int slowCount = int(std::max(8u, std::thread::hardware_concurrency())) + 2;
    std::vector<int> statuses(size_t(slowCount), -1);
    std::vector<int> linesSent(size_t(slowCount), 0);
    std::vector<std::string> details(static_cast<size_t>(slowCount));
    std::vector<std::thread> slow;
    // How many slow clients have sent their first bytes (or failed to).
    std::atomic<int> started = 0;
    for (int i = 0; i < slowCount; ++i) {
        slow.emplace_back([&, i] {
            RawClient client(s_port);
            const bool inBody = i % 2 == 1;
            std::string head = "POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            if (inBody)
                head += "Content-Type: application/json\r\nContent-Length: 1000\r\n\r\n";
            const bool sent = client.send(head);
            ++started;
            if (!sent)
                return;
            // At most 40 s of trickling: far past the deadline.
            for (int n = 0; n < 40 && !client.answered(1000); ++n) {
                if (!client.send(inBody ? std::string(" ") : "X-Slow-" + std::to_string(n) + ": 1\r\n"))
                    break;
                ++linesSent[size_t(i)];
            }
            const std::string response = client.readToEnd();
            statuses[size_t(i)] = statusOf(response);
            details[size_t(i)] = detailOf(response);
        });
    }
    // The normal request comes once every slow client holds a connection (a loaded machine starts threads late).
    for (int n = 0; n < 3000 && started < slowCount; ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(started, slowCount);
    httplib::Client normal("127.0.0.1", s_port);
    normal.set_read_timeout(35, 0);
    const auto res = normal.Post("/infer_state/", kBody, "application/json");
    for (std::thread &t : slow)
        t.join();
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    for (int i = 0; i < slowCount; ++i) {
        EXPECT_LT(linesSent[size_t(i)], 40) << "slow client " << i << " was never cut off";
        EXPECT_EQ(statuses[size_t(i)], 408) << "slow client " << i;
        EXPECT_EQ(details[size_t(i)],
                  "The request was not received in time: headers and body must arrive within 10 seconds");
    }
}

// The reply goes out in chunks as it is written; a client of HTTP/1.0, which reads no chunks, gets it whole.
TEST_F(InferServer, AnHttp10ClientGetsTheReplyWithItsLength)
{
    const std::string body = kBody;
    RawClient client(s_port);
    ASSERT_TRUE(client.send("POST /infer_state/ HTTP/1.0\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body));
    const std::string response = client.readToEnd();
    EXPECT_EQ(statusOf(response), 200) << response.substr(0, 200);
    EXPECT_EQ(response.find("Transfer-Encoding"), std::string::npos);
    const size_t head = response.find("\r\n\r\n");
    ASSERT_NE(head, std::string::npos);
    const auto chunked = post("/infer_state/", body);
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->get_header_value("Transfer-Encoding"), "chunked");
    EXPECT_EQ(response.substr(head + 4), chunked->body);
}

// The refusals of request values, as the server sends them.
TEST_F(InferServer, RefusesValuesThatWouldBeMisread)
{
    const auto with = [](const std::string &key, const std::string &value) {
        Json body = Json::parse(kBody);
        if (key == "last_for_days" || key == "start_from")
            body["range"][key] = Json::parse(value);
        else if (key == "max_count")
            body["plans"][0][key] = Json::parse(value);
        else
            body[key] = Json::parse(value);
        return body.dump();
    };
    const std::pair<std::string, std::string> cases[] = {
        {"timezone", "\"Tokyo\""},
        {"timezone", "\"Berlin\""},
        {"timezone", "\"abc\""},
        {"timezone", "\"Asia/Shanghai\\u0000\""},
        {"start_from", "\"2024-05-01T08:30:00+25:00\""},
        {"start_from", "\"2024-05-01T08:30:00+99:99\""},
        {"last_for_days", "2.7"},
        {"max_count", "1.5"},
    };
    for (const auto &[key, value] : cases) {
        const auto res = post("/infer_state/", with(key, value));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 422) << key << " " << value << ": " << res->body;
    }
    // The same values written rightly are answered.
    for (const auto &[key, value] : {std::pair<std::string, std::string>{"timezone", "\"Asia/Tokyo\""},
                                     {"start_from", "\"2024-05-01T08:30:00+18:00\""},
                                     {"last_for_days", "3.0"},
                                     {"max_count", "2.0"}}) {
        const auto res = post("/infer_state/", with(key, value));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << key << " " << value << ": " << res->body;
    }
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
