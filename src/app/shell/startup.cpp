#include "app/shell/startup.h"

#include "app/shell/intro_state.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/router/router.h"

namespace zmk {

QString readLocalTimeZone(StartupEnvironment &env)
{
    const QString name = env.localTimeZoneName().trimmed();
    if (name.isEmpty())
        throw ArgumentError(QStringLiteral("Invalid return from platform getLocalTimezone()"));
    return name;
}

void applyFirstRunDefaults(PreferencesStore &store, ShellSettingsRepository &settings)
{
    if (store.getBool(firstRunDoneKey).value_or(false))
        return;
    const ShellSettings current = settings.load();
    if (!current.backgroundImage) {
        settings.save(current.copyWith([](ShellSettings &s) {
            s.backgroundImage = builtInDayBackground;
            s.backgroundImageDark = builtInNightBackground;
        }));
    }
    store.setBool(firstRunDoneKey, true);
}

void runStartup(StartupEnvironment &env, IntroState &intro, StartupResult &result)
{
    // The toolkit is set up by the caller; the native inference bridge starts here once it exists.

    if (env.hasDesktopWindow()) {
        WindowManager &window = env.windowManager();
        window.ensureInitialized();
        result.recorder = std::make_unique<WindowGeometryRecorder>(window);
        result.recorder->attach();
        // The ready step restores the stored geometry; it runs on without being waited for.
        setUpDesktopWindow(window, [&env, &window, &result] {
            env.start([&window, &result] {
                if (result.preferences)
                    onDesktopWindowReady(window, *result.preferences);
            });
        });
    }

    PreferencesStore &store = env.preferences();
    result.preferences = &store;
    if (result.recorder)
        result.recorder->setStore(&store);

    result.settingsRepository = std::make_shared<ShellSettingsRepository>(store);
    ShellSettings settings = result.settingsRepository->load();
    if (!settings.timezone) {
        try {
            const QString zone = readLocalTimeZone(env);
            settings = settings.copyWith([&](ShellSettings &s) { s.timezone = zone; });
            ShellSettingsRepository *repository = result.settingsRepository.get();
            env.start([repository, zone] {
                // Saved on its own: only the zone changes, whatever else was saved meanwhile.
                repository->save(repository->load().copyWith([&](ShellSettings &s) { s.timezone = zone; }));
            });
        } catch (const std::exception &) {
            settings = settings.copyWith([](ShellSettings &s) { s.timezone = fallbackTimeZone; });
        }
    }
    result.settings = settings;

    env.loadTimeZoneDatabase();
    result.logger = env.createLogger();
    env.openDatabase(*result.logger);

    // The widget-mode application, the countdown service and the user-preference store start here
    // once they exist.

    ShellSettingsRepository *repository = result.settingsRepository.get();
    env.start([&store, repository, logger = result.logger] {
        try {
            applyFirstRunDefaults(store, *repository);
        } catch (const std::exception &e) {
            // The flag stays unset, so the next start tries again.
            logger->warning(QString::fromUtf8(e.what()), QStringLiteral("startup"));
        }
    });

    // The notification service is configured here with the settings' zone once it exists; the
    // task links are the router's side of it.
    result.taskLinks = std::make_unique<TaskLinkOpener>([&env](std::function<void()> step) {
        env.afterFrame(std::move(step));
    });

    intro.load(store);
    result.router = buildAppRouter(intro, env.routePages(), env.initialRoute());
    result.taskLinks->attachRouter(result.router.get());
    result.observer = createProviderLogObserver(result.logger);
    result.scope =
        createAppScope(store, result.settingsRepository, result.logger, AppMode::normal, result.observer.get());
    env.runApplication(*result.scope, settings, *result.router, *result.taskLinks);
}

std::unique_ptr<ProviderContainer> createAppScope(PreferencesStore &store,
                                                  std::shared_ptr<ShellSettingsRepository> settings,
                                                  std::shared_ptr<Logger> logger, AppMode mode,
                                                  ProviderObserver *observer)
{
    ContainerOptions options;
    options.overrides = {
        sharedPreferencesProvider.overrideWithValue(&store),
        settingsRepositoryProvider.overrideWithValue(std::move(settings)),
        loggerProvider.overrideWithValue(std::move(logger)),
        appModeProvider.overrideWithValue(mode),
    };
    if (observer)
        options.observers.push_back(observer);
    return std::make_unique<ProviderContainer>(std::move(options));
}

} // namespace zmk
