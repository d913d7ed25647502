#pragma once

// The daily trash clean-up: tasks and plan-proposed tasks that have been deleted for longer than the user's
// retention are removed for good, on this device only (the removal is no change that sync sends). When it removed
// something, the orphaned order rows go too and the earliest-deleted report becomes pending: the next start of the
// sync client tells the server which deleted task is now the oldest one kept here, so that it can free older data.

#include "database/app_database.h"
#include "platform/preferences.h"

#include <QString>
#include <memory>

namespace zmk::sync {

namespace trashkeys {
// Epoch milliseconds of the last clean-up that got past the daily check.
inline const QString lastTrashCleanup = QStringLiteral("last_trash_cleanup");
// Whether a clean-up removed rows that the server has not been told of yet.
inline const QString reportPending = QStringLiteral("zmkSyncReportEarliestDeletedPending");
} // namespace trashkeys

inline constexpr qint64 trashCleanupIntervalMs = 86'400'000;

class TrashCleanupService
{
public:
    // The database must outlive the service; the retention is the settings' at the time the service is made.
    TrashCleanupService(db::AppDatabase &database, std::shared_ptr<PreferencesStore> preferences,
                        qint64 retentionDays);

    // Runs at most once per 24 hours, and never with a retention of 0 or less: removes the tasks and potential
    // tasks deleted before now minus the retention, with their order rows; returns how many rows went (0 when it
    // did not run). A failed purge raises before the run is stored, so the next daily run tries again.
    int cleanupTrash();

    qint64 retentionDays() const { return m_retentionDays; }

private:
    db::AppDatabase &m_database;
    std::shared_ptr<PreferencesStore> m_preferences;
    qint64 m_retentionDays;
};

} // namespace zmk::sync
