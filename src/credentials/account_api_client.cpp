/*
 * Builds the requests to the account server, sends them and turns the replies into tokens, a user
 * record or typed exceptions. Each endpoint call goes through request() and attempt(), which hands
 * a failure back as a value, so that the caller can drop the token or count the failure before
 * raising it. Token requests share one failure count that sets their back-off, and the shared
 * calls keep their running tasks in members for later callers to join. The coroutines call
 * shared_from_this(), so a shared_ptr must own the client.
 */
#include "credentials/account_api_client.h"

#include "platform/reactive/delay.h"

#include <algorithm>

namespace zmk {

namespace {

const QString loginPath = QStringLiteral("/api/auth/login/");
const QString registrationPath = QStringLiteral("/api/auth/registration/");
const QString userPath = QStringLiteral("/api/auth/user/");
const QString logoutPath = QStringLiteral("/api/auth/logout/");
const QString deleteAccountPath = QStringLiteral("/api/auth/delete-account/");
const QString obtainPath = QStringLiteral("/api/token/");
const QString refreshPath = QStringLiteral("/api/token/refresh/");

const char notAuthenticated[] = "Not authenticated. Call login() or register() first.";

// A string gives its bare text, without JSON quotes; any other value gives its JSON text, so a
// number or a nested object in an error body still yields a readable message.
QString itemText(const Json &value)
{
    return value.is_string() ? jsonToQString(value) : dumpJson(value);
}

// Passes a failure on: one that carries an answer's status as an ApiFailure with the HTTP client's message, any
// other as it is.
[[noreturn]] void passOn(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const net::ApiFailure &) {
        throw;
    } catch (const net::HttpError &error) {
        if (!error.statusCode())
            throw;
        throw net::ApiFailure(error, error.message());
    }
}

// A refusal whose body is a JSON object: its fields' messages. Any other failure passes on as it is.
[[noreturn]] void raiseFieldErrors(const std::exception_ptr &failure)
{
    // Only an HttpError is examined here; an exception of another type leaves through the rethrow
    // untouched.
    try {
        std::rethrow_exception(failure);
    } catch (const net::HttpError &error) {
        if (!error.response() || !error.response()->data.is_object())
            passOn(failure);
        AuthFieldErrorsException::FieldErrors fields;
        const Json &body = error.response()->data;
        for (auto it = body.begin(); it != body.end(); ++it) {
            QStringList messages;
            // A field may hold a list of messages or a single value, and both end as a list:
            // {"username":["taken"],"code":5} gives username with "taken" and code with "5". An
            // empty list keeps its field, with no messages.
            if (it.value().is_array()) {
                for (const Json &item : it.value())
                    messages << itemText(item);
            } else {
                messages << itemText(it.value());
            }
            fields.append({QString::fromStdString(it.key()), messages});
        }
        throw AuthFieldErrorsException(std::move(fields));
    }
}

// A refusal of the account token (401 or 403) with a "detail" text: the account's unavailability or another
// detail. Any other status stays the HTTP client's failure, so that a server's own trouble never reads as a
// refused token (which clears the login).
[[noreturn]] void raiseDetail(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const net::HttpError &error) {
        const std::optional<int> status = error.statusCode();
        // An empty status is unequal to both numbers, so a failure without an answer also goes to
        // passOn, before response() is read.
        if ((status != 401 && status != 403) || !error.response()->data.is_object())
            passOn(failure);
        const Json &body = error.response()->data;
        const auto detail = body.find("detail");
        if (detail == body.end() || !detail->is_string())
            passOn(failure);
        const QString text = jsonToQString(*detail);
        // The account's state is known only from the wording of the text, and the match is
        // case-sensitive: "User inactive" matches, "Inactive user" becomes an AuthDetailException.
        if (text.contains(QLatin1String("inactive")) || text.contains(QLatin1String("deleted")))
            throw AccountUnavailableException(text);
        throw AuthDetailException(text);
    }
}

std::optional<QString> keyOf(const Json &reply)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto key = reply.find("key");
    if (key == reply.end() || !key->is_string())
        return std::nullopt;
    return jsonToQString(*key);
}

// A reply that is not an object, such as the null one of a failed attempt, gives none. That lets
// tokenRequest read both members before it looks at the failure.
std::optional<QString> textMember(const Json &reply, const char *name)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto it = reply.find(name);
    if (it == reply.end() || !it->is_string())
        return std::nullopt;
    return jsonToQString(*it);
}

} // namespace

AccountApiClient::AccountApiClient(QUrl baseUri, std::optional<Secret> token, Scheduler &scheduler,
                                   std::shared_ptr<Logger> logger)
    : m_baseUri(std::move(baseUri)), m_token(std::move(token)), m_scheduler(scheduler),
      m_http(net::HttpClientOptions{nullptr, std::move(logger), QStringLiteral("account")})
{
}

std::chrono::milliseconds AccountApiClient::tokenRequestWait(int failures)
{
    if (failures <= 0)
        return std::chrono::milliseconds(0);
    // The exponent is capped before the shift, which keeps the shift in range for any count. Three
    // failures give 1000 << 2 = 4000 ms; seven or more give 64000 ms, which the outer minimum cuts
    // to 60000.
    const int exponent = std::min(failures - 1, 6);
    return std::min(std::chrono::milliseconds(1000LL << exponent), std::chrono::milliseconds(60000));
}

net::HttpRequest AccountApiClient::request(QByteArray method, const QString &path, std::optional<Json> body,
                                           bool withToken) const
{
    net::HttpRequest request;
    request.method = std::move(method);
    request.url = net::endpointUrl(m_baseUri, path);
    request.json = std::move(body);
    // Without a held token the header is silently left out, so callers that need it test m_token
    // first.
    if (withToken && m_token)
        request.setHeader("Authorization", QByteArrayLiteral("Token ") + m_token->value.toUtf8());
    return request;
}

QCoro::Task<AccountApiClient::Outcome> AccountApiClient::attempt(net::HttpRequest request)
{
    // Holds the client, and with it m_http, until the request ends, even if the owner lets go of
    // it meanwhile, as TokenRepository::load() does when it replaces its client. The other
    // coroutines hold it for the same reason.
    const auto self = shared_from_this();
    Outcome outcome;
    try {
        outcome.reply = (co_await m_http.send(std::move(request))).data;
    } catch (...) {
        // Kept rather than rethrown: co_await is not allowed inside a handler, and callers have
        // work to do before they raise it.
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

QCoro::Task<bool> AccountApiClient::keyRequest(QString path, Json body)
{
    const auto self = shared_from_this();
    // Sent without the Authorization header, so a token still held from an earlier sign-in does
    // not go along with new credentials.
    const Outcome outcome = co_await attempt(request("POST", path, std::move(body), false));
    if (outcome.failure)
        raiseFieldErrors(outcome.failure);
    const std::optional<QString> key = keyOf(outcome.reply);
    if (!key)
        co_return false;
    m_token = Secret{*key};
    co_return true;
}

QCoro::Task<bool> AccountApiClient::login(QString username, QString password)
{
    const auto self = shared_from_this();
    const Json body = {{"username", toJson(username)}, {"password", toJson(password)}};
    co_return co_await keyRequest(loginPath, body);
}

QCoro::Task<bool> AccountApiClient::registerAccount(QString username, QString email, QString password)
{
    const auto self = shared_from_this();
    // Dropped before the request, so a registration that fails or brings no key leaves the client
    // without a token, whereas login keeps the old one.
    m_token.reset();
    const Json body = {{"username", toJson(username)},
                       {"email", toJson(email)},
                       {"password1", toJson(password)},
                       {"password2", toJson(password)}};
    co_return co_await keyRequest(registrationPath, body);
}

QCoro::Task<UserInfoModel> AccountApiClient::fetchUser()
{
    const auto self = shared_from_this();
    if (!m_token)
        throw StateError(QString::fromLatin1(notAuthenticated));
    const Outcome outcome = co_await attempt(request("GET", userPath, std::nullopt, true));
    if (outcome.failure)
        raiseDetail(outcome.failure);
    if (!outcome.reply.is_object())
        throw FormatError(QStringLiteral("The user record is not a JSON object"));
    co_return UserInfoModel::fromJson(outcome.reply);
}

QCoro::Task<void> AccountApiClient::logout(std::shared_ptr<net::CancelToken> cancel)
{
    const auto self = shared_from_this();
    if (!m_token)
        co_return;
    net::HttpRequest out = request("POST", logoutPath, std::nullopt, true);
    out.options.cancel = std::move(cancel);
    const Outcome outcome = co_await attempt(std::move(out));
    // Must come before the raise below, which leaves the function; otherwise a failed sign-out
    // would keep the token.
    m_token.reset();
    if (outcome.failure)
        raiseFieldErrors(outcome.failure);
}

QCoro::Task<void> AccountApiClient::deleteAccount(QString password, QString username)
{
    const auto self = shared_from_this();
    if (!m_token)
        throw StateError(QString::fromLatin1(notAuthenticated));
    const Json body = {{"username", toJson(username)}, {"password", toJson(password)}};
    const Outcome outcome = co_await attempt(request("DELETE", deleteAccountPath, body, true));
    m_token.reset();
    if (outcome.failure)
        passOn(outcome.failure);
}

QCoro::Task<SyncTokenPair> AccountApiClient::tokenRequest(QString path, Json body)
{
    const auto self = shared_from_this();
    // The wait is taken from the failures counted so far, before this request's own result is
    // known.
    const std::chrono::milliseconds wait = tokenRequestWait(m_tokenFailures);
    if (wait.count() > 0)
        co_await delayFor(m_scheduler, wait);
    const Outcome outcome = co_await attempt(request("POST", path, std::move(body), false));
    std::exception_ptr failure = outcome.failure;
    const std::optional<QString> access = textMember(outcome.reply, "access");
    const std::optional<QString> refresh = textMember(outcome.reply, "refresh");
    // An answer that arrived but lacks either token becomes a failure here, so it lengthens the
    // back-off just as a refused request does.
    if (!failure && (!access || !refresh))
        failure = std::make_exception_ptr(Error(QStringLiteral("Failed to get token: invalid response")));
    if (failure) {
        ++m_tokenFailures;
        passOn(failure);
    }
    m_tokenFailures = 0;
    co_return SyncTokenPair{Secret{*access}, Secret{*refresh}};
}

QCoro::Task<SyncTokenPair> AccountApiClient::obtainSyncTokens(QString username, QString password)
{
    const auto self = shared_from_this();
    const Json body = {{"username", toJson(username)}, {"password", toJson(password)}};
    co_return co_await tokenRequest(obtainPath, body);
}

QCoro::Task<SyncTokenPair> AccountApiClient::refreshSyncTokens(QString refresh)
{
    const auto self = shared_from_this();
    const Json body = {{"refresh", toJson(refresh)}};
    co_return co_await tokenRequest(refreshPath, body);
}

QCoro::Task<SyncTokenPair> AccountApiClient::sharedRefresh(QString refresh)
{
    const auto self = shared_from_this();
    // A running obtain will bring a newer pair anyway, so its result serves this caller and the
    // given refresh token goes unused.
    if (m_pendingObtain.isRunning()) {
        const SharedTask<SyncTokenPair> obtain = m_pendingObtain;
        co_return co_await obtain.result();
    }
    if (!m_pendingRefresh.isRunning())
        m_pendingRefresh = SharedTask<SyncTokenPair>::start(refreshSyncTokens(std::move(refresh)));
    // Awaited through a local copy, because a later call may assign a new task to the member while
    // this one waits.
    const SharedTask<SyncTokenPair> running = m_pendingRefresh;
    co_return co_await running.result();
}

QCoro::Task<SyncTokenPair> AccountApiClient::sharedObtain(QString username, QString password)
{
    const auto self = shared_from_this();
    if (m_pendingRefresh.isRunning()) {
        const SharedTask<SyncTokenPair> refresh = m_pendingRefresh;
        try {
            co_await refresh.result();
        } catch (...) {
            // A failed refresh says nothing about the user's own name and password.
        }
    }
    // Tested only after the wait above: of two callers held up by the same refresh, the first to
    // resume starts the obtain and the second joins it.
    if (!m_pendingObtain.isRunning())
        m_pendingObtain = SharedTask<SyncTokenPair>::start(obtainSyncTokens(std::move(username), std::move(password)));
    const SharedTask<SyncTokenPair> running = m_pendingObtain;
    co_return co_await running.result();
}

} // namespace zmk
