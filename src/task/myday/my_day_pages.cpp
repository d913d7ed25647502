#include "task/myday/my_day_pages.h"

#include "app/shell/app_routes.h"

namespace zmk {

void registerMyDayPages(RoutePageRegistry &pages)
{
    const QString dayView = QStringLiteral("qrc:/Zelmarik/MyDay/qml/MyTaskPage.qml");
    pages.bindComponent(routes::home, dayView);
    pages.bindComponent(QStringLiteral("/my-task"), dayView);
}

} // namespace zmk
