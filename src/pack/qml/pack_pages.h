#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the plan packs page ("/plan-packs") and a pack's editor ("/plan-packs/:packId"), whose builder raises for
// an id no pack has, so that the route shows its not-found page.
void registerPackRoutes(RoutePageRegistry &pages);

} // namespace zmk
