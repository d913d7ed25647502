// Runs the Qt Quick tests of the day view and the journal (qml/tst_*.qml), offscreen, on the shell's database in a
// temporary folder.
#include "day_fixture.h"
#include "platform/clipboard.h"
#include "state/engine_scope.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zelmarik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_TaskPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_MyDayPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ProgressPlugin)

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
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        zmk::setEngineScope(*engine, &zmk::testing::setUpDayViewProcess().pageScope());
    }
    // Quitting, after the last file's engine has gone: the shell and its scope end as in the program, so what a
    // test left behind is released there.
    void cleanupTestCase() { zmk::testing::tearDownDayViewProcess(); }
};

QUICK_TEST_MAIN_WITH_SETUP(myday_qml, Setup)

#include "tst_myday_qml.moc"
