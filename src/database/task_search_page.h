#pragma once

// One page of the task search: the stored tasks that match a filter, newest first, after the last task of the
// previous page.
//
// The conditions, all joined by AND, each only when the filter asks for it: `plan_pk` is the filter's plan;
// `progress_id` its progress record; without includeChildren only top-level tasks (`parent_id` IS NULL); without
// includeDeleted `deleted` = 0; the keyword, trimmed and not empty, contained in `content`; every tag a whole tag of
// the task ("b" never matches a task tagged "bc"). showHidden is not used. The order is `start_at_utc` descending,
// then `seq` ascending, then the `uuid` ascending, so that tasks sharing the start and the number with a page's last
// task are neither skipped nor repeated on the next page; undated tasks (start 0) come last. Every value is a bound
// parameter, and the LIKE patterns escape "%", "_" and the escape character, so that a typed "%" matches a "%".

#include "model/record.h"
#include "model/search_model.h"
#include "model/task.h"
#include "model/uuid.h"

#include <QList>
#include <optional>

namespace zmk {

// Where the search continues: the sort keys of the last task of the previous page.
struct SearchCursor
{
    // The task row's `start_at_utc`.
    qint64 startAtUtc = 0;
    qint64 seq = 0;
    Uuid uuid;
    ZMK_RECORD(SearchCursor, startAtUtc, seq, uuid)
};

// One found task (with the number of its own row) and its sort key.
struct TaskSearchRow
{
    Task task;
    qint64 startAtUtc = 0;
    ZMK_RECORD(TaskSearchRow, task, startAtUtc)

    SearchCursor cursor() const { return SearchCursor{startAtUtc, task.seq, task.uuid.value_or(Uuid())}; }
};

namespace db {

class AppDatabase;

// At most `limit` tasks that match `filter`, after `after` (from the first one without it), as described above.
QList<TaskSearchRow> searchTaskPage(AppDatabase &db, const std::optional<SearchCursor> &after,
                                    const SearchModel &filter, int limit);

} // namespace db

} // namespace zmk
