#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the account screens to their routes. Each screen adds its binding here as it comes, so the program and the
// Qt Quick tests reach the same pages through one call.
void registerAccountRoutes(RoutePageRegistry &pages);

} // namespace zmk
