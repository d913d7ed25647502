#pragma once

#include "settings/settings_model.h"

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <memory>
#include <vector>

class QTranslator;

namespace zmk {

// How the settings make a window look: the language (the program's and Qt's translation tables installed, the
// engine retranslated, the engine's PageHost told) and the theme (the engine's Theme from the seed colour, the
// background image of the light or dark theme). The main window's shell and the home-screen widget's add-task
// window share it, so both speak the same language and wear the same colours.
class AppAppearance
{
public:
    AppAppearance();
    ~AppAppearance();
    AppAppearance(const AppAppearance &) = delete;
    AppAppearance &operator=(const AppAppearance &) = delete;

    // The engine whose Theme and PageHost are filled; filled at once.
    void setEngine(QQmlEngine *engine);
    // "en", "es", "ja" or "zh". False when nothing had to be done (that language's tables are in already).
    bool applyLanguage(const QString &language);
    void applyTheme(const SettingsModel &settings);
    // Both, for the settings' locale (else the platform's languages).
    void applySettings(const SettingsModel &settings);

    QString language() const { return m_language; }
    // The product title in the current language.
    QString title() const;
    bool dark() const { return m_dark; }
    QUrl backgroundSource() const { return m_backgroundSource; }
    // The background picture's own size in pixels, read from its file's header; invalid when there is none or
    // its file cannot be read.
    QSize backgroundPictureSize() const { return m_backgroundPictureSize; }
    // The themes' font family where it is installed, else the platform's sans font.
    static QString fontFamily();

private:
    void fillEngine();

    QPointer<QQmlEngine> m_engine;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    QString m_language = QStringLiteral("en");
    bool m_dark = false;
    QColor m_seed;
    QUrl m_backgroundSource;
    QSize m_backgroundPictureSize;
};

} // namespace zmk
