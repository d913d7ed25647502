#pragma once

// The conditions by which the data-access objects select rows, and the day rule that decides which
// task-like rows (tasks and potential tasks) belong to a date. Values are compared as their
// columns store them: a Uuid as its 16 bytes, a zone's absence as "".

#include "database/query.h"
#include "model/date_time.h"
#include "model/uuid.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk::db {

// "uuid" is the id: one row of any synced table (and of the potential tasks).
Where uuidIs(const Uuid &uuid);
// "uuid" is one of the ids; no row for an empty list.
Where uuidIn(const QList<Uuid> &uuids);
// "parent_id" is the id: the direct children of a task, potential task or plan.
Where parentIs(const Uuid &parent);
// "parent_id" is one of the ids; no row for an empty list.
Where parentIn(const QList<Uuid> &parents);
// A row together with its direct children.
Where uuidOrParentIs(const Uuid &uuid);
// The potential tasks and plan states of the plans.
Where planIn(const QList<Uuid> &plans);

// The stored form of ids: their 16 bytes.
QList<sql::SqlValue> storedUuids(const QList<Uuid> &uuids);

// The rows of the plan states and the day records that belong to a date text (no zone, "").
Where planStatesOfDay(const QString &dateText);
Where dayRecordOf(const QString &dateText);

// The rows of a synced table in conflict with the sync server that are not deleted.
Where conflictedRows();

// The clippings of a category that are not deleted.
Where liveClippingsOf(const Uuid &category);

// The devices row of an identity ("me", "syncServer", ...).
Where deviceRowOf(const QString &identity);

// One calendar day in a zone: its date text and its instants [start, end) in milliseconds, from
// 00:00 up to, not including, the next day's 00:00 (23 or 25 hours on a daylight-saving day).
struct TaskDay
{
    QString dateText;
    qint64 start = 0;
    qint64 end = 0;

    // The calendar date of `date` (read in its own zone) in the named zone, or in the device's
    // zone when the name is absent or empty; ArgumentError for a zone this device does not know.
    static TaskDay of(const DateTime &date, const std::optional<QString> &zone);
};

// The day rule of a task-like table: a floating row belongs to the day when its local_date is the
// day's text; an absolute row when its start_at_utc lies in the day's instants, or, when it has no
// instant (start_at_utc 0: a zoned row with a date and no time), when its local_date is the day's
// text. With `table` the columns are qualified by it, for joined queries.
Where taskDayFilter(const TaskDay &day, const QString &table = {});
Where taskDayFilter(const DateTime &date, const std::optional<QString> &zone, const QString &table = {});

// The undated tasks: no date text and no instant.
Where undatedTaskFilter(const QString &table = {});

// "table"."column", or "column" without a table.
QString qualifiedColumn(const QString &table, const QString &column);

} // namespace zmk::db
