// Order numbers of a day's items and of plans: the number of a new task or sub-task, renumbering when the
// gap runs out, and moving a plan inside its list.

#include "model/date_helpers.h"
#include "store_fixture.h"
#include "task/store/order_numbers.h"

#include <algorithm>

using namespace zmk;
using namespace zmk::test;
using db::OrderEntityType;

namespace {

// Checks where a new or moved item lands in its list by the number it gets: a midpoint between two
// neighbours, a fixed step after the last one, or a fresh spacing of the whole list once no
// integer is left between neighbours. The task tests store rows with chosen numbers, ask the store
// for the next one and compare it, or read the rows back after a renumbering. The plan tests hand
// reorderItem a list of plans and read the moved row. Asking for a number can itself rewrite rows,
// so the order of calls inside a test matters.
Task done(Task t)
{
    t.done = true;
    return t;
}

} // namespace

class OrderNumbersTest : public StoreTest
{
protected:
    qint64 next(CivilDate day = june1) { return store().nextSeqForDay(dayOf(day), std::nullopt); }

    // first() needs a match, so the uuid must belong to a stored plan.
    db::PlanInfo planRow(const Uuid &uuid) { return m_db->selectRows<db::PlanInfo>(db::uuidIs(uuid)).first(); }
};

TEST_F(OrderNumbersTest, AnEmptyDayAndAnEmptyUndatedListStartAt128)
{
    EXPECT_EQ(next(), 128);
    EXPECT_EQ(store().nextSeqForDay(std::nullopt, std::nullopt), 128);
}

TEST_F(OrderNumbersTest, ADayOfDoneTasksContinuesAfterTheLastOneUpToTheCeiling)
{
    add(done(withSeq(taskOn(june1), 4000)));
    add(done(withSeq(taskOn(june1), 5000)));
    // The largest number counts, not the number of tasks: 5000 + 1024 = 6024.
    EXPECT_EQ(next(), 6024);

    add(done(withSeq(taskOn(june2), kSeqCeiling - 1024)));
    // A full step of 1024 would land on the ceiling itself, so the gap that is left is halved:
    // 1024 below the ceiling becomes 512 below.
    EXPECT_EQ(next(june2), kSeqCeiling - 512);
}

TEST_F(OrderNumbersTest, ANewTaskGoesJustAboveTheFirstOpenItem)
{
    add(withSeq(taskOn(june1), 1000));
    // Nothing stands above the open task, so the gap starts at 0: (0 + 1000) / 2 = 500.
    EXPECT_EQ(next(), 500);

    add(done(withSeq(taskOn(june2), 128)));
    add(done(withSeq(taskOn(june2), 1152)));
    add(withSeq(taskOn(june2), 2176));
    add(withSeq(taskOn(june2), 3000));
    // The gap lies between the last done task and the first open one: (1152 + 2176) / 2 = 1664.
    // The open task at 3000 plays no part.
    EXPECT_EQ(next(june2), 1664);
}

// The proposal at 300 is the first open item, which gives (100 + 300) / 2 = 200. Were it skipped,
// the day would look all done and the answer would be 500 + 1024.
TEST_F(OrderNumbersTest, PlanTasksCountAsOpenItems)
{
    add(done(withSeq(taskOn(june1), 100)));
    addPTask(addPlan(), june1, 300);
    add(done(withSeq(taskOn(june1), 500)));
    EXPECT_EQ(next(), 200);
}

TEST_F(OrderNumbersTest, SubItemsAndDeletedItemsDoNotCount)
{
    const Uuid parent = add(done(withSeq(taskOn(june1), 1000)));
    add(withParent(withSeq(taskOn(june1), 1500), parent));
    const Uuid deleted = add(withSeq(taskOn(june1), 1200));
    m_db->taskDao().markDeleted(deleted);
    // 1000 + 1024, from the done parent alone. Either open row would show if it counted: the
    // deleted one would give (1000 + 1200) / 2 = 1100, the sub-task (1000 + 1500) / 2 = 1250.
    EXPECT_EQ(next(), 2024);
}

TEST_F(OrderNumbersTest, WhenTheGapRunsOutTheDayIsRenumberedAndTheNewTaskTakes128)
{
    // An open task at 3 leaves a midpoint of only 1 above it, which is too tight and sets off the
    // renumbering.
    const Uuid first = add(withSeq(taskOn(june1), 3));
    const Uuid second = add(done(withSeq(taskOn(june1), 4)));
    const Uuid gone = add(withSeq(taskOn(june1), 5));
    m_db->taskDao().markDeleted(gone);
    const Uuid proposal = addPTask(addPlan(), june1, 6);
    const Uuid otherDay = add(withSeq(taskOn(june2), 2));

    EXPECT_EQ(next(), 128);
    // Four items (the deleted one too): numbers near k * 2^28, in the order they had.
    const QList<Uuid> inOrder{first, second, gone, proposal};
    for (qsizetype k = 0; k < inOrder.size(); ++k) {
        const qint64 seq = *orderSeq(inOrder[k]);
        // The tolerance of 16 is tiny beside the step, so a number that passes can belong to one
        // position only. For k = 0 the target is 2^28 = 268435456.
        EXPECT_LE(std::abs(seq - (k + 1) * (qint64(1) << 28)), 16) << k;
        EXPECT_EQ(seq % 2, 0);
    }
    // Only the day asked about is renumbered, even though this number is just as tight.
    EXPECT_EQ(orderSeq(otherDay), 2);
    // A new task then sorts first.
    EXPECT_LT(128, *orderSeq(first));
}

// A renumbering is a local write like any other: the rows take the time of the change, so that an upload that was
// under way when they were renumbered leaves them pending and the next one sends their new numbers.
TEST_F(OrderNumbersTest, RenumberingIsALocalWriteOfTheOrderRows)
{
    const QList<Uuid> tasks{add(withSeq(taskOn(june1), 10)), add(withSeq(taskOn(june1), 20)),
                            add(withSeq(taskOn(june1), 30))};
    // Gives the order rows a synced state, an old time and a foreign peer first, so that the
    // values checked below can only come from the renumbering.
    db::GlobalOrdersCompanion applied;
    applied.syncStatus = SyncStatus::applied;
    applied.updatedAt = 77;
    applied.lastModifiedBy = QStringLiteral("client-peer");
    m_db->update(applied, db::Where());
    // 5000 microseconds are the 5 milliseconds expected in updatedAt.
    clock.advanceMicros(5000);
    m_db->taskDao().renumberDay(dayOf(june1), std::nullopt);
    const QList<db::GlobalOrder> rows = m_db->selectRows<db::GlobalOrder>({}, QStringLiteral("\"seq\" ASC"));
    ASSERT_EQ(rows.size(), 3);
    for (qsizetype k = 0; k < 3; ++k) {
        EXPECT_EQ(rows[k].entityUuid, tasks[k]);
        // Three items are spaced by 2^29, where four get 2^28 and a single one 2^30: the step
        // shrinks as the list grows, which keeps these lists below 2^31.
        EXPECT_LE(std::abs(rows[k].seq - (k + 1) * (qint64(1) << 29)), 16);
        EXPECT_EQ(rows[k].syncStatus, SyncStatus::pending);
        EXPECT_EQ(rows[k].updatedAt, kStartMillis + 5);
        EXPECT_EQ(rows[k].lastModifiedBy, QString());
    }
}

TEST_F(OrderNumbersTest, RenumberingTheUndatedListLeavesDatedTasksAndPlanTasksAlone)
{
    const Uuid undated = add(withSeq(Task{}, 7));
    const Uuid dated = add(withSeq(taskOn(june1), 8));
    const Uuid proposal = addPTask(addPlan(), june1, 9);
    // A null day selects the tasks without a date, not the tasks of every day.
    m_db->taskDao().renumberDay(std::nullopt, std::nullopt);
    EXPECT_LE(std::abs(*orderSeq(undated) - (qint64(1) << 30)), 16);
    EXPECT_EQ(orderSeq(dated), 8);
    EXPECT_EQ(orderSeq(proposal), 9);
}

TEST_F(OrderNumbersTest, TheUndatedListAppendsAndRenumbersOnlyAtTheCeiling)
{
    add(withSeq(Task{}, 50));
    add(done(withSeq(Task{}, 10)));
    // The open task at 50 does not pull the new one above itself, as it would on a day, where the
    // answer would be (10 + 50) / 2 = 30. Here it is the last number plus the step: 50 + 1024.
    EXPECT_EQ(store().nextSeqForDay(std::nullopt, std::nullopt), 1074);
    // Near the ceiling: the midpoint towards 2^32, nothing renumbered.
    const Uuid high = add(withSeq(Task{}, kSeqCeiling - 1024));
    EXPECT_EQ(store().nextSeqForDay(std::nullopt, std::nullopt), kSeqCeiling - 512);
    EXPECT_EQ(orderSeq(high), kSeqCeiling - 1024);

    // At the ceiling the list is renumbered, and the new number still comes after the last item.
    add(withSeq(Task{}, kSeqCeiling - 1));
    // No integer is left between ceiling - 1 and the ceiling, so this call has to rewrite the list
    // before it can answer.
    const qint64 next = store().nextSeqForDay(std::nullopt, std::nullopt);
    QList<qint64> undatedSeqs;
    for (const TaskWrapper &item : store().dayTasksWithPotential(std::nullopt, std::nullopt))
        undatedSeqs << item.seq();
    // last() stands for the largest number because the list comes in ascending order. The bound
    // shows that the two items near the ceiling really were brought down.
    EXPECT_LT(undatedSeqs.last(), qint64(1) << 31);
    EXPECT_GT(next, undatedSeqs.last());
}

TEST_F(OrderNumbersTest, ANewUndatedTaskGoesLastAlsoWhenTheNumbersRunOut)
{
    add(withSeq(Task{}, 500));
    add(withSeq(Task{}, kSeqCeiling - 1));
    TempItemState form;
    form.content = QStringLiteral("New");
    form.selectedDate = std::nullopt;
    // This goes through addTask, so the stored row, and not just the number handed out, must end
    // up behind the renumbered ones.
    const Uuid added = store().addTask(form, std::nullopt);
    const QList<TaskWrapper> undated = store().dayTasksWithPotential(std::nullopt, std::nullopt);
    ASSERT_EQ(undated.size(), 3);
    EXPECT_EQ(undated.last().uuid(), added);
}

TEST_F(OrderNumbersTest, ASubTaskGoesAfterItsParentOrAmongItsSiblings)
{
    const Uuid parent = add(withSeq(taskOn(june1), 1000));
    // Without siblings the sub-task goes 128 after its parent.
    EXPECT_EQ(store().seqAfterParent(dayOf(june1), std::nullopt, parent), 1128);

    add(done(withParent(withSeq(taskOn(june1), 1128), parent)));
    add(done(withParent(withSeq(taskOn(june1), 1256), parent)));
    // All siblings are done, so the new one follows the last of them: 1256 + 1024 = 2280.
    EXPECT_EQ(store().seqAfterParent(dayOf(june1), std::nullopt, parent), 2280);

    const Uuid other = add(withSeq(taskOn(june1), 5000));
    add(withParent(withSeq(taskOn(june1), 100), other));
    // Above the first open sibling (100) is 50, below the parent: just above the parent instead.
    EXPECT_EQ(store().seqAfterParent(dayOf(june1), std::nullopt, other), 5064);
}

TEST_F(OrderNumbersTest, ASubTaskOfAParentOnAnotherDayFollowsTheStoredParent)
{
    const Uuid parent = add(withSeq(taskOn(june2), 3000));
    // The parent is not among the items of June 1, so its number has to come from its own row:
    // 3000 + 128.
    EXPECT_EQ(store().seqAfterParent(dayOf(june1), std::nullopt, parent), 3128);
    // An unknown parent: numbered as a top-level task of the day.
    add(withSeq(taskOn(june1), 1000));
    EXPECT_EQ(store().seqAfterParent(dayOf(june1), std::nullopt, id('x')), 500);
}

TEST_F(OrderNumbersTest, MovingAPlanInsideACategoryList)
{
    const Plan a = addPlan();
    const Plan b = addPlan();
    const Plan c = addPlan();
    // Writes the number to the row and returns a plan that carries it too, because reorderItem
    // takes the neighbours' numbers from the list it is given.
    const auto setSeq = [&](const Plan &p, qint64 seq) {
        db::PlanInfosCompanion values;
        values.seq = seq;
        m_db->update(values, db::uuidIs(p.uuid));
        Plan copy = p;
        copy.seq = seq;
        return copy;
    };
    const QList<Plan> plans{setSeq(a, 1024), setSeq(b, 2048), setSeq(c, 3072)};
    reorderItem(*m_db, plans, 0, 2);
    EXPECT_EQ(planRow(a.uuid).seq, 4096);
    EXPECT_EQ(planRow(a.uuid).syncStatus, SyncStatus::pending);
    // The list still says 1024 for the first plan, though its row now holds 4096. The result, 1024
    // / 2 = 512, shows that the neighbours are not read again from the database.
    reorderItem(*m_db, plans, 2, 0);
    EXPECT_EQ(planRow(c.uuid).seq, 512);
    // Three plans have the indexes 0 to 2, so 3 is just past the end.
    EXPECT_THROW(reorderItem(*m_db, plans, 3, 0), ArgumentError);
}

TEST_F(OrderNumbersTest, MovingASubPlanToTheTopStaysAboveItsParent)
{
    const Plan first = addPlan();
    const Plan second = addPlan();
    Plan a = first;
    a.seq = 1128;
    Plan b = second;
    b.seq = 1256;
    // The last argument is the parent's number and replaces 0 as the lower end of the gap: (1000 +
    // 1128) / 2 = 1064. With 0 the result would be 564, ahead of the parent.
    reorderItem(*m_db, {a, b}, 1, 0, 1000);
    EXPECT_EQ(planRow(second.uuid).seq, 1064);
}

TEST_F(OrderNumbersTest, MovingAPlanWhereThereIsNoRoomRenumbersEveryPlan)
{
    QList<Plan> plans;
    for (qint64 seq : {10, 11, 12}) {
        Plan p = addPlan();
        db::PlanInfosCompanion values;
        values.seq = seq;
        m_db->update(values, db::uuidIs(p.uuid));
        p.seq = seq;
        plans << p;
    }
    const Plan other = addPlan();
    // A deleted plan keeps its place in the numbering: it is the fourth row and counts towards the
    // step, hence spacedSeqStep(4) below.
    db::PlanInfosCompanion deleted;
    deleted.deleted = true;
    deleted.seq = 100;
    m_db->update(deleted, db::uuidIs(other.uuid));

    // Moving the last plan between the first two: the midpoint of 10 and 11 is 10.
    reorderItem(*m_db, plans, 2, 1);
    QList<db::PlanInfo> rows = m_db->selectRows<db::PlanInfo>({}, QStringLiteral("\"seq\" ASC"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.last().uuid, other.uuid);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        EXPECT_LE(std::abs(rows[k].seq - (k + 1) * spacedSeqStep(4)), 16);
        EXPECT_EQ(rows[k].syncStatus, SyncStatus::pending);
    }
}

TEST(IsBeforeDay, ComparesTheCalendarDatesAsTheyAreSeen)
{
    const DateTime lateJune1 = DateTime::fromCivil(Zone::utc(), 2024, 6, 1, 23, 59);
    // One minute lies between the two, so the calendar date decides and not the time elapsed.
    EXPECT_TRUE(isBeforeDay(lateJune1, DateTime::fromCivil(Zone::utc(), 2024, 6, 2)));
    EXPECT_FALSE(isBeforeDay(DateTime::fromCivil(Zone::utc(), 2024, 6, 1), lateJune1));
    EXPECT_FALSE(isBeforeDay(DateTime::fromCivil(Zone::utc(), 2024, 6, 2), lateJune1));
    // The same instant, June 2 in Tokyo: no conversion between the zones.
    EXPECT_TRUE(isBeforeDay(lateJune1, lateJune1.inZone(test::tokyo)));
    // At the turn of the year a comparison of months or days alone would put December 31 after
    // January 1.
    EXPECT_TRUE(
        isBeforeDay(DateTime::fromCivil(Zone::utc(), 2023, 12, 31), DateTime::fromCivil(Zone::utc(), 2024, 1, 1)));
}
