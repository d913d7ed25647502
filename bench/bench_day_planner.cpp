// One day of 1,000 plans: the tasks built from the day's plan states by the day builder (texts rendered
// with the day's tables, a few taken from a clipping category, times resolved) and put in order by the
// four ordering steps, then numbered. Goal: under 2.5 ms.

#include "plan/day_order.h"
#include "plan/day_time.h"
#include "plan/plan.h"
#include "plan/plan_state.h"
#include "plan/task_wrapper.h"
#include "platform/random.h"
#include "task/generation/day_tasks.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zmk;

namespace {

constexpr int kPlans = 1000;
const QString kZone = QStringLiteral("Europe/Berlin");

Uuid idOf(int i)
{
    QByteArray bytes(16, '\0');
    bytes[12] = char(1);
    bytes[14] = char(i >> 8);
    bytes[15] = char(i & 0xff);
    return Uuid::fromBytes(bytes);
}

// A database file of the benchmark's own, with one clipping category of a few clippings.
struct BenchDatabase
{
    QTemporaryDir dir;
    std::unique_ptr<db::AppDatabase> db = db::AppDatabase::withPath(dir.filePath(QStringLiteral("bench.db")));
    Uuid quotes;

    BenchDatabase()
    {
        quotes = ClippingCatgRepository::of(*db).insertCatg(ClippingCatg::create(QStringLiteral("Quotes")));
        for (int i = 0; i < 5; ++i)
            ClippingRepository::of(*db).insertAtEnd(Clipping::create(quotes, QStringLiteral("quote %1").arg(i)));
    }
};

// A varied day: clock times, "about" times, named times of the tables, order relations, no time at all;
// every tenth plan a sub-plan, some with a time taken, a few in the banner. A quarter of the texts hold
// template markup, one in a hundred comes from the clipping category.
QList<Plan> dayPlans(const Uuid &category)
{
    QList<Plan> plans;
    for (int i = 0; i < kPlans; ++i) {
        PlanCreateArgs args;
        if (i % 100 == 7)
            args.desc = Json{{"source", "clipping"},
                             {"name", "Quotes"},
                             {"id", toJson(category.toCanonicalText())},
                             {"format", "Think: {{ content }}"}};
        else if (i % 4 == 1)
            args.desc = toJson(QStringLiteral("plan %1 after {{ sunrise }}").arg(i));
        else
            args.desc = toJson(QStringLiteral("plan %1").arg(i));
        args.tag = {QStringLiteral("t%1").arg(i % 97)};
        switch (i % 8) {
        case 0:
        case 1:
        case 2:
            args.at = QStringLiteral("%1:%2").arg(5 + i % 17).arg(i % 60, 2, 10, QLatin1Char('0'));
            break;
        case 3:
            args.at = QStringLiteral("about %1:30").arg(6 + i % 15);
            break;
        case 4:
            args.at = QStringLiteral("sunrise+%1m").arg(i % 90);
            break;
        case 5:
            args.at = QStringLiteral("after t%1").arg((i * 7) % 97);
            break;
        case 6:
            args.at = QStringLiteral("before t%1").arg((i * 3) % 97);
            break;
        default:
            break;
        }
        StyleModel style;
        if (i % 3 == 0)
            style.timeTaken = std::chrono::minutes(5 + i % 40);
        if (i % 50 == 0)
            style.showInBanner = true;
        args.style = style;
        PlanCreateOptions options;
        options.uuid = idOf(i);
        options.seq = i * 1024;
        if (i % 10 == 9)
            options.parentId = idOf(i - 1);
        plans.append(Plan::create(PlanModel::create(std::move(args)), std::move(options)));
    }
    return plans;
}

NewState dayState()
{
    NewState s;
    s.date = QStringLiteral("2024-05-01T00:00:00+02:00");
    for (int i = 0; i < kPlans; ++i) {
        PlanState st;
        st.status = i % 5 == 4 ? PlanStatus::beenHandled : PlanStatus::shouldOutput;
        s.planStates.append(st);
    }
    s.tables = Json::parse(R"({"sunrise":"05:58","sunset":"20:41","dawn":"05:20"})");
    return s;
}

// The tasks of the day's plan states, unordered, as the day builder makes them.
QList<Task> tasksFromStates(const DateTime &day, const QList<Plan> &plans, const NewState &state, db::AppDatabase &db)
{
    QList<Task> tasks;
    tasks.reserve(plans.size());
    for (qsizetype i = 0; i < plans.size(); ++i)
        if (std::optional<Task> t = taskFromPlanState(plans[i], day, state.planStates[i], state.tables, kZone, db))
            tasks.append(std::move(*t));
    return tasks;
}

void BM_BuildAndOrderDayOf1000Plans(benchmark::State &bench)
{
    BenchDatabase store;
    const QList<Plan> plans = dayPlans(store.quotes);
    const NewState state = dayState();
    const DateTime day = DateTime::fromCivil(Zone::named(kZone), 2024, 5, 1);
    SeededRandom seeded(1);
    ScopedRandom scoped(seeded);
    for (auto _ : bench)
        benchmark::DoNotOptimize(buildTasksOfDay(kZone, plans, *store.db, state, day));
}
BENCHMARK(BM_BuildAndOrderDayOf1000Plans)->Unit(benchmark::kMillisecond);

// The four ordering steps alone, on the tasks built once.
void BM_OrderDayOf1000Plans(benchmark::State &bench)
{
    BenchDatabase store;
    const QList<Plan> plans = dayPlans(store.quotes);
    const NewState state = dayState();
    const DateTime day = DateTime::fromCivil(Zone::named(kZone), 2024, 5, 1);
    const QList<Task> built = tasksFromStates(day, plans, state, *store.db);
    for (auto _ : bench) {
        QList<Task> tasks = sortTasksByTime(built);
        tasks = orderTasksByDependencies(tasks, plans);
        tasks = placeAboutTimedTasks(day, tasks, plans, state.tables, kZone);
        benchmark::DoNotOptimize(bannerTasksFirst(tasks));
    }
}
BENCHMARK(BM_OrderDayOf1000Plans)->Unit(benchmark::kMillisecond);

// The user's own timed tasks placed among 1,000 items of a day.
void BM_PlaceTimedIndependentTasks(benchmark::State &bench)
{
    BenchDatabase store;
    const QList<Plan> plans = dayPlans(store.quotes);
    const DateTime day = DateTime::fromCivil(Zone::named(kZone), 2024, 5, 1);
    const QList<Task> built = tasksFromStates(day, plans, dayState(), *store.db);
    QList<TaskWrapper> items;
    for (qsizetype i = 0; i < built.size(); ++i) {
        Task t = built[i];
        if (i % 20 == 0)
            t.planPk.reset();
        items.append(TaskWrapper::task(t.seq, t));
    }
    for (auto _ : bench)
        benchmark::DoNotOptimize(placeTimedIndependentTasks(items));
}
BENCHMARK(BM_PlaceTimedIndependentTasks)->Unit(benchmark::kMillisecond);

// Building the tasks alone: texts rendered, clippings picked, links and times resolved.
void BM_TasksFromStates(benchmark::State &bench)
{
    BenchDatabase store;
    const QList<Plan> plans = dayPlans(store.quotes);
    const NewState state = dayState();
    const DateTime day = DateTime::fromCivil(Zone::named(kZone), 2024, 5, 1);
    for (auto _ : bench)
        benchmark::DoNotOptimize(tasksFromStates(day, plans, state, *store.db));
}
BENCHMARK(BM_TasksFromStates)->Unit(benchmark::kMillisecond);

} // namespace
