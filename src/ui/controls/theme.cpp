/*
 * Derives the theme's colours from a seed and a dark flag, and answers contrast questions by first
 * flattening translucent colours onto the current background.
 */
#include "theme.h"

#include "engine_singleton.h"
#include "settings/settings_model.h"

#include <algorithm>

namespace zmk {

Theme::Theme(QObject *parent) : QObject(parent), m_seed(QColor::fromRgba(SettingsModel().themeColor))
{
    m_colors = deriveThemeColors(m_seed.rgba(), m_dark);
}

Theme *Theme::of(QQmlEngine *engine)
{
    return engineSingleton<Theme>(engine);
}

Theme *Theme::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return of(qmlEngine);
}

void Theme::setSeed(const QColor &seed)
{
    apply(seed, m_dark);
}

void Theme::setDark(bool dark)
{
    apply(m_seed, dark);
}

void Theme::apply(const QColor &seed, bool dark)
{
    // The seed and dark setters also end here, so an unchanged pair costs no derivation and no
    // signal.
    if (seed == m_seed && dark == m_dark)
        return;
    m_seed = seed;
    m_dark = dark;
    m_colors = deriveThemeColors(seed.rgba(), dark);
    // Notifies for all properties, so it comes after the new colours are in place.
    Q_EMIT changed();
}

quint32 Theme::opaque(const QColor &c) const
{
    return composite(c.rgba(), m_colors.background);
}

QColor Theme::overBackground(const QColor &c, qreal opacity) const
{
    QColor top = c;
    // Alpha 0.5 at opacity 0.5 is laid on at 0.25; the clamp keeps an opacity above 1 within the
    // valid alpha range.
    top.setAlphaF(float(std::clamp(c.alphaF() * opacity, 0.0, 1.0)));
    return color(opaque(top));
}

QColor Theme::textOn(const QColor &fill) const
{
    return color(readableOn(opaque(fill)));
}

qreal Theme::contrast(const QColor &a, const QColor &b) const
{
    return contrastRatio(opaque(a), opaque(b));
}

} // namespace zmk
