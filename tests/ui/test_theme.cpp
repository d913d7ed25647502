#include "theme.h"
#include "theme_colors.h"

#include <QImage>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

// Seeds around the colour wheel, the default blue, a pale and a dark one and a grey.
const quint32 seeds[] = {0xFF2196F3, 0xFFFF0000, 0xFFFFEB3B, 0xFF4CAF50, 0xFF00BCD4, 0xFF9C27B0,
                         0xFFFF9800, 0xFFE1F5FE, 0xFF1A237E, 0xFF9E9E9E, 0xFF000000, 0xFFFFFFFF};

double hueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360);
    return std::min(d, 360 - d);
}

} // namespace

TEST(ThemeColors, ContrastAndCompositing)
{
    EXPECT_NEAR(contrastRatio(0xFF000000, 0xFFFFFFFF), 21, 1e-9);
    EXPECT_NEAR(contrastRatio(0xFF777777, 0xFF777777), 1, 1e-9);
    // The same in either order.
    EXPECT_EQ(contrastRatio(0xFF2196F3, 0xFFFFFFFF), contrastRatio(0xFFFFFFFF, 0xFF2196F3));
    EXPECT_EQ(composite(0x80FFFFFF, 0xFF000000), 0xFF808080u);
    EXPECT_EQ(composite(0xFF123456, 0xFFABCDEF), 0xFF123456u);
    EXPECT_EQ(composite(0x00123456, 0xFFABCDEF), 0xFFABCDEFu);
    EXPECT_EQ(readableOn(0xFFFFEB3B), 0xFF000000u); // yellow takes black
    EXPECT_EQ(readableOn(0xFF1A237E), 0xFFFFFFFFu); // indigo takes white
}

// The text of every title bar and of the add bar (the primary at 0.85 over the page, or at full strength with a
// draft) reads at 4.5:1 at least, for every seed, in both themes.
TEST(ThemeColors, TextOnThePrimaryIsReadableForEverySeed)
{
    for (const bool dark : {false, true}) {
        for (const quint32 seed : seeds) {
            const ThemeColors c = deriveThemeColors(seed, dark);
            SCOPED_TRACE(testing::Message() << std::hex << seed << (dark ? " dark" : " light"));
            EXPECT_GE(contrastRatio(c.onPrimary, c.primary), 4.5);
            const quint32 addBar = composite((c.primary & 0x00FFFFFFu) | (quint32(std::lround(0.85 * 255)) << 24),
                                             c.background);
            EXPECT_GE(contrastRatio(readableOn(addBar), addBar), 4.5);
            // Primary and accent read as text on the page and on sheets; so does the messages' text.
            EXPECT_GE(contrastRatio(c.primary, c.background), 4.5);
            EXPECT_GE(contrastRatio(c.primary, c.surface), 4.5);
            EXPECT_GE(contrastRatio(c.accent, c.background), 4.5);
            EXPECT_GE(contrastRatio(c.onInverseSurface, c.inverseSurface), 4.5);
        }
    }
}

// One rule: the primary keeps the seed's hue at the theme's luminance; the accent is the same rule a third of the
// way round the colour wheel.
TEST(ThemeColors, PrimaryAndAccentFollowOneRule)
{
    for (const bool dark : {false, true}) {
        for (const quint32 seed : {0xFF2196F3u, 0xFFFF0000u, 0xFF4CAF50u, 0xFFFFEB3Bu}) {
            const ThemeColors c = deriveThemeColors(seed, dark);
            SCOPED_TRACE(testing::Message() << std::hex << seed << (dark ? " dark" : " light"));
            EXPECT_LT(hueDistance(toHsl(c.primary).h, toHsl(seed).h), 2.5);
            EXPECT_LT(hueDistance(toHsl(c.accent).h, toHsl(seed).h + 120), 2.5);
            EXPECT_NEAR(relativeLuminance(c.primary), dark ? 0.45 : 0.10, 0.01);
            EXPECT_NEAR(relativeLuminance(c.accent), relativeLuminance(c.primary), 0.01);
        }
    }
    const ThemeColors light = deriveThemeColors(0xFF2196F3, false);
    const ThemeColors dark = deriveThemeColors(0xFF2196F3, true);
    EXPECT_EQ(light.onPrimary, 0xFFFFFFFFu);
    EXPECT_EQ(dark.onPrimary, 0xFF000000u); // the dark theme's light primary takes dark text
    EXPECT_LT(toHsl(dark.background).l, 0.2);
    EXPECT_GT(toHsl(light.background).l, 0.9);
    EXPECT_LT(toHsl(deriveThemeColors(0xFF9E9E9E, false).primary).s, 0.05); // a grey seed stays grey
    EXPECT_NE(deriveThemeColors(0xFF4CAF50, false), light);
    EXPECT_EQ(deriveThemeColors(0xFF2196F3, false), light); // deterministic
    for (quint32 c : {0xFF000000u, 0xFFFFFFFFu, 0xFFFF5722u, 0xFF4A8B9Fu, 0xFF9C27B0u})
        EXPECT_EQ(fromHsl(toHsl(c)), c);
}

TEST(Theme, FollowsItsSeedAndMode)
{
    Theme theme(nullptr);
    EXPECT_FALSE(theme.dark());
    EXPECT_EQ(theme.primary().rgba(), deriveThemeColors(0xFF2196F3, false).primary);
    QSignalSpy changed(&theme, &Theme::changed);
    theme.apply(QColor(0xFF, 0x98, 0x00), true);
    EXPECT_EQ(changed.count(), 1);
    theme.apply(QColor(0xFF, 0x98, 0x00), true);
    EXPECT_EQ(changed.count(), 1);
    const ThemeColors expected = deriveThemeColors(0xFFFF9800, true);
    EXPECT_EQ(theme.primary().rgba(), expected.primary);
    EXPECT_EQ(theme.onPrimary().rgba(), expected.onPrimary);
    EXPECT_EQ(theme.card().rgba(), expected.card);

    // A translucent colour counts over the theme's background.
    EXPECT_EQ(theme.overBackground(theme.primary(), 0).rgba(), expected.background);
    EXPECT_EQ(theme.overBackground(theme.primary(), 1).rgba(), expected.primary);
    QColor veiled = theme.primary();
    veiled.setAlphaF(0.5f);
    EXPECT_EQ(theme.overBackground(veiled).rgba(), composite(veiled.rgba(), expected.background));
    EXPECT_EQ(theme.textOn(QColor(Qt::transparent)).rgba(), readableOn(expected.background));
    EXPECT_NEAR(theme.contrast(Qt::black, Qt::white), 21, 1e-9);
}

// In both themes and for every seed the scrim darkens what lies behind it (the page and its cards), and the text
// and icon colours of the surfaces read on them: text 4.5:1, the drag handle's icon on its card 3:1.
TEST(Theme, ScrimDarkensAndSurfaceTextReads)
{
    for (const bool dark : {false, true}) {
        for (const quint32 seed : seeds) {
            Theme theme(nullptr);
            theme.apply(QColor::fromRgba(seed), dark);
            const quint32 scrim = theme.scrim().rgba();
            for (const QColor &behind : {theme.background(), theme.surface(), theme.card()}) {
                const quint32 dimmed = composite(scrim, behind.rgba());
                EXPECT_LT(relativeLuminance(dimmed), relativeLuminance(behind.rgba()))
                    << std::hex << seed << (dark ? " dark" : " light");
            }
            const quint32 text = composite(theme.onSurface().rgba(), theme.surface().rgba());
            EXPECT_GE(contrastRatio(text, theme.surface().rgba()), 4.5) << std::hex << seed;
            EXPECT_GE(contrastRatio(composite(theme.onSurface().rgba(), theme.card().rgba()), theme.card().rgba()), 3)
                << std::hex << seed;
        }
    }
}

// Muted text (labels, hints, secondary lines) reads on every fill of the page in both themes, and is still muted:
// between the text colour and the background.
TEST(ThemeColors, MutedTextReadsOnEveryFill)
{
    for (const bool dark : {false, true}) {
        for (const quint32 seed : seeds) {
            const ThemeColors c = deriveThemeColors(seed, dark);
            for (const quint32 fill : {c.background, c.surface, c.card, c.cardDone})
                EXPECT_GE(contrastRatio(c.mutedText, fill), 5.0) << std::hex << seed << (dark ? " dark" : " light");
            const double text = relativeLuminance(dark ? 0xFFFFFFFF : 0xFF000000);
            const double muted = relativeLuminance(c.mutedText);
            EXPECT_NE(muted, text) << std::hex << seed;
            EXPECT_LT(std::abs(muted - relativeLuminance(c.background)), std::abs(text - relativeLuminance(c.background)));
        }
    }
}

// The page's built-in pictures under the veil: the muted labels, the full text colour and the accent read at 4.5:1
// on every band of the day picture (light theme) and of the night picture (dark theme), for every seed. A band is a
// row of the picture averaged across (the stars and the moon are points, not grounds).
TEST(Theme, TextsReadOnTheVeiledPictures)
{
    const struct
    {
        bool dark;
        const char *file;
    } pictures[] = {{false, "zelmarik_day.png"}, {true, "zelmarik_night.png"}};
    for (const auto &picture : pictures) {
        const QImage image(QStringLiteral(ZMK_PICTURES_DIR "/") + QLatin1String(picture.file));
        ASSERT_FALSE(image.isNull()) << picture.file;
        const QImage bands =
            image.convertToFormat(QImage::Format_ARGB32).scaled(1, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (const quint32 seed : seeds) {
            Theme theme(nullptr);
            theme.apply(QColor::fromRgba(seed), picture.dark);
            for (int y = 0; y < bands.height(); ++y) {
                const quint32 ground = composite(theme.veil().rgba(), bands.pixel(0, y) | 0xFF000000u);
                for (const QColor &text : {theme.mutedText(), theme.onSurface(), theme.accent()}) {
                    EXPECT_GE(contrastRatio(composite(text.rgba(), ground), ground), 4.5)
                        << picture.file << " band " << y << " seed " << std::hex << seed << " text "
                        << text.name(QColor::HexArgb).toStdString();
                }
            }
        }
    }
}
