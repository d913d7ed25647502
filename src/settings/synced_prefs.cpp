/*
 * Keeps sync metadata beside two list preferences and carries both in and out of data sets. A
 * local change marks the metadata pending and is then broadcast. Import takes two steps: reading
 * checks all rows without storing, then a second call writes them, so a malformed row raises
 * before anything has changed. The process-wide store must be created before the static helpers
 * have any effect, and it refers to the preferences store it was given, which has to outlive it.
 */
#include "settings/synced_prefs.h"

#include "model/json_fields.h"
#include "platform/clock.h"

#include <exception>
#include <memory>

namespace zmk {

namespace {

// Hands out the owning pointer by reference, so that init can fill it and shutdown can empty it.
// After a shutdown, init creates a new store on whichever preferences store it then receives.
std::unique_ptr<UserPrefStore> &processStore()
{
    static std::unique_ptr<UserPrefStore> store;
    return store;
}

} // namespace

Json SyncMeta::toJson() const
{
    Json j = Json::object();
    j["uuid"] = uuid.toJson();
    j["updated_at"] = updatedAt;
    j["created_at"] = createdAt;
    j["version"] = version;
    // The qualification is needed: inside this class a plain toJson finds the member function,
    // which hides the free ones.
    j["sync_status"] = zmk::toJson(enumName(syncStatus));
    j["last_modified_by"] = zmk::toJson(lastModifiedBy);
    j["enable_sync"] = enableSync;
    j["deleted"] = deleted;
    return j;
}

SyncMeta SyncMeta::fromJson(const Json &map)
{
    const JsonFields f(map, "SyncMeta");
    SyncMeta m;
    if (const Json *id = f.find("uuid")) {
        if (!id->is_string())
            f.typeError("uuid", "a text", *id);
        m.uuid = Uuid::fromJsonValue(*id);
    }
    m.updatedAt = f.integerOr("updated_at", 0);
    m.createdAt = f.integerOr("created_at", 0);
    m.version = f.integerOr("version", 0);
    // Two fallbacks in a row: a missing status becomes an empty name, and a name that matches no
    // status becomes pending.
    m.syncStatus =
        tryEnumFromName<SyncStatus>(f.optionalText("sync_status").value_or(QString())).value_or(SyncStatus::pending);
    m.lastModifiedBy = f.optionalText("last_modified_by").value_or(QString());
    m.enableSync = f.boolOr("enable_sync", true);
    m.deleted = f.boolOr("deleted", false);
    return m;
}

// Only an absent argument keeps the old value; 0 counts as given. From version 3,
// copyWith(pending, 500) gives update time 500 and still version 3.
SyncMeta SyncMeta::copyWith(SyncStatus status, std::optional<qint64> newUpdatedAt,
                            std::optional<qint64> newVersion) const
{
    SyncMeta copy = *this;
    copy.syncStatus = status;
    copy.updatedAt = newUpdatedAt.value_or(updatedAt);
    copy.version = newVersion.value_or(version);
    return copy;
}

UserPrefStore &UserPrefStore::init(PreferencesStore &store)
{
    auto &instance = processStore();
    if (!instance)
        instance = std::make_unique<UserPrefStore>(store);
    return *instance;
}

UserPrefStore *UserPrefStore::instance()
{
    return processStore().get();
}

// Pointers and references obtained from instance or init are dangling after this call.
void UserPrefStore::shutdown()
{
    processStore().reset();
}

QString UserPrefStore::metaKey(const QString &key)
{
    return key + QStringLiteral(".meta");
}

std::optional<SyncMeta> UserPrefStore::readMeta(const QString &key) const
{
    const std::optional<QString> text = m_store.getString(metaKey(key));
    if (!text)
        return std::nullopt;
    try {
        return SyncMeta::fromJson(parseJson(*text));
    } catch (const std::exception &) {
        // Unreadable metadata counts as missing, so getOrCreateMeta replaces it with a fresh
        // record under a new id.
        return std::nullopt;
    }
}

SyncMeta UserPrefStore::getOrCreateMeta(const QString &key)
{
    if (std::optional<SyncMeta> stored = readMeta(key))
        return *stored;
    SyncMeta meta;
    meta.uuid = Uuid::random();
    // One clock reading serves both times, so a new record starts with them equal.
    meta.createdAt = meta.updatedAt = appClock().nowMillis();
    saveMeta(key, meta);
    return meta;
}

void UserPrefStore::saveMeta(const QString &key, const SyncMeta &meta)
{
    m_store.setString(metaKey(key), dumpJson(meta.toJson()));
}

// The version is left as it was. Saving comes before the broadcast, so a listener that reads the
// metadata finds it already pending.
void UserPrefStore::markChanged(const QString &key)
{
    saveMeta(key, getOrCreateMeta(key).copyWith(SyncStatus::pending, appClock().nowMillis()));
    emitUserPrefChange(UserPrefChange::localChanged);
}

Json prefRowJson(const QString &key, const std::optional<QString> &value, const SyncMeta &meta)
{
    Json j = Json::object();
    j["uuid"] = meta.uuid.toJson();
    j["key"] = zmk::toJson(key);
    if (value)
        j["value"] = zmk::toJson(*value);
    j["deleted"] = meta.deleted;
    j["updated_at"] = meta.updatedAt;
    j["created_at"] = meta.createdAt;
    j["version"] = meta.version;
    j["sync_status"] = zmk::toJson(enumName(meta.syncStatus));
    j["last_modified_by"] = zmk::toJson(meta.lastModifiedBy);
    j["enable_sync"] = meta.enableSync;
    return j;
}

namespace {

// Serves as the export order and as the filter for imported rows.
const QStringList &syncedKeys()
{
    static const QStringList keys{QString::fromLatin1(syncedprefkeys::taskCountdowns),
                                  QString::fromLatin1(syncedprefkeys::taskShortcuts)};
    return keys;
}

// A time of a preference row: an integer or a decimal text; anything else is the time of the import.
qint64 rowTime(const Json &row, const char *key, qint64 importTime)
{
    const auto it = row.find(key);
    if (it == row.end())
        return importTime;
    return bigIntFromJson(*it).value_or(importTime);
}

// The stored form of a list item: a text as it is, any other value as its compact JSON text.
QString itemText(const Json &item)
{
    return item.is_string() ? jsonToQString(item) : dumpJson(item);
}

} // namespace

Json UserPrefStore::exportRows()
{
    Json rows = Json::array();
    for (const QString &key : syncedKeys()) {
        const std::optional<QStringList> list = m_store.getStringList(key);
        std::optional<SyncMeta> meta = readMeta(key);
        if (!list && !meta)
            continue;
        // Exporting can therefore write to the store; the next export then finds this metadata and
        // repeats the same id.
        if (!meta)
            meta = getOrCreateMeta(key);
        std::optional<QString> value;
        if (list) {
            Json items = Json::array();
            for (const QString &text : *list)
                items.push_back(zmk::toJson(text));
            // The list is encoded as JSON text inside the row, not as a nested array;
            // readImportRows parses that text again. A stored empty list gives "[]", which differs
            // from having no value.
            value = dumpJson(items);
        }
        rows.push_back(prefRowJson(key, value, *meta));
    }
    return rows;
}

QList<ImportedPrefRow> UserPrefStore::readImportRows(const Json &rows, ImportMode mode) const
{
    QList<ImportedPrefRow> out;
    if (!rows.is_array())
        return out;
    // Read once, so all rows of one import share the same time.
    const qint64 now = appClock().nowMillis();
    for (const Json &row : rows) {
        if (!row.is_object())
            throw FormatError(QStringLiteral("Type error in userPreferences: a row must be a map"));
        const auto keyIt = row.find("key");
        // This filter comes before the field checks, so wrong types in a row with another key
        // raise nothing.
        if (keyIt == row.end() || !keyIt->is_string() || !syncedKeys().contains(jsonToQString(*keyIt)))
            continue;
        const JsonFields f(row, "userPreferences");
        ImportedPrefRow imported;
        imported.key = jsonToQString(*keyIt);
        SyncMeta &meta = imported.meta;
        meta.deleted = f.boolOr("deleted", false);
        meta.version = f.optionalWholeNumber("version").value_or(0);
        meta.lastModifiedBy = f.optionalText("last_modified_by").value_or(QString());
        meta.enableSync = f.boolOr("enable_sync", true);
        const Json *uuid = f.find("uuid");
        meta.uuid = uuid && uuid->is_string() ? Uuid::fromJsonValue(*uuid) : Uuid::random();
        meta.updatedAt = rowTime(row, "updated_at", now);
        meta.createdAt = rowTime(row, "created_at", now);
        meta.syncStatus = SyncStatus::applied;
        // The value of a deleted row is never looked at, so even broken JSON there does not raise.
        if (!meta.deleted) {
            const std::optional<QString> value = f.optionalText("value");
            if (value && !value->isEmpty()) {
                Json decoded;
                try {
                    decoded = parseJson(*value);
                } catch (const FormatError &) {
                    // The parser's message quotes the text it read: name the key only.
                    throw FormatError(QStringLiteral("Format error in userPreferences: the \"value\" of %1 is no JSON")
                                          .arg(imported.key));
                }
                // Drops the whole row, metadata included: a value of "5" or "{}" changes nothing
                // for its key.
                if (!decoded.is_array())
                    continue;
                QStringList list;
                // The list [1, "a"] becomes the texts "1" and "a".
                for (const Json &item : decoded)
                    list << itemText(item);
                imported.list = list;
            }
        }
        // Replaces the row's sync history with this device's own; the deleted and enable_sync
        // flags still come from the row.
        if (mode == ImportMode::localChanges) {
            if (const std::optional<SyncMeta> stored = readMeta(imported.key)) {
                meta.uuid = stored->uuid;
                meta.version = stored->version;
                meta.createdAt = stored->createdAt;
            } else {
                meta.version = 0;
            }
            meta.syncStatus = SyncStatus::pending;
            meta.updatedAt = now;
            meta.lastModifiedBy = QString();
        }
        out << imported;
    }
    return out;
}

// With two rows for one key the later metadata wins, but a later row without a list leaves the
// earlier row's list in place.
void UserPrefStore::importRows(const QList<ImportedPrefRow> &rows)
{
    for (const ImportedPrefRow &row : rows) {
        if (row.meta.deleted)
            m_store.remove(row.key);
        else if (row.list)
            m_store.setStringList(row.key, *row.list);
        // Written for deleted rows too, so the deletion itself stays on record.
        saveMeta(row.key, row.meta);
    }
    if (!rows.isEmpty())
        emitUserPrefChange(UserPrefChange::applied);
}

std::optional<SyncMeta> SyncedPreferences::readMeta(const QString &key)
{
    UserPrefStore *store = UserPrefStore::instance();
    return store ? store->readMeta(key) : std::nullopt;
}

void SyncedPreferences::markChanged(const QString &key)
{
    if (UserPrefStore *store = UserPrefStore::instance())
        store->markChanged(key);
}

// Separate from the process-wide store, so subscriptions survive its shutdown and a later init.
UserPrefChanges &UserPrefChanges::instance()
{
    static UserPrefChanges changes;
    return changes;
}

void emitUserPrefChange(UserPrefChange change)
{
    UserPrefChanges::instance().emitChange(change);
}

Stream<UserPrefChange> userPrefChanges()
{
    return UserPrefChanges::instance().stream();
}

} // namespace zmk
