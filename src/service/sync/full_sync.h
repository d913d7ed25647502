#pragma once

// Moving the whole data set in one piece between this device and the sync server: the full download (GET
// "/v1/sync/full", written over the local rows) and the full upload (POST "/v1/sync/full" with every row of the ten
// synced tables and the two synced preferences). After either succeeds the sync markers are reset, so that the
// next delta cycle starts from the server's cursor.
//
// What counts as sent or received afterwards: only rows that did not change after the transfer began are marked
// applied. A full download marks the rows it imported (a local row the server's copy lacks keeps its status, so a
// pending one goes up with the next cycle); a full upload marks the rows changed no later than its start (a row
// edited while the request was out stays pending). Rows with sync disabled keep their status in both.

#include "database/app_database.h"
#include "service/sync/data_set.h"
#include "service/sync/encryption.h"
#include "service/sync/sync_api_client.h"
#include "service/sync/sync_messages.h"

#include <QCoroTask>
#include <QStringList>
#include <memory>

namespace zmk::sync {

// The ten synced tables (SQL names) in the order of the bulk updates.
const QStringList &bulkSyncTables();

// Every list of the data set whose items are objects: their record fields encrypted (a failure raises) or
// decrypted (a value that does not decrypt stays as it came), in place.
void encryptFullData(Json &dataSet, const EncryptionHelper &helper);
void decryptFullData(Json &dataSet, const EncryptionHelper &helper);

// In one transaction, for each synced table: the rows with sync disabled become enabled and pending.
void enableSyncForAllRows(db::AppDatabase &db);
// The metadata of the two synced preferences, where it exists and did not change after `notAfter` (epoch ms),
// stored again as applied, without a preference-change announcement. Nothing without a process UserPrefStore.
void markSyncedPrefsApplied(qint64 notAfter);

// The local work of a full download: the server's copy fetched, decrypted when a helper is given, imported as the
// server's copy; then this device's two markers set to the time the download began, the server's cursor to the
// reply's, and the imported rows marked applied. A failed reply changes nothing and is returned.
// `control` follows and may cancel the transfer (a cancelled one is a failed reply: nothing changes).
QCoro::Task<FullDownloadResponse> applyFullSync(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                                std::shared_ptr<const EncryptionHelper> helper,
                                                TransferControl control = {});
// The local work of a full upload: the data set exported, encrypted when a helper is given, sent; on success the
// markers as above and the rows (and preference metadata) changed no later than the upload's start marked applied.
QCoro::Task<FullUploadResponse> pushFullSync(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                             std::shared_ptr<const EncryptionHelper> helper,
                                             TransferControl control = {});

} // namespace zmk::sync
