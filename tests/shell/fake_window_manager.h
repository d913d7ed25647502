/*
 * Stands in for a window in tests, with plain public fields as its state, so a test can preset
 * them and read them back. Control comes from two sides. The overridden commands log a line in
 * `calls` and change at most one field, without notifying; the user's actions may change fields
 * and then call notify(), without logging. `calls` therefore holds what the code under test asked
 * for, in order, and the const getters leave no trace in it.
 */
#pragma once

#include "platform/window_manager.h"

#include <QStringList>

namespace zmk::testing {

// A window without a window manager: it keeps its state and writes every call into `calls`.
class FakeWindowManager final : public WindowManager
{
public:
    QStringList calls;
    bool fullScreen = false;
    bool maximizedState = false;
    // No method here sets this to true: a test that needs a minimized window sets the field
    // itself, and restore() clears it.
    bool minimizedState = false;
    bool shown = false;
    bool focused = false;
    bool destroyed = false;
    QSizeF currentSize{800, 600};
    QPointF currentPosition{0, 0};
    QString title;

    void ensureInitialized() override { calls << QStringLiteral("ensureInitialized"); }
    void waitUntilReadyToShow(std::function<void()> ready) override
    {
        calls << QStringLiteral("waitUntilReadyToShow");
        // Runs inside the call, so whatever `ready` logs comes right after this entry and is done
        // when the method returns.
        ready();
    }
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override
    {
        // The flag is logged as a number: true gives "setFullScreen 1".
        calls << QStringLiteral("setFullScreen %1").arg(on);
        fullScreen = on;
    }
    bool isMaximized() const override { return maximizedState; }
    void maximize() override
    {
        calls << QStringLiteral("maximize");
        // Only the flag changes; size and position stay, unlike in userMaximizes().
        maximizedState = true;
    }
    void unmaximize() override
    {
        calls << QStringLiteral("unmaximize");
        maximizedState = false;
    }
    bool isMinimized() const override { return minimizedState; }
    void restore() override
    {
        calls << QStringLiteral("restore");
        minimizedState = false;
    }
    QSizeF size() const override { return currentSize; }
    void setSize(const QSizeF &size) override
    {
        calls << QStringLiteral("setSize %1x%2").arg(size.width()).arg(size.height());
        currentSize = size;
    }
    QPointF position() const override { return currentPosition; }
    void setPosition(const QPointF &position) override
    {
        calls << QStringLiteral("setPosition %1,%2").arg(position.x()).arg(position.y());
        currentPosition = position;
    }
    void center() override { calls << QStringLiteral("center"); }
    void setTitle(const QString &text) override
    {
        calls << QStringLiteral("setTitle ") + text;
        title = text;
    }
    void show() override
    {
        calls << QStringLiteral("show");
        shown = true;
    }
    void focus() override
    {
        calls << QStringLiteral("focus");
        focused = true;
    }
    void destroy() override
    {
        calls << QStringLiteral("destroy");
        destroyed = true;
    }

    // The user acts on the window.
    void userMoves(QPointF to)
    {
        currentPosition = to;
        notify(WindowEvent::moved);
    }
    void userResizes(QSizeF to)
    {
        currentSize = to;
        notify(WindowEvent::resized);
    }
    void userMaximizes(QSizeF screen)
    {
        // All three fields are set before the first notify(), so a listener to `resized` already
        // sees the maximized state and the new position.
        maximizedState = true;
        currentSize = screen;
        currentPosition = {0, 0};
        notify(WindowEvent::resized);
        notify(WindowEvent::moved);
        notify(WindowEvent::maximized);
    }
    void userCloses() { notify(WindowEvent::close); }
    void emitEvent(WindowEvent event) { notify(event); }
};

} // namespace zmk::testing
