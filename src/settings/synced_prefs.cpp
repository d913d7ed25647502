#include "settings/synced_prefs.h"

#include "model/json_fields.h"
#include "platform/clock.h"

#include <exception>
#include <memory>

namespace zmk {

namespace {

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
    m.syncStatus =
        tryEnumFromName<SyncStatus>(f.optionalText("sync_status").value_or(QString())).value_or(SyncStatus::pending);
    m.lastModifiedBy = f.optionalText("last_modified_by").value_or(QString());
    m.enableSync = f.boolOr("enable_sync", true);
    m.deleted = f.boolOr("deleted", false);
    return m;
}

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
        return std::nullopt;
    }
}

SyncMeta UserPrefStore::getOrCreateMeta(const QString &key)
{
    if (std::optional<SyncMeta> stored = readMeta(key))
        return *stored;
    SyncMeta meta;
    meta.uuid = Uuid::random();
    meta.createdAt = meta.updatedAt = appClock().nowMillis();
    saveMeta(key, meta);
    return meta;
}

void UserPrefStore::saveMeta(const QString &key, const SyncMeta &meta)
{
    m_store.setString(metaKey(key), dumpJson(meta.toJson()));
}

void UserPrefStore::markChanged(const QString &key)
{
    saveMeta(key, getOrCreateMeta(key).copyWith(SyncStatus::pending, appClock().nowMillis()));
    emitUserPrefChange(UserPrefChange::localChanged);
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
