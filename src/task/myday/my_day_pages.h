#pragma once

namespace zmk {

class RoutePageRegistry;

// The day view's routes: "/" shows the chosen day, "/my-task" the undated tasks (the drawer sets which before it
// navigates), both on the one page.
void registerMyDayRoutes(RoutePageRegistry &pages);

} // namespace zmk
