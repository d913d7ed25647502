// The task repository and the row operations under it, on a real file: inserting with order rows, updating
// without moving, loading with the order number, the notification id, the day's potential items, children of
// tasks and potential tasks, and the earliest task day of the progress history and the shortcuts' look-up
// through the store.

#include "platform/errors.h"
#include "platform/preferences.h"
#include "progress/progress_changes.h"
#include "progress/progress_repository.h"
#include "store_fixture.h"

using namespace zmk;
using namespace zmk::test;
using db::OrderEntityType;

// Adds nothing to StoreTest. It keeps the names of these tests apart from those of the other
// suites on the same fixture.
class TaskRepositoryTest : public StoreTest
{
};

TEST_F(TaskRepositoryTest, InsertGivesANewUuidAndAPendingSyncedOrderRowWithTheTasksNumber)
{
    Task task = withSeq(taskOn(june1, 9, 30), 777);
    // The task brings a uuid of its own, and the insert must not use it. Callers have to take the
    // returned uuid to find the row again.
    task.uuid = Uuid::randomV4();
    const Uuid uuid = add(task);
    EXPECT_NE(uuid, *task.uuid);
    const QList<db::GlobalOrder> orders = m_db->selectRows<db::GlobalOrder>();
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0].entityType, OrderEntityType::task);
    EXPECT_EQ(orders[0].entityUuid, uuid);
    EXPECT_EQ(orders[0].seq, 777);
    EXPECT_EQ(orders[0].syncStatus, SyncStatus::pending);
    EXPECT_EQ(orders[0].lastModifiedBy, "");
    EXPECT_TRUE(orders[0].enableSync);
    // The number is stored twice, in the task row and in the order row. They start equal, and
    // later tests show that they can drift apart.
    EXPECT_EQ(row(uuid).seq, 777);
}

TEST_F(TaskRepositoryTest, InsertTasksKeepsTheListOrderAndAFailureLeavesNoRowOfTheCall)
{
    const QList<Uuid> uuids =
        repo().insertTasks({withSeq(taskOn(june1), 1), withSeq(taskOn(june2), 2), withSeq(taskOn(june3), 3)});
    ASSERT_EQ(uuids.size(), 3);
    EXPECT_EQ(row(uuids[0]).localDate, "2024-06-01");
    EXPECT_EQ(row(uuids[2]).localDate, "2024-06-03");

    int orderInserts = 0;
    m_db->setStatementObserver([&](const QString &sql) {
        // The counter goes up just for inserts into global_orders, and the second one fails. By
        // then the first task's order row has been written, so the unchanged counts below prove
        // that the whole call is rolled back.
        if (sql.startsWith(QStringLiteral("INSERT INTO \"global_orders\"")) && ++orderInserts == 2)
            throw StateError(QStringLiteral("disk full"));
    });
    EXPECT_THROW(repo().insertTasks({taskOn(june1), taskOn(june2)}), StateError);
    m_db->setStatementObserver({});
    EXPECT_EQ(count("independent_tasks"), 3);
    EXPECT_EQ(count("global_orders"), 3);
}

TEST_F(TaskRepositoryTest, UpdateWritesTheTaskButNeverMovesItsOrderRow)
{
    const Uuid uuid = add(withSeq(taskOn(june1, 8), 500));
    clock.advanceMicros(qint64(60'000) * 1000);
    Task changed = stored(uuid);
    changed.content = QStringLiteral("Call back");
    changed.done = true;
    // The edit asks for 9000, while the order row must stay at 500. Saving a task with an outdated
    // number therefore cannot move it in the list.
    changed.seq = 9000;
    repo().updateTask(changed);
    const db::IndependentTask after = row(uuid);
    EXPECT_EQ(after.content, "Call back");
    EXPECT_TRUE(after.done);
    EXPECT_EQ(after.updatedAt, kStartMillis + 60'000);
    EXPECT_EQ(after.syncStatus, SyncStatus::pending);
    EXPECT_EQ(orderSeq(uuid), 500);

    Task anonymous = changed;
    anonymous.uuid.reset();
    try {
        repo().updateTask(anonymous);
        // Reached when updateTask does not throw. The try block is used instead of EXPECT_THROW so
        // that the message can be checked too.
        FAIL() << "no error";
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), "Task id cannot be null when updating");
    }
}

TEST_F(TaskRepositoryTest, FindWithSeqTakesTheOrderRowsNumberAndFindTheRowsOwn)
{
    const Uuid uuid = add(withSeq(taskOn(june1), 300));
    db::GlobalOrdersCompanion moved;
    moved.seq = 4000;
    // Changes the order row alone, so the two numbers differ: 4000 in the order row and 300 in the
    // task's own. Each look-up below shows which of them it reads.
    m_db->update(moved, db::Where::equals(QStringLiteral("entity_uuid"), uuid.toBytes()));
    EXPECT_EQ(repo().findByUuidWithSeq(uuid)->seq, 4000);
    EXPECT_EQ(repo().findByUuid(uuid)->seq, 300);
    EXPECT_EQ(store().findTaskByUuid(uuid)->seq, 4000);

    m_db->deleteWhere<db::GlobalOrder>({});
    // With every order row deleted, the look-up still finds the task and falls back to the number
    // in its row. A missing order row must not make a task disappear.
    EXPECT_EQ(repo().findByUuidWithSeq(uuid)->seq, 300);
    EXPECT_EQ(repo().findByUuidWithSeq(id('x')), std::nullopt);
    EXPECT_EQ(repo().findByUuid(id('x')), std::nullopt);
}

TEST_F(TaskRepositoryTest, TheNotificationIdChangesWithoutMarkingTheRowForSync)
{
    const Uuid uuid = add(taskOn(june1));
    db::IndependentTasksCompanion synced;
    // Puts the row into the state after a sync. A change that marked it would turn this back to
    // pending.
    synced.syncStatus = SyncStatus::applied;
    m_db->update(synced, db::uuidIs(uuid));
    clock.advanceMicros(qint64(5) * 1000);
    repo().setNotificationId(uuid, 42);
    EXPECT_EQ(row(uuid).notificationId, 42);
    EXPECT_EQ(row(uuid).syncStatus, SyncStatus::applied);
    // The update time does move, by the 5 milliseconds the clock was advanced, although the sync
    // status stays as it was.
    EXPECT_EQ(row(uuid).updatedAt, kStartMillis + 5);
    repo().setNotificationId(uuid, std::nullopt);
    EXPECT_EQ(row(uuid).notificationId, std::nullopt);
}

TEST_F(TaskRepositoryTest, ThePotentialItemsOfADayComeWithTheirPlansAndOrderNumbers)
{
    const Plan plan = addPlan({.desc = "Read"});
    const Uuid first = addPTask(plan, june1, 50);
    const Uuid second = addPTask(plan, june1, 20);
    const Uuid abandoned = addPTask(plan, june1, 30);
    // softDelete sets the abandoned flag. By default such a proposal is left out of the day, and
    // the last call of this test brings it in with true.
    m_db->potentialTaskDao().softDelete(abandoned);
    addPTask(plan, june2, 10);
    // A proposal whose plan is gone is no item.
    addPTask(Plan::create(PlanModel::create()), june1, 5);

    const QList<TaskWrapper> items = m_db->taskDao().potentialTaskWrappersOfDay(dayOf(june1), std::nullopt);
    ASSERT_EQ(items.size(), 2);
    // Sorted by order number, 20 before 50, and not by the order in which they were added.
    EXPECT_EQ(items[0].uuid(), second);
    EXPECT_EQ(items[1].uuid(), first);
    EXPECT_EQ(items[0].seq(), 20);
    EXPECT_EQ(items[0].asPTask()->plan.uuid, plan.uuid);
    // Three items: the two open ones and the abandoned one. The proposal without a stored plan
    // stays out even now, and the one on june2 belongs to another day.
    EXPECT_EQ(m_db->taskDao().potentialTaskWrappersOfDay(dayOf(june1), std::nullopt, true).size(), 3);
}

TEST_F(TaskRepositoryTest, ChildTasksAreTheDirectChildrenWithDeletedOnesWhenAsked)
{
    const Uuid parent = add(taskOn(june1));
    const Uuid child = add(withParent(taskOn(june1), parent));
    const Uuid deletedChild = add(withParent(taskOn(june1), parent));
    m_db->taskDao().markDeleted(deletedChild);
    // A grandchild of the parent. It must appear in neither result, as childTasks goes one level
    // down.
    add(withParent(taskOn(june1), child));
    const auto uuidsOf = [](const QList<Task> &tasks) {
        // The uuids are compared as sets, so the test makes no demand on the order of the
        // children.
        QSet<Uuid> out;
        for (const Task &t : tasks)
            out.insert(*t.uuid);
        return out;
    };
    EXPECT_EQ(uuidsOf(m_db->taskDao().childTasks(parent)), (QSet<Uuid>{child}));
    EXPECT_EQ(uuidsOf(m_db->taskDao().childTasks(parent, true)), (QSet<Uuid>{child, deletedChild}));
}

TEST_F(TaskRepositoryTest, PotentialTasksAreFoundWithTheirOrderNumberAndListedUnderTheirParent)
{
    const Plan plan = addPlan();
    const Uuid parent = addPTask(plan, june1, 700);
    const Uuid b = addPTask(plan, june1, 20, parent);
    const Uuid a = addPTask(plan, june1, 10, parent);
    m_db->potentialTaskDao().markDeleted(b);
    db::GlobalOrdersCompanion moved;
    moved.seq = 900;
    // Moves the parent in the order table, so the 900 found below can come from nowhere else; it
    // was added with 700.
    m_db->update(moved, db::Where::equals(QStringLiteral("entity_uuid"), parent.toBytes()));

    EXPECT_EQ(m_db->potentialTaskDao().findPTask(parent)->seq, 900);
    EXPECT_EQ(m_db->potentialTaskDao().findPTask(id('x')), std::nullopt);
    const QList<PTask> children = m_db->potentialTaskDao().pTasksOf(parent);
    ASSERT_EQ(children.size(), 2);
    // The child added last comes first, because 10 sorts before 20. Unlike childTasks by default,
    // pTasksOf also returns the deleted one.
    EXPECT_EQ(children[0].uuid, a);
    EXPECT_EQ(children[1].uuid, b);
    EXPECT_TRUE(children[1].deleted);
}

TEST_F(TaskRepositoryTest, AbandonCancelAndRestoreOfPotentialTasksReachTheirDirectChildren)
{
    const Plan plan = addPlan();
    const Uuid parent = addPTask(plan, june1, 1);
    const Uuid child = addPTask(plan, june1, 2, parent);
    const Uuid secondChild = addPTask(plan, june1, 4, parent);
    const Uuid grandChild = addPTask(plan, june1, 3, child);
    clock.advanceMicros(qint64(10) * 1000);

    // Dismissing a proposal with two sub-tasks marks all three.
    m_db->potentialTaskDao().softDelete(parent);
    for (const Uuid &u : {parent, child, secondChild}) {
        EXPECT_TRUE(pRow(u).abandoned);
        EXPECT_TRUE(pRow(u).changed);
        EXPECT_EQ(pRow(u).updatedAt, kStartMillis + 10);
    }
    // Abandoning stops at the direct children, so the level below is untouched.
    EXPECT_FALSE(pRow(grandChild).abandoned);

    m_db->potentialTaskDao().markDeleted(parent);
    EXPECT_TRUE(pRow(parent).deleted);
    EXPECT_TRUE(pRow(child).deleted);

    // The rows carry both flags now, abandoned from the first call and deleted from the second.
    // One restore clears both.
    m_db->potentialTaskDao().markRestored(parent);
    for (const Uuid &u : {parent, child}) {
        EXPECT_FALSE(pRow(u).deleted);
        EXPECT_FALSE(pRow(u).abandoned);
        EXPECT_TRUE(pRow(u).changed);
    }
}

// --- the earliest task day ---

TEST_F(TaskRepositoryTest, TheEarliestTaskDayIsTheEarlierOfTheFloatingAndTheAbsoluteOnes)
{
    EXPECT_EQ(repo().earliestTaskDate(QString()), std::nullopt);
    add(taskOn(june3));
    EXPECT_EQ(repo().earliestTaskDate(QString()), june3);
    const Uuid deleted = add(taskOn(CivilDate{2024, 1, 1}));
    m_db->taskDao().markDeleted(deleted);
    // A task without a date. It must neither count as the earliest day nor make the search fail.
    add(Task{});
    EXPECT_EQ(repo().earliestTaskDate(QString()), june3);

    // 2024-06-01 23:30 UTC: still June 1 in London, already June 2 in Tokyo.
    Task absolute = taskOn(june1, 23, 30, QStringLiteral("t"), QStringLiteral("UTC"));
    add(absolute);
    // London is an hour ahead of UTC in June, so 23:30 UTC is 00:30 on June 2 there. In New York
    // it is 19:30 on June 1, and in Tokyo 08:30 on June 2. Each is earlier than the floating
    // task's june3, so the zone decides the result.
    EXPECT_EQ(repo().earliestTaskDate(QStringLiteral("Europe/London")), (CivilDate{2024, 6, 2}));
    EXPECT_EQ(repo().earliestTaskDate(QStringLiteral("America/New_York")), june1);
    EXPECT_EQ(repo().earliestTaskDate(QStringLiteral("Asia/Tokyo")), (CivilDate{2024, 6, 2}));
}

TEST_F(TaskRepositoryTest, TheEarliestTaskDaySkipsOddDateTextsAndFailsOnOnesThatAreNoNumbers)
{
    const Uuid odd = add(taskOn(june3));
    db::IndependentTasksCompanion text;
    text.localDate = std::optional<QString>(QStringLiteral("2024/01/01"));
    m_db->update(text, db::uuidIs(odd));
    // The text has slashes where a date has hyphens. It is passed over, and with no other task
    // there is no earliest day.
    EXPECT_EQ(repo().earliestTaskDate(QString()), std::nullopt);

    text.localDate = std::optional<QString>(QStringLiteral("20x4-01-01"));
    m_db->update(text, db::uuidIs(odd));
    // This text has the hyphens in place, so it is taken for a date, and the failure comes from
    // the year that is no number.
    EXPECT_THROW(repo().earliestTaskDate(QString()), FormatError);

    // Zoned tasks without an instant never count.
    db::IndependentTasksCompanion zoned;
    zoned.timeType = QStringLiteral("absolute");
    // The row still holds the unreadable date text, but as an absolute task it is judged by its
    // instant. With 0 as the instant it does not count, and no FormatError is thrown.
    zoned.startAtUtc = 0;
    m_db->update(zoned, db::uuidIs(odd));
    EXPECT_EQ(repo().earliestTaskDate(QString()), std::nullopt);
}

TEST_F(TaskRepositoryTest, TheProgressHistoryStartsAtTheEarliestTaskDay)
{
    ProgressRepository accounts(*m_db);
    ProgressDebtModel account;
    account.name = QStringLiteral("Reading");
    const Uuid accountId = accounts.addAccount(account);
    // The task has no link to the account and the account has no entries. The history still begins
    // on this day, so its start comes from the store's tasks as a whole.
    add(taskOn(CivilDate{2024, 5, 20}));
    const ProgressHistory history = progressHistory(*m_db, accountId, QString(), store());
    EXPECT_EQ(history.startDate, (CivilDate{2024, 5, 20}));
}

TEST_F(TaskRepositoryTest, ShortcutsFindTheirTasksHereAndDropThoseDeletedForGood)
{
    MemoryPreferences preferences;
    TaskShortcutRepository shortcuts(preferences, store());
    const Uuid kept = add(withSeq(taskOn(june1, 9, 0, QStringLiteral("Stretch")), 640));
    const Uuid purged = add(taskOn(june1));
    shortcuts.addShortcut(kept);
    shortcuts.addShortcut(purged);
    // The task is purged behind the back of the shortcuts, which still list it. Loading has to
    // notice that it is gone.
    m_db->taskDao().purgeTasks({purged});
    const QList<Task> tasks = shortcuts.loadTasks();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0].content, "Stretch");
    EXPECT_EQ(tasks[0].seq, 640);
    // Not just the loaded tasks but the list of shortcuts too is free of the purged uuid
    // afterwards.
    EXPECT_EQ(shortcuts.loadShortcuts(), (QList<Uuid>{kept}));
}
