/*
 * Drives a once-a-second timer display from inputs set in QML. Once the component is complete, a
 * changed mode, initial value, limit or revision restarts the ticker; after that the QTimer calls
 * tick(), which hands the ticker the clock's present reading and announces the new value. The
 * timer runs just as long as the ticker does.
 */
#include "countdown_clock_state.h"

#include "platform/clock.h"

namespace zmk {

namespace {

Duration fromMs(double ms)
{
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double, std::milli>(ms));
}

// Duration counts microseconds here, so 1,500,000 becomes 1500.0.
double toMs(Duration d)
{
    return double(d.count()) / 1000.0;
}

} // namespace

CountdownClockState::CountdownClockState(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CountdownClockState::tick);
}

void CountdownClockState::setMode(const QString &mode)
{
    const std::optional<ClockMode> m = tryEnumFromName<ClockMode>(mode);
    if (!m || *m == m_mode)
        return;
    m_mode = *m;
    inputChanged();
}

void CountdownClockState::setInitialMs(double ms)
{
    if (ms == m_initialMs)
        return;
    m_initialMs = ms;
    inputChanged();
}

void CountdownClockState::setLimitMs(double ms)
{
    if (ms == m_limitMs)
        return;
    m_limitMs = ms;
    inputChanged();
}

void CountdownClockState::setTotalMs(double ms)
{
    if (ms == m_totalMs)
        return;
    m_totalMs = ms;
    // The total feeds the ring fraction but not the ticker, so the count goes on without a
    // restart.
    Q_EMIT inputsChanged();
    Q_EMIT currentChanged();
}

void CountdownClockState::setRevision(int revision)
{
    if (revision == m_revision)
        return;
    m_revision = revision;
    inputChanged();
}

void CountdownClockState::inputChanged()
{
    Q_EMIT inputsChanged();
    // QML assigns the inputs one by one while it builds the component; waiting for
    // componentComplete() starts the ticker once, with all of them in place.
    if (m_complete)
        restart();
}

void CountdownClockState::componentComplete()
{
    m_complete = true;
    restart();
}

std::optional<Duration> CountdownClockState::limit() const
{
    return m_limitMs < 0 ? std::nullopt : std::optional<Duration>(fromMs(m_limitMs));
}

void CountdownClockState::restart()
{
    m_ticker.reset(m_mode, fromMs(m_initialMs), limit(), appClock().nowMicros());
    if (m_ticker.running())
        m_timer.start();
    else
        m_timer.stop();
    Q_EMIT currentChanged();
}

void CountdownClockState::tick()
{
    const bool reached = m_ticker.tick(appClock().nowMicros());
    if (!m_ticker.running())
        m_timer.stop();
    Q_EMIT currentChanged();
    // Told last, when the timer is already stopped if the ticker has ended, so a handler that sets
    // new inputs can restart it.
    if (reached)
        Q_EMIT limitReached();
}

double CountdownClockState::currentMs() const
{
    return toMs(m_ticker.current());
}

QString CountdownClockState::text() const
{
    return formatCountdown(m_ticker.current());
}

double CountdownClockState::ringFraction() const
{
    const std::optional<double> f = clockRingFraction(m_mode, fromMs(m_totalMs), m_ticker.current(), limit());
    return f ? *f : -1;
}

} // namespace zmk
