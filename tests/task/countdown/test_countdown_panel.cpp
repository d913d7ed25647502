/*
 * Checks the logic behind the countdown panel without a user interface: the texts, the ticker that
 * drives a displayed clock, and the actions of the buttons. In the panel tests started() saves a
 * record in its lead-in, panel() wraps it in actions whose callbacks are counted, and advance()
 * moves a fake clock. Moving that clock triggers nothing, so a test itself calls startNow() or
 * reachZero() where the displayed clock would reach its limit. Results are read from the record's
 * state, from the inputs and controls derived from it, and from the pending notifications.
 */
#include "countdown_test_helpers.h"

#include "model/date_helpers.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/preferences.h"
#include "service/local_notifications.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "task/countdown/countdown_panel.h"
#include "task/countdown/countdown_service.h"

#include <gtest/gtest.h>

namespace zmk::test {
namespace {

constexpr qint64 kStartMillis = 1'717'200'000'000; // 2024-06-01 00:00 UTC

// Leading units that are zero are left out, and the units after the first are padded to two
// digits. Hours are not folded into days, so 30 hours stay 30:00:00.
TEST(CountdownText, Forms)
{
    EXPECT_EQ(formatCountdown(0s), QStringLiteral("0"));
    EXPECT_EQ(formatCountdown(45s), QStringLiteral("45"));
    // Part seconds are cut off, not rounded: 59.9 seconds rounded would already read 1:00.
    EXPECT_EQ(formatCountdown(std::chrono::milliseconds(59'900)), QStringLiteral("59"));
    EXPECT_EQ(formatCountdown(60s), QStringLiteral("1:00"));
    EXPECT_EQ(formatCountdown(25min), QStringLiteral("25:00"));
    EXPECT_EQ(formatCountdown(1h + 2min + 3s), QStringLiteral("1:02:03"));
    EXPECT_EQ(formatCountdown(30h), QStringLiteral("30:00:00"));
}

TEST(CountdownText, CompletedTimeRoundsNearWholeMinutes)
{
    using ms = std::chrono::milliseconds;
    EXPECT_EQ(roundCompletedDuration(12min + ms(59'400)), 13min);
    EXPECT_EQ(roundCompletedDuration(12min + ms(1'200)), 12min);
    EXPECT_EQ(roundCompletedDuration(12min + 30s), 12min + 30s);
    EXPECT_EQ(roundCompletedDuration(59s), 1min);
    // Rounding down can reach zero, so a completed countdown may report no time at all.
    EXPECT_EQ(roundCompletedDuration(1s), 0min);
    EXPECT_EQ(roundCompletedDuration(2s + ms(500)), 2s + ms(500)) << "other values stay as counted";
}

TEST(CountdownClockTicker, ALeadInOfThreeSecondsEndsOnTheThirdTick)
{
    CountdownClockTicker ticker;
    qint64 now = 0;
    // The ticker is given its start value, its limit and the present time in microseconds; it
    // reads no clock of its own.
    ticker.reset(ClockMode::countDown, 3s, 0s, now);
    QList<qint64> shown;
    int endedAt = 0;
    // The loop allows a fourth tick so that an end one tick late is seen as 4; `endedAt` stays 0
    // when the limit is never reported.
    for (int tick = 1; tick <= 4 && !endedAt; ++tick) {
        now += 1'000'000;
        if (ticker.tick(now))
            endedAt = tick;
        // Recorded after the tick that ends the run as well, which is why the list closes with 0.
        shown << std::chrono::duration_cast<std::chrono::seconds>(ticker.current()).count();
    }
    EXPECT_EQ(endedAt, 3);
    EXPECT_EQ(shown, (QList<qint64>{2, 1, 0}));
    EXPECT_FALSE(ticker.running());
    EXPECT_FALSE(ticker.tick(now + 1'000'000)) << "a stopped ticker does nothing";
}

TEST(CountdownClockTicker, FollowsTheClockWhenTickingStraysByMoreThanASecond)
{
    CountdownClockTicker down;
    down.reset(ClockMode::countDown, 25min, 0s, 0);
    // One tick gives 24:59 while the clock says 24:58.5. Half a second apart is tolerated, so the
    // display moves in whole seconds.
    down.tick(1'500'000);
    EXPECT_EQ(down.current(), 25min - 1s) << "within a second of the clock: by ticking";
    // A second tick alone would give 24:58, but a minute has passed and the clock says 24:00. The
    // gap of 58 seconds makes the ticker take the clock's value.
    down.tick(60'000'000);
    EXPECT_EQ(down.current(), 24min) << "a late tick (a sleeping machine): by the clock";

    CountdownClockTicker up;
    up.reset(ClockMode::countUp, 5min, std::nullopt, 0);
    up.tick(1'000'000);
    EXPECT_EQ(up.current(), 5min + 1s);
    // Ticking would give 5:02 and the clock gives 5:10, so the same correction works upwards, here
    // without a limit.
    up.tick(10'000'000);
    EXPECT_EQ(up.current(), 5min + 10s);

    CountdownClockTicker paused;
    paused.reset(ClockMode::paused, 7min, 0s, 0);
    EXPECT_FALSE(paused.running());
    paused.tick(5'000'000);
    EXPECT_EQ(paused.current(), 7min);
}

// The fraction is the part of the way from the initial value to the limit that is done: from 20
// minutes to 0 with 5 left, 15 of 20 or 0.75. Without a limit the ring is full in either mode
// tested.
TEST(CountdownClock, RingFraction)
{
    EXPECT_EQ(clockRingFraction(ClockMode::countUp, 0s, 5s, std::nullopt), 1.0);
    EXPECT_EQ(clockRingFraction(ClockMode::paused, 25min, 7min, std::nullopt), 1.0);
    EXPECT_DOUBLE_EQ(*clockRingFraction(ClockMode::countDown, 20min, 5min, 0s), 0.75);
    EXPECT_DOUBLE_EQ(*clockRingFraction(ClockMode::paused, 20min, 20min, 0s), 0.0);
    // The way from 0 to 0 has no length to divide by, so the result is empty instead of a number.
    EXPECT_EQ(clockRingFraction(ClockMode::countDown, 0s, 0s, 0s), std::nullopt) << "no length, no ring";
}

class CountdownPanelTest : public ::testing::Test
{
protected:
    // Both scoped members are handed objects of the fixture that are declared before them, and are
    // destroyed before those. The services are reset first because they are static and may hold
    // what an earlier test left.
    CountdownPanelTest() : m_clock(clock), m_facility(facility)
    {
        clock.setMillis(kStartMillis);
        CountdownService::reset();
        NotificationService::reset();
        NotificationService::configure(QStringLiteral("UTC"));
    }
    ~CountdownPanelTest() override
    {
        NotificationService::reset();
        CountdownService::reset();
    }

    // A countdown of `target` (a count-up when `countUp`), started: in its lead-in, saved in the service.
    CountdownPtr started(Duration target, bool countUp = false, bool autoContinue = true)
    {
        CountdownValues v;
        // The task id is fixed, so a second record made in the same test belongs to the same task
        // and has the same notification id.
        v.taskUuid = countdownUuid(0x01, 0x02, 0x03, 0x04);
        v.targetDuration = target;
        v.name = QStringLiteral("Read Countdown Finished");
        v.detail = QStringLiteral("Read 25min Countdown Finished");
        v.isInitPositive = countUp;
        v.shouldAutoContinue = autoContinue;
        const CountdownPtr record = TaskCountdown::create(v);
        record->start();
        // init() sets up the shared service that CountdownService::instance() gives afterwards.
        // The actions need it to stop or complete a countdown.
        CountdownService::init(store).saveCountdown(record);
        return record;
    }

    // The callbacks write to the fixture: `finished` and `alerts` count calls over the whole test,
    // across several panels, and `timeTaken` stays empty until a completed time is reported.
    CountdownPanelActions panel(const CountdownPtr &record)
    {
        return CountdownPanelActions(
            record, {[this] { ++finished; }, [this] { ++alerts; }, [this](Duration d) { timeTaken = d; }});
    }

    void advance(Duration d) { clock.advanceMicros(d.count()); }

    // Gives the moments of the pending notifications in epoch milliseconds. Comparing the whole
    // list also checks how many there are, so a leftover or doubled notification fails the test.
    QList<qint64> pendingAt() const
    {
        QList<qint64> out;
        for (const PendingNotification &p : facility.pendingNotifications())
            out << p.at.epochMillis();
        return out;
    }

    FakeClock clock;
    MemoryPreferences store;
    RecordingNotificationBackend backend;
    // Built on `backend`, which must therefore be declared before it.
    LocalNotifications facility{backend};
    int finished = 0;
    int alerts = 0;
    std::optional<Duration> timeTaken;

private:
    ScopedClock m_clock;
    ScopedLocalNotifications m_facility;
};

TEST_F(CountdownPanelTest, ATwentyFiveMinuteCountdownThroughItsButtons)
{
    const CountdownPtr record = started(25min);
    CountdownPanelActions actions = panel(record);

    // The lead-in: 3, 2, 1 counting down, then the countdown starts by itself.
    std::optional<CountdownClockInputs> inputs = panelClockInputs(*record, false, false);
    // Ends the test here if there are no inputs, since the lines below dereference them.
    ASSERT_TRUE(inputs);
    EXPECT_EQ(inputs->mode, ClockMode::countDown);
    EXPECT_EQ(inputs->initial, 3s);
    EXPECT_EQ(inputs->onLimit, ClockLimitAction::leadInEnd);
    EXPECT_EQ(inputs->subtitle, ClockSubtitle::leadIn);
    EXPECT_EQ(leadInSubtitle(*record), (LeadInSubtitle{LeadInText::countDownFrom, "25min", InitSwitch::toCountUp}));
    EXPECT_TRUE(panelControls(*record).preparationRow);
    EXPECT_FALSE(panelControls(*record).controlRow);

    advance(3s);
    // The 25 minutes count from this call and not from the save, so the end lies 3 seconds of
    // lead-in plus 25 minutes after the fixture's start time.
    actions.startNow(); // the lead-in clock reached its limit
    EXPECT_EQ(record->state(), CountdownState::inProgress);
    inputs = panelClockInputs(*record, false, false);
    EXPECT_EQ(inputs->initial, 25min);
    EXPECT_EQ(inputs->subtitle, ClockSubtitle::ringsAt);
    EXPECT_TRUE(inputs->ring);
    // The expected text is formed in the machine's local zone, so the test holds wherever it runs.
    EXPECT_EQ(ringsAtText(*record),
              formatHourMinute(DateTime::fromEpochMillis(kStartMillis + 3'000 + 25 * 60'000, Zone::local())));
    EXPECT_EQ(pendingAt(), QList<qint64>{kStartMillis + 3'000 + 25 * 60'000});
    EXPECT_EQ(facility.pendingNotifications()[0].notification.id,
              notificationIdOf(countdownNotificationId(record->taskUuid())));
    EXPECT_TRUE(panelControls(*record).autoContinueSwitch);

    advance(18min);
    actions.pressPauseButton();
    EXPECT_EQ(record->state(), CountdownState::paused);
    EXPECT_TRUE(pendingAt().isEmpty()) << "pausing cancels the end notification";
    EXPECT_EQ(panelControls(*record).pauseButton, PauseButton::resume) << "7 minutes of 25 to go";
    EXPECT_EQ(panelClockInputs(*record, false, false)->initial, 7min);

    // The hour spent paused must not count: after resuming, the notification is due 7 minutes from
    // now and not at its old moment.
    advance(1h);
    actions.pressPauseButton();
    EXPECT_EQ(record->state(), CountdownState::inProgress);
    EXPECT_EQ(pendingAt(), QList<qint64>{clock.nowMillis() + 7 * 60'000});

    // Stopping ends the record, removes it from the service, cancels its notification and calls
    // the finished callback, but not the one that reports the time taken.
    actions.stop();
    EXPECT_EQ(record->state(), CountdownState::ended);
    EXPECT_EQ(CountdownService::instance().getCountdown(record->taskUuid()), nullptr);
    EXPECT_TRUE(pendingAt().isEmpty());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timeTaken, std::nullopt) << "stopping discards the count";
    EXPECT_EQ(panelClockInputs(*record, false, false), std::nullopt) << "an ended countdown shows nothing";
    EXPECT_EQ(badgeClockInputs(*record, 28), std::nullopt);
}

TEST_F(CountdownPanelTest, AdjustFreezesTheLeadInAndSetsTheLengthCountedDown)
{
    const CountdownPtr record = started(25min);
    CountdownPanelActions actions = panel(record);
    // One of the three lead-in seconds passes before the dialog opens, which leaves 2 to be
    // frozen.
    advance(1s);
    actions.beginAdjust();
    std::optional<CountdownClockInputs> inputs = panelClockInputs(*record, true, false);
    EXPECT_EQ(inputs->mode, ClockMode::paused);
    EXPECT_EQ(inputs->initial, 2s) << "the frozen lead-in";
    EXPECT_EQ(inputs->subtitle, ClockSubtitle::none);
    // These 10 seconds with the dialog open are longer than the whole lead-in. If it were still
    // running, it would be over by the time the dialog closes.
    advance(10s);
    actions.endAdjust(10min);
    EXPECT_EQ(record->state(), CountdownState::preparation);
    EXPECT_EQ(panelClockInputs(*record, false, false)->initial, 2s) << "the lead-in goes on where it stopped";
    advance(2s);
    actions.startNow();
    // The chosen 10 minutes replace the original 25, and the lead-in takes nothing from them.
    EXPECT_EQ(record->remaining(), 10min);
    EXPECT_EQ(pendingAt(), QList<qint64>{clock.nowMillis() + 10 * 60'000});

    // A dismissed dialog changes nothing but still restarts the lead-in.
    const CountdownPtr other = started(5min);
    CountdownPanelActions second = panel(other);
    second.beginAdjust();
    second.endAdjust(std::nullopt);
    EXPECT_EQ(other->state(), CountdownState::preparation);
    EXPECT_EQ(other->hasPassed(), 0s);
}

TEST_F(CountdownPanelTest, CompleteStoresTheCountedTimeRounded)
{
    const CountdownPtr record = started(25min);
    CountdownPanelActions actions = panel(record);
    advance(3s);
    actions.startNow();
    // The time counted is 12:59.4, without the 3 seconds of lead-in, and is reported as 13
    // minutes.
    advance(12min + std::chrono::milliseconds(59'400));
    actions.complete();
    EXPECT_EQ(timeTaken, 13min);
    EXPECT_EQ(record->state(), CountdownState::ended);
    EXPECT_EQ(CountdownService::instance().getCountdown(record->taskUuid()), nullptr);
    EXPECT_TRUE(pendingAt().isEmpty());
    EXPECT_EQ(finished, 1);
}

TEST_F(CountdownPanelTest, ReachingZeroRingsOnceThenStopsAtTheTargetOrCountsOn)
{
    // With auto-continue off, reaching zero pauses the countdown; with it on, as for the second
    // record below, it goes straight on counting upwards. The alert is raised in both cases.
    const CountdownPtr stopping = started(10min, false, false);
    CountdownPanelActions actions = panel(stopping);
    advance(3s);
    actions.startNow();
    advance(10min);
    actions.reachZero();
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(stopping->state(), CountdownState::paused);
    CountdownPanelControls controls = panelControls(*stopping);
    EXPECT_EQ(controls.pauseButton, PauseButton::continueCounting) << "paused exactly at the target";
    EXPECT_TRUE(controls.autoContinueSwitch) << "not past the target";
    // The record is paused by now, so a repeated call from the clock must not ring again.
    actions.reachZero();
    EXPECT_EQ(alerts, 1) << "only while in progress";

    actions.pressPauseButton(); // "Continue"
    EXPECT_EQ(stopping->state(), CountdownState::positiveTiming);
    EXPECT_EQ(panelClockInputs(*stopping, false, false)->subtitle, ClockSubtitle::plusTarget);
    // Two minutes beyond the target separate this pause from the one at zero: the inputs now have
    // neither ring nor limit.
    advance(2min);
    actions.pressPauseButton();
    EXPECT_TRUE(stopping->isPausedPastTarget());
    const CountdownClockInputs past = *panelClockInputs(*stopping, false, false);
    EXPECT_EQ(past.subtitle, ClockSubtitle::plusTarget);
    EXPECT_FALSE(past.ring);
    EXPECT_EQ(past.limit, std::nullopt);
    EXPECT_FALSE(panelControls(*stopping).autoContinueSwitch) << "past the target: no switch row";

    // Drops the service so that started() sets up a new one for the second record. The alert count
    // is kept, hence the 2 at the end.
    CountdownService::reset();
    const CountdownPtr going = started(10min, false, true);
    CountdownPanelActions on = panel(going);
    advance(3s);
    on.startNow();
    advance(10min);
    on.reachZero();
    EXPECT_EQ(going->state(), CountdownState::positiveTiming);
    EXPECT_EQ(alerts, 2);
}

TEST_F(CountdownPanelTest, ACountUpNeverSchedulesNorCancelsANotification)
{
    const CountdownPtr record = started(0s, true);
    EXPECT_EQ(leadInSubtitle(*record), (LeadInSubtitle{LeadInText::countUp, "0s", InitSwitch::none}));
    // Something else holds the countdown's id: a count-up leaves it alone.
    const qint32 id = notificationIdOf(countdownNotificationId(record->taskUuid()));
    // Scheduled under the very id the countdown would use, an hour after the start. If the
    // count-up cancelled or replaced its own id anywhere below, this entry would vanish or change
    // its moment.
    NotificationService::instance().scheduleAt(QStringLiteral("other"), id, std::nullopt,
                                               DateTime::fromEpochMillis(kStartMillis + 3'600'000));
    CountdownPanelActions actions = panel(record);
    advance(3s);
    actions.startNow();
    EXPECT_EQ(record->state(), CountdownState::positiveTiming);
    advance(5min);
    EXPECT_EQ(panelClockInputs(*record, false, false)->initial, 5min);
    actions.pressPauseButton();
    // With no target there is no remaining time to resume, so the button offers to continue
    // counting, as it does for a countdown paused at its target.
    EXPECT_EQ(panelControls(*record).pauseButton, PauseButton::continueCounting);
    actions.pressPauseButton();
    actions.complete();
    // No time passes between pausing, continuing and completing, so the count is still exactly 5
    // minutes.
    EXPECT_EQ(timeTaken, 5min);
    EXPECT_EQ(pendingAt(), QList<qint64>{kStartMillis + 3'600'000});
}

TEST_F(CountdownPanelTest, TheCompactFormHasNoSubtitleSwitchOrRing)
{
    const CountdownPtr record = started(25min);
    // The last argument asks for the compact form. Its sizes depend on the state: the lead-in gets
    // a taller clock with larger text than the running countdown below.
    CountdownClockInputs lead = *panelClockInputs(*record, false, true);
    EXPECT_EQ(lead.subtitle, ClockSubtitle::none);
    EXPECT_EQ(lead.height, 86);
    EXPECT_EQ(lead.textSize, 48);
    CountdownPanelActions actions = panel(record);
    advance(3s);
    actions.startNow();
    const CountdownClockInputs running = *panelClockInputs(*record, false, true);
    EXPECT_FALSE(running.ring);
    EXPECT_EQ(running.subtitle, ClockSubtitle::none);
    EXPECT_EQ(running.height, 60);
    EXPECT_EQ(running.textSize, 32);

    // The clock has not moved since startNow(), so the badge still begins at the full length.
    const CountdownClockInputs badge = *badgeClockInputs(*record, 28);
    EXPECT_EQ(badge.mode, ClockMode::countDown);
    EXPECT_EQ(badge.initial, 25min);
}

// started() needs the service to save the record, so the service is dropped only afterwards. Both
// actions must fail before they touch the record or call back, or a countdown could end on screen
// and yet stay stored.
TEST_F(CountdownPanelTest, StopAndCompleteNeedTheService)
{
    const CountdownPtr record = started(25min);
    CountdownService::reset();
    CountdownPanelActions actions = panel(record);
    EXPECT_EQ(errorOf<StateError>([&] { actions.stop(); }), countdownServiceNotInitialized);
    EXPECT_EQ(errorOf<StateError>([&] { actions.complete(); }), countdownServiceNotInitialized);
    EXPECT_EQ(record->state(), CountdownState::preparation) << "nothing changed";
    EXPECT_EQ(finished, 0);
}

} // namespace
} // namespace zmk::test
