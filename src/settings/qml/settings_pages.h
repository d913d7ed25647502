#pragma once

namespace zmk {

class RoutePageRegistry;

// Binds the settings page to "/settings", the open-source licences to "/settings/license", the introduction of a
// first start to "/intro" and the introduction viewed again to "/intro/view".
void registerSettingsRoutes(RoutePageRegistry &pages);

} // namespace zmk
