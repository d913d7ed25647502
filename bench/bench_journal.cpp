// Opening the journal on 100,000 tasks over five years (the day benchmarks' data set), with today in the middle
// of them (15 June 2024 in Shanghai): the first load (the days with tasks from today on, the earliest task day and
// the first entries) and the second (the days before today, merged into the entries). The goal is under 100 ms
// for each.

#include "bench/day_tasks_data.h"
#include "platform/clock.h"
#include "platform/reactive/scheduler.h"
#include "progress/journal_model.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zmk;

namespace {

QString dataPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("journal.db"));
        bench::writeDayTasksDataSet(file);
        return file;
    }();
    return path;
}

struct Journal
{
    Journal() : db(db::AppDatabase::withPath(dataPath()))
    {
        settings.timezone = bench::dayTasksZone;
        clock.setMillis(DateTime::fromCivil(Zone::named(bench::dayTasksZone), 2024, 6, 15, 12).epochMillis());
    }

    std::shared_ptr<JournalModel> open()
    {
        auto model = std::make_shared<JournalModel>(*db, settings, SearchModel(), CivilDate{2024, 6, 15},
                                                    JournalOptions{scheduler, nullptr});
        return model;
    }

    FakeClock clock;
    ScopedClock scopedClock{clock};
    std::unique_ptr<db::AppDatabase> db;
    SettingsModel settings;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
};

} // namespace

static void BM_JournalFirstLoad(benchmark::State &state)
{
    Journal journal;
    qsizetype entries = 0;
    for (auto _ : state) {
        const std::shared_ptr<JournalModel> model = journal.open();
        model->load();
        entries = model->entries().size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_JournalFirstLoad)->Unit(benchmark::kMillisecond);

static void BM_JournalSecondLoad(benchmark::State &state)
{
    Journal journal;
    qsizetype entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::shared_ptr<JournalModel> model = journal.open();
        model->load();
        state.ResumeTiming();
        model->loadPastDays();
        entries = model->entries().size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_JournalSecondLoad)->Unit(benchmark::kMillisecond);
