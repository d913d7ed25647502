#pragma once

#include "app/shell/startup.h"
#include "app/ui/quick_window_manager.h"
#include "platform/router/router.h"
#include "platform/logger.h"
#include "platform/preferences.h"

#include <QQmlApplicationEngine>
#include <memory>

namespace zmk {

class AppShell;

// Start-up on the desktop: the QML window, the preferences file in the configuration folder,
// the system's zone, the console and in-memory logs.
class DesktopEnvironment final : public StartupEnvironment
{
public:
    DesktopEnvironment(QQmlApplicationEngine &engine, QString initialRoute);
    ~DesktopEnvironment() override;

    bool hasDesktopWindow() const override { return true; }
    WindowManager &windowManager() override { return m_window; }
    PreferencesStore &preferences() override;
    QString localTimeZoneName() override;
    void loadTimeZoneDatabase() override;
    std::shared_ptr<Logger> createLogger() override;
    void openDatabase(Logger &logger) override;
    QString initialRoute() const override { return m_initialRoute; }
    RoutePageRegistry routePages() override;
    void start(std::function<void()> step) override;
    void afterFrame(std::function<void()> step) override;
    void runApplication(ProviderContainer &scope, const ShellSettings &settings, Router &router,
                        TaskLinkOpener &taskLinks) override;

    // Shows why start-up stopped, in the window when there is one.
    void showStartupFailure(const QString &message, PreferencesStore *store);
    QQuickWindow *window() const { return m_window.window(); }

private:
    QQmlApplicationEngine &m_engine;
    QString m_initialRoute;
    QuickWindowManager m_window;
    std::unique_ptr<IniPreferences> m_preferences;
    std::shared_ptr<MemoryLogSink> m_logSink = std::make_shared<MemoryLogSink>();
    std::unique_ptr<ShellSettingsRepository> m_failureSettings;
    std::unique_ptr<Router> m_failureRouter;
    std::unique_ptr<AppShell> m_shell;
};

} // namespace zmk
