/*
 * Wires the state of the task screens to the scope's database, settings, day clock, filter and
 * inference client. A builder watches what must rebuild it and only reads what it needs at that
 * moment, so swapping a read for a watch changes when a list is rebuilt or a user's choice is
 * lost. The day list takes the selected date, the undated flag, the filter and the client, and
 * hands DayTasksService a generation step that runs through generateOrReport. Failures of that
 * step and of the generate actions meet in one GenerationFailureNotifier. Notifiers that are given
 * raw pointers or references are made with makeKeeping, together with the shared pointers behind
 * them.
 */
#include "task/task_providers.h"

#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "inference/plan_infer_service.h"
#include "settings/today.h"
#include "state/list_filter.h"
#include "state/provider_helpers.h"
#include "task/day_list.h"
#include "task/plan_list.h"
#include "task/selection.h"

namespace zmk {

namespace {

// Reads the database without watching it, so the lists built on it follow their own streams and
// not this provider. The reference is borrowed: whoever keeps it relies on the database outliving
// the use.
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
    GenerateOptions options;
    options.settings = std::move(settings);
    // The options carry raw pointers. They stay valid across the suspension below because the
    // shared pointers are by-value parameters and so live in the coroutine frame; taking them by
    // reference would tie them to the caller's locals.
    options.preferences = preferences.get();
    options.scope.logger = logger.get();
    co_await generateTasksForDay(database, std::move(date), client.get(), std::move(options));
}

// The day list's generation as one build of the list runs it: a failed inference request fails the list, which is
// built again after the next of dayListRetryDelays, unless this is the last try; that failure, and any other, is
// reported and the list goes on with what is stored.
QCoro::Task<void> generateOrReport(GenerateTasksForDay generate, db::AppDatabase &database, DateTime date,
                                   std::shared_ptr<PlanInferClient> client, Ref ref, SettingsModel settings,
                                   bool lastTry, std::shared_ptr<GenerationFailureNotifier> report)
{
    std::exception_ptr failure;
    try {
        // The date is copied here while the client and settings are moved, because the report
        // below still needs it after a failure.
        co_await generate(database, date, std::move(client), ref, std::move(settings));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // With three retry delays, the builds with retry counts 0, 1 and 2 rethrow an
    // InferRequestError, which is the type the retry rule of tasksProvider reacts to; the build
    // with count 3 reports it. Any other exception is reported at the first try, since repeating
    // the build is meant for inference requests only.
    if (!lastTry && isErrorOf<InferRequestError>(failure))
        std::rethrow_exception(failure);
    report->report(date, failure);
}

} // namespace

bool isNetworkError(const std::exception_ptr &error)
{
    // The pointer is rethrown so that the catch clauses can tell its type. A null pointer throws
    // nothing and reaches the final return, as does any exception other than InferRequestError, so
    // both give false.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const InferRequestError &e) {
        // The switch has no default, so the compiler can point out a newly added kind; until it is
        // listed, such a kind falls through to false. A connectionTimeout without a status code
        // gives true, while an unknown failure that carries one gives false.
        switch (e.kind()) {
        case net::HttpErrorKind::connectionTimeout:
        case net::HttpErrorKind::sendTimeout:
        case net::HttpErrorKind::receiveTimeout:
        case net::HttpErrorKind::connectionError:
        case net::HttpErrorKind::unknown:
            // A request the server refused is told with its own text, whatever the transport named it.
            return !e.statusCode();
        case net::HttpErrorKind::cancelled:
        case net::HttpErrorKind::tooLarge:
        case net::HttpErrorKind::badResponse:
            return false;
        }
    } catch (...) {
    }
    return false;
}

// ---- The day view, the selections and the quick-add drafts ----

const PlainNotifierProvider<SelectedDateNotifier> selectedDateProvider =
    plainNotifierProvider<SelectedDateNotifier>(QStringLiteral("selectedDateProvider"), Life::kept, [](const Ref &ref) {
        // Watched, so new settings make a new notifier, which starts again from the shifted today.
        const SettingsModel settings = ref.watch(settingsProvider);
        const std::shared_ptr<DayClock> clock = ref.watch(dayClockProvider);
        // Takes the notifier itself and not its value, because the date notifier works on the
        // flag's holder. It is passed by reference below, hence its place, beside the clock, in
        // the list of things kept alive.
        const std::shared_ptr<FirstViewMyDayNotifier> firstView =
            ref.notifier(isFirstViewMyDayProvider)->plainPointer();
        return makeKeeping<SelectedDateNotifier>({firstView, clock}, settings, *firstView, clock->shiftedDayChanges());
    });

const PlainNotifierProvider<DateIsUnspecifiedNotifier> dateIsUnspecifiedProvider =
    plainNotifierProvider<DateIsUnspecifiedNotifier>(QStringLiteral("dateIsUnspecifiedProvider"));

const PlainNotifierProvider<FirstViewMyDayNotifier> isFirstViewMyDayProvider =
    plainNotifierProvider<FirstViewMyDayNotifier>(QStringLiteral("isFirstViewMyDayProvider"));

const PlainNotifierProvider<YesterdayUncompletedCountNotifier> yesterdayUncompletedCountProvider =
    plainNotifierProvider<YesterdayUncompletedCountNotifier>(QStringLiteral("yesterdayUncompletedCountProvider"),
                                                             Life::autoDispose);

const PlainNotifierProvider<TodayTaskGenerateNotifier> todayTaskGenerateProvider =
    plainNotifierProvider<TodayTaskGenerateNotifier>(
        QStringLiteral("todayTaskGenerateProvider"), Life::kept, [](const Ref &ref) {
            const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
            TodayGenerateSources sources;
            sources.db = ref.read(appDatabaseProvider);
            // Client and settings are fetched through the Ref at each call and not captured as
            // values. A change of either therefore needs no new notifier, and an action already
            // under way is not cut off by a rebuild.
            sources.client = [ref] { return ref.read(planInferProvider); };
            sources.settings = [ref] { return ref.read(settingsProvider); };
            sources.scope.logger = logger.get();
            const std::shared_ptr<GenerationFailureNotifier> failures =
                ref.notifier(dayGenerationFailureProvider)->plainPointer();
            // The callback owns a share of the failure notifier, so it can still report when a
            // generation ends late. It is the same notifier the day list reports to.
            sources.reportFailure = [failures](const DateTime &date, const std::exception_ptr &failure) {
                failures->report(date, failure);
            };
            return makeKeeping<TodayTaskGenerateNotifier>({logger}, std::move(sources));
        });

const PlainNotifierProvider<GenerationFailureNotifier> dayGenerationFailureProvider =
    plainNotifierProvider<GenerationFailureNotifier>(
        QStringLiteral("dayGenerationFailureProvider"), Life::kept, [](const Ref &ref) {
            const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
            // The notifier gets a bare logger pointer; the list before it holds the share that
            // keeps the logger alive.
            return makeKeeping<GenerationFailureNotifier>({logger}, logger.get());
        });

const PlainNotifierProvider<SelectedTasksNotifier> selectedTasksProvider =
    plainNotifierProvider<SelectedTasksNotifier>(QStringLiteral("selectedTasksProvider"), Life::autoDispose);

const PlainNotifierProvider<SelectedPlansNotifier> selectedPlansProvider =
    plainNotifierProvider<SelectedPlansNotifier>(QStringLiteral("selectedPlansProvider"), Life::autoDispose);

const PlainNotifierProvider<SelectedCatgNotifier> selectedCatgProvider =
    plainNotifierProvider<SelectedCatgNotifier>(QStringLiteral("selectedCatgProvider"));

const PlainNotifierProvider<TempItemNotifier> tempPlanProvider =
    plainNotifierProvider<TempItemNotifier>(QStringLiteral("tempPlanProvider"), Life::kept, [](const Ref &) {
        // The draft is kept and not auto-disposed, so a half-filled form outlives the widget that
        // shows it. Plans and tasks use the same notifier type and differ only in their first
        // state.
        return std::make_shared<TempItemNotifier>(TempItemState::firstPlanDraft());
    });

const PlainNotifierProvider<TempItemNotifier> tempTaskProvider =
    plainNotifierProvider<TempItemNotifier>(QStringLiteral("tempTaskProvider"), Life::kept, [](const Ref &) {
        return std::make_shared<TempItemNotifier>(TempItemState::firstTaskDraft());
    });

// ---- The day lists ----

const Provider<GenerateTasksForDay>
    generateTasksForDayProvider(QStringLiteral("generateTasksForDayProvider"), [](Ref &ref) -> GenerateTasksForDay {
        const std::shared_ptr<PreferencesStore> preferences = ref.read(sharedPreferencesProvider);
        const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
        return [preferences, logger](db::AppDatabase &database, DateTime date, std::shared_ptr<PlanInferClient> client,
                                     Ref, SettingsModel settings) {
            // This lambda is a plain function that calls a coroutine, not a coroutine itself. The
            // captured pointers are copied into the frame of generateForDayList, so the running
            // task does not depend on the closure, which may be destroyed before it ends.
            return generateForDayList(database, std::move(date), std::move(client), preferences, logger,
                                      std::move(settings));
        };
    });

const Family<StreamProvider<QList<TaskWrapper>>, bool> tasksProvider(
    QStringLiteral("tasksProvider"),
    [](Ref &ref, const bool &ignoreFilter) {
        // Flag and date are both watched whatever the mode, so a change of the selected date also
        // rebuilds the list while it shows undated tasks.
        const bool undated = ref.watch(dateIsUnspecifiedProvider);
        const DateTime selected = ref.watch(selectedDateProvider);
        // The filter provider is watched only when the filter counts. The member for true gets no
        // filter at all and is not rebuilt when the user edits it.
        const std::optional<SearchModel> filter =
            ignoreFilter ? std::nullopt : std::optional<SearchModel>(ref.watch(filterProvider));
        const std::shared_ptr<PlanInferClient> client = ref.watch(planInferProvider);
        const SettingsModel settings = settingsOfBuild(ref);
        db::AppDatabase &database = databaseOf(ref);
        DayGeneration generation;
        // Without a client, or with an empty function from the provider, the generation stays
        // empty and the service only shows what is stored.
        if (client) {
            if (GenerateTasksForDay generate = ref.read(generateTasksForDayProvider)) {
                const std::shared_ptr<GenerationFailureNotifier> report =
                    ref.notifier(dayGenerationFailureProvider)->plainPointer();
                // The retry count is taken at build time and fixed in the closure: with three
                // delays, counts 0 to 2 give false and 3 gives true.
                const bool lastTry = ref.retryCount() >= int(dayListRetryDelays.size());
                generation = [generate, &database, client, ref, settings, report, lastTry](DateTime date) {
                    return generateOrReport(generate, database, std::move(date), client, ref, settings, lastTry,
                                            report);
                };
            }
        }
        // The service is a temporary that ends with this statement, so the stream it returns must
        // hold whatever it needs by itself.
        return DayTasksService(database, settings, std::move(generation))
            .watchDay(undated ? std::nullopt : std::optional<DateTime>(selected), filter);
    },
    Life::kept, retryOn<InferRequestError>(dayListRetryDelays));

const StreamProvider<QList<TaskWrapper>> todayTasksProvider(QStringLiteral("todayTasksProvider"), [](Ref &ref) {
    const SearchModel filter = ref.watch(filterProvider);
    // Today is worked out once per build, so the list has to be rebuilt when the shifted day
    // changes. With a day start of 04:00, at 02:00 on the 10th it shows the 9th, and it moves to
    // the 10th at 04:00.
    invalidateOn(ref, ref.watch(dayClockProvider)->shiftedDayChanges());
    const SettingsModel settings = settingsOfBuild(ref);
    const DateTime today = dayStartDate(settings.timezone, settings.effectiveDayStartTime());
    // No generation step is passed, which is what keeps this list from starting one.
    return DayTasksService(databaseOf(ref), settings).watchDay(today, filter);
});

const Family<StreamProvider<QList<TaskWrapper>>, std::pair<bool, Uuid>> subTasksProvider(
    QStringLiteral("subTasksProvider"),
    [](Ref &ref, const std::pair<bool, Uuid> &item) {
        db::AppDatabase &database = databaseOf(ref);
        return item.first ? watchSubPTasks(database, item.second) : watchSubTasks(database, item.second);
    },
    Life::autoDispose);

// The zone name plays no part in the query but is part of the key: the same date under two zone
// names makes two members, each with its own watch.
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
    // The table set decides which writes refresh the list. If the query comes to read another
    // table, that table must be named here too.
    return database->watch<QList<PlanCatg>>({db::planCategoriesTable().name}, [database] {
        return db::PlanCategoryRepository::of(*database).listCategories();
    });
});

const Family<StreamProvider<QList<Plan>>, std::pair<std::optional<Uuid>, bool>> plansOfCatgProvider(
    QStringLiteral("plansOfCatgProvider"),
    [](Ref &ref, const std::pair<std::optional<Uuid>, bool> &key) {
        // The filter is used twice: includeDeleted already narrows the query, the rest is applied
        // in the map below to plans that are nested first, so filterPlans sees parents with their
        // sub-plans attached.
        const SearchModel filter = key.second ? SearchModel() : ref.watch(filterProvider);
        return db::PlanRepository::of(databaseOf(ref))
            .watchPlansOfCategory(key.first, filter.includeDeleted)
            .map([filter](const QList<Plan> &plans) { return filterPlans(nestWrappersUnderParents(plans), filter); });
    },
    Life::autoDispose);

const Family<PlainNotifierProvider<AdvancedSearchNotifier>, SearchModel> advancedSearchProvider(
    QStringLiteral("advancedSearchProvider"),
    [](const SearchModel &filter) {
        return std::make_shared<PlainNotifier<AdvancedSearchNotifier>>([filter](const Ref &ref) {
            auto search = std::make_shared<DatabaseTaskSearch>(databaseOf(ref));
            // The notifier refers to the search object without owning it, so the two are kept
            // together.
            return makeKeeping<AdvancedSearchNotifier>({search}, *search, filter);
        });
    },
    Life::autoDispose);

// Uses the unfiltered list, so an item the user's filter hides still has to be selected for a true
// result. Sub-items are not collected. While the list loads or has failed, no ids are gathered and
// the answer is false.
const Provider<bool> isAllSelectedProvider(QStringLiteral("isAllSelectedProvider"), [](Ref &ref) {
    const AsyncValue<QList<TaskWrapper>> tasks = ref.watch(tasksProvider(true));
    const QSet<Uuid> selected = ref.watch(selectedTasksProvider);
    QList<Uuid> listed;
    if (tasks.hasData())
        for (const TaskWrapper &item : tasks.requireValue())
            listed.append(item.uuid());
    return isAllSelected(listed, selected);
});

const Provider<std::shared_ptr<YesterdayTasksChecker>> checkYesterdayTasksProvider(
    QStringLiteral("checkYesterdayTasksProvider"),
    [](Ref &ref) {
        // The checker takes preferences and settings at construction, so both are watched and a
        // change yields a new checker; holders of the old one keep the old values.
        return std::make_shared<YesterdayTasksChecker>(databaseOf(ref), ref.watch(sharedPreferencesProvider),
                                                       ref.watch(settingsProvider));
    },
    Life::autoDispose);

const Provider<std::shared_ptr<ExpiredCountdownHandler>> handleExpiredCountdownsProvider(
    QStringLiteral("handleExpiredCountdownsProvider"),
    [](Ref &) { return std::make_shared<ExpiredCountdownHandler>(); }, Life::autoDispose);

} // namespace zmk
