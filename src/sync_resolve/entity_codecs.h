#pragma once

// The six kinds of synced record that a conflict can be settled for, one record at a time, and what settling needs
// of each: its sync table name, the decoder of a synced-row JSON map (the cloud copy the server sends), the resolve
// item of its local row, and the writer of one resolve result into that row.
//
// Decoding reads each key with one type: a value of another type fails with a FormatError naming the record and the
// key (never the value), while a missing key or null takes the key's default. The sync fields of a decoded record
// come from the map ("version" 0, "last_modified_by" "", "enable_sync" true when absent) with the status applied;
// the uuid is given apart, the map's own "uuid" is not read.

#include "clipping/clipping.h"
#include "database/app_database.h"
#include "model/plan_catg.h"
#include "model/progress.h"
#include "model/task.h"
#include "pack/plan_pack.h"
#include "plan/plan.h"
#include "service/sync/sync_messages.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace zmk::sync {

// The kinds, in the order of ConflictEntity's alternatives.
enum class ConflictKind { task, plan, catg, progress, clipping, planPack };

// One record of a kind; its alternative tells the kind.
using ConflictEntity = std::variant<Task, Plan, PlanCatg, ProgressDebtModel, Clipping, PlanPack>;

ConflictKind kindOf(const ConflictEntity &entity);
// The kind of a conflict page's route type ("task", "plan", "catg", "progress", "clipping", "planPack"); none for
// any other text.
std::optional<ConflictKind> conflictKindOfRouteType(const QString &type);
QString routeTypeOf(ConflictKind kind);
// "independentTasks", "planInfos", "planCategories", "taskProgressSituations", "clippingItems", "planPackages".
QString syncTableNameOf(ConflictKind kind);
// The record's uuid; none for a record without one.
std::optional<Uuid> uuidOf(const ConflictEntity &entity);

// --- the common readers ---

// An instant of epoch milliseconds as a local date-time: none for a missing value or one that is no number; a
// number's integer part (an unsigned one beyond the signed range clamped to it). ArgumentError beyond
// ±8,640,000,000,000,000 ms.
std::optional<DateTime> timestampFromJson(const Json *value);
// version, last_modified_by and enable_sync of the map, with the status applied.
SyncModel syncModelFromJson(const Json &map);
// The date, start time and zone of a task from "timezone", "time_type", "start_at_utc", "local_date" and
// "local_time": an absolute task with a zone and a start instant is that instant in its zone; any other absolute
// task reads its date and clock texts in its zone, a floating one without a zone.
struct TaskTime
{
    std::optional<DateTime> date;
    std::optional<DateTime> startTime;
    std::optional<QString> timezone;
};
TaskTime taskTimeFromJson(const Json &map);
// The tags of "tags_joined": split at every ",", the pieces unchanged (empty ones included); none for "".
QStringList tagsFromJoined(const Json &map);

// --- the decoders ---

Task taskFromSyncJson(const Uuid &uuid, const Json &map);
Plan planFromSyncJson(const Uuid &uuid, const Json &map);
PlanCatg planCatgFromSyncJson(const Uuid &uuid, const Json &map);
ProgressDebtModel progressFromSyncJson(const Uuid &uuid, const Json &map);
Clipping clippingFromSyncJson(const Uuid &uuid, const Json &map);
PlanPack planPackFromSyncJson(const Uuid &uuid, const Json &map);
// The kind's decoder. FormatError for a map that is no object.
ConflictEntity entityFromJsonFor(ConflictKind kind, const Json &map, const Uuid &uuid);

// --- the local row as a resolve item ---

// The item of a row map (the row's wire object): without uuid, sync_status, last_modified_by, enable_sync and the
// keys to drop; a null "timezone" as ""; "version" taken out as the base version (FormatError when it is missing or
// no integer).
ResolveItem resolveItemFromEntityJson(Json map, const QString &tableName, const Uuid &uuid,
                                      const QStringList &keysToDrop = {});
// The resolve item of the kind's row with that uuid (a task's without its device-only notification_id); none
// without such a row.
std::optional<ResolveItem> loadLocalEntityJson(ConflictKind kind, const Uuid &uuid, db::AppDatabase &db);

// --- writing a resolve result ---

// Writes one result into the row of its uuid (no row: nothing): version the result's base version, sync_status its
// status with ignore stored as conflict, last_modified_by only when the result's is not empty. No other column.
using ResolveResultWriter = std::function<void(db::AppDatabase &, const ResolveItemResult &)>;
ResolveResultWriter resolveResultWriterFor(ConflictKind kind);

} // namespace zmk::sync
