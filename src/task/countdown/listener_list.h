#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zmk {

// The listeners of an observable object, told in the order they were added.
class ListenerList
{
public:
    using Listener = std::function<void()>;

    int add(Listener listener)
    {
        m_listeners.emplace_back(++m_lastId, std::move(listener));
        return m_lastId;
    }
    void remove(int id)
    {
        std::erase_if(m_listeners, [id](const auto &e) { return e.first == id; });
    }
    void notify() const
    {
        // A copy: a listener may remove itself while being told.
        const auto listeners = m_listeners;
        for (const auto &entry : listeners)
            entry.second();
    }

private:
    int m_lastId = 0;
    std::vector<std::pair<int, Listener>> m_listeners;
};

} // namespace zmk
