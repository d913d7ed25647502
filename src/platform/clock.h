#pragma once

#include <QtGlobal>
#include <memory>

namespace zmk {

// Every "now" of the program comes from here, so that tests can fix and move time.
class Clock
{
public:
    virtual ~Clock() = default;
    // Microseconds since the Unix epoch (UTC).
    virtual qint64 nowMicros() const = 0;
    qint64 nowMillis() const;
};

class SystemClock final : public Clock
{
public:
    qint64 nowMicros() const override;
};

// A clock that stands still until it is set or advanced.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(qint64 micros = 0) : m_micros(micros) {}
    qint64 nowMicros() const override { return m_micros; }
    void setMicros(qint64 micros) { m_micros = micros; }
    void setMillis(qint64 millis) { m_micros = millis * 1000; }
    void advanceMicros(qint64 micros) { m_micros += micros; }

private:
    qint64 m_micros;
};

// The process-wide clock; the system clock unless a test installed another.
Clock &appClock();
// Installs `clock` (not owned) as the process-wide clock; nullptr restores the system clock.
void setClock(Clock *clock);

// Installs a clock for the lifetime of this object (tests).
class ScopedClock
{
public:
    explicit ScopedClock(Clock &clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    Clock *m_previous;
};

} // namespace zmk
