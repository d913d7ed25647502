#include "account/qml/account_pages.h"

#include "platform/router/route_pages.h"

namespace zmk {

void registerAccountRoutes(RoutePageRegistry &pages)
{
    pages.bindComponent(QStringLiteral("/me/email-login"), QStringLiteral("qrc:/Zelmarik/Account/EmailLoginPage.qml"));
}

} // namespace zmk
