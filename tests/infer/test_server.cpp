// zelmarik-inferd over real HTTP: started on a free loopback port, asked by an HTTP client.

#include "infer/engine/answer.h"
#include "infer/engine/engine.h"
#include "infer/engine/request.h"
#include "infer/server/inferd_process.h"
#include "infer/server/server.h"
#include "platform/json.h"

#include <QFile>
#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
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

    // What the server sends next, waiting for it up to `seconds`; empty when the connection closed.
    std::string readSome(int seconds = 20)
    {
        if (!answered(seconds * 1000))
            return {};
        char buffer[65536];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, size_t(n)) : std::string();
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

size_t countOf(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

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
                  i % 2 == 1 ? "The request was not received in time: headers and body must arrive within 10 seconds"
                             : "The request was not received in time: its headers must arrive within 2 seconds");
    }
}

// The answer to kBody on a connection kept open: its head, then its chunks up to the last one.
bool readOneChunkedAnswer(RawClient &client, std::string &into)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (into.find("\r\n0\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < end) {
        const std::string more = client.readSome();
        if (more.empty())
            return false;
        into += more;
    }
    return into.find("\r\n0\r\n\r\n") != std::string::npos;
}

std::string requestOf(const std::string &body, const std::string &connection = "keep-alive")
{
    return "POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: " +
           connection + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Fifty clients that hold a connection without finishing a request (connected and silent, idle after an
// answer, halfway through their headers, halfway through their body) take no one's turn: a normal request
// is answered while every one of them is still connected, none cut off yet (the first deadline they meet
// is two seconds away).
TEST_F(InferServer, SlowOrIdleClientsDelayNoOne)
{
    std::vector<std::unique_ptr<RawClient>> held;
    const auto hold = [&](const std::string &sent) {
        held.push_back(std::make_unique<RawClient>(s_port));
        ASSERT_TRUE(held.back()->connected());
        if (!sent.empty()) {
            ASSERT_TRUE(held.back()->send(sent));
        }
    };
    for (int i = 0; i < 13; ++i) {
        hold(requestOf(kBody));
        std::string answer;
        ASSERT_TRUE(readOneChunkedAnswer(*held.back(), answer)) << answer.substr(0, 200);
        ASSERT_EQ(statusOf(answer), 200);
    }
    for (int i = 0; i < 13; ++i)
        hold({});
    for (int i = 0; i < 12; ++i)
        hold("POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
             "Content-Length: 1000\r\n\r\n{\"version\":");
    for (int i = 0; i < 12; ++i)
        hold("POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    ASSERT_EQ(held.size(), 50u);

    const auto res = post("/infer_state/", kBody);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_FALSE(held[i]->answered()) << "client " << i << " was answered or cut off before the normal request";
}

// As many connections as the server has threads, each answered and then idle, all stay open while nothing else
// comes. When one more connection comes, the idle ones close at once so that it is served, instead of it waiting
// for their idle time to end.
TEST(InferServerThreads, IdleConnectionsGiveWayWhenThreadsRunShort)
{
    // A server of its own: no connection of another test holds a thread.
    InferdProcess server(QStringLiteral(ZMK_INFERD_PATH));
    ASSERT_GT(server.port(), 0);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (size_t i = 0; i < kConnectionThreads; ++i) {
        idle.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(idle.back()->send(requestOf(kBody)));
    }
    for (size_t i = 0; i < idle.size(); ++i) {
        std::string answer;
        ASSERT_TRUE(readOneChunkedAnswer(*idle[i], answer)) << i << ": " << answer.substr(0, 200);
    }
    const auto lastIdle = std::chrono::steady_clock::now();
    for (size_t i = 0; i < idle.size(); ++i)
        EXPECT_FALSE(idle[i]->answered()) << "idle connection " << i << " was closed before it was needed";

    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(20, 0);
    const auto res = client.Post("/infer_state/", kBody, "application/json");
    const auto answered = std::chrono::steady_clock::now();
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    // Answered before the youngest idle connection's idle time could have run out.
    EXPECT_LT(answered - lastIdle, kIdleTimeout);
    size_t closed = 0;
    for (auto &client : idle)
        closed += client->answered() && client->readSome().empty();
    EXPECT_GT(closed, 0u);
}

// Requests whose framing is ambiguous are refused with 400 before their body is read, and with one answer
// only: what follows the head (here a second request) is never taken for another request.
TEST_F(InferServer, RefusesAmbiguousFramingWithOneAnswer)
{
    const std::string next = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string head = "POST /infer_state/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    const std::string body = kBody;
    struct Case
    {
        std::string request;
        std::string detail;
    };
    const Case cases[] = {
        {head + "Content-Length: " + std::to_string(body.size()) + "\r\nContent-Length: 5\r\n\r\n" + body + next,
         "The request has two different Content-Length headers"},
        {head + "Transfer-Encoding: gzip\r\n\r\n" + body + next,
         "Transfer-Encoding \"gzip\" is not supported: send the body with a Content-Length or in chunks"},
        {head + "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n" + body + next,
         "Transfer-Encoding \"gzip\" is not supported: send the body with a Content-Length or in chunks"},
        {head + "X-No-Colon\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body + next,
         "Header line 3 has no colon: a header is a name, \":\" and a value"},
        {head + "Content-Length: -1\r\n\r\n" + body + next, "Content-Length must be a whole number of bytes, not \"-1\""},
        {head + "Content-Length: 12abc\r\n\r\n" + body + next,
         "Content-Length must be a whole number of bytes, not \"12abc\""},
    };
    for (const Case &c : cases) {
        RawClient client(s_port);
        ASSERT_TRUE(client.send(c.request));
        const std::string response = client.readToEnd();
        EXPECT_EQ(statusOf(response), 400) << c.request.substr(0, 200) << "\n" << response.substr(0, 300);
        EXPECT_EQ(detailOf(response), c.detail);
        EXPECT_EQ(countOf(response, "HTTP/1.1 "), 1u) << response.substr(0, 600);
    }
    // The same length twice is one length.
    RawClient client(s_port);
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    ASSERT_TRUE(client.send(head + length + length + "Connection: close\r\n\r\n" + body));
    EXPECT_EQ(statusOf(client.readToEnd()), 200);
}

// The resident memory of a process, in MiB.
double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Fourteen large requests at once (8 MB bodies each): once they are answered, the idle server gives the memory they
// took back to the system and returns near the size it started with.
TEST(InferServerMemory, LargeParallelRequestsLeaveNothingBehind)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory in quarantine";
#endif
    InferdProcess fresh(QStringLiteral(ZMK_INFERD_PATH));
    ASSERT_GT(fresh.port(), 0);
    const double start = residentMiB(fresh.pid());
    ASSERT_GT(start, 0);
    const std::string body = std::string(kBody) + std::string(8'000'000, ' ');
    std::vector<int> statuses(14, 0);
    std::vector<std::thread> clients;
    for (size_t i = 0; i < statuses.size(); ++i)
        clients.emplace_back([&, i] {
            RawClient client(fresh.port());
            if (client.send(requestOf(body, "close")))
                statuses[i] = statusOf(client.readToEnd());
        });
    for (std::thread &t : clients)
        t.join();
    for (int status : statuses)
        ASSERT_EQ(status, 200);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    double now = residentMiB(fresh.pid());
    while (now > start + 24 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        now = residentMiB(fresh.pid());
    }
    EXPECT_LE(now, start + 24) << "started at " << start << " MiB";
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

// 300 plans over 120 days: a reply of some 40 chunks, with states plain and with diffs, contents, and plans left out
// once deleted.
std::string largeRequestBody()
{
    const char *const plans[] = {
        R"({"trigger":[{"pattern":"DateRP","every":"day"}],"at":"07:30","off":false})",
        R"({"trigger":[{"pattern":"DateRP","every":["Mon","Thur"]}],"off":false})",
        R"({"trigger":[{"pattern":"DateRP","every":"day"}],"max_count":40,"off":false})",
        R"({"trigger":[{"pattern":"AdvancedRP","every":"0w"}],"off":false})",
        R"({"trigger":[{"pattern":"DateRP","on":["2024-05-02","x\u0001\"é"]}],"off":false})",
        R"({"trigger":[{"pattern":"DateRP","every":["Wed","Fri"]}],"sleep":2,"max_count":5,"off":false})",
    };
    std::string list;
    for (int i = 0; i < 300; ++i) {
        if (i > 0)
            list += ',';
        list += plans[i % std::size(plans)];
    }
    return R"({"version":"jsonv1","plans":[)" + list +
           R"(],"range":{"start_from":"2024-05-01T00:00:00+08:00","last_for_days":120},"timezone":"Asia/Shanghai"})";
}

// A reply of many chunks goes out in well-formed chunks, each size in lowercase hex without leading zeros,
// and joined they are the text of the reply's document, the same as the whole reply written at once; the
// connection then carries the next request.
TEST_F(InferServer, ALargeReplyGoesOutInWellFormedChunksOfTheWholeText)
{
    const std::string body = largeRequestBody();
    const std::string expected = inferReply(readInferRequest(QByteArray::fromStdString(body))).dump();
    ASSERT_GT(expected.size(), 1'000'000u);
    EXPECT_EQ(answerInferState(body).body, expected);

    RawClient client(s_port);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(client.send(requestOf(body)));
        std::string raw;
        ASSERT_TRUE(readOneChunkedAnswer(client, raw)) << raw.substr(0, 200);
        EXPECT_EQ(statusOf(raw), 200);
        const size_t head = raw.find("\r\n\r\n");
        ASSERT_NE(head, std::string::npos);
        EXPECT_NE(raw.substr(0, head + 2).find("\r\nTransfer-Encoding: chunked\r\n"), std::string::npos);
        std::string joined;
        int chunks = 0;
        for (size_t at = head + 4;;) {
            const size_t line = raw.find("\r\n", at);
            ASSERT_NE(line, std::string::npos);
            const std::string size = raw.substr(at, line - at);
            ASSERT_FALSE(size.empty());
            ASSERT_EQ(size.find_first_not_of("0123456789abcdef"), std::string::npos) << size;
            ASSERT_TRUE(size == "0" || size[0] != '0') << size;
            const size_t length = std::stoul(size, nullptr, 16);
            if (length == 0) {
                EXPECT_EQ(raw.substr(line), "\r\n\r\n");
                break;
            }
            ASSERT_LE(line + 2 + length + 2, raw.size());
            joined.append(raw, line + 2, length);
            ASSERT_EQ(raw.substr(line + 2 + length, 2), "\r\n");
            at = line + 2 + length + 2;
            ++chunks;
        }
        EXPECT_GT(chunks, 10);
        EXPECT_TRUE(joined == expected) << "first difference at byte "
                                        << std::mismatch(expected.begin(), expected.end(), joined.begin(),
                                                         joined.end())
                                                   .first -
                                               expected.begin();
    }
}

// Clients that leave halfway through a large reply take nothing with them: the server answers the next request
// in full.
TEST_F(InferServer, ClientsThatLeaveDuringALargeReplyLeaveTheServerAnswering)
{
    const std::string body = largeRequestBody();
    for (int i = 0; i < 4; ++i) {
        RawClient client(s_port);
        ASSERT_TRUE(client.send(requestOf(body)));
        // Its head and the first chunks, then the connection closes.
        std::string some = client.readSome();
        for (int more = 0; more < i * 3 && !some.empty(); ++more)
            some += client.readSome();
        EXPECT_EQ(statusOf(some), 200) << some.substr(0, 200);
    }
    const auto res = post("/infer_state/", body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(res->body == answerInferState(body).body);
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
