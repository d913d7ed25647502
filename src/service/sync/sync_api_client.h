#pragma once

// The HTTP client of the sync server for one device.
//
// Every request goes to the server's address with its path replaced by the endpoint's (an address with a path of
// its own still reaches the endpoints at its host's root) and carries "Client-Id" once the device is registered and
// "Authorization: Bearer <token>" while an access token is held. A 401 refreshes the token once and repeats the
// request once (the sync member of the bearer authorisation, one per client, so a new client starts with no
// cool-down). Every call has the HTTP client's 30 s transfer limit, so a server that stops answering cannot hold a
// sync for ever.
//
// Each call turns a failure of the HTTP client (a status outside 2xx, no connection, a time-out) into the failed
// reply of its type, whose msg is the error text below; only the device registration raises. A reply that does not
// read as its message (sync_messages.h) raises its FormatError to the caller.
//
//   getMe           GET    "/v1/me"                       -> MeResponse
//   listClients     GET    "/v1/clients"                  -> ClientResponse
//   registerDevice  POST   "/v1/clients"  RegisterRequest -> RegisterResponse
//   deleteClient    DELETE "/v1/clients/<id>"             -> DeleteResponse (404: done, "client not found")
//   uploadDelta     POST   "/v1/sync/delta" {changes, request_id}   -> UploadResponse
//   downloadDelta   GET    "/v1/sync/delta?cursor=<c>&limit=100"     -> DownloadResponse
//   reportEarliestDeleted POST "/v1/sync/report-earliest-deleted" ReportDeletedRequest -> ReportDeletedResponse
//   fullDownload    GET    "/v1/sync/full"                -> FullDownloadResponse (300 s, 256 MiB)
//   fullUpload      POST   "/v1/sync/full" {data}         -> FullUploadResponse (300 s)
//   getEntity      GET    "/v1/sync/entities/<table>/<id>" -> GetDataResponse
//   resolve        POST   "/v1/sync/resolve"  ResolveRequest -> ResolveResponse
//   listenEvents    GET    "/v1/events/"                  -> event lines, held open (below)
//
// The event stream: one long GET per client whose body carries server-sent event lines; the names "sync_required"
// and "force_full_download" run their handler (awaited one at a time, in order), "server_shutdown" closes the
// client for good, others are ignored. A failed or ended attempt is followed by another after 1 s, doubling up to
// 30 s; an attempt that got a reply resets the delay to 1 s. A 401 refreshes the token without repeating the
// request (the next attempt carries the new token). Closing the client aborts an open stream at once.
//
// The two delta calls need a registered device: without a client id they answer the failed reply (msg absent)
// and send nothing.
//
// Replies are bounded: a body beyond 64 MiB (256 MiB for the full download) ends the call as a failure of the HTTP
// client ("The reply is larger than 64 MiB, …"), a reply cut short is a connection failure, and a body that does not
// read as JSON (nested deeper than maxJsonDepth among others) raises the FormatError "The sync server sent a reply
// that could not be read: <why>". No POST is sent twice by the transport: a dropped connection fails the call.

#include "platform/net/bearer_auth.h"
#include "platform/net/http_client.h"
#include "platform/reactive/scheduler.h"
#include "platform/reactive/shared_task.h"
#include "service/sync/sync_messages.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

class Logger;
class Scheduler;

namespace sync {

// The endpoints of the sync server.
namespace syncpaths {
inline const QString me = QStringLiteral("/v1/me");
inline const QString clients = QStringLiteral("/v1/clients");
inline const QString client = QStringLiteral("/v1/clients/"); // followed by the client id
inline const QString events = QStringLiteral("/v1/events/");
inline const QString delta = QStringLiteral("/v1/sync/delta");
inline const QString full = QStringLiteral("/v1/sync/full");
inline const QString entities = QStringLiteral("/v1/sync/entities/"); // followed by table name, "/" and id
inline const QString resolve = QStringLiteral("/v1/sync/resolve");
inline const QString reportEarliestDeleted = QStringLiteral("/v1/sync/report-earliest-deleted");
} // namespace syncpaths

// Reads event names from the chunks of an event stream's body, as they come. Lines end at "\n" and lose a trailing
// "\r" (so "\r\n" works too); "event:" sets the pending name (trimmed; a later one replaces it), an empty line emits
// the pending name and clears it, every other line is ignored. What is left at the end of the body is dropped.
class EventNameReader
{
public:
    // A line without its end beyond this size ends the attempt (FormatError): the stream holds short lines only.
    static constexpr qsizetype maxEventLineBytes = 64 * 1024;
    // The names the chunk completes, in order. Bytes that do not read as UTF-8 end the attempt (FormatError).
    QStringList readEventNames(const QByteArray &chunk);

private:
    QByteArray m_buffer;
    std::optional<QString> m_pending;
};

// The waits between attempts of the event stream: 1 s after a stream that was connected, doubling after each
// failed attempt up to 30 s.
inline constexpr std::chrono::milliseconds firstReconnectDelay{1000};
inline constexpr std::chrono::milliseconds maxReconnectDelay{30000};

// The sync server's address as a client is made on it: FormatError for text that is no http or https URL with a
// host; StateError for plain HTTP to another machine (tokens never travel unencrypted off this machine).
QUrl syncServerUrl(const QString &text);

// The most bytes of reply body a call takes: a delta page, an account or device reply; the server's whole copy.
inline constexpr qint64 maxReplyBytes = 64 * 1024 * 1024;
inline constexpr qint64 maxFullDownloadBytes = 256 * 1024 * 1024;

// What the page follows of a full transfer: its progress (bytes moved, bytes in all or -1 while unknown) and a
// token that cancels it (the call then answers the failed reply of a cancelled request).
struct TransferControl
{
    std::shared_ptr<net::CancelToken> cancel;
    std::function<void(qint64 done, qint64 total)> onProgress;
};

// The JSON of a 2xx reply of the sync server; the FormatError "The sync server sent a reply that could not be read:
// <why>" when its body is not JSON.
const Json &syncReplyJson(const net::HttpResponse &reply);

struct SyncApiClientOptions
{
    // Where the time limits of requests wait; none: the event loop.
    Scheduler *scheduler = nullptr;
    std::shared_ptr<Logger> logger;
};

class SyncApiClient : public std::enable_shared_from_this<SyncApiClient>
{
    struct Passkey
    {};

public:
    using Options = SyncApiClientOptions;
    // What an event runs; the stream waits for it before the next event.
    using EventHandler = std::function<QCoro::Task<void>(std::shared_ptr<SyncApiClient>)>;

    // A client on the sync server address `url` (syncServerUrl's failures pass on), with this device's client id
    // (none before registration), the sync application id and the signed-in user's two token operations: the
    // access token held now (sent as it is) and a valid one after a refusal (TokenRepository::bearerTokens).
    static std::shared_ptr<SyncApiClient> create(const QString &url, std::optional<QString> clientId, QString appId,
                                                 net::BearerTokens tokens, Options options = {});
    SyncApiClient(Passkey, QUrl baseUri, std::optional<QString> clientId, QString appId, net::BearerTokens tokens,
                  Options options);

    const QUrl &baseUri() const { return m_baseUri; }
    const std::optional<QString> &clientId() const { return m_clientId; }
    const QString &appId() const { return m_appId; }
    bool isClosed() const { return m_closed; }
    // How long a 401 is passed on without a refresh after a failed one: 1 s, doubling up to 32 s.
    std::chrono::milliseconds refreshBackoff() const { return m_auth->refreshCooldown(); }
    net::HttpClient &http() { return m_http; }

    // The URL of an endpoint: the base URL with its path replaced by `path` (already percent-encoded where needed).
    QUrl endpoint(const QString &path) const;

    QCoro::Task<MeResponse> getMe();
    QCoro::Task<ClientResponse> listClients();
    // Registers this device; a reply with a non-empty client id makes it this client's. A failure of the HTTP
    // client raises an Error with its error text.
    QCoro::Task<RegisterResponse> registerDevice(RegisterRequest request);
    // Removes a device of the account; removing this client's own id (or finding it unknown) clears the client id.
    QCoro::Task<DeleteResponse> deleteClient(QString id);
    // Sends the pending local changes in one request under a new request id.
    QCoro::Task<UploadResponse> uploadDelta(QList<UploadChange> changes);
    // One page of the changes the server holds after `cursor`, at most `deltaPageSize` of them.
    QCoro::Task<DownloadResponse> downloadDelta(qint64 cursor);
    static constexpr int deltaPageSize = 100;

    // Tells the server which deleted record is the oldest one still kept here. Without a client id the failed
    // reply, nothing sent; a failure of the HTTP client gives the failed reply.
    QCoro::Task<ReportDeletedResponse> reportEarliestDeleted(QString entity, Uuid uuid);

    // The server's whole copy, and the upload of this device's whole data set ({"data": <data set>}). Without a
    // client id the failed reply "need clientId", nothing sent. A data set is large: each has 300 s.
    QCoro::Task<FullDownloadResponse> fullDownload(TransferControl control = {});
    QCoro::Task<FullUploadResponse> fullUpload(Json dataSet, TransferControl control = {});
    static constexpr std::chrono::milliseconds fullTransferTimeout{300000};

    // --- settling a conflict (sync_resolve_calls.cpp) ---
    // The server's copy of one record: GET "/v1/sync/entities/<table>/<canonical uuid>". Without a client id the
    // failed reply "need clientId", nothing sent; a failure of the HTTP client the failed reply with its text.
    QCoro::Task<GetDataResponse> getEntity(QString tableName, Uuid uuid);
    // Sends the items under the application id and a new request id: POST "/v1/sync/resolve". Without a client
    // id the failed reply "need clientId", nothing sent; a failure of the HTTP client the failed reply.
    QCoro::Task<ResolveResponse> resolve(QList<ResolveItem> items);

    // Keeps the event stream open until the client is closed or the server shuts down; completes then. One
    // listener per client: a second call while one runs returns at once.
    QCoro::Task<void> listenEvents(EventHandler onForceFullDownload, EventHandler onSyncRequired);
    // A listener runs (connected, or waiting to connect again).
    bool hasListener() const { return m_listenerRunning; }
    // The event stream is connected (a reply arrived and is being read).
    bool isListening() const { return m_listening; }
    // Where the event stream waits between attempts.
    Scheduler &scheduler() { return *m_scheduler; }

    // The kind of failure of the last call that failed at the HTTP client and had no reply since; none after a
    // call that got its reply. The sync cycle tells a server it cannot reach from one that refused.
    const std::optional<net::HttpErrorKind> &lastFailureKind() const { return m_lastFailureKind; }

    // Closes the client: the event stream ends at once and never starts again; nothing else is released.
    void close();

    // The text of a failure: the "detail" of a JSON object reply, else the HTTP client's own message.
    static QString errorText(const net::HttpError &error);

private:
    // A reply of a 2xx status, or the failure of the HTTP client.
    struct Exchange
    {
        std::optional<net::HttpResponse> reply;
        std::optional<net::HttpError> failure;
    };
    QCoro::Task<Exchange> exchange(net::HttpRequest request);
    // A call whose reply reads as `Reply` and whose failure of the HTTP client becomes `failed(its error text)`.
    template<typename Reply>
    QCoro::Task<Reply> call(net::HttpRequest request, Reply (*failed)(QString));
    net::HttpRequest request(QByteArray method, const QString &path, std::optional<Json> body = std::nullopt) const;

    // What the body's pieces and the handlers of one attempt of the event stream share.
    struct StreamAttempt
    {
        EventNameReader reader;
        std::deque<QString> names;
        SharedTask<bool> drain;
        std::exception_ptr failure;
        std::shared_ptr<net::CancelToken> cancel;
        std::weak_ptr<SyncApiClient> client;
        EventHandler onForceFullDownload;
        EventHandler onSyncRequired;
        bool replied = false;
        bool stopped = false;
        // Ends the attempt (with a failure, or none): no more names are handled and the stream is cancelled.
        void end(std::exception_ptr why);
    };
    // One attempt of the event stream: the GET and the reading of its body. Raises what the attempt failed with.
    QCoro::Task<void> listenOnce(EventHandler onForceFullDownload, EventHandler onSyncRequired, bool &replied);
    // Runs the handlers of the names read, one at a time and in order.
    static QCoro::Task<bool> drainEvents(std::shared_ptr<StreamAttempt> attempt);

    std::unique_ptr<Scheduler> m_ownScheduler;
    Scheduler *m_scheduler;
    QUrl m_baseUri;
    std::optional<QString> m_clientId;
    QString m_appId;
    std::shared_ptr<net::BearerAuthInterceptor> m_auth;
    net::HttpClient m_http;
    std::optional<net::HttpErrorKind> m_lastFailureKind;
    bool m_closed = false;
    bool m_listening = false;
    bool m_listenerRunning = false;
    // Cancels the open event stream.
    std::shared_ptr<net::CancelToken> m_streamCancel;
};

} // namespace sync
} // namespace zmk
