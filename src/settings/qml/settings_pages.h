#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the settings page to "/settings".
void registerSettingsRoutes(RoutePageRegistry &pages);

} // namespace zmk
