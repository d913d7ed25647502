#pragma once

// Recording changes of progress accounts and reading their logs: the one write path through which tasks, day
// generation, the account page and sync's callers change a balance or a total.

#include "database/app_database.h"
#include "model/date_time.h"
#include "model/progress.h"
#include "platform/preferences.h"
#include "progress/progress_values.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

// Applies a change to the account and writes its log in one transaction, the readings moved chosen by the
// reason (reasonTargets). Every delta is applied whatever the account's mode and direction; nothing bounds the
// results. StateError when the account does not exist; then nothing is written. Returns the log's uuid.
Uuid recordProgressChange(db::AppDatabase &db, const Uuid &progressId, Duration durationDelta, qint64 timesDelta,
                          ProgressLogReason reason, std::optional<double> floatDelta = std::nullopt,
                          std::optional<qint64> intDelta = std::nullopt);

// The account's logs, newest first, that matter for the mode (logMattersForMode).
QList<TaskPgrLogModel> progressLogsOf(db::AppDatabase &db, const Uuid &progressId, ProgressDebtMode mode);
// The recent logs (ProgressRepository::recentLogs) that matter for the mode.
QList<TaskPgrLogModel> recentProgressLogs(db::AppDatabase &db, const Uuid &progressId, ProgressDebtMode mode,
                                          qint64 sinceMillis);

// The earliest day with a task that is not deleted, in the named zone (the device's zone when empty); none
// without such tasks. The task store implements it.
class TaskDateSource
{
public:
    virtual ~TaskDateSource() = default;
    virtual std::optional<CivilDate> earliestTaskDate(const QString &zoneName) = 0;
};

// One account's history as its pages load it. The empty history has no account, no logs and no start date.
struct ProgressHistory
{
    std::optional<ProgressDebtModel> account;
    // The logs that matter for the account's mode, newest first.
    QList<TaskPgrLogModel> logs;
    // The first day the history covers: the earlier of the day of the account's oldest log (any mode) and the
    // earliest task day.
    std::optional<CivilDate> startDate;
    ZMK_RECORD(ProgressHistory, account, logs, startDate)
};

// The history of the account; days are taken in the named zone (the device's zone when the name is empty). A
// missing account gives the empty history without asking for the earliest task day.
ProgressHistory progressHistory(db::AppDatabase &db, const Uuid &progressId, const QString &zoneName,
                                TaskDateSource &tasks);

// The preference that holds the time of the last log clean-up (milliseconds since the epoch).
inline constexpr auto lastProgressLogCleanupKey = "last_progress_log_cleanup";

// The daily clean-up of old logs, run at start-up: with a retention above 0 days and a full day (86,400,000 ms)
// since the last clean-up (or none yet), deletes through `purgeBefore` every log created before now minus the
// retention, stores now under "last_progress_log_cleanup" and returns the number deleted; otherwise does nothing
// and returns 0. Only logs go; balances and totals stay.
int cleanupProgressLogs(PreferencesStore &preferences, qint64 retentionDays,
                        const std::function<int(qint64 cutoffMillis)> &purgeBefore);

// The clean-up of old logs on one database and preferences store with the settings' retention
// (`cleanupProgressLogsProvider` makes it; start-up runs it once).
class ProgressLogCleanupService
{
public:
    ProgressLogCleanupService(db::AppDatabase &database, std::shared_ptr<PreferencesStore> preferences,
                              qint64 logCleanupDays)
        : m_database(database), m_preferences(std::move(preferences)), m_logCleanupDays(logCleanupDays)
    {}

    // cleanupProgressLogs through the database's ProgressLogDao::purgeBefore; the number of logs deleted.
    int cleanupProgressLogs();

private:
    db::AppDatabase &m_database;
    std::shared_ptr<PreferencesStore> m_preferences;
    qint64 m_logCleanupDays;
};

} // namespace zmk
