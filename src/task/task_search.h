#pragma once

#include "model/record.h"
#include "model/search_model.h"
#include "model/state_notifier.h"
#include "model/task.h"

#include <QList>
#include <optional>

namespace zmk {

// Rows of the task search per page.
inline constexpr int searchPageSize = 20;

// Where the search continues: the sort keys of the last task of the previous page.
struct SearchCursor
{
    // The task row's `start_at_utc`.
    qint64 startAtUtc = 0;
    qint64 seq = 0;
    ZMK_RECORD(SearchCursor, startAtUtc, seq)
};

// One found task with its sort key.
struct TaskSearchRow
{
    Task task;
    qint64 startAtUtc = 0;
    ZMK_RECORD(TaskSearchRow, task, startAtUtc)

    SearchCursor cursor() const { return SearchCursor{startAtUtc, task.seq}; }
};

// One page of the independent tasks that match a filter, after a cursor; the database implements it.
//
// Every condition joined by AND, each only when the filter asks for it: `plan_pk` = planPk; `progress_id` = pgrId;
// without includeChildren only top-level tasks (`parent_id` IS NULL); without includeDeleted `deleted` = 0; a
// keyword, trimmed and not empty, contained in `content`; every tag a whole tag of the task (the tag "b" never
// matches a task tagged "bc"); after a cursor, `start_at_utc` < its start or (`start_at_utc` = its start and `seq`
// > its seq). Ordered by `start_at_utc` descending, then `seq` ascending; at most `searchPageSize` rows. showHidden
// is not used. Every value is a bound parameter, never spliced into the SQL text, and the LIKE patterns escape "%",
// "_" and the escape character, so that a typed "%" matches a "%".
class TaskSearchQuery
{
public:
    virtual ~TaskSearchQuery() = default;
    virtual QList<TaskSearchRow> searchTasks(const std::optional<SearchCursor> &after, const SearchModel &filter) = 0;
};

// The state of the advanced search: the tasks found so far and the paging flags.
struct SearchState
{
    QList<Task> items;
    bool hasMore = false;
    bool isLoadingMore = false;
    // The filter asks for nothing, so nothing was searched.
    bool notInSearch = false;
    // The message of the last failed "load more"; cleared when the next one starts.
    std::optional<QString> loadMoreError;
    ZMK_RECORD(SearchState, items, hasMore, isLoadingMore, notInSearch, loadMoreError)
};

// Pages through the task search for one filter (`advancedSearchProvider`). The constructor is the build step: it
// fetches the first page when the filter is active, and raises when that fails (the provider's error state).
class AdvancedSearchNotifier : public StateNotifier<SearchState>
{
public:
    AdvancedSearchNotifier(TaskSearchQuery &query, SearchModel filter);

    const SearchModel &filter() const { return m_filter; }
    const std::optional<SearchCursor> &cursor() const { return m_cursor; }

    // Appends the next page. Does nothing without more results or while a page is loading. A failed page clears
    // the loading flag, keeps the items and the cursor, and exposes the error's message in the state.
    void loadMore();
    // The next page after the kept cursor.
    QList<TaskSearchRow> fetchPage();
    // Keeps the last row's sort keys as the cursor (an empty page keeps the cursor as it is).
    void rememberCursor(const QList<TaskSearchRow> &page);

private:
    static QList<Task> tasksOf(const QList<TaskSearchRow> &page);

    TaskSearchQuery &m_query;
    SearchModel m_filter;
    std::optional<SearchCursor> m_cursor;
};

} // namespace zmk
