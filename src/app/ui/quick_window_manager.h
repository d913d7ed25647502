#pragma once

#include "platform/window_manager.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <functional>

namespace zmk {

// The window manager of the real window. Moves and resizes are reported once they settle, so that
// a resize that belongs to maximising is seen with the window already maximised.
class QuickWindowManager final : public QObject, public WindowManager
{
    Q_OBJECT
public:
    // `createWindow` makes the window on first use (loads the QML scene).
    explicit QuickWindowManager(std::function<QQuickWindow *()> createWindow, QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    // How long moves and resizes must rest before they are reported (150 ms).
    void setSettleInterval(int milliseconds) { m_settle.setInterval(milliseconds); }
    // Asked when the window is asked to close (the title bar's button, the window manager): false keeps it open, and
    // then no close is reported (the geometry is stored once the window really closes).
    void setCloseGuard(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

    void ensureInitialized() override;
    void waitUntilReadyToShow(std::function<void()> ready) override;
    bool isFullScreen() const override;
    void setFullScreen(bool fullScreen) override;
    bool isMaximized() const override;
    void maximize() override;
    void unmaximize() override;
    bool isMinimized() const override;
    void restore() override;
    QSizeF size() const override;
    void setSize(const QSizeF &size) override;
    QPointF position() const override;
    void setPosition(const QPointF &position) override;
    void center() override;
    void setTitle(const QString &title) override;
    void show() override;
    void focus() override;
    void destroy() override {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    // The window is about to close (the event type of the signal is private to Qt Quick).
    void onClosing();

private:
    void setState(Qt::WindowState state);
    void onStateChanged(Qt::WindowStates states);
    void flush();

    std::function<QQuickWindow *()> m_createWindow;
    std::function<bool()> m_mayClose;
    QPointer<QQuickWindow> m_window;
    Qt::WindowStates m_lastStates = Qt::WindowNoState;
    QTimer m_settle;
    bool m_moved = false;
    bool m_resized = false;
};

} // namespace zmk
