/*
 * Connects the day lists, sub-item lists, per-day checks, plan categories and the select-all flag
 * to the database queries that feed them. A list build reads the scope's database and settings
 * once, watches the state that should rebuild it, and returns the stream of DayTasksService as the
 * provider's value. When an inference client exists, the day list also gets a generation callback;
 * it is taken from generateTasksForDayProvider, so an override of that provider replaces the
 * generation. The select-all flag compares the unfiltered day list with the selected ids.
 */
#include "app/state/day_providers.h"

#include "app/state/provider_helpers.h"
#include "database/plan_categories.h"
#include "settings/today.h"
#include "task/selection.h"

namespace zmk {

namespace {

db::AppDatabase &databaseOf(const Ref &ref)
{
    return *ref.read(appDatabaseProvider);
}

// The settings as the scope's preferences store holds them now, read afresh (not watched): the day lists take the
// settings of their build.
SettingsModel settingsOfBuild(const Ref &ref)
{
    return loadSettings(*ref.read(sharedPreferencesProvider));
}

// The day generation of the day lists: never forced, with the settings of the list's build, the scope's
// preferences and logger. The frame holds what the run uses.
QCoro::Task<void> generateForDayList(db::AppDatabase &database, DateTime date, std::shared_ptr<PlanInferClient> client,
                                     std::shared_ptr<PreferencesStore> preferences, std::shared_ptr<Logger> logger,
                                     SettingsModel settings)
{
    // The options carry raw pointers taken from the by-value shared pointers, so those parameters
    // must stay by value: references could dangle once the coroutine suspends. The database does
    // come by reference and has to outlive the run.
    GenerateOptions options;
    options.settings = std::move(settings);
    options.preferences = preferences.get();
    options.scope.logger = logger.get();
    co_await generateTasksForDay(database, std::move(date), client.get(), std::move(options));
}

} // namespace

const Provider<GenerateTasksForDay>
    generateTasksForDayProvider(QStringLiteral("generateTasksForDayProvider"), [](Ref &ref) -> GenerateTasksForDay {
        // Captured by value below, so the returned function can still be called after this build
        // has ended.
        const std::shared_ptr<PreferencesStore> preferences = ref.read(sharedPreferencesProvider);
        const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
        return [preferences, logger](db::AppDatabase &database, DateTime date, std::shared_ptr<PlanInferClient> client,
                                     Ref, SettingsModel settings) {
            return generateForDayList(database, std::move(date), std::move(client), preferences, logger,
                                      std::move(settings));
        };
    });

const Family<StreamProvider<QList<TaskWrapper>>, bool> tasksProvider(
    QStringLiteral("tasksProvider"),
    [](Ref &ref, const bool &ignoreFilter) {
        // Both are watched unconditionally: a newly selected date rebuilds the list even while it
        // shows undated items.
        const bool undated = ref.watch(dateIsUnspecifiedProvider);
        const DateTime selected = ref.watch(selectedDateProvider);
        // With ignoreFilter the filter is not even watched, so filter changes leave the unfiltered
        // list alone.
        const std::optional<SearchModel> filter =
            ignoreFilter ? std::nullopt : std::optional<SearchModel>(ref.watch(filterProvider));
        // Watched because the client is none until the server configuration has loaded; its
        // arrival rebuilds the list with generation.
        const std::shared_ptr<PlanInferClient> client = ref.watch(planInferProvider);
        const SettingsModel settings = settingsOfBuild(ref);
        db::AppDatabase &database = databaseOf(ref);
        // Stays empty without a client or a generate function, and the service then gets no way to
        // generate.
        DayGeneration generation;
        if (client) {
            if (GenerateTasksForDay generate = ref.read(generateTasksForDayProvider)) {
                // Holds the client by value, so a generation under way keeps its client even when
                // a rebuild has picked another.
                generation = [generate, &database, client, ref, settings](DateTime date) {
                    return generate(database, std::move(date), client, ref, settings);
                };
            }
        }
        return DayTasksService(database, settings, std::move(generation))
            .watchDay(undated ? std::nullopt : std::optional<DateTime>(selected), filter);
    },
    Life::kept, retryOn<InferRequestError>(dayListRetryDelays));

const StreamProvider<QList<TaskWrapper>> todayTasksProvider(QStringLiteral("todayTasksProvider"), [](Ref &ref) {
    const SearchModel filter = ref.watch(filterProvider);
    // The clock is itself rebuilt from the settings, so watching it renews this list both at a day
    // turnover and after a settings change, although settingsOfBuild watches nothing.
    invalidateOn(ref, ref.watch(dayClockProvider)->shiftedDayChanges());
    const SettingsModel settings = settingsOfBuild(ref);
    const DateTime today = dayStartDate(settings.timezone, settings.effectiveDayStartTime());
    // No generation is passed: this list only reads.
    return DayTasksService(databaseOf(ref), settings).watchDay(today, filter);
});

const Family<StreamProvider<QList<TaskWrapper>>, std::pair<bool, Uuid>> subTasksProvider(
    QStringLiteral("subTasksProvider"),
    [](Ref &ref, const std::pair<bool, Uuid> &item) {
        db::AppDatabase &database = databaseOf(ref);
        // The flag is part of the key, so one id with true and with false gives two separate
        // streams.
        return item.first ? watchSubPTasks(database, item.second) : watchSubTasks(database, item.second);
    },
    Life::autoDispose);

const Family<StreamProvider<bool>, std::pair<DateTime, QString>> notGenTasksProvider(
    QStringLiteral("notGenTasksProvider"),
    [](Ref &ref, const std::pair<DateTime, QString> &day) { return watchDayNotGenerated(databaseOf(ref), day.first); },
    Life::autoDispose);

const Family<StreamProvider<bool>, std::pair<DateTime, QString>> pTasksIsEmptyProvider(
    QStringLiteral("pTasksIsEmptyProvider"),
    [](Ref &ref, const std::pair<DateTime, QString> &day) {
        return watchDayWithoutPTasks(databaseOf(ref), day.first, day.second);
    },
    Life::autoDispose);

const StreamProvider<QList<PlanCatg>> planCatgProvider(QStringLiteral("planCatgProvider"), [](Ref &ref) {
    db::AppDatabase *database = ref.read(appDatabaseProvider);
    // The table list names what the stream depends on: a query extended to a second table needs
    // that table listed too.
    return database->watch<QList<PlanCatg>>({db::planCategoriesTable().name}, [database] {
        return db::PlanCategoryRepository::of(*database).listCategories();
    });
});

const Provider<bool> isAllSelectedProvider(QStringLiteral("isAllSelectedProvider"), [](Ref &ref) {
    // The unfiltered list is meant: an item hidden by the filter still has to be selected before
    // everything counts as selected.
    const AsyncValue<QList<TaskWrapper>> tasks = ref.watch(tasksProvider(true));
    const QSet<Uuid> selected = ref.watch(selectedTasksProvider);
    QList<Uuid> listed;
    if (tasks.hasData())
        for (const TaskWrapper &item : tasks.requireValue())
            listed.append(item.uuid());
    return isAllSelected(listed, selected);
});

} // namespace zmk
