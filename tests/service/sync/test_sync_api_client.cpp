#include "service/sync/sync_api_client.h"

#include "credentials/token_test_fixture.h"
#include "support/fake_sync_server.h"
#include "support/qt_app_environment.h"
#include "support/record_printing.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::sync;
using namespace std::chrono_literals;
using zmk::test::FakeSyncServer;

namespace {

const std::string refused = "Given token not valid for any token type";

QCoro::Task<std::pair<MeResponse, MeResponse>> both(QCoro::Task<MeResponse> first, QCoro::Task<MeResponse> second)
{
    MeResponse a = co_await std::move(first);
    MeResponse b = co_await std::move(second);
    co_return std::pair<MeResponse, MeResponse>(std::move(a), std::move(b));
}

// A device of the signed-in user "ana" against the fake sync server, which takes the fake account server's access
// tokens while they are good by its own clock. The token repository's waits pass at once; the time limits of the
// sync requests wait on `limits` until a test runs them.
class SyncApiClientTest : public test::TokenFixture
{
protected:
    std::shared_ptr<SyncApiClient> client(std::optional<QString> clientId = std::nullopt,
                                          const QString &url = QString())
    {
        tokens = repository();
        SyncApiClient::Options options;
        options.scheduler = &limits;
        options.logger = logger;
        return SyncApiClient::create(url.isEmpty() ? sync.url().toString() : url, std::move(clientId),
                                     QStringLiteral("zelmarik"), tokens->bearerTokens(), options);
    }

    // A stored access token that the token repository counts as expired (it expires within the minute) and that the
    // sync server refuses (its clock is past the expiry): the next request is refused and refreshed.
    void storeExpiredAccess()
    {
        storeSignedIn(test::testNowSeconds + 30);
        account.setNow(test::testNowSeconds + 100);
    }

    // The requests the sync server received on a path.
    std::vector<test::FakeHttpServer::Seen> seen(const std::string &path) const
    {
        std::vector<test::FakeHttpServer::Seen> out;
        for (const auto &request : const_cast<FakeSyncServer &>(sync).http().requests())
            if (request.path == path)
                out.push_back(request);
        return out;
    }

    int refreshes() const { return account.countOf("/api/token/refresh/"); }

    FakeSyncServer sync{[this](const std::string &token) { return account.userOfGoodAccess(token); }};
    ManualScheduler limits;
    std::shared_ptr<TokenRepository> tokens;
};

} // namespace

TEST_F(SyncApiClientTest, TheServerAddressMustBeAWebAddressThatMayCarryTokens)
{
    EXPECT_EQ(syncServerUrl(QStringLiteral(" https://sync.example.com/base ")),
              QUrl(QStringLiteral("https://sync.example.com/base")));
    EXPECT_NO_THROW(syncServerUrl(QStringLiteral("http://127.0.0.1:8080")));
    for (const char *bad : {"", "sync.example.com", "ftp://sync.example.com", "https://"})
        EXPECT_THROW(syncServerUrl(QString::fromLatin1(bad)), FormatError) << bad;
    EXPECT_THROW(syncServerUrl(QStringLiteral("http://sync.example.com")), StateError);
}

TEST_F(SyncApiClientTest, RequestsCarryTheClientIdOnceRegisteredAndTheTokenWhileOneIsHeld)
{
    // Signed out: neither header, and the server's refusal is the reply's message.
    auto signedOut = client();
    const MeResponse refusedMe = wait(signedOut->getMe());
    EXPECT_FALSE(refusedMe.success);
    EXPECT_EQ(refusedMe.msg, QString::fromStdString(refused));
    ASSERT_EQ(seen("/v1/me").size(), 1u);
    EXPECT_EQ(seen("/v1/me")[0].header("Authorization"), "");
    EXPECT_EQ(seen("/v1/me")[0].header("Client-Id"), "");

    storeSignedIn();
    auto device = client();
    const RegisterRequest registration = RegisterRequest::ofThisDevice();
    const RegisterResponse registered = wait(device->registerDevice(registration));
    EXPECT_FALSE(registered.clientId.isEmpty());
    EXPECT_EQ(device->clientId(), registered.clientId);
    const auto posts = seen("/v1/clients");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].header("Authorization"), "Bearer " + tokens->storedAccessToken()->toStdString());
    EXPECT_EQ(posts[0].header("Client-Id"), "");
    EXPECT_EQ(nlohmann::json::parse(posts[0].body)["app_version"], "0.8.27");

    const ClientResponse listed = wait(device->listClients());
    ASSERT_TRUE(listed.success);
    EXPECT_EQ(listed.clients, (QList<Client>{{registered.clientId, QStringLiteral("Device ") + registered.clientId}}));
    EXPECT_EQ(seen("/v1/clients").back().header("Client-Id"), registered.clientId.toStdString());

    // The log names the requests, never a token.
    bool logged = false;
    for (const auto &line : logs->records()) {
        EXPECT_FALSE(line.message.contains(*tokens->storedAccessToken()));
        logged |= line.message.startsWith(QLatin1String("GET /v1/clients 200"));
    }
    EXPECT_TRUE(logged);
}

TEST_F(SyncApiClientTest, TheAccountReplyIsReadWithItsDevices)
{
    storeSignedIn();
    sync.setAccount("ana", FakeSyncServer::Account{"pro", std::vector<std::string>{"beta"}, 5, 2048, 17});
    const std::string laptop = sync.addDevice("ana", "Laptop");
    const MeResponse me = wait(client(QString::fromStdString(laptop))->getMe());
    EXPECT_EQ(me, (MeResponse{true, QStringLiteral("pro"), QStringList{QStringLiteral("beta")}, 5, 2048, 17, 1,
                              QList<Client>{{QString::fromStdString(laptop), QStringLiteral("Laptop")}},
                              std::nullopt}));
}

TEST_F(SyncApiClientTest, ARefusedRequestIsRefreshedOnceAndRepeatedWithTheNewToken)
{
    storeExpiredAccess();
    const QString stale = *repository()->storedAccessToken();
    auto device = client(QStringLiteral("dev-1"));
    const MeResponse me = wait(device->getMe());
    EXPECT_TRUE(me.success) << me.toString().toStdString();
    EXPECT_EQ(refreshes(), 1);
    const auto requests = seen("/v1/me");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + stale.toStdString());
    EXPECT_NE(*tokens->storedAccessToken(), stale);
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer " + tokens->storedAccessToken()->toStdString());
    EXPECT_EQ(requests[1].header("Client-Id"), "dev-1");
    EXPECT_EQ(device->refreshBackoff(), 1000ms);
}

TEST_F(SyncApiClientTest, TwoRequestsRefusedTogetherShareOneRefresh)
{
    storeExpiredAccess();
    auto device = client();
    auto [first, second] = wait(both(device->getMe(), device->getMe()));
    EXPECT_TRUE(first.success);
    EXPECT_TRUE(second.success);
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(seen("/v1/me").size(), 4u); // two refused, two repeated
}

TEST_F(SyncApiClientTest, ATokenTheServerRefusesThoughItIsNotExpiredIsRepeatedOnceAndThenPassedOn)
{
    storeSignedIn();
    auto device = client();
    ASSERT_TRUE(wait(device->getMe()).success);
    sync.refuseSeenTokens();
    const MeResponse me = wait(device->getMe());
    EXPECT_FALSE(me.success);
    EXPECT_EQ(me.msg, QString::fromStdString(refused));
    EXPECT_EQ(refreshes(), 0); // the stored token is still good by its expiry: it is sent again as it is
    const auto requests = seen("/v1/me");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].header("Authorization"), requests[2].header("Authorization"));
}

TEST_F(SyncApiClientTest, AServerThatRefusesEveryTokenItHasSeenTakesTheRefreshedOne)
{
    // The stored token is near its expiry for the device and still good for the server.
    storeSignedIn(test::testNowSeconds + 30);
    auto device = client();
    ASSERT_TRUE(wait(device->getMe()).success);
    EXPECT_EQ(refreshes(), 0);

    sync.refuseSeenTokens();
    EXPECT_TRUE(wait(device->getMe()).success);
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(seen("/v1/me").size(), 3u);
}

TEST_F(SyncApiClientTest, ForbiddenAndServerErrorsArePassedOnUntouched)
{
    storeSignedIn();
    auto device = client();
    sync.failNext("GET", "/v1/me", 403, R"({"detail":"Sync is not part of your plan"})");
    sync.failNext("GET", "/v1/clients", 500, "<html>down</html>");
    sync.failNext("DELETE", "/v1/clients/", 503, R"({"detail":{"reason":"maintenance"}})");

    EXPECT_EQ(wait(device->getMe()), MeResponse::failed(QStringLiteral("Sync is not part of your plan")));
    const ClientResponse listed = wait(device->listClients());
    EXPECT_FALSE(listed.success);
    EXPECT_TRUE(listed.clients.isEmpty());
    EXPECT_TRUE(listed.msg->startsWith(QLatin1String("HTTP 500"))) << listed.msg->toStdString();
    // A "detail" that is no text is its JSON text.
    EXPECT_EQ(wait(device->deleteClient(QStringLiteral("c-1"))),
              DeleteResponse::failed(QStringLiteral(R"({"reason":"maintenance"})")));

    EXPECT_EQ(refreshes(), 0);
    EXPECT_EQ(seen("/v1/me").size(), 1u);
    EXPECT_EQ(seen("/v1/clients").size(), 1u);
    EXPECT_EQ(device->refreshBackoff(), 1000ms);
}

TEST_F(SyncApiClientTest, FailedRefreshesLengthenTheCoolDownUpTo32SecondsAndASuccessEndsIt)
{
    storeExpiredAccess();
    auto device = client();
    const std::vector<std::chrono::milliseconds> expected = {2s, 4s, 8s, 16s, 32s, 32s};
    for (const auto cooldown : expected) {
        account.failNext("/api/token/refresh/", 500, R"({"detail":"account server down"})");
        const int before = refreshes();
        const MeResponse me = wait(device->getMe());
        EXPECT_FALSE(me.success);
        EXPECT_EQ(me.msg, QString::fromStdString(refused)); // the first refusal, not the refresh's failure
        EXPECT_EQ(refreshes(), before + 1);
        EXPECT_EQ(device->refreshBackoff(), cooldown);

        // Within the cool-down a refusal is passed on without a refresh.
        clock.advanceMicros(std::chrono::microseconds(cooldown).count() - 1000);
        EXPECT_FALSE(wait(device->getMe()).success);
        EXPECT_EQ(refreshes(), before + 1);
        clock.advanceMicros(1000);
    }
    EXPECT_TRUE(wait(device->getMe()).success);
    EXPECT_EQ(device->refreshBackoff(), 1000ms);

    // A new client starts without a cool-down.
    EXPECT_EQ(client()->refreshBackoff(), 1000ms);
}

TEST_F(SyncApiClientTest, DeletingADeviceAndFindingItUnknownBothCountAsDone)
{
    storeSignedIn();
    const std::string own = sync.addDevice("ana", "This laptop");
    const std::string other = sync.addDevice("ana", "Phone");
    auto device = client(QString::fromStdString(own));

    EXPECT_EQ(wait(device->deleteClient(QString::fromStdString(other))), (DeleteResponse{true, std::nullopt}));
    EXPECT_EQ(device->clientId(), QString::fromStdString(own));
    EXPECT_EQ(sync.devices("ana").size(), 1u);

    // Unknown to the server: done. The id is one path segment, whatever it holds.
    EXPECT_EQ(wait(device->deleteClient(QStringLiteral("gone/../x"))), DeleteResponse::clientNotFound());
    EXPECT_EQ(device->clientId(), QString::fromStdString(own));
    EXPECT_EQ(sync.devices("ana").size(), 1u);

    EXPECT_EQ(wait(device->deleteClient(QString::fromStdString(own))), (DeleteResponse{true, std::nullopt}));
    EXPECT_EQ(device->clientId(), std::nullopt);

    auto again = client(QString::fromStdString(own));
    EXPECT_EQ(wait(again->deleteClient(QString::fromStdString(own))), DeleteResponse::clientNotFound());
    EXPECT_EQ(again->clientId(), std::nullopt);
}

TEST_F(SyncApiClientTest, ARegistrationThatFailsRaisesItsTextAndAnEmptyIdIsNotTaken)
{
    storeSignedIn();
    sync.setAccount("ana", FakeSyncServer::Account{"user", std::nullopt, 1});
    sync.addDevice("ana", "Old phone");
    auto device = client();
    const RegisterRequest registration = RegisterRequest::ofThisDevice();
    try {
        wait(device->registerDevice(registration));
        ADD_FAILURE() << "the registration did not fail";
    } catch (const net::ApiFailure &e) {
        // The server's detail with its status.
        EXPECT_EQ(e.message(), QStringLiteral("Device limit reached"));
        EXPECT_EQ(e.toString(), QStringLiteral("ApiFailure: Device limit reached (status: %1)").arg(e.status()));
        EXPECT_GE(e.status(), 400);
    }
    EXPECT_EQ(device->clientId(), std::nullopt);

    sync.failNext("POST", "/v1/clients", 201, R"({"client_id": "", "server_time": 5, "cursor": 0})");
    EXPECT_EQ(wait(device->registerDevice(registration)), (RegisterResponse{QString(), 5, 0}));
    EXPECT_EQ(device->clientId(), std::nullopt);

    // A reply without a text id does not read.
    sync.failNext("POST", "/v1/clients", 201, R"({"client_id": 7, "server_time": 5, "cursor": 0})");
    EXPECT_THROW(wait(device->registerDevice(registration)), FormatError);
    EXPECT_EQ(device->clientId(), std::nullopt);
}

TEST_F(SyncApiClientTest, AnAddressWithAPathOfItsOwnStillReachesTheEndpointsAtTheRoot)
{
    storeSignedIn();
    auto device = client(std::nullopt, sync.url(QStringLiteral("/sync/api/?x=1")).toString());
    EXPECT_EQ(device->endpoint(syncpaths::me), sync.url(QStringLiteral("/v1/me")));
    EXPECT_TRUE(wait(device->getMe()).success);
    EXPECT_EQ(seen("/v1/me").size(), 1u);
}

TEST_F(SyncApiClientTest, AReplyHeldPastTheTimeLimitGivesTheFailedReply)
{
    storeSignedIn();
    auto device = client();
    sync.failNext("GET", "/v1/me", FakeSyncServer::Failure{0, {}, true});
    // The limit passes once the server holds the request and the client has had the time to learn that its
    // request went out (the network thread tells it through the event loop, possibly after the server has it).
    int ticksHeld = 0;
    const MeResponse me = test::waitFor(device->getMe(), [&] {
        scheduler.runNext();
        if (sync.countOf("GET", "/v1/me") == 1 && ++ticksHeld == 200)
            limits.runNext();
    });
    EXPECT_EQ(me, MeResponse::failed(QStringLiteral("Receiving the reply timed out")));
    EXPECT_EQ(limits.delays().front(), 30000ms); // every call has the 30 s transfer limit
    sync.openGate();
}

TEST_F(SyncApiClientTest, AReplyCutShortIsAFormatErrorOfTheCaller)
{
    storeSignedIn();
    auto device = client();
    sync.failNext("GET", "/v1/me", FakeSyncServer::Failure{0, {}, false, true});
    EXPECT_THROW(wait(device->getMe()), FormatError);
    // The next reply is whole again.
    EXPECT_TRUE(wait(device->getMe()).success);
}

TEST_F(SyncApiClientTest, CloseOnlyMarksTheClient)
{
    storeSignedIn();
    auto device = client();
    EXPECT_FALSE(device->isClosed());
    device->close();
    EXPECT_TRUE(device->isClosed());
    EXPECT_EQ(device->appId(), QStringLiteral("zelmarik"));
}
