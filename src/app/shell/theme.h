#pragma once

#include "settings/settings_model.h"

namespace zmk {

// Whether the dark theme applies. The colours of both themes come from the seed colour (ui/controls/theme.h).
bool isDarkTheme(ThemeMode mode, bool systemPrefersDark);

} // namespace zmk
