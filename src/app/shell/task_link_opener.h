#pragma once

#include "model/uuid.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace zmk {

class Router;

// The router's side of opening a task from a tapped notification. A tap that arrives before the
// router exists (the program was launched by it) is kept as the pending task and opened once the
// router is attached.
class TaskLinkOpener
{
public:
    // Runs a step after the current frame has been drawn.
    using AfterFrame = std::function<void(std::function<void()>)>;

    explicit TaskLinkOpener(AfterFrame afterFrame) : m_afterFrame(std::move(afterFrame)) {}

    // Stores the router; a pending task is cleared and opened after the current frame.
    void attachRouter(Router *router);
    // Without a router the task becomes pending; with one its edit page is pushed on top, so that
    // back returns to where the user was.
    void openTaskRoute(const Uuid &task);
    // For a launch by a tap: like openTaskRoute, but after the current frame.
    void openTaskLater(const Uuid &task);

    std::optional<Uuid> pendingTask() const { return m_pending; }
    Router *router() const { return m_router; }

private:
    AfterFrame m_afterFrame;
    QPointer<Router> m_router;
    std::optional<Uuid> m_pending;
};

} // namespace zmk
