/*
 * Works out when a task's reminder is due, hands notifications to the facility and routes taps
 * back to the task's editor. The calls that show, schedule or cancel run initialize() first, so
 * the facility has been given its tap handler before it is used. Taps and a launch by notification
 * both end in openTaskRoute, which pushes the editor or, while no router is attached, leaves one
 * task id pending for attachRouter. The context's service lives in g_instance; callbacks that fire
 * later look it up again or hold it weakly, since configure() may have replaced it.
 */
#include "service/notification_service.h"

#include "model/json_fields.h"
#include "plan/display_content.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "service/notification_payload.h"

namespace zmk {

namespace {

std::shared_ptr<NotificationService> g_instance;

} // namespace

NotificationSetup zelmarikNotificationSetup()
{
    return NotificationSetup{
        QStringLiteral("Zelmarik"),
        QStringLiteral("App.Zelmarik.App"),
        // Fixed for every build: the platform finds the program's notification activator under it.
        QStringLiteral("7c3e1a52-94d8-4b6f-a0e2-5d19c84f3b67"),
        std::nullopt,
    };
}

NotificationService::NotificationService(QString timeZoneName, bool platformSetup, LocalNotifications &facility)
    : m_timeZoneName(std::move(timeZoneName)), m_platformSetup(platformSetup), m_facility(facility)
{}

NotificationService &NotificationService::configure(const QString &timeZoneName, bool platformSetup)
{
    // The constructor is private, so std::make_shared could not call it. The new service starts
    // without a router or a pending task: neither is carried over from the one it replaces.
    g_instance.reset(new NotificationService(timeZoneName, platformSetup, localNotifications()));
    return *g_instance;
}

NotificationService &NotificationService::instance()
{
    if (!g_instance)
        throw StateError(notificationServiceNotConfigured);
    return *g_instance;
}

NotificationService *NotificationService::tryInstance()
{
    return g_instance.get();
}

void NotificationService::reset()
{
    g_instance.reset();
}

void NotificationService::initialize()
{
    if (m_initialized)
        return;
    // Taps go to the context's current service: this one may have been replaced by the time one arrives.
    m_facility.initialize(zelmarikNotificationSetup(), [](const NotificationResponse &response) {
        if (NotificationService *service = tryInstance())
            service->onNotificationTap(response);
    });
    // Set also when the facility could not be set up: nothing would change by trying again per call.
    m_initialized = true;
    // A failure to get the launch details is swallowed inside this call, so the platform step
    // below still runs.
    checkLaunchNotification();
    if (m_platformSetup)
        m_facility.platformSetup();
}

void NotificationService::showNow(qint32 id, const QString &title, const QString &body,
                                  const std::optional<QString> &payload)
{
    initialize();
    m_facility.show(Notification{id, title, body, payload});
}

std::optional<qint32> NotificationService::scheduleAt(const QString &title, qint32 id,
                                                      const std::optional<QString> &payload, const DateTime &time,
                                                      const QString &body)
{
    initialize();
    // A time equal to now is still scheduled; one microsecond earlier gives none, although
    // initialize() has run by then.
    if (time.epochMicros() < appClock().nowMicros())
        return std::nullopt;
    m_facility.zonedSchedule(Notification{id, title, body, payload}, time);
    return id;
}

std::optional<qint32> NotificationService::scheduleTaskReminder(const Task &task)
{
    // The uuid supplies both the notification id and the payload, so a task without a usable one
    // is turned away. The dereferences of date and startTime below rely on needsReminder having
    // said yes.
    if (!task.uuid || task.uuid->isZero() || !task.needsReminder())
        return std::nullopt;
    const Zone zone = zoneOfRecord(task.timezone).value_or(defaultZone());
    const CivilDate day = task.date->date();
    const DateTime &start = *task.startTime;
    // The day comes from the task's date and only the clock time from startTime, whose own day is
    // ignored: a task dated 5 March with a start time reading 09:30:15 is due on 5 March at
    // 09:30:15 in the zone chosen above.
    const DateTime time =
        DateTime::fromCivil(zone, day.year, day.month, day.day, start.hour(), start.minute(), start.second());
    return scheduleAt(displayContent(task), task.uuid->tailInt32(), notificationPayloadForTask(*task.uuid), time);
}

QList<ScheduledReminder> NotificationService::rearmReminders(const QList<Task> &tasks)
{
    QList<ScheduledReminder> scheduled;
    for (const Task &task : tasks) {
        if (task.done || task.deleted)
            continue;
        // An id comes back only for a task that has a uuid, which is what makes the dereference
        // below valid.
        if (const std::optional<qint32> id = scheduleTaskReminder(task))
            scheduled << ScheduledReminder{*task.uuid, *id};
    }
    return scheduled;
}

void NotificationService::cancel(qint32 id)
{
    initialize();
    m_facility.cancel(id);
}

void NotificationService::onNotificationTap(const NotificationResponse &response)
{
    if (const std::optional<Uuid> taskId = taskIdFromPayload(response.payload))
        openTaskRoute(*taskId);
}

void NotificationService::checkLaunchNotification()
{
    try {
        const LaunchDetails details = m_facility.launchDetails();
        if (!details.launchedByNotification || !details.response)
            return;
        if (const std::optional<Uuid> taskId = taskIdFromPayload(details.response->payload))
            openTaskLater(*taskId);
    } catch (const std::exception &) {
        // A launch that cannot be told apart from a normal one starts normally.
    }
}

void NotificationService::attachRouter(TaskRouteOpener *router)
{
    m_router = router;
    if (m_router && m_pendingTaskId) {
        // The pending id is cleared as it is taken, so attaching a router again does not open the
        // same task twice.
        const Uuid taskId = *std::exchange(m_pendingTaskId, std::nullopt);
        openAfterFrame(taskId);
    }
}

void NotificationService::openTaskRoute(const Uuid &taskId)
{
    if (!m_router) {
        m_pendingTaskId = taskId;
        return;
    }
    m_router->pushLocation(taskEditLocation(taskId));
}

void NotificationService::openTaskLater(const Uuid &taskId)
{
    if (!m_router) {
        m_pendingTaskId = taskId;
        return;
    }
    openAfterFrame(taskId);
}

void NotificationService::openAfterFrame(const Uuid &taskId)
{
    // Both callers have checked m_router. The weak pointer does not keep a replaced service alive,
    // and openTaskRoute looks at the router again when the frame is over: if it was detached
    // meanwhile, the task becomes pending once more.
    std::weak_ptr<NotificationService> self = weak_from_this();
    m_router->runAfterFrame([self, taskId] {
        if (const auto service = self.lock())
            service->openTaskRoute(taskId);
    });
}

Zone NotificationService::defaultZone() const
{
    // A name this device does not know falls back to its own zone rather than failing every reminder.
    return Zone::tryNamed(m_timeZoneName).value_or(Zone::local());
}

void scheduleNotification(qint32 id, const DateTime &time, const QString &title, const QString &body,
                          const std::optional<QString> &payload)
{
    NotificationService::instance().scheduleAt(title, id, payload, time, body);
}

void cancelNotification(qint32 id)
{
    NotificationService::instance().cancel(id);
}

} // namespace zmk
