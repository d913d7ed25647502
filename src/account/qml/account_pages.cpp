#include "account/qml/account_pages.h"

#include "platform/router/route_pages.h"
#include "state/route_ids.h"
#include "sync_resolve/entity_codecs.h"

namespace zmk {

void registerAccountRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/me/email-login"), QStringLiteral("qrc:/Zelmarik/Account/EmailLoginPage.qml"));
    // The account page; binding it also enables the tap on the drawer's avatar.
    pages.bindComponent(QStringLiteral("/me"), QStringLiteral("qrc:/Zelmarik/Account/AccountPage.qml"));
    // The sync dashboard: the clean-up request and the records in conflict.
    pages.bindComponent(QStringLiteral("/me/sync-dashboard"),
                        QStringLiteral("qrc:/Zelmarik/Account/SyncDashboardPage.qml"));
    // The conflict resolution page of one record; a type outside the six kinds shows "Unknown type" and loads
    // nothing.
    pages.bind(QStringLiteral("/me/sync-resolve/:type/:uuid"), [](const RouteMatch &match) {
        const QString type = match.pathParameters.value(QStringLiteral("type"));
        if (!sync::conflictKindOfRouteType(type))
            return RoutePage{QStringLiteral("qrc:/Zelmarik/Account/ResolveConflictPage.qml"),
                             {{QStringLiteral("entityType"), type}}};
        const Uuid id = uuidParameter(match, QStringLiteral("uuid"));
        return RoutePage{QStringLiteral("qrc:/Zelmarik/Account/ResolveConflictPage.qml"),
                         {{QStringLiteral("entityType"), type}, {QStringLiteral("entityUuid"), id.toUrlText()}}};
    });
}

} // namespace zmk
