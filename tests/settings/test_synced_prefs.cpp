/*
 * Checks the sync metadata kept beside a synced preference, and the broadcast that announces
 * changes to such preferences. The metadata is first tested alone, as a value that is copied and
 * turned into JSON and back. Then a UserPrefStore keeps it as text in a preferences store, creates
 * it on first use and marks it pending after a change, with times taken from a fake clock. Static
 * calls on SyncedPreferences reach the same logic through one process-wide store, which has to be
 * set up with init first.
 */
#include "settings/synced_prefs.h"

#include "../model/record_test_helpers.h"
#include "platform/clock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;
using zmk::test::js;

namespace {

const QString shortcuts = QString::fromLatin1(syncedprefkeys::taskShortcuts);

// Installs a fake clock for each test and shuts the process-wide store down afterwards. Since init
// keeps the first store it made, a later test would otherwise be left with preferences that ended
// with an earlier test.
class SyncedPrefs : public ::testing::Test
{
protected:
    SyncedPrefs() : m_scope(m_clock) {}
    void TearDown() override { UserPrefStore::shutdown(); }

    // In microseconds, while the metadata records milliseconds: 1'700'000'000'000. Declared before
    // m_scope because members are destroyed in reverse order, so the scope does not outlive its
    // clock.
    FakeClock m_clock{1'700'000'000'000'000};
    ScopedClock m_scope;
};

} // namespace

TEST(SyncMeta, JsonForm)
{
    SyncMeta meta;
    meta.uuid = idOf(1);
    meta.updatedAt = 5;
    meta.createdAt = 4;
    meta.version = 3;
    meta.syncStatus = SyncStatus::applied;
    meta.lastModifiedBy = QStringLiteral("dev-2");
    meta.deleted = true;
    // enable_sync was not set above and is still written, with its default of true.
    EXPECT_EQ(
        dumpJson(meta.toJson()),
        QStringLiteral(R"({"uuid":"AAAAAAAAAAAAAAAAAAAAAQ==","updated_at":5,"created_at":4,"version":3,)"
                       R"("sync_status":"applied","last_modified_by":"dev-2","enable_sync":true,"deleted":true})"));
    EXPECT_EQ(SyncMeta::fromJson(meta.toJson()), meta);
}

TEST(SyncMeta, ReadingIsTolerantOnlyOfMissingKeysAndNulls)
{
    // An unknown status name falls back to pending and leaves the rest of the metadata readable,
    // while a status that is not a text is an error, as the list below shows.
    const SyncMeta unknown = SyncMeta::fromJson(js(R"({"sync_status": "someday"})"));
    EXPECT_EQ(unknown, SyncMeta());
    EXPECT_TRUE(unknown.uuid.isZero());
    EXPECT_EQ(unknown.syncStatus, SyncStatus::pending);
    EXPECT_TRUE(unknown.enableSync);
    EXPECT_EQ(SyncMeta::fromJson(js(R"({"sync_status": "", "version": null})")), SyncMeta());
    // Kinds are not converted: the text "3" is no version and "true" is no flag. A list in place
    // of the object is refused too.
    for (const char *bad : {R"({"version": "3"})", R"({"uuid": 7})", R"({"enable_sync": "true"})",
                            R"({"sync_status": 1})", R"({"last_modified_by": false})", "[]"})
        EXPECT_THROW(SyncMeta::fromJson(js(bad)), FormatError) << bad;
}

TEST(SyncMeta, StatusCopies)
{
    SyncMeta meta;
    meta.updatedAt = 1;
    meta.version = 2;
    // Time and version are optional arguments, and leaving them out keeps the old values. With
    // (conflict, 9, 4) the 9 becomes updatedAt and the 4 the version.
    const SyncMeta applied = meta.copyWith(SyncStatus::applied);
    EXPECT_EQ(applied.updatedAt, 1);
    EXPECT_EQ(applied.version, 2);
    const SyncMeta pending = applied.copyWith(SyncStatus::pending, 5);
    EXPECT_EQ(pending.syncStatus, SyncStatus::pending);
    EXPECT_EQ(pending.updatedAt, 5);
    EXPECT_EQ(pending.version, 2);
    EXPECT_EQ(meta.copyWith(SyncStatus::conflict, 9, 4).version, 4);
    // The kit's copy is still there.
    EXPECT_EQ(meta.copyWith([](SyncMeta &m) { m.deleted = true; }).deleted, true);
}

TEST_F(SyncedPrefs, MetaIsCreatedOnFirstUseAndMarkedPending)
{
    MemoryPreferences prefs;
    UserPrefStore store(prefs);
    EXPECT_EQ(UserPrefStore::metaKey(shortcuts), QStringLiteral("zmkTaskShortcuts.meta"));
    // Reading does not create anything; only the call below does.
    EXPECT_EQ(store.readMeta(shortcuts), std::nullopt);

    const SyncMeta created = store.getOrCreateMeta(shortcuts);
    EXPECT_FALSE(created.uuid.isZero());
    EXPECT_EQ(created.createdAt, 1'700'000'000'000);
    EXPECT_EQ(created.updatedAt, 1'700'000'000'000);
    EXPECT_EQ(created.version, 0);
    EXPECT_EQ(created.syncStatus, SyncStatus::pending);
    EXPECT_EQ(store.readMeta(shortcuts), created);
    // The second call must find the stored metadata; a newly made one would carry another uuid.
    EXPECT_EQ(store.getOrCreateMeta(shortcuts), created);

    // Passes no time but version 7, to set up metadata that is already applied and that
    // markChanged then has to turn back.
    store.saveMeta(shortcuts, created.copyWith(SyncStatus::applied, std::nullopt, 7));
    m_clock.advanceMicros(2'000'000);
    QList<UserPrefChange> changes;
    auto sub = userPrefChanges().subscribe([&](UserPrefChange c) { changes << c; });
    store.markChanged(shortcuts);
    const SyncMeta marked = *store.readMeta(shortcuts);
    EXPECT_EQ(marked.syncStatus, SyncStatus::pending);
    // 2'000'000 microseconds later is 2'000 milliseconds more. Marking renews the time and the
    // status but leaves version and uuid alone, so the preference keeps its identity.
    EXPECT_EQ(marked.updatedAt, 1'700'000'002'000);
    EXPECT_EQ(marked.version, 7);
    EXPECT_EQ(marked.uuid, created.uuid);
    EXPECT_EQ(changes, QList<UserPrefChange>{UserPrefChange::localChanged});
}

TEST_F(SyncedPrefs, AnUnreadableMetaCountsAsAbsentAndIsReplaced)
{
    MemoryPreferences prefs;
    UserPrefStore store(prefs);
    // Valid JSON with a version of the wrong kind: SyncMeta::fromJson throws a FormatError for it,
    // which readMeta turns into "absent".
    prefs.setString(UserPrefStore::metaKey(shortcuts), QStringLiteral(R"({"version": "3"})"));
    EXPECT_EQ(store.readMeta(shortcuts), std::nullopt);
    prefs.setString(UserPrefStore::metaKey(shortcuts), QStringLiteral("not json"));
    EXPECT_EQ(store.readMeta(shortcuts), std::nullopt);
    // Starts over with new metadata, so the preference can be marked although the old text is of
    // no use.
    store.markChanged(shortcuts);
    ASSERT_TRUE(store.readMeta(shortcuts).has_value());
    EXPECT_FALSE(store.readMeta(shortcuts)->uuid.isZero());
}

TEST_F(SyncedPrefs, WithoutAProcessStoreNothingIsMarkedOrAnnounced)
{
    MemoryPreferences prefs;
    int told = 0;
    auto sub = userPrefChanges().subscribe([&](UserPrefChange) { ++told; });
    // Before init this has to return quietly: no metadata, no event and no error.
    SyncedPreferences::markChanged(shortcuts);
    EXPECT_EQ(SyncedPreferences::readMeta(shortcuts), std::nullopt);
    EXPECT_EQ(told, 0);

    UserPrefStore &store = UserPrefStore::init(prefs);
    MemoryPreferences other;
    // The second call ignores its argument, so the mark below ends up in prefs and not in other.
    EXPECT_EQ(&UserPrefStore::init(other), &store); // the first one stays
    SyncedPreferences::markChanged(shortcuts);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(prefs.contains(UserPrefStore::metaKey(shortcuts)));
    EXPECT_FALSE(other.contains(UserPrefStore::metaKey(shortcuts)));
    EXPECT_EQ(SyncedPreferences::readMeta(shortcuts), store.readMeta(shortcuts));
}

TEST_F(SyncedPrefs, MetaSurvivesAnIniFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    SyncMeta written;
    {
        // The block ends the first preferences object, so the metadata compared below has to come
        // from the file.
        IniPreferences prefs(path);
        written = UserPrefStore(prefs).getOrCreateMeta(shortcuts);
    }
    IniPreferences reopened(path);
    EXPECT_EQ(UserPrefStore(reopened).readMeta(shortcuts), written);
}

TEST(UserPrefChanges, ListenersReceiveOnlyLaterChanges)
{
    emitUserPrefChange(UserPrefChange::applied); // nobody listens: lost
    QList<UserPrefChange> first;
    auto a = userPrefChanges().subscribe([&](UserPrefChange c) { first << c; });
    emitUserPrefChange(UserPrefChange::localChanged);
    QList<UserPrefChange> second;
    auto b = userPrefChanges().subscribe([&](UserPrefChange c) { second << c; });
    emitUserPrefChange(UserPrefChange::applied);
    EXPECT_EQ(first, (QList<UserPrefChange>{UserPrefChange::localChanged, UserPrefChange::applied}));
    EXPECT_EQ(second, QList<UserPrefChange>{UserPrefChange::applied});
}

TEST(UserPrefChanges, NothingHappensOnceClosed)
{
    // A broadcast of its own: the process-wide one stays open for the other tests.
    UserPrefChanges changes;
    QList<UserPrefChange> seen;
    bool done = false;
    auto sub = changes.stream().subscribe([&](UserPrefChange c) { seen << c; }, {}, [&] { done = true; });
    changes.close();
    EXPECT_TRUE(done);
    // Emitting after close is ignored and does not throw.
    changes.emitChange(UserPrefChange::applied);
    EXPECT_TRUE(seen.isEmpty());
    bool lateDone = false;
    // Subscribing to a closed broadcast runs the completion callback before subscribe returns, so
    // a late listener is not left waiting.
    auto late = changes.stream().subscribe([](UserPrefChange) {}, {}, [&] { lateDone = true; });
    EXPECT_TRUE(lateDone);
    EXPECT_TRUE(changes.isClosed());
}
