/*
 * Puts the client id and bearer token on outgoing requests, and answers a 401 by refreshing the
 * token and sending the request again. The repeat goes through the same client, so the mark in its
 * extras tells both methods which pass they are in. Requests that fail together share one running
 * refresh; the time of the last failure and the cool-down decide whether another may start.
 */
#include "platform/net/bearer_auth.h"

#include "platform/clock.h"

namespace zmk::net {

namespace {

constexpr std::chrono::milliseconds firstCooldown{1000};
constexpr std::chrono::milliseconds cooldownDoublesBelow{30000};

QByteArray bearer(const QString &token)
{
    return QByteArrayLiteral("Bearer ") + token.toUtf8();
}

} // namespace

std::shared_ptr<BearerAuthInterceptor> BearerAuthInterceptor::forSync(BearerTokens tokens,
                                                                     std::function<std::optional<QString>()> clientId)
{
    return std::make_shared<BearerAuthInterceptor>(
        Options{std::move(tokens), std::move(clientId), QStringLiteral("/v1/events/")});
}

std::shared_ptr<BearerAuthInterceptor> BearerAuthInterceptor::forInference(BearerTokens tokens)
{
    return std::make_shared<BearerAuthInterceptor>(Options{std::move(tokens), {}, QString()});
}

BearerAuthInterceptor::BearerAuthInterceptor(Options options) : m_options(std::move(options)) {}

QCoro::Task<HttpRequest> BearerAuthInterceptor::onRequest(HttpRequest request)
{
    if (m_options.clientId) {
        if (const std::optional<QString> id = m_options.clientId(); id && !id->isEmpty())
            request.setHeader("Client-Id", id->toUtf8());
    }
    // A repeat already carries the token its refresh gave.
    const bool repeat = request.options.extra.value(retriedExtra).toBool() && request.header("Authorization");
    if (!repeat && m_options.tokens.current && mayCarryCredentials(request.url)) {
        const std::optional<QString> token = co_await m_options.tokens.current();
        if (token && !token->isEmpty())
            request.setHeader("Authorization", bearer(*token));
    }
    co_return request;
}

QCoro::Task<std::optional<HttpResponse>> BearerAuthInterceptor::onError(HttpError error, HttpClient &client)
{
    // The mark ends the chain: a repeat refused with 401 passes its failure on instead of
    // refreshing again.
    if (error.statusCode() != 401 || error.request().options.extra.value(retriedExtra).toBool())
        co_return std::nullopt;
    if (!m_options.tokens.refresh || !mayCarryCredentials(error.request().url))
        co_return std::nullopt;
    // The clock counts microseconds, so a cool-down of 2000 ms is compared as 2000000.
    if (m_lastRefreshFailureMicros &&
        appClock().nowMicros() - *m_lastRefreshFailureMicros < qint64(m_cooldown.count()) * 1000)
        co_return std::nullopt;

    bool starter = false;
    if (!m_runningRefresh.isRunning()) {
        m_runningRefresh = SharedTask<std::optional<QString>>::start(m_options.tokens.refresh());
        starter = true;
    }
    // A local copy, because a later failure may put a new task in the member while this request
    // still waits.
    const SharedTask<std::optional<QString>> running = m_runningRefresh;
    std::optional<QString> token;
    try {
        token = co_await running.result();
    } catch (...) {
        token.reset();
    }

    if (token && !token->isEmpty()) {
        m_lastRefreshFailureMicros.reset();
        m_cooldown = firstCooldown;
        // Tested after the refresh, so such a request still clears the cool-down.
        if (!m_options.noRepeatUrlPart.isEmpty() &&
            error.request().url.toString().contains(m_options.noRepeatUrlPart))
            co_return std::nullopt;
        HttpRequest repeat = error.request();
        repeat.options.extra.insert(retriedExtra, true);
        repeat.setHeader("Authorization", bearer(*token));
        bool repeated = false;
        HttpResponse answer;
        try {
            answer = co_await client.send(std::move(repeat));
            repeated = true;
        } catch (...) {
        }
        if (repeated)
            co_return answer;
    }
    // Three requests waiting on one refresh thus double the cool-down once, not three times. A
    // failed repeat gets here too, after the reset to 1 s.
    if (starter)
        recordRefreshFailure();
    co_return std::nullopt;
}

void BearerAuthInterceptor::recordRefreshFailure()
{
    m_lastRefreshFailureMicros = appClock().nowMicros();
    // The test precedes the doubling, so 16 s still becomes 32 s and then stays there until a
    // refresh gives a token.
    if (m_cooldown < cooldownDoublesBelow)
        m_cooldown *= 2;
}

} // namespace zmk::net
