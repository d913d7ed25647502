#include "settings/qml/settings_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerSettingsRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/settings"), QStringLiteral("qrc:/Zelmarik/Settings/SettingsPage.qml"));
}

} // namespace zmk
