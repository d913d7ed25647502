#pragma once

// One running operation that any number of callers wait for: the first caller starts it, the others join it, and
// each gets its result or its failure. A refresh of a token shared by a burst of refused requests is the example.
//
//   if (!m_refresh.isRunning())
//       m_refresh = SharedTask<QString>::start(refreshNow());
//   const SharedTask<QString> running = m_refresh; // a handle; name it before awaiting it
//   const QString token = co_await running.result();
//
// The handle is small and copyable; the state lives as long as a handle or the running operation needs it.

#include <QCoroTask>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zmk {

template<typename T>
class SharedTask
{
    struct State
    {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

    // Waits for the end of the operation. A handle onto the state, so that a copy made by the coroutine machinery
    // waits for the same thing.
    struct EndAwaiter
    {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> waiter) const { state->waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

public:
    // No operation: not running.
    SharedTask() = default;

    // Runs `task` (already started, as every QCoro task is) and keeps its outcome for every waiter.
    static SharedTask start(QCoro::Task<T> task)
    {
        SharedTask shared;
        shared.m_state = std::make_shared<State>();
        drive(shared.m_state, std::move(task));
        return shared;
    }

    // True from start() until the operation has ended.
    bool isRunning() const { return m_state && !m_state->done; }

    // The operation's result, or its failure raised; waits while it runs. Only for a handle that was started.
    QCoro::Task<T> result() const
    {
        const EndAwaiter end{m_state};
        co_await end;
        if (end.state->error)
            std::rethrow_exception(end.state->error);
        // Through a const reference, so that each waiter gets a copy (co_return moves from a non-const lvalue).
        const T &kept = *end.state->value;
        co_return kept;
    }

private:
    static QCoro::Task<void> drive(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        try {
            state->value.emplace(co_await std::move(task));
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
        // The waiters may start the next operation; they see this one ended.
        const std::vector<std::coroutine_handle<>> waiters = std::exchange(state->waiters, {});
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

    std::shared_ptr<State> m_state;
};

} // namespace zmk
