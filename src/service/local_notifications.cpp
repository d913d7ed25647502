/*
 * Keeps scheduled notifications in a map by id and passes each one to the backend once appClock()
 * reaches its time. One single-shot timer serves them all: changes to the pending map end in
 * rearm(), which aims the timer at the earliest entry, and its timeout runs fireDue(), which shows
 * what is due and arms again. Ids handed to the backend are remembered apart from the pending
 * ones, so a cancel reaches both. The end of the file picks the process's facility, falling back
 * to one whose backend drops everything.
 */
#include "service/local_notifications.h"

#include "platform/clock.h"

#include <algorithm>

namespace zmk {

LocalNotifications::LocalNotifications(NotificationBackend &backend, QObject *parent)
    : QObject(parent), m_backend(backend)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { fireDue(); });
}

bool LocalNotifications::initialize(const NotificationSetup &setup, NotificationBackend::ResponseHandler onResponse)
{
    m_onResponse = std::move(onResponse);
    if (m_initialized)
        return true;
    // The backend gets a forwarding lambda that reads m_onResponse at each tap, so a handler
    // replaced by a later call takes effect without a second setUp.
    m_initialized = m_backend.setUp(setup, [this](const NotificationResponse &response) {
        if (m_onResponse)
            m_onResponse(response);
    });
    m_backend.setUndeliveredHandler([this] { markUnavailable(); });
    if (!m_initialized || !m_backend.canDeliver())
        markUnavailable();
    return m_initialized;
}

void LocalNotifications::markUnavailable()
{
    if (m_unavailable)
        return;
    m_unavailable = true;
    Q_EMIT unavailable();
}

void LocalNotifications::show(const Notification &notification)
{
    m_backend.show(notification);
    m_shown.insert(notification.id);
}

void LocalNotifications::zonedSchedule(const Notification &notification, const DateTime &at)
{
    m_pending.insert(notification.id, PendingNotification{notification, at});
    rearm();
}

void LocalNotifications::cancel(qint32 id)
{
    m_pending.remove(id);
    if (m_shown.remove(id))
        m_backend.close(id);
    rearm();
}

void LocalNotifications::cancelAll()
{
    m_pending.clear();
    // The set is emptied before the first close(), so the loop walks a private copy that calls
    // made from inside the backend cannot change.
    const QSet<qint32> shown = std::exchange(m_shown, {});
    for (qint32 id : shown)
        m_backend.close(id);
    rearm();
}

LaunchDetails LocalNotifications::launchDetails()
{
    return m_backend.launchDetails();
}

QList<PendingNotification> LocalNotifications::pendingNotifications() const
{
    QList<PendingNotification> out = m_pending.values();
    // QMap yields its values in ascending id order and the sort is stable, which is what keeps
    // equal times ordered by id.
    std::stable_sort(out.begin(), out.end(), [](const PendingNotification &a, const PendingNotification &b) {
        return a.at.epochMicros() < b.at.epochMicros();
    });
    return out;
}

int LocalNotifications::fireDue()
{
    const qint64 now = appClock().nowMicros();
    QList<PendingNotification> due;
    for (const PendingNotification &p : pendingNotifications()) {
        // The list is sorted, so the first later entry ends the search. With times 10, 20 and 30
        // and now at 20, the first two are due.
        if (p.at.epochMicros() > now)
            break;
        due << p;
    }
    // Taken out before showing, so that a backend reacting at once cannot see them twice.
    for (const PendingNotification &p : due)
        m_pending.remove(p.notification.id);
    for (const PendingNotification &p : due)
        show(p.notification);
    rearm();
    return int(due.size());
}

std::optional<qint64> LocalNotifications::armedWaitMillis() const
{
    if (!m_timer.isActive())
        return std::nullopt;
    return m_timer.interval();
}

void LocalNotifications::rearm()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    qint64 earliest = m_pending.cbegin()->at.epochMicros();
    for (const PendingNotification &p : m_pending)
        earliest = std::min(earliest, p.at.epochMicros());
    // A time already past gives a wait of 0. Otherwise 1500 µs becomes (1500 + 999) / 1000 = 2 ms,
    // while 90 s is cut to 60 s: that timeout finds nothing due and rearm() waits the remaining 30
    // s.
    const qint64 waitMicros = std::max<qint64>(0, earliest - appClock().nowMicros());
    // Rounded up, so that the timer never fires just before the time and has to wait again.
    const qint64 waitMillis = std::min(maxWaitMillis, (waitMicros + 999) / 1000);
    m_timer.start(int(waitMillis));
}

namespace {

// Drops everything: the program has not installed a platform backend.
class SilentBackend final : public NotificationBackend
{
public:
    bool setUp(const NotificationSetup &, ResponseHandler) override { return true; }
    void show(const Notification &) override {}
    void close(qint32) override {}
    LaunchDetails launchDetails() override { return {}; }
};

LocalNotifications *g_installed = nullptr;

LocalNotifications &defaultFacility()
{
    // Never destroyed: its timer must not outlive the event loop's teardown in a destructor at exit.
    static SilentBackend *backend = new SilentBackend;
    static LocalNotifications *facility = new LocalNotifications(*backend);
    return *facility;
}

} // namespace

LocalNotifications &localNotifications()
{
    return g_installed ? *g_installed : defaultFacility();
}

void setLocalNotifications(LocalNotifications *facility)
{
    g_installed = facility;
}

// Remembers the facility installed before, so nested scopes unwind correctly when destroyed in
// reverse order.
ScopedLocalNotifications::ScopedLocalNotifications(LocalNotifications &facility) : m_previous(g_installed)
{
    g_installed = &facility;
}

ScopedLocalNotifications::~ScopedLocalNotifications()
{
    g_installed = m_previous;
}

} // namespace zmk
