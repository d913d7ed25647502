#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the progress pages to their routes: "/progress", the list of accounts, "/progress/:progressId", the page of
// one account (the route's not-found page when no account has that id), and its change log
// ("/progress/:progressId/logs") and related plans ("/progress/:progressId/plans").
void registerProgressRoutes(RoutePageRegistry &pages);

} // namespace zmk
