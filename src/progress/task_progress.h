#pragma once

// What a task edit records on the progress accounts it is linked to.

#include "database/app_database.h"
#include "model/task.h"

namespace zmk {

// The task's time taken (its style's, zero when absent): what a task adds to its account's duration.
Duration taskTimeTaken(const Task &task);

// Keeps the logs in step with a saved task edit, in one transaction. When the account link changed: taskUnlink
// (minus the stored time taken, times −1) on the stored account when there was one, then taskLink (plus the edited
// time taken, times +1) on the new one when there is one. With the same account and another time taken:
// taskDurationChanged (edited − stored, times 0). Otherwise nothing. The zero id is no account.
void recordTaskProgressChange(db::AppDatabase &db, const Task &stored, const Task &edited);

} // namespace zmk
