#include "service/sync/sync_messages.h"

#include "model/json_fields.h"
#include "platform/app_version.h"
#include "platform/errors.h"

namespace zmk::sync {

namespace {

// The value of a required key; absent is "missing", null the wrong kind.
const Json &required(const JsonFields &f, const char *key, const char *expected)
{
    const auto it = f.map().find(key);
    if (it == f.map().end())
        f.missing(key);
    if (it->is_null())
        f.typeError(key, expected, *it);
    return *it;
}

// An identifier: absent or null is the zero id; a base64 text or a list of byte values must give 16 bytes.
Uuid wireId(const JsonFields &f, const char *key)
{
    const Json *v = f.find(key);
    if (!v)
        return Uuid();
    if (!v->is_string() && !v->is_array())
        f.typeError(key, "an id text", *v);
    try {
        return Uuid::fromJsonValue(*v);
    } catch (const FormatError &e) {
        // Not base64, or not byte values: said with the record and the key (the reason names no value).
        throw FormatError(QStringLiteral("Type error in %1: \"%2\" is no id: %3")
                              .arg(f.record(), QLatin1String(key), e.message()));
    }
}

template<typename T>
QList<T> recordList(const JsonFields &f, const char *key, const Json &list)
{
    if (!list.is_array())
        f.typeError(key, "a list", list);
    QList<T> out;
    out.reserve(qsizetype(list.size()));
    for (const Json &item : list) {
        if (!item.is_object())
            f.typeError(key, "a list of maps", item);
        out << T::fromJson(item);
    }
    return out;
}

template<typename T>
QList<T> requiredRecordList(const JsonFields &f, const char *key)
{
    return recordList<T>(f, key, required(f, key, "a list"));
}

template<typename T>
std::optional<QList<T>> optionalRecordList(const JsonFields &f, const char *key)
{
    const Json *v = f.find(key);
    if (!v)
        return std::nullopt;
    return recordList<T>(f, key, *v);
}

// A map of sync table names to lists of per-item results.
template<typename T>
QMap<QString, QList<T>> requiredResults(const JsonFields &f, const char *key)
{
    const Json &map = required(f, key, "a map");
    if (!map.is_object())
        f.typeError(key, "a map", map);
    QMap<QString, QList<T>> out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out.insert(QString::fromStdString(it.key()), recordList<T>(f, key, it.value()));
    return out;
}

// The data of a record: a map; absent or null the empty map when `optional`.
Json dataMap(const JsonFields &f, const char *key, bool optional)
{
    if (optional) {
        const Json *v = f.optionalMap(key);
        return v ? *v : Json::object();
    }
    return f.requiredMap(key);
}

template<typename T>
Json listToJson(const QList<T> &items)
{
    Json list = Json::array();
    for (const T &item : items)
        list.push_back(item.toJson());
    return list;
}

template<typename T>
Json resultsToJson(const QMap<QString, QList<T>> &results)
{
    Json map = Json::object();
    for (auto it = results.cbegin(); it != results.cend(); ++it)
        map[it.key().toStdString()] = listToJson(it.value());
    return map;
}

Json statusToJson(SyncStatus status)
{
    return zmk::toJson(enumName(status));
}

// A locally made reply: every member at its initial value but the message.
template<typename Reply, typename Msg>
Reply failedReply(Msg msg)
{
    Reply r;
    r.msg = std::move(msg);
    return r;
}

// A locally made reply that asks for a full sync first.
template<typename Reply>
Reply fullSyncReply()
{
    Reply r;
    r.success = true;
    r.reset = true;
    return r;
}

} // namespace

// --- changes -----------------------------------------------------------------

Json UploadChange::toJson() const
{
    return Json{{"entity", zmk::toJson(entity)},
                {"operation", zmk::toJson(operation)},
                {"uuid", uuid.toJson()},
                {"data", data},
                {"version", version}};
}

UploadChange UploadChange::fromJson(const Json &json)
{
    const JsonFields f(json, "UploadChange");
    return UploadChange{f.requiredText("entity"), f.requiredText("operation"), wireId(f, "uuid"),
                        f.requiredMap("data"), f.requiredInteger("version")};
}

Json DownloadChange::toJson() const
{
    return Json{{"entity", zmk::toJson(entity)},
                {"operation", zmk::toJson(operation)},
                {"uuid", uuid.toJson()},
                {"data", data},
                {"version", version},
                {"last_modified_by", zmk::toJson(lastModifiedBy)}};
}

DownloadChange DownloadChange::fromJson(const Json &json)
{
    const JsonFields f(json, "DownloadChange");
    return DownloadChange{f.requiredText("entity"),  f.requiredText("operation"),      wireId(f, "uuid"),
                          f.requiredMap("data"),     f.requiredInteger("version"), f.requiredText("last_modified_by")};
}

Json DownloadChange::logSummary() const
{
    return Json{{"entity", zmk::toJson(entity)},
                {"operation", zmk::toJson(operation)},
                {"uuid", uuid.toJson()},
                {"version", version}};
}

// --- delta replies -----------------------------------------------------------

Json DownloadResponse::toJson() const
{
    return Json{{"success", success},       {"changes", listToJson(changes)}, {"next_cursor", nextCursor},
                {"has_more", hasMore},      {"reset", reset},                 {"msg", zmk::toJson(msg)}};
}

DownloadResponse DownloadResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "DownloadResponse");
    DownloadResponse r;
    r.success = f.requiredBool("success");
    r.changes = requiredRecordList<DownloadChange>(f, "changes");
    r.nextCursor = f.requiredInteger("next_cursor");
    r.hasMore = f.boolOr("has_more", false);
    r.reset = f.boolOr("reset", false);
    r.msg = f.optionalText("msg");
    return r;
}

DownloadResponse DownloadResponse::failed(QString msg)
{
    return failedReply<DownloadResponse>(std::move(msg));
}

DownloadResponse DownloadResponse::fullSyncNeeded()
{
    return fullSyncReply<DownloadResponse>();
}

Json UploadItemResult::toJson() const
{
    return Json{{"uuid", uuid.toJson()}, {"status", statusToJson(status)}, {"new_version", newVersion}};
}

UploadItemResult UploadItemResult::fromJson(const Json &json)
{
    const JsonFields f(json, "UploadItemResult");
    return UploadItemResult{wireId(f, "uuid"), f.requiredEnum<SyncStatus>("status"), f.requiredInteger("new_version")};
}

Json UploadResponse::toJson() const
{
    return Json{{"success", success},
                {"server_time", serverTime},
                {"last_cursor", lastCursor},
                {"request_id", zmk::toJson(requestId)},
                {"results", resultsToJson(results)},
                {"reset", reset},
                {"msg", zmk::toJson(msg)}};
}

UploadResponse UploadResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "UploadResponse");
    UploadResponse r;
    r.success = f.requiredBool("success");
    r.serverTime = f.requiredInteger("server_time");
    r.lastCursor = f.requiredInteger("last_cursor");
    r.requestId = f.requiredText("request_id");
    r.results = requiredResults<UploadItemResult>(f, "results");
    r.reset = f.boolOr("reset", false);
    r.msg = f.optionalText("msg");
    return r;
}

UploadResponse UploadResponse::failed(std::optional<QString> msg)
{
    return failedReply<UploadResponse>(std::move(msg));
}

UploadResponse UploadResponse::fullSyncNeeded()
{
    return fullSyncReply<UploadResponse>();
}

UploadResponse UploadResponse::empty()
{
    UploadResponse r;
    r.success = true;
    return r;
}

// --- devices and the account -------------------------------------------------

Json RegisterRequest::toJson() const
{
    return Json{{"name", zmk::toJson(name)},
                {"platform", zmk::toJson(platform)},
                {"app_version", zmk::toJson(appVersion)},
                {"device_model", zmk::toJson(deviceModel)},
                {"os_version", zmk::toJson(osVersion)}};
}

RegisterRequest RegisterRequest::ofThisDevice()
{
    RegisterRequest r;
    r.appVersion = zmk::appVersion();
    return r;
}

Json RegisterResponse::toJson() const
{
    return Json{{"client_id", zmk::toJson(clientId)}, {"server_time", serverTime}, {"cursor", cursor}};
}

RegisterResponse RegisterResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "RegisterResponse");
    return RegisterResponse{f.requiredText("client_id"), f.requiredInteger("server_time"), f.requiredInteger("cursor")};
}

Json Client::toJson() const
{
    return Json{{"client_id", zmk::toJson(clientId)}, {"name", zmk::toJson(name)}};
}

Client Client::fromJson(const Json &json)
{
    const JsonFields f(json, "Client");
    return Client{f.requiredText("client_id"), f.requiredText("name")};
}

Json ClientResponse::toJson() const
{
    return Json{{"success", success}, {"clients", listToJson(clients)}, {"msg", zmk::toJson(msg)}};
}

ClientResponse ClientResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "ClientResponse");
    return ClientResponse{f.requiredBool("success"), requiredRecordList<Client>(f, "clients"), f.optionalText("msg")};
}

ClientResponse ClientResponse::failed(QString msg)
{
    return ClientResponse{false, {}, std::move(msg)};
}

Json MeResponse::toJson() const
{
    return Json{{"success", success},
                {"role", zmk::toJson(role)},
                {"tags", tags ? textListToJson(*tags) : Json(nullptr)},
                {"max_devices", maxDevices},
                {"storage_quota", storageQuota},
                {"used_storage_kb", usedStorageKb},
                {"client_count", clientCount},
                {"clients", clients ? listToJson(*clients) : Json(nullptr)},
                {"msg", zmk::toJson(msg)}};
}

MeResponse MeResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "MeResponse");
    MeResponse r;
    r.success = f.requiredBool("success");
    r.role = f.requiredText("role");
    if (f.find("tags"))
        r.tags = f.textList("tags");
    r.maxDevices = f.requiredInteger("max_devices");
    r.storageQuota = f.requiredInteger("storage_quota");
    r.usedStorageKb = f.requiredInteger("used_storage_kb");
    r.clientCount = f.requiredInteger("client_count");
    r.clients = optionalRecordList<Client>(f, "clients");
    r.msg = f.optionalText("msg");
    return r;
}

MeResponse MeResponse::failed(QString msg)
{
    return failedReply<MeResponse>(std::move(msg));
}

Json DeleteResponse::toJson() const
{
    return Json{{"success", success}, {"msg", zmk::toJson(msg)}};
}

DeleteResponse DeleteResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "DeleteResponse");
    return DeleteResponse{f.requiredBool("success"), f.optionalText("msg")};
}

DeleteResponse DeleteResponse::failed(QString msg)
{
    return DeleteResponse{false, std::move(msg)};
}

DeleteResponse DeleteResponse::clientNotFound()
{
    return DeleteResponse{true, QStringLiteral("client not found")};
}

// --- full sync, entities, resolution and the deletion report --------------------

Json FullUploadResponse::toJson() const
{
    return Json{{"success", success}, {"cursor", cursor}, {"msg", zmk::toJson(msg)}};
}

FullUploadResponse FullUploadResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "FullUploadResponse");
    return FullUploadResponse{f.requiredBool("success"), f.requiredInteger("cursor"),
                              f.optionalText("msg").value_or(QString())};
}

FullUploadResponse FullUploadResponse::failed(QString msg)
{
    return failedReply<FullUploadResponse>(std::move(msg));
}

Json FullDownloadResponse::toJson() const
{
    return Json{{"success", success}, {"cursor", cursor}, {"data", data}, {"msg", zmk::toJson(msg)}};
}

FullDownloadResponse FullDownloadResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "FullDownloadResponse");
    return FullDownloadResponse{f.requiredBool("success"), f.requiredInteger("cursor"), dataMap(f, "data", true),
                                f.optionalText("msg").value_or(QString())};
}

FullDownloadResponse FullDownloadResponse::failed(QString msg)
{
    return failedReply<FullDownloadResponse>(std::move(msg));
}

Json GetDataResponse::toJson() const
{
    return Json{{"success", success},
                {"entity", zmk::toJson(entity)},
                {"uuid", uuid.toJson()},
                {"data", data},
                {"base_version", baseVersion},
                {"last_modified_by", zmk::toJson(lastModifiedBy)},
                {"msg", zmk::toJson(msg)}};
}

GetDataResponse GetDataResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "GetDataResponse");
    GetDataResponse r;
    r.success = f.requiredBool("success");
    r.entity = f.requiredText("entity");
    r.uuid = wireId(f, "uuid");
    r.data = dataMap(f, "data", false);
    r.baseVersion = f.integerOr("base_version", 0);
    r.lastModifiedBy = f.optionalText("last_modified_by").value_or(QString());
    r.msg = f.optionalText("msg").value_or(QString());
    return r;
}

GetDataResponse GetDataResponse::failed(QString entity, Uuid uuid, QString msg)
{
    GetDataResponse r;
    r.entity = std::move(entity);
    r.uuid = uuid;
    r.msg = std::move(msg);
    return r;
}

Json ResolveItem::toJson() const
{
    return Json{{"entity", zmk::toJson(entity)}, {"uuid", uuid.toJson()}, {"data", data}, {"base_version", baseVersion}};
}

Json ResolveRequest::toJson() const
{
    return Json{{"app_id", zmk::toJson(appId)}, {"request_id", zmk::toJson(requestId)}, {"changes", listToJson(changes)}};
}

Json ResolveItemResult::toJson() const
{
    return Json{{"uuid", uuid.toJson()},
                {"status", statusToJson(status)},
                {"base_version", baseVersion},
                {"data", data},
                {"last_modified_by", zmk::toJson(lastModifiedBy)}};
}

ResolveItemResult ResolveItemResult::fromJson(const Json &json)
{
    const JsonFields f(json, "ResolveItemResult");
    return ResolveItemResult{wireId(f, "uuid"), f.requiredEnum<SyncStatus>("status"), f.requiredInteger("base_version"),
                             dataMap(f, "data", true), f.optionalText("last_modified_by").value_or(QString())};
}

Json ResolveResponse::toJson() const
{
    return Json{{"success", success},
                {"request_id", zmk::toJson(requestId)},
                {"results", resultsToJson(results)},
                {"msg", zmk::toJson(msg)}};
}

ResolveResponse ResolveResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "ResolveResponse");
    return ResolveResponse{f.requiredBool("success"), f.requiredText("request_id"),
                           requiredResults<ResolveItemResult>(f, "results"), f.optionalText("msg").value_or(QString())};
}

ResolveResponse ResolveResponse::failed(QString msg)
{
    return failedReply<ResolveResponse>(std::move(msg));
}

Json ReportDeletedRequest::toJson() const
{
    return Json{{"entity", zmk::toJson(entity)}, {"uuid", uuid.toJson()}};
}

Json ReportDeletedResponse::toJson() const
{
    return Json{{"success", success}, {"updated", updated}};
}

ReportDeletedResponse ReportDeletedResponse::fromJson(const Json &json)
{
    const JsonFields f(json, "ReportDeletedResponse");
    return ReportDeletedResponse{f.boolOr("success", true), f.requiredBool("updated")};
}

ReportDeletedResponse ReportDeletedResponse::failed()
{
    return ReportDeletedResponse{false, false};
}

} // namespace zmk::sync
