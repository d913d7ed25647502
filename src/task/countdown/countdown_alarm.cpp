/*
 * Shows a countdown's end notification from one of two sources. The parameters are read first; a
 * non-empty title is shown as given, without touching the preferences, and otherwise the stored
 * countdowns are searched by notification id. The overload taking paths builds a context for the
 * length of one run and goes through the same steps.
 */
#include "task/countdown/countdown_alarm.h"

#include "platform/errors.h"
#include "platform/preferences.h"
#include "service/notification_payload.h"
#include "service/notification_service.h"
#include "task/countdown/countdown_service.h"

#include <optional>

namespace zmk {

namespace {

// A text parameter of the alarm: none when absent or null; any other kind is refused.
std::optional<QString> textParam(const QVariantMap &params, const QString &key)
{
    const auto it = params.constFind(key);
    if (it == params.cend() || !it->isValid() || it->isNull())
        return std::nullopt;
    if (it->typeId() != QMetaType::QString)
        throw ArgumentError(QStringLiteral("The countdown alarm's \"%1\" must be a text, not %2")
                                .arg(key, QString::fromLatin1(it->typeName())));
    return it->toString();
}

} // namespace

void countdownAlarmCallback(qint64 alarmId, const QVariantMap &params, BackgroundContext &context)
{
    NotificationService &notifications =
        context.configureNotifications(QStringLiteral("Pacific/Honolulu"), /*platformSetup=*/false);
    // All three are read before either branch, so a body or payload of the wrong kind fails the
    // run even when there is no title.
    const std::optional<QString> title = textParam(params, QStringLiteral("title"));
    const std::optional<QString> body = textParam(params, QStringLiteral("body"));
    const std::optional<QString> payload = textParam(params, QStringLiteral("payload"));
    // Keeps the low 32 bits, so both forms of an id compare equal in the search: -1 widens to 64
    // one bits and is masked to 4294967295.
    const quint32 countdownId = quint32(quint64(alarmId) & 0xffffffffu);
    const qint32 id = notificationIdOf(countdownId);

    if (title && !title->isEmpty()) {
        notifications.showNow(id, *title, body.value_or(QString()), payload);
        return;
    }

    PreferencesStore &store = context.preferences();
    store.reload();
    // The context's own service: it shares no record with the application's, and marks nothing for sync.
    const std::shared_ptr<CountdownService> countdowns = CountdownService::create(store);
    for (const CountdownPtr &record : countdowns->activeCountdowns()) {
        if (countdownNotificationId(record->taskUuid()) != countdownId)
            continue;
        notifications.showNow(id, record->name(), record->detail(), notificationPayloadForTask(record->taskUuid()));
        // Stops at the first match, so one alarm shows at most one notification.
        return;
    }
}

void countdownAlarmCallback(qint64 alarmId, const QVariantMap &params, const BackgroundContextPaths &paths,
                            NotificationBackend &backend)
{
    BackgroundContext context(paths, backend);
    countdownAlarmCallback(alarmId, params, context);
}

} // namespace zmk
