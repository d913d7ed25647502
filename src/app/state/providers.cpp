/*
 * Builds the scope's shared state as a graph whose edges are `watch` and `read`. A settings change
 * travels over `watch` to the day clock, today's date, the locale names, the inference client and
 * the selected day, which are all built again; what is fetched with `read` is taken once per build
 * and triggers nothing. Objects that hold a plain reference to another object are made with
 * makeKeeping, which is handed the shared owners that must live as long. The inference client also
 * depends on the server addresses that loadServerConfig reads from the database.
 */
#include "app/state/providers.h"

#include "app/state/provider_helpers.h"
#include "settings/synced_prefs.h"
#include "settings/today.h"

namespace zmk {

// ---- Roots ----

const Provider<std::shared_ptr<PreferencesStore>> sharedPreferencesProvider =
    requiredProvider<std::shared_ptr<PreferencesStore>>(QStringLiteral("sharedPreferencesProvider"),
                                                        QStringLiteral("SharedPreferences must be initialized"));

const Provider<std::shared_ptr<SettingsRepository>>
    settingsRepositoryProvider(QStringLiteral("settingsRepositoryProvider"), [](Ref &ref) {
        // The repository takes the store by reference, so the store's shared pointer goes into the
        // keep list; without it the repository could outlive what it refers to.
        const std::shared_ptr<PreferencesStore> store = ref.read(sharedPreferencesProvider);
        return makeKeeping<SettingsRepository>({store}, *store);
    });

const Provider<std::shared_ptr<Logger>> loggerProvider = requiredProvider<std::shared_ptr<Logger>>(
    QStringLiteral("loggerProvider"), QStringLiteral("Logger must be initialized"));

const Provider<AppMode> appModeProvider =
    requiredProvider<AppMode>(QStringLiteral("appModeProvider"), QStringLiteral("AppMode must be initialized"));

std::vector<ProviderOverride> rootOverrides(RootServices services)
{
    // Checked while the scope is being set up, so a missing root fails here and not at the first
    // provider that happens to read it.
    if (!services.preferences)
        throw ArgumentError(QStringLiteral("A scope needs its preferences store"));
    if (!services.logger)
        throw ArgumentError(QStringLiteral("A scope needs its logger"));
    // `services` is a copy, so filling the gap leaves the caller's struct unchanged.
    if (!services.settingsRepository)
        services.settingsRepository = makeKeeping<SettingsRepository>({services.preferences}, *services.preferences);
    // The repository is overridden whether it was given or made above, so the build function of
    // settingsRepositoryProvider does not run in a scope with these overrides.
    return {
        sharedPreferencesProvider.overrideWithValue(services.preferences),
        settingsRepositoryProvider.overrideWithValue(services.settingsRepository),
        loggerProvider.overrideWithValue(services.logger),
        appModeProvider.overrideWithValue(services.appMode),
    };
}

// The lambda puts off instance() until the provider is first built, so static initialisation of
// this file does not touch the database.
const Provider<db::AppDatabase *> appDatabaseProvider(QStringLiteral("appDatabaseProvider"),
                                                      [](Ref &) { return &db::AppDatabase::instance(); });

// ---- Settings and the day ----

const PlainNotifierProvider<SettingsNotifier> settingsProvider =
    plainNotifierProvider<SettingsNotifier>(QStringLiteral("settingsProvider"), Life::kept, [](const Ref &ref) {
        // Read, not watched: a rebuilt notifier would start again from the repository's record.
        const std::shared_ptr<SettingsRepository> repository = ref.read(settingsRepositoryProvider);
        return makeKeeping<SettingsNotifier>({repository}, *repository);
    });

const Provider<std::shared_ptr<DayClock>> dayClockProvider(QStringLiteral("dayClockProvider"), [](Ref &ref) {
    // Every settings change makes a new clock. Users of its streams must watch this provider,
    // since one that only read it would go on listening to the replaced clock.
    return std::make_shared<DayClock>(ref.watch(settingsProvider));
});

const Provider<DateTime> todayProvider(QStringLiteral("todayProvider"), [](Ref &ref) {
    const SettingsModel settings = ref.watch(settingsProvider);
    // Without this the date would stay the one of the first read until the settings change.
    invalidateOn(ref, ref.watch(dayClockProvider)->calendarDayChanges());
    // The instant goes in as UTC and the settings supply the zone: 23:30 UTC on 1 March is already
    // 08:30 on 2 March in a zone nine hours ahead.
    return calendarToday(settings, DateTime::now(Zone::utc()));
});

const Provider<DateLocaleNames> dateLocaleNamesProvider(QStringLiteral("dateLocaleNamesProvider"), [](Ref &ref) {
    return ref.watch(settingsProvider).dateLocaleNames();
});

// ---- Services ----

ServerConfig loadServerConfig(db::AppDatabase &database)
{
    const QList<sql::SqlValue> identities = {
        sql::SqlValue(QString::fromLatin1(serveridentity::inferServer)),
        sql::SqlValue(QString::fromLatin1(serveridentity::syncServer)),
        sql::SqlValue(QString::fromLatin1(serveridentity::accountServer)),
    };
    // Ordered by `id`, so the result does not hang on the order in which the database happens to
    // return rows. Two rows with the same identity are both passed on; serverConfigFromRows
    // settles which one counts.
    QList<ServerRow> rows;
    for (const db::Device &device :
         database.selectRows<db::Device>(db::Where::isIn(QStringLiteral("identity"), identities), QStringLiteral("id")))
        rows.append(ServerRow{device.identity, device.appId, device.name, device.uri});
    return serverConfigFromRows(rows);
}

const FutureProvider<ServerConfig> serverConfigProvider(QStringLiteral("serverConfigProvider"),
                                                        [](Ref ref) -> QCoro::Task<ServerConfig> {
                                                            // The rows are read once per build and not watched:
                                                            // a changed server address reaches the inference
                                                            // client only after this provider is built again.
                                                            db::AppDatabase *database = ref.read(appDatabaseProvider);
                                                            co_return loadServerConfig(*database);
                                                        });

const Provider<std::shared_ptr<PlanInferClient>>
    planInferProvider(QStringLiteral("planInferProvider"), [](Ref &ref) -> std::shared_ptr<PlanInferClient> {
        // The whole settings record is watched, so even a new theme colour makes a new client, and
        // the day list that watches this provider follows.
        const SettingsModel settings = ref.watch(settingsProvider);
        const AsyncValue<ServerConfig> config = ref.watch(serverConfigProvider);
        const std::shared_ptr<Logger> logger = ref.read(loggerProvider);
        // Loading and failed both go in as nullopt, which keeps the warning for a configuration
        // that did load but has an empty address.
        const std::optional<QString> address = inferServerAddress(
            config.hasData() ? std::optional<ServerConfig>(config.requireValue()) : std::nullopt, *logger);
        if (!address)
            return nullptr;
        InferServiceSettings serviceSettings;
        serviceSettings.apiVersion = settings.apiVersion;
        serviceSettings.timezone = settings.timezone.value_or(QString());
        // The test is on presence, not on value: 0.0 is a valid coordinate, while a latitude
        // without a longitude leaves the location unset.
        if (settings.latitude && settings.longitude)
            serviceSettings.location = GeoLocation{*settings.latitude, *settings.longitude};
        std::shared_ptr<PlanInferClient> client =
            createPlanInferClient(*address, std::move(serviceSettings), InferCredentials{}, logger.get());
        // Set before the client is handed out, so no request of a user of this provider goes out
        // without the limit.
        if (client)
            client->service().setTransferTimeout(planInferTimeLimit);
        return client;
    });

const StreamProvider<UserPrefChange> userPrefChangesProvider(QStringLiteral("userPrefChangesProvider"),
                                                             [](Ref &) { return userPrefChanges(); });

// ---- The list filter and the search page ----

const Provider<std::shared_ptr<FilterRepository>>
    filterRepositoryProvider(QStringLiteral("filterRepositoryProvider"), [](Ref &ref) {
        const std::shared_ptr<PreferencesStore> store = ref.read(sharedPreferencesProvider);
        return makeKeeping<FilterRepository>({store}, *store);
    });

const PlainNotifierProvider<SearchFilterNotifier> filterProvider =
    plainNotifierProvider<SearchFilterNotifier>(QStringLiteral("filterProvider"), Life::kept, [](const Ref &ref) {
        const std::shared_ptr<FilterRepository> repository = ref.read(filterRepositoryProvider);
        return makeKeeping<SearchFilterNotifier>({repository}, *repository);
    });

const PlainNotifierProvider<SearchQueryNotifier> searchProvider =
    plainNotifierProvider<SearchQueryNotifier>(QStringLiteral("searchProvider"));

// ---- The day view, the selections and the quick-add drafts ----

const PlainNotifierProvider<SelectedDateNotifier> selectedDateProvider =
    plainNotifierProvider<SelectedDateNotifier>(QStringLiteral("selectedDateProvider"), Life::kept, [](const Ref &ref) {
        const SettingsModel settings = ref.watch(settingsProvider);
        const std::shared_ptr<DayClock> clock = ref.watch(dayClockProvider);
        // The notifier gets the first-view notifier by reference and a stream of the clock, so
        // both owners are in the keep list. The clock matters most: a settings change replaces it
        // in its provider while this notifier may still be in use.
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
            // Functions instead of values, because this notifier is kept and built once: a client
            // captured now could be the none of a configuration still loading, and would stay so.
            // The copied `ref` lets each call look up the present one.
            sources.client = [ref] { return ref.read(planInferProvider); };
            sources.settings = [ref] { return ref.read(settingsProvider); };
            // A raw pointer; the keep list on the next line is what holds the logger alive for it.
            sources.scope.logger = logger.get();
            return makeKeeping<TodayTaskGenerateNotifier>({logger}, std::move(sources));
        });

const PlainNotifierProvider<SelectedTasksNotifier> selectedTasksProvider =
    plainNotifierProvider<SelectedTasksNotifier>(QStringLiteral("selectedTasksProvider"), Life::autoDispose);

const PlainNotifierProvider<SelectedPlansNotifier> selectedPlansProvider =
    plainNotifierProvider<SelectedPlansNotifier>(QStringLiteral("selectedPlansProvider"), Life::autoDispose);

const PlainNotifierProvider<SelectedCatgNotifier> selectedCatgProvider =
    plainNotifierProvider<SelectedCatgNotifier>(QStringLiteral("selectedCatgProvider"));

const PlainNotifierProvider<TempItemNotifier> tempPlanProvider =
    plainNotifierProvider<TempItemNotifier>(QStringLiteral("tempPlanProvider"), Life::kept, [](const Ref &) {
        // Plan and task drafts share one notifier class and differ only in the state they start
        // from, hence a build function for each.
        return std::make_shared<TempItemNotifier>(TempItemState::firstPlanDraft());
    });

const PlainNotifierProvider<TempItemNotifier> tempTaskProvider =
    plainNotifierProvider<TempItemNotifier>(QStringLiteral("tempTaskProvider"), Life::kept, [](const Ref &) {
        return std::make_shared<TempItemNotifier>(TempItemState::firstTaskDraft());
    });

} // namespace zmk
