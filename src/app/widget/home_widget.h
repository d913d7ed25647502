#pragma once

// The actions of the home-screen widget. This desktop has no widget host: the program's desktop file offers the
// widget's actions, and `zelmarik --widget-action "toggle-task?uuid=…"` runs one in a process of its own, in a
// background context that shares only the database file and the preferences file with a running main window.
// The main window learns of the change through "lastWidgetUpdateTs" when it becomes active again.

#include "plan/task_wrapper.h"
#include "platform/preferences.h"
#include "platform/reactive/provider.h"
#include "platform/secrets/secret_store.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace zmk {

class BackgroundContext;
namespace db {
class AppDatabase;
}

namespace widgetkeys {
// Epoch milliseconds of the last change made through the widget.
inline const QString lastUpdate = QStringLiteral("lastWidgetUpdateTs");
} // namespace widgetkeys

// Stores the current time under "lastWidgetUpdateTs".
void recordWidgetUpdate(PreferencesStore &preferences);
// Asks the widget to redraw: nothing here, no host draws one.
void updateHomeWidget();
// Today's items as the widget lists them: the day by the stored settings' zone and day start time, its stored
// tasks read once (nothing is generated from plans here). No host shows them on this desktop; a widget host would be
// handed this list.
QCoro::Task<QList<TaskWrapper>> refreshWidgetTasks(PreferencesStore &preferences, db::AppDatabase &database);

// One sync run for a context without a window: a scope of its own over the context's preferences, database and
// secrets, with its own logger (syncInBackground). Never fails.
QCoro::Task<void> syncFromWidgetContext(BackgroundContext &context, std::shared_ptr<SecretStore> secrets);

// The widget's action "toggle-task?uuid=<url id>" (a scheme in front is allowed): an undone, live task becomes done
// through the task store (its reminder cancelled, its sub-tasks done), after "lastWidgetUpdateTs" was stored; then
// one background sync. Another action, a missing or undecodable id, a task that is absent, done or deleted:
// nothing, and false. Every failure is swallowed (false); steps already done stay.
QCoro::Task<bool> homeWidgetBackgroundCallback(std::optional<QString> uri, BackgroundContext &context,
                                               std::shared_ptr<SecretStore> secrets);

// The main window's side: when it becomes active again, the preferences are read afresh and, when the widget
// changed data since the last look, every list of tasks is told to reload, once per change, and the window's
// reminders follow the stored tasks again (TaskStore::resyncTaskReminders).
class WidgetUpdateWatcher
{
public:
    explicit WidgetUpdateWatcher(ProviderContainer &scope) : m_scope(scope) {}
    // `refreshAfterWidgetUpdate`; true when the lists were told.
    bool refreshAfterWidgetUpdate();
    qint64 lastSeenWidgetUpdate() const { return m_lastSeen; }

private:
    ProviderContainer &m_scope;
    qint64 m_lastSeen = 0;
};

} // namespace zmk
