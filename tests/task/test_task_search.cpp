#include "task/task_search.h"

#include "../model/record_test_helpers.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;

namespace {

// Serves pages from a fixed list ordered as the database orders them, and can be told to fail.
class FakeSearch final : public TaskSearchQuery
{
public:
    explicit FakeSearch(int count)
    {
        for (int i = 0; i < count; ++i) {
            Task t;
            t.uuid = idOf(uint8_t(i + 1));
            t.content = QStringLiteral("task %1").arg(i);
            t.seq = i % 2;
            // Two tasks share each start, so the cursor has to use the seq.
            m_rows << TaskSearchRow{t, 1'000'000 - (i / 2) * 1000};
        }
    }

    QList<TaskSearchRow> searchTasks(const std::optional<SearchCursor> &after, const SearchModel &filter) override
    {
        ++calls;
        lastCursor = after;
        lastFilter = filter;
        if (failNext) {
            failNext = false;
            throw StateError(QStringLiteral("database is locked"));
        }
        QList<TaskSearchRow> page;
        for (const TaskSearchRow &row : m_rows) {
            const bool afterCursor = !after || row.startAtUtc < after->startAtUtc ||
                                     (row.startAtUtc == after->startAtUtc && row.task.seq > after->seq);
            if (afterCursor && page.size() < searchPageSize)
                page << row;
        }
        return page;
    }

    int calls = 0;
    bool failNext = false;
    std::optional<SearchCursor> lastCursor;
    SearchModel lastFilter;

private:
    QList<TaskSearchRow> m_rows;
};

SearchModel keyword(const char *k)
{
    return SearchModel().copyWith([&](SearchModel &m) { m.keyword = QString::fromUtf8(k); });
}

} // namespace

TEST(AdvancedSearch, AFilterThatAsksForNothingSearchesNothing)
{
    FakeSearch search(5);
    AdvancedSearchNotifier notifier(search, SearchModel().copyWith([](SearchModel &m) { m.showHidden = true; }));
    EXPECT_EQ(search.calls, 0);
    EXPECT_TRUE(notifier.state().notInSearch);
    EXPECT_TRUE(notifier.state().items.isEmpty());
    EXPECT_FALSE(notifier.state().hasMore);
    notifier.loadMore();
    EXPECT_EQ(search.calls, 0);
}

TEST(AdvancedSearch, PagesThroughAllResults)
{
    FakeSearch search(45);
    AdvancedSearchNotifier notifier(search, keyword("task"));
    EXPECT_EQ(search.lastFilter, keyword("task"));
    EXPECT_EQ(search.lastCursor, std::nullopt);
    EXPECT_EQ(notifier.state().items.size(), 20);
    EXPECT_TRUE(notifier.state().hasMore);
    EXPECT_FALSE(notifier.state().notInSearch);

    QList<SearchState> seen;
    auto sub = notifier.changes().subscribe([&](const SearchState &s) { seen << s; });
    notifier.loadMore();
    // The loading state is published first, then the longer list.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].isLoadingMore);
    EXPECT_EQ(seen[0].items.size(), 20);
    EXPECT_FALSE(seen[1].isLoadingMore);
    EXPECT_EQ(seen[1].items.size(), 40);
    // The cursor is the last task's start and seq; the tasks sharing a start continue after it.
    EXPECT_EQ(search.lastCursor, (SearchCursor{1'000'000 - 9 * 1000, 1}));
    EXPECT_EQ(notifier.state().items[20].content, QStringLiteral("task 20"));

    notifier.loadMore();
    EXPECT_EQ(notifier.state().items.size(), 45);
    EXPECT_FALSE(notifier.state().hasMore);
    const int calls = search.calls;
    notifier.loadMore();
    EXPECT_EQ(search.calls, calls);
}

TEST(AdvancedSearch, AFullLastPageLeavesMoreOnAndTheEmptyOneAfterTurnsItOff)
{
    FakeSearch search(20);
    AdvancedSearchNotifier notifier(search, keyword("task"));
    EXPECT_TRUE(notifier.state().hasMore);
    notifier.loadMore();
    EXPECT_FALSE(notifier.state().hasMore);
    EXPECT_EQ(notifier.state().items.size(), 20);

    FakeSearch short19(19);
    EXPECT_FALSE(AdvancedSearchNotifier(short19, keyword("task")).state().hasMore);
}

TEST(AdvancedSearch, AFailedLoadMoreKeepsTheItemsAndExposesTheError)
{
    FakeSearch search(30);
    AdvancedSearchNotifier notifier(search, keyword("task"));
    const std::optional<SearchCursor> cursor = notifier.cursor();
    search.failNext = true;
    notifier.loadMore();
    EXPECT_FALSE(notifier.state().isLoadingMore);
    EXPECT_EQ(notifier.state().items.size(), 20);
    EXPECT_TRUE(notifier.state().hasMore);
    EXPECT_EQ(notifier.state().loadMoreError, QStringLiteral("database is locked"));
    EXPECT_EQ(notifier.cursor(), cursor);

    // Trying again works and clears the error.
    notifier.loadMore();
    EXPECT_EQ(notifier.state().items.size(), 30);
    EXPECT_EQ(notifier.state().loadMoreError, std::nullopt);
}

TEST(AdvancedSearch, AFailedFirstPageFailsTheBuild)
{
    FakeSearch search(3);
    search.failNext = true;
    EXPECT_THROW(AdvancedSearchNotifier(search, keyword("task")), StateError);
}

TEST(AdvancedSearch, ALoadMoreAskedForWhileLoadingIsIgnored)
{
    FakeSearch search(60);
    AdvancedSearchNotifier notifier(search, keyword("task"));
    auto sub = notifier.changes().subscribe([&](const SearchState &s) {
        if (s.isLoadingMore)
            notifier.loadMore();
    });
    notifier.loadMore();
    EXPECT_EQ(notifier.state().items.size(), 40);
    EXPECT_EQ(search.calls, 2);
}
