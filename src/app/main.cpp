#include "app/desktop_environment.h"
#include "state/intro_state.h"
#include "app/ui/app_shell.h"
#include "platform/app_version.h"
#include "platform/errors.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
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

} // namespace

int main(int argc, char *argv[])
{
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
    parser.process(app);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // What start-up makes outlives the environment, whose application root uses it.
    zmk::StartupResult result;
    zmk::DesktopEnvironment env(engine, parser.value(routeOption));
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
