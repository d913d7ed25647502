/*
 * Ties the two plan pack routes to their QML pages, the editor route only after looking up the
 * pack in the database.
 */
#include "pack/qml/pack_pages.h"

#include "database/app_database.h"
#include "pack/pack_store.h"
#include "platform/errors.h"
#include "platform/router/route_pages.h"
#include "state/route_ids.h"

namespace zmk {

void registerPackRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/plan-packs"), QStringLiteral("qrc:/Zelmarik/Pack/PlanPacksPage.qml"));
    pages.bind(QStringLiteral("/plan-packs/:packId"), [](const RouteMatch &match) {
        const Uuid uuid = uuidParameter(match, QStringLiteral("packId"));
        // An unknown pack shows the route's not-found page.
        if (!findPlanPack(db::AppDatabase::instance(), uuid))
            throw StateError(QStringLiteral("Plan pack not found"));
        // The pack found above is not handed on: the page gets just the id, as text in its URL
        // form.
        return RoutePage{QStringLiteral("qrc:/Zelmarik/Pack/PlanPackEditPage.qml"),
                         {{QStringLiteral("packId"), uuid.toUrlText()}}};
    });
}

} // namespace zmk
