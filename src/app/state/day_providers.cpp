#include "app/state/day_providers.h"

#include "app/state/provider_helpers.h"
#include "settings/today.h"
#include "task/selection.h"

namespace zmk {

namespace {

db::AppDatabase &databaseOf(const Ref &ref)
{
    return *ref.read(appDatabaseProvider);
}

} // namespace

const Provider<GenerateTasksForDay> generateTasksForDayProvider(QStringLiteral("generateTasksForDayProvider"),
                                                                [](Ref &) -> GenerateTasksForDay { return {}; });

SettingsModel loadSettings(const Ref &ref)
{
    return ref.read(settingsRepositoryProvider)->load();
}

const Family<StreamProvider<QList<TaskWrapper>>, bool> tasksProvider(
    QStringLiteral("tasksProvider"),
    [](Ref &ref, const bool &ignoreFilter) {
        const bool undated = ref.watch(dateIsUnspecifiedProvider);
        const DateTime selected = ref.watch(selectedDateProvider);
        const std::optional<SearchModel> filter =
            ignoreFilter ? std::nullopt : std::optional<SearchModel>(ref.watch(filterProvider));
        const std::shared_ptr<PlanInferClient> client = ref.watch(planInferProvider);
        const SettingsModel settings = loadSettings(ref);
        db::AppDatabase &database = databaseOf(ref);
        DayGeneration generation;
        if (client) {
            if (GenerateTasksForDay generate = ref.read(generateTasksForDayProvider)) {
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
    invalidateOn(ref, ref.watch(dayClockProvider)->shiftedDayChanges());
    const SettingsModel settings = loadSettings(ref);
    const DateTime today = dayStartDate(settings.timezone, settings.effectiveDayStartTime());
    return DayTasksService(databaseOf(ref), settings).watchDay(today, filter);
});

const Family<StreamProvider<QList<TaskWrapper>>, std::pair<bool, Uuid>> subTasksProvider(
    QStringLiteral("subTasksProvider"),
    [](Ref &ref, const std::pair<bool, Uuid> &item) {
        db::AppDatabase &database = databaseOf(ref);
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

const Provider<bool> isAllSelectedProvider(QStringLiteral("isAllSelectedProvider"), [](Ref &ref) {
    const AsyncValue<QList<TaskWrapper>> tasks = ref.watch(tasksProvider(true));
    const QSet<Uuid> selected = ref.watch(selectedTasksProvider);
    QList<Uuid> listed;
    if (tasks.hasData())
        for (const TaskWrapper &item : tasks.requireValue())
            listed.append(item.uuid());
    return isAllSelected(listed, selected);
});

} // namespace zmk
