#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the plan packs page ("/plan-packs"). A pack's editor ("/plan-packs/:packId") is not bound yet: its route
// shows the not-found page.
void registerPackRoutes(RoutePageRegistry &pages);

} // namespace zmk
