#pragma once

#include <functional>

namespace zmk {

class RoutePageRegistry;
namespace db {
class AppDatabase;
}

// The database the task pages' routes look their records up in (the application's).
using TaskRouteDatabase = std::function<db::AppDatabase &()>;

// The task area's routes beside the day view: "/search", the search page over the stored tasks of all days;
// "/task/:taskPk/edit", the editor of a stored task (or, with a copy-mode TaskEditModel as the navigation's extra
// value, its copy page); "/ptask/:ptaskPk/edit", the details of a plan's virtual task. An id that is not an id's
// text, or that names no stored record, shows the route's not-found page.
void registerTaskRoutes(RoutePageRegistry &pages, TaskRouteDatabase database);

} // namespace zmk
