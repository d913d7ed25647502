#include "service/sync/sync_api_client.h"

#include "platform/errors.h"

namespace zmk::sync {

QUrl syncServerUrl(const QString &text)
{
    const QUrl address = net::serverAddress(text, QStringLiteral("Invalid sync server URL"));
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

SyncApiClient::SyncApiClient(Passkey, QUrl baseUri, std::optional<QString> clientId, QString appId,
                             net::BearerTokens tokens, Options options)
    : m_baseUri(std::move(baseUri)),
      m_clientId(std::move(clientId)),
      m_appId(std::move(appId)),
      // The interceptor belongs to this client's HTTP client, which this client owns: it never outlives `this`.
      m_auth(net::BearerAuthInterceptor::forSync(std::move(tokens), [this] { return m_clientId; })),
      m_http(net::HttpClientOptions{options.scheduler, std::move(options.logger), QStringLiteral("sync")})
{
    m_http.addInterceptor(m_auth);
}

QUrl SyncApiClient::endpoint(const QString &path) const
{
    QUrl url = net::endpointUrl(m_baseUri, QString());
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
    Exchange outcome;
    try {
        outcome.reply = co_await m_http.send(std::move(request));
    } catch (const net::HttpError &e) {
        outcome.failure = e;
    }
    co_return outcome;
}

template<typename Reply>
QCoro::Task<Reply> SyncApiClient::call(net::HttpRequest request, Reply (*failed)(QString))
{
    const auto self = shared_from_this();
    const Exchange outcome = co_await exchange(std::move(request));
    if (outcome.failure)
        co_return failed(errorText(*outcome.failure));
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
    if (outcome.failure)
        throw Error(errorText(*outcome.failure));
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
    const bool own = m_clientId && *m_clientId == id;
    if (outcome.failure) {
        if (outcome.failure->statusCode() != 404)
            co_return DeleteResponse::failed(errorText(*outcome.failure));
        if (own)
            m_clientId.reset();
        co_return DeleteResponse::clientNotFound();
    }
    const DeleteResponse deleted = DeleteResponse::fromJson(outcome.reply->data);
    if (deleted.success && own)
        m_clientId.reset();
    co_return deleted;
}

} // namespace zmk::sync
