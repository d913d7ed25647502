#pragma once

// The HTTP client of the account server. Every request goes to the server's address with its path replaced by the
// endpoint's (a path in the configured address is dropped); bodies are JSON objects of texts.
//
//   login            POST   "/api/auth/login/"           {"username","password"}                 -> "key"
//   registerAccount  POST   "/api/auth/registration/"    {"username","email","password1","password2"} -> "key"
//   fetchUser        GET    "/api/auth/user/"            Authorization: Token <key>              -> the user record
//   logout           POST   "/api/auth/logout/"          Authorization: Token <key>
//   deleteAccount    DELETE "/api/auth/delete-account/"  Authorization: Token <key>, {"username","password"}
//   obtainSyncTokens POST   "/api/token/"                {"username","password"}                 -> "access","refresh"
//   refreshSyncTokens POST  "/api/token/refresh/"        {"refresh"}                             -> "access","refresh"
//
// Token requests (obtain and refresh together) back off after failures: with n consecutive failures the next waits
// min(2^(n-1), 60) s before it is sent; a success ends the back-off. The shared calls join a running request, so at
// most one token request runs against the server at a time. Waits are on the given Scheduler.

#include "credentials/account_errors.h"
#include "credentials/user_info.h"
#include "model/record.h"
#include "platform/net/http_client.h"
#include "platform/reactive/shared_task.h"

#include <QCoroTask>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace zmk {

class Logger;
class Scheduler;

// A pair of sync tokens: the JWT access token and its refresh token.
struct SyncTokenPair
{
    Secret access;
    Secret refresh;
    ZMK_RECORD(SyncTokenPair, access, refresh)
};

class AccountApiClient : public std::enable_shared_from_this<AccountApiClient>
{
public:
    // `token` is the account token sent to the authenticated endpoints. The scheduler must outlive the client; the
    // logger may be none.
    AccountApiClient(QUrl baseUri, std::optional<Secret> token, Scheduler &scheduler, std::shared_ptr<Logger> logger);

    const QUrl &baseUri() const { return m_baseUri; }
    const std::optional<Secret> &token() const { return m_token; }
    // Consecutive failed token requests.
    int tokenFailures() const { return m_tokenFailures; }
    // The wait before a token request after `failures` consecutive failures: none, then 1, 2, 4, ... 32, 60 s.
    static std::chrono::milliseconds tokenRequestWait(int failures);

    // True with the reply's "key" (kept as the token); false when it has none (the token is left as it was).
    // A refusal whose body is a JSON object is AuthFieldErrorsException; other failures pass on.
    QCoro::Task<bool> login(QString username, QString password);
    // As login, but the token is dropped first.
    QCoro::Task<bool> registerAccount(QString username, QString email, QString password);
    // The signed-in user. StateError "Not authenticated. Call login() or register() first." without a token (no
    // request); a refusal (401 or 403) whose body holds a "detail" text is AccountUnavailableException when it says
    // "inactive" or "deleted", else AuthDetailException; other failures (a 500 included) pass on.
    QCoro::Task<UserInfoModel> fetchUser();
    // Signs the token out at the server and drops it (also when the request fails). Nothing without a token. The
    // cancel token, when given, ends the request early.
    QCoro::Task<void> logout(std::shared_ptr<net::CancelToken> cancel = {});
    // Deletes the account; the token is dropped whether it succeeds or not. The StateError of fetchUser without a
    // token; failures pass on unchanged.
    QCoro::Task<void> deleteAccount(QString password, QString username);

    // A new pair for the user's name and password. Error "Failed to get token: invalid response" when the reply
    // lacks either text.
    QCoro::Task<SyncTokenPair> obtainSyncTokens(QString username, QString password);
    // A new pair for a refresh token; the same error when the reply lacks either text.
    QCoro::Task<SyncTokenPair> refreshSyncTokens(QString refresh);

    // The shared refresh: the result of a running obtain, else of a running refresh, else of a new refresh.
    QCoro::Task<SyncTokenPair> sharedRefresh(QString refresh);
    // The shared obtain: waits for a running refresh to end (whatever its outcome), then joins a running obtain or
    // starts one.
    QCoro::Task<SyncTokenPair> sharedObtain(QString username, QString password);

private:
    // A request to an endpoint, with the account token when `withToken`.
    net::HttpRequest request(QByteArray method, const QString &path, std::optional<Json> body, bool withToken) const;
    // A request's decoded reply, or its failure.
    struct Outcome
    {
        Json reply;
        std::exception_ptr failure;
    };
    QCoro::Task<Outcome> attempt(net::HttpRequest request);
    // A sign-in or registration: true with the reply's "key" (kept as the token), false without one; field errors
    // as AuthFieldErrorsException.
    QCoro::Task<bool> keyRequest(QString path, Json body);
    // A token request after its back-off wait, counted as a failure or a success; its reply must hold both tokens.
    QCoro::Task<SyncTokenPair> tokenRequest(QString path, Json body);

    QUrl m_baseUri;
    std::optional<Secret> m_token;
    Scheduler &m_scheduler;
    net::HttpClient m_http;
    int m_tokenFailures = 0;
    SharedTask<SyncTokenPair> m_pendingObtain;
    SharedTask<SyncTokenPair> m_pendingRefresh;
};

} // namespace zmk
