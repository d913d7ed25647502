/*
 * Marks a task done on behalf of the widget and lets a running main window catch up. The two sides
 * meet only in stored data: the callback writes a timestamp to the preferences and the change to
 * the database, and the watcher compares that timestamp with the last one it saw. After the
 * toggle, one sync runs on a temporary scope, and its outcome does not alter the callback's
 * answer.
 */
#include "app/widget/home_widget.h"

#include "app/state/catalogue.h"
#include "database/day_repositories.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/stream.h"
#include "settings/today.h"
#include "task/day_tasks.h"
#include "service/background_context.h"
#include "service/sync/sync_actions.h"
#include "task/generation/day_generation.h"
#include "task/store/task_store.h"

#include <QUrl>
#include <QUrlQuery>

namespace zmk {

namespace {

const QString toggleAction = QStringLiteral("toggle-task");

// The task id of a toggle action; none for any other text.
std::optional<QString> toggledTaskId(const QString &uri)
{
    // The scheme makes QUrl read "toggle-task" as the host. Without one, "toggle-task?uuid=X"
    // would parse as a relative path and host() would be empty.
    const QUrl url(uri.contains(QStringLiteral("://")) ? uri : QStringLiteral("zelmarik://") + uri);
    if (!url.isValid() || url.host() != toggleAction)
        return std::nullopt;
    // Percent escapes are decoded here, so "%3D" becomes "=". A missing uuid key yields an empty
    // text, which the next check turns into none.
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("uuid"), QUrl::FullyDecoded);
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

} // namespace

void recordWidgetUpdate(PreferencesStore &preferences)
{
    preferences.setInt(widgetkeys::lastUpdate, appClock().nowMillis());
}

void updateHomeWidget() {}

QCoro::Task<QList<TaskWrapper>> refreshWidgetTasks(PreferencesStore &preferences, db::AppDatabase &database)
{
    const SettingsModel settings = loadSettings(preferences);
    const DateTime today = dayStartDate(settings.timezone, settings.effectiveDayStartTime());
    // No generation: the widget shows what is stored; the main window generates the day.
    const DayTasksService service(database, settings);
    co_return co_await service.tasksOfDay(today);
}

QCoro::Task<void> syncFromWidgetContext(BackgroundContext &context, std::shared_ptr<SecretStore> secrets)
{
    try {
        // The context owns its store and database; the scope only borrows them.
        const std::shared_ptr<PreferencesStore> preferences(&context.preferences(), [](PreferencesStore *) {});
        const auto logger = std::make_shared<Logger>();
        std::vector<ProviderOverride> overrides =
            rootOverrides({preferences, nullptr, logger, AppMode::widget, std::move(secrets)});
        overrides.push_back(appDatabaseProvider.overrideWithValue(&context.database()));
        // The scope lives in the coroutine's frame, so it and its overrides last until the awaited
        // sync has ended.
        ProviderContainer scope(ContainerOptions{nullptr, overrides});
        co_await syncInBackground(scope);
    } catch (...) {
        // The change stays local until the next sync of the main window.
    }
}

// The text and the secrets are taken by value and so survive suspension; the context is a
// reference and must outlive the task.
QCoro::Task<bool> homeWidgetBackgroundCallback(std::optional<QString> uri, BackgroundContext &context,
                                               std::shared_ptr<SecretStore> secrets)
{
    if (!uri)
        co_return false;
    const std::optional<QString> idText = toggledTaskId(*uri);
    if (!idText)
        co_return false;
    try {
        PreferencesStore &preferences = context.preferences();
        // Another process may have written the preferences file, so it is read again before the
        // settings are loaded from it.
        preferences.reload();
        const Uuid id = Uuid::fromUrlText(*idText);
        db::AppDatabase &database = context.database();
        const std::optional<Task> task = db::TaskRepository::of(database).findByUuidWithSeq(id);
        // This keeps the action one-way: running it twice for the same task finds it done the
        // second time and leaves it alone.
        if (!task || task->done || task->deleted)
            co_return false;
        // The toggle cancels the task's reminder: the context's own notification service shows and cancels them.
        const SettingsModel settings = loadSettings(preferences);
        context.configureNotifications(settings.timezone.value_or(QString()), false);
        // Stored before the toggle: if the toggle throws, the main window merely reloads once for
        // nothing, while the reverse order could leave a stored change unannounced.
        recordWidgetUpdate(preferences);
        TaskStore(database).toggleTaskDone(TaskWrapper::task(task->seq, *task));
        co_await refreshWidgetTasks(preferences, database);
        updateHomeWidget();
    } catch (...) {
        co_return false;
    }
    // Runs outside the try block because the toggle is already stored, and a failed sync must not
    // turn the answer into false.
    co_await syncFromWidgetContext(context, std::move(secrets));
    co_return true;
}

bool WidgetUpdateWatcher::refreshAfterWidgetUpdate()
{
    PreferencesStore &preferences = *m_scope.read(sharedPreferencesProvider);
    preferences.reload();
    const qint64 last = preferences.getInt(widgetkeys::lastUpdate).value_or(0);
    // Starting from 0, a stored 1000 triggers a refresh on the first call; the second call sees
    // 1000 <= 1000 and returns false until a later time is written.
    if (last <= m_lastSeen)
        return false;
    m_lastSeen = last;
    db::AppDatabase &database = *m_scope.read(appDatabaseProvider);
    database.taskDao().notifyTasksInserted();
    // The widget's process scheduled or cancelled reminders on timers of its own, which ended with it.
    try {
        // A failure here is only logged, since the lists have already been told and the answer
        // stays true.
        TaskStore(database).resyncTaskReminders();
    } catch (const std::exception &) {
        if (const std::shared_ptr<Logger> logger = m_scope.read(loggerProvider))
            logger->warning(QStringLiteral("The reminders were not brought in line with the widget's change: ") +
                                describeError(std::current_exception()),
                            QStringLiteral("widget"));
    }
    return true;
}

} // namespace zmk
