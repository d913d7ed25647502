#pragma once

// How sync stands, in one observable object: whether the device is connected to the sync server, paused by the
// user or closed, whether a sync run is going on and in which half, and how the last run ended.
//
// Connection:  markConnected     disconnected -> connected (closed, connected and paused stay)
//              markDisconnected  connected -> disconnected
//              close             any but closed -> closed
//              pause             connected or disconnected -> paused, cancelling the return to idle
//              resume            paused -> connected
//              reopen            closed -> disconnected (a new API client has started)
// Runs:        startUpload / startDownload  cancel the return to idle, markConnected, running, that phase
//              complete / fail              markConnected, completed / failed, no phase, back to idle after 3 s / 5 s
//              complete(n)                  the same as complete; the run skipped n downloaded changes that could not
//                                           be read (unreadableChanges, kept until the next run completes)
//
// Each transition that changed something emits `changed()` once, after the member signals of what changed; a run
// transition that also connects emits it twice (once for the connection, once for the run). The return to idle waits
// on the Scheduler given (the event loop in the program), so a test decides when it comes.
//
// The program has one per process (`instance()`, made on first use); a test may make as many as it needs.

#include "model/record.h"
#include "platform/reactive/scheduler.h"

#include <QObject>
#include <chrono>

namespace zmk::sync {

ZMK_ENUM(SyncRunState, idle, running, completed, failed)
ZMK_ENUM(SyncConnectionStatus, closed, connected, paused, disconnected)
ZMK_ENUM(SyncPhase, none, upload, download)

// How long a run's outcome stays before the run state returns to idle.
inline constexpr std::chrono::milliseconds completedShownFor{3000};
inline constexpr std::chrono::milliseconds failedShownFor{5000};

class SyncConnectionState : public QObject
{
    Q_OBJECT

public:
    // The scheduler must outlive the state.
    explicit SyncConnectionState(Scheduler &scheduler, QObject *parent = nullptr);

    // The process's state, made on first use with an event-loop scheduler of its own.
    static SyncConnectionState &instance();

    SyncRunState runState() const { return m_runState; }
    SyncConnectionStatus status() const { return m_status; }
    SyncPhase phase() const { return m_phase; }
    // How many downloaded changes the last run that completed skipped because they could not be read.
    int unreadableChanges() const { return m_unreadableChanges; }
    // Whether the run state is waiting to return to idle.
    bool idleTimerPending() const { return m_idleTimerPending; }
    // Paused or closed: runs, full syncs and event-driven requests are refused.
    bool isPausedOrClosed() const
    {
        return m_status == SyncConnectionStatus::paused || m_status == SyncConnectionStatus::closed;
    }

    void markConnected();
    void markDisconnected();
    void close();
    void pause();
    void resume();
    void reopen();

    void startUpload();
    void startDownload();
    void complete(int unreadableChanges = 0);
    void fail();

    // Drops a pending return to idle: the run state stays as it is until the next run.
    void cancelIdleTimer();

signals:
    void runStateChanged();
    void statusChanged();
    void phaseChanged();
    // After every transition that changed a value.
    void changed();

private:
    // Moves the status from `from` to `to`; false when it was elsewhere.
    bool moveStatus(std::initializer_list<SyncConnectionStatus> from, SyncConnectionStatus to);
    // Sets the run state and the phase, telling what changed.
    void setRun(SyncRunState runState, SyncPhase phase);
    void start(SyncPhase phase);
    void end(SyncRunState outcome, std::chrono::milliseconds shownFor);
    void returnToIdle();

    Scheduler &m_scheduler;
    SyncRunState m_runState = SyncRunState::idle;
    SyncConnectionStatus m_status = SyncConnectionStatus::disconnected;
    SyncPhase m_phase = SyncPhase::none;
    int m_unreadableChanges = 0;
    bool m_idleTimerPending = false;
    // Moves on with every timer started or cancelled, so that an older timer that fires does nothing.
    quint64 m_idleTimerGeneration = 0;
};

} // namespace zmk::sync
