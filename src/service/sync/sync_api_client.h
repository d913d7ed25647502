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

#include "platform/net/bearer_auth.h"
#include "platform/net/http_client.h"
#include "service/sync/sync_messages.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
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

// The sync server's address as a client is made on it: FormatError for text that is no http or https URL with a
// host; StateError for plain HTTP to another machine (tokens never travel unencrypted off this machine).
QUrl syncServerUrl(const QString &text);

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
    // Ends the event stream's loop at its next turn; nothing else is released.
    void close() { m_closed = true; }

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

    QUrl m_baseUri;
    std::optional<QString> m_clientId;
    QString m_appId;
    std::shared_ptr<net::BearerAuthInterceptor> m_auth;
    net::HttpClient m_http;
    bool m_closed = false;
};

} // namespace sync
} // namespace zmk
