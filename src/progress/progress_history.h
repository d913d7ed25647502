#pragma once

// How an account developed: its balance and totals at the end of each day, what was completed per day, the net
// change over a range of days, and the summary of today on the account page. Day boundaries are local midnights
// in the named zone (the device's zone when the name is empty), so a day of 23 or 25 hours sums all its logs.

#include "database/app_database.h"
#include "model/date_time.h"
#include "model/day_range.h"
#include "model/progress.h"
#include "progress/progress_changes.h"
#include "progress/progress_values.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// Which readings a series follows: the balance (`value`) or the totals (`total`).
enum class SeriesKind { value, total };

struct SeriesPoint
{
    CivilDate date;
    double value = 0;
    ZMK_RECORD(SeriesPoint, date, value)
};

// A point of a line chart; the chart draws a dot where `showDot` is set.
struct ChartPoint
{
    CivilDate date;
    double value = 0;
    bool showDot = false;
    ZMK_RECORD(ChartPoint, date, value, showDot)
};

// Today in the named zone.
CivilDate progressToday(const QString &zoneName);
// The milliseconds since the epoch of the local midnight that starts the date in the named zone.
qint64 progressDayStartMillis(const CivilDate &date, const QString &zoneName);

// The reading of the kind at the end of each day: the day before `start`, then every day up to `end`; today's is
// the account's present reading, an earlier day's the present reading minus the logs created strictly after the
// midnight that ends it. `logs` are newest first (as ProgressHistory holds them); one pass over them. A dot stands
// at both ends and wherever the value differs from a neighbour.
QList<ChartPoint> progressSeries(const CivilDate &end, const QList<TaskPgrLogModel> &logs,
                                 const ProgressDebtModel &account, const CivilDate &start, const QString &zoneName,
                                 SeriesKind kind = SeriesKind::value);
// The sum per day of the logs that move the totals, for every day from `start` to `end` (0 for a day without).
QList<SeriesPoint> dailyCompletedSeries(const CivilDate &end, const QList<TaskPgrLogModel> &logs,
                                        ProgressDebtMode mode, const CivilDate &start, const QString &zoneName);
// The sum of the logs that move the balance created after the midnight that starts `start` and not after the end
// instant (now when `end` is today, else the midnight that ends `end`).
double netChangeOver(const CivilDate &end, const QList<TaskPgrLogModel> &logs, const ProgressDebtModel &account,
                     const CivilDate &start, const QString &zoneName);
// The last seven days up to today, starting later at the history's start date.
DayRange defaultDayRange(const std::optional<CivilDate> &historyStart, const CivilDate &today);

// Where the account stood at the start of today and how much it changed since.
struct TodaySummary
{
    ProgressDebtMode mode = ProgressDebtMode::time;
    ProgressAmount initial;
    ProgressAmount change;
    ZMK_RECORD(TodaySummary, mode, initial, change)
};

// `change`: the logs created at or after `sinceMillis` whose reason is not `planned`, field by field; `initial`:
// the account's balance minus the change.
TodaySummary todaySummary(const QList<TaskPgrLogModel> &logs, ProgressDebtMode mode,
                          const ProgressDebtModel &account, qint64 sinceMillis);

// The data of the account page's recent changes.
struct ProgressDetail
{
    ProgressHistory history;
    QList<TaskPgrLogModel> recentLogs;
    TodaySummary summary;
    ZMK_RECORD(ProgressDetail, history, recentLogs, summary)
};

// Loads the recent changes of the stored account `loaded` for the edited mode: today's logs and the three
// newest older ones that matter for the mode, the history, and today's summary (today taken in the named zone).
ProgressDetail loadProgressDetail(db::AppDatabase &db, const ProgressDebtModel &loaded, ProgressDebtMode mode,
                                  const QString &zoneName, TaskDateSource &tasks);

} // namespace zmk
