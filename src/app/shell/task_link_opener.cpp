/*
 * Pushes locations onto a router held by QPointer, so a push after the router's destruction does
 * nothing.
 */
#include "app/shell/task_link_opener.h"

#include "platform/router/router.h"

namespace zmk {

TaskLinkOpener::TaskLinkOpener(Router &router, AfterFrame afterFrame)
    : m_router(&router), m_afterFrame(std::move(afterFrame))
{}

void TaskLinkOpener::pushLocation(const QString &location)
{
    if (m_router)
        m_router->push(location);
}

} // namespace zmk
