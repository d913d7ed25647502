#pragma once

#include "app/shell/app_routes.h"
#include "app/shell/provider_log_observer.h"
#include "app/shell/task_link_opener.h"
#include "app/shell/window_geometry.h"
#include "app/state/catalogue.h"
#include "service/local_notifications.h"
#include "service/notification_backend.h"
#include "platform/secrets/secret_store.h"
#include "settings/background_images.h"
#include "settings/server_config.h"
#include "settings/settings_model.h"
#include "settings/settings_repository.h"

#include <functional>
#include <memory>

namespace zmk {

class IntroState;
class Logger;
class PreferencesStore;
class Router;

// The platform's side of start-up, one call each, so that the order can be tested with fakes. The real
// environment wraps the native library, the window, the preferences file, the database, the desktop
// notifications and the QML engine. The services that are the same everywhere (settings, countdowns, the
// synced-preference store, the notification service, the router, the provider scope) start-up makes itself.
class StartupEnvironment
{
public:
    virtual ~StartupEnvironment() = default;

    // Loads the native inference library; raises with the loader's reason when it cannot.
    virtual void initNativeBridge() = 0;
    // Whether the program runs with a desktop window to prepare.
    virtual bool hasDesktopWindow() const = 0;
    virtual WindowManager &windowManager() = 0;
    // The installation's preferences store.
    virtual std::shared_ptr<PreferencesStore> preferences() = 0;
    // The platform's local time-zone name; empty when it answers nothing.
    virtual QString localTimeZoneName() = 0;
    virtual void loadTimeZoneDatabase() = 0;
    virtual std::shared_ptr<Logger> createLogger() = 0;
    // Opens the local database; raises an Error whose message tells the user why it cannot be opened
    // (a file written by a newer version, a damaged file). The database logs its own notices on `logger`.
    virtual void openDatabase(const std::shared_ptr<Logger> &logger) = 0;
    // The value of an environment variable of the process, none when it is not set.
    virtual std::optional<QString> environmentVariable(const QString &name) const = 0;
    // Writes server addresses into the opened database's server rows.
    virtual void storeServerAddresses(const ServerAddressChanges &changes) = 0;
    // The store of the account and sync secrets (the keyring, else an owner-only file).
    virtual std::shared_ptr<SecretStore> createSecretStore(Logger &logger) = 0;
    // The platform's notification backend.
    virtual std::unique_ptr<NotificationBackend> createNotificationBackend(Logger &logger) = 0;
    // Schedules again the task reminders the stored tasks hold (in-process timers do not outlive the program).
    virtual void rearmTaskReminders(Logger &logger) = 0;
    // The route the platform launched the program with; empty for the home location.
    virtual QString initialRoute() const = 0;
    // The pages the areas have bound to routes.
    virtual RoutePageRegistry routePages() = 0;
    // Starts a step that runs on while start-up continues (not awaited).
    virtual void start(std::function<void()> step) = 0;
    // Runs a step after the current frame has been drawn.
    virtual void afterFrame(std::function<void()> step) = 0;
    // Runs the application root inside the provider scope; `settings` is the record start-up loaded.
    virtual void runApplication(ProviderContainer &scope, const SettingsModel &settings, Router &router) = 0;
    // The inference server that comes with the program, for the main window's scope; none where there is none.
    virtual std::shared_ptr<LocalInferServer> createLocalInferServer(const std::shared_ptr<Logger> &logger)
    {
        (void)logger;
        return nullptr;
    }
    // Runs the home-screen widget's add-task window (launch route "/widget-add-task") inside the widget-mode scope,
    // in place of the application root; `settings` is the record start-up loaded.
    virtual void runWidgetApplication(ProviderContainer &scope, const SettingsModel &settings) = 0;
};

// What start-up made. It lives as long as the process; after a failure it holds what was made before the
// failing step (the logger, for one). Its end drops the process-wide services start-up created, in the
// reverse order, so that none of them outlives the store or the facility it works on.
struct StartupResult
{
    StartupResult() = default;
    ~StartupResult();
    StartupResult(const StartupResult &) = delete;
    StartupResult &operator=(const StartupResult &) = delete;

    std::unique_ptr<WindowGeometryRecorder> recorder;
    std::shared_ptr<PreferencesStore> preferences;
    std::shared_ptr<SettingsRepository> settingsRepository;
    // The settings of this run: the stored ones with the time zone filled in.
    SettingsModel settings;
    std::shared_ptr<Logger> logger;
    std::shared_ptr<SecretStore> secrets;
    // The main window's bundled inference server (StartupEnvironment::createLocalInferServer); stopped with it.
    std::shared_ptr<LocalInferServer> localInferServer;
    bool countdownsStarted = false;
    bool userPrefStoreStarted = false;
    // The process's notification facility, over the platform's backend.
    std::unique_ptr<NotificationBackend> notificationBackend;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<Router> router;
    // The router's side of opening a task from a notification; handed to the notification service.
    std::unique_ptr<TaskLinkOpener> taskLinks;
    std::shared_ptr<ProviderLogObserver> observer;
    // The provider scope of the main window: the four roots overridden, the log observer attached.
    std::unique_ptr<ProviderContainer> scope;
};

// The provider scope of an entry point: the roots of `services`, and the observer when there is one
// (the widget application has none).
std::unique_ptr<ProviderContainer> createAppScope(RootServices services, ProviderObserver *observer);

// The zone of a run whose platform does not say which zone it is in. It is not stored, so that the
// next start asks the platform again.
inline const QString fallbackTimeZone = QStringLiteral("Pacific/Honolulu");
inline const QString firstRunDoneKey = QStringLiteral("is_first_run_done");

// The platform's local zone name; ArgumentError "Invalid return from platform getLocalTimezone()"
// when it answers nothing.
QString readLocalTimeZone(StartupEnvironment &env);

// On the first run, gives settings without a light background the built-in day and night images,
// then marks the first run done. A settings record with a light background is left as it is. Returns
// whether the stored settings changed.
bool applyFirstRunDefaults(PreferencesStore &store, const SettingsRepository &settings);

// The server addresses of this start: the preferences "server_account_url", "server_sync_url",
// "server_sync_app_id" and "server_infer_url" when present, the environment variables ZMK_ACCOUNT_SERVER,
// ZMK_SYNC_SERVER, ZMK_SYNC_APP_ID and ZMK_INFER_SERVER winning over them; an empty value clears a row's.
ServerAddressChanges startupServerAddresses(const PreferencesStore &store, const StartupEnvironment &env);

// Runs start-up in its fixed order. A failing step ends start-up by raising its failure. Launched with the route
// "/widget-add-task", it runs the widget's add-task application after the database and the secrets: no main window
// is prepared (its stored geometry belongs to the main window), no countdowns, synced-preference store, intro state
// or router are made, and the scope has the mode widget and no observer. The notification facility and service are
// made there too, unstarted: a task added with a reminder schedules it, and keeps the id the main window re-arms.
void runStartup(StartupEnvironment &env, IntroState &intro, StartupResult &result);

} // namespace zmk
