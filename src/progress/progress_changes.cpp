/*
 * Records account changes through ProgressRepository, reads logs back filtered by mode, and purges
 * old logs with a full day between runs. A history takes its start date from the unfiltered logs,
 * so a log the mode hides still counts. The clean-up keeps the time of its last run in the
 * preferences.
 */
#include "progress/progress_changes.h"

#include "database/dao.h"

#include "platform/clock.h"
#include "progress/progress_repository.h"

#include <algorithm>
#include <limits>

namespace zmk {

namespace {
constexpr qint64 dayMillis = 86400000;
} // namespace

Uuid recordProgressChange(db::AppDatabase &db, const Uuid &progressId, Duration durationDelta, qint64 timesDelta,
                          ProgressLogReason reason, std::optional<double> floatDelta, std::optional<qint64> intDelta)
{
    // The braces take the whole-number delta before the decimal one, the reverse of this
    // function's parameters.
    return ProgressRepository(db).addLogInTransaction(reasonTargets(reason), progressId,
                                                      {durationDelta, timesDelta, intDelta, floatDelta}, reason);
}

QList<TaskPgrLogModel> progressLogsOf(db::AppDatabase &db, const Uuid &progressId, ProgressDebtMode mode)
{
    return logsMatteringForMode(ProgressRepository(db).logsOfAccount(progressId), mode);
}

QList<TaskPgrLogModel> recentProgressLogs(db::AppDatabase &db, const Uuid &progressId, ProgressDebtMode mode,
                                          qint64 sinceMillis)
{
    return logsMatteringForMode(ProgressRepository(db).recentLogs(progressId, sinceMillis), mode);
}

ProgressHistory progressHistory(db::AppDatabase &db, const Uuid &progressId, const QString &zoneName,
                                TaskDateSource &tasks)
{
    ProgressRepository repository(db);
    ProgressHistory history;
    history.account = repository.findByUuid(progressId);
    if (!history.account)
        return history;
    const QList<TaskPgrLogModel> all = repository.logsOfAccount(progressId);
    history.logs = logsMatteringForMode(all, history.account->mode);
    // Logs come newest first, so the last one is the oldest.
    if (!all.isEmpty())
        history.startDate = DateTime::fromEpochMillis(all.last().createdAt, Zone::fromSetting(zoneName)).date();
    const std::optional<CivilDate> earliest = tasks.earliestTaskDate(zoneName);
    if (earliest && (!history.startDate || *earliest < *history.startDate))
        history.startDate = earliest;
    return history;
}

int cleanupProgressLogs(PreferencesStore &preferences, qint64 retentionDays,
                        const std::function<int(qint64 cutoffMillis)> &purgeBefore)
{
    if (retentionDays <= 0)
        return 0;
    const qint64 now = appClock().nowMillis();
    const QString key = QString::fromLatin1(lastProgressLogCleanupKey);
    // A gap of exactly 86,400,000 ms already lets the clean-up run.
    if (const std::optional<qint64> last = preferences.getInt(key); last && now - *last < dayMillis)
        return 0;
    // A retention longer than the epoch reaches back keeps every log (no overflow).
    const __int128 cutoff = __int128(now) - __int128(retentionDays) * dayMillis;
    // The clamp must come before the narrowing to qint64, which could not hold a smaller value. A
    // retention of 30 days puts the cutoff 2,592,000,000 ms before now.
    const int deleted = purgeBefore(qint64(std::max<__int128>(cutoff, std::numeric_limits<qint64>::min())));
    // Stored only after the purge has returned, so a purge that throws is tried again on the next
    // call.
    preferences.setInt(key, now);
    return deleted;
}

int ProgressLogCleanupService::cleanupProgressLogs()
{
    // The `zmk::` is needed because this method's name hides the free function.
    return zmk::cleanupProgressLogs(*m_preferences, m_logCleanupDays,
                                    [this](qint64 cutoff) { return m_database.progressLogDao().purgeBefore(cutoff); });
}

} // namespace zmk
