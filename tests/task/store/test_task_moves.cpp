// Moving tasks to another day or to none: the columns each kind of row gets, the tree below a task, and
// the reminders on the way.

#include "store_fixture.h"

using namespace zmk;
using namespace zmk::test;

// Checks what a move writes to a task's date, clock time, instant and reminder, depending on
// whether the task is floating, has a zone of its own, or has no time at all. Each test stores
// tasks, moves them through moveTasks (by uuid) or moveItemToDate (by item), and reads the rows
// and pending notifications back. Both calls carry the sub-tasks along. The test clock stands at
// June 1, 10:00 in Berlin, which decides whether a reminder still lies ahead.
class TaskMovesTest : public StoreTest
{
protected:
    // An empty `day` moves the task to the undated list. `zone` does not override a zone the task
    // has itself.
    void move(const Uuid &uuid, std::optional<CivilDate> day, std::optional<QString> zone = std::nullopt)
    {
        store().moveTasks({uuid}, day ? std::optional<DateTime>(dayOf(*day)) : std::nullopt, zone);
    }
};

TEST_F(TaskMovesTest, AnAbsoluteTaskKeepsItsClockTimeInItsOwnZone)
{
    const Uuid uuid = add(taskOn(june1, 9, 30, QStringLiteral("t"), QStringLiteral("Asia/Tokyo")));
    move(uuid, june3, QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(row(uuid).startAtUtc, DateTime::fromCivil(tokyo, 2024, 6, 3, 9, 30).epochMillis());
    EXPECT_EQ(row(uuid).localDate, "2024-06-03");
    EXPECT_EQ(row(uuid).localTime, "09:30:00");

    // Another zone given: the task's clock time is still read, and placed, in its own zone.
    move(uuid, june2, QStringLiteral("Europe/Berlin"));
    // 09:30 in Tokyo is 02:30 in Berlin, so reading the instant in the given zone would have
    // changed the clock time.
    EXPECT_EQ(row(uuid).startAtUtc, DateTime::fromCivil(tokyo, 2024, 6, 2, 9, 30).epochMillis());
    EXPECT_EQ(row(uuid).localTime, "09:30:00");
    EXPECT_EQ(row(uuid).timeType, "absolute");
    EXPECT_EQ(row(uuid).syncStatus, SyncStatus::pending);
}

TEST_F(TaskMovesTest, AnAbsoluteTaskWithoutAZoneOfItsOwnIsPlacedInTheGivenZone)
{
    const Uuid uuid = add(taskOn(june1, 9, 30, QStringLiteral("t"), QStringLiteral("Asia/Tokyo")));
    db::IndependentTasksCompanion zoneless;
    // Assigning an empty optional writes NULL to the column, whereas a field that is never
    // assigned is left out of the update.
    zoneless.timezone = std::optional<QString>();
    m_db->update(zoneless, db::uuidIs(uuid));
    // Its stored instant is 09:30 in Tokyo, 02:30 in Berlin.
    move(uuid, june3, QStringLiteral("Europe/Berlin"));
    // With no zone in the row, the given one is used both to read the old clock time and to place
    // it on the new day, so 02:30 is kept rather than 09:30.
    EXPECT_EQ(row(uuid).startAtUtc, DateTime::fromCivil(berlin, 2024, 6, 3, 2, 30).epochMillis());
    EXPECT_EQ(row(uuid).localTime, "02:30:00");
}

TEST_F(TaskMovesTest, AFloatingTaskGetsTheNewDateAtItsClockTime)
{
    const Uuid uuid = add(withSeq(taskOn(june1, 7, 45), 555));
    clock.advanceMicros(3'000'000);
    move(uuid, june3);
    const db::IndependentTask moved = row(uuid);
    EXPECT_EQ(moved.localDate, "2024-06-03");
    EXPECT_EQ(moved.localTime, "07:45:00");
    EXPECT_EQ(moved.timeType, "floating");
    // A floating task has no zone, and none is passed here, so the instant is worked out in local
    // time: 07:45 in Berlin is 05:45 UTC.
    EXPECT_EQ(moved.startAtUtc, DateTime::fromCivil(berlin, 2024, 6, 3, 7, 45).epochMillis());
    EXPECT_EQ(moved.updatedAt, kStartMillis + 3000);
    // A move keeps the order number, without asking for a new one on the target day.
    EXPECT_EQ(orderSeq(uuid), 555);
    EXPECT_EQ(store().tasks().dayTasks(dayOf(june3), std::nullopt).size(), 1);
}

TEST_F(TaskMovesTest, MovingToNoDateMakesEveryKindOfTaskUndated)
{
    const Uuid floating = add(taskOn(june1, 7));
    const Uuid absolute = add(taskOn(june1, 9, 30, QStringLiteral("t"), QStringLiteral("Asia/Tokyo")));
    // A zoned task with a date and no time: no instant, placed by its date text.
    const Uuid dateOnly = add(taskOn(june1, std::nullopt, 0, QStringLiteral("t"), QStringLiteral("Asia/Tokyo")));
    // Makes sure this row really has no instant. Otherwise it would only repeat the case of the
    // absolute task.
    ASSERT_EQ(row(dateOnly).startAtUtc, 0);
    // A zoned task that is undated already is left alone.
    Task zonedUndated;
    zonedUndated.timezone = QStringLiteral("Asia/Tokyo");
    const Uuid undated = add(zonedUndated);
    const qint64 undatedChange = row(undated).updatedAt;
    // Without this step a needless rewrite of the undated task would store the same time and go
    // unnoticed below.
    clock.advanceMicros(1000);

    store().moveTasks({floating, absolute, dateOnly, undated}, std::nullopt, std::nullopt);
    for (const Uuid &u : {floating, absolute, dateOnly}) {
        EXPECT_EQ(row(u).localDate, std::nullopt);
        EXPECT_EQ(row(u).startAtUtc, 0);
    }
    // Only the date and the instant are cleared. The clock text stays, and a later move to a day
    // can place the task by it, as the next test shows.
    EXPECT_EQ(row(absolute).localTime, "09:30:00");
    EXPECT_EQ(row(absolute).timeType, "absolute");
    EXPECT_EQ(row(undated).updatedAt, undatedChange);
    EXPECT_EQ(store().tasks().dayTasks(std::nullopt, std::nullopt).size(), 4);
    EXPECT_TRUE(store().tasks().dayTasks(dayOf(june1), std::nullopt).isEmpty());
}

TEST_F(TaskMovesTest, AZonedTaskWithoutAnInstantTakesItsClockTextOrMidnight)
{
    const Uuid withClock = add(taskOn(june1, std::nullopt, 0, QStringLiteral("t"), QStringLiteral("Asia/Tokyo")));
    // A task built without an hour has no clock time, so the text is put into the row directly to
    // get a time without an instant.
    db::IndependentTasksCompanion clockText;
    clockText.localTime = std::optional<QString>(QStringLiteral("08:15:00"));
    m_db->update(clockText, db::uuidIs(withClock));
    const Uuid midnight = add(taskOn(june1, std::nullopt, 0, QStringLiteral("t"), QStringLiteral("Asia/Tokyo")));

    store().moveTasks({withClock, midnight}, dayOf(june3), std::nullopt);
    EXPECT_EQ(row(withClock).startAtUtc, DateTime::fromCivil(tokyo, 2024, 6, 3, 8, 15).epochMillis());
    EXPECT_EQ(row(withClock).localTime, "08:15:00");
    // Midnight is that of the task's own zone: June 3, 00:00 in Tokyo is June 2, 15:00 UTC, while
    // the date text still says June 3.
    EXPECT_EQ(row(midnight).startAtUtc, DateTime::fromCivil(tokyo, 2024, 6, 3).epochMillis());
    EXPECT_EQ(row(midnight).localDate, "2024-06-03");
}

TEST_F(TaskMovesTest, TheWholeTreeMovesAndDeletedSubTasksStay)
{
    const Uuid top = add(taskOn(june1));
    const Uuid child = add(withParent(taskOn(june1), top));
    const Uuid grandChild = add(withParent(taskOn(june1), child));
    // Three levels below the top, so a move that stopped at children or grandchildren would fail.
    const Uuid greatGrandChild = add(withParent(taskOn(june1), grandChild));
    const Uuid deleted = add(withParent(taskOn(june1), top));
    m_db->taskDao().markDeleted(deleted);

    store().moveItemToDate(item(top), dayOf(june3));
    for (const Uuid &u : {top, child, grandChild, greatGrandChild})
        EXPECT_EQ(row(u).localDate, "2024-06-03");
    EXPECT_EQ(row(deleted).localDate, "2024-06-01");
}

TEST_F(TaskMovesTest, ALoopOfParentsMovesEachTaskOnce)
{
    const Uuid a = add(taskOn(june1));
    const Uuid b = add(withParent(taskOn(june1), a));
    // Closes the loop afterwards, since add can only name a parent that is already stored. A walk
    // down the tree that did not remember the tasks it had visited would go from a to b and back
    // without end.
    m_db->taskDao().setParentTask(a, b);
    store().moveTasks({a}, dayOf(june2), std::nullopt);
    EXPECT_EQ(row(a).localDate, "2024-06-02");
    EXPECT_EQ(row(b).localDate, "2024-06-02");
}

TEST_F(TaskMovesTest, APotentialTaskIsNotMoved)
{
    const Plan plan = addPlan();
    const Uuid proposal = addPTask(plan, june1, 1);
    // The wrapper holds a proposal instead of a stored task, and the call must pass over it
    // without an error.
    store().moveItemToDate(TaskWrapper::pTask(1, *m_db->potentialTaskDao().findPTask(proposal), plan), dayOf(june3));
    EXPECT_EQ(pRow(proposal).localDate, "2024-06-01");
    EXPECT_FALSE(pRow(proposal).changed);
}

TEST_F(TaskMovesTest, AReminderMovesWithItsTaskAndNoneIsKeptForThePast)
{
    const Uuid uuid = addWithReminder(withReminder(taskOn(june2, 9)));
    const Uuid child = add(withParent(taskOn(june2), uuid));
    ASSERT_EQ(pendingFor(uuid)->at.epochMillis(), DateTime::fromCivil(berlin, 2024, 6, 2, 9).epochMillis());

    store().moveItemToDate(item(uuid), dayOf(june3));
    EXPECT_EQ(pendingFor(uuid)->at.epochMillis(), DateTime::fromCivil(berlin, 2024, 6, 3, 9).epochMillis());
    // The notification id is derived from the task's uuid, so it stays the same when the reminder
    // moves.
    EXPECT_EQ(row(uuid).notificationId, uuid.tailInt32());
    EXPECT_EQ(row(uuid).localDate, "2024-06-03");
    EXPECT_EQ(row(child).localDate, "2024-06-03");

    // May 30, 09:00 is before the test's now, so the old reminder is cancelled and its id cleared
    // instead of a new one being scheduled.
    store().moveItemToDate(item(uuid), dayOf(CivilDate{2024, 5, 30}));
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(row(uuid).notificationId, std::nullopt);

    // The task still wants a reminder although it has none pending, so a move back to a future
    // time schedules it again.
    store().moveTasks({uuid}, dayOf(june2), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(pendingFor(uuid)->at.epochMillis(), DateTime::fromCivil(berlin, 2024, 6, 2, 9).epochMillis());
    // Without a date there is no time to remind at, so the reminder goes as it did for the past
    // day.
    store().moveTasks({uuid}, std::nullopt, std::nullopt);
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(row(uuid).notificationId, std::nullopt);
}
