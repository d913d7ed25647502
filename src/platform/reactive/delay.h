#pragma once

// Waiting a while without blocking the event loop: the coroutine resumes from a task of the given scheduler (the
// event loop in the program, a ManualScheduler in tests, which the test runs by hand). If the scheduler ends before
// the time has come, the waiting coroutine is never resumed.

#include "platform/reactive/scheduler.h"

#include <QCoroTask>
#include <chrono>
#include <coroutine>

namespace zmk {

namespace detail {

// A handle of two plain values, so that a copy made by the coroutine machinery waits the same way.
struct DelayAwaiter
{
    Scheduler *scheduler;
    std::chrono::milliseconds delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const
    {
        scheduler->schedule(delay, [waiter] { waiter.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace detail

// Resumes after `delay`, always through the scheduler (also for a delay of zero).
inline QCoro::Task<void> delayFor(Scheduler &scheduler, std::chrono::milliseconds delay)
{
    const detail::DelayAwaiter wait{&scheduler, delay};
    co_await wait;
}

} // namespace zmk
