/*
 * Carries the whole data set between this device and the server in one request, then brings the
 * local sync state into line with it. Both directions read the clock first and pass that time on
 * as the new marker; the upload also uses it as the bound for marking rows and preferences.
 * Encryption and decryption work on the JSON in memory, between the database and the client. Each
 * bulk row update runs its tables inside one transaction.
 */
#include "service/sync/full_sync.h"

#include "database/dao.h"
#include "platform/clock.h"
#include "service/sync/bulk_decryption.h"
#include "service/sync/sync_engine.h"
#include "service/sync/wire_rows.h"
#include "settings/synced_prefs.h"

namespace zmk::sync {

namespace {

const QString appliedName = QStringLiteral("applied");

// Runs `touch` on every object item of every list of the data set.
template<typename F> void forEachRecord(Json &dataSet, F touch)
{
    if (!dataSet.is_object())
        return;
    // Entries that are not arrays, such as a bare number beside the lists, are passed over. Items
    // go to `touch` by reference, so it edits the data set itself.
    for (auto &[key, value] : dataSet.items()) {
        if (!value.is_array())
            continue;
        for (Json &item : value)
            if (item.is_object())
                touch(item);
    }
}

// This device's two markers at `at`, the server's download cursor at `cursor` in the row of the client's app id.
void resetMarkers(db::AppDatabase &db, qint64 at, qint64 cursor, const QString &appId)
{
    // `at` is this device's clock, `cursor` the server's own value. They change together, so that
    // no cycle starts from a mix of old and new.
    db.transaction([&] {
        db::ServerDao &rows = db.serverDao();
        rows.setLastUploadAt(at, QString());
        rows.setDownloadCursor(at, QString());
        rows.setServerDownloadCursor(cursor, appId);
    });
}

} // namespace

const QStringList &bulkSyncTables()
{
    static const QStringList tables{
        QStringLiteral("plan_infos"),         QStringLiteral("plan_categories"),
        QStringLiteral("independent_tasks"),  QStringLiteral("global_orders"),
        QStringLiteral("events_in_day"),      QStringLiteral("task_progress_situations"),
        QStringLiteral("task_progress_logs"), QStringLiteral("clipping_categories"),
        QStringLiteral("clipping_items"),     QStringLiteral("plan_packages"),
    };
    return tables;
}

void encryptFullData(Json &dataSet, const EncryptionHelper &helper)
{
    // A throw leaves the set partly encrypted, but it also leaves pushFullSync before the send.
    forEachRecord(dataSet, [&](Json &record) { encryptRecordFields(record, helper); });
}

void decryptFullData(Json &dataSet, const EncryptionHelper &helper)
{
    forEachRecord(dataSet, [&](Json &record) { decryptRecordFields(record, helper); });
}

void enableSyncForAllRows(db::AppDatabase &db)
{
    // updated_at is not set here, so rows enabled just before an upload still fall within the time
    // bound of markAllApplied, which takes enabled rows only.
    db.transaction([&] {
        for (const QString &table : bulkSyncTables())
            db.customStatement(QStringLiteral("UPDATE ") + db::quoteIdentifier(table) +
                                   QStringLiteral(" SET \"sync_status\" = 'pending', \"enable_sync\" = 1"
                                                  " WHERE \"enable_sync\" = 0"),
                               {}, {sql::TableUpdate{table, sql::UpdateKind::Update}});
    });
}

// With notAfter = 1000, a row changed at 1000 is marked and one changed at 1001 stays as it is. IS
// NOT also matches a NULL status, which <> would skip.
int SyncDao::markAllApplied(qint64 notAfter)
{
    int changed = 0;
    m_db.transaction([&] {
        for (const QString &table : bulkSyncTables())
            changed += m_db.customStatement(
                QStringLiteral("UPDATE ") + db::quoteIdentifier(table) +
                    QStringLiteral(" SET \"sync_status\" = 'applied' WHERE \"enable_sync\" = 1"
                                   " AND \"sync_status\" IS NOT 'applied' AND \"updated_at\" <= ?"),
                {sql::SqlValue(notAfter)}, {sql::TableUpdate{table, sql::UpdateKind::Update}});
    });
    return changed;
}

int SyncDao::markImportedApplied(const QMap<QString, QList<Uuid>> &written)
{
    int changed = 0;
    m_db.transaction([&] {
        for (const WireTable &wire : wireTables()) {
            // The map is keyed by the wire name, while the SQL below uses the table's name. A
            // table the import did not write gives an empty list.
            const QList<Uuid> uuids = written.value(wire.name);
            if (uuids.isEmpty())
                continue;
            const QString sql = QStringLiteral("UPDATE ") + db::quoteIdentifier(wire.table->name) +
                                QStringLiteral(" SET \"sync_status\" = 'applied' WHERE \"uuid\" = ?"
                                               " AND \"enable_sync\" = 1 AND \"sync_status\" IS NOT 'applied'");
            for (const Uuid &uuid : uuids)
                changed += m_db.customStatement(sql, {sql::SqlValue(uuid.toBytes())},
                                                {sql::TableUpdate{wire.table->name, sql::UpdateKind::Update}});
        }
    });
    return changed;
}

void markSyncedPrefsApplied(qint64 notAfter)
{
    UserPrefStore *prefs = UserPrefStore::instance();
    if (!prefs)
        return;
    for (const char *key : {syncedprefkeys::taskCountdowns, syncedprefkeys::taskShortcuts}) {
        const QString name = QString::fromLatin1(key);
        std::optional<SyncMeta> meta = prefs->readMeta(name);
        // A preference edited during the upload has updatedAt above the bound and keeps its
        // status, since the copy sent does not hold that edit.
        if (!meta || meta->syncStatus == SyncStatus::applied || meta->updatedAt > notAfter)
            continue;
        meta->syncStatus = SyncStatus::applied;
        prefs->saveMeta(name, *meta);
    }
}

// `db` is used again after the reply arrives, so it must outlive the task; client and helper are
// kept alive by their shared pointers.
QCoro::Task<FullDownloadResponse> applyFullSync(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                                std::shared_ptr<const EncryptionHelper> helper,
                                                TransferControl control)
{
    // Read before the request: a time taken after the reply would put the marker past edits made
    // while it was out.
    const qint64 downloadStart = appClock().nowMillis();
    FullDownloadResponse reply = co_await client->fullDownload(std::move(control));
    if (!reply.success)
        co_return reply;
    if (helper)
        decryptFullData(reply.data, *helper);
    // The import comes before the markers: if it throws, the cursor has not moved past data that
    // was not stored.
    const DataSetImport imported = importAllTables(db, reply.data, ImportMode::serverCopy);
    resetMarkers(db, downloadStart, reply.cursor, client->appId());
    // Only what came from the server counts as received: a local row its copy lacks keeps its status.
    db.attached<SyncDao>().markImportedApplied(imported.written);
    co_return reply;
}

QCoro::Task<FullUploadResponse> pushFullSync(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                             std::shared_ptr<const EncryptionHelper> helper, TransferControl control)
{
    const qint64 uploadStart = appClock().nowMillis();
    Json dataSet = exportAllTables(db);
    // Works on the exported copy, so the rows in the database stay as they were.
    if (helper)
        encryptFullData(dataSet, *helper);
    const FullUploadResponse reply = co_await client->fullUpload(std::move(dataSet), std::move(control));
    if (!reply.success)
        co_return reply;
    resetMarkers(db, uploadStart, reply.cursor, client->appId());
    // A row written while the request was out was not in the data set: it stays pending.
    db.attached<SyncDao>().markAllApplied(uploadStart);
    markSyncedPrefsApplied(uploadStart);
    co_return reply;
}

} // namespace zmk::sync
