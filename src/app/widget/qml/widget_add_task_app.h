#pragma once

#include "app/ui/app_appearance.h"
#include "settings/settings_model.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <functional>
#include <memory>

namespace zmk {

class ProviderContainer;

// The reduced application of the widget's add-task window, on the scope of the widget mode: the settings' language
// and theme on the engine, the scope given to the engine, the window made and shown. It is the host of the channel
// "app.zelmarik/widget_add_task" while it lives: "finish" hides the window (the user sees it go at once, while the
// sync may still run), "destroy" ends the application: by default the event loop of the program
// (QCoreApplication::exit), else what its owner set.
class WidgetAddTaskApp
{
public:
    // The engine and the scope outlive the application.
    WidgetAddTaskApp(QQmlEngine &engine, ProviderContainer &scope, const SettingsModel &settings);
    ~WidgetAddTaskApp();
    WidgetAddTaskApp(const WidgetAddTaskApp &) = delete;
    WidgetAddTaskApp &operator=(const WidgetAddTaskApp &) = delete;

    // Null when the window could not be made (its reason is in the engine's warnings).
    QQuickWindow *window() const { return m_window; }
    // The channel's methods the host was told, in order.
    const QStringList &received() const { return m_received; }
    // What "destroy" does.
    void setEnd(std::function<void()> end) { m_end = std::move(end); }

private:
    void handle(const QString &method);

    QQmlEngine &m_engine;
    AppAppearance m_appearance;
    QPointer<QQuickWindow> m_window;
    QStringList m_received;
    std::function<void()> m_end;
};

} // namespace zmk
