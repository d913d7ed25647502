/*
 * Runs the countdown service against memory or INI preferences under a fake clock, so no test
 * waits for real time. A typical test fills the store or saves records, calls the service, and
 * compares the records it returns with the string list under taskCountdownsKey and with the keys
 * the recorder saw marked. The service is a single shared instance: init must come before use, and
 * the fixture resets it around each test so that no store carries over. The later fixture adds a
 * recording notification backend and checks which end notifications are pending after start-up, a
 * reload or a cancel.
 */
#include "countdown_test_helpers.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "service/local_notifications.h"
#include "service/notification_payload.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "task/countdown/countdown_service.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zmk::test {
namespace {

// In milliseconds, the unit of startTime. The fake clock counts microseconds, hence the factors of
// 1000 where the two meet.
constexpr qint64 kStartMillis = 1'717'200'000'000; // 2024-06-01 00:00 UTC

class CountdownServiceTest : public ::testing::Test
{
protected:
    CountdownServiceTest() : m_scoped(clock)
    {
        clock.setMillis(kStartMillis);
        // init does nothing while an instance exists, so one left over from elsewhere would keep
        // its old store.
        CountdownService::reset();
    }
    // The body runs before the members are destroyed, so the service goes while the store, the
    // clock and the recorder still exist.
    ~CountdownServiceTest() override { CountdownService::reset(); }

    qint64 nowMillis() const { return clock.nowMicros() / 1000; }
    // A Duration counts microseconds, so its count passes to the clock unscaled.
    void advance(Duration d) { clock.advanceMicros(d.count()); }

    // Given to init where a test looks at marked keys or log records; init also works with the
    // store alone.
    SyncedKeySetup setup() { return synced.setup(); }

    // A timer of the task with the id's last byte `last`, in `state`; running ones started `ago`.
    static CountdownPtr timer(uint8_t last, CountdownState state, Duration target = 25min, Duration ago = 0s,
                              bool autoContinue = true, qint64 now = kStartMillis)
    {
        // `now` defaults to the fixed start instant and not to the clock, so a record built after
        // advance() still starts relative to kStartMillis.
        CountdownValues v;
        // The same `last` gives another record of the same task, which is how the tests replace a
        // record or store a duplicate.
        v.taskUuid = countdownUuid(0x10, 0x20, 0x30, last);
        v.targetDuration = target;
        v.name = QStringLiteral("Timer %1").arg(last);
        v.detail = QStringLiteral("detail %1").arg(last);
        v.state = state;
        v.shouldAutoContinue = autoContinue;
        // `ago` has no effect in the other states, which get no startTime. It is in microseconds
        // and startTime in milliseconds: 30min is 1'800'000'000 / 1000 = 1'800'000 ms before
        // `now`.
        if (state == CountdownState::inProgress || state == CountdownState::positiveTiming ||
            state == CountdownState::preparation)
            v.startTime = now - ago.count() / 1000;
        return TaskCountdown::create(v);
    }

    // The stored form of the records, one JSON text each. Order is kept, so a comparison with the
    // stored list checks content and order together.
    static QStringList texts(const QList<CountdownPtr> &records)
    {
        QStringList out;
        for (const CountdownPtr &r : records)
            out << dumpJson(r->toJson());
        return out;
    }

    // Keeps the records' order, so comparisons also pin the order in which the service lists its
    // tasks.
    static QList<Uuid> ids(const QList<CountdownPtr> &records)
    {
        QList<Uuid> out;
        for (const CountdownPtr &r : records)
            out << r->taskUuid();
        return out;
    }

    FakeClock clock;
    MemoryPreferences store;
    SyncedKeyRecorder synced;

private:
    // Declared after the clock, so it is built after it and destroyed before it.
    ScopedClock m_scoped;
};

// instance() and the handler throw before init, while tryInstance() answers null, for callers that
// can do without a service.
TEST_F(CountdownServiceTest, EveryUseBeforeInitFailsWithItsStateError)
{
    const QString expected = QStringLiteral("CountdownService not initialized. Call CountdownService.init() first.");
    EXPECT_EQ(errorOf<StateError>([] { CountdownService::instance(); }), expected);
    // Constructing the handler is enough to fail; no method of it has to be called.
    EXPECT_EQ(errorOf<StateError>([] { ExpiredCountdownHandler handler; }), expected);
    EXPECT_EQ(CountdownService::tryInstance(), nullptr);

    CountdownService &service = CountdownService::init(store);
    MemoryPreferences other;
    // The same object comes back although the store differs. A new store takes effect only after
    // reset(), as the restart test does it.
    EXPECT_EQ(&CountdownService::init(other), &service) << "a second init does nothing";
    EXPECT_EQ(&CountdownService::instance(), &service);
    EXPECT_TRUE(ExpiredCountdownHandler().handleExpiredCountdowns().isEmpty());
}

// A lead-in already counts as active, so the first save is a gain. preparation to inProgress stays
// active and tells no one, and inProgress to ended is the loss.
TEST_F(CountdownServiceTest, SavingTellsListenersOnlyWhenTheTaskGainsOrLosesItsActiveTimer)
{
    CountdownService &service = CountdownService::init(store, setup());
    int told = 0;
    service.addListener([&] { ++told; });

    const CountdownPtr c = timer(1, CountdownState::preparation);
    service.saveCountdown(c);
    EXPECT_EQ(told, 1);
    service.saveCountdown(timer(1, CountdownState::inProgress));
    EXPECT_EQ(told, 1) << "still active";
    service.saveCountdown(timer(1, CountdownState::ended));
    EXPECT_EQ(told, 2);
    // A list of three equal entries, one for each save, including the one that told no listener.
    EXPECT_EQ(synced.marker.marked, QStringList(3, taskCountdownsKey)) << "every save writes and marks the key";
    EXPECT_EQ(service.countdowns().size(), 1) << "a record replaces the task's earlier one";
    EXPECT_EQ(store.getStringList(taskCountdownsKey), texts(service.countdowns()));
}

// Writing does not depend on whether a record was found, but telling listeners does: an unknown
// task had no active timer to lose.
TEST_F(CountdownServiceTest, RemovingAnUnknownTaskStillWritesAndMarks)
{
    CountdownService &service = CountdownService::init(store, setup());
    int told = 0;
    service.addListener([&] { ++told; });
    service.removeCountdown(countdownUuid(9, 9, 9, 9));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(synced.marker.marked, QStringList{taskCountdownsKey});
    EXPECT_EQ(store.getStringList(taskCountdownsKey), QStringList());

    service.saveCountdown(timer(1, CountdownState::inProgress));
    service.removeCountdown(countdownUuid(0x10, 0x20, 0x30, 1));
    // One call for the save that gained an active timer and one for the removal that lost it.
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(service.countdowns().isEmpty());
}

// Saving also hooks the service to the record, so later transitions on the same object reach the
// store without another save.
TEST_F(CountdownServiceTest, ChangesOfASavedRecordPersistThroughTheService)
{
    CountdownService &service = CountdownService::init(store, setup());
    const CountdownPtr c = timer(1, CountdownState::unused);
    service.saveCountdown(c);
    c->start();
    c->beginCountdown();
    EXPECT_EQ(store.getStringList(taskCountdownsKey), texts({c}));
    // One mark for the save, one for start() and one for beginCountdown().
    EXPECT_EQ(synced.marker.marked.size(), 3);

    // A record that persists elsewhere keeps its own callback.
    bool own = false;
    const CountdownPtr mine = timer(2, CountdownState::unused);
    // Must be set before attachListener, since the point is that attaching leaves an existing
    // callback in place.
    mine->setPersistCallback([&] { own = true; });
    service.attachListener(*mine);
    mine->start();
    EXPECT_TRUE(own);
}

TEST_F(CountdownServiceTest, TimersSurviveARestartOnTheSameFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    QList<CountdownValues> before;
    {
        // The inner block is the first run. The second run opens a new IniPreferences on the same
        // path, so what it finds came through the file.
        IniPreferences ini(path);
        CountdownService &service = CountdownService::init(ini, setup());
        const CountdownPtr running = timer(1, CountdownState::unused);
        service.saveCountdown(running);
        running->start();
        running->beginCountdown();
        // Puts the second timer's start five minutes after the first one's.
        advance(5min);
        // A count-up that ran for more than a day: its length must survive.
        const CountdownPtr longOne =
            TaskCountdown::countUp(countdownUuid(7, 7, 7, 7), QStringLiteral("Fast, \"long\""));
        service.saveCountdown(longOne);
        longOne->start();
        longOne->beginCountUp();
        advance(30h);
        // Pausing moves the 30 elapsed hours into hasPassed, which is the value the file has to
        // carry.
        longOne->pause();
        EXPECT_EQ(longOne->hasPassed(), 30h);
        for (const CountdownPtr &c : service.countdowns())
            before << c->values();
        // Comes before the end of the block because the service was set up with `ini`, which is
        // destroyed there.
        CountdownService::reset();
    }
    IniPreferences ini(path);
    CountdownService &restarted = CountdownService::init(ini);
    QList<CountdownValues> after;
    for (const CountdownPtr &c : restarted.countdowns())
        after << c->values();
    EXPECT_EQ(after, before);
    // An assertion, because the next line indexes the list.
    ASSERT_EQ(after.size(), 2);
    // The shared duration reader caps at 24h, so 30h here shows that the countdown's own reader
    // was used.
    EXPECT_EQ(after[1].hasPassed, 30h);
    EXPECT_EQ(restarted.getCountdown(countdownUuid(0x10, 0x20, 0x30, 1))->remaining(), 0s)
        << "25 minutes started 30 hours ago";
    // The first timer has run out but is still inProgress, and the second is paused. Both count as
    // active; running out alone does not end a timer.
    EXPECT_EQ(restarted.activeCountdowns().size(), 2);
}

TEST_F(CountdownServiceTest, AnUnreadableStoredTimerIsSkippedAndLoggedAndTheOthersLoad)
{
    const CountdownPtr first = timer(1, CountdownState::paused);
    const CountdownPtr second = timer(2, CountdownState::inProgress);
    // Entries 2 to 4 fail in different ways: no JSON at all, a list where a map is needed, and a
    // running state without startTime. The readable ones stand first and last, so loading has to
    // go on after each failure.
    const QStringList stored = {
        dumpJson(first->toJson()),
        QStringLiteral("not json"),
        QStringLiteral("[1, 2]"),
        QStringLiteral(
            R"({"taskUuid":null,"targetDuration":"0:25:00.000000","hasPassed":"0:00:00.000000","state":"inProgress"})"),
        dumpJson(second->toJson()),
    };
    store.setStringList(taskCountdownsKey, stored);
    CountdownService &service = CountdownService::init(store, setup());

    EXPECT_EQ(ids(service.countdowns()), (QList<Uuid>{first->taskUuid(), second->taskUuid()}));
    // The unreadable texts therefore stay in the store until something else causes a write.
    EXPECT_EQ(store.getStringList(taskCountdownsKey), stored) << "nothing is written by loading";
    const QList<LogRecord> records = synced.logs->records();
    // One record for each skipped entry.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].level, LogLevel::warning);
    // Entries are numbered from 1, so the text at index 1 is "entry 2 of 5".
    EXPECT_TRUE(records[0].message.startsWith(QStringLiteral("Skipped an unreadable stored countdown (entry 2 of 5)")))
        << records[0].message.toStdString();
    EXPECT_TRUE(records[2].message.contains(QStringLiteral("\"startTime\" is missing")));

    // The next write leaves the unreadable ones out.
    const CountdownPtr third = timer(3, CountdownState::preparation);
    service.saveCountdown(third);
    // Loaded records keep their order and the new one is appended.
    EXPECT_EQ(store.getStringList(taskCountdownsKey), texts({first, second, third}));
}

// There is one record per task. The stored order a, b, a2 becomes a2, b: the later state wins but
// keeps the earlier position.
TEST_F(CountdownServiceTest, ALaterDuplicateTakesTheEarlierOnesPlace)
{
    const CountdownPtr a = timer(1, CountdownState::paused);
    const CountdownPtr b = timer(2, CountdownState::paused);
    const CountdownPtr a2 = timer(1, CountdownState::inProgress);
    store.setStringList(taskCountdownsKey, texts({a, b, a2}));
    CountdownService &service = CountdownService::init(store);
    EXPECT_EQ(ids(service.countdowns()), (QList<Uuid>{a->taskUuid(), b->taskUuid()}));
    EXPECT_EQ(service.getCountdown(a->taskUuid())->state(), CountdownState::inProgress);
}

// The older form had one key per record. All three prefixed keys go, whether their value is
// readable, broken JSON or not a text, and keys without the prefix stay.
TEST_F(CountdownServiceTest, OlderPerKeyRecordsAreMigratedOnceAndRemoved)
{
    const CountdownPtr a = timer(1, CountdownState::paused);
    store.setString(legacyCountdownKeyPrefix + QStringLiteral("a"), dumpJson(a->toJson()));
    store.setString(legacyCountdownKeyPrefix + QStringLiteral("b"), QStringLiteral("{broken"));
    store.setInt(legacyCountdownKeyPrefix + QStringLiteral("c"), 5);
    store.setString(QStringLiteral("other"), QStringLiteral("kept"));

    CountdownService &service = CountdownService::init(store, setup());
    // The first query is what loads the records, so the migrated store can be checked only after
    // it.
    EXPECT_EQ(ids(service.activeCountdowns()), QList<Uuid>{a->taskUuid()});
    EXPECT_EQ(store.keys(), (QStringList{QStringLiteral("other"), taskCountdownsKey}));
    EXPECT_EQ(store.getStringList(taskCountdownsKey), texts({a}));
    EXPECT_EQ(synced.logs->records().size(), 1);
}

// A mere query must not leave an empty list in the store or mark the key as changed.
TEST_F(CountdownServiceTest, AStoreWithoutTimersIsNotWrittenByLoading)
{
    CountdownService &service = CountdownService::init(store, setup());
    EXPECT_TRUE(service.activeCountdowns().isEmpty());
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_TRUE(synced.marker.marked.isEmpty());
}

TEST_F(CountdownServiceTest, ReloadReadsWhatAnotherContextWroteAndTellsListeners)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    IniPreferences mine(path);
    CountdownService &service = CountdownService::init(mine);
    service.saveCountdown(timer(1, CountdownState::paused));
    int told = 0;
    service.addListener([&] { ++told; });

    // A second object on the same file plays the other context: `mine` does not see its write
    // until it reloads.
    IniPreferences theirs(path);
    theirs.setStringList(taskCountdownsKey, texts({timer(2, CountdownState::paused), timer(3, CountdownState::ended)}));
    // Refreshes the preferences only. The service keeps the records it has read, so both reloads
    // are needed, in this order.
    mine.reload();
    EXPECT_EQ(service.countdowns().size(), 1) << "read lazily once; only reload reads again";
    service.reload();
    // One call for the whole reload, although one task disappears and two others come in.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ids(service.countdowns()),
              (QList<Uuid>{countdownUuid(0x10, 0x20, 0x30, 2), countdownUuid(0x10, 0x20, 0x30, 3)}));
}

TEST_F(CountdownServiceTest, PurgeDropsEndedTimersAndWritesNothingWhenThereAreNone)
{
    store.setStringList(taskCountdownsKey, texts({timer(1, CountdownState::paused), timer(2, CountdownState::ended),
                                                  timer(3, CountdownState::ended)}));
    CountdownService &service = CountdownService::init(store, setup());
    service.purgeEnded();
    EXPECT_EQ(ids(service.countdowns()), QList<Uuid>{countdownUuid(0x10, 0x20, 0x30, 1)});
    EXPECT_EQ(store.getStringList(taskCountdownsKey), texts({timer(1, CountdownState::paused)}));
    // Two ended records leave in a single write, and loading before it marked nothing.
    EXPECT_EQ(synced.marker.marked.size(), 1);
    service.purgeEnded();
    EXPECT_EQ(synced.marker.marked.size(), 1) << "nothing ended: nothing written";
}

TEST_F(CountdownServiceTest, ExpiredCountdownsAreHandledAndReportedOnce)
{
    // With a 10min target and a start 30min ago, the first two are 20min overdue and differ only
    // in auto-continue. The third has 30min left, and the fourth is paused and not counting.
    const CountdownPtr stops = timer(1, CountdownState::inProgress, 10min, 30min, false);
    const CountdownPtr goesOn = timer(2, CountdownState::inProgress, 10min, 30min, true);
    const CountdownPtr running = timer(3, CountdownState::inProgress, 1h, 30min);
    const CountdownPtr paused = timer(4, CountdownState::paused, 10min);
    store.setStringList(taskCountdownsKey, texts({stops, goesOn, running, paused}));
    CountdownService &service = CountdownService::init(store, setup());

    const QList<CountdownPtr> expired = ExpiredCountdownHandler().handleExpiredCountdowns();
    ASSERT_EQ(ids(expired), (QList<Uuid>{stops->taskUuid(), goesOn->taskUuid()}));
    EXPECT_EQ(expired[0]->state(), CountdownState::paused);
    // Stopping at zero credits the target of 10min, not the 30min that really went by.
    EXPECT_EQ(expired[0]->hasPassed(), 10min);
    EXPECT_FALSE(expired[0]->startTime());
    EXPECT_EQ(expired[1]->state(), CountdownState::positiveTiming);
    // 30min elapsed less the 10min target.
    EXPECT_EQ(expired[1]->displayDuration(), 20min) << "the overtime";
    EXPECT_EQ(service.getCountdown(running->taskUuid())->state(), CountdownState::inProgress);
    EXPECT_EQ(store.getStringList(taskCountdownsKey), texts(service.countdowns())) << "each change persisted";
    // One write for each record that changed; the running and the paused one cause none.
    EXPECT_EQ(synced.marker.marked.size(), 2);

    // The third timer had 30min left, so an hour later it is overdue. The others are now paused or
    // positiveTiming, and only inProgress timers can expire.
    advance(1h);
    const QList<CountdownPtr> later = service.handleExpiredCountdowns();
    EXPECT_EQ(ids(later), QList<Uuid>{running->taskUuid()}) << "the first two were reported already";
}

// --- end notifications at start-up ------------------------------------------------------

class CountdownRearmTest : public CountdownServiceTest
{
protected:
    // The base constructor has run by now, so the fake clock is in place before the facility is
    // built.
    CountdownRearmTest() : m_facility(facility)
    {
        NotificationService::reset();
        // A fixed zone keeps scheduled times independent of the machine's own zone.
        NotificationService::configure(QStringLiteral("UTC"));
    }
    ~CountdownRearmTest() override { NotificationService::reset(); }

    RecordingNotificationBackend backend;
    // Declared after the backend it holds on to and before the scope object that puts it in use,
    // so teardown runs in the reverse order.
    LocalNotifications facility{backend};

private:
    ScopedLocalNotifications m_facility;
};

// Of the four stored timers only the first has an end still to come. The count-up has no end, the
// expired one's end has passed, and the paused one is not moving towards one.
TEST_F(CountdownRearmTest, RunningCountdownsGetTheirEndNotificationBackUnderTheirId)
{
    const CountdownPtr running = timer(1, CountdownState::inProgress, 25min, 5min);
    const CountdownPtr countUp = timer(2, CountdownState::positiveTiming, 25min, 5min);
    const CountdownPtr expired = timer(3, CountdownState::inProgress, 10min, 30min);
    const CountdownPtr paused = timer(4, CountdownState::paused);
    // timer() cannot make a count-up, so its values are copied, changed and made into a new
    // record.
    CountdownValues upValues = countUp->values();
    upValues.isInitPositive = true;
    store.setStringList(taskCountdownsKey, texts({running, TaskCountdown::create(upValues), expired, paused}));

    CountdownService &service = CountdownService::init(store);
    // The id follows from the task's uuid alone, so each run arrives at the same one without
    // storing it.
    const qint32 id = notificationIdOf(countdownNotificationId(running->taskUuid()));
    EXPECT_EQ(service.rearmEndNotifications(), QList<qint32>{id});
    const QList<PendingNotification> pending = facility.pendingNotifications();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].notification.id, id);
    EXPECT_EQ(pending[0].notification.title, running->name());
    EXPECT_EQ(pending[0].notification.body, running->detail());
    EXPECT_EQ(pending[0].notification.payload, notificationPayloadForTask(running->taskUuid()));
    // The end is 25min - 5min = 20min after the start instant, first in milliseconds and then in
    // microseconds.
    EXPECT_EQ(pending[0].at.epochMicros(), (kStartMillis + 20 * 60'000) * 1000);

    // A restart arms the same id again: it replaces the earlier one, so one notification rings.
    CountdownService::reset();
    CountdownService::init(store).rearmEndNotifications();
    EXPECT_EQ(facility.pendingNotifications().size(), 1);
    // Moves the clock exactly to the end time, which already counts as due.
    advance(20min);
    EXPECT_EQ(facility.fireDue(), 1);
    ASSERT_EQ(backend.shown().size(), 1);
    EXPECT_EQ(backend.shown()[0].id, id);
    EXPECT_EQ(backend.shown()[0].title, running->name());
}

// Reloading also brings pending notifications in line with the new records; otherwise one would
// ring for a timer that is now paused.
TEST_F(CountdownRearmTest, AReloadWithdrawsTheNotificationOfACountdownStoppedElsewhere)
{
    const CountdownPtr running = timer(1, CountdownState::inProgress, 25min);
    store.setStringList(taskCountdownsKey, texts({running}));
    CountdownService &service = CountdownService::init(store);
    service.rearmEndNotifications();
    ASSERT_EQ(facility.pendingNotifications().size(), 1);

    // Writes past the service. The store object is the same one, so only the service has to
    // reload.
    store.setStringList(taskCountdownsKey, texts({timer(1, CountdownState::paused)}));
    service.reload();
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());
}

// The service is not initialised here: scheduling needs a record and the facility, and cancelling
// needs just the task's id.
TEST_F(CountdownRearmTest, TheEndNotificationOfACountUpIsNeverScheduled)
{
    const CountdownPtr up = TaskCountdown::countUp(countdownUuid(1, 1, 1, 1), QStringLiteral("Walk"));
    up->start();
    up->beginCountUp();
    // Gives no id at all, so a caller can tell "nothing scheduled" from any real id.
    EXPECT_EQ(scheduleCountdownEndNotification(*up), std::nullopt);
    const CountdownPtr down = timer(1, CountdownState::inProgress, 10min);
    EXPECT_EQ(scheduleCountdownEndNotification(*down), notificationIdOf(countdownNotificationId(down->taskUuid())));
    cancelCountdownEndNotification(down->taskUuid());
    EXPECT_TRUE(facility.pendingNotifications().isEmpty());
}

} // namespace
} // namespace zmk::test
