#include "platform/net/http_client.h"

#include "platform/logger.h"
#include "platform/reactive/scheduler.h"
#include "support/fake_http_server.h"
#include "support/qt_app_environment.h"
#include "net_test_helpers.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::net;
using zmk::test::FakeHttpServer;
using zmk::test::failureOf;

namespace {

FakeHttpServer::Handler answer(int status, std::string body, std::string type = "application/json")
{
    return [status, body, type](const httplib::Request &, httplib::Response &res) {
        res.status = status;
        res.set_content(body, type);
    };
}


// Writes down the order in which the handlers of a client see a request and its failure.
class TracingInterceptor final : public HttpInterceptor
{
public:
    TracingInterceptor(QString name, QStringList &trace) : m_name(std::move(name)), m_trace(trace) {}

    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override
    {
        m_trace << m_name + QStringLiteral(" request");
        request.setHeader("X-Seen-By", request.header("X-Seen-By").value_or(QByteArray()) + m_name.toUtf8());
        co_return request;
    }
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError error, HttpClient &) override
    {
        m_trace << m_name + QStringLiteral(" error ") + QString::number(error.statusCode().value_or(0));
        if (!answers)
            co_return std::nullopt;
        HttpResponse stand;
        stand.status = 299;
        co_return stand;
    }

    bool answers = false;

private:
    QString m_name;
    QStringList &m_trace;
};

} // namespace

TEST(HttpClient, SendsEachMethodWithItsJsonBodyAndReadsTheReply)
{
    FakeHttpServer server;
    server.get("/item", answer(200, R"({"b":1,"a":[true]})"));
    server.post("/items", answer(201, R"("made")"));
    server.del("/items/7", answer(204, ""));
    server.start();

    HttpClient client;
    const HttpResponse got = test::waitFor(client.get(server.url(QStringLiteral("/item"))));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(dumpJson(got.data), QStringLiteral(R"({"b":1,"a":[true]})")); // key order kept

    const Json body = {{"name", "x"}, {"count", 2}};
    const HttpResponse made = test::waitFor(client.post(server.url(QStringLiteral("/items")), body));
    EXPECT_EQ(made.status, 201);
    EXPECT_EQ(made.data, Json("made"));

    const HttpResponse gone =
        test::waitFor(client.deleteResource(server.url(QStringLiteral("/items/7")), Json{{"password", "pw"}}));
    EXPECT_EQ(gone.status, 204);
    EXPECT_TRUE(gone.data.is_null());

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[1].body, R"({"name":"x","count":2})");
    EXPECT_EQ(seen[2].method, "DELETE");
    EXPECT_EQ(seen[2].body, R"({"password":"pw"})");
}

TEST(HttpClient, StatusOutsideTwoHundredsIsAFailureCarryingTheReply)
{
    FakeHttpServer server;
    server.post("/json", answer(422, R"({"detail":"plan 2 is invalid"})"));
    server.post("/list", answer(500, R"({"detail":[{"loc":["body"],"msg":"field required"}]})"));
    server.post("/null", answer(400, R"({"detail":null})"));
    server.post("/html", answer(502, "<html>Bad Gateway</html>", "text/html"));
    server.post("/array", answer(500, R"(["detail"])"));
    server.post("/redirect", [](const httplib::Request &, httplib::Response &res) {
        res.set_redirect("/elsewhere");
    });
    server.post("/elsewhere", answer(200, "{}"));
    server.start();

    HttpClient client;
    const HttpError json = failureOf(client.post(server.url(QStringLiteral("/json")), Json::object()));
    EXPECT_EQ(json.kind(), HttpErrorKind::badResponse);
    EXPECT_EQ(json.statusCode(), 422);
    EXPECT_TRUE(json.message().startsWith(QStringLiteral("HTTP 422 "))) << json.what();
    EXPECT_EQ(errorDetail(json), QStringLiteral("plan 2 is invalid"));

    EXPECT_EQ(errorDetail(failureOf(client.post(server.url(QStringLiteral("/list")), {}))),
              QStringLiteral(R"([{"loc":["body"],"msg":"field required"}])"));
    EXPECT_EQ(errorDetail(failureOf(client.post(server.url(QStringLiteral("/null")), {}))), std::nullopt);
    EXPECT_EQ(errorDetail(failureOf(client.post(server.url(QStringLiteral("/array")), {}))), std::nullopt);

    const HttpError html = failureOf(client.post(server.url(QStringLiteral("/html")), {}));
    EXPECT_EQ(html.response()->data, Json("<html>Bad Gateway</html>"));
    EXPECT_EQ(errorDetail(html), std::nullopt);

    // A redirect is not followed: the answer must come from the address asked.
    const HttpError moved = failureOf(client.post(server.url(QStringLiteral("/redirect")), {}));
    EXPECT_EQ(moved.statusCode(), 302);
    for (const auto &seen : server.requests())
        EXPECT_NE(seen.path, "/elsewhere");
}

TEST(HttpClient, NoConnectionIsAConnectionError)
{
    QUrl closed;
    {
        FakeHttpServer gone;
        gone.start();
        closed = gone.url(QStringLiteral("/x"));
    }
    HttpClient client;
    const HttpError e = failureOf(client.get(closed));
    EXPECT_EQ(e.kind(), HttpErrorKind::connectionError);
    EXPECT_EQ(e.statusCode(), std::nullopt);
    EXPECT_FALSE(e.message().isEmpty());
}

TEST(HttpClient, LimitsAndCancellationEndARequestThatIsNotAnswered)
{
    FakeHttpServer server;
    server.postNeverAnswering("/slow");
    server.start();
    ManualScheduler scheduler;
    HttpClient client(HttpClientOptions{&scheduler});

    // Every request has a transfer limit of 30 s unless it sets its own.
    auto held = client.post(server.url(QStringLiteral("/slow")), Json::object());
    ASSERT_TRUE(test::spinUntil([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(scheduler.delays(), std::vector<std::chrono::milliseconds>{defaultTransferTimeout});
    scheduler.runAll();
    const HttpError timedOut = failureOf(std::move(held));
    EXPECT_TRUE(timedOut.isTimeout()) << httpErrorKindName(timedOut.kind()).toStdString();
    EXPECT_EQ(timedOut.statusCode(), std::nullopt);

    // A request of no limit waits until it is cancelled.
    RequestOptions open;
    open.transferTimeout = std::chrono::milliseconds(0);
    open.cancel = std::make_shared<CancelToken>();
    auto endless = client.post(server.url(QStringLiteral("/slow")), Json::object(), open);
    ASSERT_TRUE(test::spinUntil([&] { return server.requests().size() == 2; }));
    EXPECT_EQ(scheduler.pendingCount(), 0);
    open.cancel->cancel();
    EXPECT_EQ(failureOf(std::move(endless)).kind(), HttpErrorKind::cancelled);

    // A cancelled token stops a request before it is sent.
    EXPECT_EQ(failureOf(client.post(server.url(QStringLiteral("/slow")), Json::object(), open)).kind(),
              HttpErrorKind::cancelled);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(HttpClient, InterceptorsSeeRequestsAndFailuresInTheirOrder)
{
    FakeHttpServer server;
    server.get("/refused", answer(401, "{}"));
    server.get("/fine", answer(200, "{}"));
    server.start();

    QStringList trace;
    HttpClient client;
    auto first = std::make_shared<TracingInterceptor>(QStringLiteral("first"), trace);
    auto second = std::make_shared<TracingInterceptor>(QStringLiteral("second"), trace);
    client.addInterceptor(first);
    client.addInterceptor(second);

    test::waitFor(client.get(server.url(QStringLiteral("/fine"))));
    EXPECT_EQ(trace, (QStringList{"first request", "second request"}));
    EXPECT_EQ(server.requests().back().header("X-Seen-By"), "firstsecond");

    trace.clear();
    EXPECT_EQ(failureOf(client.get(server.url(QStringLiteral("/refused")))).statusCode(), 401);
    EXPECT_EQ(trace, (QStringList{"first request", "second request", "first error 401", "second error 401"}));

    // The first handler that answers ends the failure.
    trace.clear();
    first->answers = true;
    EXPECT_EQ(test::waitFor(client.get(server.url(QStringLiteral("/refused")))).status, 299);
    EXPECT_EQ(trace, (QStringList{"first request", "second request", "first error 401"}));
}

TEST(HttpClient, LogsMethodPathAndStatusButNoHeaderOrBody)
{
    FakeHttpServer server;
    server.post("/api/token/", answer(200, R"({"access":"secret-access","refresh":"secret-refresh"})"));
    server.start();

    auto sink = std::make_shared<MemoryLogSink>();
    auto logger = std::make_shared<Logger>();
    logger->addSink(sink);
    HttpClient client(HttpClientOptions{nullptr, logger, QStringLiteral("account")});
    HttpRequest request{"POST", server.url(QStringLiteral("/api/token/")), {}, Json{{"password", "hunter2"}}, {}};
    request.setHeader("Authorization", "Token secret-key");
    test::waitFor(client.send(request));

    ASSERT_EQ(sink->records().size(), 1);
    const QString line = sink->records().front().message;
    EXPECT_TRUE(line.startsWith(QStringLiteral("POST /api/token/ 200 "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(" ms")));
    for (const char *secret : {"secret", "hunter2"})
        EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
    EXPECT_EQ(sink->records().front().key, QStringLiteral("account"));
}

TEST(HttpClient, EndpointUrlsReplaceThePathOfTheServerAddress)
{
    EXPECT_EQ(endpointUrl(QUrl(QStringLiteral("https://acc.example.com:8443/base/v2/?x=1#f")),
                          QStringLiteral("/api/auth/login/")),
              QUrl(QStringLiteral("https://acc.example.com:8443/api/auth/login/")));
    EXPECT_EQ(endpointUrl(QUrl(QStringLiteral("http://127.0.0.1:9000")), QStringLiteral("/api/token/")),
              QUrl(QStringLiteral("http://127.0.0.1:9000/api/token/")));
}

TEST(HttpClient, CredentialsTravelOnlyOverHttpsOrToLoopback)
{
    struct Case
    {
        const char *url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://infer.example.com/", true},
        {"http://127.0.0.1:8000/", true},
        {"http://127.3.4.5/", true},
        {"http://[::1]:8000/", true},
        {"http://localhost:8000/", true},
        {"http://LOCALHOST/", true},
        {"http://infer.example.com/", false},
        {"http://192.168.1.10:8000/", false},
        {"http://localhost.example.com/", false},
        {"ftp://127.0.0.1/", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mayCarryCredentials(QUrl(QString::fromUtf8(c.url))), c.allowed) << c.url;
}

TEST(ApiFailure, ItsTextFormNamesTheMessageAndTheStatus)
{
    HttpResponse reply;
    reply.status = 401;
    const HttpError refused(HttpErrorKind::badResponse, QStringLiteral("Request failed"), HttpRequest{}, reply);
    const ApiFailure failure(refused, QStringLiteral("Unauthorized"));
    EXPECT_EQ(failure.toString(), QStringLiteral("ApiFailure: Unauthorized (status: 401)"));
    EXPECT_EQ(failure.message(), QStringLiteral("Unauthorized"));
    EXPECT_EQ(failure.kind(), HttpErrorKind::badResponse);
}
