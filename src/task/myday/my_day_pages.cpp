#include "task/myday/my_day_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerMyDayRoutes(RoutePageRegistry &pages)
{
    const QString dayView = QStringLiteral("qrc:/Zelmarik/MyDay/qml/MyTaskPage.qml");
    pages.bindComponent(QStringLiteral("/"), dayView);
    pages.bindComponent(QStringLiteral("/my-task"), dayView);
}

} // namespace zmk
