/*
 * Pages through a task search with a cursor. The constructor and loadMore both fetch the rows
 * after the cursor, move it to the last row received, and then publish a state holding the rows
 * wrapped as day items. The cursor is kept outside the published state, so the two have to advance
 * together.
 */
#include "task/task_search.h"

#include "platform/stream.h"

namespace zmk {

AdvancedSearchNotifier::AdvancedSearchNotifier(TaskSearchQuery &query, SearchModel filter)
    : StateNotifier(SearchState()), m_query(query), m_filter(std::move(filter))
{
    // Without an active filter no query runs and hasMore stays false, so a later loadMore returns
    // at once.
    if (!m_filter.isActive()) {
        setState(SearchState().copyWith([](SearchState &s) { s.notInSearch = true; }));
        return;
    }
    const QList<TaskSearchRow> page = fetchPage();
    rememberCursor(page);
    setState(SearchState().copyWith([&](SearchState &s) {
        s.items = wrapTasks(page);
        // A full page is taken to mean more may follow: with exactly 40 matches the third fetch
        // brings no rows, and only then does hasMore turn false.
        s.hasMore = page.size() == searchPageSize;
    }));
}

void AdvancedSearchNotifier::loadMore()
{
    if (!state().hasMore || state().isLoadingMore)
        return;
    // Published before the fetch, because isLoadingMore is what turns away a second call made
    // meanwhile.
    setState(state().copyWith([](SearchState &s) {
        s.isLoadingMore = true;
        s.loadMoreError = absent;
    }));
    QList<TaskSearchRow> page;
    try {
        page = fetchPage();
    } catch (...) {
        const QString message = describeError(std::current_exception());
        // hasMore is left true, so the next loadMore passes its guard and asks for the same page
        // again.
        setState(state().copyWith([&](SearchState &s) {
            s.isLoadingMore = false;
            s.loadMoreError = message;
        }));
        return;
    }
    rememberCursor(page);
    setState(state().copyWith([&](SearchState &s) {
        s.items += wrapTasks(page);
        s.hasMore = page.size() == searchPageSize;
        s.isLoadingMore = false;
    }));
}

QList<TaskSearchRow> AdvancedSearchNotifier::fetchPage()
{
    return m_query.searchTasks(m_cursor, m_filter);
}

void AdvancedSearchNotifier::rememberCursor(const QList<TaskSearchRow> &page)
{
    if (!page.isEmpty())
        m_cursor = page.last().cursor();
}

QList<TaskSearchRow> DatabaseTaskSearch::searchTasks(const std::optional<SearchCursor> &after,
                                                    const SearchModel &filter)
{
    return db::searchTaskPage(m_db, after, filter, searchPageSize);
}

QList<TaskWrapper> wrapTasks(const QList<TaskSearchRow> &rows)
{
    QList<TaskWrapper> items;
    items.reserve(rows.size());
    for (const TaskSearchRow &row : rows)
        items << TaskWrapper::task(row.task.seq, row.task);
    return items;
}

Duration SearchState::totalTimeTaken() const
{
    Duration total{0};
    for (const TaskWrapper &item : items)
        if (const std::optional<Duration> taken = item.totalTimeTaken())
            total += *taken;
    return total;
}

} // namespace zmk
