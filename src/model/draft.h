#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zmk {

// The edit state of one editor: holds the draft being changed and tells listeners when it is
// replaced by a different value. Setting an equal value (value equality) changes nothing.
template<typename T>
class DraftNotifier
{
public:
    using Listener = std::function<void(const T &)>;

    explicit DraftNotifier(T initial) : m_draft(std::move(initial)) {}
    virtual ~DraftNotifier() = default;

    const T &draft() const { return m_draft; }

    // Returns whether the draft changed.
    bool setDraft(T value)
    {
        if (value == m_draft)
            return false;
        m_draft = std::move(value);
        notifyListeners();
        return true;
    }

    int addListener(Listener listener)
    {
        m_listeners.emplace_back(++m_lastId, std::move(listener));
        return m_lastId;
    }

    void removeListener(int id)
    {
        std::erase_if(m_listeners, [id](const auto &e) { return e.first == id; });
    }

protected:
    // Tells the listeners of a change the holder keeps beside the draft (a plan's chosen category).
    void notifyListeners()
    {
        // Copy: a listener may remove itself while being told.
        const auto listeners = m_listeners;
        for (const auto &entry : listeners)
            entry.second(m_draft);
    }

private:
    T m_draft;
    int m_lastId = 0;
    std::vector<std::pair<int, Listener>> m_listeners;
};

} // namespace zmk
