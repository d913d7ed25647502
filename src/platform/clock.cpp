/*
 * Keeps one atomic pointer to the clock in force, null standing for the built-in system clock; an
 * installed clock is not owned and must outlive its use.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace zmk {

namespace {
SystemClock g_systemClock;
std::atomic<Clock *> g_clock{nullptr};
} // namespace

qint64 Clock::nowMillis() const
{
    // -1 µs gives -(1000 / 1000) = -1 ms, where plain division would give 0.
    const qint64 us = nowMicros();
    // Round down also before 1970.
    return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
}

qint64 SystemClock::nowMicros() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

Clock &appClock()
{
    Clock *c = g_clock.load();
    return c ? *c : g_systemClock;
}

void setClock(Clock *clock)
{
    g_clock.store(clock);
}

ScopedClock::ScopedClock(Clock &clock) : m_previous(g_clock.load())
{
    setClock(&clock);
}

ScopedClock::~ScopedClock()
{
    setClock(m_previous);
}

} // namespace zmk
