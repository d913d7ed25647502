/*
 * Holds the sign-in state and master key in memory and mirrors them in two places: tokens and
 * master key in the secret store, name, e-mail and the verified flag in the preferences. Call
 * load() first, since it reads both and builds the account client with the stored token. Sign-in
 * methods ask the client, then update memory and the stores. Expired access tokens are renewed
 * through one shared task, and a generation counter, raised whenever the tokens are cleared, keeps
 * a late reply from bringing them back.
 */
#include "credentials/token_repository.h"

#include "credentials/jwt.h"
#include "credentials/master_key.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/reactive/scheduler.h"
#include "platform/secrets/secret_store.h"
#include "platform/stream.h"

namespace zmk {

namespace {

const QString logKey = QStringLiteral("account");

// The two token operations as plain coroutines over a kept repository (a coroutine lambda would refer to its
// closure across its waits).
QCoro::Task<std::optional<QString>> storedTokenOf(std::shared_ptr<TokenRepository> repository)
{
    co_return repository->storedAccessToken();
}

QCoro::Task<std::optional<QString>> validTokenOf(std::shared_ptr<TokenRepository> repository)
{
    co_return co_await repository->validAccessToken();
}

} // namespace

// The client is built from the members, because the parameters have been moved from by then; those
// members must therefore be declared before it. It has no token until load() replaces it.
TokenRepository::TokenRepository(std::shared_ptr<PreferencesStore> preferences, std::shared_ptr<SecretStore> secrets,
                                 QUrl accountServerUri, Scheduler &scheduler, std::shared_ptr<Logger> logger)
    : m_preferences(std::move(preferences)), m_secrets(std::move(secrets)),
      m_accountServerUri(std::move(accountServerUri)), m_scheduler(scheduler), m_logger(std::move(logger)),
      m_accountClient(std::make_shared<AccountApiClient>(m_accountServerUri, std::nullopt, m_scheduler, m_logger))
{
}

TokenRepository::~TokenRepository() = default;

void TokenRepository::warn(const QString &message) const
{
    if (m_logger)
        m_logger->warning(message, logKey);
}

// Reads a secret and, if the preferences file still has an entry under the same key, moves that
// into the secret store. With "a" in the store and "b" in the file, "b" is deleted and "a"
// returned. Failures of the store are logged, not thrown, so load() goes on.
QCoro::Task<std::optional<QString>> TokenRepository::loadSecret(QString key)
{
    const auto self = shared_from_this();
    std::optional<QString> kept;
    bool readable = true;
    try {
        kept = co_await m_secrets->read(key);
    } catch (...) {
        readable = false;
        warn(QStringLiteral("The secret store cannot read %1: %2").arg(key, describeError(std::current_exception())));
    }
    const std::optional<QString> unprotected = m_preferences->getString(key);
    // When the store could not be read, nothing is moved: it may hold a newer value that a write
    // would replace. The file's value is then returned and stays where it is.
    if (!m_preferences->contains(key) || !readable)
        co_return kept ? kept : unprotected;

    // A value an older version kept in the preferences file: into the secret store (unless it holds one already,
    // which is the newer), then out of the file.
    bool moved = kept.has_value() || !unprotected;
    if (!moved) {
        try {
            co_await m_secrets->write(key, *unprotected);
            moved = true;
        } catch (...) {
            warn(QStringLiteral("%1 stays in the preferences file: %2").arg(key, describeError(std::current_exception())));
        }
    }
    // The entry leaves the file only once the store holds a value, or when the entry gave no text.
    // After a failed write it stays, and the next load tries again.
    if (moved) {
        m_preferences->remove(key);
        if (m_logger)
            m_logger->info(QStringLiteral("%1 was moved out of the preferences file").arg(key), logKey);
    }
    co_return kept ? kept : unprotected;
}

// A value is written and none removes the entry. Store failures reach the caller, unlike in
// removeSecrets.
QCoro::Task<void> TokenRepository::storeSecret(QString key, std::optional<QString> value)
{
    const auto self = shared_from_this();
    if (value)
        co_await m_secrets->write(std::move(key), std::move(*value));
    else
        co_await m_secrets->remove(std::move(key));
}

QCoro::Task<void> TokenRepository::removeSecrets(QStringList keys)
{
    const auto self = shared_from_this();
    for (const QString &key : keys) {
        // Each key has its own try, so a failure on one does not keep the remaining ones from
        // being removed.
        try {
            co_await m_secrets->remove(key);
        } catch (...) {
            warn(QStringLiteral("The secret store cannot remove %1: %2")
                     .arg(key, describeError(std::current_exception())));
        }
    }
}

QCoro::Task<void> TokenRepository::load()
{
    const auto self = shared_from_this();
    m_username = m_preferences->getString(tokenkeys::username);
    m_email = m_preferences->getString(tokenkeys::email);
    m_emailVerified = m_preferences->getBool(tokenkeys::emailVerified);

    auto secret = [](const std::optional<QString> &text) {
        return text ? std::optional<Secret>(Secret{*text}) : std::nullopt;
    };
    m_accessToken = secret(co_await loadSecret(tokenkeys::accessToken));
    m_refreshToken = secret(co_await loadSecret(tokenkeys::refreshToken));
    m_accountToken = secret(co_await loadSecret(tokenkeys::accountToken));

    // Made anew because the client takes a known token only through its constructor. This has to
    // follow the loading of the account token, and it also starts the token back-off from zero.
    m_accountClient = std::make_shared<AccountApiClient>(m_accountServerUri, m_accountToken, m_scheduler, m_logger);

    // Both are cleared first, so that loading again does not keep an earlier key when the store no
    // longer has one.
    m_masterKey.reset();
    m_masterKeyUnreadable = false;
    if (const std::optional<QString> keyText = co_await loadSecret(tokenkeys::masterKey)) {
        // A key that does not read would lock the user out of every account screen if it failed the load; it is
        // a state of its own instead, which the key section shows and sync honours.
        try {
            const QByteArray key = parseMasterKey(*keyText);
            if (key.size() == 32)
                m_masterKey = key;
            else
                warn(QStringLiteral("The stored master key is not 32 bytes long; it is not used"));
        } catch (const FormatError &) {
            warn(QStringLiteral("The stored master key does not read; it is not used"));
        }
        // Set only when a text was found but gave no usable key. With no text at all both members
        // stay clear, which keeps "no key yet" apart from "key unreadable".
        m_masterKeyUnreadable = !m_masterKey;
    }

    m_isLoggedIn = m_accountToken && !m_accountToken->value.isEmpty();
}

QCoro::Task<void> TokenRepository::login(QString username, QString password)
{
    const auto self = shared_from_this();
    // The name is remembered before the request, so it stays filled in after a refused sign-in.
    m_username = username;
    m_preferences->setString(tokenkeys::username, username);

    const bool signedIn = co_await m_accountClient->login(username, password);
    if (!signedIn) {
        m_isLoggedIn = false;
        throw Error(QStringLiteral("Login failed: invalid credentials"));
    }
    // The client keeps the key from the reply for its own requests; it is copied here and stored
    // so that the next load() can hand it to a new client.
    if (const std::optional<Secret> token = m_accountClient->token()) {
        m_accountToken = token;
        co_await storeSecret(tokenkeys::accountToken, token->value);
    }
    m_isLoggedIn = true;
}

QCoro::Task<void> TokenRepository::registerAccount(QString username, QString email, QString password)
{
    const auto self = shared_from_this();
    const bool registered = co_await m_accountClient->registerAccount(username, email, password);
    // Name and e-mail are saved only below this test, so a failed registration leaves the earlier
    // ones in place.
    if (!registered)
        throw Error(QStringLiteral("Register failed"));
    m_username = username;
    m_email = email;
    m_preferences->setString(tokenkeys::username, username);
    m_preferences->setString(tokenkeys::email, email);
}

QCoro::Task<UserInfoModel> TokenRepository::refreshUserInfo()
{
    const auto self = shared_from_this();
    std::optional<UserInfoModel> user;
    // Failures are carried out of the handlers in a variable because clearLogin() has to be
    // awaited, which a handler does not allow.
    std::exception_ptr failure;
    bool refused = false;
    try {
        user = co_await m_accountClient->fetchUser();
    } catch (const AuthDetailException &) {
        failure = std::current_exception();
        refused = true;
    } catch (const AccountUnavailableException &) {
        failure = std::current_exception();
        refused = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Only a refusal by the server clears the tokens. After a network error or a 500 they
        // stay, so a later call can succeed without a new sign-in, and just the flag goes down.
        if (refused)
            co_await clearLogin();
        else
            m_isLoggedIn = false;
        std::rethrow_exception(failure);
    }
    m_emailVerified = user->emailVerified;
    m_preferences->setBool(tokenkeys::emailVerified, user->emailVerified);
    m_email = user->email;
    m_preferences->setString(tokenkeys::email, user->email);
    m_isLoggedIn = true;
    co_return *user;
}

// Memory and the generation change before the first wait, so code that runs while the store is
// working already sees the signed-out state. The name, the e-mail and the master key are kept.
QCoro::Task<void> TokenRepository::clearLogin()
{
    const auto self = shared_from_this();
    m_accountToken.reset();
    m_accessToken.reset();
    m_refreshToken.reset();
    ++m_tokenGeneration;
    m_isLoggedIn = false;
    const QStringList tokens{tokenkeys::accountToken, tokenkeys::accessToken, tokenkeys::refreshToken};
    co_await removeSecrets(tokens);
    if (m_emailVerified) {
        m_emailVerified.reset();
        m_preferences->remove(tokenkeys::emailVerified);
    }
}

QCoro::Task<void> TokenRepository::logout()
{
    const auto self = shared_from_this();
    // The server is told when it answers in time; sign-out never waits longer, and never fails.
    auto cancel = std::make_shared<net::CancelToken>();
    // The callback shares ownership of the cancel token, so it still has a valid object when the
    // limit passes after the request has ended.
    m_scheduler.schedule(logoutTimeLimit, [cancel] { cancel->cancel(); });
    try {
        co_await m_accountClient->logout(cancel);
    } catch (...) {
    }
    co_await clearLogin();
}

QCoro::Task<void> TokenRepository::deleteAccount(QString password, QString username)
{
    const auto self = shared_from_this();
    // A failure leaves from here, before any of the local state below is cleared.
    co_await m_accountClient->deleteAccount(password, username);
    m_username.reset();
    m_email.reset();
    m_emailVerified.reset();
    m_accountToken.reset();
    m_accessToken.reset();
    m_refreshToken.reset();
    ++m_tokenGeneration;
    m_isLoggedIn = false;
    m_preferences->remove(tokenkeys::username);
    m_preferences->remove(tokenkeys::email);
    m_preferences->remove(tokenkeys::emailVerified);
    const QStringList tokens{tokenkeys::accountToken, tokenkeys::accessToken, tokenkeys::refreshToken};
    co_await removeSecrets(tokens);
}

// Gives the token as held, without looking at its expiry; validAccessToken() does that.
std::optional<QString> TokenRepository::storedAccessToken() const
{
    return m_accessToken ? std::optional<QString>(m_accessToken->value) : std::nullopt;
}

QCoro::Task<std::optional<QString>> TokenRepository::validAccessToken()
{
    const auto self = shared_from_this();
    if (m_accessToken && !isJwtExpired(m_accessToken->value))
        co_return QString(m_accessToken->value); // a copy: co_return moves from what it is given
    // A running refresh is joined before the refresh token is looked at. None is returned only
    // when there is nothing to refresh with; a refresh that fails throws instead.
    if (!m_pendingAccessRefresh.isRunning()) {
        if (!m_refreshToken)
            co_return std::nullopt;
        m_pendingAccessRefresh = SharedTask<QString>::start(refreshAccessToken());
    }
    const SharedTask<QString> running = m_pendingAccessRefresh;
    co_return co_await running.result();
}

QCoro::Task<QString> TokenRepository::refreshAccessToken()
{
    const auto self = shared_from_this();
    if (!m_refreshToken)
        throw StateError(QStringLiteral("No refresh token is held"));
    // Taken before the wait and compared after it. If it was 4 and a sign-out made it 5 meanwhile,
    // the new pair is discarded; without the test it would be put back after the sign-out and
    // stored again.
    const quint64 generation = m_tokenGeneration;
    const SyncTokenPair pair = co_await m_accountClient->sharedRefresh(m_refreshToken->value);
    if (generation != m_tokenGeneration)
        throw StateError(QStringLiteral("Signed out while the sync token was refreshed"));
    m_accessToken = pair.access;
    m_refreshToken = pair.refresh;
    // The new pair works for this run even when the store refuses it; the next start then asks for a sign-in.
    try {
        co_await storeSecret(tokenkeys::accessToken, pair.access.value);
        co_await storeSecret(tokenkeys::refreshToken, pair.refresh.value);
    } catch (...) {
        warn(QStringLiteral("The refreshed sync tokens were not stored: ") + describeError(std::current_exception()));
    }
    co_return pair.access.value;
}

// Unlike in refreshAccessToken(), a store failure reaches the caller here, though the new pair is
// by then in use in memory.
QCoro::Task<void> TokenRepository::loginSync(QString username, QString password)
{
    const auto self = shared_from_this();
    const SyncTokenPair pair = co_await m_accountClient->sharedObtain(std::move(username), std::move(password));
    m_accessToken = pair.access;
    m_refreshToken = pair.refresh;
    m_isLoggedIn = true;
    co_await storeSecret(tokenkeys::accessToken, pair.access.value);
    co_await storeSecret(tokenkeys::refreshToken, pair.refresh.value);
}

// Ends only the sync sign-in: the account token and the logged-in flag stay. The raised generation
// makes a refresh still under way discard its result.
QCoro::Task<void> TokenRepository::clearSyncTokens()
{
    const auto self = shared_from_this();
    m_accessToken.reset();
    m_refreshToken.reset();
    ++m_tokenGeneration;
    const QStringList tokens{tokenkeys::accessToken, tokenkeys::refreshToken};
    co_await removeSecrets(tokens);
}

QCoro::Task<QByteArray> TokenRepository::createMasterKey()
{
    const auto self = shared_from_this();
    const QByteArray key = generateMasterKey();
    co_await setMasterKey(key);
    co_return key;
}

// The length is not checked here, but load() accepts only 32 bytes, so a key of another size would
// be unusable after the next start. It is stored in its display form, the text parseMasterKey
// reads back.
QCoro::Task<void> TokenRepository::setMasterKey(QByteArray key)
{
    const auto self = shared_from_this();
    m_masterKey = key;
    m_masterKeyUnreadable = false;
    co_await storeSecret(tokenkeys::masterKey, formatMasterKeyForDisplay(key));
}

QCoro::Task<void> TokenRepository::clearMasterKey()
{
    const auto self = shared_from_this();
    m_masterKey.reset();
    m_masterKeyUnreadable = false;
    // Passing no value makes storeSecret remove the entry.
    co_await storeSecret(tokenkeys::masterKey, std::nullopt);
}

net::BearerTokens TokenRepository::bearerTokens()
{
    const auto self = shared_from_this();
    net::BearerTokens tokens;
    // Both callbacks hold the repository, so it lives at least as long as they do. This one
    // answers from memory without a request, while the other may wait for a refresh.
    tokens.current = [self] { return storedTokenOf(self); };
    tokens.refresh = [self] { return validTokenOf(self); };
    return tokens;
}

std::optional<QUrl> accountServerAddress(const QString &url, Logger *logger)
{
    const QString text = url.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl address = net::serverAddress(text, QStringLiteral("Invalid account server URL"));
    if (!net::mayCarryCredentials(address)) {
        if (logger)
            logger->warning(QStringLiteral("The account server %1 is plain HTTP on another machine: no sign-in, "
                                           "since passwords and tokens never travel unencrypted")
                                .arg(address.toString(QUrl::RemoveUserInfo)),
                            logKey);
        return std::nullopt;
    }
    return address;
}

} // namespace zmk
