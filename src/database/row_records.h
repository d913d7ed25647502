/*
 * Gives the generic mapping its record types: readRow fills a row record from a result row by
 * position, and writeValues turns a row record or a value set into stored values by the same
 * positions. Both walk recordFields(), so the place of a field decides which column it is matched
 * with, not its name. TableOf ties the two types of a table to its declaration at compile time. A
 * local write passes its value set through asLocalWrite before writeValues, so that the sync
 * columns are set.
 */
#pragma once

// One immutable row record per table, holding a stored row with its values already in the
// program's types, and one value set per table ("companion"): a present-or-absent value per
// column for inserts and partial updates. Fields stand in the column order of their table.

#include "database/column_values.h"

namespace zmk::db {

// The seven fields that open every synced row record.
#define ZMK_SYNC_BLOCK_FIELDS                                                                                          \
    Uuid uuid;                                                                                                         \
    qint64 updatedAt = 0;                                                                                              \
    qint64 createdAt = 0;                                                                                              \
    qint64 version = 0;                                                                                                \
    SyncStatus syncStatus = SyncStatus::pending;                                                                       \
    QString lastModifiedBy;                                                                                            \
    bool enableSync = false;

// The same seven names in the same order as the block above, so that column positions 0 to 6 mean
// the same in a row record and in its value set. A change to one macro must be made in the other,
// in the field lists of the types that use them and in the table declarations.
#define ZMK_SYNC_BLOCK_VALUES                                                                                          \
    Value<Uuid> uuid;                                                                                                  \
    Value<qint64> updatedAt;                                                                                           \
    Value<qint64> createdAt;                                                                                           \
    Value<qint64> version;                                                                                             \
    Value<SyncStatus> syncStatus;                                                                                      \
    Value<QString> lastModifiedBy;                                                                                     \
    Value<bool> enableSync;

// --- row records ---------------------------------------------------------------------------

struct IndependentTask
{
    // Takes column positions 0 to 6, so timezone below is column 7. The default values matter just
    // for a record built by hand: readRow initializes all fields from the result row.
    ZMK_SYNC_BLOCK_FIELDS
    std::optional<QString> timezone;
    QString timeType;
    qint64 startAtUtc = 0;
    std::optional<QString> localDate;
    std::optional<QString> localTime;
    // An optional field reads a NULL as none, where a plain field such as seq raises
    // MissingValueError. Changing a field between the two therefore has to go with the table's own
    // rule for NULL in that column.
    std::optional<Uuid> planPk;
    qint64 seq = 0;
    QString content;
    AssignText assign;
    std::optional<QString> style;
    QString tagsJoined;
    bool done = false;
    bool deleted = false;
    std::optional<Uuid> progressId;
    std::optional<Uuid> parentId;
    std::optional<qint64> notificationId;
    std::optional<qint64> completedAt;
    QString pgReason;
    // Three orders must agree: the declarations above, which the braced initialization in
    // readRowFields follows, this list, from which the field types are taken, and the columns of
    // the table. checkFieldCount is given just the counts, here 25, so swapping two QString fields
    // in one place alone would compile and put the values under the wrong column.
    ZMK_RECORD(IndependentTask, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, timezone,
               timeType, startAtUtc, localDate, localTime, planPk, seq, content, assign, style, tagsJoined, done,
               deleted, progressId, parentId, notificationId, completedAt, pgReason)
};

// 19 columns. When a whole record is written, a nullable column whose value is NULL is left out,
// so a none in category does not clear a stored category in an update; that takes a value set in
// which category is present and none.
struct PlanInfo
{
    ZMK_SYNC_BLOCK_FIELDS
    std::optional<QString> timezone;
    qint64 seq = 0;
    QString json;
    QString tagsJoined;
    std::optional<Uuid> category;
    bool off = false;
    bool deleted = false;
    QString comment;
    QString packPlanPath;
    std::optional<Uuid> progressId;
    std::optional<Uuid> parentId;
    QString pgReason;
    ZMK_RECORD(PlanInfo, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, timezone, seq,
               json, tagsJoined, category, off, deleted, comment, packPlanPath, progressId, parentId, pgReason)
};

// 10 columns. The name does not follow that of its value set, EventsInDayCompanion; ZMK_TABLE_OF
// makes the pair, so nothing depends on the names matching.
struct EventsInDayData
{
    ZMK_SYNC_BLOCK_FIELDS
    std::optional<QString> timezone;
    QString date;
    bool planIsUpdated = false;
    ZMK_RECORD(EventsInDayData, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, timezone,
               date, planIsUpdated)
};

// 18 columns. The three JSON fields hold their text as it is stored; nothing in the record parses
// or checks it.
struct PlanPackage
{
    ZMK_SYNC_BLOCK_FIELDS
    QString name;
    QString description;
    qint64 formatVersion = 0;
    QString packageVersion;
    QString author;
    bool idempotent = false;
    QString variablesJson;
    QString plansJson;
    QString publicTagsJson;
    qint64 seq = 0;
    bool deleted = false;
    ZMK_RECORD(PlanPackage, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, name,
               description, formatVersion, packageVersion, author, idempotent, variablesJson, plansJson, publicTagsJson,
               seq, deleted)
};

// 14 columns. planPackId may be none, so a category can stand without a package.
struct PlanCategory
{
    ZMK_SYNC_BLOCK_FIELDS
    QString name;
    QString desc;
    qint64 seq = 0;
    bool closed = false;
    bool deleted = false;
    std::optional<Uuid> planPackId;
    QString variablesJson;
    ZMK_RECORD(PlanCategory, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, name, desc,
               seq, closed, deleted, planPackId, variablesJson)
};

// 22 columns. intValue, floatValue and unit may be none, while the four sums must have a value: a
// row without an intValue still needs an intSum, or reading it raises MissingValueError.
struct TaskProgressSituation
{
    ZMK_SYNC_BLOCK_FIELDS
    QString name;
    QString desc;
    qint64 duration = 0;
    qint64 times = 0;
    std::optional<qint64> intValue;
    std::optional<double> floatValue;
    qint64 intSum = 0;
    double floatSum = 0;
    qint64 durationSum = 0;
    qint64 timesSum = 0;
    std::optional<QString> unit;
    QString mode;
    QString direction;
    qint64 seq = 0;
    bool deleted = false;
    ZMK_RECORD(TaskProgressSituation, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, name,
               desc, duration, times, intValue, floatValue, intSum, floatSum, durationSum, timesSum, unit, mode,
               direction, seq, deleted)
};

// 10 columns. entityUuid is a plain Uuid with no table bound to it in the type; entityType stands
// beside it as a separate column, so the two have to be set together.
struct GlobalOrder
{
    ZMK_SYNC_BLOCK_FIELDS
    OrderEntityType entityType = OrderEntityType::task;
    Uuid entityUuid;
    qint64 seq = 0;
    ZMK_RECORD(GlobalOrder, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, entityType,
               entityUuid, seq)
};

// 15 columns. progressId is required, unlike the optional progressId of a task or plan: a log
// entry cannot be read without the progress it belongs to.
struct TaskProgressLog
{
    ZMK_SYNC_BLOCK_FIELDS
    Uuid progressId;
    qint64 delta4duration = 0;
    // None and 0 are different here, while delta4duration and delta4times have no way to say that
    // nothing was given and hold 0 by default.
    std::optional<qint64> delta4int;
    std::optional<double> delta4float;
    qint64 delta4times = 0;
    QString reason;
    std::optional<Uuid> revertedLogId;
    std::optional<Uuid> relatedTaskId;
    ZMK_RECORD(TaskProgressLog, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, progressId,
               delta4duration, delta4int, delta4float, delta4times, reason, revertedLogId, relatedTaskId)
};

// 13 columns.
struct ClippingCategory
{
    ZMK_SYNC_BLOCK_FIELDS
    QString name;
    QString rules;
    bool dedup = false;
    bool shouldProcess = false;
    qint64 seq = 0;
    bool deleted = false;
    ZMK_RECORD(ClippingCategory, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, name,
               rules, dedup, shouldProcess, seq, deleted)
};

// 15 columns. A none in categoryId is an item without a category.
struct ClippingItem
{
    ZMK_SYNC_BLOCK_FIELDS
    QString content;
    qint64 number = 0;
    qint64 used = 0;
    std::optional<Uuid> categoryId;
    QString processedStatus;
    QString info;
    qint64 seq = 0;
    bool deleted = false;
    ZMK_RECORD(ClippingItem, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, content,
               number, used, categoryId, processedStatus, info, seq, deleted)
};

// 15 columns without the sync block. uuid is column 5 here, and updatedAt and createdAt come last
// as columns 13 and 14, so no position of a synced table may be carried over. planPk is required,
// where IndependentTask lets it be none.
struct PotentialTask
{
    std::optional<QString> timezone;
    QString timeType;
    qint64 startAtUtc = 0;
    std::optional<QString> localDate;
    std::optional<QString> localTime;
    Uuid uuid;
    Uuid planPk;
    qint64 seq = 0;
    QString content;
    bool deleted = false;
    bool abandoned = false;
    bool changed = false;
    std::optional<Uuid> parentId;
    qint64 updatedAt = 0;
    qint64 createdAt = 0;
    ZMK_RECORD(PotentialTask, timezone, timeType, startAtUtc, localDate, localTime, uuid, planPk, seq, content, deleted,
               abandoned, changed, parentId, updatedAt, createdAt)
};

// 7 columns without the sync block. The integer id is column 1, after timezone, and there is no
// uuid of the row itself: planPk holds the Uuid of another record.
struct PlanStateInDay
{
    std::optional<QString> timezone;
    qint64 id = 0;
    Uuid planPk;
    QString date;
    qint64 status = 0;
    bool needDel = false;
    std::optional<QString> diff;
    ZMK_RECORD(PlanStateInDay, timezone, id, planPk, date, status, needDel, diff)
};

// 8 columns without the sync block, opened by the integer id.
struct Device
{
    qint64 id = 0;
    QString appId;
    QString name;
    QString identity;
    QString uri;
    // None until a time is stored, which keeps "no upload yet" apart from a time of 0.
    std::optional<qint64> lastUploadAt;
    std::optional<qint64> lastDownloadAt;
    qint64 createdAt = 0;
    ZMK_RECORD(Device, id, appId, name, identity, uri, lastUploadAt, lastDownloadAt, createdAt)
};

// --- value sets ----------------------------------------------------------------------------

struct IndependentTasksCompanion
{
    // A fresh set has all values absent and writes nothing. A Value of an optional has three
    // states: absent leaves the column alone, present with none writes NULL (or an empty text in
    // an empty-text column), and present with a value writes that value.
    ZMK_SYNC_BLOCK_VALUES
    Value<std::optional<QString>> timezone;
    Value<QString> timeType;
    Value<qint64> startAtUtc;
    Value<std::optional<QString>> localDate;
    Value<std::optional<QString>> localTime;
    Value<std::optional<Uuid>> planPk;
    Value<qint64> seq;
    Value<QString> content;
    Value<AssignText> assign;
    Value<std::optional<QString>> style;
    Value<QString> tagsJoined;
    Value<bool> done;
    Value<bool> deleted;
    Value<std::optional<Uuid>> progressId;
    Value<std::optional<Uuid>> parentId;
    Value<std::optional<qint64>> notificationId;
    Value<std::optional<qint64>> completedAt;
    Value<QString> pgReason;
    // No column of the table, so it must stay the last field and keep this name: writeValues finds
    // it by name, takes it off the count (26 fields against 25 columns) and handles index count -
    // 1 as the row id. When present it is stored under position -1 and shows as bit 63 of
    // columnMask(), which leaves bits 0 to 62 for columns.
    Value<qint64> rowid;
    ZMK_RECORD(IndependentTasksCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync,
               timezone, timeType, startAtUtc, localDate, localTime, planPk, seq, content, assign, style, tagsJoined,
               done, deleted, progressId, parentId, notificationId, completedAt, pgReason, rowid)

    static IndependentTasksCompanion forInsert(Uuid uuid, std::optional<QString> timezone, QString timeType,
                                               qint64 startAtUtc, std::optional<QString> localDate,
                                               std::optional<QString> localTime, qint64 seq, QString content,
                                               AssignText assign, QString tagsJoined, bool done, bool deleted);
};

// For an update, set just the fields to change: a set with off alone present yields one value,
// under position 12.
struct PlanInfosCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<std::optional<QString>> timezone;
    Value<qint64> seq;
    Value<QString> json;
    Value<QString> tagsJoined;
    Value<std::optional<Uuid>> category;
    Value<bool> off;
    Value<bool> deleted;
    Value<QString> comment;
    Value<QString> packPlanPath;
    Value<std::optional<Uuid>> progressId;
    Value<std::optional<Uuid>> parentId;
    Value<QString> pgReason;
    Value<qint64> rowid;
    ZMK_RECORD(PlanInfosCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync,
               timezone, seq, json, tagsJoined, category, off, deleted, comment, packPlanPath, progressId, parentId,
               pgReason, rowid)

    static PlanInfosCompanion forInsert(Uuid uuid, std::optional<QString> timezone, qint64 seq, QString json,
                                        QString tagsJoined, bool off, bool deleted, QString comment);
};

// With rowid it has 11 fields for 10 columns.
struct EventsInDayCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<std::optional<QString>> timezone;
    Value<QString> date;
    Value<bool> planIsUpdated;
    Value<qint64> rowid;
    ZMK_RECORD(EventsInDayCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync,
               timezone, date, planIsUpdated, rowid)

    static EventsInDayCompanion forInsert(Uuid uuid, std::optional<QString> timezone, QString date, bool planIsUpdated);
};

// 19 fields for 18 columns, the last being rowid.
struct PlanPackagesCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<QString> name;
    Value<QString> description;
    Value<qint64> formatVersion;
    Value<QString> packageVersion;
    Value<QString> author;
    Value<bool> idempotent;
    Value<QString> variablesJson;
    Value<QString> plansJson;
    Value<QString> publicTagsJson;
    Value<qint64> seq;
    Value<bool> deleted;
    Value<qint64> rowid;
    ZMK_RECORD(PlanPackagesCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync, name,
               description, formatVersion, packageVersion, author, idempotent, variablesJson, plansJson, publicTagsJson,
               seq, deleted, rowid)

    static PlanPackagesCompanion forInsert(Uuid uuid, QString name, QString description, qint64 seq);
};

// Example of a partial update: closed = true gives one value under position 10, mask 1024. After
// asLocalWrite the positions are 1, 4, 5 and 10, mask 2 + 16 + 32 + 1024 = 1074.
struct PlanCategoriesCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<QString> name;
    Value<QString> desc;
    Value<qint64> seq;
    Value<bool> closed;
    Value<bool> deleted;
    Value<std::optional<Uuid>> planPackId;
    Value<QString> variablesJson;
    Value<qint64> rowid;
    ZMK_RECORD(PlanCategoriesCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync,
               name, desc, seq, closed, deleted, planPackId, variablesJson, rowid)

    static PlanCategoriesCompanion forInsert(Uuid uuid, QString name, QString desc, qint64 seq, bool closed,
                                             bool deleted);
};

// A present none in intValue, if stored as NULL, sets bit 11 in both columnMask() and nullMask();
// an absent intValue sets it in neither.
struct TaskProgressSituationsCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<QString> name;
    Value<QString> desc;
    Value<qint64> duration;
    Value<qint64> times;
    Value<std::optional<qint64>> intValue;
    Value<std::optional<double>> floatValue;
    Value<qint64> intSum;
    Value<double> floatSum;
    Value<qint64> durationSum;
    Value<qint64> timesSum;
    Value<std::optional<QString>> unit;
    Value<QString> mode;
    Value<QString> direction;
    Value<qint64> seq;
    Value<bool> deleted;
    Value<qint64> rowid;
    ZMK_RECORD(TaskProgressSituationsCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy,
               enableSync, name, desc, duration, times, intValue, floatValue, intSum, floatSum, durationSum, timesSum,
               unit, mode, direction, seq, deleted, rowid)

    static TaskProgressSituationsCompanion forInsert(Uuid uuid, QString name, QString desc, qint64 duration,
                                                     qint64 times, QString mode, QString direction, qint64 seq,
                                                     bool deleted);
};

// entityType and entityUuid can be made present one without the other, so an update that points
// the order at another entity has to set both.
struct GlobalOrdersCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<OrderEntityType> entityType;
    Value<Uuid> entityUuid;
    Value<qint64> seq;
    Value<qint64> rowid;
    ZMK_RECORD(GlobalOrdersCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync,
               entityType, entityUuid, seq, rowid)

    static GlobalOrdersCompanion forInsert(Uuid uuid, OrderEntityType entityType, Uuid entityUuid, qint64 seq);
};

// The optional deltas can be absent, present with none or present with a value, while the plain
// ones cannot be written as none.
struct TaskProgressLogsCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<Uuid> progressId;
    Value<qint64> delta4duration;
    Value<std::optional<qint64>> delta4int;
    Value<std::optional<double>> delta4float;
    Value<qint64> delta4times;
    Value<QString> reason;
    Value<std::optional<Uuid>> revertedLogId;
    Value<std::optional<Uuid>> relatedTaskId;
    Value<qint64> rowid;
    ZMK_RECORD(TaskProgressLogsCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync,
               progressId, delta4duration, delta4int, delta4float, delta4times, reason, revertedLogId, relatedTaskId,
               rowid)

    static TaskProgressLogsCompanion forInsert(Uuid uuid, Uuid progressId, qint64 delta4duration, QString reason);
};

// 14 fields for 13 columns, the last being rowid.
struct ClippingCategoriesCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<QString> name;
    Value<QString> rules;
    Value<bool> dedup;
    Value<bool> shouldProcess;
    Value<qint64> seq;
    Value<bool> deleted;
    Value<qint64> rowid;
    ZMK_RECORD(ClippingCategoriesCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync,
               name, rules, dedup, shouldProcess, seq, deleted, rowid)

    static ClippingCategoriesCompanion forInsert(Uuid uuid, QString name, QString rules);
};

// forInsert asks for uuid and content alone, positions 0 and 7, mask 1 + 128 = 129.
struct ClippingItemsCompanion
{
    ZMK_SYNC_BLOCK_VALUES
    Value<QString> content;
    Value<qint64> number;
    Value<qint64> used;
    Value<std::optional<Uuid>> categoryId;
    Value<QString> processedStatus;
    Value<QString> info;
    Value<qint64> seq;
    Value<bool> deleted;
    Value<qint64> rowid;
    ZMK_RECORD(ClippingItemsCompanion, uuid, updatedAt, createdAt, version, syncStatus, lastModifiedBy, enableSync,
               content, number, used, categoryId, processedStatus, info, seq, deleted, rowid)

    static ClippingItemsCompanion forInsert(Uuid uuid, QString content);
};

// Has a rowid but no sync block and no forInsert. Since syncStatus and lastModifiedBy do not exist
// here, asLocalWrite does not compile for it, and a caller that wants updatedAt written has to set
// it.
struct PotentialTasksCompanion
{
    Value<std::optional<QString>> timezone;
    Value<QString> timeType;
    Value<qint64> startAtUtc;
    Value<std::optional<QString>> localDate;
    Value<std::optional<QString>> localTime;
    Value<Uuid> uuid;
    Value<Uuid> planPk;
    Value<qint64> seq;
    Value<QString> content;
    Value<bool> deleted;
    Value<bool> abandoned;
    Value<bool> changed;
    Value<std::optional<Uuid>> parentId;
    Value<qint64> updatedAt;
    Value<qint64> createdAt;
    Value<qint64> rowid;
    ZMK_RECORD(PotentialTasksCompanion, timezone, timeType, startAtUtc, localDate, localTime, uuid, planPk, seq,
               content, deleted, abandoned, changed, parentId, updatedAt, createdAt, rowid)
};

// No rowid field: the seven fields match the seven columns one to one, and writeValues compares
// the full count. The id is an ordinary column here, written under position 1 when present.
struct PlanStateInDaysCompanion
{
    Value<std::optional<QString>> timezone;
    Value<qint64> id;
    Value<Uuid> planPk;
    Value<QString> date;
    Value<qint64> status;
    Value<bool> needDel;
    Value<std::optional<QString>> diff;
    ZMK_RECORD(PlanStateInDaysCompanion, timezone, id, planPk, date, status, needDel, diff)
};

// Like the set above it has no rowid; id is column 0 and goes into the statement as a column, not
// as bit 63.
struct DevicesCompanion
{
    Value<qint64> id;
    Value<QString> appId;
    Value<QString> name;
    Value<QString> identity;
    Value<QString> uri;
    Value<std::optional<qint64>> lastUploadAt;
    Value<std::optional<qint64>> lastDownloadAt;
    Value<qint64> createdAt;
    ZMK_RECORD(DevicesCompanion, id, appId, name, identity, uri, lastUploadAt, lastDownloadAt, createdAt)
};

#undef ZMK_SYNC_BLOCK_FIELDS
#undef ZMK_SYNC_BLOCK_VALUES

// Which table a row record or value set belongs to.
template<typename T> struct TableOf;

// The value set inherits the entry of its row record, so both give the same RowType and
// CompanionType. writeValues relies on this: its row overload requires RowType to be the
// argument's own type, which holds for the record and fails for the value set, and so the right
// overload is chosen. The declaration must outlive the values made from it, because WriteValues
// keeps a pointer to what table() returns.
#define ZMK_TABLE_OF(Row, Companion, decl)                                                                             \
    template<> struct TableOf<Row>                                                                                     \
    {                                                                                                                  \
        using RowType = Row;                                                                                           \
        using CompanionType = Companion;                                                                               \
        static const TableDecl &table() { return decl(); }                                                             \
    };                                                                                                                 \
    template<> struct TableOf<Companion> : TableOf<Row>                                                                \
    {                                                                                                                  \
    };

// One line for each table. TableOf has no general definition, so a record or value set without a
// line here does not compile in readRow or writeValues. The compiler cannot tell whether the third
// argument names the right table; a wrong one shows at run time, and by checkFieldCount just when
// the number of columns differs.
ZMK_TABLE_OF(PlanPackage, PlanPackagesCompanion, planPackagesTable)
ZMK_TABLE_OF(PlanCategory, PlanCategoriesCompanion, planCategoriesTable)
ZMK_TABLE_OF(TaskProgressSituation, TaskProgressSituationsCompanion, taskProgressSituationsTable)
ZMK_TABLE_OF(PlanInfo, PlanInfosCompanion, planInfosTable)
ZMK_TABLE_OF(PlanStateInDay, PlanStateInDaysCompanion, planStateInDaysTable)
ZMK_TABLE_OF(IndependentTask, IndependentTasksCompanion, independentTasksTable)
ZMK_TABLE_OF(PotentialTask, PotentialTasksCompanion, potentialTasksTable)
ZMK_TABLE_OF(EventsInDayData, EventsInDayCompanion, eventsInDayTable)
ZMK_TABLE_OF(GlobalOrder, GlobalOrdersCompanion, globalOrdersTable)
ZMK_TABLE_OF(TaskProgressLog, TaskProgressLogsCompanion, taskProgressLogsTable)
ZMK_TABLE_OF(Device, DevicesCompanion, devicesTable)
ZMK_TABLE_OF(ClippingCategory, ClippingCategoriesCompanion, clippingCategoriesTable)
ZMK_TABLE_OF(ClippingItem, ClippingItemsCompanion, clippingItemsTable)

#undef ZMK_TABLE_OF

// The columns every local write of a synced table sets: updated_at now, sync_status pending and
// last_modified_by "". Every write made on this device goes through here, inserts and updates alike: the upload
// keeps a row pending when its updated_at lies after the upload began, so a write that left updated_at as it was
// while a request was under way would be marked sent without having been sent.
template<typename C> C asLocalWrite(C values)
{
    // Works on its own copy, so the caller must use the returned set. These three values replace
    // what the caller had put there; createdAt, version, enableSync and the other fields pass
    // through unchanged. The time is taken at this call, so call it right before the write and do
    // not reuse the result for a later one. For the set from GlobalOrdersCompanion::forInsert the
    // mask grows from 897 by 2 + 16 + 32 to 947.
    values.updatedAt = currentTimeMillis();
    values.syncStatus = SyncStatus::pending;
    values.lastModifiedBy = QString();
    return values;
}

} // namespace zmk::db
