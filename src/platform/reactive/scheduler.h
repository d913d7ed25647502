#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace zmk {

// Where the container runs its later work: stream retries after their delay, disposal of providers nobody listens
// to, and tasks a provider asks to run after its build. Tests install a ManualScheduler and run the work by hand.
class Scheduler
{
public:
    virtual ~Scheduler() = default;
    // Runs `task` once, after `delay`, on the owning thread's event loop.
    virtual void schedule(std::chrono::milliseconds delay, std::function<void()> task) = 0;
};

// QTimer on the owning thread's event loop; destroying the scheduler drops the tasks not yet run.
class EventLoopScheduler final : public Scheduler
{
public:
    void schedule(std::chrono::milliseconds delay, std::function<void()> task) override;

private:
    QObject m_context;
};

// Keeps the tasks until the test runs them, in the order they were scheduled, and remembers their delays.
class ManualScheduler final : public Scheduler
{
public:
    void schedule(std::chrono::milliseconds delay, std::function<void()> task) override;

    int pendingCount() const { return int(m_pending.size()); }
    // The delay of every task ever scheduled, in order.
    const std::vector<std::chrono::milliseconds> &delays() const { return m_delays; }
    // The delays of the pending tasks, oldest first.
    std::vector<std::chrono::milliseconds> pendingDelays() const;
    // Runs the oldest pending task; returns false when there is none.
    bool runNext();
    // Runs the oldest pending task scheduled with `delay` (the others stay, in their order); false when none is.
    bool runNextWithDelay(std::chrono::milliseconds delay);
    // Runs pending tasks (also those scheduled meanwhile) until none is left; returns how many ran.
    int runAll();

private:
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> m_pending;
    std::vector<std::chrono::milliseconds> m_delays;
};

} // namespace zmk
