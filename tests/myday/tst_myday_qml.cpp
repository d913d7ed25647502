// Runs the Qt Quick tests of the day view, the journal, the clipping dialogs, the export notice and the settings page
// (qml/tst_*.qml), offscreen, on the shell's database in a temporary folder. With ZMK_SHOT_DIR set (the Xvfb run),
// the tests that take screenshots save them there.
#include "clipping_fixture.h"
#include "day_fixture.h"
#include "settings_fixture.h"
#include "platform/clipboard.h"
#include "state/engine_scope.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zelmarik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_TaskPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_MyDayPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ProgressPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ClippingPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_DataTransferPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_SettingsPlugin)

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        zmk::testing::DayFixture &fixture = zmk::testing::setUpDayViewProcess();
        fixture.setNow(QStringLiteral("2026-12-31T07:00"));
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "Fixture", &fixture);
        qmlRegisterType<zmk::MemoryClipboard>("Zelmarik.Test", 1, 0, "MemoryClipboard");
        static zmk::testing::ClippingFixture clippings;
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "ClippingFixture", &clippings);
        static zmk::testing::SettingsFixture settings(fixture.scope());
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "SettingsFixture", &settings);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        zmk::setEngineScope(*engine, &zmk::testing::setUpDayViewProcess().pageScope());
        const QString shots = qEnvironmentVariable("ZMK_SHOT_DIR");
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        engine->rootContext()->setContextProperty(QStringLiteral("shotFolder"), shots);
    }
    // Quitting, after the last file's engine has gone: the shell and its scope end as in the program, so what a
    // test left behind is released there.
    void cleanupTestCase() { zmk::testing::tearDownDayViewProcess(); }
};

QUICK_TEST_MAIN_WITH_SETUP(myday_qml, Setup)

#include "tst_myday_qml.moc"
