// One day generated and stored for 100 plans (the plan limit) against the reference inference server on a
// loopback port: the time of each stage (gathering the plans, the inference request, the native plan-tree
// pass, building the day, the storing transaction, the reminders) and of the whole run. Each iteration
// generates the next calendar day, so every run does the full work. Goals: the whole day under 10 ms, the
// storing under 4 ms.

#include "database/app_database.h"
#include "database/day_records.h"
#include "database/day_repositories.h"
#include "database/plan_repository.h"
#include "inference/plan_infer_service.h"
#include "service/local_notifications.h"
#include "service/native_bridge.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "infer/server/inferd_process.h"
#include "task/generation/day_generation.h"
#include "task/generation/day_tasks.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace zmk;

namespace {

// Both benchmarks share one World, which holds the inference server, its client, the native bridge
// and a notification backend that records, and each takes a new database of 100 plans from it. The
// first runs the stages of a generation by hand, each on the result of the one before, and sums
// the time of each. The second makes the single call generateTasksForDay. The asynchronous steps
// are coroutines, which await turns into blocking calls by running an event loop.
const QString kZone = QStringLiteral("Europe/Berlin");

template<typename T> T await(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr failure;
    // The coroutine uses its captures through this lambda object, so the lambda must stay alive
    // until the coroutine ends. A temporary called on the spot would be gone after the first
    // suspension.
    auto run = [&]() -> QCoro::Task<> {
        try {
            result = co_await task;
        } catch (...) {
            // Kept for the caller. If it left the coroutine here, loop.quit() would be skipped and
            // the wait would not end.
            failure = std::current_exception();
        }
        loop.quit();
    };
    auto running = run();
    // The task may finish without suspending. Then quit() has already run, before the loop
    // started, where it has no effect, and exec() would wait forever.
    if (!result && !failure)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

// Everything a generation needs, made once for the program.
struct World
{
    World()
    {
        static int argc = 1;
        static char name[] = "bench_generation";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        // The server is a member, so it is constructed before this body runs and its port can be
        // asked for here.
        const int port = server.port();
        auto service = std::make_unique<PlanInferService>(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)),
                                                          InferServiceSettings{QStringLiteral("jsonv1"), kZone, {}});
        service->setTransferTimeout(std::chrono::seconds(20));
        client = std::make_unique<PlanInferClient>(std::move(service));
        bridge.init({QStringLiteral(ZMK_INFER_CORE_PATH)});
        setLocalNotifications(&facility);
        NotificationService::configure(kZone, false);
        settings.timezone = kZone;
    }

    ~World()
    {
        // Runs before the members are destroyed, so the global pointer to facility is cleared
        // while facility still exists.
        NotificationService::reset();
        setLocalNotifications(nullptr);
    }

    // A new file with 100 plans: daily ones at spread times (every fifth with a reminder), weekday ones,
    // monthly ones, and sub-plans without triggers under daily parents. Each call makes a file of its own,
    // so a benchmark can be repeated as often as asked.
    std::unique_ptr<db::AppDatabase> freshDatabase()
    {
        auto db = db::AppDatabase::withPath(dir.filePath(QStringLiteral("day%1.db").arg(files++)));
        db::PlanRepository &plans = db::PlanRepository::of(*db);
        QList<Uuid> daily;
        for (int i = 0; i < 100; ++i) {
            QString rule;
            // The index decides the kind: 0 to 59 daily, 60 to 79 weekly, 80 to 89 monthly, 90 to
            // 99 sub-plans.
            if (i < 60) {
                // For i = 10 this gives tag t3, the time 16:10:00 (6 + 10 hours, 70 % 60 minutes)
                // and a reminder. Hours stay between 06 and 21.
                rule = QStringLiteral(R"({"desc":"Daily %1","trigger":[{"pattern":"DateRP","every":"day"}],"tag":["t%2"],
                    "off":false,"at":"%3:%4:00","style":{"reminder":%5,"time_taken":900}})")
                           .arg(i)
                           .arg(i % 7)
                           .arg(6 + i % 16, 2, 10, QLatin1Char('0'))
                           .arg((i * 7) % 60, 2, 10, QLatin1Char('0'))
                           .arg(i % 5 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
            } else if (i < 80) {
                static const char *days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
                rule = QStringLiteral(R"({"desc":"Weekly %1","trigger":[{"pattern":"DateRP","every":"%2"}],"tag":[],
                    "off":false})")
                           .arg(i)
                           .arg(QLatin1String(days[i % 7]));
            } else if (i < 90) {
                // Plans 80 to 83 fall on days 25 to 28 and plans 84 to 89 on days 1 to 6. No day
                // is above 28, so each occurs in every month.
                rule = QStringLiteral(R"({"desc":"Monthly %1","trigger":[{"pattern":"DateRP","every":"%2"}],"tag":[],
                    "off":false})")
                           .arg(i)
                           .arg(1 + i % 28);
            } else {
                rule = QStringLiteral(R"({"desc":"Step %1 of {{ date }}","trigger":[],"tag":["sub"],"off":false})").arg(i);
            }
            PlanCreateOptions options;
            // Order numbers run from 1024 to 102,400 in steps of 1024.
            options.seq = (i + 1) * 1024;
            // Plan 90 goes under the first daily plan and plan 99 under the tenth. The parents
            // come earlier in the loop, so their ids are already known.
            if (i >= 90)
                options.parentId = daily[i - 90];
            const Uuid id = plans.addPlan(Plan::create(PlanModel::fromJson(parseJson(rule)), options));
            if (i < 60)
                daily << id;
        }
        return db;
    }

    // Declared first and so destroyed last, after the client, the server and the bridge.
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir;
    int files = 0;
    // Stands before client, so that the client is destroyed while the server object still exists.
    infer::InferdProcess server{QStringLiteral(ZMK_INFERD_PATH)};
    std::unique_ptr<PlanInferClient> client;
    NativeBridge bridge;
    // Must stand before facility, which is built on it.
    RecordingNotificationBackend backend;
    LocalNotifications facility{backend};
    SettingsModel settings;
};

World &world()
{
    // Made at the first call, so the server is set up once, outside the timing loops, and serves
    // both benchmarks.
    static World w;
    return w;
}

double millisSince(std::chrono::steady_clock::time_point start)
{
    // The steady clock isn't moved by changes of the system time, so a difference can't come out
    // negative.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_GenerateDayStages(benchmark::State &state)
{
    World &w = world();
    const auto db = w.freshDatabase();
    // The first day generated is tomorrow in kZone, and the 20 iterations reach 20 days ahead.
    const DateTime tomorrow = DateTime::now(Zone::named(kZone)).startOfDay().addDays(1);
    double load = 0, infer = 0, native = 0, build = 0, store = 0, remind = 0;
    int day = 0;
    for (auto _ : state) {
        const DateTime date = tomorrow.addDays(day++);
        // Restarted before each stage. Work between two stages, such as filling views, counts in
        // the benchmark's total but in none of the stage sums.
        auto t = std::chrono::steady_clock::now();
        QList<Plan> plans = withParentTags(loadActivePlans(*db));
        // Asked anew each time, because the days stored by earlier iterations are in the same
        // database.
        const DateTime start = db::EventsInDayRepository::of(*db).startFrom(kZone);
        load += millisSince(t);

        QList<InferencePlanView> views;
        for (const Plan &p : plans)
            views << InferencePlanView{p.uuid, p.link, p.model};
        t = std::chrono::steady_clock::now();
        NewState inferred = await(w.client->infer(views, start, date));
        infer += millisSince(t);

        t = std::chrono::steady_clock::now();
        // The result may be empty. It is passed on as it is, and withNativeOutputs deals with that
        // case.
        const std::optional<QList<quint32>> outputs =
            await(nativeInferCall(nativeOutputFlags(inferred), planTreeNodes(plans), w.bridge));
        // Building and storing both take this one object, so they work from the same plans and
        // states.
        const PlansOfDay ofDay{plans, withNativeOutputs(inferred, outputs)};
        native += millisSince(t);

        t = std::chrono::steady_clock::now();
        const DayTasks built = buildTasksOfDay(kZone, ofDay.plans, *db, ofDay.state, date);
        build += millisSince(t);

        t = std::chrono::steady_clock::now();
        const StoredDay stored = storeGeneratedDay(*db, date, kZone, ofDay, built);
        store += millisSince(t);

        t = std::chrono::steady_clock::now();
        // Needs the StoredDay, so it can only follow the storing. The reminders end in the
        // recording backend.
        scheduleDayReminders(*db, stored);
        remind += millisSince(t);
        // Overwritten in each iteration, so the figure reported is that of the last day.
        state.counters["tasks"] = double(built.tasks.size());
    }
    // Turns the sums into means per day: 40 ms over 20 iterations is shown as 2 ms.
    const double n = double(state.iterations());
    state.counters["load_ms"] = load / n;
    state.counters["infer_ms"] = infer / n;
    state.counters["native_ms"] = native / n;
    state.counters["build_ms"] = build / n;
    state.counters["store_ms"] = store / n;
    state.counters["remind_ms"] = remind / n;
    std::printf("per day: load %.2f ms, infer %.2f ms, native %.2f ms, build %.2f ms, store %.2f ms, reminders "
                "%.2f ms\n",
                load / n, infer / n, native / n, build / n, store / n, remind / n);
}
BENCHMARK(BM_GenerateDayStages)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GenerateWholeDay(benchmark::State &state)
{
    World &w = world();
    const auto db = w.freshDatabase();
    const DateTime tomorrow = DateTime::now(Zone::named(kZone)).startOfDay().addDays(1);
    GenerateOptions options;
    options.settings = w.settings;
    options.force = true;
    // Lent, like the client below. World is static and outlives the calls.
    options.bridge = &w.bridge;
    int day = 0;
    for (auto _ : state) {
        const int built = await(generateTasksForDay(*db, tomorrow.addDays(day++), w.client.get(), options));
        state.counters["tasks"] = built;
    }
}
BENCHMARK(BM_GenerateWholeDay)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
