#pragma once

// Runs a task to its end in a nested event loop and gives its result, or raises its failure. (QCoro::waitFor of
// our QCoro version keeps a failure to itself and never returns.)

#include "platform/reactive/scheduler.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <exception>
#include <optional>
#include <type_traits>

namespace zmk::test {

template<typename T> T waitFor(QCoro::Task<T> task, const std::function<void()> &whileWaiting = {})
{
    QEventLoop loop;
    QTimer pump;
    if (whileWaiting) {
        pump.setInterval(1);
        QObject::connect(&pump, &QTimer::timeout, &loop, whileWaiting);
        pump.start();
    }
    bool done = false;
    std::exception_ptr failure;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    auto run = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                result = co_await task;
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = run();
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// As waitFor, running the scheduler's tasks as they come, each at once whatever its delay: the waits of the code
// under test pass at once, and the scheduler's delays() tell what they were.
template<typename T> T waitFor(QCoro::Task<T> task, ManualScheduler &scheduler)
{
    return waitFor(std::move(task), [&scheduler] {
        while (scheduler.runNext()) {
        }
    });
}

// Runs the event loop until `done` holds (checked every millisecond); false when `limitMillis` passed first. For a
// test that must see another thread's server reach a point before it goes on; never a measure of time.
inline bool spinUntil(const std::function<bool()> &done, int limitMillis = 10000)
{
    QEventLoop loop;
    QTimer pump;
    pump.setInterval(1);
    bool reached = done();
    QObject::connect(&pump, &QTimer::timeout, &loop, [&] {
        if (done()) {
            reached = true;
            loop.quit();
        }
    });
    QTimer::singleShot(limitMillis, &loop, &QEventLoop::quit);
    if (!reached) {
        pump.start();
        loop.exec();
    }
    return reached;
}

} // namespace zmk::test
