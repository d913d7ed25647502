#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the settings page to "/settings" and the open-source licences to "/settings/license".
void registerSettingsRoutes(RoutePageRegistry &pages);

} // namespace zmk
