/*
 * Holds the sync status, run state and phase, and changes them through guarded moves that emit
 * signals only for what really changed. Status moves go through moveStatus, which refuses a start
 * state that is not in its list. Runs go through start and end, which connect first and then set
 * run state and phase together. An outcome also schedules a return to idle, and
 * m_idleTimerGeneration decides whether that callback still counts when it fires.
 */
#include "service/sync/sync_connection_state.h"

#include <QPointer>
#include <algorithm>

namespace zmk::sync {

SyncConnectionState::SyncConnectionState(Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_scheduler(scheduler)
{
}

SyncConnectionState &SyncConnectionState::instance()
{
    // Declared before the state so that it is destroyed after it, as the constructor's reference
    // requires.
    static EventLoopScheduler scheduler;
    static SyncConnectionState state(scheduler);
    return state;
}

bool SyncConnectionState::moveStatus(std::initializer_list<SyncConnectionStatus> from, SyncConnectionStatus to)
{
    if (std::find(from.begin(), from.end(), m_status) == from.end())
        return false;
    m_status = to;
    emit statusChanged();
    emit changed();
    return true;
}

void SyncConnectionState::markConnected()
{
    moveStatus({SyncConnectionStatus::disconnected}, SyncConnectionStatus::connected);
}

void SyncConnectionState::markDisconnected()
{
    moveStatus({SyncConnectionStatus::connected}, SyncConnectionStatus::disconnected);
}

void SyncConnectionState::close()
{
    moveStatus({SyncConnectionStatus::connected, SyncConnectionStatus::paused, SyncConnectionStatus::disconnected},
               SyncConnectionStatus::closed);
}

void SyncConnectionState::pause()
{
    // Checked before the timer is touched: a call while paused or closed must not drop a pending
    // return to idle.
    if (m_status == SyncConnectionStatus::paused || m_status == SyncConnectionStatus::closed)
        return;
    cancelIdleTimer();
    moveStatus({SyncConnectionStatus::connected, SyncConnectionStatus::disconnected}, SyncConnectionStatus::paused);
}

void SyncConnectionState::resume()
{
    moveStatus({SyncConnectionStatus::paused}, SyncConnectionStatus::connected);
}

void SyncConnectionState::reopen()
{
    moveStatus({SyncConnectionStatus::closed}, SyncConnectionStatus::disconnected);
}

void SyncConnectionState::setRun(SyncRunState runState, SyncPhase phase)
{
    const bool runMoved = m_runState != runState;
    const bool phaseMoved = m_phase != phase;
    // Both fields are written before the first signal, so a listener to runStateChanged already
    // reads the new phase.
    m_runState = runState;
    m_phase = phase;
    if (runMoved)
        emit runStateChanged();
    if (phaseMoved)
        emit phaseChanged();
    if (runMoved || phaseMoved)
        emit changed();
}

void SyncConnectionState::start(SyncPhase phase)
{
    cancelIdleTimer();
    markConnected();
    setRun(SyncRunState::running, phase);
}

void SyncConnectionState::startUpload()
{
    start(SyncPhase::upload);
}

void SyncConnectionState::startDownload()
{
    start(SyncPhase::download);
}

void SyncConnectionState::end(SyncRunState outcome, std::chrono::milliseconds shownFor)
{
    markConnected();
    setRun(outcome, SyncPhase::none);
    // A new timer replaces a running one.
    const quint64 generation = ++m_idleTimerGeneration;
    m_idleTimerPending = true;
    const QPointer<SyncConnectionState> self(this);
    // Scheduled calls are not withdrawn; an outdated one finds another generation and does
    // nothing. For example, complete() takes generation 1 and fail() one second later takes 2: the
    // call at 3 s is ignored, and the one at 6 s returns to idle. The QPointer covers a state
    // destroyed in the meantime.
    m_scheduler.schedule(shownFor, [self, generation] {
        if (self && self->m_idleTimerPending && self->m_idleTimerGeneration == generation)
            self->returnToIdle();
    });
}

void SyncConnectionState::complete(int unreadableChanges)
{
    const bool counted = unreadableChanges != m_unreadableChanges;
    // Must be read before end() overwrites both fields. With complete(0) followed by complete(2)
    // while the outcome still shows, setRun finds nothing moved and stays silent, so the new count
    // is announced below.
    const bool runStays = m_runState == SyncRunState::completed && m_phase == SyncPhase::none;
    m_unreadableChanges = unreadableChanges;
    end(SyncRunState::completed, completedShownFor);
    // end() tells of the change when the run state moves; a new count alone is told here.
    if (counted && runStays)
        emit changed();
}

void SyncConnectionState::fail()
{
    end(SyncRunState::failed, failedShownFor);
}

void SyncConnectionState::cancelIdleTimer()
{
    m_idleTimerPending = false;
    ++m_idleTimerGeneration;
}

void SyncConnectionState::returnToIdle()
{
    m_idleTimerPending = false;
    const bool runMoved = m_runState != SyncRunState::idle;
    m_runState = SyncRunState::idle;
    if (runMoved)
        emit runStateChanged();
    // A status that became disconnected while the outcome was showing turns connected again here;
    // paused and closed stay.
    markConnected();
    const bool phaseMoved = m_phase != SyncPhase::none;
    m_phase = SyncPhase::none;
    if (phaseMoved)
        emit phaseChanged();
    // The listeners hear of the return to idle after the connection's own notice.
    if (runMoved || phaseMoved)
        emit changed();
}

} // namespace zmk::sync
