/*
 * Puts in tasks deleted a chosen number of days ago, runs cleanupTrash and checks which tasks and
 * order rows are left, along with the time of the last run and the report flag in the preferences.
 * The time of the last run limits cleanups to one in 24 hours, and because it is kept in the
 * preferences, a new service object does not get round it: tests move the clock or remove the key
 * between runs. Some tests also check which deleted task earliestDeletedRecord names.
 */
#include "service/sync/trash_cleanup.h"

#include "database/dao.h"
#include "database/db_fixture.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::idOf;

namespace {

constexpr qint64 nowMillis = 1'750'000'000'000;
// Milliseconds in a day, so ages in days can be taken straight off nowMillis.
constexpr qint64 day = 86'400'000;

class TrashCleanup : public DatabaseTest
{
protected:
    TrashCleanup() : m_scope(clock) {}

    // A task deleted (last changed) `daysAgo` days ago, with its order row.
    void deletedTask(int id, double daysAgo, bool enableSync = true)
    {
        // The product is cut to whole milliseconds after the multiplication, so parts of a day
        // count: 0.5 gives 43,200,000 ms. The first flag marks the task as deleted.
        test::putPendingTask(*m_db, id, QStringLiteral("task %1").arg(id), nowMillis - qint64(daysAgo * day), true,
                             enableSync);
        // The id is narrowed to one byte, so test ids must stay below 256; 257 would turn into 1.
        m_db->globalOrderDao().addOrder(db::OrderEntityType::task, idOf(uint8_t(id)), 1024 * id);
    }
    // Looks for the row whatever its deleted flag, so false means purged and not merely marked.
    bool hasTask(int id)
    {
        return !m_db->select(QStringLiteral("SELECT 1 FROM independent_tasks WHERE uuid = ?"),
                             {idOf(uint8_t(id)).toBytes()})
                    .isEmpty();
    }
    qint64 orderRows() { return count(QStringLiteral("global_orders")); }

    FakeClock clock{nowMillis * 1000};
    ScopedClock m_scope;
    std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();
};

} // namespace

TEST_F(TrashCleanup, RemovesWhatWasDeletedLongerThanTheRetentionWithItsOrderRows)
{
    // 29 and 31 days lie on either side of the retention of 30.
    deletedTask(1, 29);
    deletedTask(2, 31);
    test::putPendingTask(*m_db, 3, QStringLiteral("live"), nowMillis - 400 * day);
    TrashCleanupService service(*m_db, prefs, 30);

    EXPECT_EQ(service.cleanupTrash(), 1);
    EXPECT_TRUE(hasTask(1));
    EXPECT_FALSE(hasTask(2));
    EXPECT_TRUE(hasTask(3)) << "only deleted tasks go";
    // Tasks 1 and 2 each came with an order row; the one left belongs to task 1.
    EXPECT_EQ(orderRows(), 1);
    EXPECT_EQ(prefs->getBool(trashkeys::reportPending), true);
    EXPECT_EQ(prefs->getInt(trashkeys::lastTrashCleanup), nowMillis);
}

TEST_F(TrashCleanup, RunsAtMostOncePer24HoursAndNeverWithoutARetention)
{
    TrashCleanupService service(*m_db, prefs, 30);
    EXPECT_EQ(service.cleanupTrash(), 0);
    EXPECT_EQ(prefs->getInt(trashkeys::lastTrashCleanup), nowMillis) << "a run that removed nothing counts";
    EXPECT_EQ(prefs->getBool(trashkeys::reportPending), std::nullopt);

    deletedTask(4, 40);
    // One millisecond short of 24 hours, in microseconds. The next step completes the day, and
    // exactly 24 hours is enough.
    clock.advanceMicros((day - 1) * 1000);
    EXPECT_EQ(service.cleanupTrash(), 0);
    EXPECT_TRUE(hasTask(4));
    clock.advanceMicros(1000);
    EXPECT_EQ(service.cleanupTrash(), 1);
    EXPECT_FALSE(hasTask(4));

    // With the key gone the daily limit cannot be what stops the next runs; the retention of zero
    // or less does, and such a run leaves no time behind.
    prefs->remove(trashkeys::lastTrashCleanup);
    deletedTask(5, 400);
    for (const qint64 retention : {0, -3}) {
        EXPECT_EQ(TrashCleanupService(*m_db, prefs, retention).cleanupTrash(), 0);
        EXPECT_TRUE(hasTask(5));
        EXPECT_EQ(prefs->getInt(trashkeys::lastTrashCleanup), std::nullopt);
    }
}

TEST_F(TrashCleanup, ATaskWithSyncDisabledIsPurgedButNeverReported)
{
    deletedTask(6, 50, false);
    deletedTask(7, 10);
    // Task 6 was deleted 40 days before task 7, so it would be named here if sync made no
    // difference.
    EXPECT_EQ(m_db->taskDao().earliestDeletedRecord()->second, idOf(7)) << "sync disabled: never named";
    EXPECT_EQ(TrashCleanupService(*m_db, prefs, 30).cleanupTrash(), 1);
    EXPECT_FALSE(hasTask(6));
    EXPECT_EQ(m_db->taskDao().earliestDeletedRecord(),
              (std::pair<QString, Uuid>(QStringLiteral("independentTasks"), idOf(7))));
    m_db->taskDao().purgeTasks({idOf(7)});
    EXPECT_EQ(m_db->taskDao().earliestDeletedRecord(), std::nullopt);
}

TEST_F(TrashCleanup, TheEarliestDeletedTaskIsTheOneThatChangedFirst)
{
    // Ids and ages run in opposite order, so picking the lowest id would give the wrong task.
    deletedTask(8, 2);
    deletedTask(9, 3);
    test::putPendingTask(*m_db, 10, QStringLiteral("live and older"), nowMillis - 90 * day);
    EXPECT_EQ(m_db->taskDao().earliestDeletedRecord()->second, idOf(9));
}

TEST_F(TrashCleanup, AnOrphanOrderRowGoesOnlyWithARunThatRemovedSomething)
{
    m_db->globalOrderDao().addOrder(db::OrderEntityType::task, idOf(20), 2048);
    EXPECT_EQ(TrashCleanupService(*m_db, prefs, 30).cleanupTrash(), 0);
    EXPECT_EQ(orderRows(), 1) << "nothing removed: the orphan stays";

    deletedTask(21, 60);
    // The run above removed nothing but still counts, so a full day has to pass.
    clock.advanceMicros(day * 1000);
    EXPECT_EQ(TrashCleanupService(*m_db, prefs, 30).cleanupTrash(), 1);
    // Both rows are gone: that of task 21 and the orphan.
    EXPECT_EQ(orderRows(), 0);
}

// A retention longer than 64 bits of milliseconds reach back keeps every deleted task: the cut-off stops at the
// earliest instant rather than wrapping round into the future, which would purge the whole trash.
TEST_F(TrashCleanup, ARetentionBeyondWhatMillisecondsCountKeepsTheWholeTrash)
{
    deletedTask(30, 1);
    // 40,000 days reach back before 1970, so this task's time of change is negative.
    deletedTask(31, 40000);
    // At 86,400,000 ms a day, 106,751,992,000 days are only some 833 days more than a signed
    // 64-bit count holds; the other two values are far beyond it.
    for (const qint64 retention : {qint64(200'000'000'000), qint64(106'751'992'000),
                                   std::numeric_limits<qint64>::max()}) {
        // Otherwise the daily limit would give 0 from the second round on, whatever the retention.
        prefs->remove(trashkeys::lastTrashCleanup);
        EXPECT_EQ(TrashCleanupService(*m_db, prefs, retention).cleanupTrash(), 0) << retention;
        EXPECT_TRUE(hasTask(30)) << retention;
        EXPECT_TRUE(hasTask(31)) << retention;
        EXPECT_EQ(prefs->getInt(trashkeys::lastTrashCleanup), nowMillis) << "the run counts";
    }
}
