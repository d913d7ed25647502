#pragma once

#include "app/shell/startup.h"
#include "app/ui/quick_window_manager.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/router/router.h"

#include <QQmlApplicationEngine>
#include <memory>

namespace zmk {

class StartupDuties;

class AppShell;
class TaskStore;
class WidgetAddTaskApp;

// Start-up on the desktop: the native library beside the program, the QML window, the preferences file in
// the configuration folder, the system's zone, the console and in-memory logs, the database in the data
// folder and the desktop notifications over D-Bus.
class DesktopEnvironment final : public StartupEnvironment
{
public:
    DesktopEnvironment(QQmlApplicationEngine &engine, QString initialRoute);
    ~DesktopEnvironment() override;

    void initNativeBridge() override;
    bool hasDesktopWindow() const override { return true; }
    WindowManager &windowManager() override { return m_window; }
    std::shared_ptr<PreferencesStore> preferences() override;
    QString localTimeZoneName() override;
    void loadTimeZoneDatabase() override;
    std::shared_ptr<Logger> createLogger() override;
    void openDatabase(const std::shared_ptr<Logger> &logger) override;
    std::optional<QString> environmentVariable(const QString &name) const override;
    void storeServerAddresses(const ServerAddressChanges &changes) override;
    std::shared_ptr<SecretStore> createSecretStore(Logger &logger) override;
    // zelmarik-inferd beside the executable, its log in the data folder beside the database.
    std::shared_ptr<LocalInferServer> createLocalInferServer(const std::shared_ptr<Logger> &logger) override;
    void rearmTaskReminders(Logger &logger) override;
    std::unique_ptr<NotificationBackend> createNotificationBackend(Logger &logger) override;
    QString initialRoute() const override { return m_initialRoute; }
    RoutePageRegistry routePages() override;
    void start(std::function<void()> step) override;
    void afterFrame(std::function<void()> step) override;
    void runApplication(ProviderContainer &scope, const SettingsModel &settings, Router &router) override;
    void runWidgetApplication(ProviderContainer &scope, const SettingsModel &settings) override;

    // Shows why start-up stopped, in the window when there is one, in the user's language when the
    // preferences could be read.
    void showStartupFailure(const QString &message, const StartupResult &result);
    // The main window, or the add-task window of the widget mode.
    QQuickWindow *window() const;

private:
    void bindDayItems(ProviderContainer &scope, Router &router, const std::shared_ptr<Logger> &logger);

    QQmlApplicationEngine &m_engine;
    QString m_initialRoute;
    QuickWindowManager m_window;
    std::shared_ptr<PreferencesStore> m_preferences;
    std::shared_ptr<MemoryLogSink> m_logSink = std::make_shared<MemoryLogSink>();
    // The scope and router of the failure dialog, when start-up stopped before the application ran.
    std::unique_ptr<ProviderContainer> m_failureScope;
    std::unique_ptr<Router> m_failureRouter;
    std::unique_ptr<AppShell> m_shell;
    // The work left to the first frame; once per run.
    std::unique_ptr<StartupDuties> m_duties;
    // Whether the main window has drawn its first frame; until it has, afterFrame waits for that frame.
    bool m_firstFrameShown = false;
    // The store behind the day item controls' actions.
    std::unique_ptr<TaskStore> m_taskStore;
    // The widget mode's application, in place of the shell.
    std::unique_ptr<WidgetAddTaskApp> m_widgetApp;
};

} // namespace zmk
