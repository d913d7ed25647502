#include "settings/qml/settings_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerSettingsRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/settings"), QStringLiteral("qrc:/Zelmarik/Settings/SettingsPage.qml"));
    pages.bindComponent(QStringLiteral("/settings/license"), QStringLiteral("qrc:/Zelmarik/Settings/LicensesPage.qml"));
    // The introduction viewed again: its last page's buttons only close it.
    pages.bindComponent(QStringLiteral("/intro/view"), QStringLiteral("qrc:/Zelmarik/Settings/IntroScreen.qml"));
}

} // namespace zmk
