#pragma once

// The one HTTP client of the program: every request it sends (the inference, account and sync servers, and every
// later caller) goes through an HttpClient.
//
// - A request is a method, an absolute URL, headers, an optional JSON body and its options: a limit for
//   connecting, a limit for the whole transfer (30 s unless set; zero for none, as an event stream needs), a
//   cancel token and extra fields that interceptors read and write (a repeated request is marked "_retried").
// - A request that is not idempotent (POST, PATCH, unless the request says it is) is sent at most once: when the
//   connection drops after it went out, the transport does not send it again by itself, and the request fails with
//   a connection error. The caller decides whether to send it again (the same upload twice would be two uploads).
// - A reply cut short (the connection closed before the announced body was all there) is a connection error, not
//   a reply.
// - Interceptors see every request before it leaves (onRequest, in the order they were added) and every failure
//   (onError, in the same order); an error handler may answer the request itself, typically by sending it again
//   through the same client.
// - A reply status outside 200..299 is a failure (`HttpError` of kind badResponse) carrying the reply: its status,
//   its body and the body decoded (JSON when it reads as JSON, else its text). Redirects are never followed: the
//   answer must come from the address asked, and a redirect would carry the request's credentials elsewhere.
// - Time limits wait on a Scheduler (the event loop unless one is given), so that tests decide when a limit passes.
// - The log gets one line per request: method, path, status (or the failure's kind) and duration. Never headers,
//   query texts or bodies: they carry tokens and passwords.

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/reactive/scheduler.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;

namespace zmk {

class Logger;

namespace net {

// Why a request failed.
enum class HttpErrorKind {
    connectionTimeout, // the limit for connecting passed before the request was sent
    sendTimeout,       // the limit of the whole transfer passed while the request was being sent
    receiveTimeout,    // the limit of the whole transfer passed while waiting for or reading the reply
    connectionError,   // no connection: refused, unknown host, the network gone, a failed TLS handshake
    cancelled,         // cancelled through the request's cancel token
    tooLarge,          // the reply's body grew beyond the request's limit
    badResponse,       // a reply arrived with a status outside 200..299
    unknown,           // anything else the transport reported
};

// The name of a kind, for log lines ("receiveTimeout").
QString httpErrorKindName(HttpErrorKind kind);
// A size in bytes as the messages give it: "64 MiB", "512 KiB", "100 bytes".
QString byteSizeText(qint64 bytes);
// Whether a kind is one of the three time-outs.
bool isTimeoutKind(HttpErrorKind kind);

// Cancels the requests that carry it: a running one ends at once with a `cancelled` failure, a later one fails
// before it is sent.
class CancelToken
{
public:
    void cancel();
    bool isCancelled() const { return m_cancelled; }

    // Called once when cancelled (at once when it already is); the returned id removes it again.
    int onCancel(std::function<void()> callback);
    void removeCallback(int id);

private:
    bool m_cancelled = false;
    int m_nextId = 0;
    std::vector<std::pair<int, std::function<void()>>> m_callbacks;
};

inline constexpr std::chrono::milliseconds defaultTransferTimeout{30000};

struct RequestOptions
{
    // The limit for connecting (none: only the transfer limit applies).
    std::optional<std::chrono::milliseconds> connectTimeout;
    // The limit of the whole transfer, from the start of the request to the end of the reply; zero for none.
    std::chrono::milliseconds transferTimeout = defaultTransferTimeout;
    std::shared_ptr<CancelToken> cancel;
    // The most bytes of reply body taken; a longer (or announced longer) body ends the request as `tooLarge`. Zero
    // for no limit.
    qint64 maxBodyBytes = 0;
    // Fields of the request's own that interceptors read and write ("_retried").
    QVariantMap extra;
    // A streamed reply (an event stream): each piece of a 2xx reply's body is handed over as it arrives and is not
    // kept in the reply, whose body is then empty. A failed reply's body is kept as usual. Must not throw.
    std::function<void(const QByteArray &)> onBodyChunk;
    // Called once when the reply's status and headers are in, with the status. Must not throw.
    std::function<void(int)> onReplyStarted;
    // Called as the body goes out (bytes sent, bytes in all) and as the reply's body comes in (bytes received,
    // bytes in all when the server said, else -1). Must not throw.
    std::function<void(qint64, qint64)> onUploadProgress;
    std::function<void(qint64, qint64)> onDownloadProgress;
    // Whether the transport may send the request again when the connection drops before the reply (none: only a
    // GET, HEAD, PUT, DELETE or OPTIONS request may be).
    std::optional<bool> idempotent;
    // Whether a 2xx reply's body is decoded into the reply's `data`. A caller that reads the body itself turns it
    // off: the document of a large answer (tens of megabytes of JSON) would be built for nothing. A failed reply's
    // body is decoded all the same, for its detail.
    bool decodeReply = true;
};

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Sent as compact JSON text with "Content-Type: application/json" when present.
    std::optional<Json> json;
    RequestOptions options;

    // Sets a header, replacing one of the same name (names compare without regard to case).
    void setHeader(const QByteArray &name, const QByteArray &value);
    std::optional<QByteArray> header(const QByteArray &name) const;
    void removeHeader(const QByteArray &name);
};

struct HttpResponse
{
    int status = 0;
    QByteArray body;
    // The body decoded: its JSON when it reads as JSON, else its text; null when empty, or when the request asked
    // for a 2xx reply's body as it is (RequestOptions::decodeReply).
    Json data;
    // Why a body that is not empty does not read as JSON (the parser's message, or that it nests deeper than
    // maxJsonDepth); none when it does, or is empty. A caller that needs JSON tells the user from this.
    std::optional<QString> decodeFailure;
    QList<QPair<QByteArray, QByteArray>> headers;
};

// A failed request. The message never holds a header or a body; the request (with its headers) is kept for the
// interceptors that send it again.
class HttpError : public Error
{
public:
    HttpError(HttpErrorKind kind, QString message, HttpRequest request, std::optional<HttpResponse> response = {})
        : Error(std::move(message)), m_kind(kind), m_request(std::move(request)), m_response(std::move(response))
    {}

    HttpErrorKind kind() const { return m_kind; }
    const HttpRequest &request() const { return m_request; }
    // The reply of a badResponse failure.
    const std::optional<HttpResponse> &response() const { return m_response; }
    std::optional<int> statusCode() const
    {
        return m_response ? std::optional<int>(m_response->status) : std::nullopt;
    }
    bool isTimeout() const { return isTimeoutKind(m_kind); }

private:
    HttpErrorKind m_kind;
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
};

// A failure of a server that answered with a status outside 200..299, as the account and sync clients pass it on:
// the message they give it and the answer's status. Still an HttpError, so that every handler of those keeps
// working. Its text form, for logs: "ApiFailure: <message> (status: <status>)".
class ApiFailure : public HttpError
{
public:
    // `error` must carry a reply (its status).
    ApiFailure(const HttpError &error, QString message)
        : HttpError(error.kind(), std::move(message), error.request(), error.response())
    {}

    int status() const { return statusCode().value_or(0); }
    QString toString() const
    {
        return QStringLiteral("ApiFailure: ") + message() + QStringLiteral(" (status: ") + QString::number(status()) +
               QLatin1Char(')');
    }
};

// The text of a non-null "detail" of a reply whose body is a JSON object (a text as itself, any other value as
// compact JSON); none otherwise.
std::optional<QString> errorDetail(const HttpError &error);

class HttpClient;

// Sees the requests and failures of one client. Handlers run on the client's thread, one request at a time in the
// order the steps are reached; several requests may be in their handlers at once.
class HttpInterceptor
{
public:
    virtual ~HttpInterceptor() = default;
    // The request as it leaves, possibly changed (headers added).
    virtual QCoro::Task<HttpRequest> onRequest(HttpRequest request);
    // A failure of a request: a reply to answer the request with, or none to pass the failure on to the next
    // interceptor and then the caller. A handler may raise another failure instead.
    virtual QCoro::Task<std::optional<HttpResponse>> onError(HttpError error, HttpClient &client);
};

struct HttpClientOptions
{
    // Where time limits wait; none: an event-loop scheduler of the client's own. Not owned.
    Scheduler *scheduler = nullptr;
    // The log of the requests; none: nothing is logged.
    std::shared_ptr<Logger> logger;
    QString logKey = QStringLiteral("http");
};

// Sends requests. It must outlive the requests it sends (hold it in a shared_ptr where requests may outlast the
// owner). Not copyable.
class HttpClient
{
public:
    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    // Where the requests are logged from now on (none: nowhere), under `key`.
    void setLogger(std::shared_ptr<Logger> logger, QString key);

    // Sends a request through every interceptor: the reply of a status in 200..299, or HttpError.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    // Shorthands for a request of one method with a JSON body (none for no body).
    QCoro::Task<HttpResponse> get(QUrl url, RequestOptions options = {});
    QCoro::Task<HttpResponse> post(QUrl url, std::optional<Json> body, RequestOptions options = {});
    QCoro::Task<HttpResponse> deleteResource(QUrl url, std::optional<Json> body, RequestOptions options = {});

private:
    // One transfer, without interceptors.
    QCoro::Task<HttpResponse> transfer(HttpRequest request);

    HttpClientOptions m_options;
    std::unique_ptr<Scheduler> m_ownScheduler;
    Scheduler *m_scheduler;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::vector<std::shared_ptr<HttpInterceptor>> m_interceptors;
};

// A GET that follows redirects itself (301, 302, 303, 307 and 308 with a Location), at most `maxRedirects` of them,
// only to http and https addresses and never from https to http; the transfer limit of `options` counts for the
// whole chain. A refused redirect, or one too many, is a badResponse failure carrying the redirect's reply. For
// addresses that come from outside (a picture the user names), never for the servers' requests, whose answers must
// come from the address asked.
QCoro::Task<HttpResponse> getFollowingRedirects(HttpClient &client, QUrl url, RequestOptions options,
                                                int maxRedirects = 5);

// The URL of an endpoint on a server: the server's address with its path replaced by `path` (scheme, host and port
// stay; a path, query or fragment of the address is dropped).
QUrl endpointUrl(const QUrl &server, const QString &path);

// Whether a request to this address may carry credentials: HTTPS, or plain HTTP to a loopback address only.
bool mayCarryCredentials(const QUrl &url);

// A server's address as configured: trimmed, an http or https URL with a host; FormatError `invalid` otherwise.
QUrl serverAddress(const QString &text, const QString &invalid);

} // namespace net
} // namespace zmk
