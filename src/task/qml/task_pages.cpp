#include "task/qml/task_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerTaskRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/search"), QStringLiteral("qrc:/Zelmarik/Task/SearchPage.qml"));
}

} // namespace zmk
