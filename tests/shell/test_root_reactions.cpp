/*
 * Checks that RootReactions passes on what changes after it is built: a new settings record goes
 * to a callback, and preferences applied by sync make the CountdownService read its list again.
 * The fixture bases all of it on one MemoryPreferences, so a write through one object can be read
 * by the others. Changes arrive through the scope's settingsProvider, emitUserPrefChange() or
 * applyPrefChanges(), and the checks follow at once, without waiting.
 */
#include "app/shell/root_reactions.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "service/sync/sync_engine.h"
#include "settings/synced_prefs.h"
#include "task/countdown/countdown_service.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

// The root's scope on a database file and a sync state of the test's own (the root watches the rows waiting for
// upload and keeps the sync repository).
std::vector<ProviderOverride> testScope(const std::shared_ptr<MemoryPreferences> &prefs, db::AppDatabase &database,
                                        sync::SyncConnectionState &state)
{
    std::vector<ProviderOverride> overrides =
        rootOverrides({prefs, nullptr, std::make_shared<Logger>(), AppMode::normal});
    // These two overrides hold plain pointers, so the database and the state must outlive the
    // scope built from them.
    overrides.push_back(appDatabaseProvider.overrideWithValue(&database));
    overrides.push_back(syncConnectionStateProvider.overrideWithValue(&state));
    return overrides;
}

class RootReactionsTest : public ::testing::Test
{
protected:
    RootReactionsTest() : scope({.overrides = testScope(prefs, *database, state)}) { CountdownService::init(*prefs); }
    ~RootReactionsTest() override { CountdownService::reset(); }

    static QString storedCountdown(const QString &name)
    {
        CountdownValues v;
        v.taskUuid = Uuid::random();
        v.name = name;
        return dumpJson(TaskCountdown::create(v)->toJson());
    }

    // The order of these members matters: testScope() uses prefs, database and state while scope
    // is being built, and reactions needs both the scope and the list that its callback fills.
    std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();
    QTemporaryDir dir;
    std::unique_ptr<db::AppDatabase> database = db::AppDatabase::withPath(dir.filePath(QStringLiteral("zelmarik.db")));
    ManualScheduler stateScheduler;
    sync::SyncConnectionState state{stateScheduler};
    ProviderContainer scope;
    QList<SettingsModel> applied;
    RootReactions reactions{scope, [this](const SettingsModel &s) { applied << s; }};
};

} // namespace

TEST_F(RootReactionsTest, EveryNewSettingsRecordIsApplied)
{
    EXPECT_TRUE(applied.isEmpty()) << "the settings found are the root's own to apply";
    scope.notifier(settingsProvider)->plain().update([](const SettingsModel &s) {
        return s.copyWith([](SettingsModel &m) { m.locale = QStringLiteral("ja"); });
    });
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0].locale, QStringLiteral("ja"));

    // Settings stored by someone else reach the root when the scope reads them again.
    SettingsRepository(*prefs).save(applied[0].copyWith([](SettingsModel &m) { m.themeMode = ThemeMode::dark; }));
    // The save above went straight to the preferences, past the scope, so the scope still holds
    // the old record until it is told to build the provider again.
    scope.invalidate(settingsProvider);
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[1].themeMode, ThemeMode::dark);
}

TEST_F(RootReactionsTest, PreferencesAppliedBySyncReloadTheCountdowns)
{
    CountdownService &countdowns = CountdownService::instance();
    EXPECT_TRUE(countdowns.countdowns().isEmpty());
    int told = 0;
    const int listener = countdowns.addListener([&] { ++told; });

    // Sync wrote the key, then announced it.
    prefs->setStringList(taskCountdownsKey, {storedCountdown(QStringLiteral("Tea"))});
    emitUserPrefChange(UserPrefChange::localChanged);
    EXPECT_EQ(told, 0) << "a change made here is not read back";
    emitUserPrefChange(UserPrefChange::applied);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(countdowns.countdowns().size(), 1);
    EXPECT_EQ(countdowns.countdowns()[0]->name(), QStringLiteral("Tea"));
    // The listener holds a reference to the local counter, while the service lives on until the
    // fixture's destructor, so it is taken off before the counter goes.
    countdowns.removeListener(listener);
}

TEST_F(RootReactionsTest, ACountdownDownloadedBySyncIsReadAgain)
{
    // The fixture does not make this process-wide store, so the test both starts and ends it; left
    // in place it would outlast the preferences it was given.
    UserPrefStore::init(*prefs);
    CountdownService &countdowns = CountdownService::instance();
    sync::DownloadChange change;
    change.entity = QStringLiteral("userPreferences");
    change.operation = QStringLiteral("add");
    change.uuid = Uuid::random();
    change.version = 1;
    Json list = Json::array();
    list.push_back(toJson(storedCountdown(QStringLiteral("Tea"))));
    // The value is JSON text inside JSON: the countdown is a string in a list, and that list is
    // dumped to a string again.
    change.data = Json{{"key", taskCountdownsKey.toStdString()}, {"value", dumpJson(list).toStdString()},
                       {"deleted", false}};
    sync::applyPrefChanges({change});
    UserPrefStore::shutdown();
    ASSERT_EQ(countdowns.countdowns().size(), 1);
    EXPECT_EQ(countdowns.countdowns()[0]->name(), QStringLiteral("Tea"));
}
