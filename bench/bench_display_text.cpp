// What the texts of a day list cost when a few tasks hold heavy markup: the same text under the usual rendering
// budget, the first layout of the list (each heavy text stops at the display budget), and every later layout
// (each text kept for its task until the task or its time changes).

#include "plan/display_content.h"
#include "platform/template/rendering.h"

#include <benchmark/benchmark.h>

using namespace zmk;

namespace {

// Light in what the usual budget counts until late, heavy in time: about a second with the usual budget.
const QString kHeavy = QStringLiteral(
    "{% for i in range(30) %}{% set n = ('a' * 500000)|batch(1)|list|length %}{% endfor %}Call at {{ at }}");

DateTime nineOClock()
{
    return DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 9, 0);
}

// A day of 100 tasks, five of them heavy; ids made from `round`, so that a new round is a list never seen.
QList<Task> dayOfTasks(int round)
{
    QList<Task> tasks;
    for (int i = 0; i < 100; ++i) {
        Task task;
        QByteArray id(16, char(i));
        id[0] = char(round);
        id[1] = char(round >> 8);
        task.uuid = Uuid::fromBytes(id);
        task.content = i % 20 == 0 ? kHeavy : QStringLiteral("Task %1 at {{ at }}").arg(i);
        task.startTime = nineOClock();
        tasks << task;
    }
    return tasks;
}

void layOut(const QList<Task> &tasks)
{
    for (const Task &task : tasks)
        benchmark::DoNotOptimize(displayContent(task));
}

} // namespace

// One heavy text with the usual budget of a rendering (what every layout of the list paid before).
static void BM_HeavyTextUsualBudget(benchmark::State &state)
{
    const Json values{{"at", "09:00"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(renderTemplateOrText(kHeavy, values));
}
BENCHMARK(BM_HeavyTextUsualBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first layout of a day: every text rendered, the heavy ones stopped by the display budget.
static void BM_FirstLayoutOfADay(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<Task> tasks = dayOfTasks(++round);
        state.ResumeTiming();
        layOut(tasks);
    }
}
BENCHMARK(BM_FirstLayoutOfADay)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every later layout of the same day (a task ticked, the list filtered): the texts kept for their tasks.
static void BM_LaterLayoutOfADay(benchmark::State &state)
{
    const QList<Task> tasks = dayOfTasks(0);
    layOut(tasks);
    for (auto _ : state)
        layOut(tasks);
}
BENCHMARK(BM_LaterLayoutOfADay)->Unit(benchmark::kMicrosecond);

// A long text of placeholders the values do not define, kept as written: one pass over the text each way.
static void BM_TextOfManyKeptPlaceholders(benchmark::State &state)
{
    const Json values{{"at", "09:00"}};
    const QString text = QStringLiteral("{{who}}").repeated(20000) + QStringLiteral(" at {{ at }}");
    for (auto _ : state)
        benchmark::DoNotOptimize(renderTemplateOrText(text, values));
}
BENCHMARK(BM_TextOfManyKeptPlaceholders)->Unit(benchmark::kMillisecond);
