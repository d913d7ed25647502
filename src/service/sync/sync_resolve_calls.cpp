// The two calls of the sync server that settle a conflict, apart from the delta and account calls.

#include "service/sync/sync_api_client.h"

#include "platform/errors.h"

namespace zmk::sync {

namespace {

const QString needClientId = QStringLiteral("need clientId");

} // namespace

QCoro::Task<GetDataResponse> SyncApiClient::getEntity(QString tableName, Uuid uuid)
{
    const auto self = shared_from_this();
    if (!m_clientId)
        co_return GetDataResponse::failed(tableName, uuid, needClientId);
    // The table name is one path segment whatever it holds; the id is hex and dashes.
    net::HttpRequest sent =
        request("GET", syncpaths::entities + QString::fromLatin1(QUrl::toPercentEncoding(tableName)) +
                           QLatin1Char('/') + uuid.toCanonicalText());
    const Exchange outcome = co_await exchange(std::move(sent));
    if (outcome.failure)
        co_return GetDataResponse::failed(tableName, uuid, errorText(*outcome.failure));
    if (outcome.reply->data.is_null())
        throw FormatError(QStringLiteral("The sync server answered %1 without a body").arg(outcome.reply->status));
    co_return GetDataResponse::fromJson(syncReplyJson(*outcome.reply));
}

QCoro::Task<ResolveResponse> SyncApiClient::resolve(QList<ResolveItem> items)
{
    const auto self = shared_from_this();
    if (!m_clientId)
        co_return ResolveResponse::failed(needClientId);
    const ResolveRequest body{m_appId, Uuid::randomV4().toCanonicalText(), std::move(items)};
    net::HttpRequest sent = request("POST", syncpaths::resolve, body.toJson());
    const Exchange outcome = co_await exchange(std::move(sent));
    if (outcome.failure)
        co_return ResolveResponse::failed(errorText(*outcome.failure));
    if (outcome.reply->data.is_null())
        throw FormatError(QStringLiteral("The sync server answered %1 without a body").arg(outcome.reply->status));
    co_return ResolveResponse::fromJson(syncReplyJson(*outcome.reply));
}

} // namespace zmk::sync
