// Runs the Qt Quick tests of the day view, the journal, the clipping dialogs, the export notice, the settings page,
// the progress pages, the search page, the relationship section and the plan cards (qml/tst_*.qml), offscreen, on the
// shell's database in a temporary folder. With ZMK_SHOT_DIR set (the Xvfb run), the tests that take screenshots save
// them there.
#include "account_fixture.h"
#include "clipping_fixture.h"
#include "day_fixture.h"
#include "editor_fixture.h"
#include "conflict_fixture.h"
#include "item_fixture.h"
#include "pack_fixture.h"
#include "progress_fixture.h"
#include "settings_fixture.h"
#include "platform/clipboard.h"
#include "platform/recording_screen_port.h"
#include "state/engine_scope.h"
#include "support/quick/settle.h"
#include "sync_fixture.h"

#include <QApplication>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Zelmarik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_TaskPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_MyDayPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ProgressPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ClippingPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_PlanEditPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_DataTransferPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_PackPlugin)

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
        static zmk::testing::ItemFixture items(fixture.scope());
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "ItemFixture", &items);
        static zmk::testing::ProgressFixture progress(fixture.scope());
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "ProgressFixture", &progress);
        qmlRegisterType<zmk::RecordingScreenPort>("Zelmarik.Test", 1, 0, "RecordingScreenPort");
        static zmk::testing::SettingsFixture settings(fixture.scope());
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "SettingsFixture", &settings);
        static zmk::testing::PackFixture packs(fixture.scope());
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "PackFixture", &packs);
        static zmk::testing::EditorFixture editors(fixture.scope());
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "EditorFixture", &editors);
        static zmk::testing::AccountFixture account(fixture.scope());
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "AccountFixture", &account);
        static zmk::testing::SyncFixture syncs(fixture.pageScope());
        m_syncs = &syncs;
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "SyncFixture", &syncs);
        static zmk::testing::ConflictFixture conflicts;
        qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "ConflictFixture", &conflicts);
        zmk::testing::registerQuickTestSupport();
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
    void cleanupTestCase()
    {
        // The sync fixture's scope lies below the page scope, which ends with the process's shell.
        if (m_syncs)
            m_syncs->release();
        zmk::testing::tearDownDayViewProcess();
    }

private:
    zmk::testing::SyncFixture *m_syncs = nullptr;
};

int main(int argc, char **argv)
{
    // A QApplication, as in the program: the QML chart types need the widgets module.
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "myday_qml", nullptr, &setup);
}

#include "tst_myday_qml.moc"
