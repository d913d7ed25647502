#pragma once

#include <QString>
#include <functional>

namespace zmk {

// What the notification service needs of the application's router to open a task from a tapped
// notification: push a location over the current page (so that back returns to it), and run something
// once the next frame is drawn (a launch by a tap opens the task only after the first frame). The shell
// implements it over its router; background contexts have none.
class TaskRouteOpener
{
public:
    virtual ~TaskRouteOpener() = default;
    virtual void pushLocation(const QString &location) = 0;
    virtual void runAfterFrame(std::function<void()> action) = 0;
};

} // namespace zmk
