#pragma once

// The signed-in user's account and sync credentials: the one holder of the user name, e-mail address and
// e-mail-verified flag (preferences "zmkUsername", "zmkEmail", "zmkEmailVerified"), the account token, the sync
// access and refresh tokens and the end-to-end master key (secret store keys "token4Account", "accessToken4Sync",
// "refreshToken4Sync", "zmkMasterKey"). Secrets live only in the secret store: a value an older version left in the
// preferences file is read once, moved into the secret store and removed from the file.
//
// One object per account server configuration, changed in place: whatever captured it (the sync and inference
// clients' token operations) sees each change at its next call. The writes of one operation are awaited one after
// another in the order given below. Every wait (the token requests' back-off, sign-out's 10 s) is on the
// Scheduler it was made with.
//
// What each operation leaves behind:
//   login            user name set and stored; the account token from the reply, stored; signed in
//   registerAccount  user name and e-mail set and stored; the reply's key stays in the account client only
//   refreshUserInfo  e-mail and verified flag set and stored; signed in
//   clearLogin       the three tokens and the verified flag forgotten and removed; name, e-mail and key kept
//   logout           the server told (at most 10 s, failures ignored), then clearLogin
//   deleteAccount    name, e-mail, flag and the three tokens forgotten and removed; the key kept

#include "credentials/account_api_client.h"
#include "model/record.h"
#include "platform/net/bearer_auth.h"
#include "platform/reactive/shared_task.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>
#include <memory>
#include <optional>

namespace zmk {

class Logger;
class PreferencesStore;
class Scheduler;
class SecretStore;

namespace tokenkeys {
inline const QString username = QStringLiteral("zmkUsername");
inline const QString email = QStringLiteral("zmkEmail");
inline const QString emailVerified = QStringLiteral("zmkEmailVerified");
inline const QString accountToken = QStringLiteral("token4Account");
inline const QString accessToken = QStringLiteral("accessToken4Sync");
inline const QString refreshToken = QStringLiteral("refreshToken4Sync");
inline const QString masterKey = QStringLiteral("zmkMasterKey");
} // namespace tokenkeys

// How long sign-out waits for the account server.
inline constexpr std::chrono::milliseconds logoutTimeLimit{10000};

class TokenRepository : public std::enable_shared_from_this<TokenRepository>
{
public:
    // The store, the secrets and the logger are kept; the scheduler (the scope's) must outlive the repository.
    TokenRepository(std::shared_ptr<PreferencesStore> preferences, std::shared_ptr<SecretStore> secrets,
                    QUrl accountServerUri, Scheduler &scheduler, std::shared_ptr<Logger> logger);
    ~TokenRepository();

    // Reads the stored state; once, right after the repository is made. A stored key that does not read as a
    // 32-byte key is not used (a warning says so) and marks the key unreadable: the user had end-to-end encryption,
    // so sync uploads nothing until a key is entered again (or the stored one deleted).
    QCoro::Task<void> load();

    const QUrl &accountServerUri() const { return m_accountServerUri; }
    bool isLoggedIn() const { return m_isLoggedIn; }
    const std::optional<QString> &username() const { return m_username; }
    const std::optional<QString> &email() const { return m_email; }
    const std::optional<bool> &emailVerified() const { return m_emailVerified; }
    // The 32 key bytes, none without a key.
    const std::optional<QByteArray> &masterKey() const { return m_masterKey; }
    // A key text is stored but does not read as a 32-byte key; false again once a key is set or the key cleared.
    bool masterKeyUnreadable() const { return m_masterKeyUnreadable; }
    AccountApiClient &accountClient() const { return *m_accountClient; }

    // Signs in; Error "Login failed: invalid credentials" when the server answered without a key ("zmkUsername"
    // is written before the request and stays). Field errors and other failures pass on.
    QCoro::Task<void> login(QString username, QString password);
    // Registers; Error "Register failed" when the server answered without a key. The new user signs in separately.
    QCoro::Task<void> registerAccount(QString username, QString email, QString password);
    // The user record. A refusal with a detail (AuthDetailException, AccountUnavailableException) clears the stored
    // login first; any other failure (a 500, no connection) only marks the user signed out in memory.
    QCoro::Task<UserInfoModel> refreshUserInfo();
    QCoro::Task<void> clearLogin();
    // Never fails.
    QCoro::Task<void> logout();
    // A failure passes on and leaves the repository and the stores as they were (the client drops its token).
    QCoro::Task<void> deleteAccount(QString password, QString username);

    // The access token as held now, without an expiry test or a refresh: what every sync and inference request
    // carries.
    std::optional<QString> storedAccessToken() const;
    // Whether a sync refresh token is held (its value never leaves the repository but through a refresh).
    bool hasRefreshToken() const { return m_refreshToken.has_value(); }
    // The held access token while it is not expired; else the result of the running refresh; else none without a
    // refresh token; else a new refresh, shared by every caller until it ends. Failures pass on.
    QCoro::Task<std::optional<QString>> validAccessToken();
    // New sync tokens for the held refresh token through the account client's shared refresh, kept and stored
    // (`refreshAndStore`). A failure passes on and leaves the tokens as they were; tokens that arrive after the
    // user signed out meanwhile are dropped. StateError without a refresh token.
    QCoro::Task<QString> refreshAccessToken();
    // Signs in to sync (`signInToSync`): a pair through the account client's shared obtain, kept and stored; the
    // user counts as signed in. Failures pass on.
    QCoro::Task<void> loginSync(QString username, QString password);
    QCoro::Task<void> clearSyncTokens();

    // A new key from the secure random source, set as the key (`generateMasterKey`).
    QCoro::Task<QByteArray> createMasterKey();
    // Keeps the key and stores its text form; the store's write is awaited, so a repository loaded after it sees
    // the key. A failed write passes on (the key stays set in memory for this run).
    QCoro::Task<void> setMasterKey(QByteArray key);
    // Forgets the key and removes it from the store (`deleteMasterKey`).
    QCoro::Task<void> clearMasterKey();

    // The two token operations of this repository for the sync and inference clients' authorisation: the stored
    // access token and a valid one. They keep the repository alive.
    net::BearerTokens bearerTokens();

private:
    // The secret under `key`: the secret store's, else one an older version left in the preferences (moved into
    // the secret store and removed from the file). A store that cannot read gives none (logged).
    QCoro::Task<std::optional<QString>> loadSecret(QString key);
    // Writes or removes a secret; failures pass on.
    QCoro::Task<void> storeSecret(QString key, std::optional<QString> value);
    // Removes secrets one after another; a failure is logged and the others are still removed.
    QCoro::Task<void> removeSecrets(QStringList keys);
    void warn(const QString &message) const;

    std::shared_ptr<PreferencesStore> m_preferences;
    std::shared_ptr<SecretStore> m_secrets;
    QUrl m_accountServerUri;
    Scheduler &m_scheduler;
    std::shared_ptr<Logger> m_logger;

    std::optional<QString> m_username;
    std::optional<QString> m_email;
    std::optional<bool> m_emailVerified;
    std::optional<Secret> m_accountToken;
    std::optional<Secret> m_accessToken;
    std::optional<Secret> m_refreshToken;
    std::optional<QByteArray> m_masterKey;
    bool m_masterKeyUnreadable = false;
    bool m_isLoggedIn = false;
    // Moves on whenever the sync tokens are dropped, so that a refresh that was running then keeps nothing.
    quint64 m_tokenGeneration = 0;
    std::shared_ptr<AccountApiClient> m_accountClient;
    SharedTask<QString> m_pendingAccessRefresh;
};

// The account server address the token repository is made on: none (nothing logged) while there is no address;
// none with the reason logged when it is plain HTTP to another machine (credentials never travel unencrypted off
// this machine). FormatError for an address that is not an http or https URL with a host.
std::optional<QUrl> accountServerAddress(const QString &url, Logger *logger);

} // namespace zmk
