#include "app/shell/theme.h"

#include <algorithm>
#include <cmath>

namespace zmk {

Hsl toHsl(quint32 argb)
{
    const double r = ((argb >> 16) & 0xFF) / 255.0;
    const double g = ((argb >> 8) & 0xFF) / 255.0;
    const double b = (argb & 0xFF) / 255.0;
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    Hsl hsl;
    hsl.l = (maxC + minC) / 2;
    const double d = maxC - minC;
    if (d == 0)
        return hsl;
    hsl.s = d / (1 - std::abs(2 * hsl.l - 1));
    if (maxC == r)
        hsl.h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (maxC == g)
        hsl.h = 60 * ((b - r) / d + 2);
    else
        hsl.h = 60 * ((r - g) / d + 4);
    return hsl;
}

quint32 fromHsl(const Hsl &hsl)
{
    const double h = std::fmod(std::fmod(hsl.h, 360) + 360, 360);
    const double s = std::clamp(hsl.s, 0.0, 1.0);
    const double l = std::clamp(hsl.l, 0.0, 1.0);
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double x = c * (1 - std::abs(std::fmod(h / 60, 2) - 1));
    const double m = l - c / 2;
    double r = 0, g = 0, b = 0;
    switch (int(h / 60)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    auto channel = [m](double v) { return quint32(std::lround(std::clamp(v + m, 0.0, 1.0) * 255)); };
    return 0xFF000000u | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

ThemeColors deriveThemeColors(quint32 seedArgb, bool dark)
{
    const Hsl seed = toHsl(seedArgb);
    // A grey seed stays grey; a coloured one keeps enough colour to read as that colour.
    const double saturation = seed.s < 0.05 ? seed.s : std::clamp(seed.s, 0.45, 0.85);
    const double tint = std::min(saturation, 0.35);
    ThemeColors colors;
    colors.primary = fromHsl({seed.h, saturation, dark ? 0.74 : 0.40});
    colors.accent = fromHsl({seed.h + 60, saturation * 0.8, dark ? 0.72 : 0.45});
    colors.background = fromHsl({seed.h, tint, dark ? 0.07 : 0.975});
    colors.surface = fromHsl({seed.h, tint, dark ? 0.11 : 0.955});
    return colors;
}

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
