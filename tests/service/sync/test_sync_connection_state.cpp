/*
 * Checks the object that holds the status of a sync connection together with the state and phase
 * of the run using it. The fixture counts the object's signals, so a test sees both the value
 * reached and how many notifications led to it. A finished run schedules its return to idle on a
 * manual scheduler, which lets the tests fire that timer by hand instead of waiting. The counters
 * add up over a test, so they are cleared before a step whose signals are counted on their own.
 */
#include "service/sync/sync_connection_state.h"

#include "platform/reactive/scheduler.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zmk;
using namespace zmk::sync;
using namespace std::chrono_literals;
using Status = SyncConnectionStatus;

namespace {

// How often each signal fired.
struct Heard
{
    int changed = 0;
    int status = 0;
    int runState = 0;
    int phase = 0;
};

class SyncConnectionStateTest : public ::testing::Test
{
protected:
    SyncConnectionStateTest()
    {
        // The connections are made before a test acts, since a signal sent earlier would go
        // uncounted.
        QObject::connect(&state, &SyncConnectionState::changed, [this] { ++heard.changed; });
        QObject::connect(&state, &SyncConnectionState::statusChanged, [this] { ++heard.status; });
        QObject::connect(&state, &SyncConnectionState::runStateChanged, [this] { ++heard.runState; });
        QObject::connect(&state, &SyncConnectionState::phaseChanged, [this] { ++heard.phase; });
    }

    // Brings the state to `status` from its initial one, then forgets what was heard.
    void startAt(Status status)
    {
        switch (status) {
        case Status::connected:
            state.markConnected();
            break;
        case Status::paused:
            state.pause();
            break;
        case Status::closed:
            state.close();
            break;
        case Status::disconnected:
            break;
        }
        // A failed ASSERT returns from this helper but not from the calling test, which would then
        // go on with the old counts.
        ASSERT_EQ(state.status(), status);
        heard = {};
    }

    // Runs the pending timers of the state.
    void runTimers()
    {
        // The loop ends when runNext reports false, so a timer added by another timer's callback
        // is run as well.
        while (scheduler.runNext()) {
        }
    }

    // Has to be declared before the state, which is built on it. Members are destroyed in reverse
    // order, so the scheduler also outlives the state.
    ManualScheduler scheduler;
    SyncConnectionState state{scheduler};
    Heard heard;
};

} // namespace

TEST_F(SyncConnectionStateTest, StartsIdleAndDisconnected)
{
    EXPECT_EQ(state.runState(), SyncRunState::idle);
    EXPECT_EQ(state.status(), Status::disconnected);
    EXPECT_EQ(state.phase(), SyncPhase::none);
    EXPECT_FALSE(state.idleTimerPending());
    EXPECT_FALSE(state.isPausedOrClosed());
}

TEST_F(SyncConnectionStateTest, ConnectionTransitions)
{
    struct Op
    {
        const char *name;
        std::function<void(SyncConnectionState &)> run;
        // The status after the operation from closed, connected, paused and disconnected.
        Status from[4];
    };
    // The order has to match the columns of Op::from, which are read with the same index: for
    // resume, index 2 is paused and expects connected.
    const Status starts[4] = {Status::closed, Status::connected, Status::paused, Status::disconnected};
    // Of these operations only reopen leads out of closed, and it ends disconnected. A resume from
    // paused gives connected although the pause was made while disconnected, so the earlier status
    // is not restored.
    const std::vector<Op> ops = {
        {"markConnected", &SyncConnectionState::markConnected,
         {Status::closed, Status::connected, Status::paused, Status::connected}},
        {"markDisconnected", &SyncConnectionState::markDisconnected,
         {Status::closed, Status::disconnected, Status::paused, Status::disconnected}},
        {"close", &SyncConnectionState::close, {Status::closed, Status::closed, Status::closed, Status::closed}},
        {"pause", &SyncConnectionState::pause, {Status::closed, Status::paused, Status::paused, Status::paused}},
        {"resume", &SyncConnectionState::resume,
         {Status::closed, Status::connected, Status::connected, Status::disconnected}},
        {"reopen", &SyncConnectionState::reopen,
         {Status::disconnected, Status::connected, Status::paused, Status::disconnected}},
    };
    for (const Op &op : ops) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(op.name) + " from " + enumName(starts[i]).toStdString());
            // Each of the 24 pairs gets its own scheduler, state and counters, which hide the
            // fixture's, so nothing carries over from one pair to the next.
            ManualScheduler scheduler;
            SyncConnectionState fresh(scheduler);
            Heard heard;
            QObject::connect(&fresh, &SyncConnectionState::changed, [&heard] { ++heard.changed; });
            QObject::connect(&fresh, &SyncConnectionState::statusChanged, [&heard] { ++heard.status; });
            // Disconnected needs no step here, being the initial status.
            if (starts[i] == Status::connected)
                fresh.markConnected();
            else if (starts[i] == Status::paused)
                fresh.pause();
            else if (starts[i] == Status::closed)
                fresh.close();
            heard = {};

            op.run(fresh);
            EXPECT_EQ(fresh.status(), op.from[i]);
            // The comparison becomes 0 or 1 and serves as the expected signal count: close from
            // connected gives 1, close from closed gives 0.
            const int moved = fresh.status() != starts[i];
            EXPECT_EQ(heard.status, moved);
            EXPECT_EQ(heard.changed, moved); // once per change, never for a step that changed nothing
            EXPECT_EQ(fresh.runState(), SyncRunState::idle);
        }
    }
}

TEST_F(SyncConnectionStateTest, ARunConnectsAndMovesThroughItsPhases)
{
    state.startUpload();
    EXPECT_EQ(state.status(), Status::connected);
    EXPECT_EQ(state.runState(), SyncRunState::running);
    EXPECT_EQ(state.phase(), SyncPhase::upload);
    // Once for the connection, once for the run and its phase.
    EXPECT_EQ(heard.changed, 2);
    EXPECT_EQ(heard.status, 1);
    EXPECT_EQ(heard.runState, 1);
    EXPECT_EQ(heard.phase, 1);

    heard = {};
    // Going from upload to download stays within the same run, so the phase signals while the run
    // state does not.
    state.startDownload();
    EXPECT_EQ(state.phase(), SyncPhase::download);
    EXPECT_EQ(heard.changed, 1);
    EXPECT_EQ(heard.runState, 0);
    EXPECT_EQ(heard.phase, 1);

    heard = {};
    state.complete();
    EXPECT_EQ(state.runState(), SyncRunState::completed);
    EXPECT_EQ(state.phase(), SyncPhase::none);
    EXPECT_EQ(heard.changed, 1);
    EXPECT_TRUE(state.idleTimerPending());
    // One delay in total shows that starting the two phases scheduled nothing and that the timer
    // belongs to the outcome.
    ASSERT_EQ(scheduler.delays().size(), 1u);
    EXPECT_EQ(scheduler.delays()[0], 3000ms);

    heard = {};
    runTimers();
    EXPECT_EQ(state.runState(), SyncRunState::idle);
    EXPECT_EQ(state.status(), Status::connected);
    EXPECT_FALSE(state.idleTimerPending());
    EXPECT_EQ(heard.changed, 1);
    EXPECT_EQ(heard.runState, 1);
    EXPECT_EQ(heard.status, 0);
}

TEST_F(SyncConnectionStateTest, AFailedRunThatDisconnectedOnTheWayShowsItsOutcomeForFiveSeconds)
{
    state.startUpload();
    state.markDisconnected(); // the network went away during the run
    heard = {};
    state.fail();
    EXPECT_EQ(state.status(), Status::connected);
    EXPECT_EQ(state.runState(), SyncRunState::failed);
    // One signal comes from going back to connected, the other from the run turning failed.
    EXPECT_EQ(heard.changed, 2);
    EXPECT_EQ(scheduler.delays().back(), 5000ms);
    runTimers();
    EXPECT_EQ(state.runState(), SyncRunState::idle);
}

TEST_F(SyncConnectionStateTest, ARunStartedWhileAnOutcomeIsShownDoesNotFallBackToIdle)
{
    state.complete();
    state.startUpload(); // within the 3 s
    runTimers();         // the 3 s pass
    EXPECT_EQ(state.runState(), SyncRunState::running);
    EXPECT_EQ(state.phase(), SyncPhase::upload);

    // A second outcome replaces the first one's timer: only the newest returns to idle.
    state.complete();
    state.fail();
    heard = {};
    // The first complete's timer was used up by runTimers above, so these two belong to the second
    // complete and to fail. A replaced timer stays in the scheduler and must change nothing when
    // it fires.
    ASSERT_EQ(scheduler.pendingCount(), 2);
    scheduler.runNext(); // the replaced timer
    EXPECT_EQ(state.runState(), SyncRunState::failed);
    EXPECT_EQ(heard.changed, 0);
    scheduler.runNext();
    EXPECT_EQ(state.runState(), SyncRunState::idle);
}

TEST_F(SyncConnectionStateTest, AFailureWhilePausedStaysPausedAndReturnsToIdle)
{
    startAt(Status::paused);
    // From disconnected a failure would turn the status to connected; a pause has to hold against
    // that.
    state.fail();
    EXPECT_EQ(state.runState(), SyncRunState::failed);
    EXPECT_EQ(state.status(), Status::paused);
    EXPECT_EQ(heard.status, 0);
    EXPECT_EQ(scheduler.delays().back(), 5000ms);
    runTimers();
    EXPECT_EQ(state.runState(), SyncRunState::idle);
    EXPECT_EQ(state.status(), Status::paused);
}

TEST_F(SyncConnectionStateTest, APauseRightAfterAFailedRunKeepsTheOutcomeUntilTheNextRun)
{
    state.startUpload();
    state.fail();
    state.pause();
    // The pause withdrew the return to idle, so running the scheduler empty leaves the failed
    // outcome in place.
    EXPECT_FALSE(state.idleTimerPending());
    runTimers();
    EXPECT_EQ(state.runState(), SyncRunState::failed);
    EXPECT_EQ(state.status(), Status::paused);

    state.resume();
    EXPECT_EQ(state.status(), Status::connected);
    state.startUpload();
    EXPECT_EQ(state.runState(), SyncRunState::running);

    // A pause that changes nothing cancels nothing either.
    state.close();
    // An outcome schedules its timer even while closed. The pause that follows cannot leave
    // closed, so it must not cancel that timer the way the pause above did.
    state.complete();
    state.pause();
    EXPECT_TRUE(state.idleTimerPending());
    EXPECT_EQ(state.status(), Status::closed);
}

TEST_F(SyncConnectionStateTest, RunsWhileClosedLeaveItClosed)
{
    startAt(Status::closed);
    state.markConnected();
    EXPECT_EQ(state.status(), Status::closed);
    EXPECT_EQ(heard.changed, 0);
    // A run would connect a disconnected state. Here both its start and its outcome have to leave
    // closed in place.
    state.startDownload();
    state.complete();
    runTimers();
    EXPECT_EQ(state.status(), Status::closed);
    EXPECT_EQ(heard.status, 0);
    EXPECT_TRUE(state.isPausedOrClosed());
}

TEST_F(SyncConnectionStateTest, TheProcessHasOneStateAndATestMayMakeMore)
{
    // The shared instance is compared by address and not changed, so this test leaves nothing
    // behind for others in the same process.
    SyncConnectionState &one = SyncConnectionState::instance();
    EXPECT_EQ(&one, &SyncConnectionState::instance());
    EXPECT_NE(&one, &state);
    // Two devices in one process each move their own.
    ManualScheduler otherScheduler;
    SyncConnectionState other(otherScheduler);
    state.pause();
    EXPECT_EQ(other.status(), Status::disconnected);
}

TEST_F(SyncConnectionStateTest, AStateGoneBeforeItsTimerFiresIsLeftAlone)
{
    // Declared outside the inner block so that it is still there, with the timer pending, once the
    // state is destroyed.
    ManualScheduler outliving;
    {
        SyncConnectionState shortLived(outliving);
        shortLived.complete();
    }
    EXPECT_TRUE(outliving.runNext()); // does nothing, and does not crash
}
