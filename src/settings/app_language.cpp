/*
 * Reduces locale texts to bare language codes and picks the interface language, the first-start
 * choice and the shown names from them. Support checks, resolution and adoption go through
 * languageCodeOf first, so script, region and letter case have no effect there.
 * languageDisplayName and appTitle compare their argument as given and need an already normalized
 * code.
 */
#include "settings/app_language.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QHash>

namespace zmk {

const QStringList &supportedLanguages()
{
    // The first entry is also the fallback of resolveAppLanguage, so reordering can change the
    // default.
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("ja"),
                                       QStringLiteral("zh")};
    return languages;
}

QString languageCodeOf(const QString &locale)
{
    // Deprecated language subtags and their preferred values in the IANA registry.
    static const QHash<QString, QString> deprecated{
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")}, {QStringLiteral("aam"), QStringLiteral("aas")},
        {QStringLiteral("adp"), QStringLiteral("dz")}, {QStringLiteral("tl"), QStringLiteral("fil")},
    };
    // Cutting at "_" and then at "-" accepts either separator: "zh-Hant_TW" becomes "zh-Hant",
    // then "zh". Lower-casing must precede the lookup, whose keys are lower case: "IW-il" gives
    // "iw", then "he".
    QString code = locale.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).trimmed().toLower();
    return deprecated.value(code, code);
}

bool isAppLocaleSupported(const QString &locale)
{
    return supportedLanguages().contains(languageCodeOf(locale));
}

QString lookupAppLanguage(const QString &locale)
{
    const QString code = languageCodeOf(locale);
    if (supportedLanguages().contains(code))
        return code;
    throw StateError(QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". This is likely "
                                    "an issue with the generation of the translation tables (lupdate and lrelease); "
                                    "please report it with the locale that was asked for.")
                         .arg(locale));
}

QString resolveAppLanguage(const QString &settingsLocale, const QStringList &platformLocales)
{
    // A settings locale that is not blank is the sole candidate: "fr" with the platform locale
    // "ja_JP" ends in "en", not "ja".
    const QStringList preferred = settingsLocale.trimmed().isEmpty() ? platformLocales : QStringList{settingsLocale};
    for (const QString &locale : preferred)
        if (isAppLocaleSupported(locale))
            return languageCodeOf(locale);
    return supportedLanguages().first();
}

const QStringList &languageCodes()
{
    // A language listed here but not in supportedLanguages could be chosen, yet would resolve to
    // English.
    static const QStringList codes{QString(), QStringLiteral("en"), QStringLiteral("zh"), QStringLiteral("es"),
                                   QStringLiteral("ja")};
    return codes;
}

std::optional<QString> platformLanguageToAdopt(const QString &platformLocale)
{
    const QString code = languageCodeOf(platformLocale);
    // The empty text is itself a listed choice, so contains alone would return it instead of none.
    if (code.isEmpty() || !languageCodes().contains(code))
        return std::nullopt;
    return code;
}

QString languageDisplayName(const QString &code)
{
    if (code == QLatin1String("en"))
        return QStringLiteral("English");
    if (code == QLatin1String("zh"))
        return QStringLiteral("中文");
    if (code == QLatin1String("es"))
        return QStringLiteral("Español");
    if (code == QLatin1String("ja"))
        return QStringLiteral("日本語");
    // A listed code without a branch above would also show this text.
    return QCoreApplication::translate("LanguageNames", "Follow System");
}

QString appTitle(const QString &language)
{
    return language == QStringLiteral("zh") ? QStringLiteral("泽马里") : QStringLiteral("Zelmarik");
}

} // namespace zmk
