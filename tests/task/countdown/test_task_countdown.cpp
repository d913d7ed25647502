/*
 * Tests a single countdown record without the service: its state machine, the times it reports and
 * its stored JSON form. Records are built directly in the wanted state, a fake clock is moved by
 * hand, and the results are compared with sums worked out from the target, the time passed and the
 * current start. A table first runs the transitions from every state, and longer scenarios then
 * follow their effects on time. The remaining tests pin the duration text, which JSON is refused
 * or given defaults, and how a notification id is built from a task's uuid.
 */
#include "countdown_test_helpers.h"

#include "model/duration.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "task/countdown/task_countdown.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace zmk::test {
namespace {

constexpr qint64 kStartMillis = 1'717'200'000'000; // 2024-06-01 00:00 UTC

// Every test begins at the same instant, and time moves only through advance().
class CountdownTest : public ::testing::Test
{
protected:
    CountdownTest() : m_scoped(clock) { clock.setMillis(kStartMillis); }

    void advance(Duration d) { clock.advanceMicros(d.count()); }
    qint64 nowMillis() const { return clock.nowMicros() / 1000; }

    // A record of the task in `state`; running states started at the current time.
    CountdownPtr record(CountdownState state, Duration target = 25min, bool countUp = false, Duration passed = 0s)
    {
        // Values go in without transitions, so a test can begin in paused or positiveTiming
        // directly, even with more time passed than the target.
        CountdownValues v;
        v.taskUuid = countdownUuid(1, 2, 3, 4);
        v.targetDuration = target;
        v.name = QStringLiteral("Read");
        v.detail = QStringLiteral("chapter 3");
        v.state = state;
        // Time counted before the current start. While running, the time since startTime comes on
        // top of it, and pausing folds that into hasPassed.
        v.hasPassed = passed;
        v.isInitPositive = countUp;
        if (state == CountdownState::preparation || state == CountdownState::inProgress ||
            state == CountdownState::positiveTiming)
            v.startTime = nowMillis();
        return TaskCountdown::create(v);
    }

    FakeClock clock;

private:
    // Comes after the clock so that it is released before the clock is destroyed.
    ScopedClock m_scoped;
};

// --- every transition from every state ----------------------------------------

struct TransitionCase
{
    const char *name;
    std::function<void(TaskCountdown &)> run;
    // The states that allow the transition. The first one also supplies the expected part of the
    // error message when `expected` is empty.
    QList<CountdownState> from;
    // The state after the transition from each allowed state (one entry when the same for all).
    CountdownState to;
    // The message's expected part for the other states; empty: "Expected state CountdownState.<from[0]>".
    QString expected;
};

// Gives the prefixed form that error messages use, such as "CountdownState.paused".
QString stateText(CountdownState s)
{
    return rec::text(s);
}

// Runs each row from each state, so a new state or a loosened check shows up here without a test
// of its own.
TEST_F(CountdownTest, EveryTransitionChecksItsStateAndNamesBothStatesInItsError)
{
    using S = CountdownState;
    // pause and finish share this text. It has bare state names, unlike the prefixed ones of the
    // other messages.
    const QString pauseExpected = QStringLiteral("inProgress or positiveTiming or paused");
    // The target states hold for what record() builds by default, a 25min countdown; for a
    // count-up, beginAfterPreparation leads to positiveTiming instead. end accepts every state,
    // ended included.
    const QList<TransitionCase> cases = {
        {"start", [](TaskCountdown &c) { c.start(); }, {S::unused}, S::preparation, {}},
        {"pausePreparation", [](TaskCountdown &c) { c.pausePreparation(); }, {S::preparation}, S::preparation, {}},
        {"restartPreparation", [](TaskCountdown &c) { c.restartPreparation(); }, {S::preparation}, S::preparation, {}},
        {"adjustPassed", [](TaskCountdown &c) { c.adjustPassed(10min); }, {S::preparation}, S::preparation, {}},
        {"toggleInitPositive", [](TaskCountdown &c) { c.toggleInitPositive(); }, {S::preparation}, S::preparation, {}},
        {"beginCountdown", [](TaskCountdown &c) { c.beginCountdown(); }, {S::preparation}, S::inProgress, {}},
        {"beginCountUp", [](TaskCountdown &c) { c.beginCountUp(); }, {S::preparation}, S::positiveTiming, {}},
        {"beginAfterPreparation",
         [](TaskCountdown &c) { c.beginAfterPreparation(); },
         {S::preparation},
         S::inProgress,
         {}},
        {"pause", [](TaskCountdown &c) { c.pause(); }, {S::inProgress, S::positiveTiming}, S::paused, pauseExpected},
        {"finishAtTarget", [](TaskCountdown &c) { c.finishAtTarget(); }, {S::inProgress}, S::paused, {}},
        {"continueCountingUp",
         [](TaskCountdown &c) { c.continueCountingUp(); },
         {S::inProgress},
         S::positiveTiming,
         {}},
        {"resume", [](TaskCountdown &c) { c.resume(); }, {S::paused}, S::inProgress, {}},
        {"resumeCountingUp", [](TaskCountdown &c) { c.resumeCountingUp(); }, {S::paused}, S::positiveTiming, {}},
        {"finish",
         [](TaskCountdown &c) { c.finish(); },
         {S::inProgress, S::positiveTiming, S::paused},
         S::ended,
         pauseExpected},
        {"end", [](TaskCountdown &c) { c.end(); }, enumValues<S>(), S::ended, {}},
    };
    for (const TransitionCase &tc : cases) {
        for (const S state : enumValues<S>()) {
            SCOPED_TRACE(std::string(tc.name) + " from " + stateText(state).toStdString());
            // A new record for each pair, so one transition cannot affect the next.
            const CountdownPtr c = record(state);
            const CountdownValues before = c->values();
            int told = 0;
            c->addListener([&] { ++told; });
            if (tc.from.contains(state)) {
                tc.run(*c);
                EXPECT_EQ(c->state(), tc.to);
                // finish of a running timer is a pause and an end: two changes.
                EXPECT_GE(told, 1);
                continue;
            }
            // For example, resume from unused must say "Expected state CountdownState.paused but
            // was CountdownState.unused".
            const QString expected = tc.expected.isEmpty() ? stateText(tc.from.first()) : tc.expected;
            const QString message = errorOf<StateError>([&] { tc.run(*c); });
            EXPECT_EQ(message,
                      QStringLiteral("Expected state ") + expected + QStringLiteral(" but was ") + stateText(state));
            // A refused transition checks before it changes anything: all values stay equal and no
            // listener is called.
            EXPECT_EQ(c->values(), before);
            EXPECT_EQ(told, 0);
        }
    }
}

TEST_F(CountdownTest, PauseOfAPausedRecordFailsAlthoughItsMessageListsPaused)
{
    const CountdownPtr c = record(CountdownState::paused);
    EXPECT_EQ(errorOf<StateError>([&] { c->pause(); }),
              QStringLiteral("Expected state inProgress or positiveTiming or paused but was CountdownState.paused"));
}

// This setter has no state check and leaves the state alone, so it has a loop of its own rather
// than a row in the table.
TEST_F(CountdownTest, SetAutoContinueWorksInEveryStateAndNotifies)
{
    for (const CountdownState state : enumValues<CountdownState>()) {
        const CountdownPtr c = record(state);
        int told = 0;
        c->addListener([&] { ++told; });
        c->setAutoContinue(false);
        EXPECT_FALSE(c->shouldAutoContinue());
        EXPECT_EQ(c->state(), state);
        EXPECT_EQ(told, 1);
    }
}

// --- the effects of each transition ----------------------------------------------

TEST_F(CountdownTest, ACountdownRunsThroughLeadInPauseResumeAndFinish)
{
    // One record goes through a whole life here, so each expected value builds on the steps before
    // it.
    const CountdownPtr c = record(CountdownState::unused);
    c->start();
    EXPECT_EQ(c->startTime(), nowMillis());
    EXPECT_EQ(c->hasPassed(), 0s);
    // The lead-in lasts 3s and is shown counting down, not the 25min that follow.
    EXPECT_EQ(c->displayDuration(), 3s);

    advance(1200ms);
    EXPECT_EQ(c->displayDuration(), 1800ms);
    c->pausePreparation();
    // Pausing the lead-in stores the 1200ms used and clears the start, which is why time passing
    // afterwards has no effect.
    EXPECT_EQ(c->preparationUsed(), 1200ms);
    EXPECT_FALSE(c->startTime());
    advance(10s);
    EXPECT_EQ(c->displayDuration(), 1800ms) << "a paused lead-in stands still";
    // Goes on from the stored 1200ms rather than beginning again: 1200ms + 800ms leaves 1s of the
    // 3s.
    c->restartPreparation();
    advance(800ms);
    EXPECT_EQ(c->displayDuration(), 1s);
    advance(5s);
    EXPECT_EQ(c->displayDuration(), 0s) << "never below zero";

    // The lead-in ran out seconds ago, but the record stays in preparation until this call.
    // Counting starts now, and the extra seconds are not charged to it.
    c->beginAfterPreparation();
    EXPECT_EQ(c->state(), CountdownState::inProgress);
    const qint64 began = nowMillis();
    EXPECT_EQ(c->ringTime(), DateTime::fromEpochMillis(began + 25 * 60'000, Zone::local()));
    advance(5min);
    EXPECT_EQ(c->remaining(), 20min);
    EXPECT_EQ(c->displayDuration(), 20min);

    // Folds the 5min since the start into hasPassed and clears startTime, so the remaining time no
    // longer depends on the clock.
    c->pause();
    EXPECT_EQ(c->state(), CountdownState::paused);
    EXPECT_EQ(c->hasPassed(), 5min);
    EXPECT_FALSE(c->startTime());
    EXPECT_EQ(c->remaining(), 20min);
    EXPECT_EQ(c->displayDuration(), 20min);
    EXPECT_FALSE(c->isPausedPastTarget());
    // A paused timer has no moment at which it would ring.
    EXPECT_FALSE(c->ringTime());

    // The hour spent paused must not count.
    advance(1h);
    c->resume();
    advance(7min);
    // 5min before the pause and 7min after it leave 25 - 12 = 13min.
    EXPECT_EQ(c->remaining(), 13min);
    EXPECT_EQ(c->ringTime(), DateTime::fromEpochMillis(nowMillis() + 13 * 60'000, Zone::local()));

    // Returns the total counted, 5min + 7min, and then clears hasPassed. The return value is the
    // caller's only chance to get that total.
    EXPECT_EQ(c->finish(), 12min);
    EXPECT_EQ(c->state(), CountdownState::ended);
    EXPECT_EQ(c->hasPassed(), 0s);
    EXPECT_FALSE(c->startTime());
    // An ended record has no time to show: both are empty rather than zero.
    EXPECT_FALSE(c->displayDuration());
    EXPECT_FALSE(c->remaining());
}

// 30min of a 10min target would give -20min; the running value stops at zero.
TEST_F(CountdownTest, RemainingNeverGoesBelowZeroWhileRunning)
{
    const CountdownPtr c = record(CountdownState::inProgress, 10min);
    advance(30min);
    EXPECT_EQ(c->remaining(), 0s);
}

TEST_F(CountdownTest, ReachingZeroStopsAtTheTargetOrGoesOnCountingUp)
{
    const CountdownPtr stop = record(CountdownState::inProgress, 10min);
    const CountdownPtr goOn = record(CountdownState::inProgress, 10min);
    advance(30min);
    // Counts exactly the target, however late the call comes: 10min here, although 30min went by.
    stop->finishAtTarget();
    EXPECT_EQ(stop->state(), CountdownState::paused);
    EXPECT_EQ(stop->hasPassed(), 10min);
    EXPECT_FALSE(stop->isPausedPastTarget()) << "paused exactly at the target is not past it";
    EXPECT_EQ(stop->remaining(), 0s);

    // Keeps the time that really passed, so a late call loses nothing: all 30min count, 20min of
    // them as overtime.
    goOn->continueCountingUp();
    EXPECT_EQ(goOn->state(), CountdownState::positiveTiming);
    EXPECT_EQ(goOn->hasPassed(), 30min);
    EXPECT_EQ(goOn->displayDuration(), 20min) << "the overtime";
    advance(1min);
    EXPECT_EQ(goOn->displayDuration(), 21min);
    // Returns the whole time, target included: 30min + 1min, not the 21min shown.
    EXPECT_EQ(goOn->finish(), 31min);
}

// For a paused record remaining() is the distance to the target in either direction: here 25 - 20
// = 5min over, where a pause after 5 of 25min gives 20min left. isPausedPastTarget() tells the two
// apart.
TEST_F(CountdownTest, APausedCountdownPastItsTargetShowsTheOverrun)
{
    const CountdownPtr c = record(CountdownState::paused, 20min, false, 25min);
    EXPECT_EQ(c->remaining(), 5min);
    EXPECT_TRUE(c->isPausedPastTarget());
    EXPECT_EQ(c->displayDuration(), 5min);
    c->resumeCountingUp();
    advance(1min);
    // Counting goes on from the stored 25min: 25 + 1 - 20 = 6min over.
    EXPECT_EQ(c->displayDuration(), 6min);
}

TEST_F(CountdownTest, ACountUpWithoutPlannedTimeCountsFromZero)
{
    const CountdownPtr c = TaskCountdown::countUp(countdownUuid(9, 9, 9, 9), QStringLiteral("Walk"));
    EXPECT_EQ(c->targetDuration(), 0s);
    EXPECT_TRUE(c->isInitPositive());
    EXPECT_FALSE(c->shouldAutoContinue());
    EXPECT_EQ(c->detail(), QString());
    EXPECT_EQ(c->state(), CountdownState::unused);
    c->start();
    EXPECT_EQ(c->hasPassed(), 0s);
    EXPECT_EQ(c->startValue(), 0s);
    int told = 0;
    c->addListener([&] { ++told; });
    // A countdown needs a target. Without one the call is accepted but changes nothing and tells
    // no one.
    c->toggleInitPositive();
    EXPECT_EQ(told, 0) << "nothing to switch to without a target";
    EXPECT_TRUE(c->isInitPositive());
    // Chooses the direction from isInitPositive, so the caller need not know which kind of timer
    // it has.
    c->beginAfterPreparation();
    EXPECT_EQ(c->state(), CountdownState::positiveTiming);
    advance(90s);
    EXPECT_EQ(c->displayDuration(), 90s);
    c->pause();
    // With a target of zero, any time counted is already past it.
    EXPECT_TRUE(c->isPausedPastTarget());
    EXPECT_EQ(c->displayDuration(), 90s);
}

TEST_F(CountdownTest, ACountUpFromAPlannedTimeStartsAtIt)
{
    const CountdownPtr c = record(CountdownState::unused, 25min, true);
    c->start();
    // start() fills hasPassed with the planned time, so this count-up begins at 25min and not at
    // zero.
    EXPECT_EQ(c->hasPassed(), 25min);
    EXPECT_EQ(c->startValue(), 25min);
    c->beginCountUp();
    advance(2min);
    // A count-up shows its whole count, 25 + 2min. A countdown in the same state would show only
    // the part beyond its target.
    EXPECT_EQ(c->displayDuration(), 27min);
}

// The value given is the one the display should start at. For a countdown that is the time left,
// so 10min of 25min means 15min already passed.
TEST_F(CountdownTest, AdjustingTheLeadInSetsWhereCountingStarts)
{
    const CountdownPtr c = record(CountdownState::preparation);
    int told = 0;
    c->addListener([&] { ++told; });
    c->adjustPassed(10min);
    EXPECT_EQ(c->hasPassed(), 15min);
    EXPECT_EQ(c->startValue(), 10min);
    // 30min left of a 25min target would need negative passed time, so the call is ignored.
    c->adjustPassed(30min);
    EXPECT_EQ(c->hasPassed(), 15min);
    EXPECT_EQ(told, 1) << "an adjustment beyond the target changes nothing";

    const CountdownPtr up = record(CountdownState::preparation, 25min, true, 25min);
    // For a count-up the value becomes hasPassed as it is, with nothing subtracted from the
    // target.
    up->adjustPassed(5min);
    EXPECT_EQ(up->hasPassed(), 5min);
    // Zero is ignored as well, and the earlier 5min stay.
    up->adjustPassed(0s);
    EXPECT_EQ(up->hasPassed(), 5min);
}

TEST_F(CountdownTest, SwitchingBetweenCountdownAndCountUpRestartsTheLeadIn)
{
    const CountdownPtr c = record(CountdownState::preparation);
    advance(2s);
    // The lead-in is paused with 2s used, to show that switching discards both the pause and the
    // used time.
    c->pausePreparation();
    c->toggleInitPositive();
    EXPECT_TRUE(c->isInitPositive());
    // A count-up begins at the planned time and a countdown at zero, so each switch resets
    // hasPassed: 25min here and 0s on the way back.
    EXPECT_EQ(c->hasPassed(), 25min);
    EXPECT_EQ(c->preparationUsed(), 0s);
    EXPECT_EQ(c->startTime(), nowMillis());
    EXPECT_EQ(c->displayDuration(), 3s);
    c->toggleInitPositive();
    EXPECT_FALSE(c->isInitPositive());
    EXPECT_EQ(c->hasPassed(), 0s);
    c->beginAfterPreparation();
    EXPECT_EQ(c->state(), CountdownState::inProgress);
}

// Listeners run in the order they were added, and the persist callback comes last even if a
// listener is added later.
TEST_F(CountdownTest, ListenersAreToldBeforeThePersistCallbackRuns)
{
    const CountdownPtr c = record(CountdownState::unused);
    QStringList events;
    // addListener returns the handle that removeListener needs.
    const int first = c->addListener([&] { events << QStringLiteral("listener 1"); });
    c->addListener([&] { events << QStringLiteral("listener 2"); });
    c->setPersistCallback([&] { events << QStringLiteral("persist"); });
    c->start();
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("listener 1"), QStringLiteral("listener 2"), QStringLiteral("persist")}));
    c->removeListener(first);
    events.clear();
    c->pausePreparation();
    EXPECT_EQ(events, (QStringList{QStringLiteral("listener 2"), QStringLiteral("persist")}));
}

TEST_F(CountdownTest, ARunningRecordWithoutItsStartCannotTellItsTime)
{
    CountdownValues v;
    // create() accepts a running state without startTime. The failure comes when the elapsed time
    // is needed, whereas the JSON reader refuses such a record at once.
    v.state = CountdownState::inProgress;
    const CountdownPtr c = TaskCountdown::create(v);
    EXPECT_THROW(c->remaining(), StateError);
    EXPECT_THROW(c->pause(), StateError);
    // The failed pause must not leave the record half changed.
    EXPECT_EQ(c->state(), CountdownState::inProgress);
}

// --- the stored form --------------------------------------------------------------

TEST(CountdownDurationText, WritesHoursMinutesSecondsAndMicroseconds)
{
    // Hours are neither padded nor limited, minutes and seconds have two digits, and the fraction
    // has six. 26h + 3min + 9500ms gives 26:03:09.500000, and a minus sign stands before the whole
    // text.
    const QList<std::pair<Duration, QString>> cases = {
        {25min, QStringLiteral("0:25:00.000000")}, {26h + 3min + 9500ms, QStringLiteral("26:03:09.500000")},
        {0s, QStringLiteral("0:00:00.000000")},    {1us, QStringLiteral("0:00:00.000001")},
        {-5s, QStringLiteral("-0:00:05.000000")},  {100h, QStringLiteral("100:00:00.000000")},
    };
    for (const auto &[d, text] : cases) {
        EXPECT_EQ(countdownDurationText(d), text);
        // Negative lengths can be written but not read back, so they are left out of the round
        // trip.
        if (d >= 0s) {
            EXPECT_EQ(countdownDurationFromJson(toJson(text)), d) << text.toStdString();
        }
    }
}

TEST(CountdownDurationText, OnlyTheCountdownReaderKeepsLengthsOfADayOrMore)
{
    EXPECT_EQ(countdownDurationFromJson(toJson(QStringLiteral("30:00:00.000000"))), 30h);
    // The fraction is a decimal part and not a count of microseconds: .5 is half a second.
    EXPECT_EQ(countdownDurationFromJson(toJson(QStringLiteral("0:00:01.5"))), 1500ms);
    // Every other form goes through the shared reader, whose cap stays.
    EXPECT_EQ(durationFromJson(toJson(QStringLiteral("30:00:00.000000"))), 24h);
    // Thirty hours again, but in a form the shared reader handles, so the 24h cap applies.
    EXPECT_EQ(countdownDurationFromJson(toJson(QStringLiteral("30h"))), 24h);
    // A plain number means seconds.
    EXPECT_EQ(countdownDurationFromJson(Json(90)), 90s);
    EXPECT_EQ(countdownDurationFromJson(toJson(QStringLiteral("PT1H30M"))), 90min);
    // A negative text yields no value, which the record reader reports as "must be a duration".
    EXPECT_EQ(countdownDurationFromJson(toJson(QStringLiteral("-0:00:05.000000"))), std::nullopt);
    EXPECT_EQ(countdownDurationFromJson(Json(true)), std::nullopt);
}

TEST_F(CountdownTest, TheJsonFormHasItsKeysInOrderAndReadsBackEqual)
{
    CountdownValues v;
    v.taskUuid = countdownUuid(1, 2, 3, 4);
    v.targetDuration = 25min;
    v.name = QStringLiteral("Read");
    v.detail = QStringLiteral("chapter \"3\"");
    v.state = CountdownState::inProgress;
    v.startTime = kStartMillis;
    v.hasPassed = 90500ms;
    v.shouldAutoContinue = false;
    const QString text = dumpJson(v.toJson());
    // Compares the exact text, so a changed key order or number format fails even if it could
    // still be read. 90500ms appears as 0:01:30.500000.
    EXPECT_EQ(text, QStringLiteral("{\"taskUuid\":\"") + v.taskUuid.toBase64() +
                        QStringLiteral("\",\"targetDuration\":\"0:25:00.000000\",\"state\":\"inProgress\","
                                       "\"startTime\":1717200000000,\"hasPassed\":\"0:01:30.500000\","
                                       "\"shouldAutoContinue\":false,\"isInitPositive\":false,\"name\":\"Read\","
                                       "\"detail\":\"chapter \\\"3\\\"\"}"));
    EXPECT_EQ(CountdownValues::fromJson(parseJson(text)), v);

    v.state = CountdownState::paused;
    v.startTime.reset();
    v.targetDuration = 30h;
    v.hasPassed = 26h + 3min + 9500ms;
    EXPECT_EQ(CountdownValues::fromJson(v.toJson()), v) << "a count of more than a day keeps its length";
    // The key is written with null rather than left out, so a stored record has the same keys in
    // every state.
    EXPECT_EQ(v.toJson()["startTime"], Json(nullptr));
}

struct ReadCase
{
    const char *name;
    const char *json;
    // Empty: readable.
    const char *error;
};

TEST(CountdownJson, ReadsLenientlyWhereItMayAndRefusesWhatItMustNot)
{
    // Each message names the field and tells a missing value from one of the wrong type. A
    // startTime of null counts as missing. None of these texts has a taskUuid, and no message
    // complains about it.
    const QList<ReadCase> cases = {
        {"no state", R"({"targetDuration":"0:25:00.000000","hasPassed":"0:00:00.000000"})",
         "Type error in TaskCountdown: \"state\" is missing"},
        {"state not a text", R"({"targetDuration":"0:25:00.000000","hasPassed":"0:00:00.000000","state":3})",
         "Type error in TaskCountdown: \"state\" must be a text, not a number"},
        {"negative hasPassed", R"({"targetDuration":"0:25:00.000000","hasPassed":"-0:00:05.000000","state":"paused"})",
         "Type error in TaskCountdown: \"hasPassed\" must be a duration, not a text"},
        {"no targetDuration", R"({"hasPassed":"0:00:00.000000","state":"unused"})",
         "Type error in TaskCountdown: \"targetDuration\" is missing"},
        {"targetDuration not a duration", R"({"targetDuration":[],"hasPassed":"0:00:00.000000","state":"unused"})",
         "Type error in TaskCountdown: \"targetDuration\" must be a duration, not a list"},
        {"running without start",
         R"({"targetDuration":"0:25:00.000000","hasPassed":"0:00:00.000000","state":"inProgress"})",
         "Type error in TaskCountdown: \"startTime\" is missing"},
        {"counting up without start",
         R"({"targetDuration":"0:25:00.000000","hasPassed":"0:00:00.000000","state":"positiveTiming","startTime":null})",
         "Type error in TaskCountdown: \"startTime\" is missing"},
        {"name not a text",
         R"({"targetDuration":"0:25:00.000000","hasPassed":"0:00:00.000000","state":"unused","name":1})",
         "Type error in TaskCountdown: \"name\" must be a text, not a number"},
        {"not a map", R"([1])", "Type error: TaskCountdown must be a map, not a list"},
    };
    for (const ReadCase &rc : cases) {
        SCOPED_TRACE(rc.name);
        EXPECT_EQ(errorOf<FormatError>([&] { CountdownValues::fromJson(parseJson(QString::fromUtf8(rc.json))); }),
                  QString::fromUtf8(rc.error));
    }
}

TEST(CountdownJson, DefaultsAndLenientIds)
{
    const auto read = [](const char *json) { return CountdownValues::fromJson(parseJson(QString::fromUtf8(json))); };
    // An unknown state name falls back to unused, while a missing or non-text state is an error.
    // As unused is not a running state, the absent startTime is accepted too.
    const CountdownValues bare =
        read(R"({"taskUuid":"null","targetDuration":"0:25:00.000000","hasPassed":"0:00:00.000000","state":"running"})");
    EXPECT_TRUE(bare.taskUuid.isZero());
    EXPECT_EQ(bare.state, CountdownState::unused) << "an unknown state name";
    EXPECT_TRUE(bare.shouldAutoContinue);
    EXPECT_FALSE(bare.isInitPositive);
    EXPECT_EQ(bare.name, QString());
    EXPECT_EQ(bare.detail, QString());
    EXPECT_FALSE(bare.startTime);

    // An id may also be stored as a list of byte values; this builds that list from a known id and
    // expects the same id back.
    const Uuid id = countdownUuid(0xaa, 0xbb, 0xcc, 0xdd);
    QString bytes;
    for (const uint8_t b : id.bytes())
        bytes += (bytes.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(b);
    const CountdownValues fromList = CountdownValues::fromJson(parseJson(
        QStringLiteral(R"({"taskUuid":[%1],"targetDuration":60,"hasPassed":"0:00:00.000000","state":"ended"})")
            .arg(bytes)));
    EXPECT_EQ(fromList.taskUuid, id);
    EXPECT_EQ(fromList.targetDuration, 60s);
    EXPECT_EQ(fromList.state, CountdownState::ended);

    // An id that cannot be read becomes the zero id instead of failing the whole record.
    EXPECT_TRUE(read(R"({"taskUuid":5,"targetDuration":"PT10M","hasPassed":"0:00:00.000000","state":"unused"})")
                    .taskUuid.isZero());
    EXPECT_TRUE(read(R"({"taskUuid":"","targetDuration":"PT10M","hasPassed":"0:00:00.000000","state":"unused"})")
                    .taskUuid.isZero());
}

TEST(CountdownNotificationId, TakesTheFirstThreeBytesAndTheLast)
{
    // The first byte is the most significant, so 01, 02, 03 and 04 give 0x01020304. The fifth
    // argument sets the other bytes, which must leave no trace in the id.
    EXPECT_EQ(countdownNotificationId(countdownUuid(0x01, 0x02, 0x03, 0x04, 0xee)), 0x01020304u);
    EXPECT_EQ(countdownNotificationId(countdownUuid(0xff, 0xff, 0xff, 0xff)), 4294967295u);
    EXPECT_EQ(countdownNotificationId(Uuid()), 0u);
    // The value does not fit a signed 32-bit number, so the bits are kept and the sign changes:
    // 0xffffffff becomes -1.
    EXPECT_EQ(notificationIdOf(4294967295u), -1) << "the same bits as the service's signed id";
    // Two tasks that differ only in those bytes therefore share one id, and scheduling the second
    // would replace the first one's notification.
    EXPECT_EQ(countdownNotificationId(countdownUuid(1, 2, 3, 4, 0x00)),
              countdownNotificationId(countdownUuid(1, 2, 3, 4, 0x77)))
        << "the middle bytes take no part";
}

} // namespace
} // namespace zmk::test
