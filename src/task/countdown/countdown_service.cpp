/*
 * Keeps the task timers of one context in memory and mirrors them to the preferences store. The
 * service's own calls load the stored list on demand and then read or change it. A transition made
 * directly on a record returns here through its persist callback, so both paths end in persist(),
 * which writes the whole list. Expired timers and end notifications are worked out from the same
 * list, and the free functions at the end derive the due time and id of a notification.
 */
#include "task/countdown/countdown_service.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "service/notification_payload.h"
#include "service/notification_service.h"
#include "task/countdown/synced_key_marker.h"

namespace zmk {

namespace {

const QString kLogKey = QStringLiteral("countdown");

std::shared_ptr<CountdownService> g_instance;

} // namespace

CountdownService::CountdownService(PreferencesStore &store, SyncedKeySetup setup) : m_store(store), m_setup(setup) {}

CountdownService &CountdownService::init(PreferencesStore &store, SyncedKeySetup setup)
{
    if (!g_instance)
        g_instance = create(store, setup);
    return *g_instance;
}

CountdownService &CountdownService::instance()
{
    if (!g_instance)
        throw StateError(countdownServiceNotInitialized);
    return *g_instance;
}

CountdownService *CountdownService::tryInstance()
{
    return g_instance.get();
}

void CountdownService::reset()
{
    g_instance.reset();
}

std::shared_ptr<CountdownService> CountdownService::create(PreferencesStore &store, SyncedKeySetup setup)
{
    // The constructor is private, so make_shared cannot call it. The service must be owned by a
    // shared_ptr, because attachListener() relies on weak_from_this().
    return std::shared_ptr<CountdownService>(new CountdownService(store, setup));
}

qsizetype CountdownService::indexOf(const Uuid &taskUuid) const
{
    // At most one record per task is in the list, since put() replaces by uuid, so the first match
    // is the only one.
    for (qsizetype i = 0; i < m_countdowns.size(); ++i)
        if (m_countdowns[i]->taskUuid() == taskUuid)
            return i;
    return -1;
}

bool CountdownService::hasActive(const Uuid &taskUuid) const
{
    const qsizetype i = indexOf(taskUuid);
    return i >= 0 && m_countdowns[i]->isActive();
}

void CountdownService::put(const CountdownPtr &record)
{
    const qsizetype i = indexOf(record->taskUuid());
    if (i >= 0)
        m_countdowns[i] = record;
    else
        m_countdowns << record;
    // A replaced record keeps its callback, but persist() writes only the list, so its values no
    // longer reach the store.
    attachListener(*record);
}

void CountdownService::reportUnreadable(const QString &where, const std::exception &error)
{
    // The message names the field and the kind found, never the stored text (a name may be private).
    if (m_setup.logger)
        m_setup.logger->warning(QStringLiteral("Skipped an unreadable stored countdown (%1): %2")
                                    .arg(where, QString::fromUtf8(error.what())),
                                kLogKey);
}

CountdownPtr CountdownService::readStored(const QString &text)
{
    const Json map = parseJson(text);
    if (!map.is_object())
        throw FormatError(QStringLiteral("A stored countdown must be a JSON object"));
    return TaskCountdown::fromJson(map);
}

void CountdownService::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const std::optional<QStringList> texts = m_store.getStringList(taskCountdownsKey);
    // An absent list is not an empty one: only absence starts the migration.
    if (!texts) {
        migrateLegacyKeys();
        return;
    }
    // One unreadable record is skipped and reported; the others load. The next write leaves it out.
    for (qsizetype i = 0; i < texts->size(); ++i) {
        try {
            // When two entries name the same task, the later one takes the earlier one's place.
            put(readStored(texts->at(i)));
        } catch (const std::exception &e) {
            reportUnreadable(QStringLiteral("entry %1 of %2").arg(i + 1).arg(texts->size()), e);
        }
    }
}

void CountdownService::migrateLegacyKeys()
{
    QStringList legacy;
    // The keys are collected first because the loop below removes them from the store.
    for (const QString &key : m_store.keys())
        if (key.startsWith(legacyCountdownKeyPrefix))
            legacy << key;
    // Without old keys no list is created, so this search repeats at each load until something is
    // first written.
    if (legacy.isEmpty())
        return;
    for (const QString &key : legacy) {
        if (const std::optional<QString> text = m_store.getString(key)) {
            try {
                put(readStored(*text));
            } catch (const std::exception &e) {
                reportUnreadable(key, e);
            }
        }
        m_store.remove(key);
    }
    // Creates the list (empty when nothing could be read), so that the migration never runs again.
    persist();
}

CountdownPtr CountdownService::getCountdown(const Uuid &taskUuid)
{
    ensureLoaded();
    const qsizetype i = indexOf(taskUuid);
    return i >= 0 ? m_countdowns[i] : nullptr;
}

QList<CountdownPtr> CountdownService::activeCountdowns()
{
    ensureLoaded();
    QList<CountdownPtr> out;
    for (const CountdownPtr &c : std::as_const(m_countdowns))
        if (c->isActive())
            out << c;
    return out;
}

QList<CountdownPtr> CountdownService::countdowns()
{
    ensureLoaded();
    return m_countdowns;
}

void CountdownService::saveCountdown(const CountdownPtr &record)
{
    ensureLoaded();
    // Asked before put(), which would replace the record being compared. Swapping one active timer
    // for another tells no listener.
    const bool wasActive = hasActive(record->taskUuid());
    put(record);
    if (wasActive != record->isActive())
        m_listeners.notify();
    persist();
}

void CountdownService::removeCountdown(const Uuid &taskUuid)
{
    ensureLoaded();
    const qsizetype i = indexOf(taskUuid);
    bool wasActive = false;
    if (i >= 0) {
        // Read before removal, since the list may hold the last reference to the record.
        wasActive = m_countdowns[i]->isActive();
        m_countdowns.removeAt(i);
    }
    if (wasActive)
        m_listeners.notify();
    persist();
}

void CountdownService::attachListener(TaskCountdown &record)
{
    if (record.hasPersistCallback())
        return;
    // A record may outlive its service (a panel still open in a test's restart): then it persists nowhere.
    std::weak_ptr<CountdownService> self = weak_from_this();
    // The list owns the record and the record owns this callback, so capturing a shared_ptr would
    // form a cycle that keeps both alive.
    record.setPersistCallback([self] {
        if (const auto service = self.lock())
            service->persist();
    });
}

void CountdownService::reload()
{
    // The records are rebuilt as new objects. A holder of an old one keeps a record that is no
    // longer in the list and must fetch it again.
    m_countdowns.clear();
    m_loaded = false;
    ensureLoaded();
    // Only a service that has armed notifications before touches the notification service here.
    if (m_keepsNotificationsArmed)
        rearmEndNotifications();
    m_listeners.notify();
}

void CountdownService::persist()
{
    QStringList texts;
    // Writes what is in memory without loading first: called before ensureLoaded(), it would
    // replace the stored list with an empty one.
    for (const CountdownPtr &c : std::as_const(m_countdowns))
        texts << dumpJson(c->toJson());
    m_store.setStringList(taskCountdownsKey, texts);
    if (m_setup.synced)
        m_setup.synced->markChanged(taskCountdownsKey);
}

void CountdownService::purgeEnded()
{
    ensureLoaded();
    // Listeners are not told, because ended records were not active and the active set stays the
    // same.
    const qsizetype removed =
        m_countdowns.removeIf([](const CountdownPtr &c) { return c->state() == CountdownState::ended; });
    if (removed > 0)
        persist();
}

QList<CountdownPtr> CountdownService::handleExpiredCountdowns()
{
    QList<CountdownPtr> expired;
    // This is a separate list of shared pointers, so callbacks run by the transitions below cannot
    // disturb the loop.
    for (const CountdownPtr &c : activeCountdowns()) {
        // remaining() stops at zero, so a countdown that ran out an hour ago compares equal to
        // zero just like one ending now.
        if (c->state() != CountdownState::inProgress || c->remaining() != Duration(0))
            continue;
        if (c->shouldAutoContinue())
            c->continueCountingUp();
        else
            c->finishAtTarget();
        expired << c;
    }
    return expired;
}

QList<qint32> CountdownService::rearmEndNotifications()
{
    m_keepsNotificationsArmed = true;
    QSet<qint32> armed;
    QList<qint32> ids;
    for (const CountdownPtr &c : activeCountdowns()) {
        // A countdown that already ran out is reported by handleExpiredCountdowns, not rung late.
        if (c->state() != CountdownState::inProgress || c->isInitPositive() || c->remaining() <= Duration(0))
            continue;
        if (const std::optional<qint32> id = scheduleCountdownEndNotification(*c)) {
            armed.insert(*id);
            ids << *id;
        }
    }
    // Withdraws what the previous call armed and this one did not: with 7 and 9 armed before and
    // only 9 now, 7 is cancelled. On the first call m_armed is empty.
    for (const qint32 id : std::as_const(m_armed))
        if (!armed.contains(id))
            NotificationService::instance().cancel(id);
    m_armed = armed;
    return ids;
}

std::optional<qint32> scheduleCountdownEndNotification(const TaskCountdown &record)
{
    if (record.isInitPositive())
        return std::nullopt;
    // A paused countdown has a remaining time too, so this does not tell running from paused;
    // rearmEndNotifications() checks the state beforehand.
    const std::optional<Duration> remaining = record.remaining();
    if (!remaining)
        return std::nullopt;
    const DateTime at = DateTime::fromEpochMillis(appClock().nowMillis(), Zone::local()).add(*remaining);
    return NotificationService::instance().scheduleAt(
        record.name(), notificationIdOf(countdownNotificationId(record.taskUuid())),
        notificationPayloadForTask(record.taskUuid()), at, record.detail());
}

void cancelCountdownEndNotification(const Uuid &taskUuid)
{
    // The id is derived from the uuid alone, so nothing about the scheduled notification has to be
    // remembered to withdraw it.
    NotificationService::instance().cancel(notificationIdOf(countdownNotificationId(taskUuid)));
}

} // namespace zmk
