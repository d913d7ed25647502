/*
 * Runs the program's start-up against a FakeEnvironment that records each call, and checks the
 * order of the steps, what they leave behind and how a failure ends or does not end them.
 * runStartup() fills a StartupResult handed in by the caller, so what was made before a failure
 * can still be looked at. Steps that are not awaited are queued and run by runStarted(), and steps
 * that wait for a frame are run by hand. The services are process-wide and go with the result,
 * which therefore has to be destroyed before the environment. The last tests cover first-run
 * defaults, the widget's scope and the provider log.
 */
#include "state/intro_state.h"
#include "app/shell/startup.h"
#include "platform/sql/sql_error.h"
#include "database/app_database.h"
#include "fake_window_manager.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/router/router.h"
#include "platform/secrets/recording_secret_store.h"
#include "service/local_notifications.h"
#include "service/notification_payload.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "settings/synced_prefs.h"
#include "support/qt_app_environment.h"
#include "task/countdown/countdown_service.h"
#include "task/task_providers.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::testing::FakeWindowManager;

namespace {

// The settings keys are plain character constants, while the preferences take a QString.
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Records every call in order; steps that run on (not awaited) wait in `started` until the test runs them.
// The calls that follow a process-wide service also note which of those exist by then.
class FakeEnvironment final : public StartupEnvironment
{
public:
    // Keeps a reference, so it must be given the same IntroState that runStartup() gets, or
    // servicesNow() would report on the wrong one.
    explicit FakeEnvironment(const IntroState &intro) : m_intro(intro) {}

    QStringList calls;
    std::vector<std::function<void()>> started;
    // Steps for after the first frame. They are kept apart from `started` because they come later,
    // and afterFrame() leaves no entry in `calls`.
    std::vector<std::function<void()>> frame;
    FakeWindowManager window;
    std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();
    // Points into the backend that start-up owns. It is null until createNotificationBackend() has
    // run and is usable only while start-up's result keeps that backend.
    RecordingNotificationBackend *backend = nullptr;
    bool desktop = true;
    QString zoneAnswer = QStringLiteral("Europe/Madrid");
    // The failure texts are empty by default, which means the step succeeds; a test fills one in
    // to make that step throw.
    QString bridgeFailure;
    QString databaseFailure;
    QString route;
    std::shared_ptr<MemoryLogSink> logSink = std::make_shared<MemoryLogSink>();
    ProviderContainer *scope = nullptr;
    SettingsModel runSettings;
    QMap<QString, QString> variables;
    // Has a value only after a write that went through, so it also tells apart a failed write and
    // none at all.
    std::optional<ServerAddressChanges> storedAddresses;
    QString addressFailure;
    // The SQLite result code the write of the addresses fails with (none: it does not fail that way).
    std::optional<int> addressSqlFailure;
    std::shared_ptr<RecordingSecretStore> secrets = std::make_shared<RecordingSecretStore>();

    void initNativeBridge() override
    {
        // The call is noted before the failure is thrown, so a failing step still shows up in the
        // list as the last one reached.
        calls << QStringLiteral("initNativeBridge");
        if (!bridgeFailure.isEmpty())
            throw Error(bridgeFailure);
    }
    bool hasDesktopWindow() const override { return desktop; }
    WindowManager &windowManager() override
    {
        calls << QStringLiteral("windowManager");
        return window;
    }
    std::shared_ptr<PreferencesStore> preferences() override
    {
        calls << QStringLiteral("preferences");
        return prefs;
    }
    QString localTimeZoneName() override
    {
        calls << QStringLiteral("localTimeZoneName");
        return zoneAnswer;
    }
    void loadTimeZoneDatabase() override { calls << QStringLiteral("loadTimeZoneDatabase"); }
    std::shared_ptr<Logger> createLogger() override
    {
        calls << QStringLiteral("createLogger");
        // The logger writes to a sink in memory, so the tests can read back what start-up logged.
        auto logger = std::make_shared<Logger>();
        logger->addSink(logSink);
        return logger;
    }
    void openDatabase(const std::shared_ptr<Logger> &) override
    {
        calls << QStringLiteral("openDatabase") + servicesNow();
        if (!databaseFailure.isEmpty())
            throw db::SchemaVersionError(databaseFailure, 99);
    }
    std::unique_ptr<NotificationBackend> createNotificationBackend(Logger &) override
    {
        calls << QStringLiteral("createNotificationBackend") + servicesNow();
        auto made = std::make_unique<RecordingNotificationBackend>();
        // The pointer is taken before ownership passes to start-up, because afterwards the
        // environment has no other way to reach the backend.
        backend = made.get();
        return made;
    }
    std::optional<QString> environmentVariable(const QString &name) const override
    {
        const auto it = variables.constFind(name);
        // A variable that is not set gives no value, while one set to an empty text gives that
        // text. Start-up treats the two differently, so they must not be merged here.
        return it == variables.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void storeServerAddresses(const ServerAddressChanges &changes) override
    {
        calls << QStringLiteral("storeServerAddresses");
        if (!addressFailure.isEmpty())
            throw Error(addressFailure);
        if (addressSqlFailure)
            throw sql::SqlError(QStringLiteral("database is locked"), *addressSqlFailure, *addressSqlFailure);
        storedAddresses = changes;
    }
    std::shared_ptr<SecretStore> createSecretStore(Logger &) override
    {
        calls << QStringLiteral("createSecretStore");
        return secrets;
    }
    void rearmTaskReminders(Logger &) override { calls << QStringLiteral("rearmTaskReminders") + servicesNow(); }
    QString initialRoute() const override { return route; }
    RoutePageRegistry routePages() override
    {
        // Reads the services before the pages are built, which puts on record that the intro state
        // is loaded by the time the routes are asked for.
        calls << QStringLiteral("routePages") + servicesNow();
        RoutePageRegistry pages = appRoutePages();
        pages.bindComponent(QStringLiteral("/"), QStringLiteral("Home.qml"));
        pages.bindComponent(QStringLiteral("/task/:taskPk/edit"), QStringLiteral("TaskEdit.qml"));
        return pages;
    }
    void start(std::function<void()> step) override
    {
        // Only the fact that a step was queued is noted, not which one. The steps sit in `started`
        // in the same order as the "start" entries in `calls`.
        calls << QStringLiteral("start");
        started.push_back(std::move(step));
    }
    void afterFrame(std::function<void()> step) override { frame.push_back(std::move(step)); }
    void runApplication(ProviderContainer &s, const SettingsModel &settings, Router &router) override
    {
        // The location is part of the entry, so one line shows both that the program ran and where
        // it opened.
        calls << QStringLiteral("runApplication ") + router.currentLocation();
        scope = &s;
        runSettings = settings;
    }
    void runWidgetApplication(ProviderContainer &s, const SettingsModel &settings) override
    {
        calls << QStringLiteral("runWidgetApplication") + servicesNow();
        scope = &s;
        runSettings = settings;
    }

    void runStarted()
    {
        // The queue is moved out and cleared first, because a step may start further ones. Those
        // go into the empty queue and wait for the next call, and the vector being walked is not
        // changed.
        auto steps = std::move(started);
        started.clear();
        for (auto &step : steps)
            step();
    }

private:
    // " [countdowns userPrefs notifications intro]": the process-wide services made so far.
    QString servicesNow() const
    {
        // The names are always added in this order, so the text says which services exist but not
        // the order in which they were made.
        QStringList made;
        if (CountdownService::tryInstance())
            made << QStringLiteral("countdowns");
        if (UserPrefStore::instance())
            made << QStringLiteral("userPrefs");
        if (NotificationService::tryInstance())
            made << QStringLiteral("notifications");
        if (m_intro.loaded())
            made << QStringLiteral("intro");
        return QStringLiteral(" [") + made.join(QLatin1Char(' ')) + QLatin1Char(']');
    }

    const IntroState &m_intro;
};

class Startup : public ::testing::Test
{
protected:
    // Comes before the environment, which holds a reference to it.
    IntroState intro;
    FakeEnvironment env{intro};
    // Declared last: its end drops the process-wide services before the environment goes.
    StartupResult result;
};

} // namespace

TEST_F(Startup, RunsItsStepsInOrder)
{
    runStartup(env, intro, result);

    EXPECT_EQ(env.calls, (QStringList{
                             "initNativeBridge",
                             "windowManager",
                             "start", // the window's ready step
                             "preferences",
                             "localTimeZoneName",
                             "start", // the zone is stored
                             "loadTimeZoneDatabase",
                             "createLogger",
                             "openDatabase []",
                             "createSecretStore",
                             "start", // the first-run defaults
                             "createNotificationBackend [countdowns userPrefs]",
                             "start", // the notification service's initialisation
                             "rearmTaskReminders [countdowns userPrefs notifications]",
                             "routePages [countdowns userPrefs notifications intro]",
                             "runApplication /",
                         }));
    // The window was prepared and waits for its ready step; nothing was shown yet.
    EXPECT_EQ(env.window.calls, (QStringList{"ensureInitialized", "waitUntilReadyToShow", "setSize 1150x750", "center",
                                             "setTitle Zelmarik"}));
    // Up to here none of the queued steps has run, so the checks show the state in which the
    // program's first page appears: the router is ready and linked to the task links, but the
    // notification service has not been initialised.
    EXPECT_TRUE(intro.loaded());
    ASSERT_TRUE(result.router);
    EXPECT_EQ(result.taskLinks->router(), result.router.get());
    // The zone is already in use although it has not been saved yet; the saving is one of the
    // steps still waiting.
    EXPECT_EQ(NotificationService::instance().timeZoneName(), QStringLiteral("Europe/Madrid"));
    EXPECT_FALSE(NotificationService::instance().isInitialized());

    // The four values of the provider scope and its observer.
    ASSERT_EQ(env.scope, result.scope.get());
    EXPECT_EQ(env.scope->read(sharedPreferencesProvider), env.prefs);
    EXPECT_EQ(env.scope->read(settingsRepositoryProvider), result.settingsRepository);
    EXPECT_EQ(env.scope->read(loggerProvider), result.logger);
    EXPECT_EQ(env.scope->read(appModeProvider), AppMode::normal);
    ASSERT_EQ(env.scope->observers().size(), 1u);
    const QList<LogRecord> records = env.logSink->records();
    // Shows that the scope's observer writes to the logger start-up made, as the record arrives in
    // the sink of that logger.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const LogRecord &r) {
        return r.key == logkeys::providerAdded && r.message.startsWith(QStringLiteral("appModeProvider"));
    }));

    // The steps that ran on: window ready (restore and focus), the zone save, the first-run defaults, the
    // notifications' set-up.
    env.runStarted();
    // The first five window calls are the preparation checked above, so the rest is what the ready
    // step added.
    EXPECT_EQ(env.window.calls.mid(5), (QStringList{"show", "focus"}));
    EXPECT_EQ(env.prefs->getString(key(settingskeys::timezone)), QStringLiteral("Europe/Madrid"));
    EXPECT_EQ(env.prefs->getBool(firstRunDoneKey), true);
    EXPECT_TRUE(NotificationService::instance().isInitialized());
    ASSERT_TRUE(env.backend);
    EXPECT_EQ(env.backend->setUpCount(), 1);
}

// The changes hold one field per address. The inference address is both in the preferences and in
// a variable, and the variable wins: port 8700 is stored and not port 1. The account address comes
// from the preferences alone, the empty app id is passed on as an empty text, and the field given
// nowhere has no value.
TEST_F(Startup, ServerAddressesGivenOutsideTheDatabaseAreWrittenOnceItIsOpen)
{
    env.prefs->setString(QStringLiteral("server_account_url"), QStringLiteral("https://accounts.example.com"));
    env.prefs->setString(QStringLiteral("server_infer_url"), QStringLiteral("http://127.0.0.1:1"));
    env.variables.insert(QStringLiteral("ZMK_INFER_SERVER"), QStringLiteral("http://127.0.0.1:8700"));
    env.variables.insert(QStringLiteral("ZMK_SYNC_APP_ID"), QString());
    runStartup(env, intro, result);

    const qsizetype opened = env.calls.indexOf(QStringLiteral("openDatabase []"));
    ASSERT_GE(opened, 0);
    // The three entries must be neighbours: the write needs the open database and is done before
    // the secret store is made.
    EXPECT_EQ(env.calls.mid(opened, 3),
              (QStringList{"openDatabase []", "storeServerAddresses", "createSecretStore"}));
    EXPECT_EQ(env.storedAddresses, (ServerAddressChanges{QStringLiteral("http://127.0.0.1:8700"), std::nullopt,
                                                         QString(), QStringLiteral("https://accounts.example.com")}));
    // The scope keeps its secrets in the store start-up made.
    ASSERT_TRUE(env.scope);
    EXPECT_EQ(env.scope->read(secretStoreProvider), env.secrets);
}

TEST_F(Startup, AFailureToWriteTheServerAddressesKeepsTheStoredOnes)
{
    // An address has to be given for the write to be tried at all; without one the failure set
    // below would never be thrown.
    env.variables.insert(QStringLiteral("ZMK_SYNC_SERVER"), QStringLiteral("https://sync.example.com"));
    env.addressFailure = QStringLiteral("UNIQUE constraint failed: devices.app_id");
    runStartup(env, intro, result);
    EXPECT_TRUE(env.calls.contains(QStringLiteral("runApplication /")));
    bool logged = false;
    // The failure is not silent: a warning that contains the reason must be among the records,
    // while the program goes on with the addresses it had.
    for (const LogRecord &record : env.logSink->records())
        logged |= record.level == LogLevel::warning && record.message.contains(env.addressFailure);
    EXPECT_TRUE(logged);
    // (With nothing given nothing is written: the order above has no such step.)
}

TEST_F(Startup, TheScopeReadsTheSettingsAgainOnceTheStepsThatRanOnChangedThem)
{
    runStartup(env, intro, result);
    // The scope reads what is stored, and the zone is not stored yet, whereas the settings handed
    // to the application already carry it. Reading here also makes the scope hold the old record,
    // so the check after runStarted() proves that it is read again.
    EXPECT_EQ(env.scope->read(settingsProvider).timezone, std::nullopt);
    EXPECT_EQ(env.runSettings.timezone, QStringLiteral("Europe/Madrid"));

    env.runStarted();
    // The backgrounds come from the first-run defaults, another queued step, so both writes have
    // reached the scope by now.
    const SettingsModel settings = env.scope->read(settingsProvider);
    EXPECT_EQ(settings.timezone, QStringLiteral("Europe/Madrid"));
    EXPECT_EQ(settings.backgroundImage, builtInDayBackground);
    EXPECT_EQ(settings.backgroundImageDark, builtInNightBackground);
}

TEST_F(Startup, AFailingNativeBridgeEndsStartUpBeforeAnythingElse)
{
    env.bridgeFailure = QStringLiteral("libzmk_infer_core.so: cannot open shared object file");
    try {
        runStartup(env, intro, result);
        // Without this line a start-up that wrongly succeeds would skip the catch block and its
        // check of the message.
        FAIL() << "start-up went on";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), env.bridgeFailure);
    }
    // The bridge is the very first step, so its failure leaves a list of one, with no window and
    // no preferences touched.
    EXPECT_EQ(env.calls, QStringList{"initNativeBridge"});
    EXPECT_TRUE(env.window.calls.isEmpty());
}

TEST_F(Startup, WithoutADesktopWindowNoWindowIsPrepared)
{
    env.desktop = false;
    runStartup(env, intro, result);
    EXPECT_FALSE(env.calls.contains(QStringLiteral("windowManager")));
    EXPECT_TRUE(env.window.calls.isEmpty());
    // The recorder saves the window's geometry, so without a window there is none.
    EXPECT_FALSE(result.recorder);
}

TEST_F(Startup, StoredTimeZoneIsNotAskedFor)
{
    env.prefs->setString(key(settingskeys::timezone), QStringLiteral("Asia/Tokyo"));
    runStartup(env, intro, result);
    // A stored zone is taken as it is and the platform is not asked, so a zone the user chose is
    // not replaced at the next start.
    EXPECT_FALSE(env.calls.contains(QStringLiteral("localTimeZoneName")));
    EXPECT_EQ(env.runSettings.timezone, QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(NotificationService::instance().timeZoneName(), QStringLiteral("Asia/Tokyo"));
}

TEST_F(Startup, PlatformWithoutAZoneRunsInHonoluluAndStoresNothing)
{
    env.zoneAnswer.clear();
    // Called by itself the function refuses an empty answer; start-up catches that and goes on
    // with the fallback zone.
    EXPECT_THROW(readLocalTimeZone(env), ArgumentError);
    runStartup(env, intro, result);
    EXPECT_EQ(env.runSettings.timezone, fallbackTimeZone);
    EXPECT_EQ(NotificationService::instance().timeZoneName(), fallbackTimeZone);
    // The queued steps are run before the look at the store, since a save would be one of them.
    // Because the fallback is not stored, the next start asks the platform again.
    env.runStarted();
    EXPECT_FALSE(env.prefs->contains(key(settingskeys::timezone)));
}

// A file another program keeps locked would skip the addresses asked for without a word: start-up ends instead,
// saying what is wrong, where, and what to do.
TEST_F(Startup, ADatabaseLockedByAnotherProgramEndsStartUpWithWhatToDo)
{
    // Start-up writes addresses only when some are given, so this variable is what makes it meet
    // the lock.
    env.variables.insert(QStringLiteral("ZMK_SYNC_SERVER"), QStringLiteral("https://sync.example.com"));
    env.addressSqlFailure = 5; // SQLITE_BUSY, after the busy time out
    try {
        runStartup(env, intro, result);
        FAIL() << "start-up went on";
    } catch (const db::DatabaseFileError &e) {
        EXPECT_EQ(e.kind(), db::DatabaseFileError::Kind::locked);
        EXPECT_TRUE(e.message().contains(QStringLiteral("is locked by another program"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("The file was left unchanged.")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Close the other program")));
    }
    EXPECT_FALSE(env.calls.contains(QStringLiteral("runApplication /")));
}

TEST_F(Startup, DatabaseThatCannotBeOpenedEndsStartUpWithItsReason)
{
    env.databaseFailure = QStringLiteral("The database was written by a newer version of Zelmarik.");
    try {
        runStartup(env, intro, result);
        FAIL() << "start-up went on";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), env.databaseFailure);
    }
    // What is there and what is missing marks the place of the failure: logger and preferences
    // were made before the database was opened, while the services, the intro state and the router
    // come after it.
    EXPECT_FALSE(intro.loaded());
    EXPECT_FALSE(result.router);
    EXPECT_TRUE(result.logger);
    EXPECT_TRUE(result.preferences);
    EXPECT_EQ(CountdownService::tryInstance(), nullptr);
    EXPECT_EQ(NotificationService::tryInstance(), nullptr);
    EXPECT_FALSE(env.calls.contains(QStringLiteral("runApplication /")));
}

TEST_F(Startup, TheEndOfStartUpsResultDropsTheProcessWideServices)
{
    {
        // The environment is declared before the result, so at the end of the block the result
        // goes first and can still use it. The fixture's own environment and result are not used
        // in this test.
        FakeEnvironment other(intro);
        StartupResult own;
        runStartup(other, intro, own);
        EXPECT_NE(CountdownService::tryInstance(), nullptr);
        EXPECT_NE(UserPrefStore::instance(), nullptr);
        EXPECT_NE(NotificationService::tryInstance(), nullptr);
    }
    EXPECT_EQ(CountdownService::tryInstance(), nullptr);
    EXPECT_EQ(UserPrefStore::instance(), nullptr);
    EXPECT_EQ(NotificationService::tryInstance(), nullptr);
}

TEST_F(Startup, RunningCountdownsRingAgainOnceTheNotificationServiceExists)
{
    // The clock stands still, so the remaining time can be checked to the microsecond.
    FakeClock clock(1'700'000'000'000'000);
    ScopedClock scoped(clock);
    CountdownValues running;
    running.taskUuid = Uuid::random();
    running.targetDuration = std::chrono::minutes(25);
    running.name = QStringLiteral("Focus");
    running.state = CountdownState::inProgress;
    // Start times are in milliseconds while the clock counts microseconds. 1'700'000'000'000 less
    // 300'000 puts the start five minutes back.
    running.startTime = clock.nowMicros() / 1000 - 5 * 60'000;
    // Stored before start-up runs, because the countdowns are read from the preferences when their
    // service is made.
    env.prefs->setStringList(taskCountdownsKey, {dumpJson(TaskCountdown::create(running)->toJson())});

    runStartup(env, intro, result);
    const QList<PendingNotification> pending = result.notifications->pendingNotifications();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].notification.title, QStringLiteral("Focus"));
    // 25 minutes less the 5 already gone leave 20, which is 1'200'000'000 microseconds from now.
    EXPECT_EQ(pending[0].at.epochMicros(), clock.nowMicros() + 20 * 60'000'000LL);
}

TEST_F(Startup, CountdownChangesAreMarkedForSync)
{
    runStartup(env, intro, result);
    // No countdown has this random id, so the list stays as it was; the removal alone is enough to
    // mark the key as pending for sync.
    CountdownService::instance().removeCountdown(Uuid::random());
    const std::optional<SyncMeta> meta = UserPrefStore::instance()->readMeta(taskCountdownsKey);
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->syncStatus, SyncStatus::pending);
}

// The launch details can be set only after runStartup(), as the backend does not exist before, and
// must be set before runStarted(), where the service's set-up asks for them.
TEST_F(Startup, ATapThatLaunchedTheProgramOpensItsTaskAfterTheFirstFrame)
{
    const Uuid task = Uuid::random();
    runStartup(env, intro, result);
    // The platform reports the launch when the service sets itself up, which runs on after start-up.
    env.backend->setLaunchDetails(
        LaunchDetails{true, NotificationResponse{1, notificationPayloadForTask(task), QStringLiteral("default")}});
    env.runStarted();
    // The set-up has queued the opening of the task, but the home page stays on top until the
    // frame step runs; then the task is pushed over it, which gives a depth of 2.
    EXPECT_EQ(result.router->currentLocation(), QStringLiteral("/"));
    ASSERT_EQ(env.frame.size(), 1u);
    env.frame.front()();
    EXPECT_EQ(result.router->currentLocation(), taskEditLocation(task));
    EXPECT_EQ(result.router->depth(), 2);
}

TEST_F(Startup, GeometryIsRecordedOnceThePreferencesAreOpen)
{
    runStartup(env, intro, result);
    // The queued steps have not run, so the window has not been shown, and still the new width is
    // stored: the recorder works from the end of start-up on.
    env.window.userResizes({900, 600});
    EXPECT_EQ(env.prefs->getDouble(windowkeys::width), 900);
}

TEST_F(Startup, LaunchRouteIsTheInitialLocation)
{
    env.route = QStringLiteral("/settings");
    runStartup(env, intro, result);
    // The route is in the table but has no page in this environment. The router keeps it as its
    // location all the same.
    EXPECT_TRUE(env.calls.contains(QStringLiteral("runApplication /settings")));
}

TEST_F(Startup, TheWidgetsLaunchRouteRunsTheAddTaskApplicationInTheWidgetMode)
{
    env.route = QStringLiteral("/widget-add-task");
    runStartup(env, intro, result);
    // Compared with the normal start there is a single "start" entry, for the zone. The window,
    // the first-run defaults, the notifications' initialisation, the reminders and the pages are
    // all left out, although the environment does have a desktop window.
    EXPECT_EQ(env.calls, (QStringList{
                             "initNativeBridge",
                             "preferences",
                             "localTimeZoneName",
                             "start", // the zone is stored
                             "loadTimeZoneDatabase",
                             "createLogger",
                             "openDatabase []",
                             "createSecretStore",
                             "createNotificationBackend []",
                             // A reminder of the new task needs the service; nothing else of the main window is made.
                             "runWidgetApplication [notifications]",
                         }));
    EXPECT_TRUE(env.window.calls.isEmpty()) << "the main window's geometry is not the add-task window's";
    EXPECT_FALSE(NotificationService::instance().isInitialized());
    EXPECT_FALSE(intro.loaded());
    // The add-task application gets the scope and the settings but no router, so code that uses
    // the result in the widget mode must allow for a null one.
    EXPECT_EQ(result.router, nullptr);
    ASSERT_EQ(env.scope, result.scope.get());
    EXPECT_EQ(env.scope->read(appModeProvider), AppMode::widget);
    EXPECT_EQ(env.scope->read(sharedPreferencesProvider), env.prefs);
    EXPECT_EQ(env.scope->read(settingsRepositoryProvider), result.settingsRepository);
    EXPECT_TRUE(env.scope->observers().empty());
    EXPECT_EQ(env.runSettings.timezone, QStringLiteral("Europe/Madrid"));
}

TEST(FirstRunDefaults, SetsTheBuiltInBackgroundsOnce)
{
    MemoryPreferences prefs;
    SettingsRepository settings(prefs);
    // The return value says whether the backgrounds were set, not whether this was the first run:
    // a first run that finds a background gives false as well.
    EXPECT_TRUE(applyFirstRunDefaults(prefs, settings));
    EXPECT_EQ(settings.load().backgroundImage, builtInDayBackground);
    EXPECT_EQ(settings.load().backgroundImageDark, builtInNightBackground);
    EXPECT_EQ(prefs.getBool(firstRunDoneKey), true);

    // Second run: nothing changes, also after the user cleared the backgrounds.
    settings.save(settings.load().copyWith([](SettingsModel &s) {
        s.backgroundImage = absent;
        s.backgroundImageDark = absent;
    }));
    // The stored flag decides and not the empty fields. Without it, a background the user removed
    // would come back at every start.
    EXPECT_FALSE(applyFirstRunDefaults(prefs, settings));
    EXPECT_EQ(settings.load().backgroundImage, std::nullopt);
}

TEST(FirstRunDefaults, KeepsALightBackgroundThatIsAlreadySet)
{
    MemoryPreferences prefs;
    SettingsRepository settings(prefs);
    settings.save(
        SettingsModel{}.copyWith([](SettingsModel &s) { s.backgroundImage = QStringLiteral("/tmp/mine.png"); }));
    EXPECT_FALSE(applyFirstRunDefaults(prefs, settings));
    EXPECT_EQ(settings.load().backgroundImage, QStringLiteral("/tmp/mine.png"));
    // The dark background stays empty too: with one picture chosen, the defaults are left out as a
    // pair. The run is still marked as done, so they are not tried again later.
    EXPECT_EQ(settings.load().backgroundImageDark, std::nullopt);
    EXPECT_EQ(prefs.getBool(firstRunDoneKey), true);
}

TEST(AppScope, TheWidgetScopeHasItsModeAndNoObserver)
{
    auto prefs = std::make_shared<MemoryPreferences>();
    // The second value is the settings repository. It is null here, and the scope then supplies
    // one of its own on the preferences it was given, which the check of store() confirms.
    auto widget = createAppScope({prefs, nullptr, std::make_shared<Logger>(), AppMode::widget}, nullptr);
    EXPECT_EQ(widget->read(appModeProvider), AppMode::widget);
    EXPECT_EQ(&widget->read(settingsRepositoryProvider)->store(), prefs.get());
    EXPECT_TRUE(widget->observers().empty());
}

TEST(ProviderLogObserver, WritesTheFourKindsUnderTheirKeysAndValuesOnlyAtTraceLevel)
{
    // Runs the same actions at both minimum levels. Only at the verbose one do the messages for an
    // added and an updated provider carry values.
    for (const LogLevel minimum : {LogLevel::debug, LogLevel::verbose}) {
        SCOPED_TRACE(logLevelName(minimum).toStdString());
        const bool trace = minimum == LogLevel::verbose;
        auto sink = std::make_shared<MemoryLogSink>();
        auto logger = std::make_shared<Logger>(minimum);
        logger->addSink(sink);
        auto observer = createProviderLogObserver(logger);
        int seed = 1;
        // The provider reads the seed through a reference each time it is built, so changing the
        // number and invalidating gives an update from 1 to 2.
        const Provider<int> counter(QStringLiteral("counterProvider"), [&seed](Ref &) { return seed; });
        const Provider<int> failing(QStringLiteral("failingProvider"),
                                    [](Ref &) -> int { throw StateError(QStringLiteral("boom")); });
        {
            // The block ends the container before the records are read, because the disposal is
            // logged only then. The observer is declared outside, as the container holds just a
            // plain pointer to it.
            ContainerOptions options;
            options.observers = {observer.get()};
            ProviderContainer container(std::move(options));
            EXPECT_EQ(container.read(counter), 1);
            // Without a listener the invalidated provider would have no reason to be built again
            // at once. The subscription is declared after the container and so ends before it.
            auto sub = container.listen(counter, [](int) {});
            seed = 2;
            container.invalidate(counter); // watched: built again at once, an update
            EXPECT_THROW(container.read(failing), StateError);
        }
        const auto records = sink->records();
        // Finds the first record with a key. The counter is read before the failing provider, so
        // the first record of an added provider belongs to the counter.
        auto find = [&](const QString &key) {
            return std::find_if(records.begin(), records.end(), [&](const LogRecord &r) { return r.key == key; });
        };
        // The level moves with the content: a message with values is written as verbose, one with
        // the bare name as debug, so each run finds its record at its own minimum.
        const LogLevel valueLevel = trace ? LogLevel::verbose : LogLevel::debug;
        // The ASSERT has to come before the iterator is used, since a missing record gives the end
        // iterator, which must not be dereferenced. The same holds for the other three kinds.
        ASSERT_NE(find(logkeys::providerAdded), records.end());
        EXPECT_EQ(find(logkeys::providerAdded)->message,
                  trace ? QStringLiteral("counterProvider = 1") : QStringLiteral("counterProvider"));
        EXPECT_EQ(find(logkeys::providerAdded)->level, valueLevel);
        ASSERT_NE(find(logkeys::providerUpdated), records.end());
        EXPECT_EQ(find(logkeys::providerUpdated)->message,
                  trace ? QStringLiteral("counterProvider: 1 → 2") : QStringLiteral("counterProvider"));
        EXPECT_EQ(find(logkeys::providerUpdated)->level, valueLevel);
        ASSERT_NE(find(logkeys::providerDisposed), records.end());
        // Disposal and failure keep their levels in both runs, as neither depends on whether
        // values are shown.
        EXPECT_EQ(find(logkeys::providerDisposed)->level, LogLevel::debug);
        ASSERT_NE(find(logkeys::providerFailed), records.end());
        EXPECT_EQ(find(logkeys::providerFailed)->level, LogLevel::error);
        EXPECT_TRUE(find(logkeys::providerFailed)->message.startsWith(QStringLiteral("failingProvider: ")));
    }
}

TEST(ProviderLogObserver, WhatTheUserTypesStaysOutOfTheLogByDefault)
{
    // The program's scope with its observer, and the new task sheet's draft typed in.
    for (const LogLevel minimum : {LogLevel::debug, LogLevel::verbose}) {
        auto sink = std::make_shared<MemoryLogSink>();
        auto logger = std::make_shared<Logger>(minimum);
        logger->addSink(sink);
        auto observer = createProviderLogObserver(logger);
        auto scope =
            createAppScope({std::make_shared<MemoryPreferences>(), nullptr, logger, AppMode::normal}, observer.get());
        // Keeps the draft provider watched, so that the change below is built and reported to the
        // observer.
        auto sub = scope->listen(tempTaskProvider, [](const TempItemState &) {});
        scope->notifier(tempTaskProvider)->plain().setContent(QStringLiteral("Buy a ring for Ana"));
        bool named = false;
        for (const LogRecord &r : sink->records())
            named = named || r.message.contains(QStringLiteral("a ring for Ana"));
        // Both directions are checked. At the debug level the text must be missing, and at the
        // verbose one it must be found, which proves that the search would have noticed it.
        EXPECT_EQ(named, minimum == LogLevel::verbose) << logLevelName(minimum).toStdString();
    }
}
