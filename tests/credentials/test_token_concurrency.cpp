// Token refreshes shared by concurrent callers: the sync and inference clients' authorisation over one token
// repository, against the fake account server and a resource server that honours only the account server's good
// access tokens.

#include "token_test_fixture.h"

#include "platform/net/bearer_auth.h"

using namespace zmk;
using namespace zmk::test;

namespace {

// Counts the failures a client's handlers see; added before the authorisation, whose handler then runs in the same
// step, so a count of n means n refused requests are waiting for their refresh.
class FailureCounter final : public net::HttpInterceptor
{
public:
    QCoro::Task<std::optional<net::HttpResponse>> onError(net::HttpError, net::HttpClient &) override
    {
        ++count;
        // An empty answer supplies no response, so the failure goes on to the authorisation added
        // after this handler.
        co_return std::nullopt;
    }
    int count = 0;
};

// Adds a resource server to the fixture's account server. It asks the account server on each
// request whether the bearer token is good, so a request sent with the stored expired token gets a
// 401 and one sent with a refreshed token succeeds.
class TokenConcurrencyTest : public TokenFixture
{
protected:
    TokenConcurrencyTest()
    {
        resources.get("/v1/me", [this](const httplib::Request &req, httplib::Response &res) {
            const std::string header = req.get_header_value("Authorization");
            // rfind with position 0 is a prefix test, and 7 is the length of "Bearer " with its
            // space.
            if (header.rfind("Bearer ", 0) == 0 && account.isGoodAccess(header.substr(7))) {
                res.set_content(R"({"ok":true})", "application/json");
                return;
            }
            res.status = 401;
            res.set_content(R"({"detail":"Given token not valid for any token type"})", "application/json");
        });
        resources.start();
    }

    // A client with the counter and one member of the authorisation over `tokens`.
    std::unique_ptr<net::HttpClient> client(TokenRepository &tokens, bool sync, FailureCounter *&counter)
    {
        // The caller gets a plain pointer to the counter, which the client's interceptor list
        // keeps alive, so it must not be read after the client is gone. Both kinds of client take
        // bearerTokens() from the same repository, and that common source is what lets them share
        // one refresh.
        auto made = std::make_unique<net::HttpClient>();
        auto counting = std::make_shared<FailureCounter>();
        counter = counting.get();
        made->addInterceptor(counting);
        made->addInterceptor(sync ? net::BearerAuthInterceptor::forSync(tokens.bearerTokens(),
                                                                         [] { return QStringLiteral("client-1"); })
                                  : net::BearerAuthInterceptor::forInference(tokens.bearerTokens()));
        return made;
    }

    int resourceRequestsWith(const QString &token) const
    {
        int n = 0;
        for (const auto &seen : resources.requests())
            n += seen.header("Authorization") == "Bearer " + token.toStdString();
        return n;
    }

    FakeHttpServer resources;
};

// The requests are already running when they arrive here, since a QCoro task starts when it is
// called; awaiting them in turn only collects the results. A failure without a status is recorded
// as 0, and an exception other than HttpError ends the collection.
QCoro::Task<void> settle(std::vector<QCoro::Task<net::HttpResponse>> tasks, int *succeeded,
                         std::vector<int> *failures)
{
    for (auto &task : tasks) {
        try {
            co_await std::move(task);
            ++*succeeded;
        } catch (const net::HttpError &e) {
            failures->push_back(e.statusCode().value_or(0));
        }
    }
}

} // namespace

TEST_F(TokenConcurrencyTest, TenRefusalsOnTwoClientsGiveOneRefresh)
{
    for (const bool refreshFails : {false, true}) {
        SCOPED_TRACE(refreshFails ? "the refresh fails" : "the refresh succeeds");
        storeSignedIn(testNowSeconds - 10); // the stored access token has expired
        const QString staleAccess = secrets->values().value(tokenkeys::accessToken);
        const QString staleRefresh = secrets->values().value(tokenkeys::refreshToken);
        const auto tokens = repository();
        // The account server serves both rounds, so refreshes are counted relative to this value.
        const int refreshesBefore = account.countOf("/api/token/refresh/");
        // The refresh is held until every refused request waits for it.
        account.failNext("/api/token/refresh/",
                         FakeAccountServer::Failure{refreshFails ? 503 : 0, R"({"detail":"busy"})", true, false});

        FailureCounter *syncFailures = nullptr;
        FailureCounter *inferFailures = nullptr;
        const auto syncClient = client(*tokens, true, syncFailures);
        const auto inferClient = client(*tokens, false, inferFailures);
        std::vector<QCoro::Task<net::HttpResponse>> running;
        for (int i = 0; i < 5; ++i) {
            running.push_back(syncClient->get(resources.url(QStringLiteral("/v1/me"))));
            running.push_back(inferClient->get(resources.url(QStringLiteral("/v1/me"))));
        }
        // Both conditions are needed before the gate opens: ten refusals show that no request is
        // still under way with the old token, and the single refresh shows that the callers joined
        // it instead of starting their own.
        ASSERT_TRUE(spinUntil([&] {
            return syncFailures->count + inferFailures->count == 10 &&
                   account.countOf("/api/token/refresh/") == refreshesBefore + 1;
        }));
        account.openGate();

        int succeeded = 0;
        std::vector<int> failures;
        wait(settle(std::move(running), &succeeded, &failures));
        EXPECT_EQ(account.countOf("/api/token/refresh/"), refreshesBefore + 1);
        // Every request goes out first with the stored token, although it has expired; the refusal
        // is what starts the refresh.
        EXPECT_EQ(resourceRequestsWith(staleAccess), 10);
        if (refreshFails) {
            EXPECT_EQ(succeeded, 0);
            // The callers see the 401 of their own request, not the 503 of the refresh behind it.
            EXPECT_EQ(failures, std::vector<int>(10, 401));
            // The stored tokens stay as they were.
            EXPECT_EQ(secrets->values().value(tokenkeys::accessToken), staleAccess);
            EXPECT_EQ(secrets->values().value(tokenkeys::refreshToken), staleRefresh);
            EXPECT_EQ(tokens->storedAccessToken(), staleAccess);
        } else {
            EXPECT_EQ(succeeded, 10);
            const QString fresh = secrets->values().value(tokenkeys::accessToken);
            EXPECT_NE(fresh, staleAccess);
            EXPECT_EQ(tokens->storedAccessToken(), fresh);
            // Each refused request is repeated once with the new token, so the resource server
            // sees twenty requests in all: ten stale and ten fresh.
            EXPECT_EQ(resourceRequestsWith(fresh), 10);
        }
        // The next round needs a closed gate again, or its refresh would be answered before all
        // ten requests had been refused.
        account.closeGate();
    }
}

TEST_F(TokenConcurrencyTest, ASignInDuringARefreshWaitsForIt)
{
    storeSignedIn(testNowSeconds - 10);
    const auto tokens = repository();
    account.failNext("/api/token/refresh/", FakeAccountServer::Failure{0, {}, true, false});

    auto refresh = tokens->validAccessToken();
    // The refresh must have reached the server before the sign-in starts, otherwise the order
    // under test would not be fixed.
    ASSERT_TRUE(spinUntil([&] { return account.countOf("/api/token/refresh/") == 1; }));
    auto signIn = tokens->loginSync(QStringLiteral("ana"), QStringLiteral("pw-ana"));
    EXPECT_EQ(account.countOf("/api/token/"), 0);

    account.openGate();
    const std::optional<QString> refreshed = wait(std::move(refresh));
    wait(std::move(signIn));
    // The sign-in's request appears only after the refresh has been answered. If the two
    // overlapped, a late refresh could overwrite the newer pair.
    EXPECT_EQ(account.events(), (std::vector<std::string>{"> /api/token/refresh/", "< /api/token/refresh/",
                                                          "> /api/token/", "< /api/token/"}));
    // The sign-in's pair is the one kept.
    EXPECT_NE(tokens->storedAccessToken(), refreshed);
    EXPECT_EQ(secrets->values().value(tokenkeys::accessToken), tokens->storedAccessToken());
    EXPECT_TRUE(account.isGoodAccess(tokens->storedAccessToken()->toStdString()));
}

TEST_F(TokenConcurrencyTest, AFailedRefreshLeavesTheStoredTokens)
{
    storeSignedIn(testNowSeconds - 10);
    const QMap<QString, QString> before = secrets->values();
    const auto tokens = repository();
    account.failNext("/api/token/refresh/", 401, R"({"detail":"Token is blacklisted"})");
    // Even a refusal of the refresh token itself only reaches the caller as an error; it does not
    // sign the user out.
    EXPECT_EQ(failure<net::HttpError>(tokens->validAccessToken()).statusCode(), 401);
    EXPECT_EQ(secrets->values(), before);
    EXPECT_EQ(tokens->storedAccessToken(), before.value(tokenkeys::accessToken));
}

TEST_F(TokenConcurrencyTest, TokensRefreshedAfterASignOutAreDropped)
{
    storeSignedIn(testNowSeconds - 10);
    const auto tokens = repository();
    account.failNext("/api/token/refresh/", FakeAccountServer::Failure{0, {}, true, false});

    auto refresh = tokens->validAccessToken();
    ASSERT_TRUE(spinUntil([&] { return account.countOf("/api/token/refresh/") == 1; }));
    // The gate is still closed, so clearLogin must finish without waiting for the refresh, unlike
    // loginSync; if it waited, this line would never return.
    wait(tokens->clearLogin());
    account.openGate();
    // The server does answer with a new pair, but the login it belonged to is gone. Storing it
    // would sign the user in again, so the waiting caller gets a StateError and only the master
    // key remains.
    EXPECT_THROW(wait(std::move(refresh)), StateError);
    EXPECT_EQ(tokens->storedAccessToken(), std::nullopt);
    EXPECT_EQ(secretKeys(), QSet<QString>{tokenkeys::masterKey});
}
