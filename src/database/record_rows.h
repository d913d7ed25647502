#pragma once

// Conversions between the shared records and the rows of their tables.

#include "database/row_records.h"
#include "model/progress.h"
#include "model/task.h"
#include "plan/day_time.h"
#include "platform/sql/sql_row.h"

#include <type_traits>

namespace zmk::db {

// The records of stored rows, each row through `convert`, in the rows' order.
template<typename Row, typename Convert> auto recordsOf(const QList<Row> &rows, Convert convert)
{
    QList<std::invoke_result_t<Convert, const Row &>> out;
    out.reserve(rows.size());
    for (const Row &row : rows)
        out << convert(row);
    return out;
}

// The insert values of a task. The row gets a new random (version 4) uuid, not the task's own;
// the time columns follow the task's zone: "absolute" with the start instant in that zone (0
// without a start time), else "floating" with the instant of the date and start time (00:00
// without one) in the device's zone; 0 without a date. The row's creation and update times,
// version and sync status are left to the column defaults.
IndependentTasksCompanion buildTaskInsertCompanion(const Task &task);

// The update values of a task: every column the insert values hold, computed the same way, under
// the task's own uuid, with updated_at now, pending and no last modifier; the creation time, version
// and sync flag are left as stored. ArgumentError "Task id cannot be null when updating" without a
// uuid.
IndependentTasksCompanion taskUpdateCompanion(const Task &task);

// The date and time of a stored potential task. An absolute row with a zone and an instant is that
// instant seen in its zone; any other absolute row reads its date and time texts in its zone; a
// floating row reads them without a zone, whatever zone it stores. A zone this device does not know
// is read as the device's zone, and an instant beyond the range of dates as the nearest end of it,
// so that no stored row is unreadable.
ZonedDayTime potentialTaskTime(const PotentialTask &row);

// The links of a stored task or plan (both tables keep them in the same three columns); the reason is
// `proposed` only for exactly "proposed", otherwise `planned`.
template<typename Row> LinkModel linkFromRow(const Row &row)
{
    return LinkModel{row.parentId, row.progressId,
                     row.pgReason == QLatin1String("proposed") ? PgReason::proposed : PgReason::planned};
}

// The date and time of a stored task, read as those of a potential task are.
ZonedDayTime taskRowTime(const IndependentTask &row);

// A stored task: its date (none without one, or on the placeholder's date) and its start time as a local
// date-time (the wall-clock reading, none without a time of day); its stored zone; its links with the reason
// `proposed` only for exactly "proposed", else `planned`; scheduledTs the stored instant; `seq` in place of
// its own order number when given; its assignment and style read from their JSON columns (FormatError for an
// assignment that is no JSON, or a style that is no JSON map; the assignment's reader for unknown names); its
// tags split at ","; its times as local date-times (ArgumentError outside the range of dates).
Task taskFromRow(const IndependentTask &row, std::optional<qint64> seq = std::nullopt);

class AppDatabase;

// taskFromRow for a row of a list: none when the row does not read, which is logged once per database with the
// row's uuid (never a value: an assignment may hold a credential). One unreadable row thus leaves the rest of every
// list that holds it shown.
std::optional<Task> readableTaskFromRow(AppDatabase &db, const IndependentTask &row,
                                        std::optional<qint64> seq = std::nullopt);
// The readable tasks of the rows, in their order.
QList<Task> readableTasks(AppDatabase &db, const QList<IndependentTask> &rows);

// A stored potential task: its day (year 0, 1 January at 00:00 UTC when the row has no usable
// date), its start time as a local date-time (none without a time), its stored zone (also for a
// floating row), a link to its parent when it has one, and `seqOverride` in place of its own order
// number when given.
PTask ptaskFromRow(const PotentialTask &row, std::optional<qint64> seqOverride = std::nullopt);

// A row of the potential tasks joined (left outer) with their order rows, as the day's list selects
// it: the potential task under the prefix "potential_tasks", the order row under "global_orders".
// The order row's number replaces the task's own when an order row joined.
PTask readPotentialTaskWithOrder(const sql::SqlRow &row);

// A stored progress situation. Stored durations are milliseconds; a mode or direction text that
// names none reads as the time mode and the reverse direction; the stored times are local
// date-times.
ProgressDebtModel progressDebtFromRow(const TaskProgressSituation &row);
// The stored text of a progress mode: "count", "time", "custom_int" or "custom_float". A direction is
// stored by its name ("reverse", "forward").
QString progressModeToStored(ProgressDebtMode mode);
// A stored log entry; a reason that names none reads as manualAdjust.
TaskPgrLogModel progressLogFromRow(const TaskProgressLog &row);

} // namespace zmk::db
