#pragma once

// The two halves of a delta sync, as engine operations the sync cycle calls: the upload of every pending local row
// (and of the two synced preferences) with the server's per-item verdicts written back, and the download of one page
// of the other devices' changes, applied with its cursor in one transaction.
//
// Sync markers live in the devices table and are found by identity: this device's row ("me") holds the start times
// of its last successful upload and of its last download; the sync server's row ("syncServer") holds the server's
// upload cursor (lastUploadAt) and its download cursor (lastDownloadAt).

#include "database/app_database.h"
#include "service/sync/encryption.h"
#include "service/sync/sync_api_client.h"
#include "service/sync/sync_messages.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace zmk {
class Logger;
}

namespace zmk::sync {

// The identities of the two marker rows.
namespace markerrows {
inline const QString me = QStringLiteral("me");
inline const QString syncServer = QStringLiteral("syncServer");
} // namespace markerrows

// The sync tables in the order their pending rows are listed in an upload ("userPreferences" comes last).
const QStringList &uploadOrder();
// The sync tables in the order a downloaded page is applied.
const QStringList &downloadOrder();

// One stored row (its wire object, normalizeWireRow) as an upload change: "version" taken out, the local sync keys
// and `keysToDrop` removed, a null "timezone" sent as "", and "update" unless the row is new since the last upload
// (version 0 and created at or after lastUploadAt).
UploadChange toUploadChange(Json row, const QString &entity, qint64 lastUploadAt, const Uuid &uuid,
                            const QStringList &keysToDrop = {});
// Removes uuid, sync_status, last_modified_by, enable_sync and `keysToDrop`; a null "timezone" becomes "".
void stripLocalSyncKeys(Json &row, const QStringList &keysToDrop);

// The changes of the synced preferences that wait for upload, from the process's UserPrefStore (none without one).
// A key with a value and no metadata gets its metadata made (pending, version 0) first.
QList<UploadChange> collectPrefChanges(qint64 lastUploadAt);
// Copies of the changes whose data went through encryptRecordFields; the stored rows are left alone.
QList<UploadChange> encryptChanges(const QList<UploadChange> &changes, const EncryptionHelper &helper);
// Copies of the changes whose data went through decryptRecordFields (a value that does not decrypt stays).
QList<DownloadChange> decryptChanges(const QList<DownloadChange> &changes, const EncryptionHelper &helper);

// Applies the synced-preference changes of a downloaded page (after its transaction): only the two synced keys,
// only over metadata that is applied and not newer, or as an "add" where there is none. Announces `applied` once
// when any was written. Nothing without a process UserPrefStore.
void applyPrefChanges(const QList<DownloadChange> &changes);

// The body of a downloaded page's transaction: the ten tables in downloadOrder, each change judged against the row as
// the earlier changes of the page left it, then the sync server's download cursor. A change whose data cannot be read
// is skipped and logged (entity, uuid, reason; never a value); a database error raises and so rolls the page back.
void applyChangesByTable(db::AppDatabase &db, const QList<DownloadChange> &changes, qint64 nextCursor,
                         Logger *logger = nullptr);

class SyncEngine
{
public:
    // Sends every pending row of the synced tables and the pending synced preferences, then writes the server's
    // verdicts. Without a last upload time: the full-sync-needed reply, nothing sent; nothing pending: the empty
    // reply, nothing sent. A failed reply changes nothing.
    static QCoro::Task<UploadResponse> upload(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                              std::shared_ptr<Logger> logger = {},
                                              std::shared_ptr<const EncryptionHelper> helper = {});
    // Fetches one page after the stored download cursor and applies it (decrypted when a helper is given). Without a
    // cursor: the full-sync-needed reply, no request. Returns the page as received.
    static QCoro::Task<DownloadResponse> download(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                                  std::shared_ptr<Logger> logger = {},
                                                  std::shared_ptr<const EncryptionHelper> helper = {});

    // The pending rows with sync enabled of the ten tables, in uploadOrder, then the synced preferences.
    static QList<UploadChange> collectLocalChanges(db::AppDatabase &db, qint64 lastUploadAt);
    // In one transaction: each item's new version and status (ignore stored as conflict; a row written after
    // thisUploadAt keeps pending), the preferences' metadata likewise, and the two upload markers.
    static void applyUploadResults(db::AppDatabase &db, const QMap<QString, QList<UploadItemResult>> &results,
                                   qint64 lastCursor, qint64 thisUploadAt);
    // This device's download start, then the page with its cursor in one transaction (the cursor alone for an empty
    // page), then the preference changes.
    static void applyDownload(db::AppDatabase &db, qint64 downloadStart, const QList<DownloadChange> &changes,
                              qint64 nextCursor, Logger *logger = nullptr);
};

} // namespace zmk::sync
