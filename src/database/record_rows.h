#pragma once

// Conversions between the shared records and the rows of their tables.

#include "database/row_records.h"
#include "model/progress.h"
#include "model/task.h"

namespace zmk::db {

// The insert values of a task. The row gets a new random (version 4) uuid, not the task's own;
// the time columns follow the task's zone: "absolute" with the start instant in that zone (0
// without a start time), else "floating" with the instant of the date and start time (00:00
// without one) in the device's zone; 0 without a date. The row's creation and update times,
// version and sync status are left to the column defaults.
IndependentTasksCompanion buildTaskInsertCompanion(const Task &task);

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
