/*
 * Carries the main window's geometry from one run to the next. Set-up first normalises the window,
 * the ready step then applies the stored values, and the recorder writes later window events back
 * under the same keys. Size and position are written only while the window is not maximised.
 */
#include "app/shell/window_geometry.h"

#include "platform/preferences.h"

namespace zmk {

void setUpDesktopWindow(WindowManager &window, const std::function<void()> &ready)
{
    // The callback keeps a reference to the window, which must outlive it, but its own copy of
    // `ready`.
    window.waitUntilReadyToShow([&window, ready] {
        if (window.isFullScreen())
            window.setFullScreen(false);
        if (window.isMaximized())
            window.unmaximize();
        if (window.isMinimized())
            window.restore();
        window.setSize(defaultWindowSize);
        window.center();
        window.setTitle(QStringLiteral("Zelmarik"));
        if (ready)
            ready();
    });
}

void restoreWindowGeometry(WindowManager &window, const PreferencesStore &store)
{
    const auto width = store.getDouble(windowkeys::width);
    const auto height = store.getDouble(windowkeys::height);
    const auto x = store.getDouble(windowkeys::x);
    const auto y = store.getDouble(windowkeys::y);
    const bool maximized = store.getBool(windowkeys::maximized).value_or(false);

    if (width && height)
        window.setSize(QSizeF(*width, *height));
    // Both coordinates must pass: x = -1200 with y = 50 leaves the position alone, while exactly
    // -1000 is accepted.
    if (x && y && *x >= lowestWindowCoordinate && *y >= lowestWindowCoordinate)
        window.setPosition(QPointF(*x, *y));
    // Comes after the size and position, so the stored normal geometry is applied before the
    // window is maximised.
    if (maximized)
        window.maximize();
    if (window.isMinimized())
        window.restore();
    window.show();
}

void onDesktopWindowReady(WindowManager &window, const PreferencesStore &store)
{
    restoreWindowGeometry(window, store);
    window.focus();
}

void WindowGeometryRecorder::attach()
{
    m_window.addListener([this](WindowEvent event) { onWindowEvent(event); });
}

void WindowGeometryRecorder::storeSize()
{
    const QSizeF size = m_window.size();
    m_store->setDouble(windowkeys::width, size.width());
    m_store->setDouble(windowkeys::height, size.height());
}

void WindowGeometryRecorder::storePosition()
{
    const QPointF position = m_window.position();
    m_store->setDouble(windowkeys::x, position.x());
    m_store->setDouble(windowkeys::y, position.y());
}

void WindowGeometryRecorder::onWindowEvent(WindowEvent event)
{
    if (!m_store)
        return;
    switch (event) {
    case WindowEvent::moved:
        if (!m_window.isMaximized())
            storePosition();
        break;
    // A maximised window's size would overwrite the normal one that the next run restores.
    case WindowEvent::resized:
        if (!m_window.isMaximized())
            storeSize();
        break;
    case WindowEvent::maximized:
        m_store->setBool(windowkeys::maximized, true);
        break;
    case WindowEvent::unmaximized:
        m_store->setBool(windowkeys::maximized, false);
        break;
    case WindowEvent::close: {
        // Read before the window is destroyed, as are size and position. Closing while maximised
        // stores only the flag and keeps the normal geometry recorded earlier.
        const bool maximized = m_window.isMaximized();
        if (!maximized) {
            storeSize();
            storePosition();
        }
        m_store->setBool(windowkeys::maximized, maximized);
        m_window.destroy();
        break;
    }
    default:
        break;
    }
}

} // namespace zmk
