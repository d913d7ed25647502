/*
 * Sends notifications over a private session bus to a fake server in the same process, so a
 * reminder's way out and a tap's way back both cross D-Bus. One bus serves the whole suite, while
 * each test gets a fresh server connection that owns the notification name until the test
 * withdraws it or tear-down runs. Replies and signals arrive only while the event loop turns, so
 * the tests wait with QTest::qWaitFor before reading what the server recorded. Each test puts the
 * D-Bus facility in use before it configures the service.
 */
#include "fake_notification_server.h"
#include "support/private_session_bus.h"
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

// Qt keeps bus connections by name. A name of its own gives the server a connection separate from
// the session bus connection that the other side uses.
const QString serverConnection = QStringLiteral("fake-notification-server");

// One bus for the whole run: the process's session bus connection is made once and kept.
class DbusNotificationsTest : public NotificationFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_bus = new PrivateSessionBus;
        // An empty s_unavailable means that the bus is up, so a failed start without a reason must
        // still leave some text there.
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
        // A skip in SetUp leaves out the test body, but TearDown still runs; that is why TearDown
        // asks whether the server connection is open.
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
        // QDBusConnection is a handle on a shared connection. This one is let go before the name
        // is disconnected, so that the next SetUp opens a new connection under the same name.
        m_serverBus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(serverConnection);
    }

    // The desktop's notification server goes away (its name is free again).
    void withdrawServer() { m_serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications")); }

    FakeNotificationServer server;
    DbusNotificationBackend desktop;
    // Built on the backend above, so it has to be declared after it: members are made in this
    // order and destroyed in reverse.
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
    // The reminder's notification id is the tail of the UUID as a 32-bit number, here 168496141.
    // That is above 77, so the tea comes first when both are due at 09:00.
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
    // Zero asks the server for a new notification; an earlier server number here would replace
    // that one.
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
    // Emitted on the server's object, the signal travels over the bus to the backend, which has to
    // turn serverId back into id 5 to find the payload.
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
    // The spy is connected before the service is initialised, because the signal is already sent
    // during set-up.
    QSignalSpy told(&desktopFacility, &LocalNotifications::unavailable);
    ScopedLocalNotifications useDesktop(desktopFacility);
    NotificationService &service = NotificationService::configure(QStringLiteral("Europe/Berlin"));
    service.initialize();
    EXPECT_TRUE(desktopFacility.isUnavailable());
    EXPECT_EQ(told.count(), 1);
    service.showNow(5, "Stretch", "", std::nullopt);
    // Nothing is expected to happen, so there is no condition to wait for: the event loop simply
    // gets 200 ms in which a second signal could arrive.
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
    // The failure is learned only from the missing answer to the call, so the signal comes through
    // the event loop and not from within showNow().
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.count() == 1; }, waitLimitMillis));
    EXPECT_TRUE(desktopFacility.isUnavailable());
    service.showNow(6, "Stretch again", "", std::nullopt);
    QTest::qWait(200);
    EXPECT_EQ(told.count(), 1);
}

TEST_F(DbusNotificationsTest, TheDesktopNeverReportsALaunchByANotification)
{
    // Holds before any set-up too; after initialize() the service accordingly has no task waiting
    // to be opened.
    EXPECT_EQ(desktop.launchDetails(), LaunchDetails{});
    ScopedLocalNotifications useDesktop(desktopFacility);
    NotificationService &service = NotificationService::configure(QStringLiteral("Europe/Berlin"));
    service.initialize();
    EXPECT_EQ(service.pendingTaskId(), std::nullopt);
}

} // namespace
