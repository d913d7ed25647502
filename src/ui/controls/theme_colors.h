#pragma once

// The colours of the light and the dark theme, all derived from one seed colour (the settings' theme colour), and
// the contrast rules that decide which text colour goes on which fill. Colours are ARGB values here; the QML
// singleton `Theme` (theme.h) hands them to the pages as colours.
//
// The rule, in one place:
// - primary: the seed's hue, its saturation held between 0.45 and 0.85 (a grey seed stays grey), at a fixed
//   relative luminance: 0.10 in the light theme, 0.45 in the dark one. Holding the luminance (not the HSL
//   lightness) keeps every hue equally readable: yellow and blue seeds give primaries of the same brightness.
// - accent: the primary's rule turned a third of the way round the colour wheel (hue + 120 degrees).
// - text on a fill: white or black, whichever contrasts more with it; the better of the two always reaches 4.58:1.
// - background, surface, cards: near-white (light) or near-black (dark), tinted with the seed's hue.
// - muted text (labels, hints, secondary lines): the text colour faded toward the background only as far as it keeps
//   5:1 on every one of those fills (the style's own hint colour fades to about 2.5:1).

#include "model/record.h"

#include <QtGlobal>

namespace zmk {

struct ThemeColors
{
    quint32 primary = 0;          // title bars, the add bar, selected entries
    quint32 onPrimary = 0;        // text and icons on the primary
    quint32 accent = 0;           // switches, focus, highlighted buttons
    quint32 background = 0;       // the page when it has no background image
    quint32 surface = 0;          // drawer, sheets and dialogs
    quint32 card = 0;             // a list row's card
    quint32 cardDone = 0;         // the card of a done item
    quint32 inverseSurface = 0;   // floating messages
    quint32 onInverseSurface = 0; // their text
    quint32 mutedText = 0;        // labels, hints and secondary lines on the page and its surfaces

    ZMK_RECORD(ThemeColors, primary, onPrimary, accent, background, surface, card, cardDone, inverseSurface,
               onInverseSurface, mutedText)
};

ThemeColors deriveThemeColors(quint32 seedArgb, bool dark);

// The relative luminance of a colour's RGB (0 black .. 1 white), as the contrast ratio of readable text is
// defined on it; alpha is ignored.
double relativeLuminance(quint32 argb);
// The contrast ratio of two opaque colours, 1 (none) to 21 (black on white).
double contrastRatio(quint32 a, quint32 b);
// `top` drawn with its alpha over the opaque `bottom`: the opaque colour the eye sees.
quint32 composite(quint32 top, quint32 bottom);
// Opaque white or black, whichever contrasts more with the opaque `fill`.
quint32 readableOn(quint32 fill);

// Hue (0..360), saturation and lightness (0..1) of an ARGB colour, and back (alpha 255).
struct Hsl
{
    double h = 0, s = 0, l = 0;
};
Hsl toHsl(quint32 argb);
quint32 fromHsl(const Hsl &hsl);

} // namespace zmk
