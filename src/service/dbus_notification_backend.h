#pragma once

#include "service/notification_backend.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace zmk {

class Logger;

// Desktop notifications through the freedesktop notification service ("org.freedesktop.Notifications")
// on the session bus. The server numbers notifications itself; this backend keeps our id's server number
// so that showing an id again replaces it, closing withdraws it and a tap reports our id and payload.
// Calls never block the event loop: replies are handled when they come.
class DbusNotificationBackend final : public QObject, public NotificationBackend
{
    Q_OBJECT

public:
    // `logger` (not owned, may be null) hears of calls the server refused.
    explicit DbusNotificationBackend(Logger *logger = nullptr, QObject *parent = nullptr);

    // Connects to the session bus and listens for taps and closes. False when there is no session bus.
    bool setUp(const NotificationSetup &setup, ResponseHandler onResponse) override;
    // A notification service owns its name on the bus, or the bus starts one on the first call.
    bool canDeliver() override;
    // A call that no service answered (none owns the name, or it did not reply) tells the handler.
    void setUndeliveredHandler(std::function<void()> onUndelivered) override
    {
        m_onUndelivered = std::move(onUndelivered);
    }
    void show(const Notification &notification) override;
    void close(qint32 id) override;
    // Always none: no activation service starts this program from a notification on Linux.
    LaunchDetails launchDetails() override { return {}; }

    // The server's number of a shown notification, once the server has answered.
    std::optional<uint> serverIdOf(qint32 id) const;

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString &actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    struct Shown
    {
        // Which show() this entry belongs to; a reply for an older one is withdrawn.
        quint64 generation = 0;
        // 0 until the server's reply is in.
        uint serverId = 0;
        // Whether the reply of this generation's Notify is in.
        bool answered = false;
        std::optional<QString> payload;
    };

    void onNotifyReply(qint32 id, quint64 generation, uint serverId);
    void closeOnServer(uint serverId);

    Logger *m_logger;
    bool m_connected = false;
    NotificationSetup m_setup;
    ResponseHandler m_onResponse;
    std::function<void()> m_onUndelivered;
    quint64 m_lastGeneration = 0;
    QHash<qint32, Shown> m_shown;
    QHash<uint, qint32> m_idOfServerId;
    // The server number withdrawn under each generation whose reply was still on its way: a reply that names the
    // same number (the server replaced in place) needs no second withdrawal.
    QHash<quint64, uint> m_closedBeforeReply;
};

} // namespace zmk
