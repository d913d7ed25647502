#pragma once

// A value that arrives later, from outside the code that waits for it: the answer of a dialog, the value a pushed
// page closes with. One side keeps a `PendingPtr<T>` and resolves it once; the other side awaits it in a
// coroutine (`co_await *pending`) and gets the value, or none.
//
// - The first `resolve` wins; later ones change nothing (an answer that comes too late is dropped).
// - The waiting coroutine resumes on a later turn of the event loop, never inside `resolve`: the code that answers
//   (a dialog's signal, a pop of the router) finishes before the waiting flow goes on.
// - Awaiting a pending that is already resolved returns at once.
// - Whoever hands out a pending resolves it in the end (with none when its screen goes away), so that no waiting
//   coroutine is left suspended for ever.

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace zmk {

template<typename T> class Pending
{
public:
    bool isResolved() const { return m_resolved; }

    // Gives the value (none for "no answer"). Returns false when a value was already given.
    bool resolve(std::optional<T> value)
    {
        if (m_resolved)
            return false;
        m_resolved = true;
        m_value = std::move(value);
        if (std::coroutine_handle<> waiter = std::exchange(m_waiter, {})) {
            // Resumed on the loop; the awaiter keeps this state alive until then.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter]() { waiter.resume(); }, Qt::QueuedConnection);
        }
        return true;
    }

    struct Awaiter
    {
        std::shared_ptr<Pending> state;
        bool await_ready() const noexcept { return state->m_resolved; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { state->m_waiter = waiter; }
        std::optional<T> await_resume() { return std::move(state->m_value); }
    };

private:
    bool m_resolved = false;
    std::optional<T> m_value;
    std::coroutine_handle<> m_waiter;
};

template<typename T> using PendingPtr = std::shared_ptr<Pending<T>>;

template<typename T> PendingPtr<T> makePending()
{
    return std::make_shared<Pending<T>>();
}

// `co_await awaitPending(pending)`: the value, or none. Holds the pending until the coroutine resumes.
template<typename T> typename Pending<T>::Awaiter awaitPending(PendingPtr<T> pending)
{
    return typename Pending<T>::Awaiter{std::move(pending)};
}

} // namespace zmk
