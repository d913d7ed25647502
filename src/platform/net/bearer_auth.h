#pragma once

// The authorisation of requests to the sync and inference servers: one design, two members.
//
// Request side: the sync member sets "Client-Id" when the client has an id; both set "Authorization: Bearer <token>"
// with the token held now (not tested for expiry) when it is a non-empty text and the address may carry it.
//
// Error side, for a failure with a 401 reply on a request not yet marked "_retried":
// - within the cool-down after a failed refresh, the failure passes on;
// - otherwise the first such request starts a refresh, and every other one failing meanwhile waits for the same
//   running refresh (one per interceptor, that is one per client);
// - a non-empty new token ends the cool-down (back to 1 s) and the request is sent again once through the same
//   client, marked "_retried", with the new token; its reply answers the request. The sync member does not repeat
//   the event stream ("/v1/events/"), which reconnects by itself;
// - no token, an empty one, a failed refresh or a failed repeat pass the first failure on; the request that
//   started the refresh records a refresh failure: the cool-down starts now and doubles while below 30 s (1, 2, 4,
//   8, 16, 32 s).
// Every other failure passes on unchanged. Nothing here raises a failure of its own. Time is `appClock()`.

#include "platform/net/http_client.h"
#include "platform/reactive/shared_task.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace zmk::net {

// The two token operations of the signed-in user: the access token held now, and a valid one after the server
// refused a request (refreshed when needed). Either may be missing: then no token is sent, or no refresh tried.
struct BearerTokens
{
    std::function<QCoro::Task<std::optional<QString>>()> current;
    std::function<QCoro::Task<std::optional<QString>>()> refresh;
};

class BearerAuthInterceptor final : public HttpInterceptor
{
public:
    struct Options
    {
        BearerTokens tokens;
        // The sync member's client id, read for each request; none for the inference member.
        std::function<std::optional<QString>()> clientId;
        // A refused request whose URL contains this text is not sent again (empty: every request may be).
        QString noRepeatUrlPart;
    };

    // The member of the sync server's client.
    static std::shared_ptr<BearerAuthInterceptor> forSync(BearerTokens tokens,
                                                          std::function<std::optional<QString>()> clientId);
    // The member of the inference server's client.
    static std::shared_ptr<BearerAuthInterceptor> forInference(BearerTokens tokens);

    explicit BearerAuthInterceptor(Options options);

    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override;
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError error, HttpClient &client) override;

    // The cool-down now: 1 s, doubled by each refresh failure while below 30 s.
    std::chrono::milliseconds refreshCooldown() const { return m_cooldown; }

private:
    void recordRefreshFailure();

    Options m_options;
    SharedTask<std::optional<QString>> m_runningRefresh;
    std::optional<qint64> m_lastRefreshFailureMicros;
    std::chrono::milliseconds m_cooldown{1000};
};

inline const QString retriedExtra = QStringLiteral("_retried");

} // namespace zmk::net
