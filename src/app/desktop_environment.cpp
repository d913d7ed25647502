#include "app/desktop_environment.h"

#include "database/damage_watch.h"

#include "app/shell/app_routes.h"
#include "app/ui/app_shell.h"
#include "app/widget/qml/widget_add_task_app.h"
#include "clipping/qml/clipping_pages.h"
#include "pack/qml/pack_pages.h"
#include "plan_edit/qml/plan_edit_pages.h"
#include "database/app_database.h"
#include "platform/secrets/file_secret_store.h"
#include "platform/secrets/keyring_secret_store.h"
#include "service/dbus_notification_backend.h"
#include "service/native_bridge.h"
#include "settings/qml/settings_pages.h"
#include "state/engine_scope.h"
#include "state/providers.h"
#include "progress/qml/progress_pages.h"
#include "account/qml/account_pages.h"
#include "task/myday/my_day_pages.h"
#include "task/myday/startup_duties.h"
#include "task/qml/day_items_context.h"
#include "task/qml/task_pages.h"
#include "task/store/store_task_actions.h"
#include "task/store/task_store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QQuickWindow>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zmk {

namespace {

// Taken while the program's objects are made, before main: the start the first frame's time is told from.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

const QUrl mainScene(QStringLiteral("qrc:/Zelmarik/App/qml/Main.qml"));

} // namespace

DesktopEnvironment::DesktopEnvironment(QQmlApplicationEngine &engine, QString initialRoute)
    : m_engine(engine), m_initialRoute(std::move(initialRoute)), m_window([this]() -> QQuickWindow * {
          m_engine.load(mainScene);
          const auto roots = m_engine.rootObjects();
          return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
      })
{
    // The scene answers whether the window may close now (unsaved changes ask first, Main.qml's mayClose).
    m_window.setCloseGuard([this] {
        QQuickWindow *window = m_window.window();
        QVariant may = true;
        if (window && window->metaObject()->indexOfMethod("mayClose()") >= 0)
            QMetaObject::invokeMethod(window, "mayClose", Q_RETURN_ARG(QVariant, may));
        return may.toBool();
    });
}

DesktopEnvironment::~DesktopEnvironment()
{
    // The engine outlives the run; the pages it makes from now on find no scope.
    setEngineScope(m_engine, nullptr);
    // The day item controls let go of the store and the scope before they end.
    if (m_taskStore) {
        DayItemsContext &items = *DayItemsContext::instance();
        items.setActions(nullptr);
        items.detachScope();
        items.setRouter(nullptr);
    }
}

QQuickWindow *DesktopEnvironment::window() const
{
    return m_widgetApp ? m_widgetApp->window() : m_window.window();
}

void DesktopEnvironment::initNativeBridge()
{
    zmk::initNativeBridge();
}

std::shared_ptr<PreferencesStore> DesktopEnvironment::preferences()
{
    if (!m_preferences)
        m_preferences = IniPreferences::openDefault();
    return m_preferences;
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
    // The terminal shows info and above (ZMK_LOG=debug, verbose, warning, … changes that); the in-app viewer keeps
    // debug records as well.
    const LogLevel terminal = terminalLogLevel(qEnvironmentVariable("ZMK_LOG"));
    auto logger = std::make_shared<Logger>(std::min(terminal, LogLevel::debug));
    logger->addSink(std::make_shared<ConsoleLogSink>(terminal));
    logger->addSink(m_logSink);
    return logger;
}

void DesktopEnvironment::openDatabase(const std::shared_ptr<Logger> &logger)
{
    // Opens (creates or upgrades) the file now, so that a file this program cannot use stops start-up
    // with its reason instead of failing the first page.
    // Listening before the first statement: a damaged page met by any query is told to the user once.
    db::DamageWatch::instance();
    db::AppDatabase &database = db::AppDatabase::instance();
    database.setLogger(logger);
    database.connection();
    logger->info(QStringLiteral("Database %1").arg(database.path()), QStringLiteral("startup"));
}

std::optional<QString> DesktopEnvironment::environmentVariable(const QString &name) const
{
    const QByteArray variable = name.toLatin1();
    if (!qEnvironmentVariableIsSet(variable.constData()))
        return std::nullopt;
    return qEnvironmentVariable(variable.constData());
}

void DesktopEnvironment::storeServerAddresses(const ServerAddressChanges &changes)
{
    zmk::storeServerAddresses(db::AppDatabase::instance(), changes);
}

std::shared_ptr<SecretStore> DesktopEnvironment::createSecretStore(Logger &logger)
{
    return openPlatformSecretStore(FileSecretStore::defaultPath(), &logger);
}

std::shared_ptr<LocalInferServer> DesktopEnvironment::createLocalInferServer(const std::shared_ptr<Logger> &logger)
{
    const QString dataFolder = QFileInfo(db::AppDatabase::instance().path()).absolutePath();
    return std::make_shared<LocalInferServer>(LocalInferServer::bundledProgram(),
                                              LocalInferServer::logPathIn(dataFolder), logger);
}

void DesktopEnvironment::rearmTaskReminders(Logger &logger)
{
    const int scheduled = TaskStore(db::AppDatabase::instance()).rearmTaskReminders();
    logger.info(QStringLiteral("Task reminders scheduled: %1").arg(scheduled), QStringLiteral("startup"));
}

std::unique_ptr<NotificationBackend> DesktopEnvironment::createNotificationBackend(Logger &logger)
{
    return std::make_unique<DbusNotificationBackend>(&logger);
}

RoutePageRegistry DesktopEnvironment::routePages()
{
    RoutePageRegistry pages = appRoutePages();
    registerShellPages(pages);
    registerMyDayRoutes(pages);
    registerTaskRoutes(pages, []() -> db::AppDatabase & { return db::AppDatabase::instance(); });
    registerPlanEditRoutes(pages, []() -> db::AppDatabase & { return db::AppDatabase::instance(); });
    registerProgressRoutes(pages);
    registerSettingsRoutes(pages);
    registerClippingRoutes(pages);
    registerPackRoutes(pages);
    registerAccountRoutes(pages);
    return pages;
}

void DesktopEnvironment::start(std::function<void()> step)
{
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(step));
}

void DesktopEnvironment::afterFrame(std::function<void()> step)
{
    QQuickWindow *window = m_window.window();
    // The window is shown by a step of start-up that runs after this one is asked for: a step left to the first
    // frame waits for that frame, not only for the window to be visible, or it would run before the frame and
    // delay it.
    const bool beforeFirstFrame = window && !m_firstFrameShown;
    if (!window || (!window->isVisible() && !beforeFirstFrame)) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(step));
        return;
    }
    QObject::connect(
        window, &QQuickWindow::frameSwapped, QCoreApplication::instance(),
        [step = std::move(step)] { QTimer::singleShot(0, QCoreApplication::instance(), step); },
        Qt::SingleShotConnection);
    if (window->isVisible())
        window->requestUpdate();
}

void DesktopEnvironment::runApplication(ProviderContainer &scope, const SettingsModel &, Router &router)
{
    const std::shared_ptr<Logger> logger = scope.read(loggerProvider);
    m_shell = std::make_unique<AppShell>(router, scope, m_logSink);
    m_shell->setEngine(&m_engine);
    m_shell->setLogger(logger);
    m_shell->applySettings();
    AppShell::setInstance(m_shell.get());
    setEngineScope(m_engine, &scope);
    bindDayItems(scope, router, logger);
    if (QQuickWindow *window = m_window.window())
        window->setProperty("shell", QVariant::fromValue(static_cast<QObject *>(m_shell.get())));
    logger->info(QStringLiteral("Started at %1").arg(router.currentLocation()), QStringLiteral("startup"));
    // How long the window took to show the started program: the start-up figure bench/startup_footprint.sh reads.
    // Connected before the steps left to the first frame, so that it is told before they run.
    if (QQuickWindow *window = m_window.window()) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, QCoreApplication::instance(),
            [this, logger] {
                m_firstFrameShown = true;
                const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - g_processStart);
                logger->info(QStringLiteral("First frame %1 ms after the start").arg(elapsed.count()),
                             QStringLiteral("startup"));
            },
            Qt::SingleShotConnection);
    }
    m_duties = std::make_unique<StartupDuties>(scope);
    m_duties->schedule([this](std::function<void()> duties) { afterFrame(std::move(duties)); });
    // The open read only the schema: the whole file is checked once the window shows, on a thread of its own.
    afterFrame([] { db::DamageWatch::instance().startQuickCheck(db::AppDatabase::instance().path()); });
}

void DesktopEnvironment::runWidgetApplication(ProviderContainer &scope, const SettingsModel &settings)
{
    m_widgetApp = std::make_unique<WidgetAddTaskApp>(m_engine, scope, settings);
    scope.read(loggerProvider)->info(QStringLiteral("Started the add-task window"), QStringLiteral("startup"));
}

void DesktopEnvironment::bindDayItems(ProviderContainer &scope, Router &router, const std::shared_ptr<Logger> &logger)
{
    // The day item controls start their operations on the task store; a failed one is logged, and the lists show
    // what the store did.
    m_taskStore = std::make_unique<TaskStore>(db::AppDatabase::instance());
    DayItemsContext &items = *DayItemsContext::instance();
    items.setLogger(logger);
    items.setRouter(&router);
    items.attachScope(scope);
    items.setActions(std::make_shared<StoreTaskActions>(*m_taskStore, [logger](const QString &message) {
        logger->warning(message, QStringLiteral("dayItems"));
    }));
}

void DesktopEnvironment::showStartupFailure(const QString &message, const StartupResult &result)
{
    std::fprintf(stderr, "Zelmarik cannot start: %s\n", qPrintable(message));
    // A failure before the window step (the native library) still gets its dialog.
    m_window.ensureInitialized();
    QQuickWindow *window = m_window.window();
    if (!window) {
        QCoreApplication::exit(1);
        return;
    }
    // The dialog speaks the user's language when the settings could be read.
    if (result.preferences && !m_shell) {
        std::shared_ptr<Logger> logger = result.logger ? result.logger : createLogger();
        m_failureScope =
            createAppScope({result.preferences, result.settingsRepository, logger, AppMode::normal}, nullptr);
        m_failureRouter = std::make_unique<Router>();
        m_shell = std::make_unique<AppShell>(*m_failureRouter, *m_failureScope, m_logSink);
        m_shell->setEngine(&m_engine);
        m_shell->applySettings();
    }
    window->setProperty("startupError", message);
    window->show();
}

} // namespace zmk
