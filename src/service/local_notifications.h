#pragma once

#include "model/date_time.h"
#include "model/record.h"
#include "service/notification_backend.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <optional>

namespace zmk {

// A notification waiting for its time.
struct PendingNotification
{
    Notification notification;
    DateTime at;
    ZMK_RECORD(PendingNotification, notification, at)
};

// The local-notification facility: shows notifications through a platform backend now or at a zoned time.
// Linux has no alarms that outlive the process, so scheduled notifications wait here, on one timer of the
// event loop armed for the earliest of them. Whether one is due is always decided by appClock(), so tests
// move a fake clock and call fireDue() instead of waiting.
class LocalNotifications : public QObject
{
    Q_OBJECT

public:
    // The longest single wait. Event-loop timers run on a monotonic clock that stops while the machine
    // sleeps; waking up at least this often lets a reminder due during a suspend fire soon after resume.
    static constexpr qint64 maxWaitMillis = 60'000;

    explicit LocalNotifications(NotificationBackend &backend, QObject *parent = nullptr);

    // Sets up the backend once; later calls only replace the tap handler and report success at once.
    // A set-up that failed is tried again on the next call.
    bool initialize(const NotificationSetup &setup, NotificationBackend::ResponseHandler onResponse);
    bool isInitialized() const { return m_initialized; }
    // Notifications cannot reach the user: the set-up failed, nothing answers where they are shown, or one did not
    // arrive. Once true it stays true for the facility's life; `unavailable` is emitted once, when it turns true.
    bool isUnavailable() const { return m_unavailable; }

    void show(const Notification &notification);
    // Shows the notification at `at`. Scheduling an id that is already pending replaces it; a time that
    // is not later than now shows it on the next turn of the event loop.
    void zonedSchedule(const Notification &notification, const DateTime &at);
    // Drops the pending notification with that id and withdraws it when shown.
    void cancel(qint32 id);
    void cancelAll();
    LaunchDetails launchDetails();
    // The platform's extra set-up step at the end of the service's initialisation; Linux needs none.
    void platformSetup() {}

    // Pending notifications, earliest first (equal times by id).
    QList<PendingNotification> pendingNotifications() const;
    // Shows every pending notification whose time has come, earliest first, and re-arms the timer.
    // Returns how many were shown.
    int fireDue();
    // The wait the timer is armed with; none while nothing is pending.
    std::optional<qint64> armedWaitMillis() const;

Q_SIGNALS:
    void unavailable();

private:
    void rearm();
    void markUnavailable();

    NotificationBackend &m_backend;
    NotificationBackend::ResponseHandler m_onResponse;
    bool m_initialized = false;
    bool m_unavailable = false;
    QMap<qint32, PendingNotification> m_pending;
    // Ids shown and not cancelled since, so that cancelAll can withdraw them.
    QSet<qint32> m_shown;
    QTimer m_timer;
};

// The process's one facility. Until the program installs its own (the desktop one at start-up), it is a
// facility over a backend that drops every notification.
LocalNotifications &localNotifications();
// Installs `facility` (not owned) as the process's facility; nullptr restores the default.
void setLocalNotifications(LocalNotifications *facility);

// Installs a facility for the lifetime of this object (tests).
class ScopedLocalNotifications
{
public:
    explicit ScopedLocalNotifications(LocalNotifications &facility);
    ~ScopedLocalNotifications();
    ScopedLocalNotifications(const ScopedLocalNotifications &) = delete;
    ScopedLocalNotifications &operator=(const ScopedLocalNotifications &) = delete;

private:
    LocalNotifications *m_previous;
};

} // namespace zmk
