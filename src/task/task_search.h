#pragma once

// The search page's paging through the stored tasks: the query a page asks (over the database in the program), the
// state of one search (the items found so far, whether more exist, whether a page is loading, the error of a failed
// further page) and the notifier that fetches the first page when it is made and appends the next on "Load more".

#include "database/task_search_page.h"
#include "model/duration.h"
#include "model/record.h"
#include "model/search_model.h"
#include "model/state_notifier.h"
#include "model/task.h"
#include "plan/task_wrapper.h"

#include <QList>
#include <optional>

namespace zmk {

// Rows of the task search per page.
inline constexpr int searchPageSize = 20;

// One page of the independent tasks that match a filter, after a cursor (SearchCursor, TaskSearchRow and the
// rules of the page: database/task_search_page.h). The tasks sharing a page's last start and `seq` are told apart by
// their uuid, the cursor's last key, so that none is skipped.
class TaskSearchQuery
{
public:
    virtual ~TaskSearchQuery() = default;
    virtual QList<TaskSearchRow> searchTasks(const std::optional<SearchCursor> &after, const SearchModel &filter) = 0;
};

// The search over the tasks of a database (db::searchTaskPage, `searchPageSize` rows a page).
class DatabaseTaskSearch final : public TaskSearchQuery
{
public:
    explicit DatabaseTaskSearch(db::AppDatabase &db) : m_db(db) {}
    QList<TaskSearchRow> searchTasks(const std::optional<SearchCursor> &after, const SearchModel &filter) override;

private:
    db::AppDatabase &m_db;
};

// The state of the advanced search: the tasks found so far and the paging flags.
struct SearchState
{
    // Each found task as a day item with the number of its own row (wrapTasks).
    QList<TaskWrapper> items;
    bool hasMore = false;
    bool isLoadingMore = false;
    // The filter asks for nothing, so nothing was searched.
    bool notInSearch = false;
    // The message of the last failed "load more"; cleared when the next one starts.
    std::optional<QString> loadMoreError;
    ZMK_RECORD(SearchState, items, hasMore, isLoadingMore, notInSearch, loadMoreError)

    // The sum of the items' times taken (TaskWrapper::totalTimeTaken); items without one add nothing.
    Duration totalTimeTaken() const;
};

// The found tasks as day items, each with the `seq` of its own row.
QList<TaskWrapper> wrapTasks(const QList<TaskSearchRow> &rows);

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
    TaskSearchQuery &m_query;
    SearchModel m_filter;
    std::optional<SearchCursor> m_cursor;
};

} // namespace zmk
