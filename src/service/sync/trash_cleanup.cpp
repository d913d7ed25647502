#include "service/sync/trash_cleanup.h"

#include "database/dao.h"
#include "platform/clock.h"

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
    const qint64 cutoff = now - m_retentionDays * trashCleanupIntervalMs;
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
