#include "account/qml/account_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerAccountRoutes(RoutePageRegistry &pages)
{
    // No account screen is bound yet: their routes answer with the not-found page until they are.
    (void)pages;
}

} // namespace zmk
