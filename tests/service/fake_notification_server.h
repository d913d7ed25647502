/*
 * Plays the notification server over D-Bus: it records each notification and close request, hands
 * out ids and answers with signals. A test calls registerOn first, then lets the client talk to
 * the bus and reads the two lists.
 */
#pragma once

// A small stand-in for the desktop's notification server, exported on a test's private session bus.

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zmk::test {

class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Received
    {
        uint serverId = 0;
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        int expireTimeout = 0;
    };

    // Exports the server on `bus` under the well-known name; false when the name is taken.
    bool registerOn(QDBusConnection bus)
    {
        // The object is exported before the name is claimed, so a client that sees the name finds
        // the object behind it.
        return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    QList<Received> received;
    QList<uint> closed;

public Q_SLOTS:
    // The slot's name and argument types form the D-Bus method signature, so clients stop matching
    // if they change. A nonzero replacesId is returned as the id; otherwise the counter supplies a
    // new one.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(hints)
        const uint serverId = replacesId != 0 ? replacesId : ++m_lastId;
        received << Received{serverId, appName, replacesId, appIcon, summary, body, actions, expireTimeout};
        return serverId;
    }
    void CloseNotification(uint id)
    {
        closed << id;
        Q_EMIT NotificationClosed(id, 3);
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    // Incremented before use, so the first new id is 1 and 0 stays free to mean that nothing is
    // replaced.
    uint m_lastId = 0;
};

} // namespace zmk::test
