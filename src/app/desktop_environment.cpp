#include "app/desktop_environment.h"

#include "app/shell/app_language.h"
#include "app/ui/app_shell.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQuickWindow>
#include <QTimeZone>
#include <QTimer>
#include <cstdio>

namespace zmk {

namespace {

const QUrl mainScene(QStringLiteral("qrc:/Zelmarik/App/qml/Main.qml"));

} // namespace

DesktopEnvironment::DesktopEnvironment(QQmlApplicationEngine &engine, QString initialRoute)
    : m_engine(engine), m_initialRoute(std::move(initialRoute)), m_window([this]() -> QQuickWindow * {
          m_engine.load(mainScene);
          const auto roots = m_engine.rootObjects();
          return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
      })
{
}

DesktopEnvironment::~DesktopEnvironment() = default;

PreferencesStore &DesktopEnvironment::preferences()
{
    if (!m_preferences)
        m_preferences = IniPreferences::openDefault();
    return *m_preferences;
}

QString DesktopEnvironment::localTimeZoneName()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

void DesktopEnvironment::loadTimeZoneDatabase()
{
    // Qt reads the system's zone database on first use; touching it here keeps that out of the first page.
    (void)QTimeZone::isTimeZoneIdAvailable("UTC");
}

std::shared_ptr<Logger> DesktopEnvironment::createLogger()
{
    auto logger = std::make_shared<Logger>(LogLevel::debug);
    logger->addSink(std::make_shared<ConsoleLogSink>());
    logger->addSink(m_logSink);
    return logger;
}

void DesktopEnvironment::openDatabase(Logger &)
{
    // The local database opens here once it exists; a file it cannot open raises with the reason.
}

RoutePageRegistry DesktopEnvironment::routePages()
{
    RoutePageRegistry pages;
    registerShellPages(pages);
    return pages;
}

void DesktopEnvironment::start(std::function<void()> step)
{
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(step));
}

void DesktopEnvironment::afterFrame(std::function<void()> step)
{
    QQuickWindow *window = m_window.window();
    if (!window || !window->isVisible()) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(step));
        return;
    }
    QObject::connect(
        window, &QQuickWindow::frameSwapped, QCoreApplication::instance(),
        [step = std::move(step)] { QTimer::singleShot(0, QCoreApplication::instance(), step); },
        Qt::SingleShotConnection);
    window->requestUpdate();
}

void DesktopEnvironment::runApplication(ProviderContainer &scope, const ShellSettings &, Router &router,
                                        TaskLinkOpener &)
{
    m_shell = std::make_unique<AppShell>(router, *scope.read(settingsRepositoryProvider), m_logSink);
    m_shell->setEngine(&m_engine);
    m_shell->setLogger(scope.read(loggerProvider));
    m_shell->applySettings();
    AppShell::setInstance(m_shell.get());
    if (QQuickWindow *window = m_window.window())
        window->setProperty("shell", QVariant::fromValue(static_cast<QObject *>(m_shell.get())));
    scope.read(loggerProvider)->info(QStringLiteral("Started at %1").arg(router.currentLocation()), QStringLiteral("startup"));
}

void DesktopEnvironment::showStartupFailure(const QString &message, PreferencesStore *store)
{
    std::fprintf(stderr, "Zelmarik cannot start: %s\n", qPrintable(message));
    QQuickWindow *window = m_window.window();
    if (!window) {
        QCoreApplication::exit(1);
        return;
    }
    // The dialog speaks the user's language when the settings could be read.
    if (store && !m_shell) {
        m_failureSettings = std::make_unique<ShellSettingsRepository>(*store);
        m_failureRouter = std::make_unique<Router>();
        m_shell = std::make_unique<AppShell>(*m_failureRouter, *m_failureSettings, m_logSink);
        m_shell->setEngine(&m_engine);
        m_shell->applySettings();
    }
    window->setProperty("startupError", message);
    window->show();
}

} // namespace zmk
