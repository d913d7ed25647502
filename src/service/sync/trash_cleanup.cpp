#include "service/sync/trash_cleanup.h"

#include "database/dao.h"
#include "platform/clock.h"

#include <algorithm>
#include <limits>

namespace zmk::sync {

TrashCleanupService::TrashCleanupService(db::AppDatabase &database, std::shared_ptr<PreferencesStore> preferences,
                                         qint64 retentionDays)
    : m_database(database), m_preferences(std::move(preferences)), m_retentionDays(retentionDays)
{
}

int TrashCleanupService::cleanupTrash()
{
    if (m_retentionDays <= 0)
        return 0;
    const qint64 now = appClock().nowMillis();
    if (const std::optional<qint64> last = m_preferences->getInt(trashkeys::lastTrashCleanup);
        last && now - *last < trashCleanupIntervalMs)
        return 0;
    // A retention that reaches back beyond what 64 bits count keeps everything: the cut-off stops at the earliest
    // instant instead of wrapping round to one in the future, which would purge the whole trash.
    const __int128 reach = __int128(now) - __int128(m_retentionDays) * trashCleanupIntervalMs;
    const qint64 cutoff = qint64(std::max<__int128>(reach, std::numeric_limits<qint64>::min()));
    const int removedTasks = m_database.taskDao().purgeDeleted(cutoff);
    const int removedPTasks = m_database.potentialTaskDao().purgeDeleted(cutoff);
    const int total = removedTasks + removedPTasks;
    if (total > 0) {
        m_database.globalOrderDao().purgeOrphans();
        m_preferences->setBool(trashkeys::reportPending, true);
    }
    m_preferences->setInt(trashkeys::lastTrashCleanup, now);
    return total;
}

} // namespace zmk::sync
