#pragma once

// The writes the day view starts: the task of the add bar, a dragged row and the bulk actions on the selected
// items (a row's own actions go through the day item actions). The page reaches them through `dayViewStoreProvider`; tests give their own.

#include "plan/task_wrapper.h"
#include "task/task_providers.h"
#include "task/temp_item.h"

#include <QList>
#include <QSet>
#include <memory>
#include <optional>

namespace zmk {

class DayViewStore
{
public:
    virtual ~DayViewStore() = default;

    // Stores the draft as a new task: the draft's picked date, else `defaultDate` (none: undated), numbered for
    // its day in `zone`; returns its id.
    virtual Uuid addTask(const TempItemState &draft, const std::optional<QString> &zone,
                         const std::optional<DateTime> &defaultDate) = 0;
    // The row at `from` of the visible rows dropped at `to`; `start` is the number the top starts from.
    virtual void reorder(const QList<TaskWrapper> &rows, qsizetype from, qsizetype to,
                         const std::optional<QString> &zone, qint64 start) = 0;
    // Deletes the selected items (stored tasks and plan proposals) with their direct sub-items, as one batch in
    // one transaction; the reminders of the deleted tasks are cancelled after it commits.
    virtual void deleteItems(const QSet<Uuid> &uuids) = 0;
    // Moves the selected stored tasks and their live sub-tasks to `date` (none: no date); proposals stay.
    virtual void moveTasks(const QList<Uuid> &uuids, const std::optional<DateTime> &date,
                           const std::optional<QString> &zone) = 0;
};

// The store over the task store of a database.
std::shared_ptr<DayViewStore> makeDatabaseDayViewStore(db::AppDatabase &db);

// The day view's store: the one over the scope's database unless overridden.
extern const Provider<std::shared_ptr<DayViewStore>> dayViewStoreProvider;

} // namespace zmk
