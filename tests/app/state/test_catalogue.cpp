/*
 * Drives the application's providers through test scopes whose clock, scheduler, store and
 * observer the tests control, and checks both the values and the moments of recomputation. Data
 * starts at the overridden roots, runs through the settings to today, the shown day, the date
 * names and the inference client, and comes out at listeners or in the observer's event texts. A
 * turnover takes two steps in this order: setNow moves the clock, then dayClockFires lets the
 * providers notice it. Providers that end with their last listener do so when the scheduler runs,
 * so those tests cancel first and call runAll before they look.
 */
#include "catalogue_fixture.h"

#include "settings/synced_prefs.h"
#include "support/qt_app_environment.h"

#include <QRegularExpression>

using namespace zmk;
using namespace zmk::testing;

namespace {

// Fills all sixteen bytes with the one value, so equal arguments give equal ids and different
// arguments differ: idOf(1) is sixteen bytes of 0x01.
Uuid idOf(char b)
{
    return Uuid::fromBytes(QByteArray(16, b));
}

// The name repeats the app id. If the row of app-2 were read in place of the first syncServer row,
// both the app id and the name in the configuration would differ from the expected "app-1" and
// "Home".
db::DevicesCompanion device(const char *appId, const char *identity, const char *uri)
{
    db::DevicesCompanion d;
    d.appId = QString::fromUtf8(appId);
    d.name = QString::fromUtf8(appId);
    d.identity = QString::fromUtf8(identity);
    d.uri = QString::fromUtf8(uri);
    return d;
}

} // namespace

// ---- Roots ----

TEST_F(CatalogueTest, RootsFailWithTheirMessagesUntilTheScopeOverridesThem)
{
    // This container gets no overrides, so the root providers run their own bodies and throw. It
    // has an observer of its own, which keeps these expected failures out of the fixture's event
    // list.
    RecordingObserver observer;
    ProviderContainer bare({.observers = {&observer}, .scheduler = &m_scheduler});
    EXPECT_EQ(messageOf<StateError>([&] { bare.read(sharedPreferencesProvider); }),
              "SharedPreferences must be initialized");
    EXPECT_EQ(messageOf<StateError>([&] { bare.read(loggerProvider); }), "Logger must be initialized");
    EXPECT_EQ(messageOf<StateError>([&] { bare.read(appModeProvider); }), "AppMode must be initialized");
    // What is made from the store fails with the store's message.
    EXPECT_EQ(messageOf<StateError>([&] { bare.read(settingsRepositoryProvider); }),
              "SharedPreferences must be initialized");
    EXPECT_EQ(messageOf<StateError>([&] { bare.read(settingsProvider); }), "SharedPreferences must be initialized");
    EXPECT_EQ(messageOf<StateError>([&] { bare.read(filterProvider); }), "SharedPreferences must be initialized");
    // On a string list, contains compares whole entries, so the event must read exactly "fail",
    // the provider's name, a colon and the message.
    EXPECT_TRUE(observer.events.contains("fail appModeProvider: AppMode must be initialized"));
    EXPECT_TRUE(observer.events.contains("fail sharedPreferencesProvider: SharedPreferences must be initialized"));
}

TEST_F(CatalogueTest, TheFourStartUpOverridesAreWhatTheScopeReads)
{
    // A repository made by hand on the fixture's store. The checks below compare pointers, so they
    // tell this very object from an equal one that the scope might build.
    auto loaded = std::make_shared<SettingsRepository>(*m_store);
    ProviderContainer main({.overrides = rootOverrides({m_store, loaded, m_logger, AppMode::normal}),
                            .observers = {&m_observer},
                            .scheduler = &m_scheduler});
    EXPECT_EQ(main.read(sharedPreferencesProvider), m_store);
    EXPECT_EQ(main.read(settingsRepositoryProvider), loaded); // the start-up repository, not a new one
    EXPECT_EQ(main.read(loggerProvider), m_logger);
    EXPECT_EQ(main.read(appModeProvider), AppMode::normal);
    EXPECT_EQ(main.read(settingsProvider), loaded->load());
    // Unlike contains, filter matches parts of an entry, so a failure event of whichever provider
    // would show up here.
    EXPECT_TRUE(m_observer.events.filter("fail").isEmpty());

    // Without a start-up repository the scope gets one on its store.
    ProviderContainer other(
        {.overrides = rootOverrides({m_store, nullptr, m_logger, AppMode::widget}), .scheduler = &m_scheduler});
    // Compared by address: the repository the scope makes must work on the same store object, not
    // on a second one with equal content.
    EXPECT_EQ(&other.read(settingsRepositoryProvider)->store(), m_store.get());
    EXPECT_EQ(other.read(appModeProvider), AppMode::widget);

    // The store and the logger are required and a null one throws, while a null repository is
    // accepted, as the container above shows. The mode is left out here, so it takes its default.
    EXPECT_THROW(rootOverrides({nullptr, nullptr, m_logger}), ArgumentError);
    EXPECT_THROW(rootOverrides({m_store, nullptr, nullptr}), ArgumentError);
}

TEST_F(CatalogueTest, EachScopeHoldsItsOwnRootsAndAChildSharesWhatItDoesNotOverride)
{
    auto widgetStore = std::make_shared<MemoryPreferences>();
    // Spanish is saved before the container on this store exists, so the first read of its
    // settings already finds it. The fixture's scope has another store and stays at "en".
    SettingsRepository(*widgetStore).save(SettingsModel{}.copyWith([](SettingsModel &s) { s.locale = "es"; }));
    ProviderContainer widget(
        {.overrides = rootOverrides({widgetStore, nullptr, m_logger, AppMode::widget}), .scheduler = &m_scheduler});
    EXPECT_EQ(scope().read(settingsProvider).locale, "en");
    EXPECT_EQ(widget.read(settingsProvider).locale, "es");
    // Lower-cased before the comparison, so the check does not hang on whether the locale data
    // capitalises Spanish month names.
    EXPECT_EQ(widget.read(dateLocaleNamesProvider).fullMonths.first().toLower(), "enero");
    EXPECT_EQ(scope().read(dateLocaleNamesProvider).fullMonths.first(), "January");

    ProviderContainer child({.parent = &scope(), .overrides = {appModeProvider.overrideWithValue(AppMode::widget)}});
    EXPECT_EQ(child.read(appModeProvider), AppMode::widget);
    EXPECT_EQ(scope().read(appModeProvider), AppMode::normal);
    // The same notifier object, not an equal one: the child overrides the mode alone, so a
    // settings change made through either scope is a change for both.
    EXPECT_EQ(child.notifier(settingsProvider), scope().notifier(settingsProvider));
}

// ---- Settings, today and the date names ----

TEST_F(CatalogueTest, ASettingsChangeIsStoredAndRebuildsTodayAndTheDateNames)
{
    // Berlin is at UTC+2 in May and Tokyo at UTC+9, so 23:30 on the 10th is 06:30 on the 11th
    // there. The clock stands still in this test; the date moves because of the zone alone.
    setNow(inBerlin(2024, 5, 10, 23, 30)); // already 11 May in Tokyo
    QList<DateTime> todays;
    QList<QString> firstMonths;
    // The final true hands the current value to the listener at once, which is why each list holds
    // one entry before anything has changed.
    auto todaySub = scope().listen(
        todayProvider, [&](const DateTime &t) { todays << t; }, true);
    auto namesSub = scope().listen(
        dateLocaleNamesProvider, [&](const DateLocaleNames &n) { firstMonths << n.fullMonths.first(); }, true);
    ASSERT_EQ(todays.size(), 1);
    EXPECT_EQ(todays.last().date(), (CivilDate{2024, 5, 10}));
    EXPECT_EQ(todays.last().zone(), Zone::named(berlin));
    EXPECT_EQ(firstMonths, QList<QString>{"January"});

    updateSettings([](SettingsModel &s) { s.timezone = QStringLiteral("Asia/Tokyo"); });
    ASSERT_EQ(todays.size(), 2);
    EXPECT_EQ(todays.last().date(), (CivilDate{2024, 5, 11}));
    EXPECT_EQ(todays.last().zone(), Zone::named("Asia/Tokyo"));
    EXPECT_EQ(firstMonths.size(), 1); // the same names: nobody is told

    updateSettings([](SettingsModel &s) { s.locale = QStringLiteral("es"); });
    EXPECT_EQ(firstMonths.size(), 2);
    EXPECT_EQ(firstMonths.last().toLower(), "enero");
    // A new repository loads from the store, so this proves the change was written and is not just
    // held by the notifier. The zone of the earlier change must survive the later one.
    EXPECT_EQ(SettingsRepository(*m_store).load().locale, "es");
    EXPECT_EQ(SettingsRepository(*m_store).load().timezone, "Asia/Tokyo");

    // Without a zone the device's zone counts.
    updateSettings([](SettingsModel &s) { s.timezone = absent; });
    // Setting the zone to absent clears the optional field. Today then falls back to local time
    // and does not keep Tokyo.
    EXPECT_TRUE(scope().read(todayProvider).zone().isLocal());
}

TEST_F(CatalogueTest, ASettingsChangeReachesExactlyTheProvidersBuiltFromTheSettings)
{
    // Every provider of the scope in use, listened to as a screen would.
    std::vector<std::shared_ptr<void>> subs;
    // Moves a subscription of whatever type into a shared_ptr<void>, so one vector can hold them
    // all. The shared pointer remembers the real type and still runs its destructor, so the
    // listeners stay until the test ends.
    auto keep = [&](auto sub) { subs.push_back(std::make_shared<decltype(sub)>(std::move(sub))); };
    keep(scope().listen(todayProvider, [](const DateTime &) {}));
    keep(scope().listen(dateLocaleNamesProvider, [](const DateLocaleNames &) {}));
    keep(scope().listen(selectedDateProvider, [](const DateTime &) {}));
    keep(scope().listen(planInferProvider, [](const std::shared_ptr<PlanInferClient> &) {}));
    keep(scope().listen(filterProvider, [](const SearchModel &) {}));
    keep(scope().listen(isFirstViewMyDayProvider, [](bool) {}));
    keep(scope().listen(appModeProvider, [](AppMode) {}));
    // Cleared after the subscriptions, since the first builds are recorded as well; what follows
    // stems from the settings change alone.
    m_observer.events.clear();

    m_clock.advanceMicros(1'000'000); // so that what is computed from now differs
    // The theme colour has no bearing on days or on the client. They are updated all the same,
    // because they depend on the settings as a whole and not on single fields.
    updateSettings([](SettingsModel &s) { s.themeColor = 0xFF4CAF50; });
    QStringList updated;
    // Cuts the provider's name out of the event: section keeps what stands before the first colon,
    // and mid(7) drops the seven characters of "update ".
    for (const QString &event : m_observer.events.filter(QRegularExpression("^update ")))
        updated << event.section(QLatin1Char(':'), 0, 0).mid(7);
    // The date names are computed again but equal, so they are not an update; the filter and the roots do not
    // depend on the settings. A dependent comes after what it is computed from.
    EXPECT_LT(updated.indexOf("dayClockProvider"), updated.indexOf("todayProvider"));
    EXPECT_LT(updated.indexOf("dayClockProvider"), updated.indexOf("selectedDateProvider"));
    // Sorting destroys the order of arrival, so it has to come after the two order checks. It
    // makes the comparison below independent of the order among unrelated providers, and a
    // provider updated twice would still fail it.
    updated.sort();
    EXPECT_EQ(updated, (QStringList{"dayClockProvider", "planInferProvider", "selectedDateProvider", "settingsProvider",
                                    "todayProvider"}));
    EXPECT_TRUE(m_observer.events.filter("fail").isEmpty());
}

TEST_F(CatalogueTest, AtThreeWithASixOClockDayStartMyDayIsYesterdayUntilTheDayStart)
{
    // Three hours before the day start of 06:00, so the calendar day and the shown day differ from
    // the first build on.
    setNow(inBerlin(2024, 5, 10, 3, 0));
    QList<CivilDate> shown;
    auto sub = scope().listen(
        selectedDateProvider, [&](const DateTime &d) { shown << d.date(); }, true);
    QList<CivilDate> todays;
    auto todaySub = scope().listen(
        todayProvider, [&](const DateTime &t) { todays << t.date(); }, true);
    EXPECT_EQ(todays, QList<CivilDate>{CivilDate(2024, 5, 10)}); // the calendar today
    EXPECT_EQ(shown, QList<CivilDate>{CivilDate(2024, 5, 9)});   // "My Day" opens on the previous date
    // The date goes back by one, the time of day stays: the shown value is 9 May 03:00, not the
    // 21:00 that taking six hours off the clock would give.
    EXPECT_EQ(scope().read(selectedDateProvider).microsOfDay(), inBerlin(2024, 5, 10, 3, 0).microsOfDay());
    EXPECT_FALSE(scope().read(settingsProvider).isAfterDayStart(scope().read(todayProvider)));

    // The flag starts as true, so it is set to false here; otherwise finding it true after the
    // turnover would prove nothing.
    scope().notifier(isFirstViewMyDayProvider)->plain().setState(false);
    // One second before the day start the clock fires, but the shifted date is still 9 May, so the
    // listener must not be called.
    setNow(inBerlin(2024, 5, 10, 5, 59, 59));
    dayClockFires();
    EXPECT_EQ(shown.size(), 1); // nothing turned over yet

    // The boundary belongs to the new day: at exactly 06:00 the shown date becomes 10 May.
    setNow(inBerlin(2024, 5, 10, 6, 0));
    dayClockFires();
    EXPECT_EQ(shown, (QList<CivilDate>{CivilDate(2024, 5, 9), CivilDate(2024, 5, 10)}));
    EXPECT_TRUE(scope().read(isFirstViewMyDayProvider)); // the first-view scroll is armed again
    EXPECT_EQ(todays.size(), 1);                         // the calendar day did not turn over
}

TEST_F(CatalogueTest, AcrossMidnightTodayMovesOnAndTheShiftedDayWaitsForTheDayStart)
{
    // Late in the evening the day start is long past, so the calendar day and the shown day agree
    // on the 10th. They part at midnight and meet again at 06:00.
    setNow(inBerlin(2024, 5, 10, 23, 59, 59));
    QList<CivilDate> todays;
    auto todaySub = scope().listen(
        todayProvider, [&](const DateTime &t) { todays << t.date(); }, true);
    // The listener does nothing; it keeps the shown day in use while the clock fires, as a screen
    // would.
    auto shownSub = scope().listen(selectedDateProvider, [](const DateTime &) {});
    EXPECT_EQ(scope().read(selectedDateProvider).date(), (CivilDate{2024, 5, 10}));

    setNow(inBerlin(2024, 5, 11, 0, 0, 1));
    dayClockFires();
    EXPECT_EQ(todays, (QList<CivilDate>{CivilDate(2024, 5, 10), CivilDate(2024, 5, 11)}));
    // Today carries the time at which it was computed, here one second past midnight, and is not
    // cut to the start of the day.
    EXPECT_EQ(scope().read(todayProvider).microsOfDay(), inBerlin(2024, 5, 11, 0, 0, 1).microsOfDay());
    EXPECT_EQ(scope().read(selectedDateProvider).date(), (CivilDate{2024, 5, 10})); // still "my day" of the 10th

    setNow(inBerlin(2024, 5, 11, 6, 0, 1));
    dayClockFires();
    EXPECT_EQ(scope().read(selectedDateProvider).date(), (CivilDate{2024, 5, 11}));
    // The firing after 06:00 moves the shown day alone. The calendar date was already the 11th, so
    // the listener of today is not told a second time.
    EXPECT_EQ(todays.size(), 2);

    // A picked day stays picked across the next turnovers; a settings change builds the shown day anew.
    scope().notifier(selectedDateProvider)->plain().setDay(inBerlin(2024, 5, 20, 15, 30));
    // setDay keeps the date and drops the time: the 15:30 passed in becomes midnight of 20 May in
    // Berlin.
    EXPECT_EQ(scope().read(selectedDateProvider), DateTime::fromCivil(Zone::named(berlin), 2024, 5, 20));
    setNow(inBerlin(2024, 5, 12, 6, 0, 1));
    dayClockFires();
    EXPECT_EQ(scope().read(selectedDateProvider).date(), (CivilDate{2024, 5, 20}));
    EXPECT_EQ(todays.last(), (CivilDate{2024, 5, 12}));
    // The rebuild drops the picked 20 May. The clock stands at 06:00:01 on the 12th, past the day
    // start, so the new value is the 12th itself and not the day before.
    updateSettings([](SettingsModel &s) { s.themeColor = 0xFF4CAF50; });
    EXPECT_EQ(scope().read(selectedDateProvider).date(), (CivilDate{2024, 5, 12}));
}

TEST_F(CatalogueTest, TodayReadWithoutAListenerIsFreshAfterMidnight)
{
    setNow(inBerlin(2024, 5, 10, 23, 0));
    EXPECT_EQ(scope().read(todayProvider).date(), (CivilDate{2024, 5, 10}));
    setNow(inBerlin(2024, 5, 10, 23, 30));
    EXPECT_EQ(scope().read(todayProvider).date(), (CivilDate{2024, 5, 10}));
    // The clock is at 23:30, but the value still says 23:00: a second read returns what the first
    // one computed. Code that needs the present time must not take it from today.
    EXPECT_EQ(scope().read(todayProvider).microsOfDay(), inBerlin(2024, 5, 10, 23, 0).microsOfDay()); // kept
    setNow(inBerlin(2024, 5, 11, 0, 10));
    // Nobody listens to today here, yet the firing must make the next read compute it again, or
    // the date of the 10th would stay.
    dayClockFires();
    EXPECT_EQ(scope().read(todayProvider).date(), (CivilDate{2024, 5, 11}));
}

// ---- Server configuration and the inference client ----

TEST_F(CatalogueTest, TheServerConfigurationIsReadFromTheDevicesRows)
{
    // The provider is asynchronous, but its value is there at the first read in this test, so
    // requireValue can be called without waiting.
    const ServerConfig config = scope().read(serverConfigProvider).requireValue();
    EXPECT_EQ(config.inferServerUrl, QString::fromLatin1(db::defaultInferServerUri));
    EXPECT_EQ(config.syncServerUrl, "");
    EXPECT_EQ(config.accountServerUrl, "");

    // The companion sets three columns and leaves the identity out. The row stays the "syncServer"
    // one and is found by that identity afterwards.
    db::DevicesCompanion sync;
    sync.uri = QStringLiteral("https://sync.example.org");
    sync.appId = QStringLiteral("app-1");
    sync.name = QStringLiteral("Home");
    m_db->update(sync, db::Where::equals("identity", "syncServer"));
    // A second row of one identity does not count; rows of other identities are not read.
    m_db->insert(device("app-2", "syncServer", "https://other.example.org"));
    m_db->insert(device("app-3", "me", "https://me.example.org"));
    // Calls the loader directly and so sees the new rows, while the provider below still holds the
    // configuration from before. The fields are the inference address, then the sync server's
    // address, app id and name, then the account server's address.
    EXPECT_EQ(loadServerConfig(*m_db), (ServerConfig{QString::fromLatin1(db::defaultInferServerUri),
                                                     "https://sync.example.org", "app-1", "Home", ""}));
    EXPECT_EQ(scope().read(serverConfigProvider).requireValue(), config); // kept until invalidated
    scope().invalidate(serverConfigProvider);
    EXPECT_EQ(scope().read(serverConfigProvider).requireValue().syncServerAppId, "app-1");
}

TEST_F(CatalogueTest, ThePlanInferClientIsMadeOnTheConfiguredAddressWithItsTimeLimit)
{
    // Put in place before the first read of the client, which is built from these values.
    storeSettings([](SettingsModel &s) {
        s.timezone = berlin;
        s.latitude = 52.5;
        s.longitude = 13.4;
    });
    const std::shared_ptr<PlanInferClient> client = scope().read(planInferProvider);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->service().baseUrl(), QUrl(QString::fromLatin1(db::defaultInferServerUri)));
    // Two separate limits: one second to connect and thirty seconds for the transfer.
    EXPECT_EQ(client->service().connectTimeout(), std::chrono::milliseconds(1000));
    EXPECT_EQ(client->service().transferTimeout(), std::chrono::milliseconds(30000));
    EXPECT_FALSE(client->service().hasCredentials()); // no account server
    EXPECT_EQ(client->service().settings(), (InferServiceSettings{"jsonv1", berlin, GeoLocation{52.5, 13.4}}));
    EXPECT_TRUE(warnings().isEmpty());

    // One coordinate alone is no location.
    updateSettings([](SettingsModel &s) { s.longitude = absent; });
    const std::shared_ptr<PlanInferClient> again = scope().read(planInferProvider);
    ASSERT_TRUE(again);
    // A settings change makes a new client and leaves the old one as it was, so whoever keeps the
    // old pointer keeps the old location too. The variable client still holds the first object, so
    // its address cannot have been reused.
    EXPECT_NE(again, client);
    EXPECT_EQ(again->service().settings().location, std::nullopt);
}

TEST_F(CatalogueTest, WithAnEmptyInferenceAddressThereIsNoClientAndOneWarningPerComputation)
{
    db::DevicesCompanion noAddress;
    noAddress.uri = QString();
    m_db->update(noAddress, db::Where::equals("identity", "inferServer"));
    EXPECT_EQ(scope().read(planInferProvider), nullptr);
    // The second read gets the stored null and computes nothing, which is why a single warning is
    // logged for both.
    EXPECT_EQ(scope().read(planInferProvider), nullptr);
    EXPECT_EQ(warnings(), QStringList{"Infer Server URL is not configured"});
    // The colour does not matter; the change forces one more computation, and that one logs the
    // second warning.
    updateSettings([](SettingsModel &s) { s.themeColor = 0xFF000000; });
    EXPECT_EQ(scope().read(planInferProvider), nullptr);
    EXPECT_EQ(warnings().size(), 2);
}

TEST_F(CatalogueTest, WhileTheConfigurationIsLoadingThereIsNoClientAndNothingIsLogged)
{
    // Declared before the container, so it is destroyed after it: the provider's coroutine refers
    // to the gate and may still be waiting on it.
    Gate<ServerConfig> gate;
    auto overrides = startUpOverrides();
    overrides.push_back(serverConfigProvider.overrideWith(
        [&gate](Ref) -> QCoro::Task<ServerConfig> { co_return co_await gate.wait(); }));
    ProviderContainer container({.overrides = overrides, .scheduler = &m_scheduler});
    std::shared_ptr<PlanInferClient> seen;
    auto sub = container.listen(
        planInferProvider, [&](const std::shared_ptr<PlanInferClient> &c) { seen = c; }, true);
    // The same null as for an empty address, but without the warning: a configuration that is
    // still loading is not treated as a missing one.
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(warnings().isEmpty());

    // Opening the gate resumes the waiting coroutine, and the listener has the client right after
    // this call, with no step of the scheduler in between.
    gate.open(ServerConfig{"http://127.0.0.1:9", "", "", "", ""});
    ASSERT_TRUE(seen); // made as soon as the configuration is there
    EXPECT_EQ(seen->service().baseUrl(), QUrl("http://127.0.0.1:9"));
}

// ---- The list filter, the search page, selections and drafts ----

TEST_F(CatalogueTest, TheListFilterStartsFromTheStoredOneAndStoresEveryUpdate)
{
    const SearchModel stored = SearchModel{}.copyWith([](SearchModel &f) { f.keyword = QStringLiteral("milk"); });
    // Saved before the first read, because the notifier takes its starting state from the store
    // when it is built.
    FilterRepository(*m_store).saveFilter(stored);
    QList<SearchModel> seen;
    auto sub = scope().listen(
        filterProvider, [&](const SearchModel &f) { seen << f; }, true);
    EXPECT_EQ(seen, QList<SearchModel>{stored});

    const SearchModel next = stored.copyWith([](SearchModel &f) { f.includeDeleted = true; });
    scope().notifier(filterProvider)->plain().update(next);
    EXPECT_EQ(seen.last(), next);
    EXPECT_EQ(scope().read(filterRepositoryProvider)->loadFilter(), next);
    // Resets the state without saving, so a scope built later on this store would start from the
    // saved filter again.
    scope().notifier(filterProvider)->plain().clearState();
    EXPECT_EQ(scope().read(filterProvider), SearchModel());
    EXPECT_EQ(FilterRepository(*m_store).loadFilter(), next); // cleared in memory only

    scope().notifier(searchProvider)->plain().setPlan(idOf(1));
    EXPECT_EQ(scope().read(searchProvider).planPk, idOf(1));
    EXPECT_EQ(scope().read(filterProvider), SearchModel()); // two notifiers, two states
}

TEST_F(CatalogueTest, SelectionsEndWithTheirLastListenerAndStartEmpty)
{
    QList<QSet<Uuid>> seen;
    // Listens without the immediate call, so the empty set at the start is not recorded and seen
    // holds changes alone.
    auto sub = scope().listen(selectedTasksProvider, [&](const QSet<Uuid> &s) { seen << s; });
    // A reference into a notifier that lives as long as the provider is in use; it must not be
    // used once the subscription is cancelled and the scheduler has run.
    auto &tasks = scope().notifier(selectedTasksProvider)->plain();
    tasks.toggle(idOf(1));
    // With 1 selected and 2 not, the whole group becomes selected. Toggling each id on its own
    // would have left {2}.
    tasks.toggleAll({idOf(1), idOf(2)});
    EXPECT_EQ(seen, (QList<QSet<Uuid>>{{idOf(1)}, {idOf(1), idOf(2)}}));
    scope().notifier(selectedPlansProvider)->plain().toggle(idOf(3));
    EXPECT_EQ(scope().read(selectedTasksProvider), (QSet<Uuid>{idOf(1), idOf(2)})); // one set per provider

    sub.cancel();
    // Cancelling the last listener does not end the provider on the spot; the disposal is left to
    // the scheduler. The plans' selection never had a listener and ends as well.
    m_scheduler.runAll();
    EXPECT_FALSE(scope().exists(selectedTasksProvider));
    EXPECT_FALSE(scope().exists(selectedPlansProvider));
    EXPECT_TRUE(m_observer.events.contains("dispose selectedTasksProvider"));
    // This read builds the provider anew, so the two ids selected before are gone.
    EXPECT_TRUE(scope().read(selectedTasksProvider).isEmpty());

    auto countSub = scope().listen(yesterdayUncompletedCountProvider, [](const std::optional<qint64> &) {});
    scope().notifier(yesterdayUncompletedCountProvider)->plain().setState(3);
    EXPECT_EQ(scope().read(yesterdayUncompletedCountProvider), 3);
    countSub.cancel();
    m_scheduler.runAll();
    EXPECT_EQ(scope().read(yesterdayUncompletedCountProvider), std::nullopt);
}

TEST_F(CatalogueTest, KeptDayViewStateAndDraftsLiveAsLongAsTheScope)
{
    EXPECT_FALSE(scope().read(dateIsUnspecifiedProvider));
    EXPECT_TRUE(scope().read(isFirstViewMyDayProvider));
    EXPECT_EQ(scope().read(selectedCatgProvider), std::nullopt);
    EXPECT_EQ(scope().read(tempTaskProvider), TempItemState::firstTaskDraft());
    // The date of a new task draft is a marker value and not an empty optional, so an unset date
    // is recognised by comparing with unsetDateMarker().
    EXPECT_EQ(scope().read(tempTaskProvider).selectedDate, TempItemState::unsetDateMarker());
    EXPECT_EQ(scope().read(tempPlanProvider), TempItemState::firstPlanDraft());

    scope().notifier(dateIsUnspecifiedProvider)->plain().setState(true);
    scope().notifier(tempTaskProvider)->plain().setContent(QStringLiteral("Buy milk"));
    PlanCatg catg;
    catg.name = QStringLiteral("Home");
    scope().notifier(selectedCatgProvider)->plain().setState(catg);
    // No listener is held in this test. Running everything that is scheduled would end a provider
    // that lives by its listeners; these must keep their values.
    m_scheduler.runAll();
    EXPECT_TRUE(scope().read(dateIsUnspecifiedProvider));
    EXPECT_EQ(scope().read(tempTaskProvider).content, "Buy milk");
    EXPECT_EQ(scope().read(tempPlanProvider).content, ""); // the two forms are apart
    EXPECT_EQ(scope().read(selectedCatgProvider), catg);
}

// ---- Synced-preference changes ----

TEST_F(CatalogueTest, UserPrefChangesDeliverEveryChangeAfterTheProviderStarted)
{
    // Nothing replays this event to a later listener: the state is still loading after the
    // subscription, and applied appears just once in the final list.
    emitUserPrefChange(UserPrefChange::applied); // before anybody listens: lost
    QList<UserPrefChange> seen;
    auto sub = scope().listen(userPrefChangesProvider, [&](const AsyncValue<UserPrefChange> &v) {
        if (v.hasData())
            seen << v.requireValue();
    });
    EXPECT_TRUE(scope().read(userPrefChangesProvider).isLoading());
    emitUserPrefChange(UserPrefChange::localChanged);
    // Most state here is compared and an equal value is not passed on, as with the date names. Two
    // equal events in a row are two events and must both arrive.
    emitUserPrefChange(UserPrefChange::localChanged); // an equal event is told again
    emitUserPrefChange(UserPrefChange::applied);
    EXPECT_EQ(seen, (QList<UserPrefChange>{UserPrefChange::localChanged, UserPrefChange::localChanged,
                                           UserPrefChange::applied}));
}
