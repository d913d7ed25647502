/*
 * Checks how the history of an account is rebuilt from its present state and its logs: day-by-day
 * series for a chart, net changes over a range, today's summary and the data of the detail page.
 * Past values are not stored; they follow from the current balance or total by taking back the
 * logs, newest first. Most tests therefore hand over an account, a list of logs and a time zone
 * that decides where a day begins. Only the last one reads its logs from the database.
 */
#include "progress/progress_history.h"
#include "progress_fixture.h"

using namespace zmk;
using namespace std::chrono;

namespace {

// Fixed clock: 2024-06-01 10:00 UTC.
const QString utc = QStringLiteral("UTC");

// Civil time in the zone, turned into milliseconds since the epoch, the unit of createdAt.
qint64 at(int y, int m, int d, int h = 0, int min = 0, const QString &zone = utc)
{
    return DateTime::fromCivil(Zone::fromSetting(zone), y, m, d, h, min).epochMillis();
}

TaskPgrLogModel countLog(qint64 times, qint64 createdAt, ProgressLogReason reason = ProgressLogReason::manualAdjust)
{
    TaskPgrLogModel log;
    log.delta4times = times;
    log.reason = reason;
    log.createdAt = createdAt;
    return log;
}

// The state after all logs have been applied, that is the right-hand end of a series.
ProgressDebtModel countAccount(qint64 balance, qint64 total)
{
    ProgressDebtModel a;
    a.mode = ProgressDebtMode::count;
    a.times = balance;
    a.timesSum = total;
    return a;
}

// Drops dates and dots, for tests that compare the course of the values only.
QList<double> values(const QList<ChartPoint> &points)
{
    QList<double> out;
    for (const ChartPoint &p : points)
        out << p.value;
    return out;
}

} // namespace

class ProgressHistoryTest : public ProgressTest
{};

TEST_F(ProgressHistoryTest, DefaultRangeIsTheLastWeekOrFromTheHistoryStart)
{
    const CivilDate today{2024, 6, 1};
    // Both ends count, so 26 May to 1 June are seven days. A history that starts later, on 30 May,
    // shortens the range; one that starts earlier does not lengthen it.
    EXPECT_EQ(defaultDayRange(std::nullopt, today), (DayRange{{2024, 5, 26}, today}));
    EXPECT_EQ(defaultDayRange(CivilDate{2024, 5, 30}, today), (DayRange{{2024, 5, 30}, today}));
    EXPECT_EQ(defaultDayRange(CivilDate{2023, 1, 1}, today), (DayRange{{2024, 5, 26}, today}));
}

TEST_F(ProgressHistoryTest, SeriesWithoutLogsIsFlatWithDotsAtTheEnds)
{
    const QList<ChartPoint> points =
        progressSeries({2024, 6, 1}, {}, countAccount(4, 9), {2024, 5, 26}, utc);
    // Seven days and one point before them, dated 25 May, which holds the value the range starts
    // from.
    ASSERT_EQ(points.size(), 8);
    EXPECT_EQ(points.first().date, (CivilDate{2024, 5, 25}));
    for (qsizetype i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].value, 4);
        EXPECT_EQ(points[i].showDot, i == 0 || i == points.size() - 1) << i;
    }
}

TEST_F(ProgressHistoryTest, PlannedMovesTotalsAndTransferMovesBalance)
{
    // Newest first.
    const QList<TaskPgrLogModel> logs{countLog(2, at(2024, 5, 31, 12), ProgressLogReason::planned),
                                      countLog(3, at(2024, 5, 30, 12), ProgressLogReason::transfer)};
    const ProgressDebtModel account = countAccount(10, 20);
    // From 10 backwards: the planned 2 leave the balance alone and the transfer of 3 on 30 May is
    // taken back, so 29 May shows 10 - 3 = 7.
    EXPECT_EQ(values(progressSeries({2024, 6, 1}, logs, account, {2024, 5, 30}, utc)),
              (QList<double>{7, 10, 10, 10}));
    // For the total it is the other way round: the planned 2 on 31 May are taken back, 20 - 2 =
    // 18, and the transfer changes nothing.
    EXPECT_EQ(values(progressSeries({2024, 6, 1}, logs, account, {2024, 5, 30}, utc, SeriesKind::total)),
              (QList<double>{18, 18, 20, 20}));
    // The daily amounts follow the totals: the planned 2 appear on their day, the transfer does
    // not. There is no leading extra day here.
    const QList<SeriesPoint> daily = dailyCompletedSeries({2024, 6, 1}, logs, ProgressDebtMode::count, {2024, 5, 30}, utc);
    EXPECT_EQ(daily, (QList<SeriesPoint>{{{2024, 5, 30}, 0}, {{2024, 5, 31}, 2}, {{2024, 6, 1}, 0}}));
    EXPECT_EQ(netChangeOver({2024, 6, 1}, logs, account, {2024, 5, 30}, utc), 3);
    // Starting a day later leaves the transfer of 30 May outside the range, and the planned change
    // never counts.
    EXPECT_EQ(netChangeOver({2024, 6, 1}, logs, account, {2024, 5, 31}, utc), 0);

    // The dots stand at the ends of the flat stretch only.
    const QList<ChartPoint> points = progressSeries({2024, 6, 1}, logs, account, {2024, 5, 30}, utc);
    // The values are 7, 10, 10, 10. Only the third point has the same value on both sides and can
    // go without a dot.
    EXPECT_EQ((QList<bool>{points[0].showDot, points[1].showDot, points[2].showDot, points[3].showDot}),
              (QList<bool>{true, true, false, true}));
}

TEST_F(ProgressHistoryTest, NetChangeBoundaries)
{
    const ProgressDebtModel account = countAccount(0, 0);
    const CivilDate start{2024, 5, 30};
    const CivilDate end{2024, 5, 31};
    // At the starting midnight: not counted; at the end instant (the midnight ending the last day): counted.
    EXPECT_EQ(netChangeOver(end, {countLog(1, at(2024, 5, 30))}, account, start, utc), 0);
    EXPECT_EQ(netChangeOver(end, {countLog(1, at(2024, 6, 1))}, account, start, utc), 1);
    EXPECT_EQ(netChangeOver(end, {countLog(1, at(2024, 6, 1) + 1)}, account, start, utc), 0);
    // A range ending before today counts up to the end of its last day.
    EXPECT_EQ(netChangeOver(end, {countLog(1, at(2024, 5, 31, 23, 59))}, account, start, utc), 1);
}

TEST_F(ProgressHistoryTest, DaysAcrossADaylightSavingChangeInANamedZone)
{
    // Berlin moved to summer time on 31 March 2024: that day has 23 hours.
    const QString berlin = QStringLiteral("Europe/Berlin");
    // Half past midnight in Berlin is still 23:30 on 30 March in UTC, so grouping by UTC days
    // would split the two logs. By local days both belong to 31 March.
    const QList<TaskPgrLogModel> logs{countLog(1, at(2024, 3, 31, 23, 30, berlin)),
                                      countLog(1, at(2024, 3, 31, 0, 30, berlin))};
    const QList<SeriesPoint> daily =
        dailyCompletedSeries({2024, 4, 1}, logs, ProgressDebtMode::count, {2024, 3, 30}, berlin);
    EXPECT_EQ(daily, (QList<SeriesPoint>{{{2024, 3, 30}, 0}, {{2024, 3, 31}, 2}, {{2024, 4, 1}, 0}}));
    // 5 - 2 = 3 for the day before the change of clocks, then 5 twice.
    EXPECT_EQ(values(progressSeries({2024, 4, 1}, logs, countAccount(5, 5), {2024, 3, 31}, berlin)),
              (QList<double>{3, 5, 5}));
}

TEST_F(ProgressHistoryTest, TodaySummaryTable)
{
    const qint64 since = at(2024, 6, 1);
    const ProgressDebtModel account = countAccount(10, 0);
    struct Case
    {
        const char *name;
        QList<TaskPgrLogModel> logs;
        qint64 change;
    };
    // Unlike the start of a range in netChangeOver, today's midnight is included: a log at exactly
    // that instant counts, one a millisecond earlier does not.
    const QList<Case> cases{
        {"no log today", {countLog(4, since - 5000)}, 0},
        {"planned left out", {countLog(4, since + 1, ProgressLogReason::planned)}, 0},
        {"transfer counted", {countLog(-3, since + 1, ProgressLogReason::transfer)}, -3},
        {"1 ms before midnight", {countLog(4, since - 1)}, 0},
        {"at midnight", {countLog(4, since)}, 4},
    };
    for (const Case &c : cases) {
        const TodaySummary s = todaySummary(c.logs, ProgressDebtMode::count, account, since);
        EXPECT_EQ(s.change.times, c.change) << c.name;
        // The value the day began with is the balance less today's change: 10 - 4 = 6, and for the
        // transfer of -3 it is 10 + 3 = 13.
        EXPECT_EQ(s.initial.times, 10 - c.change) << c.name;
        EXPECT_EQ(s.mode, ProgressDebtMode::count) << c.name;
    }
}

TEST_F(ProgressHistoryTest, DetailListsTodayAndThreeOlderLogsThatMatter)
{
    const ProgressDebtModel a = addAccount("Reading");
    // Five older changes, one of today and one duration-only change that does not matter for a count account.
    for (int i = 5; i >= 1; --i) {
        // The clock takes microseconds, hence the factor 1000. Going from five days back to one
        // keeps the logs in the order of time.
        m_clock.setMicros((startMillis - i * 86'400'000LL) * 1000);
        recordProgressChange(*m_db, a.uuid, {}, 1, ProgressLogReason::manualAdjust);
    }
    m_clock.setMicros(startMillis * 1000);
    recordProgressChange(*m_db, a.uuid, {}, 2, ProgressLogReason::manualAdjust);
    recordProgressChange(*m_db, a.uuid, minutes(5), 0, ProgressLogReason::manualAdjust);

    // Without any task date, the start of the history can come from the logs alone.
    struct NoTasks : TaskDateSource
    {
        std::optional<CivilDate> earliestTaskDate(const QString &) override { return std::nullopt; }
    } tasks;
    const ProgressDetail d = loadProgressDetail(*m_db, stored(a.uuid), ProgressDebtMode::count, utc, tasks);
    // Today's change of 2 and the three latest of the five older ones; today's duration-only entry
    // is left out.
    ASSERT_EQ(d.recentLogs.size(), 4);
    EXPECT_EQ(d.recentLogs.first().delta4times, 2);
    EXPECT_EQ(d.summary.change.times, 2);
    // The 5 minutes recorded today do not show up either, as the summary covers the count mode
    // only.
    EXPECT_EQ(d.summary.change.duration, Duration(0));
    // 5 + 2 = 7 are stored, so the day began with 5.
    EXPECT_EQ(d.summary.initial.times, stored(a.uuid).times - 2);
    ASSERT_TRUE(d.history.account);
    // Five days before 1 June, the day of the oldest log, although that log is not among the
    // recent ones.
    EXPECT_EQ(d.history.startDate, (CivilDate{2024, 5, 27}));
}
