// Runs the Qt Quick tests (qml/tst_*.qml) of the shell and the shared controls, offscreen. With ZMK_SHOT_DIR set
// (the Xvfb run), the tests that take screenshots save them there.
#include "app/shell/app_routes.h"
#include "app/ui/app_shell.h"
#include "editor_test_support.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zelmarik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        // The shell of every test: the shell's own pages, a test-only intro page, a task page that reads its
        // id, and a test editor in the editor frame on the plan editor's route, on an in-memory store.
        static auto *shell = new zmk::StandaloneShell([](zmk::RoutePageRegistry &pages) {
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
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        const QString shots = qEnvironmentVariable("ZMK_SHOT_DIR");
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        engine->rootContext()->setContextProperty(QStringLiteral("shotFolder"), shots);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(app_qml, Setup)

#include "tst_app_qml.moc"
