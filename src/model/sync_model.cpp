/*
 * Converts a record's sync fields to and from their JSON map, with a fallback for each key, so a
 * record without sync data still loads.
 */
#include "model/sync_model.h"

#include "model/json_fields.h"

namespace zmk {

Json SyncModel::toJson() const
{
    Json j = Json::object();
    j["version"] = version;
    j["syncStatus"] = zmk::toJson(enumName(syncStatus));
    j["lastModifiedBy"] = zmk::toJson(lastModifiedBy);
    j["enableSync"] = enableSync;
    return j;
}

SyncModel SyncModel::fromJson(const Json &map)
{
    const JsonFields f(map, "SyncModel");
    SyncModel s;
    s.version = f.integerOr("version", 0);
    s.syncStatus = f.enumOr("syncStatus", SyncStatus::pending);
    // The field has no "none" state, so a text that is missing becomes an empty string.
    s.lastModifiedBy = f.optionalText("lastModifiedBy").value_or(QString());
    s.enableSync = f.boolOr("enableSync", true);
    return s;
}

SyncModel SyncModel::fromJsonOrDefault(const Json *map)
{
    return map ? fromJson(*map) : SyncModel{};
}

} // namespace zmk
