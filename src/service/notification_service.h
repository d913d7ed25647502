#pragma once

#include "model/date_time.h"
#include "model/record.h"
#include "model/task.h"
#include "model/uuid.h"
#include "service/local_notifications.h"
#include "service/notification_backend.h"
#include "service/task_route_opener.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

// The message of every operation that needs the service before it was configured.
inline const QString notificationServiceNotConfigured =
    QStringLiteral("NotificationService not configured. Call configure() first.");

// What identifies the program to the notification facility.
NotificationSetup zelmarikNotificationSetup();

// A reminder put back on its timer, and the id it was scheduled under.
struct ScheduledReminder
{
    Uuid taskId;
    qint32 notificationId = 0;
    ZMK_RECORD(ScheduledReminder, taskId, notificationId)
};

// Turns task reminders and the ends of countdowns into local notifications, and a tap on one into
// opening the task's editor. There is one per context (the application, each background entry point),
// made by configure(); configuring again replaces it.
class NotificationService : public std::enable_shared_from_this<NotificationService>
{
public:
    // Makes a new service, not yet initialised, over the process's facility (localNotifications()) and
    // makes it the context's instance. `timeZoneName` is the zone of reminders of tasks without a zone of
    // their own (empty: the device's zone); `platformSetup` runs the facility's platform step at the end
    // of initialisation.
    static NotificationService &configure(const QString &timeZoneName, bool platformSetup = true);
    // The instance; the StateError notificationServiceNotConfigured before configure().
    static NotificationService &instance();
    static NotificationService *tryInstance();
    // Drops the instance (a context that ends; tests).
    static void reset();

    const QString &timeZoneName() const { return m_timeZoneName; }
    bool platformSetup() const { return m_platformSetup; }
    bool isInitialized() const { return m_initialized; }
    LocalNotifications &facility() const { return m_facility; }

    // Sets up the facility with the tap handler, opens the task whose notification launched the program,
    // and runs the platform step when asked for. Once per service; later calls do nothing.
    void initialize();

    // Shows a notification now (the end of a countdown).
    void showNow(qint32 id, const QString &title, const QString &body, const std::optional<QString> &payload);
    // Schedules a notification at `time`; none, and nothing scheduled, when the time is already past.
    std::optional<qint32> scheduleAt(const QString &title, qint32 id, const std::optional<QString> &payload,
                                     const DateTime &time, const QString &body = {});
    // A task's reminder: only for a task with a uuid that needs one (Task::needsReminder). It is due at the
    // task's date and start time (hour, minute, second) in the task's zone, or in this service's zone
    // for a task without one (or with a zone this device does not know). Its title is the task's display
    // text (displayContent: the time placeholder filled), its id the uuid's tail, its payload the task's
    // notification payload, its body empty. None when not scheduled.
    std::optional<qint32> scheduleTaskReminder(const Task &task);
    // Puts the reminders of stored tasks back on the timers (at start-up): every task that is neither
    // done nor deleted and needs a reminder at a time still ahead. Returns those scheduled, in order.
    QList<ScheduledReminder> rearmReminders(const QList<Task> &tasks);
    void cancel(qint32 id);

    // A tap on a notification: opens the task its payload names, if any.
    void onNotificationTap(const NotificationResponse &response);
    // Opens, after the first frame, the task whose notification launched the program. Failures are
    // ignored: the program starts normally.
    void checkLaunchNotification();

    // The router of the main window (not owned; it lives as long as the process). A task waiting to be
    // opened is opened after the next frame.
    void attachRouter(TaskRouteOpener *router);
    // Pushes the task's editor over the current page; without a router the task waits for one.
    void openTaskRoute(const Uuid &taskId);
    // As openTaskRoute, after the current frame.
    void openTaskLater(const Uuid &taskId);
    // The task waiting for a router; a later one replaces it.
    const std::optional<Uuid> &pendingTaskId() const { return m_pendingTaskId; }

private:
    NotificationService(QString timeZoneName, bool platformSetup, LocalNotifications &facility);
    // Runs openTaskRoute on this service after the frame, unless the service was replaced meanwhile.
    void openAfterFrame(const Uuid &taskId);
    Zone defaultZone() const;

    QString m_timeZoneName;
    bool m_platformSetup;
    LocalNotifications &m_facility;
    bool m_initialized = false;
    TaskRouteOpener *m_router = nullptr;
    std::optional<Uuid> m_pendingTaskId;
};

// The two ways countdowns and other code outside the task store reach the context's service; both raise
// the StateError notificationServiceNotConfigured before configure().
void scheduleNotification(qint32 id, const DateTime &time, const QString &title, const QString &body,
                          const std::optional<QString> &payload);
void cancelNotification(qint32 id);

} // namespace zmk
