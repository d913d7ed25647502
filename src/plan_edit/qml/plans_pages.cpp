/*
 * Binds the plans route and the category route to the same QML page. The category route looks its
 * record up on each match, so an unknown id throws before the page is described.
 */
#include "plan_edit/qml/plans_pages.h"

#include "database/plan_categories.h"
#include "platform/errors.h"
#include "platform/router/route_pages.h"
#include "state/route_ids.h"

namespace zmk {

void registerPlansRoutes(RoutePageRegistry &pages, PlanRouteDatabase database)
{
    const QString page = QStringLiteral("qrc:/Zelmarik/PlanEdit/PlansPage.qml");
    pages.bindComponent(QStringLiteral("/plans"), page);
    pages.bind(QStringLiteral("/category/:categoryId"), [database, page](const RouteMatch &match) {
        const Uuid id = uuidParameter(match, QStringLiteral("categoryId"));
        const std::optional<PlanCatg> category = db::PlanCategoryRepository::of(database()).findByUuid(id);
        // A record that is found but marked deleted counts as missing too.
        if (!category || category->deleted)
            throw StateError(QStringLiteral("Category not found"));
        return RoutePage{page, {{QStringLiteral("routeCategoryId"), id.toUrlText()}}};
    });
}

} // namespace zmk
