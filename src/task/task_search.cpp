#include "task/task_search.h"

#include "platform/stream.h"

namespace zmk {

AdvancedSearchNotifier::AdvancedSearchNotifier(TaskSearchQuery &query, SearchModel filter)
    : StateNotifier(SearchState()), m_query(query), m_filter(std::move(filter))
{
    if (!m_filter.isActive()) {
        setState(SearchState().copyWith([](SearchState &s) { s.notInSearch = true; }));
        return;
    }
    const QList<TaskSearchRow> page = fetchPage();
    rememberCursor(page);
    setState(SearchState().copyWith([&](SearchState &s) {
        s.items = tasksOf(page);
        s.hasMore = page.size() == searchPageSize;
    }));
}

void AdvancedSearchNotifier::loadMore()
{
    if (!state().hasMore || state().isLoadingMore)
        return;
    setState(state().copyWith([](SearchState &s) {
        s.isLoadingMore = true;
        s.loadMoreError = absent;
    }));
    QList<TaskSearchRow> page;
    try {
        page = fetchPage();
    } catch (...) {
        const QString message = describeError(std::current_exception());
        setState(state().copyWith([&](SearchState &s) {
            s.isLoadingMore = false;
            s.loadMoreError = message;
        }));
        return;
    }
    rememberCursor(page);
    setState(state().copyWith([&](SearchState &s) {
        s.items += tasksOf(page);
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

QList<Task> AdvancedSearchNotifier::tasksOf(const QList<TaskSearchRow> &page)
{
    QList<Task> tasks;
    tasks.reserve(page.size());
    for (const TaskSearchRow &row : page)
        tasks << row.task;
    return tasks;
}

} // namespace zmk
