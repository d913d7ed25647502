// The application root tells once per run, in its message area, that reminders cannot reach the user when the
// run's notification facility has nobody to show them.
#include "app/ui/app_shell.h"
#include "database/damage_watch.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "service/local_notifications.h"
#include "service/recording_notification_backend.h"

#include "support/gui_application.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QJSValue>
#include <QQmlEngine>
#include <QFile>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelmarik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)

using namespace zmk;
using zmk::test::ensureGuiApplication;

namespace {

// The root tells its notices from calls it queues with Qt.callLater when it is complete. A call queued after the
// root's is run after them, so once it has run the root has said whatever it was going to say.
QString messageShownBy(QQmlEngine &engine)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Zelmarik/App/qml/AppRoot.qml")));
    std::unique_ptr<QObject> root(component.create());
    EXPECT_TRUE(root) << component.errorString().toStdString();
    if (!root)
        return {};
    QObject *messages = root->findChild<QObject *>(QStringLiteral("snackBars"));
    EXPECT_NE(messages, nullptr);
    if (!messages)
        return {};
    QJSValue afterTheRoot = engine.evaluate(QStringLiteral(
        "(function() { var mark = { ran: false }; Qt.callLater(function() { mark.ran = true }); return mark })()"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return afterTheRoot.property(QStringLiteral("ran")).toBool(); }, 10000));
    return messages->property("currentText").toString();
}

} // namespace

TEST(RootNotices, NotificationsThatCannotReachTheUserAreToldOncePerRun)
{
    ensureGuiApplication();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    RecordingNotificationBackend backend;
    backend.setSetUpResult(false);
    LocalNotifications facility(backend);
    ScopedLocalNotifications useIt(facility);

    StandaloneShell shell;
    AppShell::setInstance(shell.shell.get());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    // Available so far: nothing to tell.
    EXPECT_EQ(messageShownBy(engine), QString());
    EXPECT_FALSE(shell.shell->notificationsUnavailable());

    // The set-up finds nobody: the root that is shown tells it, and no later one does.
    EXPECT_FALSE(facility.initialize(NotificationSetup{QStringLiteral("Zelmarik"), {}, {}, std::nullopt}, {}));
    EXPECT_TRUE(shell.shell->notificationsUnavailable());
    EXPECT_EQ(messageShownBy(engine), QStringLiteral("Notifications are not available"));
    EXPECT_EQ(messageShownBy(engine), QString());
    AppShell::setInstance(nullptr);
}

// A query that meets a damaged page of the database file is told once per run, in a notice that stays until it is
// closed: that the file is damaged, where it is, and that a full export may save what can be read.
TEST(RootNotices, ADamagedDatabaseFileIsToldOncePerRun)
{
    ensureGuiApplication();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    StandaloneShell shell;
    AppShell::setInstance(shell.shell.get());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const auto dialogOf = [&](const std::unique_ptr<QObject> &root) {
        return root ? root->findChild<QObject *>(QStringLiteral("databaseDamageDialog")) : nullptr;
    };
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Zelmarik/App/qml/AppRoot.qml")));
    {
        std::unique_ptr<QObject> root(component.create());
        ASSERT_TRUE(dialogOf(root));
        EXPECT_EQ(dialogOf(root)->property("text").toString(), QString());
    }

    // A file whose pages after the schema are overwritten: it opens, reading its rows fails.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.db"));
    {
        sql::Connection c(path);
        c.execute(QStringLiteral("CREATE TABLE t (x BLOB)"));
        for (int i = 0; i < 200; ++i)
            c.execute(QStringLiteral("INSERT INTO t VALUES (randomblob(1000))"));
    }
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(4 * 4096);
        f.write(QByteArray(4 * 4096, char(0x5a)));
    }
    sql::Connection damaged(path);
    EXPECT_THROW(damaged.select(QStringLiteral("SELECT sum(length(x)) FROM t")), sql::SqlError);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.shell->databaseDamaged(); }, 5000));

    // The root shown now tells it (the dialog holds the notice; out of a window it cannot open on screen).
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOf(root)->property("text").toString().isEmpty(); }, 5000));
    const QString text = dialogOf(root)->property("text").toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The database file "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("is damaged"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Make a full export now"))) << text.toStdString();
    // Told once: the notice is taken, so a later root has nothing to say.
    EXPECT_EQ(shell.shell->takeDamageNotice(), QString());
    AppShell::setInstance(nullptr);
}
