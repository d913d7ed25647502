/*
 * Turns the macro ZMK_APP_VERSION, a string literal, into a QString.
 */
#include "platform/app_version.h"

namespace zmk {

QString appVersion()
{
    return QStringLiteral(ZMK_APP_VERSION);
}

} // namespace zmk
