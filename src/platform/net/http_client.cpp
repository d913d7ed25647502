/*
 * Runs HTTP requests as coroutines over Qt's network manager and turns each outcome into a decoded
 * reply or a typed HttpError. A request passes through the interceptors, then one transfer, and a
 * failure goes back through the interceptors before it reaches the caller. Within a transfer,
 * timers, the size cap and the cancel token share one small watch object; the first of them to act
 * records its reason and aborts the reply, and the resumed coroutine reads that reason before it
 * looks at Qt's own error. Since a redirect status comes back as a failure, the redirect-following
 * GET is built as a loop around that failure. The remaining helpers build and vet addresses.
 */
#include "platform/net/http_client.h"

#include "platform/json_limits.h"
#include "platform/clock.h"
#include "platform/logger.h"

#include <QCoro/QCoroNetworkReply>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstring>

namespace zmk::net {

namespace {

bool sameName(const QByteArray &a, const QByteArray &b)
{
    // HTTP header names compare without regard to case, so "content-type" set by a caller matches
    // "Content-Type" looked up here.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The body as JSON (a text nested too deep is refused before it is parsed), else as its text with the reason.
Json decodeBody(const QByteArray &body, std::optional<QString> &failure)
{
    // An empty body is not a decoding failure: it gives JSON null and leaves the reason unset.
    if (body.isEmpty())
        return nullptr;
    QString why;
    if (std::optional<Json> parsed = tryParseJson(body, &why))
        return std::move(*parsed);
    // The text is kept as a JSON string, so a plain body such as oops still reaches the caller in
    // the reply's data, with the parser's reason beside it.
    failure = why;
    return toJson(QString::fromUtf8(body));
}

// Sorts Qt's error codes for a reply that gave no usable answer. Ends caused by the watch (a time
// limit, the size cap, the token) never get here, because transfer reads the watch's reason first.
HttpErrorKind kindOfNetworkError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownProxyError:
        return HttpErrorKind::connectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpErrorKind::connectionTimeout;
    case QNetworkReply::OperationCanceledError:
        return HttpErrorKind::cancelled;
    // Qt reports this when it would have to send the body again but cannot rewind it, which is how
    // a dropped connection shows up for a body that is readable once.
    case QNetworkReply::ContentReSendError:
        return HttpErrorKind::connectionError;
    default:
        return HttpErrorKind::unknown;
    }
}

QString messageOfKind(HttpErrorKind kind)
{
    switch (kind) {
    case HttpErrorKind::connectionTimeout:
        return QStringLiteral("Connecting to the server timed out");
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("Sending the request timed out");
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("Receiving the reply timed out");
    case HttpErrorKind::cancelled:
        return QStringLiteral("The request was cancelled");
    case HttpErrorKind::tooLarge:
        return QStringLiteral("The reply is too large");
    // The general text also serves connectionError and unknown, where transfer falls back on it
    // only if Qt's own message is empty.
    default:
        return QStringLiteral("The request failed");
    }
}

// What the time limits and the cancel token of one running transfer know of it.
struct TransferWatch
{
    // Not owned. It is used only while the transfer runs; end() leaves it alone once finished is
    // set.
    QNetworkReply *reply = nullptr;
    // Tells connecting or sending apart from waiting for the reply, and so decides which time-out
    // a passed limit counts as.
    bool sent = false;
    bool finished = false;
    // Set at most once and kept, so that a cancel arriving just after a time-out does not change
    // the reported reason.
    std::optional<HttpErrorKind> endedBy;

    void end(HttpErrorKind kind)
    {
        if (finished || endedBy)
            return;
        // The reason must be stored before the abort: abort() emits finished, so the waiting
        // coroutine may go on from inside that call and has to find the reason already there.
        endedBy = kind;
        reply->abort();
    }
};

// Whether a failure of the transport lies below HTTP (the connection, the network, a proxy): then an announced reply
// did not arrive whole. Qt's codes below 100 are these; the ones from 200 on tell of an HTTP status.
bool isTransportError(QNetworkReply::NetworkError error)
{
    // The bound of 200 takes in the proxy codes from 101 on as well. HostNotFoundError (3) and
    // ProxyNotFoundError (103) count as transport errors, ContentNotFoundError (203) does not, as
    // it stands for an HTTP 404.
    return error != QNetworkReply::NoError && int(error) < 200;
}

// The message of a transport failure, in our words where Qt has none of its own or where a reply had begun.
QString transportMessage(QNetworkReply::NetworkError error, const QString &qtMessage, bool replyBegun)
{
    // Tested first, and by name, because its code lies in the range above 200; it comes here
    // through the missing status, not through isTransportError.
    if (error == QNetworkReply::ContentReSendError)
        return QStringLiteral("The connection closed before the reply came; the request was not sent again");
    if (replyBegun)
        return QStringLiteral("The connection closed before the whole reply came");
    return qtMessage;
}

// The body of a request, as Qt reads it: at most once, when the request may not be sent twice (a device Qt cannot
// rewind, so that it cannot repeat the request after a dropped connection); else the bytes, which Qt may repeat.
class OnceOnlyBody : public QIODevice
{
public:
    // The device has to be open before Qt gets it, since QIODevice refuses reads from a closed
    // one.
    explicit OnceOnlyBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    // Being sequential, together with the refusing reset() below, is what keeps Qt from repeating
    // the body.
    bool isSequential() const override { return true; }
    // QIODevice may read ahead into a buffer of its own, so m_read can be past what the reader has
    // received. The base class's count adds those buffered bytes back; atEnd() takes them into
    // account for the same reason.
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }
    bool atEnd() const override { return m_read >= m_bytes.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Caps the copy at what is left: with 10 bytes held, 8 read and 16 asked for, 2 are
        // copied. At the end n is 0 and nothing is copied.
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

bool isIdempotentMethod(const QByteArray &method)
{
    // Upper-case names, matched after toUpper(), so "put" counts too. POST, PATCH and any method
    // not listed are treated as not repeatable.
    static const QList<QByteArray> idempotent{"GET", "HEAD", "PUT", "DELETE", "OPTIONS"};
    return idempotent.contains(method.toUpper());
}

// The reply goes on the event loop's list, never at once: its own signal may still be on the stack.
struct LaterDeleter
{
    // The deletion happens when control returns to the event loop, so the reply can still be read
    // until the transfer's scope ends.
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

QString byteSizeText(qint64 bytes)
{
    // A larger unit is used only when it divides the size exactly, so no limit is shown rounded:
    // 67108864 gives "64 MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString httpErrorKindName(HttpErrorKind kind)
{
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added later without a name.
    switch (kind) {
    case HttpErrorKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpErrorKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpErrorKind::cancelled:
        return QStringLiteral("cancelled");
    case HttpErrorKind::tooLarge:
        return QStringLiteral("tooLarge");
    case HttpErrorKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpErrorKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

bool isTimeoutKind(HttpErrorKind kind)
{
    return kind == HttpErrorKind::connectionTimeout || kind == HttpErrorKind::sendTimeout ||
           kind == HttpErrorKind::receiveTimeout;
}

void CancelToken::cancel()
{
    if (m_cancelled)
        return;
    // The flag is set before any callback runs, so code reached from a callback already sees the
    // token as cancelled, and a second cancel() returns at once.
    m_cancelled = true;
    // The list is taken out before it is walked. A callback can end a transfer, whose cleanup
    // calls removeCallback on this same token; changing the list during the loop would invalidate
    // the iteration.
    const auto callbacks = std::exchange(m_callbacks, {});
    for (const auto &entry : callbacks)
        entry.second();
}

int CancelToken::onCancel(std::function<void()> callback)
{
    // Ids start at 1 and are not reused. An id is returned even when the callback has already run
    // and was not stored; removing it later then does nothing.
    const int id = ++m_nextId;
    if (m_cancelled)
        callback();
    else
        m_callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancelToken::removeCallback(int id)
{
    std::erase_if(m_callbacks, [id](const auto &entry) { return entry.first == id; });
}

void HttpRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Replaces the value of the first match in place, keeping its position and the spelling of its
    // name. removeHeader, by contrast, drops all entries of that name.
    for (auto &header : headers) {
        if (sameName(header.first, name)) {
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

std::optional<QByteArray> HttpRequest::header(const QByteArray &name) const
{
    for (const auto &header : headers)
        if (sameName(header.first, name))
            return header.second;
    return std::nullopt;
}

void HttpRequest::removeHeader(const QByteArray &name)
{
    headers.removeIf([&name](const auto &header) { return sameName(header.first, name); });
}

std::optional<QString> errorDetail(const HttpError &error)
{
    // A body that was empty or not JSON decodes to null or to a string, so it has no fields to
    // search and yields none.
    if (!error.response() || !error.response()->data.is_object())
        return std::nullopt;
    const Json &body = error.response()->data;
    const auto it = body.find("detail");
    if (it == body.end() || it->is_null())
        return std::nullopt;
    return it->is_string() ? jsonToQString(*it) : dumpJson(*it);
}

QCoro::Task<HttpRequest> HttpInterceptor::onRequest(HttpRequest request)
{
    // The default passes the request on unchanged, so an interceptor that only handles failures
    // need not override this.
    co_return request;
}

QCoro::Task<std::optional<HttpResponse>> HttpInterceptor::onError(HttpError, HttpClient &)
{
    // No answer means the failure moves on to the next interceptor.
    co_return std::nullopt;
}

// The initialisers read m_options, not the parameter, which has been moved from by then. This
// relies on the member order in the class: m_options first, then m_ownScheduler, then m_scheduler,
// which points either at the given scheduler or at the owned one.
HttpClient::HttpClient(HttpClientOptions options)
    : m_options(std::move(options)),
      m_ownScheduler(m_options.scheduler ? nullptr : std::make_unique<EventLoopScheduler>()),
      m_scheduler(m_options.scheduler ? m_options.scheduler : m_ownScheduler.get()),
      m_network(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here because the header only forward-declares QNetworkAccessManager, and the unique_ptr
// needs the complete type to delete it.
HttpClient::~HttpClient() = default;

void HttpClient::setLogger(std::shared_ptr<Logger> logger, QString key)
{
    // Transfers read the logger when they end, so one already running writes its line to the new
    // logger.
    m_options.logger = std::move(logger);
    m_options.logKey = std::move(key);
}

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    m_interceptors.push_back(std::move(interceptor));
}

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, RequestOptions options)
{
    HttpRequest request{"GET", std::move(url), {}, std::nullopt, std::move(options)};
    co_return co_await send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::post(QUrl url, std::optional<Json> body, RequestOptions options)
{
    HttpRequest request{"POST", std::move(url), {}, std::move(body), std::move(options)};
    co_return co_await send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QUrl url, std::optional<Json> body, RequestOptions options)
{
    HttpRequest request{"DELETE", std::move(url), {}, std::move(body), std::move(options)};
    co_return co_await send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // A copy: an interceptor added while requests run takes part from the next request on.
    const std::vector<std::shared_ptr<HttpInterceptor>> interceptors = m_interceptors;
    // Each interceptor gets the request as the one before it left it. An exception thrown here
    // goes straight to the caller, without passing through onError.
    for (const auto &interceptor : interceptors)
        request = co_await interceptor->onRequest(std::move(request));

    // The failure is carried out of the catch block because C++ does not allow co_await inside a
    // handler.
    std::optional<HttpError> failure;
    try {
        co_return co_await transfer(request);
    } catch (const HttpError &error) {
        failure = error;
    }
    for (const auto &interceptor : interceptors) {
        // A handler that calls send() on the client starts again from the first interceptor, so it
        // must mark the repeated request or it could go round without end. The first answer wins,
        // and later interceptors are not asked.
        std::optional<HttpResponse> answered = co_await interceptor->onError(*failure, *this);
        if (answered)
            co_return std::move(*answered);
    }
    throw *failure;
}

// The request is taken by value so that it lives in the coroutine's frame across the wait; the
// logging lambda refers to it there.
QCoro::Task<HttpResponse> HttpClient::transfer(HttpRequest request)
{
    const qint64 startedMicros = appClock().nowMicros();
    auto logOutcome = [this, &request, startedMicros](const QString &outcome) {
        if (!m_options.logger)
            return;
        // Whole milliseconds, rounded down: 1999 microseconds are logged as 1 ms.
        const qint64 millis = (appClock().nowMicros() - startedMicros) / 1000;
        m_options.logger->debug(QStringLiteral("%1 %2 %3 %4 ms")
                                    .arg(QString::fromLatin1(request.method), request.url.path(), outcome)
                                    .arg(millis),
                                m_options.logKey);
    };

    const std::shared_ptr<CancelToken> cancel = request.options.cancel;
    if (cancel && cancel->isCancelled()) {
        logOutcome(httpErrorKindName(HttpErrorKind::cancelled));
        throw HttpError(HttpErrorKind::cancelled, messageOfKind(HttpErrorKind::cancelled), request);
    }

    QNetworkRequest outgoing(request.url);
    for (const auto &header : request.headers)
        outgoing.setRawHeader(header.first, header.second);
    QByteArray payload;
    if (request.json) {
        payload = dumpJson(*request.json).toUtf8();
        // A Content-Type the caller or an interceptor has set, in whatever case, is kept.
        if (!request.header("Content-Type"))
            outgoing.setRawHeader("Content-Type", "application/json");
    }
    // Leaves a 3xx reply as it is, so it ends below as a badResponse with its Location header,
    // which getFollowingRedirects depends on.
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // A request without a body still says so ("Content-Length: 0"), except where no body is expected at all.
    const bool bodyless = !request.json && (request.method == "GET" || request.method == "HEAD");
    // The request's own setting wins over the method's default. A plain POST is sent once; a POST
    // marked idempotent goes out as bytes Qt may repeat; a DELETE without a body takes the same
    // path with an empty payload.
    const bool once = !request.options.idempotent.value_or(isIdempotentMethod(request.method));
    OnceOnlyBody *onceBody = nullptr;
    if (once && !bodyless) {
        // Qt sends a body it cannot rewind once, and reports a dropped connection instead of sending it again.
        onceBody = new OnceOnlyBody(payload);
        // A sequential device has no size Qt could ask for, so the length is given here. Qt
        // requires it when buffering is switched off, and with buffering Qt would hold a copy of
        // the body it could send again.
        outgoing.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
        outgoing.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    }
    const std::unique_ptr<QNetworkReply, LaterDeleter> reply(
        bodyless ? m_network->sendCustomRequest(outgoing, request.method)
        : onceBody ? m_network->sendCustomRequest(outgoing, request.method, onceBody)
                   : m_network->sendCustomRequest(outgoing, request.method, payload));
    // The body must live as long as Qt may read from it. As a child of the reply it is deleted
    // along with it.
    if (onceBody)
        onceBody->setParent(reply.get());
    const qint64 payloadSize = payload.size();
    if (request.options.onUploadProgress) {
        // The total as the request knows it: Qt cannot tell the length of a body it reads once.
        QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                         [notify = request.options.onUploadProgress, payloadSize](qint64 sent, qint64) {
                             // Reports of zero bytes are dropped unless the body is empty. With
                             // 100 bytes, 0 is skipped and 60 is passed on as (60, 100); the
                             // minimum keeps the count from exceeding the total.
                             if (sent > 0 || payloadSize == 0)
                                 notify(std::min(sent, payloadSize), payloadSize);
                         });
    }
    if (request.options.onDownloadProgress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [notify = request.options.onDownloadProgress](qint64 got, qint64 total) {
                             notify(got, total);
                         });
    auto watch = std::make_shared<TransferWatch>();
    watch->reply = reply.get();
    // Holds the watch strongly, so it lives as long as the reply's connections, possibly a little
    // longer than the coroutine. Any sign of a reply also counts as sent, even if requestSent was
    // not seen before it.
    const auto markSent = [watch] { watch->sent = true; };
    QObject::connect(reply.get(), &QNetworkReply::requestSent, reply.get(), markSent);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), markSent);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), markSent);
    const auto statusOf = [](QNetworkReply *r) {
        const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() ? status.toInt() : 0;
    };
    if (request.options.onReplyStarted) {
        // Shared across calls of the lambda, since metaDataChanged can fire more than once for one
        // reply.
        auto started = std::make_shared<bool>(false);
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(),
                         [r = reply.get(), started, statusOf, notify = request.options.onReplyStarted] {
                             const int status = statusOf(r);
                             if (*started || status == 0)
                                 return;
                             *started = true;
                             notify(status);
                         });
    }
    if (request.options.onBodyChunk) {
        QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                         [r = reply.get(), statusOf, deliver = request.options.onBodyChunk] {
                             const int status = statusOf(r);
                             if (status < 200 || status >= 300)
                                 return; // a failure keeps its body for the error
                             // Takes the bytes out of the reply's buffer, so what is left there at
                             // the end is only what has not been delivered yet.
                             const QByteArray chunk = r->readAll();
                             if (!chunk.isEmpty())
                                 deliver(chunk);
                         });
    }

    // Timers are not cancelled when a transfer ends. They hold the watch weakly, so a late one
    // finds either no watch or one marked finished, and does nothing.
    const std::weak_ptr<TransferWatch> weak = watch;
    if (const qint64 cap = request.options.maxBodyBytes; cap > 0) {
        // Ends the transfer once the body is announced or found longer than the cap; from the event loop, not
        // inside the reply's own signal.
        const auto check = [weak, cap](qint64 got, qint64 total) {
            // An unknown total is -1 and passes. With a cap of 1000, (200, 5000) ends the transfer
            // on the announcement alone, and (1200, -1) ends it on the bytes received.
            if (got <= cap && total <= cap)
                return;
            if (const auto w = weak.lock())
                QMetaObject::invokeMethod(
                    w->reply, [weak] {
                        // Looked up again because the transfer may be over by the time the queued
                        // call runs. With the reply as context, Qt drops the call if the reply is
                        // gone.
                        if (const auto again = weak.lock())
                            again->end(HttpErrorKind::tooLarge);
                    },
                    Qt::QueuedConnection);
        };
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), check);
    }
    if (request.options.connectTimeout) {
        m_scheduler->schedule(*request.options.connectTimeout, [weak] {
            // Does nothing once the request is out; from then on only the transfer limit applies.
            if (const auto w = weak.lock(); w && !w->sent)
                w->end(HttpErrorKind::connectionTimeout);
        });
    }
    if (request.options.transferTimeout.count() > 0) {
        m_scheduler->schedule(request.options.transferTimeout, [weak] {
            if (const auto w = weak.lock())
                w->end(w->sent ? HttpErrorKind::receiveTimeout : HttpErrorKind::sendTimeout);
        });
    }
    const int cancelId = cancel ? cancel->onCancel([weak] {
        if (const auto w = weak.lock())
            w->end(HttpErrorKind::cancelled);
    })
                                : 0;

    co_await reply.get();
    // Set before anything else, so that a timer or token firing from here on cannot abort the
    // reply or change the outcome.
    watch->finished = true;
    if (cancel)
        cancel->removeCallback(cancelId);

    // A body that came whole before the check above could end it is measured here.
    if (!watch->endedBy && request.options.maxBodyBytes > 0 && reply->bytesAvailable() > request.options.maxBodyBytes)
        watch->endedBy = HttpErrorKind::tooLarge;
    // Must come before the look at Qt's error: an aborted reply reports only a cancelled
    // operation, which would hide a time-out or an oversized body.
    if (watch->endedBy) {
        logOutcome(httpErrorKindName(*watch->endedBy));
        QString message = messageOfKind(*watch->endedBy);
        if (*watch->endedBy == HttpErrorKind::tooLarge)
            message = QStringLiteral("The reply is larger than %1, the most this request takes")
                          .arg(byteSizeText(request.options.maxBodyBytes));
        throw HttpError(*watch->endedBy, message, request);
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status, or a reply whose connection failed before the body was whole: the answer never came.
    if (!status.isValid() || isTransportError(reply->error())) {
        // A status that is already there does not help when the connection broke later; it only
        // changes the message to say the reply was cut short.
        const HttpErrorKind kind = kindOfNetworkError(reply->error());
        logOutcome(httpErrorKindName(kind));
        QString message = transportMessage(reply->error(), reply->errorString(), status.isValid());
        if (message.isEmpty())
            message = messageOfKind(kind);
        throw HttpError(kind, message, request);
    }

    HttpResponse response;
    response.status = status.toInt();
    response.body = reply->readAll();
    // Qt may take a body whose connection closed together with its last bytes as whole: one shorter than its
    // announced (uncompressed) length was cut short.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // A HEAD, 204 or 304 reply may announce a length without carrying a body, so its empty body is
    // no sign of a break.
    const bool bodyExpected = request.method != "HEAD" && response.status != 204 && response.status != 304;
    // The lengths compare only when Qt has not decompressed the body and no chunks were taken out
    // before. For instance, 480 bytes against an announced 500 is a connection error.
    if (bodyExpected && announced.isValid() && !reply->hasRawHeader("Content-Encoding") &&
        !request.options.onBodyChunk && response.body.size() < announced.toLongLong()) {
        logOutcome(httpErrorKindName(HttpErrorKind::connectionError));
        throw HttpError(HttpErrorKind::connectionError,
                        QStringLiteral("The connection closed before the whole reply came"), request);
    }
    if (request.options.onBodyChunk && response.status >= 200 && response.status < 300) {
        // Hands over the bytes no readyRead delivered and leaves the body empty, so decoding below
        // yields null for a streamed reply.
        if (!response.body.isEmpty())
            request.options.onBodyChunk(std::exchange(response.body, QByteArray()));
    }
    if (request.options.decodeReply || response.status < 200 || response.status >= 300)
        response.data = decodeBody(response.body, response.decodeFailure);
    for (const auto &header : reply->rawHeaderPairs())
        response.headers.append({header.first, header.second});
    logOutcome(QString::number(response.status));
    if (response.status >= 200 && response.status < 300)
        co_return response;
    // The reason phrase can be missing, as in HTTP/2, so the message is either "HTTP 404 Not
    // Found" or just "HTTP 404".
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    QString message = QStringLiteral("HTTP %1").arg(response.status);
    if (!reason.isEmpty())
        message += QLatin1Char(' ') + reason;
    throw HttpError(HttpErrorKind::badResponse, message, request, std::move(response));
}

QCoro::Task<HttpResponse> getFollowingRedirects(HttpClient &client, QUrl url, RequestOptions options,
                                                int maxRedirects)
{
    const auto isWeb = [](const QUrl &u) {
        const QString scheme = u.scheme().toLower();
        return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
    };
    QElapsedTimer elapsed;
    elapsed.start();
    const std::chrono::milliseconds limit = options.transferTimeout;
    for (int redirects = 0;; ++redirects) {
        HttpRequest request{"GET", url, {}, std::nullopt, options};
        // Each step gets what is left of the whole limit: 30000 ms with 12000 gone leaves 18000.
        // The floor of 1 ms matters because zero would mean no limit at all.
        if (limit.count() > 0)
            request.options.transferTimeout = std::max(std::chrono::milliseconds(1),
                                                       limit - std::chrono::milliseconds(elapsed.elapsed()));
        // Catches an unusable first address; later ones have already passed the same test before
        // being taken over.
        if (!isWeb(url))
            throw HttpError(HttpErrorKind::badResponse, QStringLiteral("Unsupported address"), request);
        std::optional<HttpError> failure;
        try {
            co_return co_await client.send(request);
        } catch (const HttpError &error) {
            failure = error;
        }
        const std::optional<HttpResponse> &reply = failure->response();
        static const QList<int> redirectStatuses{301, 302, 303, 307, 308};
        // Anything that is not one of these redirects, such as a 404, a 304 or a time-out, goes to
        // the caller unchanged.
        if (failure->kind() != HttpErrorKind::badResponse || !reply || !redirectStatuses.contains(reply->status))
            throw *failure;
        QByteArray location;
        for (const auto &header : reply->headers)
            if (header.first.compare("Location", Qt::CaseInsensitive) == 0)
                location = header.second;
        if (location.isEmpty())
            throw *failure;
        // Location may be relative, so it is resolved against the address just asked, not the
        // first one of the chain.
        const QUrl next = url.resolved(QUrl::fromEncoded(location));
        const bool downgrade = url.scheme().toLower() == QLatin1String("https") &&
                               next.scheme().toLower() != QLatin1String("https");
        // The count is of redirects already followed: with a maximum of 5, five are followed and
        // the sixth fails; with 0 the first one does.
        if (redirects >= maxRedirects)
            throw HttpError(HttpErrorKind::badResponse, QStringLiteral("Too many redirects"), request, *reply);
        if (downgrade || !isWeb(next))
            throw HttpError(HttpErrorKind::badResponse, QStringLiteral("Redirect refused"), request, *reply);
        url = next;
    }
}

QUrl endpointUrl(const QUrl &server, const QString &path)
{
    QUrl url = server;
    // The path is taken as plain text, so a "?" in it is percent-encoded and does not start a
    // query. The null strings below remove query and fragment entirely, along with their "?" and
    // "#".
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

bool mayCarryCredentials(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Plain HTTP is accepted only where the traffic stays on this machine; any other scheme gets
    // false.
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

QUrl serverAddress(const QString &text, const QString &invalid)
{
    const QString trimmed = text.trimmed();
    // Strict mode rejects malformed text where the default would try to repair it. Text without a
    // scheme, such as a bare host name, fails the scheme test below.
    const QUrl address(trimmed, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw FormatError(invalid, trimmed);
    return address;
}

} // namespace zmk::net
