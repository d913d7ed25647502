#include "settings/qml/settings_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerSettingsRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/settings"), QStringLiteral("qrc:/Zelmarik/Settings/SettingsPage.qml"));
    pages.bindComponent(QStringLiteral("/settings/license"), QStringLiteral("qrc:/Zelmarik/Settings/LicensesPage.qml"));
    // The introduction of a first start, and viewed again, where its last page's buttons only close it.
    const QString intro = QStringLiteral("qrc:/Zelmarik/Settings/IntroScreen.qml");
    pages.bind(QStringLiteral("/intro"), [intro](const RouteMatch &) {
        return RoutePage{intro, {{QStringLiteral("viewOnly"), false}}};
    });
    pages.bind(QStringLiteral("/intro/view"), [intro](const RouteMatch &) {
        return RoutePage{intro, {{QStringLiteral("viewOnly"), true}}};
    });
}

} // namespace zmk
