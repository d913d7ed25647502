#pragma once

#include "model/enums.h"
#include "model/record.h"
#include "model/uuid.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "platform/stream.h"

#include <QString>
#include <optional>

namespace zmk {

// The two preferences that are synchronised like database rows.
namespace syncedprefkeys {
inline constexpr auto taskCountdowns = "zmkTaskCountdowns";
inline constexpr auto taskShortcuts = "zmkTaskShortcuts";
} // namespace syncedprefkeys

// What a synced row carries in its columns, for a synced preference: stored as JSON text under the key + ".meta".
struct SyncMeta
{
    Uuid uuid;
    // Milliseconds since the epoch.
    qint64 updatedAt = 0;
    qint64 createdAt = 0;
    qint64 version = 0;
    SyncStatus syncStatus = SyncStatus::pending;
    QString lastModifiedBy;
    bool enableSync = true;
    bool deleted = false;
    ZMK_RECORD(SyncMeta, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, deleted)

    // Keys "uuid" (standard base64), "updated_at", "created_at", "version", "sync_status" (the status name),
    // "last_modified_by", "enable_sync", "deleted", in this order.
    Json toJson() const;
    // Missing keys and nulls take the defaults (the zero id, 0, pending, "", true, false); an empty or unknown
    // status name reads as pending. A present value of another kind fails the whole reading (FormatError).
    static SyncMeta fromJson(const Json &map);

    // A copy with a new status and, when given, a new update time and version; the other members are kept.
    // (The record kit's `copyWith(change)` is there as well.)
    SyncMeta copyWith(SyncStatus status, std::optional<qint64> updatedAt = std::nullopt,
                      std::optional<qint64> version = std::nullopt) const;
};

inline void to_json(Json &j, const SyncMeta &v)
{
    j = v.toJson();
}

// The row of a synced preference in the full data set ("userPreferences"): "uuid", "key", "value" (the JSON text of
// the stored list of texts), "deleted", "updated_at", "created_at", "version", "sync_status", "last_modified_by",
// "enable_sync", in this order, all but key and value from the metadata. Without a value (a key that has metadata
// but no stored list) the row has no "value" key.
Json prefRowJson(const QString &key, const std::optional<QString> &value, const SyncMeta &meta);

// One synced preference row of a data set, read and checked, ready to be stored.
struct ImportedPrefRow
{
    QString key;
    // The list to store under the key; none leaves the stored list as it is (a row without a value). A row whose
    // metadata is deleted removes the stored list instead.
    std::optional<QStringList> list;
    SyncMeta meta;
    ZMK_RECORD(ImportedPrefRow, key, list, meta)
};

// The store of the synced preferences' metadata, on the preferences store. One process-wide instance is created at
// start-up (`init`); contexts that did not create one have none, and then nothing is marked or announced.
class UserPrefStore
{
public:
    explicit UserPrefStore(PreferencesStore &store) : m_store(store) {}

    // Creates the process-wide store on the first call; later calls return the existing one.
    static UserPrefStore &init(PreferencesStore &store);
    // The process-wide store, or nullptr when this context has none.
    static UserPrefStore *instance();
    // Drops the process-wide store (the end of a context, tests).
    static void shutdown();

    // "<key>.meta"
    static QString metaKey(const QString &key);

    // The stored meta of a key; none when it is missing or its text cannot be read as a meta.
    std::optional<SyncMeta> readMeta(const QString &key) const;
    // The stored meta, or a new one that is stored first: a new random id, created and updated now, version 0,
    // pending, no modifier, sync on, not deleted.
    SyncMeta getOrCreateMeta(const QString &key);
    void saveMeta(const QString &key, const SyncMeta &meta);
    // After the key's value was written: its meta becomes pending, updated now; then `localChanged` is announced.
    void markChanged(const QString &key);

    // The "userPreferences" rows of the full data set, for the countdowns and then the task shortcuts: a key with
    // neither a stored list nor metadata gives no row; a key with a list and no metadata gets its metadata made
    // and stored first (getOrCreateMeta).
    Json exportRows();
    // Reads the "userPreferences" rows of a data set without storing anything. Rows with another key, or without a
    // text key, are skipped, and so are live rows whose value is JSON but no list. A missing or empty "value" is no
    // value: the row keeps its metadata and leaves the stored list alone. "deleted", "version", "last_modified_by"
    // and "enable_sync" of another JSON type, a value that is not JSON, a "uuid" text that is no id and a time text
    // that is no decimal integer raise FormatError (ArgumentError for an id of other than 16 bytes), naming the
    // key, never a value.
    //
    // As a server copy (a full download) the metadata comes from the row, marked applied: uuid (a new one when the
    // row's is no text), times (the time of the import when missing or of another kind), version (0),
    // last_modified_by (""), enable_sync (true), deleted (false). As local changes (a data file) the value becomes
    // this device's own change: the key's stored metadata keeps its uuid, version and creation time (without one the
    // row's uuid and creation time with version 0), and the metadata is pending, updated now, with no modifier.
    QList<ImportedPrefRow> readImportRows(const Json &rows, ImportMode mode) const;
    // Stores the rows in order (the list, or its removal, then the metadata) and announces `applied` once when
    // there was any, so that the countdowns and the task shortcuts are read again.
    void importRows(const QList<ImportedPrefRow> &rows);

private:
    PreferencesStore &m_store;
};

// The synced-preference operations of the features (countdowns, task shortcuts): on the process-wide store, and
// nothing at all in a context without one.
struct SyncedPreferences
{
    static std::optional<SyncMeta> readMeta(const QString &key);
    static void markChanged(const QString &key);
};

// The one broadcast of synced-preference changes of a process: `localChanged` after a synced preference was written
// here, `applied` after sync wrote preferences that came from the server. Listeners receive only the changes
// emitted after they subscribed; a change emitted while nobody listens is lost.
class UserPrefChanges
{
public:
    // The process-wide broadcast, created on first use.
    static UserPrefChanges &instance();

    void emitChange(UserPrefChange change) { m_controller.add(change); }
    Stream<UserPrefChange> stream() const { return m_controller.stream(); }
    // Ends the broadcast: listeners are told it is done; later changes are dropped and later listeners are done at
    // once.
    void close() { m_controller.close(); }
    bool isClosed() const { return m_controller.isClosed(); }

private:
    StreamController<UserPrefChange> m_controller;
};

// Adds a change to the process-wide broadcast; nothing happens once it is closed.
void emitUserPrefChange(UserPrefChange change);
// The process-wide broadcast's stream (the value of `userPrefChangesProvider`).
Stream<UserPrefChange> userPrefChanges();

} // namespace zmk
