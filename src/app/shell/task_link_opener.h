#pragma once

#include "service/task_route_opener.h"

#include <QPointer>
#include <functional>

namespace zmk {

class Router;

// The router's side of opening a task from a tapped notification: the notification service decides what
// to open and when (a tap that arrives before the router exists waits there as its pending task); this
// pushes the location over the current page, so that back returns to where the user was.
class TaskLinkOpener final : public TaskRouteOpener
{
public:
    // Runs a step after the current frame has been drawn.
    using AfterFrame = std::function<void(std::function<void()>)>;

    TaskLinkOpener(Router &router, AfterFrame afterFrame);

    void pushLocation(const QString &location) override;
    void runAfterFrame(std::function<void()> action) override { m_afterFrame(std::move(action)); }

    Router *router() const { return m_router; }

private:
    QPointer<Router> m_router;
    AfterFrame m_afterFrame;
};

} // namespace zmk
