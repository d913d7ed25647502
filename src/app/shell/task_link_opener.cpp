#include "app/shell/task_link_opener.h"

#include "app/shell/app_routes.h"
#include "platform/router/router.h"

namespace zmk {

void TaskLinkOpener::attachRouter(Router *router)
{
    m_router = router;
    if (!m_pending || !router)
        return;
    const Uuid task = *m_pending;
    m_pending.reset();
    m_afterFrame([this, task] { openTaskRoute(task); });
}

void TaskLinkOpener::openTaskRoute(const Uuid &task)
{
    if (!m_router) {
        m_pending = task;
        return;
    }
    m_router->push(routes::taskEdit(task));
}

void TaskLinkOpener::openTaskLater(const Uuid &task)
{
    if (!m_router) {
        m_pending = task;
        return;
    }
    m_afterFrame([this, task] { openTaskRoute(task); });
}

} // namespace zmk
