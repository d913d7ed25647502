/*
 * Checks how a progress change reaches an account's stored readings and its log, and how those
 * logs are then queried, dated, cleaned up and produced by task edits. The usual path is to add an
 * account, record a change through recordProgressChange or recordTaskProgressChange, and compare
 * the stored row or the log rows with expected values. An account holds a balance (duration,
 * times, intValue, floatValue) and running totals (the Sum fields), and the reason of a change
 * decides which of the two groups moves. Stored times follow m_clock, so a test has to move the
 * clock before the write it wants to date.
 */
#include "progress/task_progress.h"
#include "progress_fixture.h"

using namespace zmk;
using namespace zmk::db;
using namespace std::chrono;

namespace {

// The eight readings of a stored account.
struct Readings
{
    // Durations are whole milliseconds here, so one minute is 60000.
    qint64 duration = 0;
    qint64 times = 0;
    // Empty means that no such value was ever recorded, which differs from 0; the matching sums
    // below have no empty state and start at 0.
    std::optional<qint64> intValue;
    std::optional<double> floatValue;
    qint64 durationSum = 0;
    qint64 timesSum = 0;
    qint64 intSum = 0;
    double floatSum = 0;
    // The tests build Readings by position, and neighbouring fields share a type, so a changed
    // field order would still compile while comparing the wrong values. Keep this list, the
    // declarations and readingsOf in the same order.
    ZMK_RECORD(Readings, duration, times, intValue, floatValue, durationSum, timesSum, intSum, floatSum)
};

Readings readingsOf(const TaskProgressSituation &row)
{
    return {row.duration,    row.times,    row.intValue, row.floatValue,
            row.durationSum, row.timesSum, row.intSum,   row.floatSum};
}

// Answers a fixed earliest task day and counts the questions.
class FixedTaskDates : public TaskDateSource
{
public:
    explicit FixedTaskDates(std::optional<CivilDate> date) : m_date(date) {}
    // Notes the zone before answering, and gives the same day for every zone, so a test can tell
    // both whether the source was asked and which zone name was passed on.
    std::optional<CivilDate> earliestTaskDate(const QString &zoneName) override
    {
        m_zones << zoneName;
        return m_date;
    }
    QStringList m_zones;

private:
    std::optional<CivilDate> m_date;
};

// Builds a task with just the two properties that the recording reads in these tests. Without a
// time taken the style itself stays absent, which lets a test cover a task that has no style at
// all; with one, the style must be created before its timeTaken can be set.
Task linkedTask(std::optional<Uuid> account, std::optional<Duration> timeTaken)
{
    Task t;
    t.link.progressId = account;
    if (timeTaken) {
        t.style = StyleModel();
        t.style->timeTaken = timeTaken;
    }
    return t;
}

} // namespace

class ProgressChanges : public ProgressTest
{
protected:
    // Reads the stored row anew, because the model returned by addAccount was made before the
    // change and does not follow it.
    Readings readings(const Uuid &uuid) { return readingsOf(storedRow(uuid)); }
};

TEST_F(ProgressChanges, EachReasonMovesItsReadings)
{
    // All eight values differ from zero, and the balance differs from the totals, so a delta
    // written to the wrong group or replacing a value instead of adding to it shows up.
    const Readings start{600000, 5, 10, 2.5, 900000, 7, 20, 4.0};
    // Runs over the whole enumeration, so a newly added reason is covered without touching this
    // test.
    for (const ProgressLogReason reason : enumValues<ProgressLogReason>()) {
        const ProgressDebtModel a = addAccount(enumName(reason));
        setColumns(a.uuid, [&](auto &c) {
            c.duration = start.duration;
            c.times = start.times;
            c.intValue = start.intValue;
            c.floatValue = start.floatValue;
            c.intSum = start.intSum;
            c.floatSum = start.floatSum;
            c.durationSum = start.durationSum;
            c.timesSum = start.timesSum;
        });
        recordProgressChange(*m_db, a.uuid, minutes(1), -2, reason, 0.5, 3);

        // The expectation follows reasonTargets, so this loop proves that the write agrees with
        // that table, not that the table itself is right. The two tests after it pin planned,
        // proposed, revert and transfer with literal numbers.
        const ProgressTargets t = reasonTargets(reason);
        Readings expected = start;
        if (t.balance)
            expected = expected.copyWith([](Readings &r) {
                // From the start values this gives duration 660000, times 3, intValue 13 and
                // floatValue 3.0.
                r.duration += 60000;
                r.times -= 2;
                r.intValue = 13;
                r.floatValue = 3.0;
            });
        if (t.totals)
            expected = expected.copyWith([](Readings &r) {
                // From the start values this gives durationSum 960000, timesSum 5, intSum 23 and
                // floatSum 4.5.
                r.durationSum += 60000;
                r.timesSum -= 2;
                r.intSum += 3;
                r.floatSum += 0.5;
            });
        EXPECT_EQ(readings(a.uuid), expected) << enumName(reason).toStdString();
        repo().purgeAccount(a.uuid);
    }
}

TEST_F(ProgressChanges, PlannedMovesTotalsOnlyAndProposedMovesBoth)
{
    const ProgressDebtModel planned = addAccount("planned");
    const ProgressDebtModel proposed = addAccount("proposed");
    recordProgressChange(*m_db, planned.uuid, minutes(30), 1, ProgressLogReason::planned);
    recordProgressChange(*m_db, proposed.uuid, minutes(30), 1, ProgressLogReason::proposed);
    // 30 minutes are 1800000 ms. The balance stays at 0 while the totals take the whole change.
    EXPECT_EQ(readings(planned.uuid), (Readings{0, 0, std::nullopt, std::nullopt, 1800000, 1, 0, 0.0}));
    EXPECT_EQ(readings(proposed.uuid), (Readings{1800000, 1, std::nullopt, std::nullopt, 1800000, 1, 0, 0.0}));

    // A revert (which only arrives by import or sync) is applied like every other reason.
    recordProgressChange(*m_db, planned.uuid, -minutes(30), -1, ProgressLogReason::revert);
    // The revert does not look at what the planned change had moved: the totals return to 0, but
    // the balance, which planned never touched, drops to -1800000 and -1.
    EXPECT_EQ(readings(planned.uuid), (Readings{-1800000, -1, std::nullopt, std::nullopt, 0, 0, 0, 0.0}));
}

TEST_F(ProgressChanges, TransferMovesTheBalanceOnly)
{
    const ProgressDebtModel a = addAccount("a");
    recordProgressChange(*m_db, a.uuid, seconds(2), 4, ProgressLogReason::transfer, 1.0, 1);
    EXPECT_EQ(readings(a.uuid), (Readings{2000, 4, 1, 1.0, 0, 0, 0, 0.0}));
}

TEST_F(ProgressChanges, AbsentWholeNumberAndDecimalStayAbsentWithoutTheirDelta)
{
    const ProgressDebtModel a = addAccount("a", ProgressDebtMode::customInt);
    recordProgressChange(*m_db, a.uuid, {}, 1, ProgressLogReason::manualAdjust);
    EXPECT_EQ(readings(a.uuid), (Readings{0, 1, std::nullopt, std::nullopt, 0, 1, 0, 0.0}));
    recordProgressChange(*m_db, a.uuid, {}, 0, ProgressLogReason::manualAdjust, std::nullopt, 7);
    // An absent whole number counts as 0 when its first delta arrives, so it becomes 7; the
    // decimal got no delta and stays absent.
    EXPECT_EQ(readings(a.uuid), (Readings{0, 1, 7, std::nullopt, 0, 1, 7, 0.0}));
    // Two changes in a row add up; nothing bounds the result.
    recordProgressChange(*m_db, a.uuid, -seconds(1), -3, ProgressLogReason::taskDeleted, -0.25, -10);
    // times goes 1 - 3 = -2 and intValue 7 - 10 = -3, while the absent decimal starts at 0 and
    // becomes -0.25. Negative balances and negative totals are both valid.
    EXPECT_EQ(readings(a.uuid), (Readings{-1000, -2, -3, -0.25, -1000, -2, -3, -0.25}));
}

TEST_F(ProgressChanges, TheLogRowCarriesTheFullDeltas)
{
    const ProgressDebtModel a = addAccount("a");
    // Seven seconds separate the creation of the account from the change, so the time checks below
    // cannot pass on the creation time.
    m_clock.advanceMicros(7000000);
    // A finer duration is truncated to whole milliseconds, towards zero.
    const Uuid logId =
        recordProgressChange(*m_db, a.uuid, microseconds(-1500999), 2, ProgressLogReason::planned, std::nullopt, 4);
    const QList<TaskProgressLog> rows = logRows(a.uuid);
    ASSERT_EQ(rows.size(), 1);
    const TaskProgressLog &log = rows.first();
    EXPECT_EQ(log.uuid, logId);
    EXPECT_EQ(quint8(log.uuid.toBytes()[6]) >> 4, 4); // a random (version 4) id
    // -1500.999 ms becomes -1500; rounding down would give -1501. The log keeps the duration,
    // whole number and count deltas even though planned leaves the balance alone.
    EXPECT_EQ(log.delta4duration, -1500);
    EXPECT_EQ(log.delta4int, 4);
    EXPECT_EQ(log.delta4float, std::nullopt);
    EXPECT_EQ(log.delta4times, 2);
    EXPECT_EQ(log.reason, "planned");
    EXPECT_EQ(log.revertedLogId, std::nullopt);
    EXPECT_EQ(log.relatedTaskId, std::nullopt);
    EXPECT_TRUE(log.enableSync);
    EXPECT_EQ(log.syncStatus, SyncStatus::pending);
    EXPECT_EQ(log.lastModifiedBy, "");
    EXPECT_EQ(log.createdAt, startMillis + 7000);
    EXPECT_EQ(log.updatedAt, startMillis + 7000);
    EXPECT_EQ(log.version, 0);
    // The account row takes the same time as its log row.
    EXPECT_EQ(storedRow(a.uuid).updatedAt, startMillis + 7000);
}

TEST_F(ProgressChanges, AChangeAndItsLogAreWrittenTogetherOrNotAtAll)
{
    const ProgressDebtModel a = addAccount("a");
    const TaskProgressSituation before = storedRow(a.uuid);
    QStringList told;
    Subscription s = repo().watchAccounts(false).subscribe([&](const auto &list) { told << list.first().name; });
    // Drops whatever the subscription delivered at once, so that told holds only what later writes
    // cause.
    told.clear();

    // The log insert fails after the account row was updated: the update is undone too.
    m_db->setStatementObserver([](const QString &sql) {
        // Matches the log insert alone, so the update of the account row runs first and there is
        // something to undo.
        if (sql.startsWith("INSERT") && sql.contains("task_progress_logs"))
            throw StateError("disk full");
    });
    EXPECT_THROW(recordProgressChange(*m_db, a.uuid, minutes(5), 1, ProgressLogReason::manualAdjust), StateError);
    // Must be removed before the steps below. Left in place, it would throw the same StateError
    // from the log insert, and the check with the caller's transaction would pass without reaching
    // its own throw.
    m_db->setStatementObserver({});
    EXPECT_EQ(storedRow(a.uuid), before);
    EXPECT_EQ(count("task_progress_logs"), 0);
    EXPECT_TRUE(told.isEmpty());

    // An unknown account fails inside the transaction and writes nothing.
    EXPECT_THROW(recordProgressChange(*m_db, id('x'), minutes(5), 1, ProgressLogReason::manualAdjust), StateError);
    EXPECT_EQ(count("task_progress_logs"), 0);

    // Inside a caller's transaction that fails later, the change goes with it.
    EXPECT_THROW(m_db->transaction([&] {
        // This call has already returned normally when the throw follows, so its work must belong
        // to the outer transaction and not be committed on its own.
        recordProgressChange(*m_db, a.uuid, minutes(5), 1, ProgressLogReason::manualAdjust);
        throw StateError("later step failed");
    }),
                 StateError);
    EXPECT_EQ(storedRow(a.uuid), before);
    EXPECT_EQ(count("task_progress_logs"), 0);

    // A change that commits is told once.
    recordProgressChange(*m_db, a.uuid, minutes(5), 1, ProgressLogReason::manualAdjust);
    // The account update and the log insert together cause one notice. As told was not cleared
    // since, this also shows that the two failures above notified nobody.
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(count("task_progress_logs"), 1);
}

TEST_F(ProgressChanges, LogQueriesNewestFirstAndNarrowedByMode)
{
    const ProgressDebtModel a = addAccount("a", ProgressDebtMode::time);
    const ProgressDebtModel other = addAccount("other", ProgressDebtMode::time);
    QList<Uuid> ids; // oldest first, one minute apart
    for (int i = 0; i < 6; ++i) {
        // Odd indices carry a minute and even ones no duration, while all six carry a count of 1.
        // That is what separates the time mode from the count mode below.
        ids << recordProgressChange(*m_db, a.uuid, i % 2 ? minutes(1) : Duration::zero(), 1,
                                    ProgressLogReason::manualAdjust);
        // Interleaved logs of a second account, which must not appear in the results for the
        // first.
        recordProgressChange(*m_db, other.uuid, minutes(1), 1, ProgressLogReason::manualAdjust);
        m_clock.advanceMicros(60000000);
    }
    // Two logs in the same millisecond still list in the order they were written, newest first.
    ids << recordProgressChange(*m_db, a.uuid, minutes(1), 0, ProgressLogReason::manualAdjust);
    ids << recordProgressChange(*m_db, a.uuid, {}, 1, ProgressLogReason::manualAdjust);

    auto uuids = [](const QList<TaskPgrLogModel> &logs) {
        QList<Uuid> out;
        for (const TaskPgrLogModel &l : logs)
            out << l.uuid;
        return out;
    };
    ProgressRepository r = repo();
    EXPECT_EQ(uuids(r.logsOfAccount(a.uuid)),
              (QList<Uuid>{ids[7], ids[6], ids[5], ids[4], ids[3], ids[2], ids[1], ids[0]}));
    // A log belongs to a mode when its delta for that mode is present and not zero: ids[6] has a
    // duration but a count of 0, and ids[7] has a count but no duration.
    EXPECT_EQ(uuids(progressLogsOf(*m_db, a.uuid, ProgressDebtMode::time)),
              (QList<Uuid>{ids[6], ids[5], ids[3], ids[1]}));
    EXPECT_EQ(uuids(progressLogsOf(*m_db, a.uuid, ProgressDebtMode::count)),
              (QList<Uuid>{ids[7], ids[5], ids[4], ids[3], ids[2], ids[1], ids[0]}));
    EXPECT_TRUE(progressLogsOf(*m_db, a.uuid, ProgressDebtMode::customInt).isEmpty());

    // Since the fifth log: it and the newer ones, then the three newest before it.
    const qint64 since = startMillis + 4 * 60000;
    EXPECT_EQ(uuids(r.recentLogs(a.uuid, since)),
              (QList<Uuid>{ids[7], ids[6], ids[5], ids[4], ids[3], ids[2], ids[1]}));
    EXPECT_EQ(uuids(recentProgressLogs(*m_db, a.uuid, ProgressDebtMode::time, since)),
              (QList<Uuid>{ids[6], ids[5], ids[3], ids[1]}));
    // An hour after the start nothing is recent enough, so only the three newest earlier logs
    // remain.
    EXPECT_EQ(uuids(r.recentLogs(a.uuid, startMillis + 3600000)), (QList<Uuid>{ids[7], ids[6], ids[5]}));
}

TEST_F(ProgressChanges, HistoryStartsAtTheEarlierOfOldestLogAndEarliestTask)
{
    FixedTaskDates noTasks(std::nullopt);
    // An unknown account gives an empty history instead of an error, and the task dates are not
    // even asked for.
    EXPECT_EQ(progressHistory(*m_db, id('x'), "", noTasks), ProgressHistory());
    EXPECT_TRUE(noTasks.m_zones.isEmpty());

    const ProgressDebtModel a = addAccount("a", ProgressDebtMode::customInt);
    EXPECT_EQ(progressHistory(*m_db, a.uuid, "", noTasks), (ProgressHistory{stored(a.uuid), {}, std::nullopt}));

    // 2024-06-01T22:30Z is 2 June in Tokyo; the log matters for the time mode only.
    m_clock.setMillis(1717281000000);
    // Has no whole-number delta, so it is missing from the logs of this customInt account, yet it
    // still sets the start day. If only the listed log counted, the start in Tokyo would be 3 June
    // instead of 2 June.
    recordProgressChange(*m_db, a.uuid, minutes(1), 0, ProgressLogReason::manualAdjust);
    m_clock.advanceMicros(86400000000LL);
    recordProgressChange(*m_db, a.uuid, {}, 0, ProgressLogReason::manualAdjust, std::nullopt, 2);
    const ProgressHistory h = progressHistory(*m_db, a.uuid, "Asia/Tokyo", noTasks);
    EXPECT_EQ(h.account, stored(a.uuid));
    ASSERT_EQ(h.logs.size(), 1);
    EXPECT_EQ(h.logs.first().delta4int, 2);
    EXPECT_EQ(h.startDate, (CivilDate{2024, 6, 2}));
    // The same instant is 18:30 on 1 June in New York, so the start day depends on the zone passed
    // in.
    EXPECT_EQ(progressHistory(*m_db, a.uuid, "America/New_York", noTasks).startDate, (CivilDate{2024, 6, 1}));
    // The three calls for the existing account reached the source with their zone names unchanged,
    // the empty one included.
    EXPECT_EQ(noTasks.m_zones, (QStringList{"", "Asia/Tokyo", "America/New_York"}));

    FixedTaskDates earlier(CivilDate{2024, 5, 20});
    EXPECT_EQ(progressHistory(*m_db, a.uuid, "Asia/Tokyo", earlier).startDate, (CivilDate{2024, 5, 20}));
    FixedTaskDates later(CivilDate{2024, 7, 1});
    EXPECT_EQ(progressHistory(*m_db, a.uuid, "Asia/Tokyo", later).startDate, (CivilDate{2024, 6, 2}));

    const ProgressDebtModel empty = addAccount("empty");
    // Without logs the earliest task day stands alone.
    EXPECT_EQ(progressHistory(*m_db, empty.uuid, "", later).startDate, (CivilDate{2024, 7, 1}));
}

TEST_F(ProgressChanges, DailyLogCleanUp)
{
    MemoryPreferences prefs;
    QList<qint64> cutoffs;
    // Stands in for the deletion and keeps each cutoff, so the test can tell a run that deleted
    // nothing from one that never happened. Logs created exactly at the cutoff stay.
    auto purge = [&](qint64 cutoff) {
        cutoffs << cutoff;
        return m_db->deleteWhere<TaskProgressLog>(Where{"\"created_at\" < ?", {cutoff}});
    };
    const ProgressDebtModel a = addAccount("a");
    const qint64 day = 86400000;
    recordProgressChange(*m_db, a.uuid, {}, 1, ProgressLogReason::manualAdjust); // at start
    m_clock.setMillis(startMillis + 10 * day);
    recordProgressChange(*m_db, a.uuid, {}, 1, ProgressLogReason::manualAdjust);
    m_clock.setMillis(startMillis + 367 * day);

    // Switched off: nothing, not even the stored time.
    EXPECT_EQ(cleanupProgressLogs(prefs, 0, purge), 0);
    EXPECT_FALSE(prefs.contains(lastProgressLogCleanupKey));

    // First run: logs older than 366 days go; the totals stay.
    EXPECT_EQ(cleanupProgressLogs(prefs, 366, purge), 1);
    EXPECT_EQ(cutoffs, (QList<qint64>{startMillis + day}));
    EXPECT_EQ(prefs.getInt(lastProgressLogCleanupKey), startMillis + 367 * day);
    EXPECT_EQ(count("task_progress_logs"), 1);
    EXPECT_EQ(stored(a.uuid).timesSum, 2);

    // 23 hours later: too soon.
    m_clock.advanceMicros(23 * 3600000000LL);
    // With a retention of one day a run would have deleted the log from day 10, so the 0 and the
    // unchanged cutoffs both show that purge was not called.
    EXPECT_EQ(cleanupProgressLogs(prefs, 1, purge), 0);
    EXPECT_EQ(cutoffs.size(), 1);
    // A full day after the last run: it runs again and renews the time.
    m_clock.setMillis(startMillis + 368 * day);
    EXPECT_EQ(cleanupProgressLogs(prefs, 366, purge), 0);
    EXPECT_EQ(cutoffs.size(), 2);
    EXPECT_EQ(prefs.getInt(lastProgressLogCleanupKey), startMillis + 368 * day);

    // A retention beyond the epoch keeps everything.
    m_clock.setMillis(startMillis + 400 * day);
    EXPECT_EQ(cleanupProgressLogs(prefs, std::numeric_limits<qint64>::max(), purge), 0);
    EXPECT_EQ(cutoffs.last(), std::numeric_limits<qint64>::min());
}

TEST_F(ProgressChanges, TaskEditsRecordOnTheirAccounts)
{
    const ProgressDebtModel a = addAccount("A");
    const ProgressDebtModel b = addAccount("B");
    // Takes the newest log, so the account needs at least one. The clock stands still in this
    // test, so the order of writing decides which log is newest.
    auto lastLog = [&](const Uuid &account) { return repo().logsOfAccount(account).first(); };

    // Moved from A to B, with another time taken.
    recordTaskProgressChange(*m_db, linkedTask(a.uuid, minutes(30)), linkedTask(b.uuid, minutes(45)));
    TaskPgrLogModel onA = lastLog(a.uuid);
    TaskPgrLogModel onB = lastLog(b.uuid);
    EXPECT_EQ(onA.reason, ProgressLogReason::taskUnlink);
    EXPECT_EQ(onA.delta4duration, -minutes(30));
    EXPECT_EQ(onA.delta4times, -1);
    EXPECT_EQ(onB.reason, ProgressLogReason::taskLink);
    EXPECT_EQ(onB.delta4duration, minutes(45));
    EXPECT_EQ(onB.delta4times, 1);
    EXPECT_EQ(onB.delta4int, std::nullopt);

    // Only the time taken: the difference.
    recordTaskProgressChange(*m_db, linkedTask(a.uuid, minutes(30)), linkedTask(a.uuid, minutes(45)));
    onA = lastLog(a.uuid);
    EXPECT_EQ(onA.reason, ProgressLogReason::taskDurationChanged);
    // 45 - 30 = 15 minutes on the same account; the task was already counted, so times stays as it
    // is.
    EXPECT_EQ(onA.delta4duration, minutes(15));
    EXPECT_EQ(onA.delta4times, 0);

    // Linked for the first time (no style counts as no time taken); unlinked (the zero id is none).
    recordTaskProgressChange(*m_db, linkedTask(std::nullopt, std::nullopt), linkedTask(b.uuid, std::nullopt));
    // The previous log on B had 45 minutes, so zero proves that a link without time taken still
    // writes a log.
    EXPECT_EQ(lastLog(b.uuid).delta4duration, Duration::zero());
    recordTaskProgressChange(*m_db, linkedTask(b.uuid, minutes(5)), linkedTask(Uuid(), minutes(5)));
    EXPECT_EQ(lastLog(b.uuid).reason, ProgressLogReason::taskUnlink);

    // Nothing to record: no account on either side, or nothing changed.
    const qint64 logs = count("task_progress_logs");
    // The time taken differs here, but with no account on either side there is nowhere to record
    // it.
    recordTaskProgressChange(*m_db, linkedTask(std::nullopt, minutes(30)), linkedTask(Uuid(), minutes(45)));
    recordTaskProgressChange(*m_db, linkedTask(a.uuid, minutes(30)), linkedTask(a.uuid, minutes(30)));
    EXPECT_EQ(count("task_progress_logs"), logs);

    // A relink to an account that is gone records neither side.
    EXPECT_THROW(recordTaskProgressChange(*m_db, linkedTask(a.uuid, minutes(1)), linkedTask(id('x'), minutes(1))),
                 StateError);
    EXPECT_EQ(count("task_progress_logs"), logs);
}
