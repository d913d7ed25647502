#pragma once

#include <functional>

namespace zmk {

class RoutePageRegistry;
namespace db {
class AppDatabase;
}

// The database the plan editor's route looks its plan up in (the application's).
using PlanRouteDatabase = std::function<db::AppDatabase &()>;

// "/plan/:planPk/edit", the editor of a stored plan (or, with a PlanEditModel of a copy as the navigation's extra
// value, the copy's page). An id that is not an id's text, or that names no stored plan, shows the route's
// not-found page.
void registerPlanEditRoutes(RoutePageRegistry &pages, PlanRouteDatabase database);

} // namespace zmk
