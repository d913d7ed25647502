/*
 * Tests the shell's small rules: which language the program speaks, what the back button does and
 * when the theme is dark. The language functions reduce a locale to its language code before
 * comparing it with the supported ones, and they differ in what they do with the rest: one throws,
 * one falls back to English and one gives no value. BackPressGuard keeps the time of the last
 * press and reads the current time from the clock, so its tests put a FakeClock in place first.
 */
#include "settings/app_language.h"
#include "app/shell/back_press.h"
#include "app/shell/theme.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/preferences.h"

#include <gtest/gtest.h>

using namespace zmk;

TEST(AppLanguage, SupportedLocales)
{
    EXPECT_TRUE(isAppLocaleSupported(QStringLiteral("es")));
    EXPECT_TRUE(isAppLocaleSupported(QStringLiteral("es_MX")));
    EXPECT_TRUE(isAppLocaleSupported(QStringLiteral("zh-Hant-TW")));
    EXPECT_FALSE(isAppLocaleSupported(QStringLiteral("pt")));
    EXPECT_FALSE(isAppLocaleSupported(QString()));
    // The old codes iw and in are turned into today's he and id. This only names the language; it
    // does not make it a supported one.
    EXPECT_EQ(languageCodeOf(QStringLiteral("iw_IL")), QStringLiteral("he"));
    EXPECT_EQ(languageCodeOf(QStringLiteral("in")), QStringLiteral("id"));
}

TEST(AppLanguage, LookupFailsForOtherLanguages)
{
    EXPECT_EQ(lookupAppLanguage(QStringLiteral("ja_JP")), QStringLiteral("ja"));
    try {
        lookupAppLanguage(QStringLiteral("fr"));
        // Reached only if no error was thrown. The catch below takes Error alone, so an exception
        // of another type also fails the test.
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"fr\". ")));
    }
}

TEST(AppLanguage, ChoiceRules)
{
    struct Case
    {
        const char *settings;
        QStringList platform;
        const char *language;
    };
    const Case cases[] = {
        {"ja", {"en-US"}, "ja"},              // the setting wins whatever the platform speaks
        {"", {"fr-FR"}, "en"},                // nothing supported: English
        {"", {"zh_TW"}, "zh"},                // only the language code counts
        {"", {"fr-FR", "es-ES", "ja"}, "es"}, // the first supported of the platform's list
        {"  ", {"ja-JP"}, "ja"},              // a blank setting follows the platform
        {"fr", {"ja-JP"}, "en"},              // an unsupported setting falls back to English
        {"", {}, "en"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        // For the fourth row French is passed over and es-ES comes before ja, so the answer is es.
        // The sixth row shows that an unsupported setting does not ask the platform, although
        // ja-JP would be supported.
        EXPECT_EQ(resolveAppLanguage(QString::fromLatin1(c.settings), c.platform), QString::fromLatin1(c.language));
    }
    EXPECT_EQ(appTitle(QStringLiteral("zh")), QStringLiteral("泽马里"));
    EXPECT_EQ(appTitle(QStringLiteral("ja")), QStringLiteral("Zelmarik"));
}

TEST(AppLanguage, TheFirstStartTakesThePlatformsLanguageOnlyWhenItIsOneOfOurs)
{
    struct Case
    {
        const char *platform;
        std::optional<QString> adopted;
    };
    const Case cases[] = {
        {"ja_JP", QStringLiteral("ja")}, {"zh_CN", QStringLiteral("zh")}, {"zh-Hant-TW", QStringLiteral("zh")},
        {"es_MX", QStringLiteral("es")}, {"en_GB", QStringLiteral("en")}, {"fr_FR", std::nullopt},
        {"iw_IL", std::nullopt},         {"C", std::nullopt},             {"", std::nullopt},
    };
    // Unlike resolveAppLanguage() there is no fallback to English here: fr_FR gives no value, so
    // nothing is adopted. iw_IL becomes he, which is not supported either.
    for (const Case &c : cases)
        EXPECT_EQ(platformLanguageToAdopt(QString::fromLatin1(c.platform)), c.adopted) << c.platform;
}

TEST(BackPress, SecondPressWithinTwoSecondsExits)
{
    FakeClock clock(1'000'000'000);
    // The guard reads the clock in force, so the fake one has to be in place before the first
    // press.
    ScopedClock scoped(clock);
    BackPressGuard guard;
    using A = BackPressGuard::Action;

    EXPECT_EQ(guard.onBackPressed(false, false), A::showExitHint);
    clock.advanceMicros(2'000'000); // exactly two seconds: inclusive
    EXPECT_EQ(guard.onBackPressed(false, false), A::exit);
}

TEST(BackPress, PressesFurtherApartShowTheHintEachTime)
{
    FakeClock clock(1'000'000'000);
    ScopedClock scoped(clock);
    BackPressGuard guard;
    using A = BackPressGuard::Action;

    EXPECT_EQ(guard.onBackPressed(false, false), A::showExitHint);
    clock.advanceMicros(2'100'000);
    // At 2.1 seconds the press is too late to exit and becomes the new first press. The one that
    // follows a second later exits, although 3.1 seconds have passed since the very first.
    EXPECT_EQ(guard.onBackPressed(false, false), A::showExitHint);
    EXPECT_EQ(guard.lastPressMicros(), clock.nowMicros());
    clock.advanceMicros(1'000'000);
    EXPECT_EQ(guard.onBackPressed(false, false), A::exit);
}

TEST(BackPress, OpenDrawerAndHandledPressesComeFirst)
{
    FakeClock clock(0);
    ScopedClock scoped(clock);
    BackPressGuard guard;
    using A = BackPressGuard::Action;
    // A press that was already handled wins even over an open drawer; the drawer is closed only
    // when nothing else took the press.
    EXPECT_EQ(guard.onBackPressed(true, true), A::none);
    EXPECT_EQ(guard.onBackPressed(false, true), A::closeDrawer);
    EXPECT_EQ(guard.lastPressMicros(), std::nullopt); // neither counts as the first press
    EXPECT_EQ(guard.onBackPressed(false, false), A::showExitHint);
}

TEST(Theme, DarkFollowsTheModeOrTheSystem)
{
    EXPECT_TRUE(isDarkTheme(ThemeMode::system, true));
    EXPECT_FALSE(isDarkTheme(ThemeMode::system, false));
    // The system's own setting counts only in the system mode; with light or dark chosen it is
    // ignored.
    EXPECT_FALSE(isDarkTheme(ThemeMode::light, true));
    EXPECT_TRUE(isDarkTheme(ThemeMode::dark, false));
}
