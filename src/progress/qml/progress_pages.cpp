#include "progress/qml/progress_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerProgressRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/progress"), QStringLiteral("qrc:/Zelmarik/Progress/ProgressListPage.qml"));
}

} // namespace zmk
