/*
 * Checks the working copy of the settings, the parsers for its typed fields and the files kept for
 * background images. An edit goes into the draft; some fields are handed to the store callback at
 * once, while the others wait for saveDraft. The fixture joins that callback to a real notifier
 * and repository, so a test can compare the draft, the notifier's state and what was stored. The
 * parser tests need no fixture state, and the file tests work in temporary folders.
 */
#include "platform/preferences.h"
#include "settings/background_images.h"
#include "settings/settings_draft.h"
#include "settings/settings_repository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zmk;

namespace {

// A working copy over a real settings notifier on a memory store, as the page makes it.
class SettingsDraftTest : public ::testing::Test
{
protected:
    // The settings are saved before the notifier is built, so that its state, and from it the
    // draft's starting point, holds them. The tests below rely on the separator ", " set here. The
    // callback counts a store and then passes the change on to the notifier.
    SettingsDraftTest()
    {
        SettingsRepository(*m_store).save(SettingsModel{}.copyWith([](SettingsModel &s) {
            s.timezone = QStringLiteral("Europe/Madrid");
            s.separator = QStringLiteral(", ");
            s.latitude = 40.4;
        }));
        m_notifier = std::make_unique<SettingsNotifier>(m_repository);
        m_draft = std::make_unique<SettingsDraftNotifier>(m_notifier->state(), [this](const SettingsChange &change) {
            ++m_stores;
            m_notifier->update(change);
        });
    }

    // Loads afresh from the repository, so it shows what was really written and not what the
    // notifier or the draft holds.
    SettingsModel stored() const { return m_repository.load(); }

    // The order of these members matters. The repository is built from the store, so the store
    // must come first. Destruction runs backwards, so the draft, whose callback uses the notifier,
    // goes before the notifier.
    std::shared_ptr<MemoryPreferences> m_store = std::make_shared<MemoryPreferences>();
    SettingsRepository m_repository{*m_store};
    std::unique_ptr<SettingsNotifier> m_notifier;
    std::unique_ptr<SettingsDraftNotifier> m_draft;
    // Counts the changes the draft handed over, including those that left the stored value as it
    // was.
    int m_stores = 0;
};

} // namespace

TEST_F(SettingsDraftTest, OnlyTheFieldsKeptForSaveCountAsChanges)
{
    struct Case
    {
        const char *field;
        std::function<void(SettingsDraftNotifier &)> change;
        // True for a field that waits for saving, false for one that is stored at once and so
        // leaves nothing to save.
        bool counts;
    };
    // Each value must differ from the one the fixture starts with, or the EXPECT_NE in the loop
    // fails. A changed default, for example free time hidden from the start, would call for
    // another value here.
    const std::vector<Case> cases{
        {"latitude", [](auto &d) { d.setLatitude(12.5); }, true},
        {"longitude", [](auto &d) { d.setLongitude(-3.7); }, true},
        {"minimum time taken", [](auto &d) { d.setExportTaskMinTimeTakenMinutes("10"); }, true},
        {"log clean-up days", [](auto &d) { d.setLogCleanupDays("30"); }, true},
        {"trash clean-up days", [](auto &d) { d.setTrashCleanupDays("7"); }, true},
        {"separator", [](auto &d) { d.setSeparator(" | "); }, true},
        {"colon", [](auto &d) { d.setColon(" = "); }, true},
        {"timeline position", [](auto &d) { d.setTimelinePosition(TimelinePosition::left); }, true},
        {"free time switch", [](auto &d) { d.setShowFreeTimeOnTimeline(false); }, true},
        {"minimum free time", [](auto &d) { d.setMinFreeTimeMinutes("45"); }, true},
        {"language", [](auto &d) { d.setLocale("ja"); }, false},
        {"time zone", [](auto &d) { d.setTimezone("Asia/Tokyo"); }, false},
        {"day start", [](auto &d) { d.setDayStartTime(dayStartTimeOf(5, 30)); }, false},
        {"theme mode", [](auto &d) { d.setThemeMode(ThemeMode::dark); }, false},
        {"theme colour", [](auto &d) { d.setThemeColor(0xFF4CAF50); }, false},
        {"light background", [](auto &d) { d.setBackgroundImage(builtInDayBackground); }, false},
        {"dark background", [](auto &d) { d.setBackgroundImageDark(builtInNightBackground); }, false},
        {"automatic generation", [](auto &d) { d.setAutoGenerateTasks(false); }, false},
    };
    for (const Case &c : cases) {
        // A fresh draft for each case keeps an earlier edit from counting as a change in a later
        // one. The empty callback leaves the notifier untouched.
        SettingsDraftNotifier draft(m_notifier->state(), [](const SettingsChange &) {});
        c.change(draft);
        // Shows that the setter took effect. Without it, a setter that did nothing would pass the
        // cases that expect no pending change.
        EXPECT_NE(draft.draft(), draft.initial()) << c.field;
        EXPECT_EQ(draft.hasChanges(), c.counts) << c.field;
    }
}

TEST_F(SettingsDraftTest, TheRetentionDaysTakeOnlyWholeNumbersFromZero)
{
    struct Case
    {
        const char *text;
        std::optional<qint64> days; // none: refused, the last value stays
    };
    const std::vector<Case> cases{{"0", 0}, {"30", 30}, {"-1", std::nullopt}, {"1.5", std::nullopt},
                                  {"", std::nullopt}, {"abc", std::nullopt}};
    for (const Case &c : cases) {
        SettingsDraftNotifier draft(m_notifier->state(), [](const SettingsChange &) {});
        // The two fields start from different accepted values, so a refused text shows which value
        // was kept, and a mix-up of the fields would be noticed. With "1.5" the log days stay 12
        // and the trash days 13; with "30" both become 30.
        draft.setLogCleanupDays("12");
        draft.setTrashCleanupDays("13");
        draft.setLogCleanupDays(c.text);
        draft.setTrashCleanupDays(c.text);
        EXPECT_EQ(draft.draft().logCleanupDays, c.days.value_or(12)) << c.text;
        EXPECT_EQ(draft.draft().trashCleanupDays, c.days.value_or(13)) << c.text;
    }
}

TEST_F(SettingsDraftTest, ASeparatorTypedAndErasedAgainLeavesNothingToSave)
{
    // Pending changes are found by comparing values, not by remembering that a field was touched:
    // ", x" differs from the starting ", ", and typing ", " again makes both equal.
    m_draft->setSeparator(", x");
    EXPECT_TRUE(m_draft->hasChanges());
    m_draft->setSeparator(", ");
    EXPECT_FALSE(m_draft->hasChanges());
    // An emptied field makes the value absent, which is a change from ", ".
    m_draft->setSeparator("");
    EXPECT_EQ(m_draft->draft().separator, std::nullopt);
    EXPECT_TRUE(m_draft->hasChanges());
}

TEST_F(SettingsDraftTest, AFieldStoredAtOnceStoresOnlyItselfAndPendingFieldsWaitForSave)
{
    // The colon waits for saving, so storing the colour next must not carry it along: the stored
    // colon is still absent afterwards.
    m_draft->setColon(" = ");
    m_draft->setThemeColor(0xFFE91E63);
    EXPECT_EQ(stored().themeColor, 0xFFE91E63u);
    EXPECT_EQ(stored().colon, std::nullopt);
    EXPECT_EQ(m_notifier->state().themeColor, 0xFFE91E63u);

    // The same value again changes nothing in the working copy but is stored again.
    int told = 0;
    m_draft->addListener([&](const SettingsModel &) { ++told; });
    // Taken just before the call, since the first colour change has already been counted.
    const int before = m_stores;
    m_draft->setThemeColor(0xFFE91E63);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(m_stores, before + 1);

    // A change made elsewhere meanwhile stays: the field is replaced in the stored settings, not the whole copy.
    m_notifier->update([](const SettingsModel &s) { return s.copyWith([](SettingsModel &m) { m.locale = "es"; }); });
    m_draft->setAutoGenerateTasks(false);
    EXPECT_EQ(stored().locale, "es");
    EXPECT_FALSE(stored().autoGenerateTasks);

    // Save stores the whole working copy, the fields stored at once included.
    m_draft->saveDraft();
    // The draft does not follow changes made through the notifier. Its locale is still the "" it
    // started with, so saving the whole copy replaces the "es" stored meanwhile. The colour
    // survives because the draft holds it too.
    EXPECT_EQ(stored().colon, " = ");
    EXPECT_EQ(stored().locale, "");
    EXPECT_EQ(stored().themeColor, 0xFFE91E63u);
}

TEST_F(SettingsDraftTest, TheNumberFieldsTakeOnlyWhatReads)
{
    m_draft->setExportTaskMinTimeTakenMinutes("12");
    EXPECT_EQ(m_draft->draft().exportTaskMinTimeTakenMinutes, 12);
    // A refused text leaves the last accepted number, 12, in place. An emptied field counts as
    // refused here and does not clear the value.
    for (const char *text : {"", "-1", "1.5", "abc", "+", " "}) {
        m_draft->setExportTaskMinTimeTakenMinutes(text);
        EXPECT_EQ(m_draft->draft().exportTaskMinTimeTakenMinutes, 12) << text;
    }
    m_draft->setExportTaskMinTimeTakenMinutes("0");
    EXPECT_EQ(m_draft->draft().exportTaskMinTimeTakenMinutes, 0);

    // The accepted range runs from 1 to 120 with both ends included, so unlike the minimum time
    // taken, 0 is refused.
    const std::vector<std::pair<QString, std::optional<qint64>>> freeTime{
        {"1", 1}, {"120", 120}, {"0", std::nullopt}, {"121", std::nullopt}, {"", std::nullopt},
        {"30m", std::nullopt}, {"-5", std::nullopt}};
    for (const auto &[text, expected] : freeTime)
        EXPECT_EQ(parseMinFreeTimeMinutes(text), expected) << text.toStdString();
    // The setter follows the same range: 45 is taken, 121 is refused and 45 stays.
    m_draft->setMinFreeTimeMinutes("45");
    m_draft->setMinFreeTimeMinutes("121");
    EXPECT_EQ(m_draft->draft().minFreeTimeMinutes, 45);
    EXPECT_EQ(parseRetentionDays(std::nullopt), std::nullopt);
}

// A clean-up of more days than the program's dates span cannot be computed: such a count is refused, and said to be
// too large rather than no number.
TEST_F(SettingsDraftTest, ACountBeyondTheSpanOfDatesIsRefusedAsTooLarge)
{
    // The largest accepted count is 100000000. 9223372036854775807 still fits qint64 and is
    // refused for its size; the longer row of nines does not fit at all, yet must also be reported
    // as too large. The same digits with a minus sign are reported as no number.
    const std::vector<std::tuple<QString, std::optional<qint64>, RetentionTextProblem>> cases{
        {"100000000", 100'000'000, RetentionTextProblem::ok},
        {"100000001", std::nullopt, RetentionTextProblem::tooLarge},
        {"200000000000", std::nullopt, RetentionTextProblem::tooLarge},
        {"9223372036854775807", std::nullopt, RetentionTextProblem::tooLarge},
        {"99999999999999999999999", std::nullopt, RetentionTextProblem::tooLarge},
        {"-99999999999999999999999", std::nullopt, RetentionTextProblem::notANumber},
        {"12x", std::nullopt, RetentionTextProblem::notANumber},
        {"30", 30, RetentionTextProblem::ok},
    };
    for (const auto &[text, days, problem] : cases) {
        EXPECT_EQ(parseRetentionDays(text), days) << text.toStdString();
        EXPECT_EQ(retentionTextProblem(text), problem) << text.toStdString();
    }
    m_draft->setTrashCleanupDays("30");
    m_draft->setTrashCleanupDays("200000000000");
    // This field had no earlier accepted entry in this test, so the refusal leaves the value it
    // started with.
    m_draft->setLogCleanupDays("200000000000");
    EXPECT_EQ(m_draft->draft().trashCleanupDays, 30);
    EXPECT_EQ(m_draft->draft().logCleanupDays, m_draft->initial().logCleanupDays);
}

TEST(SettingsCoordinates, ATypedCoordinateIsTakenClearedOrKept)
{
    struct Case
    {
        QString text;
        // The largest size allowed on either side of zero: 90 accepts -90 to 90, ends included.
        double bound;
        // Separate from invalid: a number out of range is taken and also marked invalid.
        bool changes;
        std::optional<double> value;
        bool invalid;
    };
    // Three outcomes are covered. "90.5" with bound 90 changes the value to 90.5 and is marked
    // invalid. "abc" and "inf" change nothing and are invalid. An empty text is valid and clears
    // the value, so it changes with no value given.
    const std::vector<Case> cases{
        {"90", 90, true, 90.0, false},       {"-90", 90, true, -90.0, false},
        {"90.5", 90, true, 90.5, true},      {"91", 90, true, 91.0, true},
        {"abc", 90, false, std::nullopt, true}, {"", 90, true, std::nullopt, false},
        {"-180", 180, true, -180.0, false},  {"180.01", 180, true, 180.01, true},
        {"12.25", 180, true, 12.25, false},  {"inf", 90, false, std::nullopt, true},
    };
    for (const Case &c : cases) {
        const CoordinateEntry entry = readCoordinate(c.text, c.bound);
        EXPECT_EQ(entry.changes, c.changes) << c.text.toStdString();
        EXPECT_EQ(entry.value, c.value) << c.text.toStdString();
        EXPECT_EQ(entry.invalid, c.invalid) << c.text.toStdString();
    }
}

TEST(SettingsZones, TheSearchIgnoresCaseAndFindsACityWithoutItsRegion)
{
    // The last name has two slashes, so finding it by "buenos" shows that the match may begin
    // after any part of the name.
    const QStringList zones{"Europe/Madrid", "America/New_York", "Asia/Tokyo", "America/Argentina/Buenos_Aires"};
    EXPECT_EQ(filterZoneNames(zones, ""), zones);
    EXPECT_EQ(filterZoneNames(zones, "TOKYO"), QStringList{"Asia/Tokyo"});
    EXPECT_EQ(filterZoneNames(zones, "buenos"), QStringList{"America/Argentina/Buenos_Aires"});
    // The order given stays.
    EXPECT_EQ(filterZoneNames(zones, "america"),
              (QStringList{"America/New_York", "America/Argentina/Buenos_Aires"}));
    EXPECT_TRUE(filterZoneNames(zones, "Atlantis").isEmpty());
}

// ---- background copies ----

TEST(BackgroundValues, TheFormIsToldByTheBeginningAndTheExtensionByTheLastSegment)
{
    EXPECT_EQ(backgroundKindOf(""), BackgroundKind::none);
    EXPECT_EQ(backgroundKindOf(builtInDayBackground), BackgroundKind::builtIn);
    EXPECT_EQ(backgroundKindOf("https://example.com/a.jpg"), BackgroundKind::web);
    EXPECT_EQ(backgroundKindOf("/home/user/.cache/background_1.jpg"), BackgroundKind::localCopy);

    // The extension follows the last dot of the last path segment, with its case kept. A dot in a
    // folder name ("a.b") or in the host ("example.com") does not count, and the query after "?"
    // is cut off. Without an extension the result is "jpg".
    const std::vector<std::pair<QString, QString>> extensions{
        {"https://example.com/pics/sunset.PNG", "PNG"},
        {"https://example.com/pics/sunset", "jpg"},
        {"https://example.com/pics/", "jpg"},
        {"https://example.com", "jpg"},
        {"https://example.com/a.b/photo.webp?size=large", "webp"},
        {"https://example.com/archive.tar.gz", "gz"},
    };
    for (const auto &[url, extension] : extensions)
        EXPECT_EQ(backgroundExtensionOf(url), extension) << url.toStdString();
}

TEST(BackgroundFiles, AReplacedCopyGoesOnlyOnceTheNewOneIsWritten)
{
    QTemporaryDir cache;
    const BackgroundFolder folder(cache.path());
    const std::optional<QString> first = folder.saveBackgroundBytes("one", "jpg");
    ASSERT_TRUE(first);
    EXPECT_TRUE(QFileInfo(*first).fileName().startsWith("background_"));
    EXPECT_TRUE(first->endsWith(".jpg"));
    // The masked bits must all be clear, so neither the group nor others may read the copy.
    EXPECT_EQ(QFileInfo(*first).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());

    // The new copy gets its own name, so the old file stays whole until the new one is written and
    // can then be removed.
    const QString second = folder.replaceBackgroundFile(*first, "two", "PNG");
    EXPECT_NE(second, *first);
    EXPECT_TRUE(second.endsWith(".PNG"));
    EXPECT_FALSE(QFile::exists(*first));
    QFile written(second);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "two");

    // A folder that cannot be written keeps the old copy and deletes nothing.
    QFile blocker(cache.filePath("blocked"));
    // A plain file stands where a folder would be needed, so "blocked/inside" cannot be created.
    // The old path comes back as the result, so a caller can store what is returned in both
    // outcomes.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const BackgroundFolder unwritable(cache.filePath("blocked/inside"));
    EXPECT_EQ(unwritable.replaceBackgroundFile(second, "three", "jpg"), second);
    EXPECT_TRUE(QFile::exists(second));
}

// The folder of the copies, and the ones above it that were missing, are the user's alone even under umask 000.
TEST(BackgroundFiles, TheFoldersMadeForTheCopiesAreTheUsersAloneWhateverTheUmask)
{
    QTemporaryDir cache;
    const BackgroundFolder folder(cache.filePath("xdg/cache/zelmarik"));
    // A mask of 0 removes no permission bits, so the 0700 below has to come from the code that
    // makes the folders. The mask belongs to the whole process and is put back before the first
    // assertion, which could leave the test early.
    const mode_t mask = ::umask(0);
    const std::optional<QString> copy = folder.saveBackgroundBytes("one", "jpg");
    ::umask(mask);
    ASSERT_TRUE(copy);
    for (const char *made : {"xdg", "xdg/cache", "xdg/cache/zelmarik"}) {
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(cache.filePath(made)).constData(), &info), 0) << made;
        // The mode also holds the file type, so it is cut down to the permission bits before
        // comparing.
        EXPECT_EQ(info.st_mode & 0777, mode_t(0700)) << made;
    }
}

TEST(BackgroundFiles, DeletingTouchesOnlyCopiesInTheFolder)
{
    QTemporaryDir cache;
    QTemporaryDir elsewhere;
    const BackgroundFolder folder(cache.path());
    const QString copy = *folder.saveBackgroundBytes("x", "jpg");

    // Files a stored value may name that are not the folder's copies.
    const QString outside = elsewhere.filePath("background_1.jpg");
    // The file above has the right kind of name in the wrong folder; this one has the right folder
    // and the wrong name. Both must match before a file is deleted.
    const QString notACopy = cache.filePath("photo.jpg");
    // Begins with the cache folder but leads out of it: with folders A and B side by side,
    // A/sub/../../B/background_2.jpg comes down to B/background_2.jpg. A plain comparison of the
    // path's beginning would accept it.
    const QString sneaky = cache.filePath("sub/../../") + QFileInfo(elsewhere.path()).fileName() + "/background_2.jpg";
    for (const QString &path : {outside, notACopy, elsewhere.filePath("background_2.jpg")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(folder.deleteBackgroundFile(outside));
    EXPECT_FALSE(folder.deleteBackgroundFile(notACopy));
    EXPECT_FALSE(folder.deleteBackgroundFile(sneaky));
    EXPECT_FALSE(folder.deleteBackgroundFile(builtInDayBackground));
    EXPECT_FALSE(folder.deleteBackgroundFile("https://example.com/background_3.jpg"));
    // A false result alone would not show that nothing was deleted, so the files themselves are
    // checked.
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(notACopy));
    EXPECT_TRUE(QFile::exists(elsewhere.filePath("background_2.jpg")));

    EXPECT_TRUE(folder.deleteBackgroundFile(copy));
    EXPECT_FALSE(QFile::exists(copy));
    // Gone already, and an empty value: nothing to do.
    EXPECT_TRUE(folder.deleteBackgroundFile(copy));
    EXPECT_TRUE(folder.deleteBackgroundFile(""));
}
