/*
 * Ties the progress URLs to their QML pages. The list is bound as a plain component, while the
 * other routes get a callback that turns the id in the matched path into the page's progressId
 * property. Only the route of a single account looks the account up before it names a page.
 */
#include "progress/qml/progress_pages.h"

#include "database/app_database.h"
#include "platform/errors.h"
#include "platform/router/route_pages.h"
#include "progress/progress_repository.h"
#include "state/route_ids.h"

namespace zmk {

void registerProgressRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/progress"), QStringLiteral("qrc:/Zelmarik/Progress/ProgressListPage.qml"));
    pages.bind(QStringLiteral("/progress/:progressId"), [](const RouteMatch &match) {
        const Uuid id = uuidParameter(match, QStringLiteral("progressId"));
        // The process's database, which the scopes' database provider also hands out.
        if (!ProgressRepository(db::AppDatabase::instance()).findByUuid(id))
            throw StateError(QStringLiteral("No progress account ") + id.toCanonicalText());
        // Reached only when the account exists, since the throw above leaves the callback before a
        // page is chosen.
        return RoutePage{QStringLiteral("qrc:/Zelmarik/Progress/ProgressAccountPage.qml"),
                         {{QStringLiteral("progressId"), id.toUrlText()}}};
    });
    // The page shows "Error" itself when the account is gone.
    pages.bind(QStringLiteral("/progress/:progressId/logs"), [](const RouteMatch &match) {
        return RoutePage{QStringLiteral("qrc:/Zelmarik/Progress/ProgressLogsPage.qml"),
                         {{QStringLiteral("progressId"), uuidParameter(match, QStringLiteral("progressId")).toUrlText()}}};
    });
    pages.bind(QStringLiteral("/progress/:progressId/plans"), [](const RouteMatch &match) {
        // The id goes on in URL text form, the form RelatedPlansModel parses with
        // Uuid::fromUrlText. Nothing is looked up here, so an id without an account still gets the
        // page.
        return RoutePage{QStringLiteral("qrc:/Zelmarik/Progress/RelatedPlansPage.qml"),
                         {{QStringLiteral("progressId"), uuidParameter(match, QStringLiteral("progressId")).toUrlText()}}};
    });
}

} // namespace zmk
