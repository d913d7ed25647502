/*
 * Tests the notification service with a recording backend, a clock set by hand and a fake router.
 * configure() puts a new instance in place, while the facility with its pending and shown
 * notifications outlives it. Scheduling, cancelling and showing initialise the service on first
 * use, and that step also reads whether a notification launched the program. The task id in a
 * tap's payload leads to the editor at once if a router is attached; otherwise it waits as
 * pendingTaskId() for a router and then a drawn frame.
 */
#include "notification_test_helpers.h"
#include "platform/errors.h"
#include "service/notification_payload.h"

using namespace zmk;
using namespace zmk::test;

namespace {

const Zone berlin = Zone::named(QStringLiteral("Europe/Berlin"));
const Zone newYork = Zone::named(QStringLiteral("America/New_York"));
const Zone tokyo = Zone::named(QStringLiteral("Asia/Tokyo"));

// Gives empty text when nothing is thrown, so a comparison with the expected message fails. Other
// exceptions pass through and fail the test by themselves.
template<typename F> QString stateErrorOf(F &&f)
{
    try {
        f();
    } catch (const StateError &e) {
        return e.message();
    }
    return {};
}

class NotificationServiceTest : public NotificationFixture
{
protected:
    // Each call replaces the instance, and the tests do not use an earlier reference after
    // configuring again.
    NotificationService &configured(const QString &zone = QStringLiteral("America/New_York"))
    {
        return NotificationService::configure(zone);
    }
};

TEST_F(NotificationServiceTest, EveryUseBeforeConfigureIsAStateError)
{
    const QString expected = "NotificationService not configured. Call configure() first.";
    EXPECT_EQ(NotificationService::tryInstance(), nullptr);
    EXPECT_EQ(stateErrorOf([] { NotificationService::instance(); }), expected);
    EXPECT_EQ(stateErrorOf([] { scheduleNotification(1, DateTime::now(Zone::utc()).addDays(1), "t", "b", {}); }),
              expected);
    EXPECT_EQ(stateErrorOf([] { cancelNotification(1); }), expected);
    // The error comes before anything reaches the facility: nothing is scheduled and the backend
    // is not set up.
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());
    EXPECT_EQ(backend.setUpCount(), 0);
}

TEST_F(NotificationServiceTest, ConfigureMakesANewUninitialisedInstanceEachTime)
{
    NotificationService &first = NotificationService::configure("Europe/Berlin");
    EXPECT_EQ(&NotificationService::instance(), &first);
    EXPECT_EQ(first.timeZoneName(), "Europe/Berlin");
    EXPECT_TRUE(first.platformSetup());
    EXPECT_FALSE(first.isInitialized());
    EXPECT_EQ(&first.facility(), &facility);
    first.initialize();

    NotificationService &second = NotificationService::configure("Pacific/Honolulu", false);
    EXPECT_EQ(&NotificationService::instance(), &second);
    EXPECT_FALSE(second.platformSetup());
    // Being initialised belongs to the instance and is not carried over from the first one.
    EXPECT_FALSE(second.isInitialized());
}

TEST_F(NotificationServiceTest, InitialiseSetsUpTheFacilityOnceWithTheProgramsIdentity)
{
    NotificationService &service = configured();
    service.initialize();
    service.initialize();
    EXPECT_TRUE(service.isInitialized());
    EXPECT_EQ(backend.setUpCount(), 1);
    ASSERT_TRUE(backend.lastSetup());
    EXPECT_EQ(backend.lastSetup()->appName, "Zelmarik");
    EXPECT_EQ(backend.lastSetup()->appUserModelId, "App.Zelmarik.App");
    // The text form of a GUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(backend.lastSetup()->activatorGuid.size(), 36);
    EXPECT_EQ(backend.lastSetup()->iconPath, std::nullopt);
}

TEST_F(NotificationServiceTest, InitialisedEvenWhenTheFacilityCannotBeSetUp)
{
    // The service counts as initialised even so, which lets start-up go on; it is the facility
    // that keeps and reports being unavailable.
    backend.setSetUpResult(false);
    NotificationService &service = configured();
    service.initialize();
    EXPECT_TRUE(service.isInitialized());
}

TEST_F(NotificationServiceTest, ScheduleAndCancelInitialiseFirst)
{
    setNow(berlin, 2024, 5, 1, 8, 0);
    configured();
    scheduleNotification(42, DateTime::fromCivil(berlin, 2024, 5, 1, 9, 0), "Tea", "Green", QStringLiteral("p"));
    EXPECT_TRUE(NotificationService::instance().isInitialized());
    ASSERT_EQ(facility.pendingNotifications().size(), 1);
    EXPECT_EQ(facility.pendingNotifications()[0].notification, (Notification{42, "Tea", "Green", QStringLiteral("p")}));

    // A new, uninitialised instance takes over, and it can still cancel id 42, because pending
    // notifications are kept by the facility and not by the service.
    NotificationService::configure("Europe/Berlin");
    cancelNotification(42);
    EXPECT_TRUE(NotificationService::instance().isInitialized());
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());
}

TEST_F(NotificationServiceTest, ATimeAlreadyPastSchedulesNothing)
{
    // The limit lies exactly at the present: one second before it gives no value and schedules
    // nothing, while 08:00 itself is still accepted. The service is set to New York, but the times
    // are instants, so its zone plays no part in the comparison.
    setNow(berlin, 2024, 5, 1, 8, 0);
    NotificationService &service = configured();
    EXPECT_EQ(service.scheduleAt("Late", 3, std::nullopt, DateTime::fromCivil(berlin, 2024, 5, 1, 7, 59, 59)),
              std::nullopt);
    EXPECT_EQ(service.scheduleAt("Now", 4, std::nullopt, DateTime::fromCivil(berlin, 2024, 5, 1, 8, 0)), 4);
    ASSERT_EQ(facility.pendingNotifications().size(), 1);
    EXPECT_EQ(facility.pendingNotifications()[0].notification.id, 4);
}

TEST_F(NotificationServiceTest, ShowNowShowsAtOnce)
{
    // Nothing called initialize() before this; showNow() does so itself, hence the one set-up
    // counted below.
    configured().showNow(9, "Done", "Countdown over", QStringLiteral("x"));
    EXPECT_EQ(backend.shown(), QList<Notification>{(Notification{9, "Done", "Countdown over", QStringLiteral("x")})});
    EXPECT_EQ(backend.setUpCount(), 1);
}

TEST_F(NotificationServiceTest, ATaskReminderCarriesTheTasksIdPayloadAndTitle)
{
    setNow(newYork, 2024, 5, 1, 6, 0);
    NotificationService &service = configured();
    // Read as a signed 32-bit number, 0xfffffffe is 4294967294 less 4294967296, or -2. Negative
    // notification ids are ordinary and have to come through unchanged.
    const Uuid id = uuidWithTail(0xfffffffe);
    const Task task = reminderTask(id, newYork, {2024, 5, 1}, 7, 5);

    EXPECT_EQ(service.scheduleTaskReminder(task), -2);
    ASSERT_EQ(facility.pendingNotifications().size(), 1);
    const PendingNotification p = facility.pendingNotifications()[0];
    EXPECT_EQ(p.notification, (Notification{-2, "Call", "", notificationPayloadForTask(id)}));
    EXPECT_EQ(p.notification.id, id.tailInt32());
    // Compared as instants, so it does not matter in which zone the scheduled time is expressed.
    EXPECT_EQ(p.at.epochMicros(), DateTime::fromCivil(newYork, 2024, 5, 1, 7, 5).epochMicros());
}

// A floating task rings at its clock time in the service's zone; a task with a zone at the same clock
// time in its own zone.
TEST_F(NotificationServiceTest, TheZoneOfAReminderIsTheTasksOwnElseTheServices)
{
    setNow(Zone::utc(), 2024, 5, 1);
    NotificationService &service = configured("America/New_York");
    // Made with UTC, but without a zone name of its own, so only its clock time counts: 07:30 in
    // New York is 11:30 UTC on 2 May. The Tokyo task with the same clock time rings at 22:30 UTC
    // on 1 May, 13 hours earlier.
    const Task floating = reminderTask(uuidWithTail(1), Zone::utc(), {2024, 5, 2}, 7, 30);
    const Task zoned = reminderTask(uuidWithTail(2), tokyo, {2024, 5, 2}, 7, 30, QStringLiteral("Asia/Tokyo"));
    // A zone this device does not know falls back to the service's.
    const Task unknownZone =
        reminderTask(uuidWithTail(3), Zone::utc(), {2024, 5, 2}, 7, 30, QStringLiteral("Mars/Olympus"));
    service.scheduleTaskReminder(floating);
    service.scheduleTaskReminder(zoned);
    service.scheduleTaskReminder(unknownZone);

    // Keyed by id, because the pending list is ordered by due time and the Tokyo reminder comes
    // first in it.
    QMap<qint32, qint64> at;
    for (const PendingNotification &p : facility.pendingNotifications())
        at.insert(p.notification.id, p.at.epochMicros());
    EXPECT_EQ(at.value(1), DateTime::fromCivil(newYork, 2024, 5, 2, 7, 30).epochMicros());
    EXPECT_EQ(at.value(2), DateTime::fromCivil(tokyo, 2024, 5, 2, 7, 30).epochMicros());
    EXPECT_EQ(at.value(3), at.value(1));
}

TEST_F(NotificationServiceTest, ReminderOnADaylightSavingDayInANamedZone)
{
    setNow(berlin, 2024, 3, 31, 0, 0);
    NotificationService &service = configured("Europe/Berlin");
    const Task morning = reminderTask(uuidWithTail(1), berlin, {2024, 3, 31}, 9, 0);
    // 02:30 does not exist that day: the reminder moves forward by the gap, to 03:30.
    const Task inGap = reminderTask(uuidWithTail(2), Zone::utc(), {2024, 3, 31}, 2, 30);
    service.scheduleTaskReminder(morning);
    service.scheduleTaskReminder(inGap);

    const QList<PendingNotification> pending = facility.pendingNotifications();
    ASSERT_EQ(pending.size(), 2);
    // Id 2 comes before id 1 because the list goes by due time: 03:30 before 09:00.
    EXPECT_EQ(pending[0].notification.id, 2);
    EXPECT_EQ(pending[0].at.toUtc().hour(), 1); // 03:30 summer time
    EXPECT_EQ(pending[1].at.toUtc().hour(), 7); // 09:00 summer time

    // Midnight is 23:00 UTC and 09:00 is 07:00 UTC, eight hours later. One microsecond short of
    // that, only the reminder of 03:30 has been shown.
    clock.advanceMicros(qint64(8) * 3'600'000'000 - 1);
    facility.fireDue();
    EXPECT_EQ(backend.shown().size(), 1);
    clock.advanceMicros(1);
    facility.fireDue();
    EXPECT_EQ(backend.shown().size(), 2);
}

TEST_F(NotificationServiceTest, OnlyTasksThatNeedOneGetAReminder)
{
    setNow(berlin, 2024, 5, 1);
    NotificationService &service = configured("Europe/Berlin");
    // Would get a reminder as it stands. Each copy below changes a single thing, so a missing
    // reminder can be put down to that change.
    const Task good = reminderTask(uuidWithTail(1), berlin, {2024, 5, 2}, 9, 0);
    // In order: no UUID, the zero UUID, no start time, no date, no style, the reminder switched
    // off, and a parent, which makes it a sub-task.
    const QList<Task> none = {
        good.copyWith([](Task &t) { t.uuid = absent; }),
        good.copyWith([](Task &t) { t.uuid = Uuid(); }),
        good.copyWith([](Task &t) { t.startTime = absent; }),
        good.copyWith([](Task &t) { t.date = absent; }),
        good.copyWith([](Task &t) { t.style = absent; }),
        good.copyWith([](Task &t) { t.style->reminder = false; }),
        good.copyWith([](Task &t) { t.link.parentId = uuidWithTail(9); }),
        // Already past.
        reminderTask(uuidWithTail(1), berlin, {2024, 4, 30}, 9, 0),
    };
    for (const Task &t : none)
        EXPECT_EQ(service.scheduleTaskReminder(t), std::nullopt) << t.toString().toStdString();
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());

    // The zero parent is no parent.
    EXPECT_EQ(service.scheduleTaskReminder(good.copyWith([](Task &t) { t.link.parentId = Uuid(); })), 1);
}

TEST_F(NotificationServiceTest, TheTitleIsTheTasksDisplayText)
{
    setNow(berlin, 2024, 5, 1);
    NotificationService &service = configured("Europe/Berlin");
    service.scheduleTaskReminder(
        reminderTask(uuidWithTail(1), berlin, {2024, 5, 2}, 7, 5, std::nullopt, QStringLiteral("Call at {{at}}")));
    service.scheduleTaskReminder(reminderTask(uuidWithTail(2), berlin, {2024, 5, 2}, 8, 0, std::nullopt,
                                              QStringLiteral("Ring {{who}} at {{at}}")));
    const QList<PendingNotification> pending = facility.pendingNotifications();
    ASSERT_EQ(pending.size(), 2);
    // {{at}} becomes the start time with two digits each, 07:05. A placeholder without a known
    // value, such as {{who}}, stays in the title as written.
    EXPECT_EQ(pending[0].notification.title, "Call at 07:05");
    EXPECT_EQ(pending[1].notification.title, "Ring {{who}} at 08:00");
}

TEST_F(NotificationServiceTest, ReArmingSchedulesTheStoredTasksStillAhead)
{
    setNow(berlin, 2024, 5, 1, 12, 0);
    NotificationService &service = configured("Europe/Berlin");
    const Task ahead = reminderTask(uuidWithTail(1), berlin, {2024, 5, 1}, 18, 0);
    const Task tomorrow = reminderTask(uuidWithTail(2), berlin, {2024, 5, 2}, 8, 0);
    // The done, deleted and sub-task copies get UUIDs of their own. If one were armed by mistake,
    // it would show up as an extra id instead of replacing the reminder of id 1.
    const QList<Task> stored = {
        reminderTask(uuidWithTail(3), berlin, {2024, 5, 1}, 9, 0), // past
        ahead,
        ahead.copyWith([](Task &t) {
            t.uuid = uuidWithTail(4);
            t.done = true;
        }),
        ahead.copyWith([](Task &t) {
            t.uuid = uuidWithTail(5);
            t.deleted = true;
        }),
        ahead.copyWith([](Task &t) {
            t.uuid = uuidWithTail(6);
            t.link.parentId = uuidWithTail(1);
        }),
        tomorrow,
    };
    // Each entry pairs the task's UUID with the notification id that was scheduled for it, in the
    // order of the stored list.
    EXPECT_EQ(service.rearmReminders(stored), (QList<ScheduledReminder>{{uuidWithTail(1), 1}, {uuidWithTail(2), 2}}));
    ASSERT_EQ(facility.pendingNotifications().size(), 2);

    // Re-arming again replaces, never doubles.
    service.rearmReminders(stored);
    EXPECT_EQ(facility.pendingNotifications().size(), 2);
}

// --- taps and launches --------------------------------------------------------

TEST_F(NotificationServiceTest, ATapOpensTheTasksEditorOverTheCurrentPage)
{
    setNow(berlin, 2024, 5, 1);
    NotificationService &service = configured("Europe/Berlin");
    FakeRouteOpener router;
    service.attachRouter(&router);
    const Uuid id = uuidWithTail(0x01020304);
    service.scheduleTaskReminder(reminderTask(id, berlin, {2024, 5, 1}, 9, 0));
    setNow(berlin, 2024, 5, 1, 9, 0);
    facility.fireDue();

    // The backend knows only the notification id; the task is found from the payload that came
    // with the notification.
    ASSERT_TRUE(backend.tap(id.tailInt32()));
    EXPECT_EQ(router.pushed, QList<QString>{"/task/" + id.toUrlText() + "/edit"});
    // With the router attached, a tap opens the editor directly and leaves nothing to be done
    // after a frame.
    EXPECT_TRUE(router.afterFrame.isEmpty());
}

TEST_F(NotificationServiceTest, ATapWithoutATaskPayloadOpensNothing)
{
    NotificationService &service = configured();
    FakeRouteOpener router;
    service.attachRouter(&router);
    // A payload of another type, and below a notification without any. Both taps are delivered,
    // which is why tap() answers true, but neither names a task.
    service.showNow(1, "t", "", QStringLiteral(R"({"type":"plan","id":"x"})"));
    service.showNow(2, "t", "", std::nullopt);
    EXPECT_TRUE(backend.tap(1));
    EXPECT_TRUE(backend.tap(2));
    EXPECT_TRUE(router.pushed.isEmpty());
    // Nothing is kept for later either, so a router attached afterwards would have nothing to
    // open.
    EXPECT_EQ(service.pendingTaskId(), std::nullopt);
}

TEST_F(NotificationServiceTest, TapsBeforeTheRouterWaitAndOnlyTheLaterOneOpensAfterTheFrame)
{
    NotificationService &service = configured();
    const Uuid first = uuidWithTail(1);
    const Uuid second = uuidWithTail(2);
    service.showNow(1, "a", "", notificationPayloadForTask(first));
    service.showNow(2, "b", "", notificationPayloadForTask(second));
    backend.tap(1);
    backend.tap(2);
    // There is room for one waiting task: the second tap takes the place of the first, whose
    // editor is not opened later.
    EXPECT_EQ(service.pendingTaskId(), second);

    FakeRouteOpener router;
    service.attachRouter(&router);
    // Attaching the router hands the waiting task over to it, so the service no longer holds it,
    // but the page opens only once a frame has been drawn.
    EXPECT_EQ(service.pendingTaskId(), std::nullopt);
    EXPECT_TRUE(router.pushed.isEmpty());
    router.drawFrame();
    EXPECT_EQ(router.pushed, QList<QString>{taskEditLocation(second)});
}

TEST_F(NotificationServiceTest, ATapReachesTheServiceThatReplacedTheOneThatShowedIt)
{
    // This service is replaced on the next line, but its notification stays on show. The tap has
    // to reach the instance configured last, which has the router.
    NotificationService::configure("Europe/Berlin").showNow(1, "a", "", notificationPayloadForTask(uuidWithTail(1)));
    NotificationService &current = configured();
    FakeRouteOpener router;
    current.attachRouter(&router);
    backend.tap(1);
    EXPECT_EQ(router.pushed, QList<QString>{taskEditLocation(uuidWithTail(1))});
}

TEST_F(NotificationServiceTest, OpenTaskLaterWaitsForTheFrameOrTheRouter)
{
    NotificationService &service = configured();
    service.openTaskLater(uuidWithTail(1));
    // Without a router the task waits in the service, just as after an early tap.
    EXPECT_EQ(service.pendingTaskId(), uuidWithTail(1));

    FakeRouteOpener router;
    service.attachRouter(&router);
    router.drawFrame();
    service.openTaskLater(uuidWithTail(2));
    // Still only the first page: unlike a tap, openTaskLater() waits for the next frame even when
    // a router is attached.
    EXPECT_EQ(router.pushed.size(), 1);
    router.drawFrame();
    EXPECT_EQ(router.pushed, (QList<QString>{taskEditLocation(uuidWithTail(1)), taskEditLocation(uuidWithTail(2))}));
}

TEST_F(NotificationServiceTest, AFrameAfterTheServiceWasReplacedOpensNothing)
{
    NotificationService &old = configured();
    FakeRouteOpener router;
    old.attachRouter(&router);
    old.openTaskLater(uuidWithTail(1));
    // The router still holds the work queued by the old service. When the frame runs it, it has to
    // notice that its service was replaced and do nothing.
    configured();
    router.drawFrame();
    EXPECT_TRUE(router.pushed.isEmpty());
}

TEST_F(NotificationServiceTest, TheNotificationThatLaunchedTheProgramOpensAfterTheFirstFrame)
{
    const Uuid id = uuidWithTail(7);
    backend.setLaunchDetails(LaunchDetails{true, NotificationResponse{7, notificationPayloadForTask(id), "default"}});
    NotificationService &service = configured();
    // The launch details are read during initialisation, and the task named in their payload
    // becomes the waiting one.
    service.initialize();
    EXPECT_EQ(service.pendingTaskId(), id);

    FakeRouteOpener router;
    service.attachRouter(&router);
    router.drawFrame();
    EXPECT_EQ(router.pushed, QList<QString>{taskEditLocation(id)});
}

TEST_F(NotificationServiceTest, WithARouterAlreadyThereTheLaunchingTaskStillWaitsForTheFrame)
{
    const Uuid id = uuidWithTail(7);
    backend.setLaunchDetails(LaunchDetails{true, NotificationResponse{7, notificationPayloadForTask(id), "default"}});
    NotificationService &service = configured();
    FakeRouteOpener router;
    // Attached before initialize(), unlike in the test above. A launch is not treated like a tap
    // here: the page must not be pushed before the first frame.
    service.attachRouter(&router);
    service.initialize();
    EXPECT_TRUE(router.pushed.isEmpty());
    router.drawFrame();
    EXPECT_EQ(router.pushed, QList<QString>{taskEditLocation(id)});
}

// Linux has no activation service: a backend reports no launch, and nothing opens.
TEST_F(NotificationServiceTest, ANormalLaunchOrUnreadableLaunchDetailsOpenNothing)
{
    NotificationService &service = configured();
    service.initialize();
    EXPECT_EQ(service.pendingTaskId(), std::nullopt);

    // The backend does report a launch this time, but its payload names no task, so nothing waits
    // to be opened.
    backend.setLaunchDetails(LaunchDetails{true, NotificationResponse{7, QStringLiteral("junk"), "default"}});
    NotificationService &second = configured();
    second.initialize();
    EXPECT_EQ(second.pendingTaskId(), std::nullopt);

    // Now reading the launch details fails. initialize() must not let that out: the service ends
    // up initialised, as after a normal launch.
    backend.setLaunchDetailsFail(true);
    NotificationService &third = configured();
    EXPECT_NO_THROW(third.initialize());
    EXPECT_TRUE(third.isInitialized());
    EXPECT_EQ(third.pendingTaskId(), std::nullopt);
}

} // namespace
