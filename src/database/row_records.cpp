/*
 * Starts the value set of a new row: a builder makes an empty set, marks present just the columns
 * it is given and returns the set by value. Columns that stay absent are skipped by writeValues,
 * so the insert either fills them with a client default or leaves them out of the statement. None
 * of these builders sets updatedAt, syncStatus or lastModifiedBy; a local write gets them from
 * asLocalWrite afterwards. The order of the assignments has no effect on the order of the written
 * values, which follows recordFields().
 */
#include "database/row_records.h"

namespace zmk::db {

// The twelve arguments fill 12 of the 26 fields. timezone, localDate and localTime are assigned
// even when they hold none, so they count as present and go into the insert, while planPk, style
// and progressId stay absent until the caller sets them on the returned set.
IndependentTasksCompanion
IndependentTasksCompanion::forInsert(Uuid uuid, std::optional<QString> timezone, QString timeType, qint64 startAtUtc,
                                     std::optional<QString> localDate, std::optional<QString> localTime, qint64 seq,
                                     QString content, AssignText assign, QString tagsJoined, bool done, bool deleted)
{
    IndependentTasksCompanion c;
    c.uuid = uuid;
    c.timezone = std::move(timezone);
    c.timeType = std::move(timeType);
    c.startAtUtc = startAtUtc;
    c.localDate = std::move(localDate);
    c.localTime = std::move(localTime);
    c.seq = seq;
    c.content = std::move(content);
    c.assign = std::move(assign);
    c.tagsJoined = std::move(tagsJoined);
    c.done = done;
    c.deleted = deleted;
    return c;
}

// category, packPlanPath, progressId, parentId and pgReason stay absent here.
PlanInfosCompanion PlanInfosCompanion::forInsert(Uuid uuid, std::optional<QString> timezone, qint64 seq, QString json,
                                                 QString tagsJoined, bool off, bool deleted, QString comment)
{
    PlanInfosCompanion c;
    c.uuid = uuid;
    c.timezone = std::move(timezone);
    c.seq = seq;
    c.json = std::move(json);
    c.tagsJoined = std::move(tagsJoined);
    c.off = off;
    c.deleted = deleted;
    c.comment = std::move(comment);
    return c;
}

EventsInDayCompanion EventsInDayCompanion::forInsert(Uuid uuid, std::optional<QString> timezone, QString date,
                                                     bool planIsUpdated)
{
    EventsInDayCompanion c;
    c.uuid = uuid;
    c.timezone = std::move(timezone);
    c.date = std::move(date);
    c.planIsUpdated = planIsUpdated;
    return c;
}

// Unlike the plan category builder, this one leaves deleted absent, as it does formatVersion and
// the JSON texts.
PlanPackagesCompanion PlanPackagesCompanion::forInsert(Uuid uuid, QString name, QString description, qint64 seq)
{
    PlanPackagesCompanion c;
    c.uuid = uuid;
    c.name = std::move(name);
    c.description = std::move(description);
    c.seq = seq;
    return c;
}

PlanCategoriesCompanion PlanCategoriesCompanion::forInsert(Uuid uuid, QString name, QString desc, qint64 seq,
                                                           bool closed, bool deleted)
{
    PlanCategoriesCompanion c;
    c.uuid = uuid;
    c.name = std::move(name);
    c.desc = std::move(desc);
    c.seq = seq;
    c.closed = closed;
    c.deleted = deleted;
    return c;
}

// The running sums, intValue, floatValue and unit are not taken as arguments, so they stay absent.
TaskProgressSituationsCompanion TaskProgressSituationsCompanion::forInsert(Uuid uuid, QString name, QString desc,
                                                                           qint64 duration, qint64 times, QString mode,
                                                                           QString direction, qint64 seq, bool deleted)
{
    TaskProgressSituationsCompanion c;
    c.uuid = uuid;
    c.name = std::move(name);
    c.desc = std::move(desc);
    c.duration = duration;
    c.times = times;
    c.mode = std::move(mode);
    c.direction = std::move(direction);
    c.seq = seq;
    c.deleted = deleted;
    return c;
}

// The present columns are 0, 7, 8 and 9, so columnMask() gives 1 + 128 + 256 + 512 = 897.
GlobalOrdersCompanion GlobalOrdersCompanion::forInsert(Uuid uuid, OrderEntityType entityType, Uuid entityUuid,
                                                       qint64 seq)
{
    GlobalOrdersCompanion c;
    c.uuid = uuid;
    c.entityType = entityType;
    c.entityUuid = entityUuid;
    c.seq = seq;
    return c;
}

// Covers the duration delta alone: delta4int, delta4float and delta4times stay absent and must be
// set by a caller that logs them.
TaskProgressLogsCompanion TaskProgressLogsCompanion::forInsert(Uuid uuid, Uuid progressId, qint64 delta4duration,
                                                               QString reason)
{
    TaskProgressLogsCompanion c;
    c.uuid = uuid;
    c.progressId = progressId;
    c.delta4duration = delta4duration;
    c.reason = std::move(reason);
    return c;
}

ClippingCategoriesCompanion ClippingCategoriesCompanion::forInsert(Uuid uuid, QString name, QString rules)
{
    ClippingCategoriesCompanion c;
    c.uuid = uuid;
    c.name = std::move(name);
    c.rules = std::move(rules);
    return c;
}

ClippingItemsCompanion ClippingItemsCompanion::forInsert(Uuid uuid, QString content)
{
    ClippingItemsCompanion c;
    c.uuid = uuid;
    c.content = std::move(content);
    return c;
}

} // namespace zmk::db
