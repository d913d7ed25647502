/*
 * Drives TokenRepository against a fake account server and checks, after each operation, the
 * server's requests, the keys left in the preferences and in the secret store, and the signed-in
 * state. Most tests fill the stores with storeSignedIn and then build a repository, which reads
 * them when it is loaded; a change made directly in a store therefore needs a new repository to be
 * seen. Failures are queued on the server with failNext before the call that should meet them.
 * Waiting times are read from the fixture's scheduler, not measured. The last test covers the
 * expiry rule that decides when an access token is refreshed.
 */
#include "token_test_fixture.h"

#include "credentials/jwt.h"
#include "credentials/master_key.h"
#include "platform/secrets/file_secret_store.h"
#include "support/qt_app_environment.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zmk;
using namespace zmk::test;

namespace {

using Keys = QSet<QString>;

// The complete key sets that storeSignedIn leaves behind. Tests compare against them to show that
// nothing was removed, so a key added to the signed-in state has to be added here too.
const Keys allPreferences{tokenkeys::username, tokenkeys::email, tokenkeys::emailVerified};
const Keys allSecrets{tokenkeys::accountToken, tokenkeys::accessToken, tokenkeys::refreshToken, tokenkeys::masterKey};

class TokenRepositoryTest : public TokenFixture
{};

} // namespace

TEST_F(TokenRepositoryTest, SignInKeepsTheAccountTokenInTheSecretStoreOnly)
{
    // An address with a path of its own: requests go to the endpoint paths on that server.
    const auto tokens = repository(account.url(QStringLiteral("/accounts/v2/")));
    // Empty stores mean signed out; the account token written by the login below is what changes
    // that.
    EXPECT_FALSE(tokens->isLoggedIn());

    wait(tokens->login(QStringLiteral("ana"), QStringLiteral("pw-ana")));
    EXPECT_TRUE(tokens->isLoggedIn());
    EXPECT_EQ(tokens->username(), QStringLiteral("ana"));
    EXPECT_EQ(prefs->getString(tokenkeys::username), QStringLiteral("ana"));
    EXPECT_TRUE(secrets->values().value(tokenkeys::accountToken).startsWith(QStringLiteral("key-")));
    // The whole key set is compared, so a token written to the preferences by mistake would fail
    // here as well.
    EXPECT_EQ(preferenceKeys(), Keys{tokenkeys::username});

    // Exactly one request: signing in does not fetch the user record, which is why no e-mail is
    // stored yet.
    const auto seen = account.http().requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/api/auth/login/");
    EXPECT_EQ(nlohmann::json::parse(seen[0].body), (nlohmann::json{{"username", "ana"}, {"password", "pw-ana"}}));

    // The next repository of the same stores is signed in.
    EXPECT_TRUE(repository()->isLoggedIn());
}

TEST_F(TokenRepositoryTest, RefusedSignInsTellWhy)
{
    const auto tokens = repository();
    const auto fieldErrors =
        failure<AuthFieldErrorsException>(tokens->login(QStringLiteral("ana"), QStringLiteral("wrong")));
    EXPECT_EQ(fieldErrors.message(), QStringLiteral("non_field_errors: Unable to log in with provided credentials."));
    EXPECT_FALSE(tokens->isLoggedIn());
    // The name is written before the request and stays.
    EXPECT_EQ(prefs->getString(tokenkeys::username), QStringLiteral("ana"));

    // A success status is not enough: a reply without a key is refused, and its message differs
    // from the one for a wrong password.
    account.failNext("/api/auth/login/", 200, "{}");
    EXPECT_EQ(failure<Error>(tokens->login(QStringLiteral("bo"), QStringLiteral("pw"))).message(),
              QStringLiteral("Login failed: invalid credentials"));
    EXPECT_FALSE(tokens->isLoggedIn());
    EXPECT_EQ(prefs->getString(tokenkeys::username), QStringLiteral("bo"));

    // A reply that is no JSON object passes on as the HTTP client's failure, with the answer's status.
    account.failNext("/api/auth/login/", 502, "\"bad gateway\"");
    const auto refused = failure<net::ApiFailure>(tokens->login(QStringLiteral("ana"), QStringLiteral("pw-ana")));
    EXPECT_EQ(refused.statusCode(), 502);
    EXPECT_EQ(refused.status(), 502);
    EXPECT_EQ(refused.toString(),
              QStringLiteral("ApiFailure: ") + refused.message() + QStringLiteral(" (status: 502)"));
    // None of the three refused sign-ins may leave a token behind, whatever the kind of failure.
    EXPECT_TRUE(secrets->values().isEmpty());
}

TEST_F(TokenRepositoryTest, RegistrationStoresTheNameButDoesNotSignIn)
{
    const auto tokens = repository();
    wait(tokens->registerAccount(QStringLiteral("cy"), QStringLiteral("cy@example.com"), QStringLiteral("pw-cy")));
    EXPECT_TRUE(account.hasUser("cy"));
    // The server's reply carries a key, yet only the name and the e-mail are stored, so a separate
    // login is needed to be signed in.
    EXPECT_FALSE(tokens->isLoggedIn());
    EXPECT_EQ(prefs->getString(tokenkeys::username), QStringLiteral("cy"));
    EXPECT_EQ(prefs->getString(tokenkeys::email), QStringLiteral("cy@example.com"));
    EXPECT_FALSE(secrets->values().contains(tokenkeys::accountToken));
    EXPECT_TRUE(tokens->accountClient().token().has_value()); // the key stays in the client only
    const nlohmann::json sent = nlohmann::json::parse(account.http().requests().back().body);
    // The one password is sent twice, as password1 and password2, because the endpoint expects a
    // confirmation.
    EXPECT_EQ(sent, (nlohmann::json{{"username", "cy"},
                                    {"email", "cy@example.com"},
                                    {"password1", "pw-cy"},
                                    {"password2", "pw-cy"}}));

    account.failNext("/api/auth/registration/", 400,
                     R"({"username":["Too short.","Taken."],"email":"Enter a valid e-mail address."})");
    // Messages of one field are joined with "; " and fields with a line break; a field holding a
    // plain text instead of a list counts as one message.
    EXPECT_EQ(failure<AuthFieldErrorsException>(
                  tokens->registerAccount(QStringLiteral("d"), QStringLiteral("d@"), QStringLiteral("pw")))
                  .message(),
              QStringLiteral("username: Too short.; Taken.\nemail: Enter a valid e-mail address."));

    account.failNext("/api/auth/registration/", 201, R"({"key":null})");
    EXPECT_EQ(failure<Error>(tokens->registerAccount(QStringLiteral("ed"), QStringLiteral("ed@example.com"),
                                                     QStringLiteral("pw")))
                  .message(),
              QStringLiteral("Register failed"));
    // Still the name of the successful registration: neither "d" nor "ed" was stored. Registration
    // writes the name after the server's reply, whereas login writes it before the request.
    EXPECT_EQ(prefs->getString(tokenkeys::username), QStringLiteral("cy"));
}

TEST_F(TokenRepositoryTest, TheUserRecordClearsTheLoginOnlyWhenTheServerRefusesTheToken)
{
    struct Case
    {
        const char *name;
        int status;
        std::string body;
        bool clears;
    };
    // Clearing needs both a 401 or 403 and a detail text in the body. The 500 has the text but the
    // wrong status, and the last case has the status but no text, so both keep the stored login.
    const Case cases[] = {
        {"unknown token", 401, R"({"detail":"Invalid token."})", true},
        {"inactive account", 403, R"({"detail":"This account is inactive."})", true},
        {"server failure", 500, R"({"detail":"database is down"})", false},
        {"refusal without detail", 401, R"({"message":"no"})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new stores, so that keys cleared by one case cannot hide what the next
        // one does.
        prefs = std::make_shared<MemoryPreferences>();
        secrets = std::make_shared<RecordingSecretStore>();
        storeSignedIn();
        const auto tokens = repository();
        ASSERT_TRUE(tokens->isLoggedIn());
        account.failNext("/api/auth/user/", c.status, c.body);
        try {
            wait(tokens->refreshUserInfo());
            ADD_FAILURE() << "no failure";
        } catch (const AccountUnavailableException &e) {
            // The exception type tells the two refusals apart: 403 arrives as
            // AccountUnavailableException and 401 as AuthDetailException. Both carry the server's
            // detail text as their message.
            EXPECT_EQ(c.status, 403);
            EXPECT_EQ(e.message(), QStringLiteral("This account is inactive."));
        } catch (const AuthDetailException &e) {
            EXPECT_EQ(c.status, 401);
            EXPECT_EQ(e.message(), QStringLiteral("Invalid token."));
        } catch (const net::HttpError &e) {
            EXPECT_FALSE(c.clears);
            EXPECT_EQ(e.statusCode(), c.status);
        }
        // The repository reports signed out after every failure here, even when the stored tokens
        // stay; a repository loaded later from the same stores can be signed in again.
        EXPECT_FALSE(tokens->isLoggedIn());
        if (c.clears) {
            // The master key survives a cleared login, as do the name and the e-mail; only the
            // verified flag leaves the preferences.
            EXPECT_EQ(secretKeys(), Keys{tokenkeys::masterKey});
            EXPECT_EQ(preferenceKeys(), (Keys{tokenkeys::username, tokenkeys::email}));
        } else {
            EXPECT_EQ(secretKeys(), allSecrets);
            EXPECT_EQ(preferenceKeys(), allPreferences);
        }
    }

    // A connection failure only marks the user signed out.
    storeSignedIn();
    QUrl closed;
    {
        // Starting a server and letting it go out of scope gives an address on this machine where
        // nothing listens any more, so the connection is refused at once.
        FakeHttpServer gone;
        gone.start();
        closed = gone.url();
    }
    const auto offline = repository(closed);
    EXPECT_EQ(failure<net::HttpError>(offline->refreshUserInfo()).kind(), net::HttpErrorKind::connectionError);
    EXPECT_FALSE(offline->isLoggedIn());
    EXPECT_EQ(secretKeys(), allSecrets);

    // Without an account token nothing is asked.
    const int before = account.countOf("/api/auth/user/");
    // Built by hand because it needs empty stores of its own, and for that reason load() has to be
    // called explicitly.
    const auto blank = std::make_shared<TokenRepository>(std::make_shared<MemoryPreferences>(),
                                                         std::make_shared<RecordingSecretStore>(), account.url(),
                                                         scheduler, logger);
    wait(blank->load());
    EXPECT_EQ(failure<StateError>(blank->refreshUserInfo()).message(),
              QStringLiteral("Not authenticated. Call login() or register() first."));
    // The count has not moved, so the StateError is raised before a request is sent.
    EXPECT_EQ(account.countOf("/api/auth/user/"), before);
}

TEST_F(TokenRepositoryTest, TheUserRecordIsReadWithItsDefaults)
{
    storeSignedIn();
    const auto tokens = repository();
    const UserInfoModel user = wait(tokens->refreshUserInfo());
    EXPECT_EQ(user, (UserInfoModel{1, QStringLiteral("ana"), QStringLiteral("ana@example.com"), QString(),
                                   QStringLiteral("Doe"), true, QStringLiteral("user"), {}}));
    EXPECT_EQ(user.toString(), QStringLiteral("UserInfoModel(pk: 1, username: ana, email: ana@example.com, firstName: , "
                                            "lastName: Doe, emailVerified: true, role: user, tags: [])"));
    EXPECT_TRUE(tokens->isLoggedIn());
    // Reading the record also stores the verified flag, so that the next start knows it without
    // asking the server.
    EXPECT_EQ(prefs->getBool(tokenkeys::emailVerified), true);
    EXPECT_EQ(tokens->emailVerified(), true);

    // A real pk is cut, not rounded: 4.9 becomes 4. The names and the verified flag are absent
    // here and take their defaults, empty text and false.
    const UserInfoModel tagged = UserInfoModel::fromJson(
        Json::parse(R"({"pk":4.9,"username":"u","email":"e","role":"admin","tags":["a","b"]})"));
    EXPECT_EQ(tagged.pk, 4);
    EXPECT_EQ(tagged.tags, (QStringList{"a", "b"}));
    // Writing puts the defaults in explicitly, under the server's snake-case names, so the output
    // has more fields than the input had.
    EXPECT_EQ(dumpJson(tagged.toJson()), QStringLiteral(R"({"pk":4,"username":"u","email":"e","first_name":"",)"
                                                        R"("last_name":"","email_verified":false,"role":"admin",)"
                                                        R"("tags":["a","b"]})"));
    // A tag that is no text refuses the whole record instead of being skipped or converted.
    EXPECT_THROW(UserInfoModel::fromJson(Json::parse(R"({"pk":1,"username":"u","email":"e","tags":[1]})")),
                 FormatError);
}

TEST_F(TokenRepositoryTest, EachOperationLeavesItsKeysInTheStores)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<void>(TokenRepository &)> run;
        Keys preferences;
        Keys secrets;
        bool loggedIn;
    };
    // The cases share one account server, so their order matters: login needs the user "ana", whom
    // deleteAccount removes. Each case starts from a full sign-in, which is why registering leaves
    // the state signed in although it does not sign in by itself.
    const Case cases[] = {
        {"login",
         [](TokenRepository &t) { return t.login(QStringLiteral("ana"), QStringLiteral("pw-ana")); },
         allPreferences, allSecrets, true},
        {"register",
         [](TokenRepository &t) {
             return t.registerAccount(QStringLiteral("fay"), QStringLiteral("fay@example.com"), QStringLiteral("p"));
         },
         allPreferences, allSecrets, true},
        {"clearLogin", [](TokenRepository &t) { return t.clearLogin(); },
         Keys{tokenkeys::username, tokenkeys::email}, Keys{tokenkeys::masterKey}, false},
        {"logout", [](TokenRepository &t) { return t.logout(); }, Keys{tokenkeys::username, tokenkeys::email},
         Keys{tokenkeys::masterKey}, false},
        {"deleteAccount",
         [](TokenRepository &t) { return t.deleteAccount(QStringLiteral("pw-ana"), QStringLiteral("ana")); }, Keys{},
         Keys{tokenkeys::masterKey}, false},
        {"clearSyncTokens", [](TokenRepository &t) { return t.clearSyncTokens(); }, allPreferences,
         Keys{tokenkeys::accountToken, tokenkeys::masterKey}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prefs = std::make_shared<MemoryPreferences>();
        secrets = std::make_shared<RecordingSecretStore>();
        storeSignedIn();
        const auto tokens = repository();
        wait(c.run(*tokens));
        // Signed in follows the account token alone: clearSyncTokens drops the access and refresh
        // tokens and stays signed in, while the operations that drop the account token do not.
        // None of them touches the master key.
        EXPECT_EQ(preferenceKeys(), c.preferences);
        EXPECT_EQ(secretKeys(), c.secrets);
        EXPECT_EQ(tokens->isLoggedIn(), c.loggedIn);
        // Nothing secret ever reaches the preferences or the log.
        for (const LogRecord &record : logs->records())
            EXPECT_FALSE(record.message.contains(QStringLiteral("key-")) ||
                         record.message.contains(QStringLiteral("refresh-")))
                << record.message.toStdString();
    }
    // Checked after the loop because only the server can show that the account itself was deleted,
    // not just the local keys.
    EXPECT_FALSE(account.hasUser("ana"));
}

TEST_F(TokenRepositoryTest, SignOutNeverWaitsLongerThanTenSeconds)
{
    storeSignedIn();
    const auto tokens = repository();
    // The reply is held and the gate is never opened, so the time limit is the only way for logout
    // to finish.
    account.failNext("/api/auth/logout/", FakeAccountServer::Failure{0, {}, true, false});
    wait(tokens->logout());
    // One delay of exactly the limit was asked for. The tokens must be gone all the same, since a
    // server that does not answer may not keep the user signed in.
    EXPECT_EQ(scheduler.delays(), std::vector<std::chrono::milliseconds>{logoutTimeLimit});
    EXPECT_FALSE(tokens->isLoggedIn());
    EXPECT_EQ(secretKeys(), Keys{tokenkeys::masterKey});

    // Without an account token nothing is sent, and the tokens still go.
    storeSignedIn();
    // Leaves the access and refresh tokens without an account token, the state that a sign-in
    // through loginSync alone produces.
    wait(secrets->remove(tokenkeys::accountToken));
    const auto unsent = repository();
    // The logout above has already reached the server, so only the difference counts.
    const int logouts = account.countOf("/api/auth/logout/");
    wait(unsent->logout());
    EXPECT_EQ(account.countOf("/api/auth/logout/"), logouts);
    EXPECT_EQ(secretKeys(), Keys{tokenkeys::masterKey});
}

TEST_F(TokenRepositoryTest, AFailedAccountDeletionKeepsEverything)
{
    storeSignedIn();
    const auto tokens = repository();
    // The server refuses the wrong password with 400, and the refusal has to come before any local
    // key is removed; otherwise the user would lose the login to an account that still exists.
    EXPECT_EQ(failure<net::HttpError>(tokens->deleteAccount(QStringLiteral("wrong"), QStringLiteral("ana")))
                  .statusCode(),
              400);
    EXPECT_EQ(preferenceKeys(), allPreferences);
    EXPECT_EQ(secretKeys(), allSecrets);
    EXPECT_TRUE(tokens->isLoggedIn());
    // The client has dropped its token: account requests fail until the repository is loaded again.
    EXPECT_THROW(wait(tokens->deleteAccount(QStringLiteral("pw-ana"), QStringLiteral("ana"))), StateError);
    // The second call had the right password, but it failed for want of a token in the client, so
    // the server was never asked to delete the account.
    EXPECT_TRUE(account.hasUser("ana"));
}

TEST_F(TokenRepositoryTest, SignInToSyncKeepsBothTokens)
{
    const auto tokens = repository();
    wait(tokens->loginSync(QStringLiteral("ana"), QStringLiteral("pw-ana")));
    // A sync sign-in counts as signed in without an account token.
    EXPECT_TRUE(tokens->isLoggedIn());
    const QString access = secrets->values().value(tokenkeys::accessToken);
    EXPECT_EQ(tokens->storedAccessToken(), access);
    EXPECT_TRUE(account.isGoodAccess(access.toStdString()));
    EXPECT_TRUE(secrets->values().value(tokenkeys::refreshToken).startsWith(QStringLiteral("refresh-")));
    // Unlike login, loginSync does not store the name.
    EXPECT_TRUE(preferenceKeys().isEmpty());

    // A reply without "access" is refused and counted.
    account.failNext("/api/token/", FakeAccountServer::Failure{0, {}, false, true});
    EXPECT_EQ(failure<Error>(tokens->loginSync(QStringLiteral("ana"), QStringLiteral("pw-ana"))).message(),
              QStringLiteral("Failed to get token: invalid response"));
    EXPECT_EQ(tokens->accountClient().tokenFailures(), 1);
    // The reply is checked before anything is stored, so the pair of the earlier sign-in stays
    // usable.
    EXPECT_EQ(tokens->storedAccessToken(), access);

    // The next request waits a second first; its success ends the back-off.
    wait(tokens->loginSync(QStringLiteral("ana"), QStringLiteral("pw-ana")));
    // A single entry for three requests: the first two followed no failure and asked for no delay,
    // and the third followed one failure.
    EXPECT_EQ(scheduler.delays(), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)});
    EXPECT_EQ(tokens->accountClient().tokenFailures(), 0);
}

TEST_F(TokenRepositoryTest, TokenRequestsBackOffAfterFailures)
{
    using std::chrono::milliseconds;
    // The wait doubles from one second: 1, 2, 4 and so on up to 32 at six failures. The seventh
    // would give 64 and is held at 60, and the entry for 20 shows that the limit stays in force
    // for large counts.
    const std::pair<int, milliseconds> waits[] = {
        {0, milliseconds(0)},      {1, milliseconds(1000)},  {2, milliseconds(2000)},  {3, milliseconds(4000)},
        {6, milliseconds(32000)},  {7, milliseconds(60000)}, {20, milliseconds(60000)},
    };
    // Inside this loop the name wait is the expected duration and hides the fixture's helper that
    // runs a task.
    for (const auto &[failures, wait] : waits)
        EXPECT_EQ(AccountApiClient::tokenRequestWait(failures), wait) << failures << " failures";

    // Twenty refused refreshes, then one that succeeds: each waits as the failures before it say.
    storeSignedIn(testNowSeconds - 10);
    const auto tokens = repository();
    account.failNext("/api/token/refresh/", 500, R"({"detail":"busy"})", 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_THROW(wait(tokens->refreshAccessToken()), net::HttpError);
    EXPECT_EQ(tokens->accountClient().tokenFailures(), 20);
    // The twenty-first refresh still waits for the twenty failures before it; its success sets the
    // count back, so the sign-in after it goes out without a delay. Refreshes and sign-ins share
    // that one count.
    wait(tokens->refreshAccessToken());
    wait(tokens->loginSync(QStringLiteral("ana"), QStringLiteral("pw-ana")));

    std::vector<milliseconds> expected;
    // Starts at 1 because the first request follows no failure and records no delay, so 21
    // refreshes give 20 entries.
    for (int failures = 1; failures <= 20; ++failures)
        expected.push_back(AccountApiClient::tokenRequestWait(failures));
    EXPECT_EQ(scheduler.delays(), expected); // nothing more after the success
    EXPECT_EQ(account.countOf("/api/token/refresh/"), 21);
}

TEST_F(TokenRepositoryTest, AValidAccessTokenIsRefreshedOnlyWhenItExpires)
{
    storeSignedIn(testNowSeconds + 3600);
    const auto fresh = repository();
    // With an hour left the stored token is returned as it is, without a request.
    EXPECT_EQ(wait(fresh->validAccessToken()), fresh->storedAccessToken());
    EXPECT_EQ(account.countOf("/api/token/refresh/"), 0);

    storeSignedIn(testNowSeconds + 30); // within the last minute counts as expired
    const auto expiring = repository();
    const std::optional<QString> old = expiring->storedAccessToken();
    const std::optional<QString> renewed = wait(expiring->validAccessToken());
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, old);
    // The new token has to reach the secret store as well, or a restart would begin with the old
    // one.
    EXPECT_EQ(secrets->values().value(tokenkeys::accessToken), *renewed);
    EXPECT_EQ(account.countOf("/api/token/refresh/"), 1);

    // Without a refresh token an expired token gives nothing, and nothing is asked.
    secrets->setValue(tokenkeys::accessToken, QString::fromStdString(FakeAccountServer::jwt(testNowSeconds - 1)));
    // The expired token is still stored. With no refresh token beside it validAccessToken returns
    // an empty result instead of throwing, so callers must check for that.
    wait(secrets->remove(tokenkeys::refreshToken));
    const auto withoutRefresh = repository();
    EXPECT_EQ(wait(withoutRefresh->validAccessToken()), std::nullopt);
    EXPECT_EQ(account.countOf("/api/token/refresh/"), 1);
}

TEST_F(TokenRepositoryTest, SecretsLeftInThePreferencesMoveIntoTheSecretStore)
{
    // The state to be moved: all four secrets in the preferences, next to the name, which belongs
    // there.
    prefs->setString(tokenkeys::accountToken, QStringLiteral("key-old"));
    prefs->setString(tokenkeys::accessToken, QString::fromStdString(FakeAccountServer::jwt(testNowSeconds + 600)));
    prefs->setString(tokenkeys::refreshToken, QStringLiteral("refresh-old"));
    prefs->setString(tokenkeys::masterKey, sampleKeyText());
    prefs->setString(tokenkeys::username, QStringLiteral("ana"));
    // A value the secret store holds already is the newer one.
    secrets->setValue(tokenkeys::refreshToken, QStringLiteral("refresh-newer"));

    const auto tokens = repository();
    EXPECT_TRUE(tokens->isLoggedIn());
    // The old refresh token is deleted too, although its value was not taken over, so no secret is
    // left behind.
    EXPECT_EQ(preferenceKeys(), Keys{tokenkeys::username});
    EXPECT_EQ(secrets->values().value(tokenkeys::accountToken), QStringLiteral("key-old"));
    EXPECT_EQ(secrets->values().value(tokenkeys::refreshToken), QStringLiteral("refresh-newer"));
    EXPECT_EQ(secrets->values().value(tokenkeys::masterKey), sampleKeyText());
    ASSERT_TRUE(tokens->masterKey());
    EXPECT_EQ(formatMasterKeyForDisplay(*tokens->masterKey()), sampleKeyText());

    // A store that cannot keep them leaves them in the file, and they are still read.
    prefs->setString(tokenkeys::accountToken, QStringLiteral("key-stuck"));
    // The store is replaced through the fixture's member, because repository() builds on whatever
    // secrets points to at that moment.
    auto refusing = std::make_shared<RecordingSecretStore>();
    refusing->setFailing(true);
    secrets = refusing;
    const auto stuck = repository();
    // Moving must write first and delete afterwards: when the write fails, the copy in the
    // preferences is the only one, and removing it would sign the user out.
    EXPECT_TRUE(stuck->isLoggedIn());
    EXPECT_TRUE(prefs->contains(tokenkeys::accountToken));
}

TEST_F(TokenRepositoryTest, NoSecretStaysInThePreferencesFile)
{
    // The files of an installation: the preferences file of an older version holding the tokens, and the
    // owner-only secret file.
    QTemporaryDir home;
    const QString preferencesPath = home.filePath(QStringLiteral("Zelmarik/preferences.ini"));
    const QString secretsPath = home.filePath(QStringLiteral("data/secrets/secrets.json"));
    // Tokens issued by the server rather than made-up texts, because the refresh further down has
    // to be accepted.
    const auto [access, refresh] = account.issueTokens("ana");
    {
        // The block ends the life of the first object before a second one opens the same path.
        IniPreferences old(preferencesPath);
        old.setString(tokenkeys::username, QStringLiteral("ana"));
        old.setString(tokenkeys::accountToken, QStringLiteral("key-from-an-old-version"));
        old.setString(tokenkeys::accessToken, QString::fromStdString(access));
        old.setString(tokenkeys::refreshToken, QString::fromStdString(refresh));
        old.setString(tokenkeys::masterKey, sampleKeyText());
    }
    auto ini = std::make_shared<IniPreferences>(preferencesPath);
    auto file = std::make_shared<FileSecretStore>(secretsPath);
    auto tokens = std::make_shared<TokenRepository>(ini, file, account.url(), scheduler, logger);
    wait(tokens->load());
    EXPECT_TRUE(tokens->isLoggedIn());
    EXPECT_TRUE(tokens->masterKey().has_value());

    // A refresh and a new key go to the secret file as well.
    wait(tokens->refreshAccessToken());
    wait(tokens->createMasterKey());
    ini.reset();
    QFile written(preferencesPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // Shows that the file was written and read, so the searches below do not pass merely because
    // the text is empty.
    EXPECT_TRUE(text.contains("zmkUsername"));
    // The literal values cover the secrets that were moved; the prefixes ZMKA- and refresh- also
    // catch the ones created since, whose text is not known in advance.
    for (const QByteArray &secret :
         {QByteArray("key-from-an-old-version"), QByteArray::fromStdString(access), QByteArray::fromStdString(refresh),
          QByteArray("ZMKA-"), QByteArray("refresh-")})
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
    // The other half of the check: the secrets did not just vanish from the preferences. The
    // account token kept its value, while the access token and the key are the renewed ones.
    const QMap<QString, QString> kept = file->values();
    EXPECT_EQ(kept.value(tokenkeys::accountToken), QStringLiteral("key-from-an-old-version"));
    EXPECT_EQ(kept.value(tokenkeys::accessToken), tokens->storedAccessToken());
    EXPECT_EQ(parseMasterKey(kept.value(tokenkeys::masterKey)), tokens->masterKey());
}

TEST_F(TokenRepositoryTest, AStoredKeyThatDoesNotReadIsLeftOut)
{
    // Two ways to be unreadable: a text that does not parse, and a well-formed key of 16 bytes,
    // which parses but has the wrong length.
    for (const QString &text : {QStringLiteral("not a key"), formatMasterKeyForDisplay(QByteArray(16, '\x01'))}) {
        secrets->setValue(tokenkeys::masterKey, text);
        const auto tokens = repository();
        EXPECT_FALSE(tokens->masterKey());
        ASSERT_FALSE(logs->records().isEmpty());
        EXPECT_EQ(logs->records().back().level, LogLevel::warning);
        // The warning may not quote the stored text, which could be most of a real key.
        EXPECT_FALSE(logs->records().back().message.contains(text));
    }

    // The 16-byte key is still in the store, so this also shows that createMasterKey replaces an
    // unusable entry.
    const auto tokens = repository();
    const QByteArray key = wait(tokens->createMasterKey());
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(parseMasterKey(secrets->values().value(tokenkeys::masterKey)), key);
    // A second repository reads the same key back, so the stored text is enough to restore it.
    EXPECT_EQ(repository()->masterKey(), key);
    wait(tokens->clearMasterKey());
    EXPECT_FALSE(tokens->masterKey());
    EXPECT_FALSE(secrets->values().contains(tokenkeys::masterKey));
}

// Expired means that exp lies at most 60 seconds ahead of the clock: 61 is still good, 60 is not.
// Whatever cannot be read counts as expired as well, which sends the caller to a refresh instead
// of using a doubtful token.
TEST(Jwt, CountsAsExpiredFromAMinuteBeforeItsExp)
{
    // The clock takes microseconds, and it is fixed so that the cases at 60 and 61 seconds cannot
    // drift while the test runs.
    FakeClock clock(testNowSeconds * 1'000'000);
    ScopedClock scoped(clock);
    // Builds header, payload and a dummy signature. The cases that come out as not expired show
    // that isJwtExpired does not check the signature; it only reads the payload.
    const auto token = [](const std::string &payload) {
        return QString::fromStdString(FakeAccountServer::base64Url(R"({"alg":"none"})") + "." +
                                      FakeAccountServer::base64Url(payload) + ".sig");
    };
    const auto withExp = [&](qint64 exp) { return token("{\"exp\":" + std::to_string(exp) + "}"); };
    struct Case
    {
        const char *name;
        QString token;
        bool expired;
    };
    // Base64 text never has a length of 4k+1, and "abcde" has 5 characters, so it cannot be
    // decoded. An exp given as text is refused even though its value lies an hour ahead. The
    // largest qint64 guards the arithmetic: scaling it to microseconds would overflow and could
    // make a far date look past.
    const Case cases[] = {
        {"an hour ahead", withExp(testNowSeconds + 3600), false},
        {"61 s ahead", withExp(testNowSeconds + 61), false},
        {"60 s ahead", withExp(testNowSeconds + 60), true},
        {"past", withExp(testNowSeconds - 1), true},
        {"two parts", QStringLiteral("a.b"), true},
        {"payload of length 4k+1", QStringLiteral("a.abcde.c"), true},
        {"no exp", token(R"({"sub":"x"})"), true},
        {"exp as a real", token(R"({"exp":1.7e9})"), true},
        {"exp as a text", token("{\"exp\":\"" + std::to_string(testNowSeconds + 3600) + "\"}"), true},
        {"payload no object", token("[1]"), true},
        {"payload no JSON", token("{"), true},
        {"far future", withExp(std::numeric_limits<qint64>::max()), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isJwtExpired(c.token), c.expired) << c.name;
}
