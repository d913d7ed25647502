#pragma once

namespace zmk {

class RoutePageRegistry;

// The task area's routes beside the day view: "/search", the search page over the stored tasks of all days.
void registerTaskRoutes(RoutePageRegistry &pages);

} // namespace zmk
