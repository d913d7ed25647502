/*
 * Works out an account's past readings by starting from the present one and taking back the logs
 * made since. For the series and the sums over days, reasonTargets decides whether a log counts
 * for the balance and whether it counts for the totals. Those functions take logs that are already
 * in memory, while loadProgressDetail fetches them from the database and passes the recent ones on
 * to todaySummary.
 */
#include "progress/progress_history.h"

#include "progress/progress_repository.h"

#include <QHash>
#include <algorithm>

namespace zmk {

namespace {

// progressSeries subtracts log values from this reading, so both must be in the same unit; a total
// in time mode, for example, is in milliseconds.
double presentReading(const ProgressDebtModel &account, SeriesKind kind)
{
    if (kind == SeriesKind::value)
        return ProgressAmount::ofBalance(account).valueFor(account.mode);
    switch (account.mode) {
    case ProgressDebtMode::count:
        return double(account.timesSum);
    case ProgressDebtMode::time:
        return double(account.durationSum);
    case ProgressDebtMode::customInt:
        return double(account.intSum);
    case ProgressDebtMode::customFloat:
        return account.floatSum;
    }
    return 0;
}

// Taking back a log that never moved the reading would shift the values of all earlier days by its
// amount, so such logs are sorted out beforehand.
bool movesKind(const TaskPgrLogModel &log, SeriesKind kind)
{
    const ProgressTargets targets = reasonTargets(log.reason);
    return kind == SeriesKind::value ? targets.balance : targets.totals;
}

} // namespace

CivilDate progressToday(const QString &zoneName)
{
    return DateTime::now(Zone::fromSetting(zoneName)).date();
}

qint64 progressDayStartMillis(const CivilDate &date, const QString &zoneName)
{
    return DateTime::fromCivil(Zone::fromSetting(zoneName), date).epochMillis();
}

QList<ChartPoint> progressSeries(const CivilDate &end, const QList<TaskPgrLogModel> &logs,
                                 const ProgressDebtModel &account, const CivilDate &start, const QString &zoneName,
                                 SeriesKind kind)
{
    const CivilDate today = progressToday(zoneName);
    const double current = presentReading(account, kind);

    // Newest first, so walking the days backwards only ever takes more logs into the running sum.
    QList<TaskPgrLogModel> sorted;
    for (const TaskPgrLogModel &log : logs)
        if (movesKind(log, kind))
            sorted.append(log);
    // The walk below never goes back in this list, so a log out of order could be counted for the
    // wrong days. Sorting here makes the result independent of the order passed in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TaskPgrLogModel &a, const TaskPgrLogModel &b) { return a.createdAt > b.createdAt; });

    const CivilDate first = start.addDays(-1);
    // Both ends count: start 3 March and end 5 March make first 2 March and 4 points. An end
    // before first gives 0 or less, and then the list is empty and neither loop runs.
    const qint64 days = end.daysSinceEpoch() - first.daysSinceEpoch() + 1;
    QList<ChartPoint> points(std::max<qint64>(days, 0));
    double after = 0;
    qsizetype next = 0;
    // The sum in `after` carries over from day to day. With a present balance of 10, a log of +2
    // today and one of +3 yesterday, today reads 10, yesterday 10 - 2 = 8 and the day before 10 -
    // 5 = 5. Today and later days take the present reading as it is.
    for (qint64 i = days - 1; i >= 0; --i) {
        const CivilDate day = first.addDays(i);
        double value = current;
        if (day < today) {
            const qint64 dayEnd = progressDayStartMillis(day.addDays(1), zoneName);
            while (next < sorted.size() && sorted[next].createdAt > dayEnd)
                after += progressValueOf(sorted[next++], account.mode);
            value = current - after;
        }
        points[i] = ChartPoint{day, value, false};
    }
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The edge test must stand first: it keeps i - 1 and i + 1 inside the list. Values 5, 5,
        // 8, 8, 8 get dots at 0, 1, 2 and 4; the one at 3 equals both neighbours.
        const bool edge = i == 0 || i == points.size() - 1;
        points[i].showDot = edge || points[i].value != points[i - 1].value || points[i].value != points[i + 1].value;
    }
    return points;
}

QList<SeriesPoint> dailyCompletedSeries(const CivilDate &end, const QList<TaskPgrLogModel> &logs,
                                        ProgressDebtMode mode, const CivilDate &start, const QString &zoneName)
{
    const Zone zone = Zone::fromSetting(zoneName);
    // A day's entry starts at 0 when its first log is added. Logs outside the range are summed too
    // but not picked up by the loop below, which yields an empty list when start is after end.
    QHash<CivilDate, double> sums;
    for (const TaskPgrLogModel &log : logs)
        if (reasonTargets(log.reason).totals)
            sums[DateTime::fromEpochMillis(log.createdAt, zone).date()] += progressValueOf(log, mode);
    QList<SeriesPoint> points;
    for (CivilDate day = start; day <= end; day = day.addDays(1))
        points.append(SeriesPoint{day, sums.value(day, 0.0)});
    return points;
}

double netChangeOver(const CivilDate &end, const QList<TaskPgrLogModel> &logs, const ProgressDebtModel &account,
                     const CivilDate &start, const QString &zoneName)
{
    const qint64 from = progressDayStartMillis(start, zoneName);
    // For today the upper bound is the present instant, so a log stamped later than now is left
    // out.
    const qint64 to = end == progressToday(zoneName) ? DateTime::now(Zone::fromSetting(zoneName)).epochMillis()
                                                     : progressDayStartMillis(end.addDays(1), zoneName);
    double sum = 0;
    for (const TaskPgrLogModel &log : logs)
        if (reasonTargets(log.reason).balance && log.createdAt > from && log.createdAt <= to)
            sum += progressValueOf(log, account.mode);
    return sum;
}

DayRange defaultDayRange(const std::optional<CivilDate> &historyStart, const CivilDate &today)
{
    // Six days back plus today make seven. A history that began two days ago gives three days, and
    // one that begins after today is cut to today, so the start never passes the end.
    CivilDate start = today.addDays(-6);
    if (historyStart && *historyStart > start)
        start = std::min(*historyStart, today);
    return DayRange{start, today};
}

TodaySummary todaySummary(const QList<TaskPgrLogModel> &logs, ProgressDebtMode mode,
                          const ProgressDebtModel &account, qint64 sinceMillis)
{
    ProgressAmount change;
    for (const TaskPgrLogModel &log : logs) {
        if (log.reason == ProgressLogReason::planned || log.createdAt < sinceMillis)
            continue;
        change = change.plus(ProgressAmount{log.delta4duration, log.delta4times, log.delta4int.value_or(0),
                                            log.delta4float.value_or(0.0)});
    }
    // With a balance of 30 min and logs of +50 min and -10 min since the start, the change is 40
    // min and the initial balance -10 min.
    return TodaySummary{mode, ProgressAmount::ofBalance(account).minus(change), change};
}

ProgressDetail loadProgressDetail(db::AppDatabase &db, const ProgressDebtModel &loaded, ProgressDebtMode mode,
                                  const QString &zoneName, TaskDateSource &tasks)
{
    // One instant serves both the query and the summary, so they split the day at the same point.
    // The older logs in recentLogs do not disturb the summary, which skips what was created before
    // it.
    const qint64 since = progressDayStartMillis(progressToday(zoneName), zoneName);
    ProgressDetail detail;
    detail.recentLogs = recentProgressLogs(db, loaded.uuid, mode, since);
    detail.history = progressHistory(db, loaded.uuid, zoneName, tasks);
    detail.summary = todaySummary(detail.recentLogs, mode, loaded, since);
    return detail;
}

} // namespace zmk
