#include "fake_notification_server.h"
#include "notification_test_helpers.h"
#include "service/dbus_notification_backend.h"
#include "service/notification_payload.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zmk;
using namespace zmk::test;

namespace {

const Zone berlin = Zone::named(QStringLiteral("Europe/Berlin"));
constexpr int waitLimitMillis = 5000;

// A session bus of the test's own: a dbus-daemon listening in a temporary folder, with a configuration
// that lets anyone own any name and starts no services. Its address becomes this process's session bus.
class PrivateSessionBus
{
public:
    // False when the bus could not be started; `error` says why.
    bool start(QString &error)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            error = QStringLiteral("dbus-daemon is not installed");
            return false;
        }
        if (!m_dir.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        const QString config = m_dir.filePath(QStringLiteral("session.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("cannot write the bus configuration");
            return false;
        }
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();

        m_daemon.setProgram(daemon);
        m_daemon.setArguments(
            {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"), QStringLiteral("--nofork")});
        m_daemon.start();
        if (!m_daemon.waitForStarted(waitLimitMillis)) {
            error = QStringLiteral("dbus-daemon did not start");
            return false;
        }
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(waitLimitMillis)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_address.isEmpty()) {
            error =
                QStringLiteral("dbus-daemon printed no address: ") + QString::fromUtf8(m_daemon.readAllStandardError());
            return false;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        return true;
    }

    ~PrivateSessionBus()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(waitLimitMillis))
                m_daemon.kill();
        }
    }

    const QString &address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

const QString serverConnection = QStringLiteral("fake-notification-server");

// One bus for the whole run: the process's session bus connection is made once and kept.
class DbusNotificationsTest : public NotificationFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_bus = new PrivateSessionBus;
        if (!s_bus->start(s_unavailable))
            s_unavailable = s_unavailable.isEmpty() ? QStringLiteral("no private bus") : s_unavailable;
    }

    static void TearDownTestSuite()
    {
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override
    {
        if (!s_unavailable.isEmpty())
            GTEST_SKIP() << s_unavailable.toStdString();
        m_serverBus = QDBusConnection::connectToBus(s_bus->address(), serverConnection);
        ASSERT_TRUE(m_serverBus.isConnected());
        ASSERT_TRUE(server.registerOn(m_serverBus));
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }

    void TearDown() override
    {
        NotificationService::reset();
        if (m_serverBus.isConnected()) {
            m_serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
            m_serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        }
        m_serverBus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(serverConnection);
    }

    // The desktop's notification server goes away (its name is free again).
    void withdrawServer() { m_serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications")); }

    FakeNotificationServer server;
    DbusNotificationBackend desktop;
    LocalNotifications desktopFacility{desktop};

private:
    static inline PrivateSessionBus *s_bus = nullptr;
    static inline QString s_unavailable;
    QDBusConnection m_serverBus{QString()};
};

TEST_F(DbusNotificationsTest, AReminderArrivesAtTheDesktopWithItsTitleAndBody)
{
    ScopedLocalNotifications useDesktop(desktopFacility);
    setNow(berlin, 2024, 5, 1, 8, 0);
    NotificationService &service = NotificationService::configure(QStringLiteral("Europe/Berlin"));
    const Uuid id = uuidWithTail(0x0a0b0c0d);
    ASSERT_EQ(service.scheduleTaskReminder(reminderTask(id, berlin, {2024, 5, 1}, 9, 0, std::nullopt, "Water plants")),
              id.tailInt32());
    scheduleNotification(77, DateTime::fromCivil(berlin, 2024, 5, 1, 9, 0), "Tea", "Green, two minutes", std::nullopt);

    setNow(berlin, 2024, 5, 1, 9, 0);
    EXPECT_EQ(desktopFacility.fireDue(), 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.received.size() == 2; }, waitLimitMillis));

    // Due at the same time, they are shown in the order of their ids.
    const FakeNotificationServer::Received &tea = server.received[0];
    const FakeNotificationServer::Received &reminder = server.received[1];
    EXPECT_EQ(tea.summary, "Tea");
    EXPECT_EQ(tea.body, "Green, two minutes");
    EXPECT_EQ(reminder.appName, "Zelmarik");
    EXPECT_EQ(reminder.summary, "Water plants");
    EXPECT_EQ(reminder.body, "");
    EXPECT_EQ(reminder.replacesId, 0u);
    EXPECT_TRUE(reminder.actions.contains("default"));
}

TEST_F(DbusNotificationsTest, ATapAtTheDesktopOpensTheTaskAndCancelWithdrawsIt)
{
    ScopedLocalNotifications useDesktop(desktopFacility);
    NotificationService &service = NotificationService::configure(QStringLiteral("Europe/Berlin"));
    FakeRouteOpener router;
    service.attachRouter(&router);
    const Uuid id = uuidWithTail(5);
    service.showNow(5, "Stretch", "", notificationPayloadForTask(id));
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.received.size() == 1; }, waitLimitMillis));
    const uint serverId = server.received[0].serverId;

    // The tap names the server's number, which the backend learns from the reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.serverIdOf(5) == serverId; }, waitLimitMillis));
    Q_EMIT server.ActionInvoked(serverId, QStringLiteral("default"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !router.pushed.isEmpty(); }, waitLimitMillis));
    EXPECT_EQ(router.pushed, QList<QString>{taskEditLocation(id)});

    // Showing the id again replaces the notification in place.
    service.showNow(5, "Stretch again", "", notificationPayloadForTask(id));
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.received.size() == 2; }, waitLimitMillis));
    EXPECT_EQ(server.received[1].replacesId, serverId);

    service.cancel(5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server.closed.isEmpty(); }, waitLimitMillis));
    EXPECT_EQ(server.closed, QList<uint>{serverId});
}

// No server owns the name: the facility is unavailable from its set-up on, and says so once.
TEST_F(DbusNotificationsTest, WithoutANotificationServerRemindersAreUnavailable)
{
    withdrawServer();
    QSignalSpy told(&desktopFacility, &LocalNotifications::unavailable);
    ScopedLocalNotifications useDesktop(desktopFacility);
    NotificationService &service = NotificationService::configure(QStringLiteral("Europe/Berlin"));
    service.initialize();
    EXPECT_TRUE(desktopFacility.isUnavailable());
    EXPECT_EQ(told.count(), 1);
    service.showNow(5, "Stretch", "", std::nullopt);
    QTest::qWait(200);
    EXPECT_EQ(told.count(), 1);
}

// The server goes away after the set-up: the first notification it no longer answers makes the facility unavailable.
TEST_F(DbusNotificationsTest, AServerThatGoesAwayMakesRemindersUnavailable)
{
    QSignalSpy told(&desktopFacility, &LocalNotifications::unavailable);
    ScopedLocalNotifications useDesktop(desktopFacility);
    NotificationService &service = NotificationService::configure(QStringLiteral("Europe/Berlin"));
    service.initialize();
    EXPECT_FALSE(desktopFacility.isUnavailable());
    withdrawServer();
    service.showNow(5, "Stretch", "", std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.count() == 1; }, waitLimitMillis));
    EXPECT_TRUE(desktopFacility.isUnavailable());
    service.showNow(6, "Stretch again", "", std::nullopt);
    QTest::qWait(200);
    EXPECT_EQ(told.count(), 1);
}

TEST_F(DbusNotificationsTest, TheDesktopNeverReportsALaunchByANotification)
{
    EXPECT_EQ(desktop.launchDetails(), LaunchDetails{});
    ScopedLocalNotifications useDesktop(desktopFacility);
    NotificationService &service = NotificationService::configure(QStringLiteral("Europe/Berlin"));
    service.initialize();
    EXPECT_EQ(service.pendingTaskId(), std::nullopt);
}

} // namespace
