/*
 * Runs one delta upload or one delta download between the local database and the sync server. An
 * upload gathers the pending rows and preferences, encrypts copies if a helper is given, sends
 * them, and writes the server's verdicts back by uuid. A download asks for the changes after the
 * stored cursor, decrypts them if needed, and applies them to the tables and then to the
 * preferences. Either one answers that a full sync is needed when its starting point is missing.
 * The stored times and cursors move only after a successful reply, so a failed request can be
 * repeated from the same place.
 */
#include "service/sync/sync_engine.h"

#include "database/dao.h"
#include "database/day_records.h"
#include "platform/logger.h"
#include "service/sync/wire_rows.h"
#include "settings/synced_prefs.h"

namespace zmk::sync {

namespace {

const QString logKey = QStringLiteral("sync");

void info(const std::shared_ptr<Logger> &logger, const QString &message)
{
    if (logger)
        logger->info(message, logKey);
}

QString optionalText(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

// Lists entity, operation, uuid and version for the log and leaves the data out, so record
// contents are not written by it.
template<typename Change> QString summaries(const QList<Change> &changes)
{
    Json list = Json::array();
    for (const Change &c : changes)
        list.push_back(Json{{"entity", zmk::toJson(c.entity)},
                            {"operation", zmk::toJson(c.operation)},
                            {"uuid", c.uuid.toJson()},
                            {"version", c.version}});
    return dumpJson(list);
}

// Downloaded preferences with other keys are skipped, and upload verdicts are matched against
// these keys alone.
const QStringList syncedPrefKeys{QString::fromLatin1(syncedprefkeys::taskCountdowns),
                                 QString::fromLatin1(syncedprefkeys::taskShortcuts)};

// The status an upload verdict leaves on a row: the server's "ignore" is kept as a conflict.
SyncStatus storedVerdict(SyncStatus status)
{
    return status == SyncStatus::ignore ? SyncStatus::conflict : status;
}

// Copies of the changes whose data went through `transform`; the originals stay as they are.
template<typename Change, typename F> QList<Change> withDataOf(const QList<Change> &changes, F &&transform)
{
    QList<Change> out;
    out.reserve(changes.size());
    for (const Change &change : changes) {
        Change copy = change;
        transform(copy.data);
        out << std::move(copy);
    }
    return out;
}

} // namespace

// Drives both collecting rows and storing verdicts: a table missing here is neither sent nor
// acknowledged. Each name must have a wire table, because both users dereference what
// wireTableNamed returns.
const QStringList &uploadOrder()
{
    static const QStringList order{
        QStringLiteral("taskProgressSituations"), QStringLiteral("planPackages"), QStringLiteral("planCategories"),
        QStringLiteral("clippingCategories"),     QStringLiteral("planInfos"),    QStringLiteral("independentTasks"),
        QStringLiteral("globalOrders"),           QStringLiteral("eventsInDay"),  QStringLiteral("taskProgressLogs"),
        QStringLiteral("clippingItems"),
    };
    return order;
}

// Differs from the upload order in one place: clippingCategories comes late, directly before
// clippingItems, instead of after planCategories.
const QStringList &downloadOrder()
{
    static const QStringList order{
        QStringLiteral("taskProgressSituations"),
        QStringLiteral("planPackages"),
        QStringLiteral("planCategories"),
        QStringLiteral("planInfos"),
        QStringLiteral("independentTasks"),
        QStringLiteral("globalOrders"),
        QStringLiteral("eventsInDay"),
        QStringLiteral("taskProgressLogs"),
        QStringLiteral("clippingCategories"),
        QStringLiteral("clippingItems"),
    };
    return order;
}

// --- upload --------------------------------------------------------------------------------------------------------

void stripLocalSyncKeys(Json &row, const QStringList &keysToDrop)
{
    // The uuid travels in a field of its own in UploadChange, so it is not repeated in the data.
    for (const char *key : {"uuid", "sync_status", "last_modified_by", "enable_sync"})
        row.erase(key);
    for (const QString &key : keysToDrop)
        row.erase(key.toStdString());
    // A null timezone is sent as empty text; a row without the key does not gain one.
    if (const auto zone = row.find("timezone"); zone != row.end() && zone->is_null())
        *zone = "";
}

// Splits a row into the change's own fields and its remaining data. With lastUploadAt 1000, a row
// of version 0 created at 2000 becomes "add"; the same row created at 500, or any row of version
// 3, becomes "update".
UploadChange toUploadChange(Json row, const QString &entity, qint64 lastUploadAt, const Uuid &uuid,
                            const QStringList &keysToDrop)
{
    // Has to be read before the erase below. A version that is missing or not an integer counts as
    // 0.
    const qint64 version = row.value("version", Json(0)).is_number_integer() ? row["version"].get<qint64>() : 0;
    row.erase("version");
    stripLocalSyncKeys(row, keysToDrop);
    // A missing creation time counts as 0, which makes the row an "update" whenever lastUploadAt
    // is above 0.
    const std::optional<qint64> createdAt = bigIntFromJson(row.value("created_at", Json()));
    // New since the last upload and never acknowledged by the server: the server does not know it yet.
    const bool isNew = version == 0 && createdAt.value_or(0) >= lastUploadAt;
    return UploadChange{entity, isNew ? QStringLiteral("add") : QStringLiteral("update"), uuid, std::move(row),
                        version};
}

QList<UploadChange> collectPrefChanges(qint64 lastUploadAt)
{
    QList<UploadChange> out;
    UserPrefStore *store = UserPrefStore::instance();
    if (!store)
        return out;
    // The data set's rows are exactly what the upload needs: a key with a value and no metadata gets it made.
    for (Json row : store->exportRows()) {
        // The metadata is taken from the row first, since toUploadChange strips the sync keys and
        // consumes the row.
        const SyncMeta meta = SyncMeta::fromJson(row);
        if (!meta.enableSync || meta.syncStatus != SyncStatus::pending)
            continue;
        if (!row.contains("value"))
            row["value"] = "";
        out << toUploadChange(std::move(row), QStringLiteral("userPreferences"), lastUploadAt, meta.uuid);
    }
    return out;
}

// Only the data of each change is passed to the helper; entity, operation, uuid and version stay
// as they were.
QList<UploadChange> encryptChanges(const QList<UploadChange> &changes, const EncryptionHelper &helper)
{
    return withDataOf(changes, [&](Json &data) { encryptRecordFields(data, helper); });
}

// Rows are chosen by pending status and enabled sync alone. lastUploadAt does not filter them; it
// only helps to decide between "add" and "update", so a row left over from an earlier failed
// upload is picked up again.
QList<UploadChange> SyncEngine::collectLocalChanges(db::AppDatabase &db, qint64 lastUploadAt)
{
    QList<UploadChange> out;
    // One read transaction, so that the tables agree with each other.
    db.transaction([&] {
        for (const QString &entity : uploadOrder()) {
            const WireTable *table = wireTableNamed(entity);
            const db::TableDecl &decl = *table->table;
            const QString sql = QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(decl.name) +
                                QStringLiteral(" WHERE \"sync_status\" = ? AND \"enable_sync\" = 1");
            // SELECT * also reads columns that are marked as not on the wire; they are gathered
            // here by name and removed from each row.
            QStringList drop;
            for (const WireColumn &c : table->columns)
                if (c.read == WireRead::notOnWire)
                    drop << c.name;
            for (const sql::SqlRow &row : db.select(sql, {enumName(SyncStatus::pending)}))
                out << toUploadChange(normalizeWireRow(decl, row), entity, lastUploadAt,
                                      Uuid::fromBytes(row.value(QStringLiteral("uuid")).toBlob()), drop);
        }
    });
    // Preferences are read after the transaction has ended, so they are not part of its common
    // view of the tables.
    out << collectPrefChanges(lastUploadAt);
    return out;
}

// Stores the server's verdict and new version for each uploaded item, then the upload time and
// cursor, all inside one outer transaction. With thisUploadAt 1000, a row last updated at 900
// takes the verdict, while one updated at 1100 keeps its status; both take the new version.
void SyncEngine::applyUploadResults(db::AppDatabase &db, const QMap<QString, QList<UploadItemResult>> &results,
                                    qint64 lastCursor, const QString &appId, qint64 thisUploadAt)
{
    db.transaction([&] {
        for (const QString &entity : uploadOrder()) {
            const QList<UploadItemResult> items = results.value(entity);
            if (items.isEmpty())
                continue;
            const QString name = wireTableNamed(entity)->table->name;
            // A row written again while the request was under way keeps pending: its new values go next time.
            const QString sql = QStringLiteral("UPDATE ") + db::quoteIdentifier(name) +
                                QStringLiteral(" SET \"version\" = ?, \"sync_status\" = CASE WHEN \"updated_at\" <= ? "
                                               "THEN ? ELSE \"sync_status\" END WHERE \"uuid\" = ?");
            db.transaction([&] {
                for (const UploadItemResult &item : items)
                    db.customStatement(
                        sql, {item.newVersion, thisUploadAt, enumName(storedVerdict(item.status)), item.uuid.toBytes()},
                        {sql::TableUpdate{name, sql::UpdateKind::Update}});
            });
        }
        if (UserPrefStore *store = UserPrefStore::instance()) {
            for (const UploadItemResult &item : results.value(QStringLiteral("userPreferences"))) {
                // A verdict names only a uuid, so the preference it belongs to is found by
                // comparing the metadata of each synced key.
                for (const QString &key : syncedPrefKeys) {
                    std::optional<SyncMeta> meta = store->readMeta(key);
                    if (!meta || meta->uuid != item.uuid)
                        continue;
                    // The same rule as in the table update: a preference changed after the upload
                    // began keeps its status and is sent again.
                    if (thisUploadAt >= meta->updatedAt)
                        meta->syncStatus = storedVerdict(item.status);
                    // Taken over even when the status stays pending, so that the next upload
                    // carries the version the server last gave.
                    meta->version = item.newVersion;
                    store->saveMeta(key, *meta);
                }
            }
        }
        // Written after the verdicts and in the same transaction, so the upload time does not move
        // ahead of the rows it stands for.
        db.serverDao().setLastUploadAt(thisUploadAt, QString());
        db.serverDao().setServerUploadCursor(lastCursor, appId);
    });
}

// The shared pointers are taken by value so that the coroutine keeps them alive across the wait.
// The database is only a reference and must outlive the task.
QCoro::Task<UploadResponse> SyncEngine::upload(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                               std::shared_ptr<Logger> logger,
                                               std::shared_ptr<const EncryptionHelper> helper)
{
    const std::optional<db::Device> me = db::findMe(db);
    const std::optional<qint64> lastUploadAt = me ? me->lastUploadAt : std::nullopt;
    info(logger, QStringLiteral("lastUploadAt: ") + optionalText(lastUploadAt));
    // Without an earlier upload time there is no base for a delta, so nothing is collected or
    // sent.
    if (!lastUploadAt)
        co_return UploadResponse::fullSyncNeeded();

    // Taken before the rows are read: applyUploadResults compares it with updated_at to recognise
    // rows edited while the request was under way.
    const qint64 thisUploadAt = db::currentTimeMillis();
    QList<UploadChange> changes = collectLocalChanges(db, *lastUploadAt);
    info(logger, QStringLiteral("changes: ") + summaries(changes));
    // With nothing to send, no request is made and the stored upload time stays as it was.
    if (changes.isEmpty())
        co_return UploadResponse::empty();
    if (helper)
        changes = encryptChanges(changes, *helper);

    // The list is moved into the request, so it must not be used after this; the log summary was
    // made earlier.
    UploadResponse reply = co_await client->uploadDelta(std::move(changes));
    info(logger, QStringLiteral("upload response: ") + dumpJson(reply.toJson()));
    // After a failed reply the rows stay pending and the stored time is unchanged, so the next
    // upload collects them again.
    if (reply.success)
        applyUploadResults(db, reply.results, reply.lastCursor, client->appId(), thisUploadAt);
    info(logger, QStringLiteral("thisUploadAt: ") + QString::number(thisUploadAt));
    co_return reply;
}

// --- download ------------------------------------------------------------------------------------------------------

QList<DownloadChange> decryptChanges(const QList<DownloadChange> &changes, const EncryptionHelper &helper)
{
    return withDataOf(changes, [&](Json &data) { decryptRecordFields(data, helper); });
}

// Turns downloaded preference changes into import rows and stores them in a single call. Changes
// for other entities, unknown keys or unusable values are skipped one by one without stopping the
// rest.
void applyPrefChanges(const QList<DownloadChange> &changes)
{
    UserPrefStore *store = UserPrefStore::instance();
    if (!store)
        return;
    QList<ImportedPrefRow> rows;
    for (const DownloadChange &change : changes) {
        if (change.entity != QLatin1String("userPreferences"))
            continue;
        const Json *key = change.data.contains("key") ? &change.data["key"] : nullptr;
        if (!key || !key->is_string() || !syncedPrefKeys.contains(jsonToQString(*key)))
            continue;
        const QString name = jsonToQString(*key);
        const Json deletedValue = change.data.value("deleted", Json(false));
        const bool deleted = deletedValue.is_boolean() && deletedValue.get<bool>();
        const Json value = change.data.value("value", Json());
        // A live preference needs a text value, while a deletion is accepted without one.
        if (!deleted && !value.is_string())
            continue;
        // For a known key the local state must be applied and the change no older than it. With
        // local version 4, a change of version 3 is skipped, while versions 4 and 5 are taken.
        if (const std::optional<SyncMeta> meta = store->readMeta(name)) {
            // The local value wins until it is uploaded.
            if (meta->syncStatus != SyncStatus::applied || change.version < meta->version)
                continue;
        } else if (change.operation != QLatin1String("add")) {
            // With no local metadata, only an "add" can create the preference; other operations
            // are skipped.
            continue;
        }
        ImportedPrefRow row;
        row.key = name;
        // A deletion leaves the list unset and carries only metadata.
        if (!deleted) {
            const Json list = parseJson(jsonToQString(value)); // a value that is no JSON raises
            if (!list.is_array())
                continue;
            QStringList texts;
            // Items that are not text are kept as their JSON text: ["a", 5] gives "a" and "5".
            for (const Json &item : list)
                texts << (item.is_string() ? jsonToQString(item) : QString::fromStdString(item.dump()));
            row.list = texts;
        }
        const qint64 now = db::currentTimeMillis();
        row.meta.uuid = change.uuid;
        // Times that are missing or unreadable fall back to the moment of import.
        row.meta.updatedAt = bigIntFromJson(change.data.value("updated_at", Json())).value_or(now);
        row.meta.createdAt = bigIntFromJson(change.data.value("created_at", Json())).value_or(now);
        row.meta.version = change.version;
        // Marked applied, not pending, so that collectPrefChanges does not send the downloaded
        // value straight back.
        row.meta.syncStatus = SyncStatus::applied;
        row.meta.lastModifiedBy = change.lastModifiedBy;
        const Json enable = change.data.value("enable_sync", Json(true));
        // Sync stays enabled unless the change says false outright; a missing or non-boolean value
        // counts as true.
        row.meta.enableSync = !enable.is_boolean() || enable.get<bool>();
        row.meta.deleted = deleted;
        rows << std::move(row);
    }
    if (!rows.isEmpty())
        store->importRows(rows); // writes each list and meta, then announces `applied` once
}

// Records the local start time, then applies the page. An empty page only moves the server cursor,
// while a filled one hands the cursor to applyChangesByTable along with the rows. Preferences
// follow once the table transaction is done.
void SyncEngine::applyDownload(db::AppDatabase &db, qint64 downloadStart, const QList<DownloadChange> &changes,
                               qint64 nextCursor, const QString &appId, Logger *logger)
{
    db.serverDao().setDownloadCursor(downloadStart, QString());
    if (changes.isEmpty()) {
        db.serverDao().setServerDownloadCursor(nextCursor, appId);
        return;
    }
    db.transaction([&] { applyChangesByTable(db, changes, nextCursor, appId, logger); });
    applyPrefChanges(changes);
}

QCoro::Task<DownloadResponse> SyncEngine::download(db::AppDatabase &db, std::shared_ptr<SyncApiClient> client,
                                                   std::shared_ptr<Logger> logger,
                                                   std::shared_ptr<const EncryptionHelper> helper)
{
    // The download position is kept on the sync server's device row, whereas upload reads its time
    // from this device's own row.
    const std::optional<db::Device> server = db::findDeviceByIdentity(db, markerrows::syncServer);
    const std::optional<qint64> cursor = server ? server->lastDownloadAt : std::nullopt;
    info(logger, QStringLiteral("download cursor: ") + optionalText(cursor));
    if (!cursor)
        co_return DownloadResponse::fullSyncNeeded();

    const qint64 downloadStart = db::currentTimeMillis();
    // Fetches one page per call; the caller gets the page back and can decide whether to ask
    // again.
    DownloadResponse page = co_await client->downloadDelta(*cursor);
    info(logger, QStringLiteral("download changes: ") + summaries(page.changes));
    if (page.success) {
        // Decryption works on copies, so the page returned to the caller still holds the data as
        // received.
        const QList<DownloadChange> changes = helper ? decryptChanges(page.changes, *helper) : page.changes;
        applyDownload(db, downloadStart, changes, page.nextCursor, client->appId(), logger.get());
    }
    co_return page;
}

} // namespace zmk::sync
