#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the clippings home ("/clippings") and a category's page ("/clippings/category/:catId", where
// "uncategorized" is the uncategorised clippings and any other text must be a category's id, else the route shows
// its not-found page).
void registerClippingRoutes(RoutePageRegistry &pages);

} // namespace zmk
