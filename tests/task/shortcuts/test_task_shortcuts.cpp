/*
 * Checks how a list of task shortcuts is kept in the preferences as uuid texts and turned back
 * into tasks. The repository reads the list, looks each task up through a finder, drops entries
 * whose task is gone and caches the result; its writes also mark the key for sync. The fixture
 * joins it to in-memory preferences, a fake finder and a sync recorder, so a test can compare the
 * stored texts, the returned tasks and the marks. The last tests add the notifier, which rebuilds
 * after changes, and a real preferences file.
 */
#include "../countdown/countdown_test_helpers.h"

#include "platform/logger.h"
#include "platform/preferences.h"
#include "task/shortcuts/task_shortcuts.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zmk::test {
namespace {

// The stored tasks by uuid; counts its look-ups.
class FakeTaskFinder final : public TaskFinder
{
public:
    // Counts hits and misses alike, so an unchanged counter proves that the cache answered.
    std::optional<Task> findTaskByUuid(const Uuid &taskUuid) override
    {
        ++lookups;
        const auto it = tasks.constFind(taskUuid);
        if (it == tasks.cend())
            return std::nullopt;
        return *it;
    }
    Task store(uint8_t last)
    {
        Task t;
        t.uuid = idOf(last);
        t.content = QStringLiteral("Task %1").arg(last);
        // The seq grows with `last`: 1 gives 1024, 3 gives 3072. An expected order of 3 before 1
        // can therefore not come from sorting by seq.
        t.seq = last * 1024;
        tasks.insert(*t.uuid, t);
        return t;
    }

    QHash<Uuid, Task> tasks;
    int lookups = 0;
};

class TaskShortcutsTest : public ::testing::Test
{
protected:
    // The marker text separates a key that was never written from a stored empty list, which comes
    // back as an empty QStringList.
    QStringList stored() const
    {
        return prefs.getStringList(taskShortcutsKey).value_or(QStringList{QStringLiteral("<absent>")});
    }
    static QStringList textsOf(std::initializer_list<uint8_t> lasts)
    {
        QStringList out;
        for (const uint8_t l : lasts)
            out << idOf(l).toUrlText();
        return out;
    }
    static QList<Uuid> uuidsOf(const QList<Task> &tasks)
    {
        QList<Uuid> out;
        for (const Task &t : tasks)
            out << *t.uuid;
        return out;
    }

    MemoryPreferences prefs;
    FakeTaskFinder finder;
    SyncedKeyRecorder synced;
    // Initialised from the three members above, so it has to stay declared after them.
    TaskShortcutRepository repo{prefs, finder, synced.setup()};
};

TEST_F(TaskShortcutsTest, AnAbsentKeyIsAnEmptyList)
{
    EXPECT_TRUE(repo.loadShortcuts().isEmpty());
    EXPECT_TRUE(repo.shortcutTasks().isEmpty());
    EXPECT_TRUE(synced.marker.marked.isEmpty());
}

TEST_F(TaskShortcutsTest, AddingKeepsTheOrderAndStoresATaskOnce)
{
    finder.store(3);
    finder.store(1);
    repo.addShortcut(idOf(3));
    repo.addShortcut(idOf(1));
    repo.addShortcut(idOf(3));
    EXPECT_EQ(stored(), textsOf({3, 1}));
    EXPECT_EQ(synced.marker.marked, QStringList(2, taskShortcutsKey)) << "adding an existing shortcut marks nothing";
    EXPECT_EQ(uuidsOf(repo.shortcutTasks()), (QList<Uuid>{idOf(3), idOf(1)}));
}

TEST_F(TaskShortcutsTest, RemovingAnythingRewritesTheListAndMarksIt)
{
    finder.store(1);
    repo.addShortcut(idOf(1));
    // No shortcut 9 exists, yet the list is written again and marked: one mark from the add and
    // one from this call make the 2 below.
    repo.removeShortcut(idOf(9));
    EXPECT_EQ(stored(), textsOf({1}));
    EXPECT_EQ(synced.marker.marked.size(), 2);
    repo.removeShortcut(idOf(1));
    EXPECT_EQ(stored(), QStringList());
}

TEST_F(TaskShortcutsTest, ShortcutsOfMissingTasksAreDroppedWhenTheTasksAreLoaded)
{
    finder.store(1);
    finder.store(3);
    // Written past the repository, so the marker is still empty and the one mark expected below
    // comes from dropping entry 2.
    prefs.setStringList(taskShortcutsKey, textsOf({1, 2, 3}));
    EXPECT_EQ(uuidsOf(repo.shortcutTasks()), (QList<Uuid>{idOf(1), idOf(3)}));
    EXPECT_EQ(stored(), textsOf({1, 3}));
    EXPECT_EQ(synced.marker.marked, QStringList{taskShortcutsKey}) << "the removal goes to sync";

    const int lookups = finder.lookups;
    repo.shortcutTasks();
    EXPECT_EQ(finder.lookups, lookups) << "served from the cache";
    // The repository is not told of this removal; until clearCache it would go on returning task
    // 3.
    finder.tasks.remove(idOf(3));
    repo.clearCache();
    EXPECT_EQ(uuidsOf(repo.shortcutTasks()), QList<Uuid>{idOf(1)});
    EXPECT_EQ(stored(), textsOf({1}));
}

TEST_F(TaskShortcutsTest, AnUnreadableEntryIsSkippedLoggedAndGoneAtTheNextWrite)
{
    finder.store(1);
    finder.store(2);
    prefs.setStringList(taskShortcutsKey, {idOf(1).toUrlText(), QStringLiteral("not an id!"), QStringLiteral("AAAA"),
                                           idOf(2).toUrlText()});
    EXPECT_EQ(repo.loadShortcuts(), (QList<Uuid>{idOf(1), idOf(2)}));
    ASSERT_EQ(synced.logs->records().size(), 2);
    // Entry numbers count from 1 over the whole stored list, bad entries included. The second log
    // record is about "AAAA", which decodes to fewer than 16 bytes.
    EXPECT_TRUE(synced.logs->records()[1].message.contains(QStringLiteral("(entry 3 of 4)")));
    EXPECT_TRUE(synced.logs->records()[1].message.contains(QStringLiteral("UUID must be 16 bytes")));
    EXPECT_EQ(uuidsOf(repo.shortcutTasks()), (QList<Uuid>{idOf(1), idOf(2)}));
    EXPECT_EQ(prefs.getStringList(taskShortcutsKey)->size(), 4) << "reading writes nothing";

    finder.store(5);
    // The add writes back the readable entries plus the new one, which is how the two bad texts
    // disappear.
    repo.addShortcut(idOf(5));
    EXPECT_EQ(stored(), textsOf({1, 2, 5}));
}

TEST_F(TaskShortcutsTest, TheCacheFollowsAddsAndRemoves)
{
    finder.store(1);
    finder.store(2);
    repo.addShortcut(idOf(1));
    EXPECT_FALSE(repo.hasCache()) << "no cache of one task that would hide the others";
    EXPECT_EQ(uuidsOf(repo.shortcutTasks()), QList<Uuid>{idOf(1)});
    repo.addShortcut(idOf(2));
    repo.addShortcut(idOf(7)); // stored, but no such task
    EXPECT_EQ(uuidsOf(repo.shortcutTasks()), (QList<Uuid>{idOf(1), idOf(2)}));
    repo.removeShortcut(idOf(1));
    EXPECT_EQ(uuidsOf(repo.shortcutTasks()), QList<Uuid>{idOf(2)});
    // 7 is still stored although it has no task. Loading from the preferences would have dropped
    // it, so the lists above came from the cache, updated in place.
    EXPECT_EQ(stored(), textsOf({2, 7}));
}

TEST_F(TaskShortcutsTest, AShortcutWhoseTaskIsGoneIsRemovedWhenUsed)
{
    const Task kept = finder.store(1);
    prefs.setStringList(taskShortcutsKey, textsOf({1, 2}));
    EXPECT_EQ(repo.findShortcutTask(idOf(1)), kept);
    // The failed look-up itself takes 2 off the stored list.
    EXPECT_EQ(repo.findShortcutTask(idOf(2)), std::nullopt);
    EXPECT_EQ(stored(), textsOf({1}));
}

TEST_F(TaskShortcutsTest, TheNotifierRebuildsAfterEachChangeAndAppliesChangesInOrder)
{
    finder.store(1);
    finder.store(2);
    QList<QList<Uuid>> values;
    std::unique_ptr<TaskShortcutsNotifier> notifier;
    bool removeFromRebuild = true;
    // The callback uses `notifier`, so it must not run before this assignment is done. The first
    // value is the empty list built by hand. Adding 1 rebuilds to {1}, and the nested remove
    // rebuilds to {}; then adding 2 gives {2}.
    notifier = std::make_unique<TaskShortcutsNotifier>(repo, [&] {
        values << uuidsOf(notifier->build());
        // A listener of the rebuild asks for another change while the first is being applied.
        if (std::exchange(removeFromRebuild, false))
            notifier->remove(idOf(1));
    });
    values << uuidsOf(notifier->build());
    notifier->add(idOf(1));
    notifier->add(idOf(2));
    EXPECT_EQ(values, (QList<QList<Uuid>>{{}, {idOf(1)}, {}, {idOf(2)}}));
    EXPECT_EQ(stored(), textsOf({2}));
}

TEST_F(TaskShortcutsTest, ShortcutsSurviveARestartOnTheSameFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    finder.store(1);
    finder.store(2);
    {
        IniPreferences ini(path);
        TaskShortcutRepository first(ini, finder);
        first.addShortcut(idOf(2));
        first.addShortcut(idOf(1));
    }
    IniPreferences ini(path);
    TaskShortcutRepository second(ini, finder);
    EXPECT_EQ(uuidsOf(second.shortcutTasks()), (QList<Uuid>{idOf(2), idOf(1)}));
}

} // namespace
} // namespace zmk::test
