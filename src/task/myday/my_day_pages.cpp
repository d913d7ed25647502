#include "task/myday/my_day_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerMyDayRoutes(RoutePageRegistry &pages)
{
    // One page for both; the route says which list it shows, so a location opened directly (at start, or gone
    // to by a link) shows its own list, as the drawer's entries do.
    const QString dayView = QStringLiteral("qrc:/Zelmarik/MyDay/qml/MyTaskPage.qml");
    pages.bind(QStringLiteral("/"), [dayView](const RouteMatch &) {
        return RoutePage{dayView, {{QStringLiteral("routeMode"), QStringLiteral("dated")}}};
    });
    pages.bind(QStringLiteral("/my-task"), [dayView](const RouteMatch &) {
        return RoutePage{dayView, {{QStringLiteral("routeMode"), QStringLiteral("undated")}}};
    });
}

} // namespace zmk
