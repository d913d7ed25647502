#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the progress pages to their routes: "/progress", the list of accounts.
void registerProgressRoutes(RoutePageRegistry &pages);

} // namespace zmk
