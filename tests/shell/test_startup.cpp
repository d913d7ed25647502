#include "app/shell/intro_state.h"
#include "app/shell/startup.h"
#include "fake_window_manager.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/router/router.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::testing::FakeWindowManager;

namespace {

// Records every call in order; steps that run on (not awaited) wait in `started` until the test runs them.
class FakeEnvironment final : public StartupEnvironment
{
public:
    QStringList calls;
    std::vector<std::function<void()>> started;
    std::vector<std::function<void()>> frame;
    FakeWindowManager window;
    MemoryPreferences prefs;
    bool desktop = true;
    QString zoneAnswer = QStringLiteral("Europe/Madrid");
    QString databaseFailure;
    QString route;
    std::shared_ptr<MemoryLogSink> logSink = std::make_shared<MemoryLogSink>();
    ProviderContainer *scope = nullptr;
    ShellSettings runSettings;

    bool hasDesktopWindow() const override { return desktop; }
    WindowManager &windowManager() override
    {
        calls << QStringLiteral("windowManager");
        return window;
    }
    PreferencesStore &preferences() override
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
        auto logger = std::make_shared<Logger>();
        logger->addSink(logSink);
        return logger;
    }
    void openDatabase(Logger &) override
    {
        calls << QStringLiteral("openDatabase");
        if (!databaseFailure.isEmpty())
            throw StateError(databaseFailure);
    }
    QString initialRoute() const override { return route; }
    RoutePageRegistry routePages() override
    {
        calls << QStringLiteral("routePages");
        RoutePageRegistry pages;
        pages.bindComponent(QStringLiteral("/"), QStringLiteral("Home.qml"));
        return pages;
    }
    void start(std::function<void()> step) override
    {
        calls << QStringLiteral("start");
        started.push_back(std::move(step));
    }
    void afterFrame(std::function<void()> step) override { frame.push_back(std::move(step)); }
    void runApplication(ProviderContainer &s, const ShellSettings &settings, Router &router, TaskLinkOpener &) override
    {
        calls << QStringLiteral("runApplication ") + router.currentLocation();
        scope = &s;
        runSettings = settings;
    }

    void runStarted()
    {
        auto steps = std::move(started);
        started.clear();
        for (auto &step : steps)
            step();
    }
};

} // namespace

TEST(Startup, RunsItsStepsInOrder)
{
    FakeEnvironment env;
    IntroState intro;
    StartupResult result;
    runStartup(env, intro, result);

    EXPECT_EQ(env.calls, (QStringList{"windowManager", "start", "preferences", "localTimeZoneName", "start",
                                      "loadTimeZoneDatabase", "createLogger", "openDatabase", "start", "routePages",
                                      "runApplication /"}));
    // The window was prepared and waits for its ready step; nothing was shown yet.
    EXPECT_EQ(env.window.calls, (QStringList{"ensureInitialized", "waitUntilReadyToShow", "setSize 1150x750", "center",
                                             "setTitle Zelmarik"}));
    EXPECT_TRUE(intro.loaded());
    ASSERT_TRUE(result.router);
    EXPECT_EQ(result.taskLinks->router(), result.router.get());

    // The four values of the provider scope and its observer.
    ASSERT_EQ(env.scope, result.scope.get());
    EXPECT_EQ(env.scope->read(sharedPreferencesProvider), &env.prefs);
    EXPECT_EQ(env.scope->read(settingsRepositoryProvider), result.settingsRepository);
    EXPECT_EQ(env.scope->read(loggerProvider), result.logger);
    EXPECT_EQ(env.scope->read(appModeProvider), AppMode::normal);
    // The observer logs what the scope's providers do.
    ASSERT_EQ(env.scope->observers().size(), 1u);
    const QList<LogRecord> records = env.logSink->records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const LogRecord &r) {
        return r.key == logkeys::providerAdded && r.message.startsWith(QStringLiteral("appModeProvider = "));
    }));

    // The steps that ran on: window ready (restore and focus), the zone save, the first-run defaults.
    env.runStarted();
    EXPECT_EQ(env.window.calls.mid(5), (QStringList{"show", "focus"}));
    EXPECT_EQ(env.prefs.getString(settingskeys::timezone), QStringLiteral("Europe/Madrid"));
    EXPECT_EQ(env.prefs.getBool(firstRunDoneKey), true);
}

TEST(Startup, WithoutADesktopWindowNoWindowIsPrepared)
{
    FakeEnvironment env;
    env.desktop = false;
    IntroState intro;
    StartupResult result;
    runStartup(env, intro, result);
    EXPECT_FALSE(env.calls.contains(QStringLiteral("windowManager")));
    EXPECT_TRUE(env.window.calls.isEmpty());
    EXPECT_FALSE(result.recorder);
}

TEST(Startup, StoredTimeZoneIsNotAskedFor)
{
    FakeEnvironment env;
    env.prefs.setString(settingskeys::timezone, QStringLiteral("Asia/Tokyo"));
    IntroState intro;
    StartupResult result;
    runStartup(env, intro, result);
    EXPECT_FALSE(env.calls.contains(QStringLiteral("localTimeZoneName")));
    EXPECT_EQ(env.runSettings.timezone, QStringLiteral("Asia/Tokyo"));
}

TEST(Startup, PlatformWithoutAZoneRunsInHonoluluAndStoresNothing)
{
    FakeEnvironment env;
    env.zoneAnswer.clear();
    EXPECT_THROW(readLocalTimeZone(env), ArgumentError);
    IntroState intro;
    StartupResult result;
    runStartup(env, intro, result);
    EXPECT_EQ(env.runSettings.timezone, fallbackTimeZone);
    env.runStarted();
    EXPECT_FALSE(env.prefs.contains(settingskeys::timezone));
}

TEST(Startup, DatabaseThatCannotBeOpenedEndsStartUpWithItsReason)
{
    FakeEnvironment env;
    env.databaseFailure = QStringLiteral("The database was written by a newer version of Zelmarik.");
    IntroState intro;
    StartupResult result;
    try {
        runStartup(env, intro, result);
        FAIL() << "start-up went on";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), env.databaseFailure);
    }
    EXPECT_FALSE(intro.loaded());
    EXPECT_FALSE(result.router);
    EXPECT_TRUE(result.logger);
    EXPECT_FALSE(env.calls.contains(QStringLiteral("runApplication /")));
}

TEST(Startup, GeometryIsRecordedOnceThePreferencesAreOpen)
{
    FakeEnvironment env;
    IntroState intro;
    StartupResult result;
    runStartup(env, intro, result);
    env.window.userResizes({900, 600});
    EXPECT_EQ(env.prefs.getDouble(windowkeys::width), 900);
}

TEST(Startup, LaunchRouteIsTheInitialLocation)
{
    FakeEnvironment env;
    env.route = QStringLiteral("/settings");
    IntroState intro;
    StartupResult result;
    runStartup(env, intro, result);
    EXPECT_TRUE(env.calls.contains(QStringLiteral("runApplication /settings")));
}

TEST(FirstRunDefaults, SetsTheBuiltInBackgroundsOnce)
{
    MemoryPreferences prefs;
    ShellSettingsRepository settings(prefs);
    applyFirstRunDefaults(prefs, settings);
    EXPECT_EQ(settings.load().backgroundImage, builtInDayBackground);
    EXPECT_EQ(settings.load().backgroundImageDark, builtInNightBackground);
    EXPECT_EQ(prefs.getBool(firstRunDoneKey), true);

    // Second run: nothing changes, also after the user cleared the backgrounds.
    settings.save(settings.load().copyWith([](ShellSettings &s) {
        s.backgroundImage = absent;
        s.backgroundImageDark = absent;
    }));
    applyFirstRunDefaults(prefs, settings);
    EXPECT_EQ(settings.load().backgroundImage, std::nullopt);
}

TEST(FirstRunDefaults, KeepsALightBackgroundThatIsAlreadySet)
{
    MemoryPreferences prefs;
    ShellSettingsRepository settings(prefs);
    settings.save(ShellSettings{}.copyWith([](ShellSettings &s) { s.backgroundImage = QStringLiteral("/tmp/mine.png"); }));
    applyFirstRunDefaults(prefs, settings);
    EXPECT_EQ(settings.load().backgroundImage, QStringLiteral("/tmp/mine.png"));
    EXPECT_EQ(settings.load().backgroundImageDark, std::nullopt);
    EXPECT_EQ(prefs.getBool(firstRunDoneKey), true);
}

TEST(AppScope, RootsWithoutOverridesFail)
{
    ProviderContainer bare;
    try {
        bare.read(appModeProvider);
        FAIL();
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("AppMode must be initialized"));
    }
    // The settings repository has a default on the preferences store.
    MemoryPreferences prefs;
    ContainerOptions options;
    options.overrides = {sharedPreferencesProvider.overrideWithValue(&prefs)};
    ProviderContainer withStore(std::move(options));
    EXPECT_EQ(&withStore.read(settingsRepositoryProvider)->store(), &prefs);

    auto widget = createAppScope(prefs, std::make_shared<ShellSettingsRepository>(prefs), std::make_shared<Logger>(),
                                 AppMode::widget, nullptr);
    EXPECT_EQ(widget->read(appModeProvider), AppMode::widget);
    EXPECT_TRUE(widget->observers().empty());
}

TEST(ProviderLogObserver, WritesTheFourKindsUnderTheirKeys)
{
    auto sink = std::make_shared<MemoryLogSink>();
    auto logger = std::make_shared<Logger>(LogLevel::verbose);
    logger->addSink(sink);
    auto observer = createProviderLogObserver(logger);
    int seed = 1;
    const Provider<int> counter(QStringLiteral("counterProvider"), [&seed](Ref &) { return seed; });
    const Provider<int> failing(QStringLiteral("failingProvider"),
                                [](Ref &) -> int { throw StateError(QStringLiteral("boom")); });
    {
        ContainerOptions options;
        options.observers = {observer.get()};
        ProviderContainer container(std::move(options));
        EXPECT_EQ(container.read(counter), 1);
        seed = 2;
        container.invalidate(counter);
        auto sub = container.listen(counter, [](int) {});
        EXPECT_THROW(container.read(failing), StateError);
    }
    const auto records = sink->records();
    auto find = [&](const QString &key) {
        return std::find_if(records.begin(), records.end(), [&](const LogRecord &r) { return r.key == key; });
    };
    ASSERT_NE(find(logkeys::providerAdded), records.end());
    EXPECT_EQ(find(logkeys::providerAdded)->message, QStringLiteral("counterProvider = 1"));
    EXPECT_EQ(find(logkeys::providerAdded)->level, LogLevel::debug);
    ASSERT_NE(find(logkeys::providerDisposed), records.end());
    EXPECT_EQ(find(logkeys::providerDisposed)->level, LogLevel::debug);
    ASSERT_NE(find(logkeys::providerFailed), records.end());
    EXPECT_EQ(find(logkeys::providerFailed)->level, LogLevel::error);
    EXPECT_TRUE(find(logkeys::providerFailed)->message.startsWith(QStringLiteral("failingProvider: ")));
}
