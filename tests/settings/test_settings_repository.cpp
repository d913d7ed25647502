/*
 * Checks how a settings value travels between memory and a key-value preferences store, and how a
 * notifier applies a change. Most tests save a model through a SettingsRepository, look at single
 * keys in the store, then load the model again and compare it whole. The comparison relies on a
 * sample model whose stored fields differ from the defaults, so a field lost on the way shows up
 * as an inequality. Notifier tests go one layer higher: an update changes the state, tells the
 * listeners, then saves, and a store that throws on one key shows what remains after a failure.
 * The last tests need no store and cover the model's JSON, text, validation and day-start helpers.
 */
#include "settings/settings_repository.h"

#include "platform/clock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

QString k(const char *name)
{
    return QString::fromLatin1(name);
}

// Leaves apiVersion at its default: load gives the default tag back, so another value here would
// make the round-trip comparisons fail.
SettingsModel everythingSet()
{
    return SettingsModel{}.copyWith([](SettingsModel &s) {
        s.themeMode = ThemeMode::dark;
        s.themeColor = 0xFF112233;
        s.backgroundImage = QStringLiteral("assets/images/bg.jpg");
        s.backgroundImageDark = QStringLiteral("/home/u/dark.png");
        s.locale = QStringLiteral("ja");
        s.timezone = QStringLiteral("Asia/Tokyo");
        s.latitude = 35.5;
        s.longitude = 139.75;
        s.exportTaskMinTimeTakenMinutes = 5;
        // Zero is a real setting and must survive the round trip; treating it as missing would
        // bring back the default of 366.
        s.logCleanupDays = 0;
        s.trashCleanupDays = 30;
        // Present but empty, which differs from the default, where the separator is absent. The
        // round trip therefore also checks that the store keeps these two states apart.
        s.separator = QString();
        s.colon = QStringLiteral("：");
        s.dayStartTime = dayStartTimeOf(4, 30);
        s.autoGenerateTasks = false;
        s.timelinePosition = TimelinePosition::left;
        s.showFreeTimeOnTimeline = false;
        s.minFreeTimeMinutes = 45;
    });
}

} // namespace

TEST(SettingsRepository, EmptyStoreLoadsTheDefaults)
{
    MemoryPreferences store;
    const SettingsModel s = SettingsRepository(store).load();
    EXPECT_EQ(s, SettingsModel());
    EXPECT_EQ(s.themeMode, ThemeMode::system);
    EXPECT_EQ(s.themeColor, 0xFF2196F3u);
    EXPECT_EQ(s.locale, QString());
    EXPECT_EQ(s.apiVersion, QStringLiteral("jsonv1"));
    EXPECT_EQ(s.exportTaskMinTimeTakenMinutes, 3);
    EXPECT_EQ(s.logCleanupDays, 366);
    EXPECT_EQ(s.trashCleanupDays, 180);
    // The optionals are tested for presence, not for their contents, so an empty text or a
    // coordinate of 0.0 would fail here as well.
    EXPECT_FALSE(s.timezone || s.latitude || s.longitude || s.separator || s.colon || s.dayStartTime);
    EXPECT_TRUE(s.autoGenerateTasks && s.showFreeTimeOnTimeline);
    EXPECT_EQ(s.timelinePosition, TimelinePosition::none);
    EXPECT_EQ(s.minFreeTimeMinutes, 30);
}

TEST(SettingsRepository, SaveWritesTheStoredFormsAndLoadReadsThemBack)
{
    MemoryPreferences store;
    SettingsRepository repo(store);
    // The changed apiVersion gives the last check its force: if it were saved and read back, the
    // loaded model would differ from everythingSet().
    const SettingsModel s = everythingSet().copyWith([](SettingsModel &m) { m.apiVersion = QStringLiteral("v9"); });
    repo.save(s);

    // Enums are stored as integers, dark as 2 and left as 0. The expected numbers are written out
    // because they are the stored format: a changed mapping would give preferences that are
    // already saved another meaning.
    EXPECT_EQ(store.getInt(k(settingskeys::themeMode)), 2);
    // With the top byte set, the colour is 4279312947, beyond a signed 32-bit integer, so it has
    // to pass through the store as a 64-bit value without turning negative.
    EXPECT_EQ(store.getInt(k(settingskeys::themeColor)), 0xFF112233LL);
    EXPECT_EQ(store.getString(k(settingskeys::dayStartTime)), QStringLiteral("04:30"));
    EXPECT_EQ(store.getInt(k(settingskeys::timelinePosition)), 0);
    EXPECT_EQ(store.getString(k(settingskeys::separator)), QString()); // an empty separator is written
    EXPECT_EQ(store.getDouble(k(settingskeys::latitude)), 35.5);
    EXPECT_FALSE(store.keys().filter(QStringLiteral("api")).size());

    // The format tag is never stored: it reads back as "jsonv1".
    EXPECT_EQ(repo.load(), everythingSet());
}

TEST(SettingsRepository, AbsentAndEmptyValuesRemoveTheirKeys)
{
    MemoryPreferences store;
    SettingsRepository repo(store);
    repo.save(everythingSet());
    // The second save goes over a store that the first one filled. On a fresh store the keys would
    // be missing anyway, and the test could not tell removing a key from not writing it.
    repo.save(everythingSet().copyWith([](SettingsModel &s) {
        // Fields differ in what empties them: an empty background image or timezone removes its
        // key just as absent does, while an empty separator is stored and only absent removes it.
        s.backgroundImage = QString();
        s.backgroundImageDark = absent;
        s.timezone = QString();
        s.latitude = absent;
        s.longitude = absent;
        s.separator = absent;
        s.colon = absent;
        s.dayStartTime = absent;
        s.locale = QString();
    }));
    for (const char *name : {settingskeys::backgroundImage, settingskeys::backgroundImageDark, settingskeys::timezone,
                             settingskeys::latitude, settingskeys::longitude, settingskeys::separator,
                             settingskeys::colon, settingskeys::dayStartTime})
        EXPECT_FALSE(store.contains(k(name))) << name;
    // The locale is always written, also when empty.
    EXPECT_EQ(store.getString(k(settingskeys::locale)), QString());

    // Written straight to the store, past save, which would have removed the key. Loading has to
    // treat an empty timezone as absent too.
    store.setString(k(settingskeys::timezone), QString());
    EXPECT_EQ(repo.load().timezone, std::nullopt);
}

TEST(SettingsRepository, DayStartTexts)
{
    struct Case
    {
        const char *text;
        // No value means that the parser must reject the text.
        std::optional<std::array<int, 3>> hms;
    };
    // Hour and minute are required and must be numbers, with or without a leading zero. Seconds
    // are lenient: "06:00:xx" gives 6, 0, 0, and a fourth part is ignored, so "6:15:30:99" gives
    // 6, 15, 30. Without a colon, "0730" has no minute part and is rejected.
    const Case cases[] = {
        {"7:5", std::array{7, 5, 0}},
        {"07:30:45", std::array{7, 30, 45}},
        {"06:00:xx", std::array{6, 0, 0}},
        {"6:15:30:99", std::array{6, 15, 30}},
        {"0730", std::nullopt},
        {"a:30", std::nullopt},
        {"7:b", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto v = parseDayStartText(QString::fromUtf8(c.text));
        // Has to be an ASSERT: if the parser accepted a text that should be rejected, the checks
        // below would read an empty hms.
        ASSERT_EQ(v.has_value(), c.hms.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(v->hour(), (*c.hms)[0]) << c.text;
            EXPECT_EQ(v->minute(), (*c.hms)[1]) << c.text;
            EXPECT_EQ(v->second(), (*c.hms)[2]) << c.text;
        }
    }

    MemoryPreferences store;
    SettingsRepository repo(store);
    // The unpadded text is accepted on loading and comes back padded after a save, so a load
    // followed by a save can change the stored text without changing the setting.
    store.setString(k(settingskeys::dayStartTime), QStringLiteral("7:5"));
    const SettingsModel loaded = repo.load();
    repo.save(loaded);
    EXPECT_EQ(store.getString(k(settingskeys::dayStartTime)), QStringLiteral("07:05"));

    // Seconds stay in memory but are not written.
    repo.save(SettingsModel{}.copyWith([](SettingsModel &s) { s.dayStartTime = dayStartTimeOf(7, 30, 45); }));
    EXPECT_EQ(store.getString(k(settingskeys::dayStartTime)), QStringLiteral("07:30"));
}

TEST(SettingsRepository, ValuesOfAnotherKindOrOutOfRangeReadAsDefaults)
{
    // One unusable value for each of five settings. Loading neither throws nor gives up on the
    // rest: each of these fields falls back to its own default, so the result equals a fresh
    // model.
    MemoryPreferences store;
    store.setString(k(settingskeys::themeMode), QStringLiteral("dark"));
    // The right kind but not a known position, so it reads as none.
    store.setInt(k(settingskeys::timelinePosition), 7);
    // An integer is not widened to a double: the latitude stays absent and does not become 12.0,
    // although 12 would be a valid latitude.
    store.setInt(k(settingskeys::latitude), 12);
    // The text "false" is not converted. The default is true, so a conversion would show up as a
    // difference.
    store.setString(k(settingskeys::autoGenerateTasks), QStringLiteral("false"));
    store.setInt(k(settingskeys::locale), 3);
    EXPECT_EQ(SettingsRepository(store).load(), SettingsModel());
}

TEST(SettingsRepository, RoundTripThroughAnIniFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    {
        // The block ends the first store before the file is opened again, so the second one can
        // get the values only from the file. Numbers and booleans must come back from the INI text
        // with their kinds, because the repository reads a value of another kind as the default.
        IniPreferences store(path);
        SettingsRepository(store).save(everythingSet());
    }
    IniPreferences reopened(path);
    EXPECT_EQ(SettingsRepository(reopened).load(), everythingSet());
}

TEST(SettingsNotifier, UpdateChangesTheStateBeforeSavingAndStoresIt)
{
    MemoryPreferences store;
    SettingsRepository repo(store);
    SettingsNotifier notifier(repo);
    QList<SettingsModel> seen;
    // The listener looks into the store while update is still running, which is how the order
    // becomes visible: a save before the notification would already have written the locale.
    auto sub = notifier.changes().subscribe([&](const SettingsModel &s) {
        // The first listener call runs before the first save: the store has no locale yet.
        if (seen.isEmpty()) {
            EXPECT_FALSE(store.contains(k(settingskeys::locale)));
        }
        seen << s;
    });
    notifier.update([](const SettingsModel &s) { return s.copyWith([](SettingsModel &m) { m.locale = "es"; }); });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].locale, QStringLiteral("es"));
    EXPECT_EQ(store.getString(k(settingskeys::locale)), QStringLiteral("es"));

    // Two quick updates each start from the state the previous one left.
    notifier.update([](const SettingsModel &s) { return s.copyWith([](SettingsModel &m) { m.logCleanupDays = 1; }); });
    // Adds to the value it is given: 1 + 1 = 2. Starting from the default of 366 would give 367.
    notifier.update([](const SettingsModel &s) { return s.copyWith([](SettingsModel &m) { m.logCleanupDays += 1; }); });
    EXPECT_EQ(notifier.state().logCleanupDays, 2);
    EXPECT_EQ(repo.load(), notifier.state());
}

namespace {

// A store whose writes of one key fail.
class FailingStore final : public PreferencesStore
{
public:
    bool contains(const QString &key) const override { return m_inner.contains(key); }
    void remove(const QString &key) override { m_inner.remove(key); }
    QStringList keys() const override { return m_inner.keys(); }
    void reload() override {}
    void setString(const QString &key, const QString &value) override
    {
        // Only this one text write throws. Other texts and the integers still reach m_inner, so a
        // test can see whether save goes on after the failure.
        if (key == QLatin1String(settingskeys::locale))
            throw StateError(QStringLiteral("disk full"));
        m_inner.setString(key, value);
    }
    void setInt(const QString &key, qint64 value) override { m_inner.setInt(key, value); }
    std::optional<QString> getString(const QString &key) const override { return m_inner.getString(key); }
    std::optional<qint64> getInt(const QString &key) const override { return m_inner.getInt(key); }

protected:
    // Values that go through these two hooks are dropped and read back as missing. The test below
    // checks an integer, which takes the overrides above into m_inner.
    std::optional<Value> readValue(const QString &) const override { return std::nullopt; }
    void writeValue(const QString &, const Value &) override {}

private:
    MemoryPreferences m_inner;
};

} // namespace

TEST(SettingsNotifier, AFailedSaveKeepsTheNewStateAndTheOtherWrites)
{
    FailingStore store;
    SettingsRepository repo(store);
    SettingsNotifier notifier(repo);
    // The failed locale write must be held back until save has gone through the remaining keys,
    // and then reach the caller of update. The state is not rolled back: it stays at 10 and does
    // not return to 30.
    EXPECT_THROW(notifier.update([](const SettingsModel &s) {
        return s.copyWith([](SettingsModel &m) { m.minFreeTimeMinutes = 10; });
    }),
                 StateError);
    EXPECT_EQ(notifier.state().minFreeTimeMinutes, 10);
    // Keys after the failing one were still written.
    EXPECT_EQ(store.getInt(k(settingskeys::minFreeTimeMinutes)), 10);
}

TEST(SettingsModel, JsonAndTextForms)
{
    const SettingsModel d;
    // Comparing the whole text fixes the key order and the null for each absent option. Unlike the
    // store, JSON carries the enum names and the apiVersion. The colour is 0xFF2196F3 in decimal.
    EXPECT_EQ(dumpJson(d.toJson()),
              QStringLiteral(
                  R"({"themeMode":"system","themeColor":4280391411,"backgroundImage":null,"backgroundImageDark":null,)"
                  R"("locale":"","timezone":null,"latitude":null,"longitude":null,"apiVersion":"jsonv1",)"
                  R"("exportTaskMinTimeTakenMinutes":3,"logCleanupDays":366,"trashCleanupDays":180,"separator":null,)"
                  R"("colon":null,"dayStartTime":null,"autoGenerateTasks":true,"timelinePosition":"none",)"
                  R"("showFreeTimeOnTimeline":true,"minFreeTimeMinutes":30})"));
    const SettingsModel s = d.copyWith([](SettingsModel &m) { m.dayStartTime = dayStartTimeOf(7, 30); });
    // In JSON the day start is a full timestamp on a placeholder date, not the "07:30" that the
    // preferences store holds.
    EXPECT_EQ(s.toJson()["dayStartTime"], "0000-01-01T07:30:00.000");
    EXPECT_TRUE(d.toString().startsWith(
        QStringLiteral("SettingsModel(themeMode: ThemeMode.system, themeColor: 4280391411, backgroundImage: null, ")));
    EXPECT_TRUE(d.toString().contains(QStringLiteral("timelinePosition: TimelinePosition.none, ")));
    EXPECT_NE(d, s);
    // Equality alone does not demand this; it shows that dayStartTime takes part in the hash.
    EXPECT_NE(qHash(d), qHash(s));
    // Clearing an optional field through a copy.
    const SettingsModel zoned = d.copyWith([](SettingsModel &m) { m.timezone = QStringLiteral("Asia/Tokyo"); });
    EXPECT_EQ(zoned.copyWith([](SettingsModel &m) { m.timezone = absent; }), d);
}

TEST(SettingsModel, LocationValidation)
{
    auto at = [](std::optional<double> lat, std::optional<double> lng) {
        return validateLocationSettings(SettingsModel{}.copyWith([&](SettingsModel &m) {
            m.latitude = lat;
            m.longitude = lng;
        }));
    };
    // Both limits belong to the valid range, and an absent coordinate is not checked at all.
    EXPECT_TRUE(at(-90, -180).isEmpty());
    EXPECT_TRUE(at(90, 180).isEmpty());
    EXPECT_TRUE(at(absent, absent).isEmpty());
    EXPECT_EQ(at(90.5, absent), QStringList{QStringLiteral("Latitude must be between -90 and 90")});
    // The coordinates are judged separately, so two bad ones give two messages, latitude first.
    EXPECT_EQ(at(100, 200), (QStringList{QStringLiteral("Latitude must be between -90 and 90"),
                                         QStringLiteral("Longitude must be between -180 and 180")}));
}

TEST(SettingsModel, BoundHelpers)
{
    // The local zone is process-wide, so it is reset at the end. Berlin differs from the Tokyo
    // zone in the settings, so a mix-up of the two would be noticed.
    Zone::setLocalZoneId("Europe/Berlin");
    const SettingsModel none;
    const SettingsModel seven = none.copyWith([](SettingsModel &m) {
        m.dayStartTime = dayStartTimeOf(7, 0);
        m.timezone = QStringLiteral("Asia/Tokyo");
        m.locale = QStringLiteral("es");
    });
    // Half an hour before the 07:00 start in Tokyo. Read in Berlin, the same instant is 23:30 on
    // 30 April and would count as after the start.
    const DateTime at0630 = DateTime::fromCivil(Zone::named(QStringLiteral("Asia/Tokyo")), 2024, 5, 1, 6, 30);
    // Without a day start there is nothing to wait for, so the answer is true.
    EXPECT_TRUE(none.isAfterDayStart(at0630));
    EXPECT_FALSE(seven.isAfterDayStart(at0630));
    EXPECT_EQ(none.zone(), Zone::local());
    EXPECT_EQ(seven.zone(), Zone::named(QStringLiteral("Asia/Tokyo")));
    EXPECT_EQ(seven.dateLocaleNames().fullMonths.value(0), QStringLiteral("enero"));
    // An unknown zone name raises an error and does not fall back to the local zone, as a missing
    // one does.
    EXPECT_THROW(none.copyWith([](SettingsModel &m) { m.timezone = QStringLiteral("Nowhere/Else"); }).zone(),
                 ArgumentError);
    Zone::setLocalZoneId({});
}
