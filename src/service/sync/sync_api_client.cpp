/*
 * Talks to the sync server over HTTP for one device and keeps its event stream open. The plain
 * calls build a request, pass it through exchange(), which turns an HttpError into a value, and
 * shape the result into a typed reply. They share m_clientId: registration sets it, deleting the
 * own device clears it, and the delta, full-copy and report calls send nothing without it. The
 * stream bypasses exchange(): listenEvents() repeats listenOnce(), whose body chunks become names
 * in a queue that drainEvents() empties one handler at a time. Once m_closed is set, no further
 * attempt starts.
 */
#include "service/sync/sync_api_client.h"

#include "platform/errors.h"
#include "platform/reactive/delay.h"
#include "platform/reactive/shared_task.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QUrlQuery>
#include <deque>

namespace zmk::sync {

QUrl syncServerUrl(const QString &text)
{
    const QUrl address = net::serverAddress(text, QStringLiteral("Invalid sync server URL"));
    // The message leaves out the user info, so a name or password typed into the address does not
    // end up in the error text.
    if (!net::mayCarryCredentials(address))
        throw StateError(QStringLiteral("The sync server %1 is plain HTTP on another machine: sync stays off, since "
                                        "tokens never travel unencrypted")
                             .arg(address.toString(QUrl::RemoveUserInfo)));
    return address;
}

std::shared_ptr<SyncApiClient> SyncApiClient::create(const QString &url, std::optional<QString> clientId,
                                                     QString appId, net::BearerTokens tokens, Options options)
{
    return std::make_shared<SyncApiClient>(Passkey{}, syncServerUrl(url), std::move(clientId), std::move(appId),
                                           std::move(tokens), std::move(options));
}

// Members are initialised in the order the class declares them: m_ownScheduler must come before
// m_scheduler, which may point into it, and m_scheduler before m_http, which receives it. A
// scheduler passed in the options is not owned and must outlive the client. The interceptor's
// callback reads m_clientId when it is called, so an id gained by a later registration is seen
// without building a new interceptor.
SyncApiClient::SyncApiClient(Passkey, QUrl baseUri, std::optional<QString> clientId, QString appId,
                             net::BearerTokens tokens, Options options)
    : m_ownScheduler(options.scheduler ? nullptr : std::make_unique<EventLoopScheduler>()),
      m_scheduler(options.scheduler ? options.scheduler : m_ownScheduler.get()),
      m_baseUri(std::move(baseUri)),
      m_clientId(std::move(clientId)),
      m_appId(std::move(appId)),
      // The interceptor belongs to this client's HTTP client, which this client owns: it never outlives `this`.
      m_auth(net::BearerAuthInterceptor::forSync(std::move(tokens), [this] { return m_clientId; })),
      m_http(net::HttpClientOptions{m_scheduler, std::move(options.logger), QStringLiteral("sync")})
{
    m_http.addInterceptor(m_auth);
}

QUrl SyncApiClient::endpoint(const QString &path) const
{
    QUrl url = net::endpointUrl(m_baseUri, QString());
    // TolerantMode keeps escapes that are already in the path: the id "a/b" arrives as "a%2Fb" and
    // stays one segment. DecodedMode would encode the percent sign again and give "a%252Fb".
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

QString SyncApiClient::errorText(const net::HttpError &error)
{
    if (const std::optional<QString> detail = net::errorDetail(error))
        return *detail;
    return error.message();
}

net::HttpRequest SyncApiClient::request(QByteArray method, const QString &path, std::optional<Json> body) const
{
    net::HttpRequest made;
    made.method = std::move(method);
    made.url = endpoint(path);
    made.json = std::move(body);
    return made;
}

QCoro::Task<SyncApiClient::Exchange> SyncApiClient::exchange(net::HttpRequest request)
{
    // On return exactly one of reply and failure is set, so callers may dereference the reply once
    // they have ruled out a failure. Only HttpError is caught; another exception passes to the
    // caller and leaves m_lastFailureKind as it was.
    Exchange outcome;
    try {
        outcome.reply = co_await m_http.send(std::move(request));
        m_lastFailureKind.reset();
    } catch (const net::HttpError &e) {
        outcome.failure = e;
        m_lastFailureKind = e.kind();
    }
    co_return outcome;
}

template<typename Reply>
QCoro::Task<Reply> SyncApiClient::call(net::HttpRequest request, Reply (*failed)(QString))
{
    // The coroutine holds the client while it is suspended, so an owner may drop its pointer
    // during a call. This requires a client owned by a shared_ptr, as create() makes it.
    const auto self = shared_from_this();
    const Exchange outcome = co_await exchange(std::move(request));
    if (outcome.failure)
        co_return failed(errorText(*outcome.failure));
    // A 2xx reply without data raises an error instead of giving the failed reply; with status 204
    // the text reads "The sync server answered 204 without a body".
    if (outcome.reply->data.is_null())
        throw FormatError(QStringLiteral("The sync server answered %1 without a body").arg(outcome.reply->status));
    co_return Reply::fromJson(outcome.reply->data);
}

QCoro::Task<MeResponse> SyncApiClient::getMe()
{
    net::HttpRequest sent = request("GET", syncpaths::me);
    co_return co_await call(std::move(sent), &MeResponse::failed);
}

QCoro::Task<ClientResponse> SyncApiClient::listClients()
{
    net::HttpRequest sent = request("GET", syncpaths::clients);
    co_return co_await call(std::move(sent), &ClientResponse::failed);
}

QCoro::Task<RegisterResponse> SyncApiClient::registerDevice(RegisterRequest registration)
{
    const auto self = shared_from_this();
    net::HttpRequest sent = request("POST", syncpaths::clients, registration.toJson());
    const Exchange outcome = co_await exchange(std::move(sent));
    if (outcome.failure) {
        // A refusal with a status is raised as ApiFailure, which carries the HttpError along; a
        // failure without one, such as a lost connection, becomes a plain Error holding just the
        // text.
        if (outcome.failure->statusCode())
            throw net::ApiFailure(*outcome.failure, errorText(*outcome.failure));
        throw Error(errorText(*outcome.failure));
    }
    const RegisterResponse registered = RegisterResponse::fromJson(outcome.reply->data);
    if (!registered.clientId.isEmpty())
        m_clientId = registered.clientId;
    co_return registered;
}

QCoro::Task<DeleteResponse> SyncApiClient::deleteClient(QString id)
{
    const auto self = shared_from_this();
    // The id is one path segment whatever it holds.
    net::HttpRequest sent = request("DELETE", syncpaths::client + QString::fromLatin1(QUrl::toPercentEncoding(id)));
    const Exchange outcome = co_await exchange(std::move(sent));
    // Compared after the reply and before either branch clears m_clientId, so that deleting
    // another device leaves this client's id alone.
    const bool own = m_clientId && *m_clientId == id;
    if (outcome.failure) {
        // A failure without a status also differs from 404 and takes this branch: the server may
        // still know the device, so the id is kept.
        if (outcome.failure->statusCode() != 404)
            co_return DeleteResponse::failed(errorText(*outcome.failure));
        if (own)
            m_clientId.reset();
        co_return DeleteResponse::clientNotFound();
    }
    const DeleteResponse deleted = DeleteResponse::fromJson(outcome.reply->data);
    // A 2xx reply can still say that nothing was deleted; the id is then kept.
    if (deleted.success && own)
        m_clientId.reset();
    co_return deleted;
}

QCoro::Task<UploadResponse> SyncApiClient::uploadDelta(QList<UploadChange> changes)
{
    const auto self = shared_from_this();
    if (!m_clientId)
        co_return UploadResponse::failed(std::nullopt);
    Json list = Json::array();
    for (const UploadChange &change : changes)
        list.push_back(change.toJson());
    Json body = Json::object();
    body["changes"] = std::move(list);
    // The id is drawn per call, so calling again with the same changes sends a different
    // request_id.
    body["request_id"] = Uuid::random().toCanonicalText().toStdString();
    net::HttpRequest sent = request("POST", syncpaths::delta, std::move(body));
    // UploadResponse::failed also accepts an absent text, so its address does not fit call()'s
    // parameter and a lambda adapts it. The plus sign turns the lambda into a function pointer,
    // without which Reply could not be deduced.
    co_return co_await call(std::move(sent), +[](QString msg) { return UploadResponse::failed(std::move(msg)); });
}

QCoro::Task<DownloadResponse> SyncApiClient::downloadDelta(qint64 cursor)
{
    const auto self = shared_from_this();
    if (!m_clientId)
        co_return DownloadResponse{}; // failed, msg absent
    net::HttpRequest sent = request("GET", syncpaths::delta);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("cursor"), QString::number(cursor));
    query.addQueryItem(QStringLiteral("limit"), QString::number(deltaPageSize));
    // The query is added here because endpoint() sets only the path; cursor 0 gives
    // "/v1/sync/delta?cursor=0&limit=100".
    sent.url.setQuery(query);
    co_return co_await call(std::move(sent), &DownloadResponse::failed);
}

QCoro::Task<FullDownloadResponse> SyncApiClient::fullDownload()
{
    const auto self = shared_from_this();
    if (!m_clientId)
        co_return FullDownloadResponse::failed(QStringLiteral("need clientId"));
    net::HttpRequest sent = request("GET", syncpaths::full);
    sent.options.transferTimeout = fullTransferTimeout;
    co_return co_await call(std::move(sent), &FullDownloadResponse::failed);
}

QCoro::Task<FullUploadResponse> SyncApiClient::fullUpload(Json dataSet)
{
    const auto self = shared_from_this();
    if (!m_clientId)
        co_return FullUploadResponse::failed(QStringLiteral("need clientId"));
    Json body = Json::object();
    // Moved rather than copied, since a whole data set would otherwise be in memory twice.
    body["data"] = std::move(dataSet);
    net::HttpRequest sent = request("POST", syncpaths::full, std::move(body));
    sent.options.transferTimeout = fullTransferTimeout;
    co_return co_await call(std::move(sent), &FullUploadResponse::failed);
}

QCoro::Task<ReportDeletedResponse> SyncApiClient::reportEarliestDeleted(QString entity, Uuid uuid)
{
    const auto self = shared_from_this();
    if (!m_clientId)
        co_return ReportDeletedResponse::failed();
    const ReportDeletedRequest report{std::move(entity), uuid};
    net::HttpRequest sent = request("POST", syncpaths::reportEarliestDeleted, report.toJson());
    co_return co_await call(std::move(sent), +[](QString) { return ReportDeletedResponse::failed(); });
}

// Splits on bytes and decodes whole lines only, so a character cut in two by a chunk border is
// complete when it is decoded. Example: "event: sync_req" has no line end and stays in m_buffer;
// "uired\n\n" then completes the line, which sets m_pending to "sync_required", and the empty line
// after it emits the name. A further empty line emits nothing.
QStringList EventNameReader::readEventNames(const QByteArray &chunk)
{
    QStringList names;
    m_buffer += chunk;
    qsizetype start = 0;
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n', start)) {
        QByteArray bytes = m_buffer.mid(start, end - start);
        start = end + 1;
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // Stateless makes a sequence cut off at the end of the line an error instead of holding it
        // over for the next one. The conversion to QString does the decoding, so hasError() means
        // something only after it.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decode(bytes);
        if (decode.hasError()) {
            m_buffer.clear();
            throw FormatError(QStringLiteral("An event line of the sync server is not UTF-8 text"));
        }
        if (line.startsWith(QLatin1String("event:"))) {
            m_pending = line.mid(6).trimmed();
        } else if (line.isEmpty() && m_pending) {
            names << *m_pending;
            m_pending.reset();
        }
    }
    // Only the unfinished last line stays, to be continued by the next chunk.
    m_buffer.remove(0, start);
    return names;
}

void SyncApiClient::close()
{
    // Set before the cancellation, so that listenOnce() takes the aborted transfer for an intended
    // end. A listener waiting between two attempts is not woken: it sees the flag when its wait is
    // over.
    m_closed = true;
    // From the event loop: the stream's own signal may be on the stack.
    if (const std::shared_ptr<net::CancelToken> cancel = m_streamCancel)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [cancel] { cancel->cancel(); }, Qt::QueuedConnection);
}

QCoro::Task<void> SyncApiClient::listenEvents(EventHandler onForceFullDownload, EventHandler onSyncRequired)
{
    // The running listener keeps the client alive by itself. Dropping the other pointers does not
    // end it; close() or a server shutdown does.
    const auto self = shared_from_this();
    if (m_listenerRunning)
        co_return;
    m_listenerRunning = true;
    std::chrono::milliseconds delay = firstReconnectDelay;
    while (!m_closed) {
        // Passed by reference because listenOnce() often ends by throwing, which would lose a
        // return value.
        bool replied = false;
        try {
            co_await listenOnce(onForceFullDownload, onSyncRequired, replied);
        } catch (const std::exception &) {
            // A failed attempt (no connection, a refusal, bytes that are no text, a handler's failure) is
            // followed by the next one.
        }
        if (replied)
            delay = firstReconnectDelay;
        m_listening = false;
        if (m_closed)
            break;
        co_await delayFor(*m_scheduler, delay);
        // Attempts without a reply are followed by waits of 1, 2, 4, 8, 16, 30 and again 30 s.
        // After an attempt with a reply the wait is 1 s, and 2 s if the next one fails.
        if (delay < maxReconnectDelay)
            delay = std::min(delay * 2, maxReconnectDelay);
    }
    m_listenerRunning = false;
    // The last hold on the client may be this one, and the wait may have resumed from the client's own scheduler:
    // let go of it on a later turn of the event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [self] {}, Qt::QueuedConnection);
}

QCoro::Task<void> SyncApiClient::listenOnce(EventHandler onForceFullDownload, EventHandler onSyncRequired,
                                            bool &replied)
{
    const auto attempt = std::make_shared<StreamAttempt>();
    attempt->cancel = std::make_shared<net::CancelToken>();
    // Weak, so that the request's callbacks, which hold the attempt, do not keep the client alive
    // through it.
    attempt->client = weak_from_this();
    attempt->onForceFullDownload = std::move(onForceFullDownload);
    attempt->onSyncRequired = std::move(onSyncRequired);
    m_streamCancel = attempt->cancel;

    net::HttpRequest sent = request("GET", syncpaths::events);
    sent.options.transferTimeout = std::chrono::milliseconds(0);
    sent.options.cancel = attempt->cancel;
    sent.options.onReplyStarted = [attempt](int status) {
        // A refusal does not count as connected: replied stays false and the delay keeps growing.
        if (status < 200 || status >= 300)
            return;
        attempt->replied = true;
        if (const auto client = attempt->client.lock())
            client->m_listening = true;
    };
    sent.options.onBodyChunk = [attempt](const QByteArray &chunk) {
        // The cancellation is queued, so chunks can still arrive after end(); they are dropped
        // here.
        if (attempt->stopped)
            return;
        try {
            for (const QString &name : attempt->reader.readEventNames(chunk))
                attempt->names.push_back(name);
        } catch (...) {
            // The exception is stored rather than thrown into the HTTP client, and listenOnce()
            // raises it once the transfer is over.
            attempt->end(std::current_exception());
            return;
        }
        // A running drain picks up names added behind it. Starting a second one would let two
        // handlers overlap.
        if (!attempt->drain.isRunning() && !attempt->names.empty())
            attempt->drain = SharedTask<bool>::start(drainEvents(attempt));
    };
    std::exception_ptr transferFailure;
    try {
        co_await m_http.send(std::move(sent));
        attempt->replied = true;
    } catch (...) {
        transferFailure = std::current_exception();
    }
    // Waits for a handler still at work even when the transfer has failed; otherwise the next
    // attempt could run its handlers beside it.
    if (attempt->drain.isRunning()) {
        const SharedTask<bool> running = attempt->drain;
        co_await running.result();
    }
    attempt->stopped = true;
    replied = attempt->replied;
    if (m_streamCancel == attempt->cancel)
        m_streamCancel.reset();
    // The stored failure goes first: end() cancels the transfer, and the resulting transfer
    // failure would hide the real cause.
    if (attempt->failure)
        std::rethrow_exception(attempt->failure);
    if (transferFailure && !m_closed)
        std::rethrow_exception(transferFailure);
}

QCoro::Task<bool> SyncApiClient::drainEvents(std::shared_ptr<StreamAttempt> attempt)
{
    // Both conditions are checked again after each handler, as names may have been added or the
    // attempt ended while it was awaited.
    while (!attempt->names.empty() && !attempt->stopped) {
        const QString name = attempt->names.front();
        attempt->names.pop_front();
        // Locked anew for each name, which holds the client for the length of its handler. If the
        // client is gone or closed, the remaining names are not handled.
        const std::shared_ptr<SyncApiClient> client = attempt->client.lock();
        if (!client || client->m_closed)
            break;
        try {
            if (name == QLatin1String("sync_required")) {
                if (attempt->onSyncRequired)
                    co_await attempt->onSyncRequired(client);
            } else if (name == QLatin1String("force_full_download")) {
                if (attempt->onForceFullDownload)
                    co_await attempt->onForceFullDownload(client);
            } else if (name == QLatin1String("server_shutdown")) {
                // Set before end(), so the cancelled transfer is not raised as a failure and
                // listenEvents() leaves its loop instead of connecting again.
                client->m_closed = true;
                attempt->end(nullptr);
            }
        } catch (...) {
            // A handler's failure ends the whole attempt; it reaches listenOnce() through the
            // attempt, not through this task's result.
            attempt->end(std::current_exception());
        }
    }
    co_return true;
}

void SyncApiClient::StreamAttempt::end(std::exception_ptr why)
{
    // The first failure is kept; later ones do not replace it.
    if (why && !failure)
        failure = why;
    stopped = true;
    // From the event loop: the stream's own signal may be on the stack.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [token = cancel] { token->cancel(); }, Qt::QueuedConnection);
}

} // namespace zmk::sync
