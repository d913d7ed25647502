#pragma once

#include <QString>

namespace zmk {

// The program's version text ("0.8.27"): the project version of the build, the one place it is set. The device
// registration of sync sends it, and the settings page shows it.
QString appVersion();

} // namespace zmk
