/*
 * Binds three locations to their QML pages. Unless a copy's edit state comes along, both edit
 * routes look their record up while the location is being matched, so the page is only named for
 * an id that has a stored record. The search route needs no lookup and is bound as a plain
 * component.
 */
#include "task/qml/task_pages.h"

#include "database/dao.h"
#include "database/day_repositories.h"
#include "platform/errors.h"
#include "platform/router/route_pages.h"
#include "state/route_ids.h"
#include "task/qml/task_edit_model.h"

namespace zmk {

void registerTaskRoutes(RoutePageRegistry &pages, TaskRouteDatabase database)
{
    pages.bindComponent(QStringLiteral("/search"), QStringLiteral("qrc:/Zelmarik/Task/SearchPage.qml"));
    // The function is captured by value and called per match, so no database is opened or touched
    // while the routes are being registered.
    pages.bind(QStringLiteral("/task/:taskPk/edit"), [database](const RouteMatch &match) {
        const QString page = QStringLiteral("qrc:/Zelmarik/Task/TaskEditPage.qml");
        // A copy page: the copy-mode state comes with the navigation.
        if (auto *copy = qobject_cast<TaskEditModel *>(qvariant_cast<QObject *>(match.extra)))
            return RoutePage{page, {{QStringLiteral("editState"), QVariant::fromValue<QObject *>(copy)}}};
        const Uuid id = uuidParameter(match, QStringLiteral("taskPk"));
        if (!db::TaskRepository::of(database()).findByUuidWithSeq(id))
            throw StateError(QStringLiteral("Task not found"));
        return RoutePage{page, {{QStringLiteral("taskPk"), id.toUrlText()}}};
    });
    pages.bind(QStringLiteral("/ptask/:ptaskPk/edit"), [database](const RouteMatch &match) {
        const Uuid id = uuidParameter(match, QStringLiteral("ptaskPk"));
        if (!db::PotentialTaskDao(database()).findPTask(id))
            throw StateError(QStringLiteral("PTask not found"));
        return RoutePage{QStringLiteral("qrc:/Zelmarik/Task/PTaskDetailsPage.qml"),
                         {{QStringLiteral("ptaskPk"), id.toUrlText()}}};
    });
}

} // namespace zmk
