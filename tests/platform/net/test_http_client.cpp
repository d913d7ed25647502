/*
 * Checks the HTTP client from sending to reply: methods and bodies, decoding, limits, timeouts,
 * cancellation, interceptors and logging. Most tests start a FakeHttpServer with prepared answers,
 * send through a client and then look at the result and at what the server recorded. A second
 * server on bare sockets plays the connections that break off, which a proper HTTP server would
 * not produce. Timeouts run on a scheduler moved by hand. The last tests cover address rules and
 * the text of an ApiFailure, without a network.
 */
#include "platform/net/http_client.h"

#include "platform/logger.h"
#include "platform/reactive/scheduler.h"
#include "support/fake_http_server.h"
#include "support/qt_app_environment.h"
#include "net_test_helpers.h"
#include "support/wait.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::net;
using zmk::test::FakeHttpServer;
using zmk::test::failureOf;

namespace {

// Makes a handler that gives the same reply each time. It holds copies of the body and type,
// because the server calls it long after this function has returned.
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
    // The trace is held by reference, so the list must outlive the interceptor. Two interceptors
    // share one list, which is what makes their order visible.
    TracingInterceptor(QString name, QStringList &trace) : m_name(std::move(name)), m_trace(trace) {}

    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override
    {
        m_trace << m_name + QStringLiteral(" request");
        // Adds its name to what earlier interceptors wrote. The server thus receives
        // "firstsecond", which proves that the second one was given the changed request and not
        // the original.
        request.setHeader("X-Seen-By", request.header("X-Seen-By").value_or(QByteArray()) + m_name.toUtf8());
        co_return request;
    }
    // Notes the failure with its status, or 0 when there was no reply, and then either passes it
    // on or answers it.
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError error, HttpClient &) override
    {
        m_trace << m_name + QStringLiteral(" error ") + QString::number(error.statusCode().value_or(0));
        // An empty result hands the failure to the next interceptor.
        if (!answers)
            co_return std::nullopt;
        HttpResponse stand;
        // A status no server in these tests sends, so a reply with 299 can only have come from
        // here.
        stand.status = 299;
        co_return stand;
    }

    // May be switched while the client is in use, since the test keeps its own pointer to the
    // interceptor.
    bool answers = false;

private:
    QString m_name;
    QStringList &m_trace;
};

// A server on 127.0.0.1 that reads each request whole (headers and the announced body) and then does what the test
// says with the connection: answers with `reply` (empty: drops the connection without a word). It counts the
// requests that arrived whole. Runs on the test's event loop.
class RawServer
{
public:
    // Listens on a free port that the system picks. The handlers hold a pointer to this object,
    // but their connections end with m_server, which is a member and goes away with it.
    explicit RawServer(QByteArray reply = {}) : m_reply(std::move(reply))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(&m_server);
                // Each connection has its own buffer. A request can arrive in several pieces, and
                // the handler must remember the earlier ones between calls.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    // The empty line ends the headers. Until it is there, the announced length
                    // can't be trusted to have arrived, so the handler waits for more.
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    qsizetype length = 0;
                    // Header names may come in any case, so the search runs on a lower-case copy.
                    const QByteArray head = buffer->left(end).toLower();
                    // The 15 is the length of "content-length:". From "content-length: 16" it
                    // leaves " 16", which is trimmed and read as 16. Without this header the
                    // length stays 0 and the request ends with its headers.
                    if (const qsizetype at = head.indexOf("content-length:"); at >= 0)
                        length = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
                    // The 4 bytes are the empty line itself. With headers of 100 bytes and a body
                    // of 16, the request is whole at 120 bytes.
                    if (buffer->size() < end + 4 + length)
                        return;
                    // Counted after the whole body is in, so a count of 1 also proves that the
                    // upload was complete.
                    ++requests;
                    buffer->clear();
                    if (m_reply.isEmpty()) {
                        // Closes at once without sending anything, which the client sees as a
                        // connection lost after its request went out.
                        socket->abort();
                        return;
                    }
                    socket->write(m_reply);
                    // Qt first writes out what is still waiting and then closes, so the reply is
                    // not lost. For a reply that announces more than it brings, this close is what
                    // cuts it short.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // Asks for the port at call time, because it is known only once the server listens.
    QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    // Needs no lock, since server and test run on the same event loop.
    int requests = 0;

private:
    QByteArray m_reply;
    QTcpServer m_server;
};

} // namespace

// A POST whose connection drops after it went out is not sent again by the transport (the same upload would arrive
// twice): the request fails as a connection error and the caller decides. A GET may still be repeated.
TEST(HttpClient, ARequestThatIsNotIdempotentIsSentAtMostOnce)
{
    RawServer dropping;
    HttpClient client;
    Json body = Json::object();
    // A body of this size is far larger than a usual network packet, so it tests the upload in
    // pieces as well.
    body["data"] = std::string(200000, 'x');
    const HttpError dropped = failureOf(client.post(dropping.url(QStringLiteral("/v1/sync/full")), body));
    EXPECT_EQ(dropped.kind(), HttpErrorKind::connectionError);
    EXPECT_EQ(dropped.message(),
              QStringLiteral("The connection closed before the reply came; the request was not sent again"));
    EXPECT_EQ(dropping.requests, 1);

    // The same request sent while the server answers arrives once, with its body whole.
    RawServer answering("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 16\r\n\r\n"
                        "{\"success\":true}");
    QList<std::pair<qint64, qint64>> sent;
    RequestOptions options;
    // Notes each progress report as a pair of bytes sent and bytes in all.
    options.onUploadProgress = [&](qint64 done, qint64 total) { sent.append({done, total}); };
    const HttpResponse ok = test::waitFor(client.post(answering.url(QStringLiteral("/x")), body, options));
    EXPECT_EQ(ok.data["success"], true);
    EXPECT_EQ(answering.requests, 1);
    // Stops the test here if there was no report, because last() may not be called on an empty
    // list.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last().first, sent.last().second);
    // The total is the size of the JSON text in UTF-8 bytes, without the headers.
    EXPECT_EQ(sent.last().second, qint64(dumpJson(body).toUtf8().size()));
}

// A reply whose connection closed before its announced body was all there is a connection failure, not a reply of
// the half it brought.
TEST(HttpClient, AReplyCutShortIsAConnectionFailure)
{
    // (A chunked body cut short is a connection failure when Qt reports it; when the close comes with the last
    // piece, Qt takes the body as ended, and its text then fails to read as JSON.)
    for (const QByteArray &cut :
         {QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n"
                     "{\"success\":true,")}) {
        // The reply announces 1000 bytes but brings the 16 of {"success":true, before the server
        // closes.
        RawServer server(cut);
        HttpClient client;
        const HttpError failure = failureOf(client.get(server.url(QStringLiteral("/v1/sync/delta"))));
        EXPECT_EQ(failure.kind(), HttpErrorKind::connectionError);
        // The 200 had already arrived, yet the failure carries no status, so a caller can't
        // mistake it for an answer of the server.
        EXPECT_EQ(failure.statusCode(), std::nullopt);
        EXPECT_EQ(failure.message(), QStringLiteral("The connection closed before the whole reply came"));
    }
}

// The body of a reply beyond the request's limit ends it with a message that names the limit; a body nested too
// deep is kept as text with the reason, never parsed into a value a later step could not walk.
TEST(HttpClient, RepliesAreBoundedInSizeAndDepth)
{
    FakeHttpServer server;
    // Spaces before {} are valid JSON, so the size alone can make this fail: 300 KiB and 2 bytes
    // against a limit of 256 KiB.
    server.get("/big", answer(200, std::string(300 * 1024, ' ') + "{}"));
    // The brackets match, so the text is well formed and only its depth of 100000 is at issue.
    server.get("/deep", answer(200, std::string(100000, '[') + std::string(100000, ']')));
    server.start();
    HttpClient client;
    RequestOptions limited;
    limited.maxBodyBytes = 256 * 1024;
    const HttpError big = failureOf(client.get(server.url(QStringLiteral("/big")), limited));
    EXPECT_EQ(big.kind(), HttpErrorKind::tooLarge);
    EXPECT_EQ(big.message(), QStringLiteral("The reply is larger than 256 KiB, the most this request takes"));

    const HttpResponse deep = test::waitFor(client.get(server.url(QStringLiteral("/deep"))));
    // The request still succeeds. A caller that needs the document has to look at decodeFailure,
    // as the data is then just the text.
    EXPECT_TRUE(deep.data.is_string());
    EXPECT_EQ(deep.decodeFailure, QStringLiteral("JSON text nests deeper than 256 levels"));
}

// Goes through GET, POST and DELETE, and reads from the server's record what was really sent.
TEST(HttpClient, SendsEachMethodWithItsJsonBodyAndReadsTheReply)
{
    FakeHttpServer server;
    server.get("/item", answer(200, R"({"b":1,"a":[true]})"));
    server.post("/items", answer(201, R"("made")"));
    // A 204 has no body, and its data is null rather than an empty string.
    server.del("/items/7", answer(204, ""));
    server.start();

    HttpClient client;
    const HttpResponse got = test::waitFor(client.get(server.url(QStringLiteral("/item"))));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(dumpJson(got.data), QStringLiteral(R"({"b":1,"a":[true]})")); // key order kept

    // A braced list of pairs that each start with a string becomes a JSON object, here
    // {"name":"x","count":2}.
    const Json body = {{"name", "x"}, {"count", 2}};
    const HttpResponse made = test::waitFor(client.post(server.url(QStringLiteral("/items")), body));
    EXPECT_EQ(made.status, 201);
    // The reply text includes the quotes, so it decodes to a JSON string.
    EXPECT_EQ(made.data, Json("made"));

    const HttpResponse gone =
        test::waitFor(client.deleteResource(server.url(QStringLiteral("/items/7")), Json{{"password", "pw"}}));
    EXPECT_EQ(gone.status, 204);
    EXPECT_TRUE(gone.data.is_null());

    // Each request was waited for before the next began, so the record is in the order of sending.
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

// A caller that reads a reply's text itself gets the body as it came and no document of it; a failure is decoded
// all the same, for its detail.
TEST(HttpClient, AReplyAskedAsItIsKeepsItsTextAndBuildsNoDocument)
{
    FakeHttpServer server;
    server.post("/days", answer(200, R"([{"date":"2024-05-01","plan_states":[]}])"));
    server.post("/refused", answer(422, R"({"detail":"plan 2 is invalid"})"));
    server.start();

    HttpClient client;
    RequestOptions asItIs;
    // Leaves the reply undecoded: body holds the bytes, data stays null, and no decodeFailure is
    // set because nothing was tried.
    asItIs.decodeReply = false;
    const HttpResponse got = test::waitFor(client.post(server.url(QStringLiteral("/days")), Json::object(), asItIs));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, QByteArray(R"([{"date":"2024-05-01","plan_states":[]}])"));
    EXPECT_TRUE(got.data.is_null());
    EXPECT_EQ(got.decodeFailure, std::nullopt);

    const HttpError refused = failureOf(client.post(server.url(QStringLiteral("/refused")), Json::object(), asItIs));
    EXPECT_EQ(refused.statusCode(), 422);
    // errorDetail reads the decoded document, so it would find nothing here if a failed reply were
    // left as text too.
    EXPECT_EQ(errorDetail(refused), QStringLiteral("plan 2 is invalid"));
}

// Sends to one path for each shape of failed reply and checks the status, the message and the
// detail that can be drawn from it.
TEST(HttpClient, StatusOutsideTwoHundredsIsAFailureCarryingTheReply)
{
    FakeHttpServer server;
    server.post("/json", answer(422, R"({"detail":"plan 2 is invalid"})"));
    // A detail that is not a string is given back as compact JSON text.
    server.post("/list", answer(500, R"({"detail":[{"loc":["body"],"msg":"field required"}]})"));
    // A detail of null counts as none.
    server.post("/null", answer(400, R"({"detail":null})"));
    server.post("/html", answer(502, "<html>Bad Gateway</html>", "text/html"));
    // The body is a list that merely contains the word "detail", so there is no such key to read.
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
    // The text after the status number is not pinned, so only the start is compared.
    EXPECT_TRUE(json.message().startsWith(QStringLiteral("HTTP 422 "))) << json.what();
    EXPECT_EQ(errorDetail(json), QStringLiteral("plan 2 is invalid"));

    EXPECT_EQ(errorDetail(failureOf(client.post(server.url(QStringLiteral("/list")), {}))),
              QStringLiteral(R"([{"loc":["body"],"msg":"field required"}])"));
    EXPECT_EQ(errorDetail(failureOf(client.post(server.url(QStringLiteral("/null")), {}))), std::nullopt);
    EXPECT_EQ(errorDetail(failureOf(client.post(server.url(QStringLiteral("/array")), {}))), std::nullopt);

    const HttpError html = failureOf(client.post(server.url(QStringLiteral("/html")), {}));
    // A body that isn't JSON is kept as a string, so the caller can still show or log it.
    EXPECT_EQ(html.response()->data, Json("<html>Bad Gateway</html>"));
    EXPECT_EQ(errorDetail(html), std::nullopt);

    // A redirect is not followed: the answer must come from the address asked.
    const HttpError moved = failureOf(client.post(server.url(QStringLiteral("/redirect")), {}));
    EXPECT_EQ(moved.statusCode(), 302);
    // /elsewhere would answer 200, so a followed redirect would already have made failureOf throw;
    // the record also shows that the path was never asked.
    for (const auto &seen : server.requests())
        EXPECT_NE(seen.path, "/elsewhere");
}

TEST(HttpClient, NoConnectionIsAConnectionError)
{
    // Starting a server and letting it go out of scope gives an address that was just valid and
    // where nothing listens any more.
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

// Uses a path that takes the request and never replies, so that only the time limit or the caller
// can end it.
TEST(HttpClient, LimitsAndCancellationEndARequestThatIsNotAnswered)
{
    FakeHttpServer server;
    server.postNeverAnswering("/slow");
    server.start();
    ManualScheduler scheduler;
    // The client puts its timers on this scheduler, so the test fires the limit by hand instead of
    // waiting 30 s.
    HttpClient client(HttpClientOptions{&scheduler});

    // Every request has a transfer limit of 30 s unless it sets its own.
    auto held = client.post(server.url(QStringLiteral("/slow")), Json::object());
    // Waits until the request has reached the server, so that the limit ends one that is truly
    // under way.
    ASSERT_TRUE(test::spinUntil([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(scheduler.delays(), std::vector<std::chrono::milliseconds>{defaultTransferTimeout});
    // Fires the waiting timer, which ends the held request.
    scheduler.runAll();
    const HttpError timedOut = failureOf(std::move(held));
    EXPECT_TRUE(timedOut.isTimeout()) << httpErrorKindName(timedOut.kind()).toStdString();
    EXPECT_EQ(timedOut.statusCode(), std::nullopt);

    // A request of no limit waits until it is cancelled.
    RequestOptions open;
    // Zero means no limit, not an immediate timeout.
    open.transferTimeout = std::chrono::milliseconds(0);
    open.cancel = std::make_shared<CancelToken>();
    auto endless = client.post(server.url(QStringLiteral("/slow")), Json::object(), open);
    // The request that timed out is still in the server's record, so this one is the second.
    ASSERT_TRUE(test::spinUntil([&] { return server.requests().size() == 2; }));
    // No timer is left from the first request and none was set for this one, so only the token can
    // end it.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    open.cancel->cancel();
    EXPECT_EQ(failureOf(std::move(endless)).kind(), HttpErrorKind::cancelled);

    // A cancelled token stops a request before it is sent.
    EXPECT_EQ(failureOf(client.post(server.url(QStringLiteral("/slow")), Json::object(), open)).kind(),
              HttpErrorKind::cancelled);
    // The count stays at 2, which shows that the third request never left the client.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(HttpClient, InterceptorsSeeRequestsAndFailuresInTheirOrder)
{
    FakeHttpServer server;
    server.get("/refused", answer(401, "{}"));
    server.get("/fine", answer(200, "{}"));
    server.start();

    // Declared before the client and the interceptors, so it is destroyed after them; they write
    // to it by reference.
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
    // Failures go through the interceptors in the order they were added, the same as requests and
    // not in reverse.
    EXPECT_EQ(trace, (QStringList{"first request", "second request", "first error 401", "second error 401"}));

    // The first handler that answers ends the failure.
    trace.clear();
    first->answers = true;
    EXPECT_EQ(test::waitFor(client.get(server.url(QStringLiteral("/refused")))).status, 299);
    // The second interceptor saw the request but not the failure, because the first had already
    // turned it into a reply.
    EXPECT_EQ(trace, (QStringList{"first request", "second request", "first error 401"}));
}

// Puts secrets in the request header, the request body and the reply, then looks for them in the
// one line that is logged.
TEST(HttpClient, LogsMethodPathAndStatusButNoHeaderOrBody)
{
    FakeHttpServer server;
    server.post("/api/token/", answer(200, R"({"access":"secret-access","refresh":"secret-refresh"})"));
    server.start();

    auto sink = std::make_shared<MemoryLogSink>();
    auto logger = std::make_shared<Logger>();
    logger->addSink(sink);
    // No scheduler is given here, just the logger and the key that its records carry.
    HttpClient client(HttpClientOptions{nullptr, logger, QStringLiteral("account")});
    HttpRequest request{"POST", server.url(QStringLiteral("/api/token/")), {}, Json{{"password", "hunter2"}}, {}};
    request.setHeader("Authorization", "Token secret-key");
    test::waitFor(client.send(request));

    // One request makes one record. The test stops here otherwise, since the lines below read the
    // first record.
    ASSERT_EQ(sink->records().size(), 1);
    const QString line = sink->records().front().message;
    // The time taken differs from run to run, so the line is checked at its start and its end and
    // not as a whole.
    EXPECT_TRUE(line.startsWith(QStringLiteral("POST /api/token/ 200 "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(" ms")));
    // "secret" is part of both reply tokens and of the header value, and "hunter2" is the password
    // in the body, so two words cover all four.
    for (const char *secret : {"secret", "hunter2"})
        EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
    EXPECT_EQ(sink->records().front().key, QStringLiteral("account"));
}

TEST(HttpClient, EndpointUrlsReplaceThePathOfTheServerAddress)
{
    // Scheme, host and port 8443 are kept. The path /base/v2/, the query and the fragment are
    // dropped, so the endpoint is not appended to the old path.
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

// Wraps a refused request in an ApiFailure that has a message of its own.
TEST(ApiFailure, ItsTextFormNamesTheMessageAndTheStatus)
{
    HttpResponse reply;
    reply.status = 401;
    const HttpError refused(HttpErrorKind::badResponse, QStringLiteral("Request failed"), HttpRequest{}, reply);
    // The given text replaces "Request failed", while the kind and the status 401 still come from
    // the wrapped error.
    const ApiFailure failure(refused, QStringLiteral("Unauthorized"));
    EXPECT_EQ(failure.toString(), QStringLiteral("ApiFailure: Unauthorized (status: 401)"));
    EXPECT_EQ(failure.message(), QStringLiteral("Unauthorized"));
    EXPECT_EQ(failure.kind(), HttpErrorKind::badResponse);
}
