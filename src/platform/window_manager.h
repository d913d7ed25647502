#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

namespace zmk {

// What a desktop window tells its listeners. Only the first five change stored state; the others
// exist so that a listener sees every event the platform reports.
enum class WindowEvent {
    moved,
    resized,
    maximized,
    unmaximized,
    close,
    focus,
    blur,
    minimized,
    restored,
    moveEnded,
    resizeEnded,
    enteredFullScreen,
    leftFullScreen,
};

// The program's desktop window as the platform manages it. Sizes and positions are logical pixels;
// the position is the window's top-left corner. One implementation wraps the real window, a fake
// stands in for it in tests.
class WindowManager
{
public:
    using Listener = std::function<void(WindowEvent)>;
    virtual ~WindowManager() = default;

    virtual void ensureInitialized() = 0;
    // Runs `ready` once the window can be shown.
    virtual void waitUntilReadyToShow(std::function<void()> ready) = 0;

    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual bool isMaximized() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    virtual void restore() = 0;

    virtual QSizeF size() const = 0;
    virtual void setSize(const QSizeF &size) = 0;
    virtual QPointF position() const = 0;
    virtual void setPosition(const QPointF &position) = 0;
    // Centres the window on the screen it is on.
    virtual void center() = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    // Closes the window for good once its close event has been handled.
    virtual void destroy() = 0;

    void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }

protected:
    void notify(WindowEvent event)
    {
        const auto listeners = m_listeners;
        for (const auto &listener : listeners)
            listener(event);
    }

private:
    std::vector<Listener> m_listeners;
};

} // namespace zmk
