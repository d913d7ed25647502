#pragma once

#include "database/row_records.h"
#include "model/task.h"

namespace zmk::db {

class AppDatabase;

// The values an edited virtual task writes into its row: its zone ("floating" without one, else "absolute"),
// the instant of its day at its start time (midnight without one; in its zone, or the device's zone when the
// zone is unknown here), its day and time texts, plan, order number, content, flags, parent, and `changed`
// always true with `updated_at` = `nowMillis`. The uuid and the creation time are left as stored.
PotentialTasksCompanion ptaskUpdateCompanion(const PTask &pTask, qint64 nowMillis);

// The writes of the virtual tasks (potential_tasks) that their editor makes.
class PTaskRepository
{
public:
    explicit PTaskRepository(AppDatabase &db) : m_db(db) {}

    // Writes the edited virtual task into the row with its uuid; ArgumentError "PTask id cannot be null when
    // updating" when it has none.
    void updatePTask(const PTask &pTask);

private:
    AppDatabase &m_db;
};

} // namespace zmk::db
