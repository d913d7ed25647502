#pragma once

#include "model/record.h"

#include <QString>
#include <functional>
#include <optional>

namespace zmk {

// What identifies the application to the platform's notification service. The user model id and the
// activator GUID matter only where the platform registers notifications under them (toasts on Windows);
// the name and the icon are shown.
struct NotificationSetup
{
    QString appName;
    QString appUserModelId;
    QString activatorGuid;
    std::optional<QString> iconPath;
    ZMK_RECORD(NotificationSetup, appName, appUserModelId, activatorGuid, iconPath)
};

// One notification as it is shown. The id is ours (a task's reminder uses the tail of its uuid); a
// notification shown again under the same id replaces the earlier one.
struct Notification
{
    qint32 id = 0;
    QString title;
    QString body;
    std::optional<QString> payload;
    ZMK_RECORD(Notification, id, title, body, payload)
};

// A tap on a shown notification, as the platform reports it: the notification's id and payload, and the
// action the user chose ("default" for the notification itself).
struct NotificationResponse
{
    qint32 id = 0;
    std::optional<QString> payload;
    QString actionId;
    ZMK_RECORD(NotificationResponse, id, payload, actionId)
};

// Whether the program was started by a tap on one of its notifications, and by which.
struct LaunchDetails
{
    bool launchedByNotification = false;
    std::optional<NotificationResponse> response;
    ZMK_RECORD(LaunchDetails, launchedByNotification, response)
};

// The platform's side of notifications: show one now, withdraw one, report taps. Scheduling lives above
// it, in LocalNotifications, so every backend gets the same timing rules.
class NotificationBackend
{
public:
    using ResponseHandler = std::function<void(const NotificationResponse &)>;

    virtual ~NotificationBackend() = default;

    // Connects to the platform's notification service; taps are reported to `onResponse` from then on.
    // False when no service can be reached (shown notifications are then dropped).
    virtual bool setUp(const NotificationSetup &setup, ResponseHandler onResponse) = 0;
    // Shows the notification now, replacing a shown one with the same id.
    virtual void show(const Notification &notification) = 0;
    // Withdraws the shown notification with that id; an id that is not shown is ignored.
    virtual void close(qint32 id) = 0;
    // May fail (the caller ignores the failure).
    virtual LaunchDetails launchDetails() = 0;

    // Whether notifications shown now would reach the user (a backend that cannot tell says yes). Asked after a
    // set-up that succeeded.
    virtual bool canDeliver() { return true; }
    // Told, on the event loop, when a shown notification did not reach the user after all.
    virtual void setUndeliveredHandler(std::function<void()> onUndelivered) { (void)onUndelivered; }
};

} // namespace zmk
