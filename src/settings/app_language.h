#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// The languages of the user interface, in their order of preference when nothing else decides.
const QStringList &supportedLanguages(); // "en", "es", "ja", "zh"

// The language code of a locale text ("zh_TW", "es-MX", "ja"), lower-cased, with a deprecated code
// replaced by its preferred one ("iw" → "he").
QString languageCodeOf(const QString &locale);

// Whether the locale's language is one of ours; the country and script are ignored.
bool isAppLocaleSupported(const QString &locale);

// The language whose texts a locale gets. Error "AppLocalizations.delegate failed to load
// unsupported locale "xx". …" for any other language.
QString lookupAppLanguage(const QString &locale);

// The language the interface speaks: the settings' locale when it is not empty, else the first of
// the platform's preferred locales that we support; English when nothing matches.
QString resolveAppLanguage(const QString &settingsLocale, const QStringList &platformLocales);

// The language a first start takes from the platform's locale ("ja_JP" gives "ja"): the locale's language code in
// its canonical form when it is one of the settings' languages, else none (the settings go on following the system).
std::optional<QString> platformLanguageToAdopt(const QString &platformLocale);

// The choices of the settings' language, in the order the page and the intro offer them: the empty text (follow
// the system), "en", "zh", "es", "ja".
const QStringList &languageCodes();

// The name a language choice is shown by, each in its own language ("English", "中文", "Español", "日本語"); the
// empty text and any other text read "Follow System" in the current UI language.
QString languageDisplayName(const QString &code);

// The window and drawer title in a language.
QString appTitle(const QString &language);

} // namespace zmk
