/*
 * Chooses between light and dark; only system mode follows the platform's preference.
 */
#include "app/shell/theme.h"

namespace zmk {

bool isDarkTheme(ThemeMode mode, bool systemPrefersDark)
{
    switch (mode) {
    case ThemeMode::light:
        return false;
    case ThemeMode::dark:
        return true;
    default:
        return systemPrefersDark;
    }
}

} // namespace zmk
