#include "pack/qml/pack_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerPackRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/plan-packs"), QStringLiteral("qrc:/Zelmarik/Pack/PlanPacksPage.qml"));
}

} // namespace zmk
