#pragma once

#include "plan_edit/qml/plan_edit_pages.h"

namespace zmk {

// "/plans" ("My Plans") and "/category/:categoryId" (the same page on that category's view: the page selects the
// category of the route first). An id that is not an id's text, or that names no category, shows the route's
// not-found page.
void registerPlansRoutes(RoutePageRegistry &pages, PlanRouteDatabase database);

} // namespace zmk
