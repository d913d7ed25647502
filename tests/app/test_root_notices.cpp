// The application root tells once per run, in its message area, that reminders cannot reach the user when the
// run's notification facility has nobody to show them.
#include "app/ui/app_shell.h"
#include "service/local_notifications.h"
#include "service/recording_notification_backend.h"

#include "support/gui_application.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelmarik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)

using namespace zmk;
using zmk::test::ensureGuiApplication;

namespace {

QString messageShownBy(QQmlEngine &engine)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Zelmarik/App/qml/AppRoot.qml")));
    std::unique_ptr<QObject> root(component.create());
    EXPECT_TRUE(root) << component.errorString().toStdString();
    if (!root)
        return {};
    QObject *messages = root->findChild<QObject *>(QStringLiteral("snackBars"));
    EXPECT_NE(messages, nullptr);
    QTest::qWaitFor([&] { return !messages->property("currentText").toString().isEmpty(); }, 500);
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
