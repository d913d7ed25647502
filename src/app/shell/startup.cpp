#include "app/shell/startup.h"

#include "database/app_database.h"
#include "state/intro_state.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/router/router.h"
#include "platform/stream.h"
#include "service/local_notifications.h"
#include "service/notification_service.h"
#include "settings/synced_prefs.h"
#include "task/countdown/countdown_service.h"

namespace zmk {

namespace {

const QString startupLogKey = QStringLiteral("startup");

// The countdowns mark their key changed for sync through the process's synced-preference store.
class SyncedPrefsMarker final : public SyncedKeyMarker
{
public:
    void markChanged(const QString &key) override { SyncedPreferences::markChanged(key); }
};

SyncedKeyMarker &syncedPrefsMarker()
{
    static SyncedPrefsMarker marker;
    return marker;
}

// Runs a step whose failure does not stop the program: the failure is logged.
// A failure of a logged step that must end start-up after all.
struct StartupFailure
{
    db::DatabaseFileError error;
};

template<typename F> void runLogged(Logger &logger, const QString &what, F &&step)
{
    try {
        step();
    } catch (const StartupFailure &failure) {
        throw failure.error;
    } catch (const std::exception &) {
        logger.warning(what + QStringLiteral(": ") + describeError(std::current_exception()), startupLogKey);
    }
}

// The process's notification facility over the platform's backend, and the notification service on it, for the
// run's zone. Not initialised here: only the main window takes taps.
NotificationService &makeNotificationService(StartupEnvironment &env, StartupResult &result,
                                             const SettingsModel &settings)
{
    result.notificationBackend = env.createNotificationBackend(*result.logger);
    result.notifications = std::make_unique<LocalNotifications>(*result.notificationBackend);
    setLocalNotifications(result.notifications.get());
    NotificationService::configure(settings.timezone.value_or(QString()));
    NotificationService *service = NotificationService::tryInstance();
    if (!service)
        throw StateError(notificationServiceNotConfigured);
    return *service;
}

} // namespace

StartupResult::~StartupResult()
{
    // The scope and the router first: they use the services below.
    scope.reset();
    // The inference server it started ends with the program.
    localInferServer.reset();
    if (NotificationService *service = NotificationService::tryInstance(); service && taskLinks)
        service->attachRouter(nullptr);
    taskLinks.reset();
    router.reset();
    if (notifications) {
        NotificationService::reset();
        setLocalNotifications(nullptr);
        notifications.reset();
    }
    notificationBackend.reset();
    if (userPrefStoreStarted)
        UserPrefStore::shutdown();
    if (countdownsStarted)
        CountdownService::reset();
}

QString readLocalTimeZone(StartupEnvironment &env)
{
    const QString name = env.localTimeZoneName().trimmed();
    if (name.isEmpty())
        throw ArgumentError(QStringLiteral("Invalid return from platform getLocalTimezone()"));
    return name;
}

bool applyFirstRunDefaults(PreferencesStore &store, const SettingsRepository &settings)
{
    if (store.getBool(firstRunDoneKey).value_or(false))
        return false;
    const SettingsModel current = settings.load();
    const bool changes = !current.backgroundImage;
    if (changes) {
        settings.save(current.copyWith([](SettingsModel &s) {
            s.backgroundImage = builtInDayBackground;
            s.backgroundImageDark = builtInNightBackground;
        }));
    }
    store.setBool(firstRunDoneKey, true);
    return changes;
}

std::unique_ptr<ProviderContainer> createAppScope(RootServices services, ProviderObserver *observer)
{
    ContainerOptions options;
    options.overrides = rootOverrides(std::move(services));
    if (observer)
        options.observers.push_back(observer);
    return std::make_unique<ProviderContainer>(std::move(options));
}

ServerAddressChanges startupServerAddresses(const PreferencesStore &store, const StartupEnvironment &env)
{
    return serverAddressChanges(store, [&env](const QString &name) { return env.environmentVariable(name); });
}

void runStartup(StartupEnvironment &env, IntroState &intro, StartupResult &result)
{
    // The toolkit is set up by the caller. Nothing runs before the native bridge: a program without its
    // library stops here.
    env.initNativeBridge();

    // The widget's add-task window is a window of its own: the main window is neither made nor given its geometry.
    const bool widgetMode = env.initialRoute() == routes::widgetAddTask;
    if (env.hasDesktopWindow() && !widgetMode) {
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

    result.preferences = env.preferences();
    PreferencesStore &store = *result.preferences;
    if (result.recorder)
        result.recorder->setStore(&store);

    result.settingsRepository = makeKeeping<SettingsRepository>({result.preferences}, store);
    SettingsModel settings = result.settingsRepository->load();
    // Once a step that ran on has changed the stored settings, the scope reads them again.
    auto reloadSettings = [&result] {
        if (result.scope)
            result.scope->invalidate(settingsProvider);
    };
    if (!settings.timezone) {
        try {
            const QString zone = readLocalTimeZone(env);
            settings = settings.copyWith([&](SettingsModel &s) { s.timezone = zone; });
            env.start([&result, zone, reloadSettings] {
                // Saved on its own: only the zone changes, whatever else was saved meanwhile. A failure
                // leaves the zone unset, so the next start asks again.
                const SettingsRepository &repository = *result.settingsRepository;
                try {
                    repository.save(repository.load().copyWith([&](SettingsModel &s) { s.timezone = zone; }));
                } catch (const std::exception &) {
                    if (result.logger)
                        result.logger->warning(QStringLiteral("The time zone was not stored: ") +
                                                   describeError(std::current_exception()),
                                               startupLogKey);
                    return;
                }
                reloadSettings();
            });
        } catch (const std::exception &) {
            settings = settings.copyWith([](SettingsModel &s) { s.timezone = fallbackTimeZone; });
        }
    }
    result.settings = settings;

    env.loadTimeZoneDatabase();
    result.logger = env.createLogger();
    env.openDatabase(result.logger);
    // Server addresses are never arguments: they live in the database's server rows, which the preferences and
    // the environment may set here. A failure keeps the stored rows; a file another program keeps locked ends
    // start-up with that reason, since the addresses asked for would be skipped without a word (and every later
    // write would wait and fail the same way).
    if (const ServerAddressChanges addresses = startupServerAddresses(store, env); !addresses.isEmpty()) {
        runLogged(*result.logger, QStringLiteral("Server addresses"), [&] {
            try {
                env.storeServerAddresses(addresses);
            } catch (const sql::SqlError &e) {
                if (db::isLockedFailure(e))
                    throw StartupFailure{db::lockedFileError(db::databasePath())};
                throw;
            }
        });
    }
    result.secrets = env.createSecretStore(*result.logger);

    if (widgetMode) {
        makeNotificationService(env, result, settings);
        result.scope = createAppScope(
            {result.preferences, result.settingsRepository, result.logger, AppMode::widget, result.secrets}, nullptr);
        env.runWidgetApplication(*result.scope, settings);
        return;
    }

    CountdownService::init(store, SyncedKeySetup{&syncedPrefsMarker(), result.logger.get()});
    result.countdownsStarted = true;
    UserPrefStore::init(store);
    result.userPrefStoreStarted = true;

    env.start([&result, reloadSettings] {
        // A failure leaves the first-run flag unset, so the next start tries again.
        bool changed = false;
        runLogged(*result.logger, QStringLiteral("First-run defaults"),
                  [&] { changed = applyFirstRunDefaults(*result.preferences, *result.settingsRepository); });
        if (changed)
            reloadSettings();
    });

    NotificationService *service = &makeNotificationService(env, result, settings);

    env.start([weak = std::weak_ptr<NotificationService>(service->shared_from_this())] {
        if (const auto current = weak.lock())
            current->initialize();
    });
    // The home-screen widget has nothing to refresh in this build.
    // The end notifications of running countdowns need the service; a failure costs only those reminders.
    runLogged(*result.logger, QStringLiteral("Countdown notifications"),
              [] { CountdownService::instance().rearmEndNotifications(); });

    runLogged(*result.logger, QStringLiteral("Task reminders"), [&] { env.rearmTaskReminders(*result.logger); });

    intro.load(store);
    result.router = buildAppRouter(intro, env.routePages(), env.initialRoute());
    result.taskLinks = std::make_unique<TaskLinkOpener>(
        *result.router, [&env](std::function<void()> step) { env.afterFrame(std::move(step)); });
    service->attachRouter(result.taskLinks.get());

    result.observer = createProviderLogObserver(result.logger);
    result.localInferServer = env.createLocalInferServer(result.logger);
    result.scope = createAppScope({result.preferences, result.settingsRepository, result.logger, AppMode::normal,
                                   result.secrets, &intro, result.localInferServer},
                                  result.observer.get());
    env.runApplication(*result.scope, settings, *result.router);
}

} // namespace zmk
