#pragma once

#include "theme_colors.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

class QJSEngine;

namespace zmk {

// The theme of the window for QML (the singleton "Theme"): the colours of theme_colors.h for the seed colour and
// the dark flag the application sets, and the contrast rules the controls use for text on a fill. Pages and
// controls take every colour from here; none is written into QML.
//
//   TitleBar { }                                     // Theme.primary under Theme.onPrimary
//   Rectangle { color: Theme.overBackground(Theme.primary, 0.85) }
//   Label { color: Theme.textOn(fill.color) }
//
// Each QML engine has its own (Theme::of); until the application sets it, it is the light theme of the settings'
// default colour.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The seed colour the theme is derived from (the settings' theme colour).
    Q_PROPERTY(QColor seed READ seed WRITE setSeed NOTIFY changed)
    // The dark theme applies.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    // Title bars, the add bar, selected entries; `onPrimary` is text and icons on it.
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    // Switches, focus, highlighted buttons.
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    // The page when it has no background image.
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    // Drawer, sheets and dialogs; `onSurface` is their text (and that of menus opened from a title bar, which would
    // otherwise take the bar's text colour).
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    // A list row's card, and the card of a done item.
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor cardDone READ cardDone NOTIFY changed)
    // Floating messages and their text.
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    // Labels, hints and secondary lines: at least 5:1 on the background, the surfaces and the cards (the style's hint
    // colour is far fainter).
    Q_PROPERTY(QColor mutedText READ mutedText NOTIFY changed)
    // Error texts, destructive buttons and their outlines: Material red 700, or red 300 in the dark theme.
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    // What a modal dialog or sheet lays over the window: black, 32 % in the light theme and 60 % in the dark one, so
    // that the page behind always darkens (the style's own dim lightens a dark page to grey).
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    // What lies over the page's picture: the background colour at half strength. The picture's darker hills (light
    // theme) and lighter bands (dark theme) took muted labels below 4.5:1; under the veil they keep it.
    Q_PROPERTY(QColor veil READ veil NOTIFY changed)

public:
    // No default: QML would make its own instance with it instead of asking create().
    explicit Theme(QObject *parent);

    // The theme of `engine`, made on first use and owned by it.
    static Theme *of(QQmlEngine *engine);
    static Theme *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QColor seed() const { return m_seed; }
    void setSeed(const QColor &seed);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    // Both at once, with one change notice.
    void apply(const QColor &seed, bool dark);

    const ThemeColors &colors() const { return m_colors; }
    QColor primary() const { return color(m_colors.primary); }
    QColor onPrimary() const { return color(m_colors.onPrimary); }
    QColor accent() const { return color(m_colors.accent); }
    QColor background() const { return color(m_colors.background); }
    QColor surface() const { return color(m_colors.surface); }
    QColor onSurface() const { return color(m_dark ? 0xffffffff : 0xdd000000); }
    QColor card() const { return color(m_colors.card); }
    QColor cardDone() const { return color(m_colors.cardDone); }
    QColor inverseSurface() const { return color(m_colors.inverseSurface); }
    QColor onInverseSurface() const { return color(m_colors.onInverseSurface); }
    QColor mutedText() const { return color(m_colors.mutedText); }
    QColor error() const { return color(m_dark ? 0xffe57373 : 0xffd32f2f); }
    QColor scrim() const { return color(m_dark ? 0x99000000 : 0x52000000); }
    QColor veil() const
    {
        QColor c = background();
        c.setAlphaF(0.5);
        return c;
    }

    // `color` at `opacity` (times its own alpha) over the theme's background, as the opaque colour it shows.
    Q_INVOKABLE QColor overBackground(const QColor &color, qreal opacity = 1) const;
    // White or black, whichever reads better on `fill` (a translucent fill counts over the background).
    Q_INVOKABLE QColor textOn(const QColor &fill) const;
    // The contrast ratio (1 to 21) of two colours; translucent ones count over the background.
    Q_INVOKABLE qreal contrast(const QColor &a, const QColor &b) const;

Q_SIGNALS:
    void changed();

private:
    static QColor color(quint32 argb) { return QColor::fromRgba(argb); }
    quint32 opaque(const QColor &c) const;

    QColor m_seed;
    bool m_dark = false;
    ThemeColors m_colors;
};

} // namespace zmk
