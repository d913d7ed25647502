#pragma once

#include "app/shell/app_routes.h"
#include "app/shell/provider_log_observer.h"
#include "app/shell/root_providers.h"
#include "app/shell/shell_settings.h"
#include "app/shell/task_link_opener.h"
#include "app/shell/window_geometry.h"
#include "model/record.h"

#include <functional>
#include <memory>

namespace zmk {

class IntroState;
class Logger;
class PreferencesStore;
class Router;

// The process-wide services start-up creates, one call each, so that the order can be tested with
// fakes. The real environment wraps the window, the preferences file, the database and the QML engine.
class StartupEnvironment
{
public:
    virtual ~StartupEnvironment() = default;

    // Whether the program runs with a desktop window to prepare.
    virtual bool hasDesktopWindow() const = 0;
    virtual WindowManager &windowManager() = 0;
    virtual PreferencesStore &preferences() = 0;
    // The platform's local time-zone name; empty when it answers nothing.
    virtual QString localTimeZoneName() = 0;
    virtual void loadTimeZoneDatabase() = 0;
    virtual std::shared_ptr<Logger> createLogger() = 0;
    // Opens the local database; raises an Error whose message tells the user why it cannot be opened
    // (a file written by a newer version, a damaged file).
    virtual void openDatabase(Logger &logger) = 0;
    // The route the platform launched the program with; empty for the home location.
    virtual QString initialRoute() const = 0;
    // The pages the areas have bound to routes.
    virtual RoutePageRegistry routePages() = 0;
    // Starts a step that runs on while start-up continues (not awaited).
    virtual void start(std::function<void()> step) = 0;
    // Runs a step after the current frame has been drawn.
    virtual void afterFrame(std::function<void()> step) = 0;
    // Runs the application root inside the provider scope.
    virtual void runApplication(ProviderContainer &scope, const ShellSettings &settings, Router &router,
                                TaskLinkOpener &taskLinks) = 0;
};

// What start-up made. It lives as long as the process; after a failure it holds what was made
// before the failing step (the logger, for one).
struct StartupResult
{
    std::unique_ptr<WindowGeometryRecorder> recorder;
    PreferencesStore *preferences = nullptr;
    std::shared_ptr<ShellSettingsRepository> settingsRepository;
    ShellSettings settings;
    std::shared_ptr<Logger> logger;
    std::unique_ptr<TaskLinkOpener> taskLinks;
    std::unique_ptr<Router> router;
    std::shared_ptr<ProviderLogObserver> observer;
    // The provider scope of the main window: the four roots overridden, the log observer attached.
    std::unique_ptr<ProviderContainer> scope;
};

// The provider scope of an entry point: the preferences store, the settings repository, the logger and
// the run mode given; the observer is optional (the widget application has none).
std::unique_ptr<ProviderContainer> createAppScope(PreferencesStore &store,
                                                  std::shared_ptr<ShellSettingsRepository> settings,
                                                  std::shared_ptr<Logger> logger, AppMode mode,
                                                  ProviderObserver *observer);

// The zone of a run whose platform does not say which zone it is in. It is not stored, so that the
// next start asks the platform again.
inline const QString fallbackTimeZone = QStringLiteral("Pacific/Honolulu");
inline const QString firstRunDoneKey = QStringLiteral("is_first_run_done");
inline const QString builtInDayBackground = QStringLiteral("assets/images/zelmarik_day.jpg");
inline const QString builtInNightBackground = QStringLiteral("assets/images/zelmarik_night.jpg");

// The platform's local zone name; ArgumentError "Invalid return from platform getLocalTimezone()"
// when it answers nothing.
QString readLocalTimeZone(StartupEnvironment &env);

// On the first run, gives settings without a light background the built-in day and night images,
// then marks the first run done. A settings record with a light background is left as it is.
void applyFirstRunDefaults(PreferencesStore &store, ShellSettingsRepository &settings);

// Runs start-up in its fixed order. A failing step ends start-up by raising its failure.
void runStartup(StartupEnvironment &env, IntroState &intro, StartupResult &result);

} // namespace zmk
