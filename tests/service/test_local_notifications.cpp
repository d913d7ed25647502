/*
 * Checks the local notification facility with a recording backend and a clock moved by hand, and
 * then the payload text that ties a notification to a task. Scheduled notifications stay pending
 * in the facility until fireDue() hands those whose time has come to the backend; a timer does the
 * same from the event loop. Where a test calls fireDue() itself, no event loop has to run. The
 * payload tests need no fixture: they turn a UUID into JSON text and back, and feed the reader
 * texts that must name no task.
 */
#include "notification_test_helpers.h"
#include "service/notification_payload.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace zmk;
using namespace zmk::test;

namespace {

const Zone berlin = Zone::named(QStringLiteral("Europe/Berlin"));

// The payload follows the id, "p7" for 7, so comparing whole notifications also shows a payload
// that ended up with the wrong one.
Notification note(qint32 id, const QString &title)
{
    return Notification{id, title, QString(), QStringLiteral("p%1").arg(id)};
}

class LocalNotificationsTest : public NotificationFixture
{
};

TEST_F(LocalNotificationsTest, ShowsAScheduledNotificationOnlyOnceItsTimeHasCome)
{
    setNow(berlin, 2024, 5, 1, 8, 0);
    facility.zonedSchedule(note(7, "Stretch"), DateTime::fromCivil(berlin, 2024, 5, 1, 9, 30));

    // From 08:00 to 09:30 is 90 minutes, or 5,400,000,000 microseconds. That does not fit in 32
    // bits, hence the qint64. One microsecond less stops just short of the due time.
    clock.advanceMicros(qint64(90) * 60'000'000 - 1);
    EXPECT_EQ(facility.fireDue(), 0);
    EXPECT_TRUE(backend.shown().isEmpty());

    clock.advanceMicros(1);
    EXPECT_EQ(facility.fireDue(), 1);
    ASSERT_EQ(backend.shown().size(), 1);
    EXPECT_EQ(backend.shown()[0], note(7, "Stretch"));
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());
    // With nothing pending no timer is armed, which is reported as no value and not as a wait of
    // 0; 0 means due now.
    EXPECT_EQ(facility.armedWaitMillis(), std::nullopt);

    // Shown once: a later check shows nothing again.
    clock.advanceMicros(3'600'000'000);
    EXPECT_EQ(facility.fireDue(), 0);
    EXPECT_EQ(backend.shown().size(), 1);
}

TEST_F(LocalNotificationsTest, SchedulingAnIdAgainReplacesTheEarlierOne)
{
    setNow(berlin, 2024, 5, 1, 8, 0);
    facility.zonedSchedule(note(7, "First"), DateTime::fromCivil(berlin, 2024, 5, 1, 9, 0));
    facility.zonedSchedule(note(8, "Other"), DateTime::fromCivil(berlin, 2024, 5, 1, 12, 0));
    facility.zonedSchedule(note(7, "Second"), DateTime::fromCivil(berlin, 2024, 5, 1, 10, 0));

    // Pending notifications are listed with the earliest first: "Second" at 10:00, then "Other" at
    // 12:00. Id 7 appears once, with the later of its two schedules.
    const QList<PendingNotification> pending = facility.pendingNotifications();
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending[0].notification.title, "Second");
    EXPECT_EQ(pending[0].at, DateTime::fromCivil(berlin, 2024, 5, 1, 10, 0));
    EXPECT_EQ(pending[1].notification.id, 8);

    setNow(berlin, 2024, 5, 1, 23, 0);
    // Both are overdue by 23:00, and a single call shows both, in the order of their due times.
    EXPECT_EQ(facility.fireDue(), 2);
    ASSERT_EQ(backend.shown().size(), 2);
    EXPECT_EQ(backend.shown()[0].title, "Second");
    EXPECT_EQ(backend.shown()[1].title, "Other");
}

TEST_F(LocalNotificationsTest, CancelDropsThePendingOneAndWithdrawsTheShownOne)
{
    setNow(berlin, 2024, 5, 1, 8, 0);
    facility.zonedSchedule(note(1, "a"), DateTime::fromCivil(berlin, 2024, 5, 1, 9, 0));
    facility.zonedSchedule(note(2, "b"), DateTime::fromCivil(berlin, 2024, 5, 1, 10, 0));
    facility.show(note(3, "c"));

    // Id 1 is still pending, so it is dropped without a word to the backend; id 3 is already on
    // show and has to be withdrawn there.
    facility.cancel(1);
    facility.cancel(3);
    facility.cancel(99); // unknown: nothing to withdraw
    EXPECT_EQ(backend.closed(), QList<qint32>{3});
    ASSERT_EQ(facility.pendingNotifications().size(), 1);
    EXPECT_EQ(facility.pendingNotifications()[0].notification.id, 2);

    // Midnight of the next day, past the 10:00 of id 2. The cancelled id 1 would have been due as
    // well, but only "c" and "b" are ever shown.
    setNow(berlin, 2024, 5, 2);
    facility.fireDue();
    ASSERT_EQ(backend.shown().size(), 2);
    EXPECT_EQ(backend.shown()[1].id, 2);

    // Gives cancelAll() something pending to drop, besides id 2, which is on show.
    facility.zonedSchedule(note(4, "d"), DateTime::fromCivil(berlin, 2024, 5, 3));
    facility.cancelAll();
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());
    EXPECT_EQ(facility.armedWaitMillis(), std::nullopt);
    // Only what is still shown is withdrawn (3 was withdrawn before).
    EXPECT_EQ(QSet<qint32>(backend.closed().begin() + 1, backend.closed().end()), QSet<qint32>{2});
}

TEST_F(LocalNotificationsTest, TheTimerWaitsForTheEarliestButNeverLongerThanAMinute)
{
    setNow(berlin, 2024, 5, 1, 8, 0);
    facility.zonedSchedule(note(1, "later"), DateTime::fromCivil(berlin, 2024, 5, 1, 9, 0));
    // The due time is an hour away, but the wait is cut to the maximum. The facility therefore
    // looks at the clock again at least that often, and a due time far ahead takes several waits.
    EXPECT_EQ(facility.armedWaitMillis(), LocalNotifications::maxWaitMillis);

    facility.zonedSchedule(note(2, "soon"), DateTime::fromCivil(berlin, 2024, 5, 1, 8, 0, 12));
    EXPECT_EQ(facility.armedWaitMillis(), 12'000);

    // Part of a millisecond left: the timer waits the whole millisecond rather than fire early.
    clock.advanceMicros(11'999'500);
    // Nothing is due yet, but the call works out the wait anew from the moved clock: 12,000,000
    // less 11,999,500 leaves 500 microseconds, rounded up to 1 ms.
    facility.fireDue();
    EXPECT_EQ(facility.armedWaitMillis(), 1);

    facility.cancel(2);
    // With id 2 gone the earliest is id 1 at 09:00, more than 59 minutes away, so the maximum
    // applies again.
    EXPECT_EQ(facility.armedWaitMillis(), LocalNotifications::maxWaitMillis);
}

TEST_F(LocalNotificationsTest, ADueNotificationIsShownByTheTimerOnTheEventLoop)
{
    setNow(berlin, 2024, 5, 1, 8, 0);
    // The facility takes a time that is already past. The wait becomes 0 rather than negative, and
    // the notification is shown from the event loop, not from within this call.
    facility.zonedSchedule(note(5, "now"), DateTime::fromCivil(berlin, 2024, 5, 1, 7, 0));
    EXPECT_EQ(facility.armedWaitMillis(), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !backend.shown().isEmpty(); }, 5000));
    EXPECT_EQ(backend.shown()[0].title, "now");
}

// Europe/Berlin moves its clocks from 02:00 to 03:00 on 31 March 2024: that day has 23 hours.
TEST_F(LocalNotificationsTest, DueTimesInANamedZoneFollowItsDaylightSavingDay)
{
    setNow(berlin, 2024, 3, 31, 0, 0);
    // Midnight is still winter time, 23:00 UTC the day before; 09:00 is summer time, 07:00 UTC.
    // That makes eight hours between them.
    const DateTime nine = DateTime::fromCivil(berlin, 2024, 3, 31, 9, 0);
    EXPECT_EQ(nine.toUtc().hour(), 7);
    facility.zonedSchedule(note(1, "nine"), nine);

    // Eight elapsed hours after midnight, not nine.
    clock.advanceMicros(qint64(8) * 3'600'000'000 - 1);
    EXPECT_EQ(facility.fireDue(), 0);
    clock.advanceMicros(1);
    EXPECT_EQ(facility.fireDue(), 1);

    // 02:30 does not exist that day; the time moves forward by the gap.
    const DateTime inGap = DateTime::fromCivil(berlin, 2024, 3, 31, 2, 30);
    EXPECT_EQ(inGap.hour(), 3);
    EXPECT_EQ(inGap.minute(), 30);
}

TEST_F(LocalNotificationsTest, SetUpRunsOnceAndIsTriedAgainAfterAFailure)
{
    backend.setSetUpResult(false);
    EXPECT_FALSE(facility.initialize(NotificationSetup{"App", "id", "guid", std::nullopt}, {}));
    backend.setSetUpResult(true);
    int taps = 0;
    int laterTaps = 0;
    EXPECT_TRUE(facility.initialize(NotificationSetup{"App", "id", "guid", std::nullopt},
                                    [&](const NotificationResponse &) { ++taps; }));
    // The set-up already worked, so this call leaves the backend alone and its "Other" is not
    // used, but its handler replaces the one before.
    EXPECT_TRUE(facility.initialize(NotificationSetup{"Other", "id", "guid", std::nullopt},
                                    [&](const NotificationResponse &) { ++laterTaps; }));
    // One failed attempt and one that worked; the third call added none.
    EXPECT_EQ(backend.setUpCount(), 2);
    EXPECT_EQ(backend.lastSetup()->appName, "App");

    // The latest handler hears taps.
    facility.show(note(1, "x"));
    EXPECT_TRUE(backend.tap(1));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(laterTaps, 1);
}

TEST_F(LocalNotificationsTest, AFailedSetUpMakesNotificationsUnavailableOnce)
{
    QSignalSpy told(&facility, &LocalNotifications::unavailable);
    EXPECT_FALSE(facility.isUnavailable());
    backend.setSetUpResult(false);
    EXPECT_FALSE(facility.initialize(NotificationSetup{"App", "id", "guid", std::nullopt}, {}));
    EXPECT_TRUE(facility.isUnavailable());
    // The second attempt fails as well, but the signal marks the change to unavailable and is not
    // repeated.
    EXPECT_FALSE(facility.initialize(NotificationSetup{"App", "id", "guid", std::nullopt}, {}));
    EXPECT_EQ(told.count(), 1);

    // A facility whose set-up works is available.
    RecordingNotificationBackend working;
    LocalNotifications fine(working);
    EXPECT_TRUE(fine.initialize(NotificationSetup{"App", "id", "guid", std::nullopt}, {}));
    EXPECT_FALSE(fine.isUnavailable());
}

// --- payload ------------------------------------------------------------------

TEST(NotificationPayload, IsTheTypeAndTheUrlTextOfTheTaskInThatOrder)
{
    // These bytes reach the special cases of the text form: in plain base64 they end in "u/w==".
    // The URL form writes "_" for "/" and drops the padding, which leaves 22 characters for 16
    // bytes.
    const Uuid id = Uuid::fromBytes(QByteArray::fromHex("00112233445566778899aabbccddeeff"));
    const QString payload = notificationPayloadForTask(id);
    EXPECT_EQ(payload, QStringLiteral(R"({"type":"task","id":"ABEiM0RVZneImaq7zN3u_w"})"));
    EXPECT_FALSE(payload.contains('='));
    EXPECT_EQ(taskIdFromPayload(payload), id);

    for (int i = 0; i < 20; ++i) {
        const Uuid random = Uuid::random();
        EXPECT_EQ(taskIdFromPayload(notificationPayloadForTask(random)), random);
    }
}

TEST(NotificationPayload, ReadsMembersInAnyOrder)
{
    const Uuid id = Uuid::fromBytes(QByteArray::fromHex("00112233445566778899aabbccddeeff"));
    // The reader goes by member names, so order does not matter, and the unknown member "x" is
    // passed over.
    EXPECT_EQ(taskIdFromPayload(QStringLiteral(R"({"id":"ABEiM0RVZneImaq7zN3u_w","type":"task","x":1})")), id);
}

TEST(NotificationPayload, AnythingElseNamesNoTask)
{
    // Each entry breaks one condition: no text, no JSON object, another type, or an id that is
    // missing, not a string, or not 16 bytes once decoded ("ABEiM0RV" gives 6). The last id
    // decodes properly, but to the zero UUID, which names no task.
    const QList<std::optional<QString>> bad = {
        std::nullopt,
        QString(),
        QStringLiteral("{}"),
        QStringLiteral("not json"),
        QStringLiteral(R"(["task","ABEiM0RVZneImaq7zN3u_w"])"),
        QStringLiteral(R"("task")"),
        QStringLiteral(R"({"type":"plan","id":"ABEiM0RVZneImaq7zN3u_w"})"),
        QStringLiteral(R"({"type":1,"id":"ABEiM0RVZneImaq7zN3u_w"})"),
        QStringLiteral(R"({"id":"ABEiM0RVZneImaq7zN3u_w"})"),
        QStringLiteral(R"({"type":"task"})"),
        QStringLiteral(R"({"type":"task","id":""})"),
        QStringLiteral(R"({"type":"task","id":5})"),
        QStringLiteral(R"({"type":"task","id":null})"),
        QStringLiteral(R"({"type":"task","id":"!!not base64!!"})"),
        QStringLiteral(R"({"type":"task","id":"ABEiM0RV"})"),
        QStringLiteral(R"({"type":"task","id":"AAAAAAAAAAAAAAAAAAAAAA"})"),
    };
    for (const auto &payload : bad)
        EXPECT_EQ(taskIdFromPayload(payload), std::nullopt) << payload.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(NotificationPayload, TheEditorLocationOfATask)
{
    const Uuid id = Uuid::fromBytes(QByteArray::fromHex("00112233445566778899aabbccddeeff"));
    // The path uses the same URL text as the payload, so it needs no escaping.
    EXPECT_EQ(taskEditLocation(id), "/task/ABEiM0RVZneImaq7zN3u_w/edit");
}

} // namespace
