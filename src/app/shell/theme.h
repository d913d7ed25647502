#pragma once

#include "model/record.h"
#include "settings/settings_model.h"

#include <QtGlobal>

namespace zmk {

// The colours of one theme, as ARGB values, all derived from the seed colour of the settings.
struct ThemeColors
{
    quint32 primary = 0;    // app bars, selected entries
    quint32 accent = 0;     // switches, focus, floating buttons
    quint32 background = 0; // the page when it has no background image
    quint32 surface = 0;    // drawer, dialogs and cards

    ZMK_RECORD(ThemeColors, primary, accent, background, surface)
};

// Light and dark themes from one seed: the primary keeps the seed's hue at a tone that reads well on
// the theme's background; the accent is the hue a third of the way round the colour wheel; the
// background and surface are near-white (near-black) tinted with the seed's hue.
ThemeColors deriveThemeColors(quint32 seedArgb, bool dark);

// Whether the dark theme applies.
bool isDarkTheme(ThemeMode mode, bool systemPrefersDark);

// Hue (0..360), saturation and lightness (0..1) of an ARGB colour, and back (alpha 255).
struct Hsl
{
    double h = 0, s = 0, l = 0;
};
Hsl toHsl(quint32 argb);
quint32 fromHsl(const Hsl &hsl);

} // namespace zmk
