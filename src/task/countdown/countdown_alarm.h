#pragma once

#include "service/background_context.h"

#include <QVariantMap>

namespace zmk {

class NotificationBackend;

// The background entry point run when an alarm set for the end of a countdown fires. It shows the
// countdown's end notification at once, under the alarm's id, which is the countdown's notification id
// (countdownNotificationId; an id given as a signed 32-bit number is read by its bits).
//
// `params` may hold "title", "body" and "payload", each a text; a value of another kind fails the run
// (ArgumentError) before anything is shown. With a title, the notification shows it with the body ("" when
// none) and the payload. Without one (or with an empty one), the text comes from the stored countdowns:
// the store is re-read, so that the application's last write is seen, and the first active countdown with
// the alarm's id gives its name, detail and its task's payload; when none matches, nothing is shown.
//
// It configures its own notification service (zone "Pacific/Honolulu", no platform set-up), reads the
// preferences only, and never changes a countdown.
void countdownAlarmCallback(qint64 alarmId, const QVariantMap &params, BackgroundContext &context);

// The same run in a context of its own, built from the shared files and the platform's backend.
void countdownAlarmCallback(qint64 alarmId, const QVariantMap &params, const BackgroundContextPaths &paths,
                            NotificationBackend &backend);

} // namespace zmk
