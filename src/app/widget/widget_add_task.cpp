#include "app/widget/widget_add_task.h"

#include "app/widget/home_widget.h"
#include "platform/logger.h"
#include "platform/stream.h"
#include "service/sync/sync_actions.h"
#include "settings/today.h"
#include "state/providers.h"
#include "task/store/task_store.h"

namespace zmk {

namespace {

WidgetAddTaskChannel::Handler &channelHandler()
{
    static WidgetAddTaskChannel::Handler handler;
    return handler;
}

// Tells the host `method`; a missing handler or a failing host is no failure of the caller's.
void send(const QString &method)
{
    try {
        if (const WidgetAddTaskChannel::Handler &handler = channelHandler())
            handler(method);
    } catch (...) {
        // The host may be gone already; the window ends either way.
    }
}

void logFailure(ProviderContainer &scope, const QString &what)
{
    try {
        scope.read(loggerProvider)->warning(what + QStringLiteral(": ") + describeError(std::current_exception()),
                                            QStringLiteral("widget"));
    } catch (...) {
        // Nothing shows a failure of the widget's window.
    }
}

} // namespace

namespace WidgetAddTaskChannel {

void setHandler(Handler handler)
{
    channelHandler() = std::move(handler);
}

void finish()
{
    send(finishMethod);
}

QCoro::Task<void> destroy()
{
    // The host handles a call before it returns: once it is back, "destroy" has been answered.
    send(destroyMethod);
    co_return;
}

} // namespace WidgetAddTaskChannel

DateTime widgetToday(const SettingsModel &settings)
{
    return dayStartDate(settings.timezone, settings.effectiveDayStartTime());
}

QCoro::Task<void> onQuickAddClosed(ProviderContainer &scope, std::optional<TempItemState> request)
{
    if (request) {
        // Each step waits for the one before; a failure skips the rest, the sync included.
        bool syncDue = false;
        try {
            const SettingsModel settings = scope.read(settingsProvider);
            db::AppDatabase &database = *scope.read(appDatabaseProvider);
            PreferencesStore &preferences = *scope.read(sharedPreferencesProvider);
            TaskStore(database).addTask(*request, settings.timezone, widgetToday(settings));
            recordWidgetUpdate(preferences);
            co_await refreshWidgetTasks(preferences, database);
            updateHomeWidget();
            WidgetAddTaskChannel::finish();
            syncDue = true;
        } catch (...) {
            logFailure(scope, QStringLiteral("The widget's task"));
        }
        // The task reaches the sync server without the main window; syncInBackground swallows its own failures.
        if (syncDue)
            co_await syncInBackground(scope);
    }
    WidgetAddTaskChannel::finish();
    co_await WidgetAddTaskChannel::destroy();
}

} // namespace zmk
