#pragma once

#include "platform/stream.h"

#include <utility>

namespace zmk {

// The plain holder of one piece of shared state: the value a notifier provider exposes. It holds the current
// value and tells its listeners when the value is replaced by a different one (value equality); setting an equal
// value changes nothing. Listeners subscribe to `changes()` and receive the values set after they subscribed.
// Usable on its own (tests, background contexts) and wrapped by the provider container in the application.
template<typename T> class StateNotifier
{
public:
    explicit StateNotifier(T initial) : m_state(std::move(initial)) {}
    virtual ~StateNotifier() = default;
    StateNotifier(const StateNotifier &) = delete;
    StateNotifier &operator=(const StateNotifier &) = delete;

    const T &state() const { return m_state; }

    // Returns whether the state changed.
    bool setState(T value)
    {
        if (value == m_state)
            return false;
        m_state = std::move(value);
        m_changes.add(m_state);
        return true;
    }

    Stream<T> changes() const { return m_changes.stream(); }

private:
    T m_state;
    StreamController<T> m_changes;
};

} // namespace zmk
