// The day query among 100,000 tasks spread over five years (about 55 a day, half floating, half
// zoned, each with its order row): the tasks of one day with their order numbers, as the day's list
// selects them (TaskRepository::dayTasksQuery). The goal is under 1 ms. The program's own file has the two
// day indexes (local_date, start_at_utc); the second case runs the same query on a copy without them, as
// a file of an older copy of the program was, read without the program adding them. Both query plans are
// printed.

#include "bench/day_tasks_data.h"
#include "database/app_database.h"
#include "database/day_repositories.h"
#include "model/uuid.h"
#include "platform/sql/connection.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace zmk;
using namespace zmk::db;

namespace {

const QString zone = zmk::bench::dayTasksZone;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString plainPath()
{
    return folder().filePath(QStringLiteral("plain.db"));
}

QString unindexedPath()
{
    return folder().filePath(QStringLiteral("unindexed.db"));
}

// Builds the two files once: the tasks with their order rows, then a copy without the day indexes.
void buildFiles()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    zmk::bench::writeDayTasksDataSet(plainPath());
    QFile::copy(plainPath(), unindexedPath());
    sql::Connection c(unindexedPath());
    c.execute(QStringLiteral("DROP INDEX idx_independent_tasks_local_date"));
    c.execute(QStringLiteral("DROP INDEX idx_independent_tasks_start_at_utc"));
}

// The tasks of 15 June 2024 in Shanghai that are not deleted, with their order numbers.
RowSelect dayQuery()
{
    static const RowSelect q = [] {
        auto db = AppDatabase::withPath(plainPath());
        return TaskRepository::of(*db).dayTasksQuery(DateTime::fromCivil(Zone::utc(), 2024, 6, 15), zone, false);
    }();
    return q;
}

// Printed once per case, though the library runs a case more than once to size it.
void printPlan(sql::Connection &c, const RowSelect &q, const char *label)
{
    static QSet<QByteArray> printed;
    if (printed.contains(label))
        return;
    printed.insert(label);
    std::printf("Query plan (%s):\n", label);
    for (const sql::SqlRow &row : c.select(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.args))
        std::printf("  %s\n", qPrintable(row.read<QString>(QStringLiteral("detail"))));
    std::fflush(stdout);
}

// The query straight on the file's connection, so that nothing is added to the file by opening it.
void runDayQuery(benchmark::State &state, const QString &path, const char *label)
{
    buildFiles();
    const RowSelect q = dayQuery();
    sql::Connection c(path);
    printPlan(c, q, label);
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = c.select(q.sql, q.args).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

} // namespace

static void BM_DayQuery(benchmark::State &state)
{
    runDayQuery(state, plainPath(), "the program's file, with the day indexes");
}
BENCHMARK(BM_DayQuery)->Unit(benchmark::kMillisecond);

static void BM_DayQueryWithoutTheDayIndexes(benchmark::State &state)
{
    runDayQuery(state, unindexedPath(), "a file without the day indexes");
}
BENCHMARK(BM_DayQueryWithoutTheDayIndexes)->Unit(benchmark::kMillisecond);
