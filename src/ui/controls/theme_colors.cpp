#include "theme_colors.h"

#include <algorithm>
#include <cmath>

namespace zmk {

namespace {

constexpr quint32 white = 0xFFFFFFFFu;
constexpr quint32 black = 0xFF000000u;

// The relative luminance each theme gives its primary and accent.
constexpr double lightToneLuminance = 0.10;
constexpr double darkToneLuminance = 0.45;
// How far round the colour wheel the accent stands from the primary.
constexpr double accentHueTurn = 120;
// What muted text keeps on the page's fills: above the 4.5:1 of readable text, so that a background picture a little
// lighter or darker than the fills still leaves it readable.
constexpr double mutedTextContrast = 5.0;

double linearChannel(quint32 channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour of hue `h` and saturation `s` whose relative luminance is `target`: the luminance grows with the
// lightness, so the lightness is found by halving.
quint32 atLuminance(double h, double s, double target)
{
    double low = 0, high = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        if (relativeLuminance(fromHsl({h, s, mid})) < target)
            low = mid;
        else
            high = mid;
    }
    return fromHsl({h, s, (low + high) / 2});
}

} // namespace

double relativeLuminance(quint32 argb)
{
    return 0.2126 * linearChannel((argb >> 16) & 0xFF) + 0.7152 * linearChannel((argb >> 8) & 0xFF) +
           0.0722 * linearChannel(argb & 0xFF);
}

double contrastRatio(quint32 a, quint32 b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

quint32 composite(quint32 top, quint32 bottom)
{
    const double alpha = ((top >> 24) & 0xFF) / 255.0;
    auto channel = [&](int shift) {
        const double t = (top >> shift) & 0xFF;
        const double b = (bottom >> shift) & 0xFF;
        return quint32(std::lround(t * alpha + b * (1 - alpha))) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

quint32 readableOn(quint32 fill)
{
    return contrastRatio(white, fill) >= contrastRatio(black, fill) ? white : black;
}

ThemeColors deriveThemeColors(quint32 seedArgb, bool dark)
{
    const Hsl seed = toHsl(seedArgb);
    // A grey seed stays grey; a coloured one keeps enough colour to read as that colour.
    const double saturation = seed.s < 0.05 ? seed.s : std::clamp(seed.s, 0.45, 0.85);
    const double tint = std::min(saturation, 0.35);
    const double tone = dark ? darkToneLuminance : lightToneLuminance;
    ThemeColors colors;
    colors.primary = atLuminance(seed.h, saturation, tone);
    colors.onPrimary = readableOn(colors.primary);
    colors.accent = atLuminance(seed.h + accentHueTurn, saturation, tone);
    colors.background = fromHsl({seed.h, tint, dark ? 0.07 : 0.975});
    colors.surface = fromHsl({seed.h, tint, dark ? 0.11 : 0.955});
    colors.card = fromHsl({seed.h, tint, dark ? 0.17 : 0.93});
    colors.cardDone = fromHsl({seed.h, tint * 0.6, dark ? 0.12 : 0.89});
    colors.inverseSurface = fromHsl({seed.h, tint * 0.4, dark ? 0.90 : 0.19});
    colors.onInverseSurface = readableOn(colors.inverseSurface);
    // The text colour, faded toward the background in steps while it keeps its contrast on every fill.
    const quint32 text = dark ? white : black;
    const quint32 fills[] = {colors.background, colors.surface, colors.card, colors.cardDone};
    const auto readsEverywhere = [&](quint32 colour) {
        for (const quint32 fill : fills)
            if (contrastRatio(colour, fill) < mutedTextContrast)
                return false;
        return true;
    };
    colors.mutedText = text;
    for (int alpha = 255; alpha >= 0; alpha -= 5) {
        const quint32 candidate = composite((quint32(alpha) << 24) | (text & 0xFFFFFFu), colors.background);
        if (!readsEverywhere(candidate))
            break;
        colors.mutedText = candidate;
    }
    return colors;
}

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

} // namespace zmk
