#pragma once

// The JSON messages exchanged with the sync server, one value record each, and the replies the program makes
// itself where a call cannot run, of the same types so that callers handle one shape.
//
// Writers put the keys in the order of the members below. Readers are strict: a required key that is absent, null
// or of another kind is a FormatError naming the record and the key (never a value), raised to the caller of the
// call that received the reply, never turned into a failed reply. Integer members take any JSON number and drop a
// fraction. Identifiers travel as the standard base64 text of their 16 bytes: absent, null, "" and "null" read as
// the zero id, a text or a list of byte values must give 16 bytes. A `SyncStatus` travels by name; an absent or
// unknown one is an ArgumentError naming the supported values.
//
// Two families of `msg` defaults: the delta and account replies keep a missing msg absent, the full-sync, entity
// and resolve replies read it as the empty text.

#include "model/enums.h"
#include "model/record.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace zmk::sync {

// --- changes -----------------------------------------------------------------

// One local change sent by the delta upload. It has no "last_modified_by": the server fills that in.
struct UploadChange
{
    QString entity;    // the sync table name
    QString operation; // "add" or "update"
    Uuid uuid;
    Json data = Json::object(); // the row's wire form
    qint64 version = 0;
    ZMK_RECORD(UploadChange, entity, operation, uuid, data, version)

    Json toJson() const;
    static UploadChange fromJson(const Json &json);
};

// One server change received by the delta download.
struct DownloadChange
{
    QString entity;
    QString operation;
    Uuid uuid;
    Json data = Json::object();
    qint64 version = 0;
    QString lastModifiedBy; // the device that made the change
    ZMK_RECORD(DownloadChange, entity, operation, uuid, data, version, lastModifiedBy)

    Json toJson() const;
    static DownloadChange fromJson(const Json &json);
    // What the download's log line shows of a change: {"entity", "operation", "uuid", "version"}, no data.
    Json logSummary() const;
};

// --- delta replies -----------------------------------------------------------

struct DownloadResponse
{
    bool success = false;
    QList<DownloadChange> changes;
    qint64 nextCursor = 0;
    bool hasMore = false;
    bool reset = false;
    std::optional<QString> msg;
    ZMK_RECORD(DownloadResponse, success, changes, nextCursor, hasMore, reset, msg)

    Json toJson() const;
    static DownloadResponse fromJson(const Json &json);
    // A download that could not run ("Sync is paused.", an upload that failed, the HTTP client's error text).
    static DownloadResponse failed(QString msg);
    // The device has no download cursor yet: a full download must come first.
    static DownloadResponse fullSyncNeeded();
};

struct UploadItemResult
{
    Uuid uuid;
    SyncStatus status = SyncStatus::pending;
    qint64 newVersion = 0;
    ZMK_RECORD(UploadItemResult, uuid, status, newVersion)

    Json toJson() const;
    static UploadItemResult fromJson(const Json &json);
};

struct UploadResponse
{
    bool success = false;
    qint64 serverTime = 0;
    qint64 lastCursor = 0;
    QString requestId;
    QMap<QString, QList<UploadItemResult>> results; // by sync table name
    bool reset = false;
    std::optional<QString> msg;
    ZMK_RECORD(UploadResponse, success, serverTime, lastCursor, requestId, results, reset, msg)

    Json toJson() const;
    static UploadResponse fromJson(const Json &json);
    // An upload that could not run: "Sync is paused.", the HTTP client's error text, or no text (no client id).
    static UploadResponse failed(std::optional<QString> msg);
    // The device has never uploaded: a full upload must come first.
    static UploadResponse fullSyncNeeded();
    // Nothing was pending.
    static UploadResponse empty();
};

// --- devices and the account -------------------------------------------------

// The body of a device registration.
struct RegisterRequest
{
    QString name;
    QString platform;
    QString appVersion;
    QString deviceModel;
    QString osVersion;
    ZMK_RECORD(RegisterRequest, name, platform, appVersion, deviceModel, osVersion)

    Json toJson() const;
    // What this program registers: its version and four empty texts.
    static RegisterRequest ofThisDevice();
};

struct RegisterResponse
{
    QString clientId;
    qint64 serverTime = 0;
    qint64 cursor = 0;
    ZMK_RECORD(RegisterResponse, clientId, serverTime, cursor)

    Json toJson() const;
    static RegisterResponse fromJson(const Json &json);
};

// One registered device of the account.
struct Client
{
    QString clientId;
    QString name;
    ZMK_RECORD(Client, clientId, name)

    Json toJson() const;
    static Client fromJson(const Json &json);
};

struct ClientResponse
{
    bool success = false;
    QList<Client> clients;
    std::optional<QString> msg;
    ZMK_RECORD(ClientResponse, success, clients, msg)

    Json toJson() const;
    static ClientResponse fromJson(const Json &json);
    static ClientResponse failed(QString msg);
};

// The account's sync information. Sizes are in KB.
struct MeResponse
{
    bool success = false;
    QString role;
    std::optional<QStringList> tags; // absent when the server sent none, not an empty list
    qint64 maxDevices = 0;
    qint64 storageQuota = 0;
    qint64 usedStorageKb = 0;
    qint64 clientCount = 0;
    std::optional<QList<Client>> clients;
    std::optional<QString> msg;
    ZMK_RECORD(MeResponse, success, role, tags, maxDevices, storageQuota, usedStorageKb, clientCount, clients, msg)

    Json toJson() const;
    static MeResponse fromJson(const Json &json);
    static MeResponse failed(QString msg);
};

struct DeleteResponse
{
    bool success = false;
    std::optional<QString> msg;
    ZMK_RECORD(DeleteResponse, success, msg)

    Json toJson() const;
    static DeleteResponse fromJson(const Json &json);
    static DeleteResponse failed(QString msg);
    // The server does not know the device (any more): as good as deleted.
    static DeleteResponse clientNotFound();
};

// --- full sync, entities, resolution and the deletion report --------------------

struct FullUploadResponse
{
    bool success = false;
    qint64 cursor = 0;
    QString msg;
    ZMK_RECORD(FullUploadResponse, success, cursor, msg)

    Json toJson() const;
    static FullUploadResponse fromJson(const Json &json);
    static FullUploadResponse failed(QString msg);
};

struct FullDownloadResponse
{
    bool success = false;
    qint64 cursor = 0;
    Json data = Json::object(); // sync table name to rows
    QString msg;
    ZMK_RECORD(FullDownloadResponse, success, cursor, data, msg)

    Json toJson() const;
    static FullDownloadResponse fromJson(const Json &json);
    static FullDownloadResponse failed(QString msg);
};

// The server's copy of one record.
struct GetDataResponse
{
    bool success = false;
    QString entity;
    Uuid uuid;
    Json data = Json::object();
    qint64 baseVersion = 0;
    QString lastModifiedBy;
    QString msg;
    ZMK_RECORD(GetDataResponse, success, entity, uuid, data, baseVersion, lastModifiedBy, msg)

    Json toJson() const;
    static GetDataResponse fromJson(const Json &json);
    // The record asked for could not be fetched.
    static GetDataResponse failed(QString entity, Uuid uuid, QString msg);
};

struct ResolveItem
{
    QString entity;
    Uuid uuid;
    Json data = Json::object();
    qint64 baseVersion = 0;
    ZMK_RECORD(ResolveItem, entity, uuid, data, baseVersion)

    Json toJson() const;
};

struct ResolveRequest
{
    QString appId;
    QString requestId;
    QList<ResolveItem> changes;
    ZMK_RECORD(ResolveRequest, appId, requestId, changes)

    Json toJson() const;
};

struct ResolveItemResult
{
    Uuid uuid;
    SyncStatus status = SyncStatus::pending;
    qint64 baseVersion = 0;
    Json data = Json::object();
    QString lastModifiedBy;
    ZMK_RECORD(ResolveItemResult, uuid, status, baseVersion, data, lastModifiedBy)

    Json toJson() const;
    static ResolveItemResult fromJson(const Json &json);
};

struct ResolveResponse
{
    bool success = false;
    QString requestId;
    QMap<QString, QList<ResolveItemResult>> results; // by sync table name
    QString msg;
    ZMK_RECORD(ResolveResponse, success, requestId, results, msg)

    Json toJson() const;
    static ResolveResponse fromJson(const Json &json);
    static ResolveResponse failed(QString msg);
};

// The body of the earliest-deleted report.
struct ReportDeletedRequest
{
    QString entity; // the sync table name ("independentTasks")
    Uuid uuid;
    ZMK_RECORD(ReportDeletedRequest, entity, uuid)

    Json toJson() const;
};

struct ReportDeletedResponse
{
    bool success = true; // a reply without "success" counts as one
    bool updated = false;
    ZMK_RECORD(ReportDeletedResponse, success, updated)

    Json toJson() const;
    static ReportDeletedResponse fromJson(const Json &json);
    // The report could not be sent (no client id, an HTTP failure).
    static ReportDeletedResponse failed();
};

} // namespace zmk::sync
