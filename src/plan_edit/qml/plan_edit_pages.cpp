/*
 * Binds the plan edit route to its page, which starts either from a copy's edit state or from a
 * stored plan's id, and registers the plans routes with the same database source.
 */
#include "plan_edit/qml/plan_edit_pages.h"

#include "database/plan_repository.h"
#include "plan_edit/qml/plan_edit_page_model.h"
#include "plan_edit/qml/plans_pages.h"
#include "platform/errors.h"
#include "platform/router/route_pages.h"
#include "state/route_ids.h"

namespace zmk {

void registerPlanEditRoutes(RoutePageRegistry &pages, PlanRouteDatabase database)
{
    pages.bind(QStringLiteral("/plan/:planPk/edit"), [database](const RouteMatch &match) {
        const QString page = QStringLiteral("qrc:/Zelmarik/PlanEdit/PlanEditPage.qml");
        // A copy's page: the copy's state comes with the navigation.
        if (auto *copy = qobject_cast<PlanEditModel *>(qvariant_cast<QObject *>(match.extra)))
            return RoutePage{page, {{QStringLiteral("editState"), QVariant::fromValue<QObject *>(copy)}}};
        const Uuid id = uuidParameter(match, QStringLiteral("planPk"));
        // The plan is looked up before the page is built, so an unknown id ends the navigation
        // with an error; a copy skips this lookup.
        if (!db::PlanRepository::of(database()).findPlan(id))
            throw StateError(QStringLiteral("Plan not found"));
        return RoutePage{page, {{QStringLiteral("planPk"), id.toUrlText()}}};
    });
    registerPlansRoutes(pages, database);
}

} // namespace zmk
