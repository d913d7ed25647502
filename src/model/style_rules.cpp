/*
 * Holds the rules behind the style editor: which options are offered, how a style is summed up,
 * and how a single change is applied. Each setter copies the current style, changes one option and
 * stores the whole style again, so the other options survive. The colour part converts to hue,
 * saturation and lightness to mute colours for the palette.
 */
#include "model/style_rules.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zmk {

namespace {

QString styleText(const char *text)
{
    return QCoreApplication::translate("StyleSection", text);
}

StyleModel styleOrNew(const std::optional<StyleModel> &style)
{
    return style.value_or(StyleModel{});
}

struct Hsl
{
    double hue = 0;        // degrees, [0, 360)
    double saturation = 0; // [0, 1]
    double lightness = 0;  // [0, 1]
};

Hsl toHsl(double red, double green, double blue)
{
    const double maximum = std::max({red, green, blue});
    const double minimum = std::min({red, green, blue});
    const double delta = maximum - minimum;
    Hsl hsl;
    // Greys have no spread between channels; they keep hue 0 and avoid a division by zero.
    if (maximum > 0 && delta > 0) {
        // Exact comparison works because maximum is a copy of one of the channels. Adding 6 keeps
        // the hue from going negative when blue exceeds green: red 1, green 0, blue 0.5 gives -0.5
        // + 6 = 5.5, so 330 degrees.
        if (maximum == red)
            hsl.hue = 60 * std::fmod((green - blue) / delta + 6, 6);
        else if (maximum == green)
            hsl.hue = 60 * ((blue - red) / delta + 2);
        else
            hsl.hue = 60 * ((red - green) / delta + 4);
    }
    hsl.lightness = (maximum + minimum) / 2;
    hsl.saturation =
        hsl.lightness == 1 ? 0 : std::clamp(delta / (1 - std::abs(2 * hsl.lightness - 1)), 0.0, 1.0);
    return hsl;
}

int channel(double value)
{
    return std::clamp(int(std::lround(value * 255)), 0, 255);
}

} // namespace

std::optional<StyleSummary> styleSummary(EditorEntityKind kind, bool hasParent, const std::optional<StyleModel> &style)
{
    if (!style)
        return std::nullopt;
    QStringList texts;
    // The summary names the reminder of every record but a task, sub-items included.
    if (kind != EditorEntityKind::task && style->reminder.value_or(false))
        texts << styleText(QT_TRANSLATE_NOOP("StyleSection", "Reminder"));
    // A sub-item may still carry the flag, but it is left out because the option is not offered
    // there.
    if (styleOffersShowInBanner(hasParent) && style->showInBanner.value_or(false))
        texts << styleText(QT_TRANSLATE_NOOP("StyleSection", "Show in banner"));
    if (style->hide.value_or(false))
        texts << styleText(QT_TRANSLATE_NOOP("StyleSection", "Hide"));
    if (style->separator && !style->separator->isEmpty())
        texts << *style->separator;
    // A colour alone is enough for a summary, whose text is then empty.
    if (!style->color && texts.isEmpty())
        return std::nullopt;
    return StyleSummary{style->color, texts.join(QStringLiteral(", "))};
}

bool styleOffersReminder(EditorEntityKind kind, bool hasParent)
{
    // The task editor has its own reminder switch.
    return kind != EditorEntityKind::task && !hasParent;
}

bool styleOffersShowInBanner(bool hasParent)
{
    return !hasParent;
}

void setStyleHide(EntityEditState &state, bool hide)
{
    // Creates a style if there is none, even when hide is false; the stored false is distinct from
    // unset.
    StyleModel style = styleOrNew(state.style());
    style.hide = hide;
    state.setStyle(style);
}

void setStyleShowInBanner(EntityEditState &state, bool showInBanner)
{
    StyleModel style = styleOrNew(state.style());
    style.showInBanner = showInBanner;
    state.setStyle(style);
}

void setStyleReminder(EntityEditState &state, bool reminder)
{
    StyleModel style = styleOrNew(state.style());
    style.reminder = reminder;
    state.setStyle(style);
}

void setStyleColor(EntityEditState &state, std::optional<quint32> color)
{
    const std::optional<StyleModel> current = state.style();
    // Clearing the colour of an entity without a style must not leave an empty style behind.
    if (!current && !color)
        return;
    StyleModel style = styleOrNew(current);
    style.color = color;
    state.setStyle(style);
}

void applyPickedStyleColor(EntityEditState &state, std::optional<quint32> answer)
{
    if (!answer)
        return;
    // No answer changes nothing, while noColorChoice is an explicit answer that clears the colour.
    setStyleColor(state, *answer == noColorChoice ? std::nullopt : answer);
}

void setStyleSeparator(EntityEditState &state, const QString &text)
{
    const std::optional<StyleModel> current = state.style();
    if (!current && text.isEmpty())
        return;
    StyleModel style = styleOrNew(current);
    // Empty text is stored as unset, so both ways of having no separator compare equal.
    style.separator = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    state.setStyle(style);
}

// Scales the saturation and keeps hue, lightness and alpha. For 0xFFFF0000 and factor 0.5,
// lightness is 0.5 and saturation falls from 1 to 0.5, so chroma is 0.5 and match 0.25. Red
// becomes 0.75 and the others 0.25, giving 0xFFBF4040.
quint32 desaturatedColor(quint32 argb, double factor)
{
    const quint32 alpha = argb >> 24;
    const Hsl hsl = toHsl(((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
    const double saturation = std::clamp(hsl.saturation * factor, 0.0, 1.0);
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * saturation;
    // The middle channel's height above the smallest one: half of chroma at hue 30, all of it at
    // hue 60.
    const double secondary = chroma * (1 - std::abs(std::fmod(hsl.hue / 60, 2) - 1));
    const double match = hsl.lightness - chroma / 2;
    double red = 0, green = 0, blue = 0;
    // Each sector of 60 degrees fixes which channel is largest and which is in the middle; the
    // third stays 0 until match is added to all.
    if (hsl.hue < 60) {
        red = chroma;
        green = secondary;
    } else if (hsl.hue < 120) {
        red = secondary;
        green = chroma;
    } else if (hsl.hue < 180) {
        green = chroma;
        blue = secondary;
    } else if (hsl.hue < 240) {
        green = secondary;
        blue = chroma;
    } else if (hsl.hue < 300) {
        red = secondary;
        blue = chroma;
    } else {
        red = chroma;
        blue = secondary;
    }
    return alpha << 24 | quint32(channel(red + match)) << 16 | quint32(channel(green + match)) << 8 |
           quint32(channel(blue + match));
}

const QList<quint32> &stylePalette()
{
    // Built once on the first call and kept, so the returned reference stays valid. Callers get
    // the muted colours and not the literals below, which matters when comparing a stored colour
    // with the palette.
    static const QList<quint32> palette = [] {
        const quint32 swatches[] = {0xFFF44336, 0xFFE91E63, 0xFF9C27B0, 0xFF673AB7, 0xFF3F51B5, 0xFF2196F3,
                                    0xFF03A9F4, 0xFF00BCD4, 0xFF009688, 0xFF4CAF50, 0xFF8BC34A, 0xFFCDDC39,
                                    0xFFFFEB3B, 0xFFFFC107, 0xFFFF9800, 0xFFFF5722, 0xFF795548, 0xFF607D8B};
        QList<quint32> colors;
        for (quint32 swatch : swatches)
            colors.append(desaturatedColor(swatch, 0.8));
        return colors;
    }();
    return palette;
}

} // namespace zmk
