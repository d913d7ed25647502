// The day query among 100,000 tasks spread over five years (about 55 a day, half floating, half
// zoned, each with its order row): the tasks of one day with their order numbers, as the day's
// list selects them. The goal is under 10 ms with the schema as it is. The second case runs the
// same query on a copy of the file with two indexes that the schema does not have, to measure a
// proposal; the program itself creates no such index.

#include "database/app_database.h"
#include "database/row_filters.h"
#include "model/uuid.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace zmk;
using namespace zmk::db;

namespace {

constexpr int taskCount = 100000;
constexpr int dayCount = 1826;
const QString zone = QStringLiteral("Asia/Shanghai");

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString plainPath()
{
    return folder().filePath(QStringLiteral("plain.db"));
}

QString indexedPath()
{
    return folder().filePath(QStringLiteral("indexed.db"));
}

// Builds the two files once: the tasks with their order rows, then a copy with the proposed indexes.
void buildFiles()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    {
        auto db = AppDatabase::withPath(plainPath());
        const Zone shanghai = Zone::named(zone);
        const CivilDate first{2022, 1, 1};
        db->transaction([&] {
            for (int i = 0; i < taskCount; ++i) {
                const CivilDate day = first.addDays(i % dayCount);
                const bool zoned = i % 2 == 1;
                const qint64 start =
                    DateTime::fromCivil(zoned ? shanghai : Zone::local(), day, qint64(6 + i % 14) * 3600 * 1000000LL)
                        .epochMillis();
                const Uuid uuid = Uuid::randomV4();
                db->insert(IndependentTasksCompanion::forInsert(
                    uuid, zoned ? std::optional<QString>(zone) : std::nullopt,
                    zoned ? QStringLiteral("absolute") : QStringLiteral("floating"), start, day.toText(),
                    QStringLiteral("%1:00:00").arg(6 + i % 14, 2, 10, QLatin1Char('0')), qint64(i) * 1024,
                    QStringLiteral("Task %1").arg(i), AssignText{QStringLiteral("{}")}, QString(), false, false));
                db->insert(GlobalOrdersCompanion::forInsert(Uuid::randomV4(), OrderEntityType::task, uuid,
                                                            qint64(i % 97) * 1024));
            }
        });
        db->close();
    }
    QFile::copy(plainPath(), indexedPath());
    auto db = AppDatabase::withPath(indexedPath());
    db->runStatement(QStringLiteral("CREATE INDEX idx_tasks_local_date ON independent_tasks (local_date)"));
    db->runStatement(QStringLiteral("CREATE INDEX idx_tasks_start_at ON independent_tasks (start_at_utc)"));
    db->close();
}

struct DayQuery
{
    QString sql;
    QList<sql::SqlValue> args;
};

// The tasks of 15 June 2024 in Shanghai that are not deleted, with their order numbers.
DayQuery dayQuery(AppDatabase &db)
{
    const Where day =
        taskDayFilter(DateTime::fromCivil(Zone::utc(), 2024, 6, 15), zone, QStringLiteral("independent_tasks")) &&
        Where{QStringLiteral("\"independent_tasks\".\"deleted\" = ?"), {false}};
    return {QStringLiteral("SELECT %1, \"global_orders\".\"seq\" AS \"global_orders.seq\" FROM \"independent_tasks\" "
                           "LEFT OUTER JOIN \"global_orders\" ON \"global_orders\".\"entity_uuid\" = "
                           "\"independent_tasks\".\"uuid\" AND \"global_orders\".\"entity_type\" = ? WHERE %2 "
                           "ORDER BY \"global_orders\".\"seq\" ASC")
                .arg(db.independentTasks().selectColumns(), day.sql),
            QList<sql::SqlValue>{QStringLiteral("task")} + day.args};
}

// Printed once per case, though the library runs a case more than once to size it.
void printPlan(AppDatabase &db, const DayQuery &q, const char *label)
{
    static QSet<QByteArray> printed;
    if (printed.contains(label))
        return;
    printed.insert(label);
    std::printf("Query plan (%s):\n", label);
    for (const sql::SqlRow &row : db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.args))
        std::printf("  %s\n", qPrintable(row.read<QString>(QStringLiteral("detail"))));
    std::fflush(stdout);
}

void runDayQuery(benchmark::State &state, const QString &path, const char *label)
{
    buildFiles();
    auto db = AppDatabase::withPath(path);
    const DayQuery q = dayQuery(*db);
    printPlan(*db, q, label);
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = db->select(q.sql, q.args).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

} // namespace

static void BM_DayQuery(benchmark::State &state)
{
    runDayQuery(state, plainPath(), "the schema's own indexes");
}
BENCHMARK(BM_DayQuery)->Unit(benchmark::kMillisecond);

static void BM_DayQueryWithProposedIndexes(benchmark::State &state)
{
    runDayQuery(state, indexedPath(), "with indexes on local_date and start_at_utc");
}
BENCHMARK(BM_DayQueryWithProposedIndexes)->Unit(benchmark::kMillisecond);
