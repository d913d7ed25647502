// The providers of the signed-in user's credentials in a scope as an entry point makes it: the token repository,
// the encryption helper that follows its key, and the inference client that carries its token only to a server on
// the host of the account or sync server. And the server addresses that start-up writes into the server rows.

#include "catalogue_fixture.h"

#include "credentials/master_key.h"
#include "support/fake_account_server.h"
#include "support/wait.h"

using namespace zmk;
using namespace zmk::testing;
using zmk::test::FakeAccountServer;
using zmk::test::FakeHttpServer;

namespace {

class AccountProvidersTest : public CatalogueTest
{
protected:
    void setServerUri(const char *identity, const QString &uri)
    {
        db::DevicesCompanion values;
        values.uri = uri;
        m_db->update(values, db::Where::equals(QStringLiteral("identity"), QString::fromLatin1(identity)));
        if (m_scope)
            scope().invalidate(serverConfigProvider);
    }

    std::shared_ptr<TokenRepository> tokens()
    {
        return test::waitFor(scope().future(tokenRepositoryProvider), m_scheduler);
    }

    // A day's states asked of the scope's inference client for one plan with a trigger.
    void infer()
    {
        const PlanModel model = PlanModel::fromJson(
            Json::parse(R"({"desc":"p","trigger":[{"pattern":"DateRP"}],"tag":[],"off":false})"));
        const std::shared_ptr<PlanInferClient> client = scope().read(planInferProvider);
        ASSERT_TRUE(client);
        const DateTime start = inBerlin(2024, 5, 10, 8, 0);
        test::waitFor(client->infer({InferencePlanView{Uuid::random(), LinkModel{}, model}}, start, start));
    }
};

// An inference server that answers one day to a request carrying "Bearer <good>", and 401 to any other.
struct InferServer
{
    explicit InferServer(FakeAccountServer &account)
    {
        server.post("/infer_state/", [&account](const httplib::Request &req, httplib::Response &res) {
            const std::string header = req.get_header_value("Authorization");
            if (header.rfind("Bearer ", 0) != 0 || !account.isGoodAccess(header.substr(7))) {
                res.status = 401;
                res.set_content(R"({"detail":"not authorised"})", "application/json");
                return;
            }
            res.set_content(R"([{"date":"d","plan_states":[{"status":1,"code":0,"content":"x"}]}])",
                            "application/json");
        });
        server.start();
    }
    FakeHttpServer server;
};

} // namespace

TEST_F(AccountProvidersTest, TheTokenRepositoryExistsForAnAccountServerThatMayCarryCredentials)
{
    // No account server: none, and the secret store is never asked.
    EXPECT_EQ(tokens(), nullptr);
    EXPECT_TRUE(m_secrets->operations().isEmpty());

    FakeAccountServer account;
    setServerUri(serveridentity::accountServer, account.url().toString());
    const std::shared_ptr<TokenRepository> made = tokens();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->accountServerUri(), account.url());
    EXPECT_FALSE(made->isLoggedIn());
    EXPECT_FALSE(m_secrets->operations().isEmpty());

    // Plain HTTP to another machine never gets a password or a token: no repository, and the reason is logged.
    setServerUri(serveridentity::accountServer, QStringLiteral("http://accounts.example.com/"));
    EXPECT_EQ(tokens(), nullptr);
    ASSERT_FALSE(warnings().isEmpty());
    EXPECT_TRUE(warnings().back().contains(QStringLiteral("plain HTTP"))) << warnings().back().toStdString();

    setServerUri(serveridentity::accountServer, QStringLiteral("https://accounts.example.com/base/"));
    ASSERT_TRUE(tokens());
    EXPECT_TRUE(account.http().requests().empty()); // loading asks no server

    setServerUri(serveridentity::accountServer, QStringLiteral("mailto:someone"));
    EXPECT_THROW(tokens(), FormatError);
}

TEST_F(AccountProvidersTest, WithoutASecretStoreThereIsNoTokenRepository)
{
    FakeAccountServer account;
    setServerUri(serveridentity::accountServer, account.url().toString());
    auto overrides = rootOverrides({m_store, nullptr, m_logger, AppMode::normal});
    overrides.push_back(appDatabaseProvider.overrideWithValue(m_db.get()));
    ProviderContainer bare({.overrides = overrides, .scheduler = &m_scheduler});
    EXPECT_EQ(messageOf<StateError>([&] { test::waitFor(bare.future(tokenRepositoryProvider), m_scheduler); }),
              QStringLiteral("SecretStore must be initialized"));
}

TEST_F(AccountProvidersTest, TheEncryptionHelperFollowsTheMasterKey)
{
    FakeAccountServer account;
    setServerUri(serveridentity::accountServer, account.url().toString());
    EXPECT_EQ(scope().read(secHelperProvider), nullptr); // still loading
    const std::shared_ptr<TokenRepository> first = tokens();
    EXPECT_EQ(scope().read(secHelperProvider), nullptr); // no key

    const QByteArray key = test::waitFor(first->createMasterKey());
    scope().invalidate(tokenRepositoryProvider);
    const std::shared_ptr<TokenRepository> withKey = tokens();
    EXPECT_NE(withKey, first);
    EXPECT_EQ(withKey->masterKey(), key);
    const auto helper = scope().read(secHelperProvider);
    ASSERT_TRUE(helper);
    EXPECT_EQ(sync::EncryptionHelper(key).decryptValue(helper->encryptValue(QStringLiteral("plan"))),
              QStringLiteral("plan"));

    test::waitFor(withKey->clearMasterKey());
    scope().invalidate(tokenRepositoryProvider);
    tokens();
    EXPECT_EQ(scope().read(secHelperProvider), nullptr);
}

TEST_F(AccountProvidersTest, TheInferenceServerGetsTheSyncTokenOnlyOnTheAccountHost)
{
    FakeAccountServer account;
    account.addUser("ana", "ana@example.com", "pw-ana");
    InferServer inference(account);
    setServerUri(serveridentity::inferServer, inference.server.url().toString());
    setServerUri(serveridentity::accountServer, account.url().toString()); // both on 127.0.0.1

    // Signed in to sync with a token the server no longer takes: the refusal is refreshed once and repeated.
    // (The first token's "exp" lies before the test's clock, so this side refreshes it, and the server refuses it.)
    const qint64 clockSeconds = m_clock.nowMicros() / 1'000'000;
    account.setAccessExpiry(clockSeconds - 3600);
    std::shared_ptr<TokenRepository> signedIn = tokens();
    test::waitFor(signedIn->loginSync(QStringLiteral("ana"), QStringLiteral("pw-ana")), m_scheduler);
    const QString first = *signedIn->storedAccessToken();
    account.setNow(clockSeconds);
    account.setAccessExpiry(clockSeconds + 3600);
    ASSERT_TRUE(scope().read(planInferProvider)->service().hasCredentials());
    infer();
    const auto seen = inference.server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer " + first.toStdString());
    EXPECT_EQ(seen[1].header("Authorization"), "Bearer " + signedIn->storedAccessToken()->toStdString());
    EXPECT_EQ(account.countOf("/api/token/refresh/"), 1);

    // An account server elsewhere: the inference server gets no token, and a refusal refreshes nothing.
    setServerUri(serveridentity::accountServer, QStringLiteral("https://accounts.example.com/"));
    ASSERT_TRUE(tokens());
    const std::shared_ptr<PlanInferClient> other = scope().read(planInferProvider);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->service().hasCredentials());
    EXPECT_THROW(infer(), InferRequestError);
    EXPECT_EQ(inference.server.requests().back().header("Authorization"), "");
    EXPECT_EQ(account.countOf("/api/token/refresh/"), 1);
}

TEST_F(AccountProvidersTest, StartUpWritesTheGivenServerAddressesIntoTheRows)
{
    using namespace serveraddresskeys;
    struct Case
    {
        const char *name;
        QMap<QString, QString> preferences;
        QMap<QString, QString> variables;
        ServerAddressChanges expected;
    };
    const QString pref = QStringLiteral("https://pref.example.com");
    const QString env = QStringLiteral("http://127.0.0.1:9100");
    const Case cases[] = {
        {"nothing given", {}, {}, {}},
        {"a preference", {{accountPreference, pref}}, {}, {std::nullopt, std::nullopt, std::nullopt, pref}},
        {"a variable", {}, {{inferVariable, env}}, {env, std::nullopt, std::nullopt, std::nullopt}},
        {"both: the variable wins",
         {{syncPreference, pref}, {syncAppIdPreference, QStringLiteral("app-pref")}},
         {{syncVariable, env}},
         {std::nullopt, env, QStringLiteral("app-pref"), std::nullopt}},
        {"an empty variable clears", {{inferPreference, pref}}, {{inferVariable, QString()}},
         {QString(), std::nullopt, std::nullopt, std::nullopt}},
        {"white space around a value", {{accountPreference, QStringLiteral("  ") + pref + QStringLiteral("\n")}}, {},
         {std::nullopt, std::nullopt, std::nullopt, pref}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferences preferences;
        for (auto it = c.preferences.cbegin(); it != c.preferences.cend(); ++it)
            preferences.setString(it.key(), it.value());
        const ServerAddressChanges changes = serverAddressChanges(preferences, [&c](const QString &name) {
            return c.variables.contains(name) ? std::optional<QString>(c.variables.value(name)) : std::nullopt;
        });
        EXPECT_EQ(changes, c.expected);
    }

    // Written into the rows: a given value replaces the row's, an empty one clears it, the rest stays.
    const ServerConfig before = loadServerConfig(*m_db);
    storeServerAddresses(*m_db, {QString(), env, QStringLiteral("app-7"), std::nullopt});
    const ServerConfig after = loadServerConfig(*m_db);
    EXPECT_EQ(after, before.copyWith([&](ServerConfig &c) {
        c.inferServerUrl = QString();
        c.syncServerUrl = env;
        c.syncServerAppId = QStringLiteral("app-7");
    }));
    // The scope reads the written rows.
    EXPECT_EQ(test::waitFor(scope().future(serverConfigProvider)), after);
}
