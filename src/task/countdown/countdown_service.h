#pragma once

#include "task/countdown/synced_key_marker.h"
#include "task/countdown/task_countdown.h"

#include <QList>
#include <QSet>
#include <QString>
#include <memory>

namespace zmk {

class PreferencesStore;

// The message of every use of the countdown service before it was created.
inline const QString countdownServiceNotInitialized =
    QStringLiteral("CountdownService not initialized. Call CountdownService.init() first.");

// The older stored form kept one record per key under keys beginning with this.
inline const QString legacyCountdownKeyPrefix = QStringLiteral("countdown_");

// Every task timer of the context, keyed by task uuid in insertion order, kept in the preferences store
// as a list of JSON texts under "zmkTaskCountdowns". Records are read on first use and the whole list is
// written after every change. Listeners learn when the set of active timers changes or was reloaded.
//
// One instance serves the application (init); a background context makes its own (create), so the two
// never share a record in memory.
class CountdownService : public std::enable_shared_from_this<CountdownService>
{
public:
    using Listener = ListenerList::Listener;

    // Creates the context's instance on `store` unless one exists; a second call does nothing.
    static CountdownService &init(PreferencesStore &store, SyncedKeySetup setup = {});
    // The instance; the StateError countdownServiceNotInitialized before init.
    static CountdownService &instance();
    static CountdownService *tryInstance();
    // Drops the instance (a context that ends; tests simulating a restart).
    static void reset();
    // A service that is not the context's instance (a background entry point's own).
    static std::shared_ptr<CountdownService> create(PreferencesStore &store, SyncedKeySetup setup = {});

    // Reads the stored records, on the first call only.
    void ensureLoaded();
    CountdownPtr getCountdown(const Uuid &taskUuid);
    // Records neither unused nor ended, in map order.
    QList<CountdownPtr> activeCountdowns();
    QList<CountdownPtr> countdowns();
    // Stores the record under its task (in the place of an earlier one), makes it persist through this
    // service, tells listeners when the task gained or lost its active timer, and writes the list.
    void saveCountdown(const CountdownPtr &record);
    // Removes the task's record and writes the list (also when there was none).
    void removeCountdown(const Uuid &taskUuid);
    // Makes the record persist through this service, unless it already persists somewhere.
    void attachListener(TaskCountdown &record);
    // Forgets every record and reads the store again (after sync wrote it); tells listeners.
    void reload();
    // Writes every record, in map order, then marks the key changed for sync.
    void persist();
    // Removes the ended records and writes the list; writes nothing when there are none.
    void purgeEnded();
    // Countdowns that reached zero while nobody watched them: each inProgress record with nothing
    // remaining stops at its target (paused) or goes on counting up, per its shouldAutoContinue. Each is
    // returned once: afterwards it is no longer inProgress.
    QList<CountdownPtr> handleExpiredCountdowns();
    // Puts the end notification of every running countdown back on the notification service's timers,
    // under its countdown id (at start-up, once the notification service is configured, and after a
    // reload). A notification armed earlier by this service for a countdown no longer running is
    // withdrawn. Returns the ids armed.
    QList<qint32> rearmEndNotifications();

    int addListener(Listener listener) { return m_listeners.add(std::move(listener)); }
    void removeListener(int id) { m_listeners.remove(id); }

private:
    CountdownService(PreferencesStore &store, SyncedKeySetup setup);
    qsizetype indexOf(const Uuid &taskUuid) const;
    bool hasActive(const Uuid &taskUuid) const;
    // Puts a record into the map, in the place of the task's earlier one, and makes it persist here.
    void put(const CountdownPtr &record);
    void migrateLegacyKeys();
    void reportUnreadable(const QString &where, const std::exception &error);
    // Reads one stored text as a record; raises when it cannot be read.
    static CountdownPtr readStored(const QString &text);

    PreferencesStore &m_store;
    SyncedKeySetup m_setup;
    QList<CountdownPtr> m_countdowns;
    bool m_loaded = false;
    // Whether this service keeps end notifications armed, and the ids it armed.
    bool m_keepsNotificationsArmed = false;
    QSet<qint32> m_armed;
    ListenerList m_listeners;
};

// The handling of expired countdowns as the day view reaches it (through its provider): made on the
// context's instance, so making one before CountdownService.init raises its StateError.
class ExpiredCountdownHandler
{
public:
    ExpiredCountdownHandler() : m_service(CountdownService::instance()) {}
    QList<CountdownPtr> handleExpiredCountdowns() { return m_service.handleExpiredCountdowns(); }

private:
    CountdownService &m_service;
};

// The end notification of a countdown (never of a count-up): due when the remaining time runs out, titled
// with the record's name, with its detail as body and the task's payload, under its countdown id. None, and
// nothing scheduled, when the record has no remaining time.
std::optional<qint32> scheduleCountdownEndNotification(const TaskCountdown &record);
// Withdraws a countdown's end notification.
void cancelCountdownEndNotification(const Uuid &taskUuid);

} // namespace zmk
