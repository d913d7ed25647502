#pragma once

// The home-screen widget's add-task window: `zelmarik --widget-add-task` runs a reduced application (mode widget)
// whose only page opens the quick-add sheet for today; what the sheet answers is stored here, announced to the main
// window through "lastWidgetUpdateTs" and sent to the sync server by one background sync, and then the window asks
// its host to close it.
//
// The host is reached over the channel "app.zelmarik/widget_add_task" with the methods "finish" (the window is
// done: it goes away) and "destroy" (the application ends). This desktop has no native side of its own: the window
// installs a handler for the channel (widget_add_task_app.h).

#include "platform/reactive/provider.h"
#include "settings/settings_model.h"
#include "task/temp_item.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace zmk {

namespace WidgetAddTaskChannel {

inline const QString name = QStringLiteral("app.zelmarik/widget_add_task");
inline const QString finishMethod = QStringLiteral("finish");
inline const QString destroyMethod = QStringLiteral("destroy");

// The host's side of the channel: it is told each method by name. One handler per process; none removes it.
using Handler = std::function<void(const QString &method)>;
void setHandler(Handler handler);

// Sends "finish"; nothing is answered, and a missing handler or a failing host is no failure.
void finish();
// Sends "destroy" and waits until the host has handled it; every failure (no handler, a failing host) is swallowed.
QCoro::Task<void> destroy();

} // namespace WidgetAddTaskChannel

// The day the widget adds to: the shifted today ("my day") of the settings' zone and day start time.
DateTime widgetToday(const SettingsModel &settings);

// What the add-task page does when the quick-add sheet closes (`WidgetAddTaskPage.onQuickAddClosed`): with a request
// (the sheet's draft with its text), the task is stored through the task store for today (the settings' zone as the
// day's zone), "lastWidgetUpdateTs" is written, the widget's list read again, the widget asked to redraw, the window
// finished, and one background sync run on the scope; a failing step skips the later ones and is swallowed (a task
// stored stays stored). Then, whatever the sheet answered, "finish" and "destroy".
QCoro::Task<void> onQuickAddClosed(ProviderContainer &scope, std::optional<TempItemState> request);

} // namespace zmk
