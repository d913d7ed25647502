// The signed-in user's state: its operations, and the start-up check that StartupDuties runs once, on a scope as
// the program makes it (fake clock, hand-run scheduler) against the fake account server: only a refusal of the
// stored account token signs the user out; a network failure, a server error or an unreadable reply keep the
// sign-in.

#include "catalogue_fixture.h"

#include "account/account_actions.h"
#include "account/user_state.h"
#include "credentials/token_repository.h"
#include "service/sync/sync_providers.h"
#include "support/fake_account_server.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"
#include "task/countdown/countdown_service.h"
#include "task/myday/startup_duties.h"

using namespace zmk;
using namespace zmk::testing;
using zmk::test::FakeAccountServer;

namespace {

class UserStateTest : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        CountdownService::init(*m_store);
        m_account.addUser("ann", "ann@example.org", "pass word ");
    }

    void TearDown() override
    {
        CatalogueTest::TearDown();
        CountdownService::reset();
    }

    void useAccountServer(const QString &uri)
    {
        storeServerAddresses(*m_db, {std::nullopt, std::nullopt, std::nullopt, uri});
        if (m_scope)
            scope().invalidate(serverConfigProvider);
    }

    std::shared_ptr<TokenRepository> tokens()
    {
        return test::waitFor(scope().future(tokenRepositoryProvider), m_scheduler);
    }

    // Signs in through the token repository of a first scope, then starts again on a new scope over the same
    // store and secrets, as the next start of the program.
    void storeSignIn()
    {
        useAccountServer(m_account.url().toString());
        test::waitFor(tokens()->login(QStringLiteral("ann"), QStringLiteral("pass word ")), m_scheduler);
        test::waitFor(tokens()->refreshUserInfo(), m_scheduler);
        m_scope.reset();
    }

    ProfileState profile() { return scope().read(userStateProvider); }

    // Whether the check logged that the user record could not be read.
    bool recordUnread() const
    {
        for (const LogRecord &r : m_log->records())
            if (r.key == QStringLiteral("account") && r.message.startsWith(QStringLiteral("The user record")))
                return true;
        return false;
    }

    // The start-up's duties, run as the root runs them after its first frame (asked twice, run once), then the
    // event loop and the scheduler until `settled`.
    void runStartup(const std::function<bool()> &settled)
    {
        StartupDuties duties(scope());
        duties.schedule([](const std::function<void()> &run) { run(); });
        duties.schedule([](const std::function<void()> &run) { run(); });
        EXPECT_TRUE(test::spinUntil([&] {
            while (m_scheduler.runNext()) {
            }
            return scope().read(tokenRepositoryProvider).hasData() && settled();
        }));
    }

    FakeAccountServer m_account;
};

} // namespace

TEST_F(UserStateTest, OperationsKeepWhatTheyDoNotChangeAndRebuildTheSyncRepository)
{
    int rebuilt = 0;
    UserStateNotifier state([&] { ++rebuilt; });
    EXPECT_EQ(state.state().toString(),
              QStringLiteral("ProfileState(username: , email: , isLoggedIn: false, isEmailVerified: false)"));
    state.setEmailVerified(true);
    state.markSignedIn(QStringLiteral("ann"), QStringLiteral("ann@example.org"));
    EXPECT_EQ(state.state(), (ProfileState{QStringLiteral("ann"), QStringLiteral("ann@example.org"), true, true}));
    state.markSignedOut();
    EXPECT_EQ(state.state(), (ProfileState{QStringLiteral("ann"), QStringLiteral("ann@example.org"), false, true}));
    EXPECT_EQ(rebuilt, 2);

    // In the scope, a sign-in change makes the sync repository build again.
    scope().read(syncRepositoryProvider);
    const qsizetype before = m_observer.events.filter(QStringLiteral("syncRepositoryProvider")).size();
    scope().notifier(userStateProvider)->plain().markSignedIn(QStringLiteral("ann"), QString());
    scope().read(syncRepositoryProvider);
    EXPECT_GT(m_observer.events.filter(QStringLiteral("syncRepositoryProvider")).size(), before);
}

TEST_F(UserStateTest, WithoutAnAccountServerStartUpLeavesTheStateAlone)
{
    runStartup([] { return true; });
    EXPECT_EQ(profile(), ProfileState());
    EXPECT_EQ(m_account.countOf("/api/auth/user/"), 0);
}

TEST_F(UserStateTest, StartUpTakesTheStoredUserAndChecksItOnce)
{
    storeSignIn();
    // The stored flag is behind the server's.
    m_store->setBool(tokenkeys::emailVerified, false);
    const int before = m_account.countOf("/api/auth/user/");
    runStartup([&] { return profile().isEmailVerified; });
    EXPECT_EQ(profile(), (ProfileState{QStringLiteral("ann"), QStringLiteral("ann@example.org"), true, true}));
    EXPECT_EQ(m_account.countOf("/api/auth/user/"), before + 1);
}

TEST_F(UserStateTest, OnlyARefusedTokenSignsOutAtStartUp)
{
    struct Case
    {
        const char *what;
        int status;
        std::string body;
        bool signedIn;
    };
    const Case cases[] = {
        {"unknown token", 401, R"({"detail":"Invalid token."})", false},
        {"inactive account", 403, R"({"detail":"User inactive or deleted."})", false},
        {"server error", 500, R"({"detail":"oops"})", true},
        {"bad gateway without a body", 502, "", true},
        {"unreadable reply", 200, "not json", true},
        {"a reply without the user's fields", 200, R"({"unexpected":true})", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        storeSignIn();
        m_account.failNext("/api/auth/user/", c.status, c.body);
        m_log->clear();
        runStartup([&] { return !profile().isLoggedIn || recordUnread(); });
        EXPECT_EQ(profile().isLoggedIn, c.signedIn);
        EXPECT_EQ(profile().username, QStringLiteral("ann"));
        m_scope.reset();
    }
}

TEST_F(UserStateTest, AnAccountServerThatCannotBeReachedKeepsTheSignIn)
{
    storeSignIn();
    // A loopback port nothing listens on any more.
    QUrl gone;
    {
        test::FakeHttpServer closed;
        closed.start();
        gone = closed.url();
        closed.stop();
    }
    useAccountServer(gone.toString());
    runStartup([&] { return !profile().isLoggedIn || recordUnread(); });
    EXPECT_TRUE(profile().isLoggedIn);
    EXPECT_EQ(profile().username, QStringLiteral("ann"));
}

TEST_F(UserStateTest, SigningOutWithoutAnAccountServerStillSignsOutAndReplacesTheSyncRepository)
{
    scope().notifier(userStateProvider)->plain().markSignedIn(QStringLiteral("ann"), QString());
    const std::shared_ptr<sync::SyncRepository> before = scope().read(syncRepositoryBaseProvider);
    test::waitFor(signOutOfAccount(scope()), m_scheduler);
    EXPECT_FALSE(profile().isLoggedIn);
    EXPECT_EQ(profile().username, QStringLiteral("ann"));
    EXPECT_NE(scope().read(syncRepositoryBaseProvider), before);
}
