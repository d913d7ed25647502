#include "app/desktop_environment.h"
#include "state/intro_state.h"
#include "app/ui/app_shell.h"
#include "platform/app_version.h"
#include "app/widget/home_widget.h"
#include "database/app_database.h"
#include "platform/errors.h"
#include "platform/preferences.h"
#include "platform/secrets/file_secret_store.h"
#include "platform/secrets/keyring_secret_store.h"
#include "service/background_context.h"
#include "service/dbus_notification_backend.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QCoroTask>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelmarik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ClippingPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_DataTransferPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_MyDayPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_PackPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_PlanEditPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ProgressPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_TaskPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_WidgetPlugin)

namespace {

// ZMK_SCREENSHOT=FILE makes the program save its window to FILE once it has been shown, then quit;
// with ZMK_SCREENSHOT_DRAWER=1 the navigation drawer is opened first; ZMK_SCREENSHOT_DELAY=MS waits
// that long (2500 by default), so that a page that loads first shows what it loaded. The screenshot test and the
// developers' look at the running program use it.
void scheduleScreenshot(zmk::DesktopEnvironment &env)
{
    const QString path = qEnvironmentVariable("ZMK_SCREENSHOT");
    if (path.isEmpty())
        return;
    if (qEnvironmentVariableIntValue("ZMK_SCREENSHOT_DRAWER") == 1) {
        QTimer::singleShot(1200, QCoreApplication::instance(), [] {
            if (auto *shell = zmk::AppShell::instance())
                shell->openDrawer();
        });
    }
    const int delay = qEnvironmentVariableIsSet("ZMK_SCREENSHOT_DELAY") ? qEnvironmentVariableIntValue("ZMK_SCREENSHOT_DELAY")
                                                                       : 2500;
    QTimer::singleShot(delay, QCoreApplication::instance(), [&env, path] {
        QQuickWindow *window = env.window();
        const bool saved = window && window->grabWindow().save(path);
        QCoreApplication::exit(saved ? 0 : 2);
    });
}

// The home-screen widget's action in a process of its own: the database file and the preferences file of the
// installation, the desktop's notifications; ends when the action and its sync have.
int runWidgetAction(const QString &action)
{
    zmk::DbusNotificationBackend backend;
    // Opening the installation's database (made or upgraded as the program does) names its file.
    zmk::db::AppDatabase::instance().connection();
    zmk::BackgroundContext context({zmk::IniPreferences::defaultPath(), zmk::db::databasePath()}, backend);
    const std::shared_ptr<zmk::SecretStore> secrets =
        zmk::openPlatformSecretStore(zmk::FileSecretStore::defaultPath(), nullptr);
    const bool done = QCoro::waitFor(zmk::homeWidgetBackgroundCallback(action, context, secrets));
    return done ? 0 : 1;
}

// The scene graph packs small images (our icons) into one texture whose size follows the window: 2048 x 1024 for
// the default window, 8 MB held from the first icon on, of which the icons fill a few hundred kilobytes. A quarter
// of that holds every icon the pages show; larger images get a texture of their own, as before. A size given in
// the environment still wins.
void limitTextureAtlas()
{
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH"))
        qputenv("QSG_ATLAS_WIDTH", "1024");
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT"))
        qputenv("QSG_ATLAS_HEIGHT", "512");
}

} // namespace

int main(int argc, char *argv[])
{
    limitTextureAtlas();
    // A QApplication, not a QGuiApplication: the QML chart types need the widgets module.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmarik"));
    QApplication::setOrganizationName(QStringLiteral("Zelmarik"));
    QApplication::setApplicationVersion(zmk::appVersion());
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption routeOption(QStringLiteral("route"), QStringLiteral("The location to open."),
                                         QStringLiteral("path"));
    parser.addOption(routeOption);
    const QCommandLineOption widgetActionOption(
        QStringLiteral("widget-action"),
        QStringLiteral("Runs an action of the home-screen widget (\"toggle-task?uuid=ID\") and ends."),
        QStringLiteral("action"));
    parser.addOption(widgetActionOption);
    const QCommandLineOption widgetAddTaskOption(
        QStringLiteral("widget-add-task"),
        QStringLiteral("Opens the home-screen widget's window that adds a task for today, and ends with it."));
    parser.addOption(widgetAddTaskOption);
    parser.process(app);
    if (parser.isSet(widgetActionOption))
        return runWidgetAction(parser.value(widgetActionOption));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // What start-up makes outlives the environment, whose application root uses it.
    zmk::StartupResult result;
    const QString route = parser.isSet(widgetAddTaskOption) ? zmk::routes::widgetAddTask : parser.value(routeOption);
    zmk::DesktopEnvironment env(engine, route);
    try {
        zmk::runStartup(env, zmk::IntroState::instance(), result);
    } catch (const std::exception &e) {
        const auto *error = dynamic_cast<const zmk::Error *>(&e);
        const QString message = error ? error->message() : QString::fromUtf8(e.what());
        if (result.logger)
            result.logger->critical(message, QStringLiteral("startup"));
        env.showStartupFailure(message, result);
    }
    if (!env.window())
        return 1;
    scheduleScreenshot(env);
    return app.exec();
}
