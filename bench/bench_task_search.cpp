// The search page's query among 100,000 tasks spread over five years (about 55 a day, half floating, half zoned):
// a keyword search's first page and the two pages "Load more" fetches after it, through the search the page runs
// (AdvancedSearchNotifier over the database). Each case reports the time of one page; the goal is under 50 ms a page.
// A rare keyword, whose pages the query must look further for, runs as well.

#include "bench/day_tasks_data.h"
#include "database/app_database.h"
#include "task/task_search.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zmk;

namespace {

db::AppDatabase &database()
{
    static QTemporaryDir dir;
    static std::unique_ptr<db::AppDatabase> db = [] {
        const QString path = dir.filePath(QStringLiteral("search.db"));
        zmk::bench::writeDayTasksDataSet(path);
        return db::AppDatabase::withPath(path);
    }();
    return *db;
}

SearchModel keyword(const char *text)
{
    SearchModel filter;
    filter.keyword = QString::fromLatin1(text);
    return filter;
}

// `pages` pages (full ones with `fullPages`) of the search of `filter`: the first as the notifier's build, then "Load more".
void searchPages(benchmark::State &state, const SearchModel &filter, bool fullPages)
{
    DatabaseTaskSearch query(database());
    const int pages = int(state.range(0));
    qsizetype found = 0;
    for (auto _ : state) {
        AdvancedSearchNotifier search(query, filter);
        for (int i = 1; i < pages; ++i)
            search.loadMore();
        found = search.state().items.size();
        benchmark::DoNotOptimize(found);
    }
    if (fullPages && found != qsizetype(pages) * searchPageSize)
        state.SkipWithError("the search found fewer tasks than its pages hold");
    state.counters["per_page"] =
        benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// "Task 12" is in about one task in a hundred; "Task 9999" in eleven of them.
void BM_KeywordSearch(benchmark::State &state)
{
    searchPages(state, keyword("Task 12"), true);
}

void BM_RareKeywordSearch(benchmark::State &state)
{
    searchPages(state, keyword("Task 9999"), false);
}

} // namespace

BENCHMARK(BM_KeywordSearch)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RareKeywordSearch)->Arg(1)->Unit(benchmark::kMillisecond);
