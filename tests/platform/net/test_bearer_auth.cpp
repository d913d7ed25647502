/*
 * Checks how the bearer interceptor puts a token on requests and what it does when a server
 * answers 401. A Holder plays the store of tokens and counts refreshes, while a local server
 * accepts one token and records what reached it. Most tests send through an HttpClient carrying
 * the interceptor, then compare the outcome with the refresh count and the recorded requests. The
 * cooldown test replaces the clock, so that its waits take no real time.
 */
#include "platform/net/bearer_auth.h"

#include "platform/clock.h"
#include "support/fake_http_server.h"
#include "net_test_helpers.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::net;
using zmk::test::FakeHttpServer;
using zmk::test::failureOf;

namespace {

// The token holder of a test: the token held now, and a refresh that gives `fresh` (counting the refreshes that
// had to ask for one: a holder whose token is fresh already hands it out, as the token repository does).
struct Holder
{
    // With nullopt here a request goes out without an Authorization header.
    std::optional<QString> current;
    // What the next refresh stores and hands out. A value other than "fresh" makes a refresh that
    // succeeds but whose token the server still refuses.
    std::optional<QString> fresh = QStringLiteral("fresh");
    // Makes refreshOf throw after it has counted the attempt.
    bool refreshFails = false;
    int refreshes = 0;
};

// The holder is taken by value, so the coroutine keeps it alive for as long as it runs, even if
// the caller has let go of its pointer.
QCoro::Task<std::optional<QString>> currentOf(std::shared_ptr<Holder> holder)
{
    co_return std::optional<QString>(holder->current);
}

QCoro::Task<std::optional<QString>> refreshOf(std::shared_ptr<Holder> holder)
{
    // The first test keeps an empty holder from passing as fresh when both values are nullopt.
    if (holder->current && holder->current == holder->fresh)
        co_return std::optional<QString>(holder->current);
    // Counted before the throw, so that failed attempts show in the count as well.
    ++holder->refreshes;
    if (holder->refreshFails)
        throw Error(QStringLiteral("refresh refused"));
    // Stored as well as returned, so that later requests find the new token through currentOf.
    holder->current = holder->fresh;
    co_return std::optional<QString>(holder->fresh);
}

// Both functions share the one holder, so a change a test makes to it takes effect at the next
// call without a new interceptor.
BearerTokens tokensOf(const std::shared_ptr<Holder> &holder)
{
    return BearerTokens{[holder] { return currentOf(holder); }, [holder] { return refreshOf(holder); }};
}

// A server whose resources answer only "Bearer fresh"; every other request gets 401.
struct Protected
{
    // Sets up all the routes before the server starts. Two more paths refuse with 403 and 500,
    // whatever token comes, for the test of refusals that need no refresh.
    Protected()
    {
        for (const char *path : {"/v1/me", "/v1/events/", "/infer_state/"}) {
            server.get(path, [](const httplib::Request &req, httplib::Response &res) {
                if (req.get_header_value("Authorization") == "Bearer fresh") {
                    res.set_content(R"({"ok":true})", "application/json");
                    return;
                }
                res.status = 401;
                res.set_content(R"({"detail":"token not valid"})", "application/json");
            });
        }
        server.get("/forbidden", [](const httplib::Request &, httplib::Response &res) { res.status = 403; });
        server.get("/broken", [](const httplib::Request &, httplib::Response &res) { res.status = 500; });
        server.start();
    }

    // Counts the requests that match in both path and header. Each comparison adds 0 or 1, and a
    // request without the header matches the empty text.
    int countOf(const std::string &path, const std::string &authorization) const
    {
        int n = 0;
        for (const auto &seen : server.requests())
            n += seen.path == path && seen.header("Authorization") == authorization;
        return n;
    }

    FakeHttpServer server;
};


// Waits for the tasks one after another. This does not put the requests in line, since a QCoro
// task starts when it is made: all of them are under way before the first wait. The counters
// belong to the caller, who must keep them until this task ends.
QCoro::Task<void> all(std::vector<QCoro::Task<HttpResponse>> tasks, int *succeeded, int *failed)
{
    for (auto &task : tasks) {
        try {
            co_await std::move(task);
            ++*succeeded;
        } catch (const HttpError &) {
            // An HttpError is counted and the loop goes on; another kind of exception would leave
            // the loop and fail the test.
            ++*failed;
        }
    }
}

} // namespace

// Calls onRequest directly, with no server, and looks at the headers of the request it returns.
TEST(BearerAuth, RequestsCarryTheHeldTokenAndTheClientId)
{
    auto holder = std::make_shared<Holder>();
    holder->current = QStringLiteral("held");
    std::optional<QString> clientId;
    // The client id is read through a reference on each request, so setting it later shows in the
    // next request of the same interceptor.
    const auto sync = BearerAuthInterceptor::forSync(tokensOf(holder), [&clientId] { return clientId; });

    HttpRequest request{"GET", QUrl(QStringLiteral("https://sync.example.com/v1/me"))};
    HttpRequest out = test::waitFor(sync->onRequest(request));
    EXPECT_EQ(out.header("Authorization"), QByteArray("Bearer held"));
    EXPECT_EQ(out.header("Client-Id"), std::nullopt); // no id before registration

    clientId = QStringLiteral("client-7");
    out = test::waitFor(sync->onRequest(request));
    EXPECT_EQ(out.header("Client-Id"), QByteArray("client-7"));

    // Plain HTTP to another machine never carries the token; an empty token is no token.
    request.url = QUrl(QStringLiteral("http://sync.example.com/v1/me"));
    EXPECT_EQ(test::waitFor(sync->onRequest(request)).header("Authorization"), std::nullopt);
    holder->current = QString();
    // A loopback address may carry a token over plain HTTP, so here the header is missing because
    // of the empty token and not because of the address.
    request.url = QUrl(QStringLiteral("http://127.0.0.1:9/v1/me"));
    EXPECT_EQ(test::waitFor(sync->onRequest(request)).header("Authorization"), std::nullopt);

    // The inference member sends no client id.
    holder->current = QStringLiteral("held");
    const auto infer = BearerAuthInterceptor::forInference(tokensOf(holder));
    out = test::waitFor(infer->onRequest(request));
    EXPECT_EQ(out.header("Authorization"), QByteArray("Bearer held"));
    EXPECT_EQ(out.header("Client-Id"), std::nullopt);
}

// The first request goes out bare and gets 401, the refresh stores "fresh", and the repeat
// succeeds. The caller sees just the final reply.
TEST(BearerAuth, ARefusedRequestIsRefreshedAndRepeatedOnce)
{
    Protected api;
    auto holder = std::make_shared<Holder>(); // no token held yet
    HttpClient client;
    client.addInterceptor(BearerAuthInterceptor::forSync(tokensOf(holder), [] { return QStringLiteral("c1"); }));

    const HttpResponse reply = test::waitFor(client.get(api.server.url(QStringLiteral("/v1/me"))));
    EXPECT_EQ(reply.data["ok"], true);
    EXPECT_EQ(holder->refreshes, 1);
    const auto seen = api.server.requests();
    ASSERT_EQ(seen.size(), 2u);
    // The server helper gives an empty text for a header that was not sent.
    EXPECT_EQ(seen[0].header("Authorization"), "");
    EXPECT_EQ(seen[1].header("Authorization"), "Bearer fresh");
    EXPECT_EQ(seen[1].header("Client-Id"), "c1");
}

// Five requests are refused with the same stale token. The holder must be asked for a new one
// once, and each request must then be repeated with it.
TEST(BearerAuth, RequestsRefusedTogetherShareOneRefresh)
{
    Protected api;
    auto holder = std::make_shared<Holder>();
    holder->current = QStringLiteral("stale");
    HttpClient client;
    client.addInterceptor(BearerAuthInterceptor::forInference(tokensOf(holder)));

    std::vector<QCoro::Task<HttpResponse>> running;
    for (int i = 0; i < 5; ++i)
        running.push_back(client.get(api.server.url(QStringLiteral("/infer_state/"))));
    int succeeded = 0, failed = 0;
    test::waitFor(all(std::move(running), &succeeded, &failed));
    EXPECT_EQ(succeeded, 5);
    EXPECT_EQ(holder->refreshes, 1);
    // Five stale and five fresh requests make ten in all: one refusal and one repeat for each.
    EXPECT_EQ(api.countOf("/infer_state/", "Bearer stale"), 5);
    EXPECT_EQ(api.countOf("/infer_state/", "Bearer fresh"), 5);
}

// The refresh itself succeeds here, but the server refuses its token too.
TEST(BearerAuth, ARepeatRefusedAgainEndsWithTheFirstFailure)
{
    Protected api;
    auto holder = std::make_shared<Holder>();
    holder->fresh = QStringLiteral("also-stale");
    auto auth = BearerAuthInterceptor::forInference(tokensOf(holder));
    HttpClient client;
    client.addInterceptor(auth);

    const HttpError e = failureOf(client.get(api.server.url(QStringLiteral("/infer_state/"))));
    EXPECT_EQ(e.statusCode(), 401);
    EXPECT_EQ(e.request().header("Authorization"), std::nullopt); // the first request's failure
    EXPECT_EQ(api.server.requests().size(), 2u);                  // one repeat, never a second
    // A refused repeat counts as a failed refresh, so the cooldown doubles from its starting 1000
    // ms to 2000 ms.
    EXPECT_EQ(auth->refreshCooldown(), std::chrono::milliseconds(2000));
}

// Each round makes one refresh that fails, then a request just before the cooldown ends, which
// must not cause another.
TEST(BearerAuth, FailedRefreshesWaitOutAGrowingCooldown)
{
    FakeClock clock(1'700'000'000'000'000);
    ScopedClock scoped(clock);
    Protected api;
    auto holder = std::make_shared<Holder>();
    holder->current = QStringLiteral("stale");
    holder->refreshFails = true;
    auto auth = BearerAuthInterceptor::forSync(tokensOf(holder), {});
    HttpClient client;
    client.addInterceptor(auth);
    const QUrl me = api.server.url(QStringLiteral("/v1/me"));

    std::vector<qint64> cooldowns;
    // In the first round the cooldown is 2000 ms, or 2,000,000 microseconds. The clock moves
    // 1,999,999 and the request is refused without a refresh; one more microsecond ends the wait,
    // so the next round may refresh again.
    for (int round = 0; round < 7; ++round) {
        EXPECT_EQ(failureOf(client.get(me)).statusCode(), 401);
        cooldowns.push_back(auth->refreshCooldown().count());
        EXPECT_EQ(holder->refreshes, round + 1);
        // Within the cooldown a refusal passes on without a refresh.
        clock.advanceMicros(auth->refreshCooldown().count() * 1000 - 1);
        EXPECT_EQ(failureOf(client.get(me)).statusCode(), 401);
        EXPECT_EQ(holder->refreshes, round + 1);
        clock.advanceMicros(1);
    }
    // The wait doubles with each failure until it reaches 32 s and then stays there.
    EXPECT_EQ(cooldowns, (std::vector<qint64>{2000, 4000, 8000, 16000, 32000, 32000, 32000}));

    // One successful refresh sets it back to 1 s.
    holder->refreshFails = false;
    // The last round moved the clock to the end of its cooldown, so this request may refresh at
    // once.
    EXPECT_EQ(test::waitFor(client.get(me)).status, 200);
    EXPECT_EQ(auth->refreshCooldown(), std::chrono::milliseconds(1000));
}

// The caller still gets the 401, but the holder has the new token by then, so the next attempt to
// open the stream would carry it.
TEST(BearerAuth, TheEventStreamIsRefreshedButNotRepeated)
{
    Protected api;
    auto holder = std::make_shared<Holder>();
    holder->current = QStringLiteral("stale");
    HttpClient client;
    client.addInterceptor(BearerAuthInterceptor::forSync(tokensOf(holder), {}));

    EXPECT_EQ(failureOf(client.get(api.server.url(QStringLiteral("/v1/events/")))).statusCode(), 401);
    EXPECT_EQ(holder->refreshes, 1);
    EXPECT_EQ(holder->current, QStringLiteral("fresh"));
    // One recorded request shows that the interceptor did not send the stream request again.
    EXPECT_EQ(api.server.requests().size(), 1u);
}

// A new token would not help against 403 or 500, so the token stays as it is and each request
// reaches the server once.
TEST(BearerAuth, OtherRefusalsPassOnWithoutARefresh)
{
    Protected api;
    auto holder = std::make_shared<Holder>();
    holder->current = QStringLiteral("stale");
    HttpClient client;
    client.addInterceptor(BearerAuthInterceptor::forSync(tokensOf(holder), {}));

    EXPECT_EQ(failureOf(client.get(api.server.url(QStringLiteral("/forbidden")))).statusCode(), 403);
    EXPECT_EQ(failureOf(client.get(api.server.url(QStringLiteral("/broken")))).statusCode(), 500);
    EXPECT_EQ(holder->refreshes, 0);
    EXPECT_EQ(api.server.requests().size(), 2u);
}
