// Runs the Qt Quick tests (qml/tst_*.qml) of the shell, the shared controls and the plan editor's dialogs,
// offscreen. With ZMK_SHOT_DIR set (the Xvfb run), the tests that take screenshots save them there. The shell's
// database file lies in a temporary home.
#include "app/shell/app_routes.h"
#include "app/ui/app_shell.h"
#include "editor_test_support.h"
#include "plan_edit_test_support.h"
#include "plan_blocks_test_support.h"
#include "state/engine_scope.h"
#include "state/route_ids.h"
#include "support/quick/settle.h"

#include <QDir>
#include <QTemporaryDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zelmarik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_PlanEditPlugin)

class Setup : public QObject
{
    Q_OBJECT
    zmk::StandaloneShell *shell = nullptr;

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        static QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
        // The shell of every test: the shell's own pages, a test-only intro page, a task page that reads its
        // id, and a test editor in the editor frame on the plan editor's route, on an in-memory store.
        shell = new zmk::StandaloneShell([](zmk::RoutePageRegistry &pages) {
            const QString page = QStringLiteral("qrc:/Zelmarik/App/qml/HomePage.qml");
            pages.bindComponent(zmk::routes::intro, page);
            pages.bind(QStringLiteral("/task/:taskPk/edit"), [page](const zmk::RouteMatch &match) {
                zmk::uuidParameter(match, QStringLiteral("taskPk"));
                return zmk::RoutePage{page, {}};
            });
            pages.bindComponent(QStringLiteral("/plan/:planPk/edit"),
                                QUrl::fromLocalFile(QStringLiteral(ZMK_TEST_QML_DIR "/EditorTestPage.qml")).toString());
        });
        zmk::AppShell::setInstance(shell->shell.get());
        zmk::testing::registerEditorTestTypes();
        zmk::testing::registerPlanEditTestTypes();
        zmk::testing::registerPlanBlocksTestTypes();
        zmk::testing::registerQuickTestSupport();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        zmk::setEngineScope(*engine, shell->scope.get());
        const QString shots = qEnvironmentVariable("ZMK_SHOT_DIR");
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        engine->rootContext()->setContextProperty(QStringLiteral("shotFolder"), shots);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(app_qml, Setup)

#include "tst_app_qml.moc"
