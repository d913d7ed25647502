#pragma once

#include "model/enums.h"
#include "model/record.h"
#include "platform/json.h"

#include <QString>

namespace zmk {

// The sync fields every synced record carries.
struct SyncModel
{
    qint64 version = 0;
    SyncStatus syncStatus = SyncStatus::pending;
    QString lastModifiedBy;
    bool enableSync = true;
    ZMK_RECORD(SyncModel, version, syncStatus, lastModifiedBy, enableSync)

    Json toJson() const;
    // Absent keys take the defaults above (0, pending, "", sync enabled).
    static SyncModel fromJson(const Json &map);
    // The "sync" map of a record: its absence (or null) gives the defaults.
    static SyncModel fromJsonOrDefault(const Json *map);
};

inline void to_json(Json &j, const SyncModel &v)
{
    j = v.toJson();
}

} // namespace zmk
