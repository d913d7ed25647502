/*
 * Turns the settings into the look of one QML engine: translators, theme colours and background
 * picture. Each apply method first stores its result in the members and then pushes them through
 * fillEngine into the engine's Theme and PageHost, so an engine may be attached before or after
 * the settings are applied. The translators are installed on the application and therefore act on
 * the whole process until they are replaced or this object ends.
 */
#include "app/ui/app_appearance.h"

#include "app/shell/theme.h"
#include "platform/system_locale.h"
#include "settings/app_language.h"
#include "ui/controls/page_host.h"
#include "ui/controls/theme.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QTranslator>

namespace zmk {

namespace {

// Lightness runs from 0 to 255 and the middle divides: a window colour of #202020 has 32 and
// counts as dark, #f0f0f0 has 240 and counts as light.
bool systemPrefersDark()
{
    // Qt 6.4 has no colour-scheme hint: the platform palette tells.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// Bundled pictures are told by their prefix: "assets/images/a.png" becomes
// "qrc:/assets/images/a.png", and other text is taken as a local file path. No path or an empty
// one gives an empty URL, which stands for no picture.
QUrl backgroundUrl(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return {};
    if (path->startsWith(QStringLiteral("assets/images/")))
        return QUrl(QStringLiteral("qrc:/") + *path);
    return QUrl::fromLocalFile(*path);
}

// The picture's size from its file's header, without decoding it.
QSize pictureSize(const QUrl &url)
{
    if (url.isEmpty())
        return {};
    // QImageReader knows resources by ":/" paths, not by qrc URLs: "qrc:/assets/images/a.png" is
    // read as ":/assets/images/a.png".
    const QString path = url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
    return QImageReader(path).size();
}

} // namespace

AppAppearance::AppAppearance() = default;

AppAppearance::~AppAppearance()
{
    for (auto &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}

void AppAppearance::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
    fillEngine();
}

bool AppAppearance::applyLanguage(const QString &language)
{
    // The second test lets a first call with "en" through, although "en" is already the member's
    // initial value; otherwise the default locale would not be set.
    if (language == m_language && !m_translators.empty())
        return false;
    // The old tables go first, or texts missing from the new language would appear in the former
    // one.
    for (auto &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();
    // English is the source language: it needs no table.
    if (language != QStringLiteral("en")) {
        auto own = std::make_unique<QTranslator>();
        // A table that fails to load is dropped, and the texts then show in the source language.
        if (own->load(QStringLiteral(":/i18n/zelmarik_") + language + QStringLiteral(".qm")))
            m_translators.push_back(std::move(own));
        // Qt's own texts of its controls and dialogs.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_translators.push_back(std::move(qt));
        for (auto &translator : m_translators)
            QCoreApplication::installTranslator(translator.get());
    }
    QLocale::setDefault(QLocale(language));
    m_language = language;
    // The tables, the default locale and PageHost's language must all be in place before
    // retranslate(), which evaluates the bindings again.
    fillEngine();
    if (m_engine)
        m_engine->retranslate();
    return true;
}

void AppAppearance::applyTheme(const SettingsModel &settings)
{
    m_dark = isDarkTheme(settings.themeMode, systemPrefersDark());
    m_seed = QColor::fromRgba(settings.themeColor);
    // The dark picture is used only in the dark theme and only when set; otherwise one picture
    // serves both. A dark path that is set but empty still counts as set and gives no picture.
    const QUrl source =
        backgroundUrl(m_dark && settings.backgroundImageDark ? settings.backgroundImageDark : settings.backgroundImage);
    // A picture's file never changes under its name (copies get new names), so its size is read once per name.
    if (source != m_backgroundSource || m_backgroundPictureSize.isEmpty())
        m_backgroundPictureSize = pictureSize(source);
    m_backgroundSource = source;
    fillEngine();
}

void AppAppearance::applySettings(const SettingsModel &settings)
{
    applyLanguage(resolveAppLanguage(settings.locale, systemLocale().uiLanguages));
    applyTheme(settings);
}

QString AppAppearance::title() const
{
    return appTitle(m_language);
}

QString AppAppearance::fontFamily()
{
    const QString preferred = QStringLiteral("Microsoft YaHei");
    if (QFontDatabase::families().contains(preferred))
        return preferred;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void AppAppearance::fillEngine()
{
    // Nothing is lost without an engine: setEngine pushes the stored values later. The QPointer
    // also turns null when the engine is destroyed.
    if (!m_engine)
        return;
    Theme::of(m_engine)->apply(m_seed, m_dark);
    PageHost::of(m_engine)->setLanguage(m_language);
}

} // namespace zmk
