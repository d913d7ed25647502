/*
 * Shows notifications through the desktop's notification service on the session bus and passes
 * taps back to the handler given to setUp(), which must succeed before show() does anything.
 * Notify is asynchronous, so a notification may be closed or shown again before its server number
 * arrives. m_shown holds the current state under the application's id, and m_idOfServerId leads
 * from a server number back to that id for incoming signals. A generation number per show() call
 * tells a late reply from the current one.
 */
#include "service/dbus_notification_backend.h"

#include "platform/logger.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace zmk {

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");
const QString logKey = QStringLiteral("notifications");

QDBusMessage notificationCall(const QString &method)
{
    return QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, method);
}

} // namespace

DbusNotificationBackend::DbusNotificationBackend(Logger *logger, QObject *parent) : QObject(parent), m_logger(logger) {}

bool DbusNotificationBackend::setUp(const NotificationSetup &setup, ResponseHandler onResponse)
{
    m_setup = setup;
    m_onResponse = std::move(onResponse);
    // A repeated call takes over the new setup and handler but does not connect the signals a
    // second time.
    if (m_connected)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (m_logger)
            m_logger->warning(QStringLiteral("No session bus: desktop notifications are off"), logKey);
        return false;
    }
    const bool actions = bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("ActionInvoked"), this,
                                     SLOT(onActionInvoked(uint, QString)));
    const bool closes = bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("NotificationClosed"), this,
                                    SLOT(onNotificationClosed(uint, uint)));
    // Without these signals notifications can still be shown, so this is a warning and not a
    // failure.
    if ((!actions || !closes) && m_logger)
        m_logger->warning(QStringLiteral("Taps on desktop notifications cannot be heard"), logKey);
    // Must be set before canDeliver() is asked, which answers false while it is unset.
    m_connected = true;
    if (!canDeliver() && m_logger)
        m_logger->warning(QStringLiteral("No notification service answers on the session bus: reminders are not shown"),
                          logKey);
    return true;
}

bool DbusNotificationBackend::canDeliver()
{
    if (!m_connected)
        return false;
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    const QDBusReply<bool> owned = bus->isServiceRegistered(serviceName);
    if (owned.isValid() && owned.value())
        return true;
    // A service that is not running still counts when the bus can start it on demand. Both
    // questions wait for the bus to answer.
    const QDBusReply<QStringList> startable = bus->activatableServiceNames();
    return startable.isValid() && startable.value().contains(serviceName);
}

void DbusNotificationBackend::show(const Notification &notification)
{
    if (!m_connected)
        return;
    Shown &entry = m_shown[notification.id];
    // The server number of the earlier notification, while it is known, lets the server replace it in place.
    const uint replaces = entry.serverId;
    // The new generation makes replies to earlier calls for this id stale. `answered` stays false
    // until this call's own reply arrives, even when the number of an earlier showing is known.
    entry.generation = ++m_lastGeneration;
    entry.answered = false;
    entry.payload = notification.payload;

    QDBusMessage call = notificationCall(QStringLiteral("Notify"));
    // A `replaces` of 0 asks for a new notification. The "default" action is the one a click on
    // the notification itself invokes, and −1 leaves the display time to the server.
    call << m_setup.appName << replaces << m_setup.iconPath.value_or(QString()) << notification.title
         << notification.body << QStringList{defaultAction, QStringLiteral("Open")} << QVariantMap{} << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // The reply handler gets copies, because `entry` refers into m_shown, which may have changed
    // by the time the reply comes.
    const qint32 id = notification.id;
    const quint64 generation = entry.generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id, generation](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        // Taken out before the error check, so the record of an early close() is used up whether
        // the call succeeded or failed.
        const std::optional<uint> closedAlready = m_closedBeforeReply.contains(generation)
                                                      ? std::optional<uint>(m_closedBeforeReply.take(generation))
                                                      : std::nullopt;
        if (reply.isError()) {
            if (m_logger)
                m_logger->warning(QStringLiteral("The notification service refused a notification: ") +
                                      reply.error().message(),
                                  logKey);
            // Nobody there to show it, as opposed to a service that turned this one notification down.
            const QDBusError::ErrorType kind = reply.error().type();
            if ((kind == QDBusError::ServiceUnknown || kind == QDBusError::NoReply || kind == QDBusError::Timeout ||
                 kind == QDBusError::TimedOut || kind == QDBusError::Disconnected || kind == QDBusError::NoServer) &&
                m_onUndelivered)
                m_onUndelivered();
            // Only an entry that never reached the screen is forgotten. One with a server number
            // stays, since the failed call was to replace a notification that may still be
            // showing, and a newer generation waits for its own reply.
            const auto it = m_shown.constFind(id);
            if (it != m_shown.cend() && it->generation == generation && it->serverId == 0)
                m_shown.erase(it);
            return;
        }
        // close() has already withdrawn this very number. If the server chose another one,
        // onNotifyReply() goes on to close that.
        if (closedAlready && *closedAlready == reply.value())
            return;
        onNotifyReply(id, generation, reply.value());
    });
}

void DbusNotificationBackend::onNotifyReply(qint32 id, quint64 generation, uint serverId)
{
    const auto it = m_shown.find(id);
    // Two quick calls for a new id both send 0: the first reply, say 7, is stale and 7 is closed,
    // then the second reply, 8, is recorded.
    if (it == m_shown.end() || it->generation != generation) {
        // Withdrawn or shown again while this reply was on its way: it must not stay on screen, unless the
        // newer one replaced it in place under the same number.
        if (it == m_shown.end() || it->serverId != serverId)
            closeOnServer(serverId);
        return;
    }
    // The server may answer a replacement with a new number; signals for the old one must no
    // longer lead to this id.
    if (it->serverId != 0 && it->serverId != serverId)
        m_idOfServerId.remove(it->serverId);
    it->serverId = serverId;
    it->answered = true;
    m_idOfServerId.insert(serverId, id);
}

void DbusNotificationBackend::close(qint32 id)
{
    const auto it = m_shown.find(id);
    if (it == m_shown.end())
        return;
    const uint serverId = it->serverId;
    // A replacement is still on its way under a known number. Noting that number by generation
    // lets the reply handler see that the close was already sent.
    if (serverId != 0 && !it->answered)
        m_closedBeforeReply.insert(it->generation, serverId);
    // With the entry gone and the number removed by closeOnServer(), the NotificationClosed signal
    // that follows finds nothing left to do.
    m_shown.erase(it);
    // Without a server number yet, the reply finds the entry gone and withdraws it then.
    if (serverId != 0)
        closeOnServer(serverId);
}

std::optional<uint> DbusNotificationBackend::serverIdOf(qint32 id) const
{
    const auto it = m_shown.constFind(id);
    // Empty both for an id that is not shown and for one whose first reply has not come.
    if (it == m_shown.cend() || it->serverId == 0)
        return std::nullopt;
    return it->serverId;
}

void DbusNotificationBackend::closeOnServer(uint serverId)
{
    m_idOfServerId.remove(serverId);
    if (!m_connected)
        return;
    QDBusMessage call = notificationCall(QStringLiteral("CloseNotification"));
    call << serverId;
    QDBusConnection::sessionBus().asyncCall(call);
}

void DbusNotificationBackend::onActionInvoked(uint serverId, const QString &actionKey)
{
    const auto known = m_idOfServerId.constFind(serverId);
    if (known == m_idOfServerId.cend())
        return; // another program's notification
    const qint32 id = *known;
    const auto shown = m_shown.constFind(id);
    // Id and payload are copied before the handler runs, so it may show or close notifications
    // without upsetting this lookup. The entry itself stays until the notification is closed.
    const std::optional<QString> payload = shown != m_shown.cend() ? shown->payload : std::nullopt;
    if (m_onResponse)
        m_onResponse(NotificationResponse{id, payload, actionKey});
}

void DbusNotificationBackend::onNotificationClosed(uint serverId, uint reason)
{
    const auto known = m_idOfServerId.constFind(serverId);
    if (known == m_idOfServerId.cend())
        return;
    const auto shown = m_shown.find(*known);
    // The entry is dropped only if it still carries the closed number; one that has moved on to
    // another number is kept.
    if (shown != m_shown.end() && shown->serverId == serverId)
        m_shown.erase(shown);
    m_idOfServerId.erase(known);
}

} // namespace zmk
