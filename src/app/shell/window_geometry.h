#pragma once

#include "platform/window_manager.h"

#include <QString>
#include <functional>

namespace zmk {

class PreferencesStore;

namespace windowkeys {
inline const QString width = QStringLiteral("window_width");
inline const QString height = QStringLiteral("window_height");
inline const QString x = QStringLiteral("window_x");
inline const QString y = QStringLiteral("window_y");
inline const QString maximized = QStringLiteral("window_maximized");
} // namespace windowkeys

// The size a new window opens with, before the stored geometry is restored.
inline constexpr QSizeF defaultWindowSize{1150, 750};
// Stored positions further off-screen than this are left out (a screen that is gone).
inline constexpr double lowestWindowCoordinate = -1000.0;

// Brings the window into a known state once it can be shown (not full screen, not maximised, not
// minimised, the default size, centred, titled "Zelmarik"), then runs `ready`.
void setUpDesktopWindow(WindowManager &window, const std::function<void()> &ready);

// Restores the size, position and maximised state of the last run, then shows the window.
void restoreWindowGeometry(WindowManager &window, const PreferencesStore &store);

// The ready step of start-up: the stored geometry, then the keyboard focus.
void onDesktopWindowReady(WindowManager &window, const PreferencesStore &store);

// Records the window's geometry as the user moves, resizes, maximises and closes it. The size and
// position are those of the un-maximised window, so that un-maximising next time restores them.
class WindowGeometryRecorder
{
public:
    // The store may come later (start-up opens it after the window); events before it are not kept.
    explicit WindowGeometryRecorder(WindowManager &window, PreferencesStore *store = nullptr)
        : m_window(window), m_store(store)
    {
    }
    void setStore(PreferencesStore *store) { m_store = store; }
    void onWindowEvent(WindowEvent event);
    // Registers this recorder as a listener of the window; the recorder must outlive the window's events.
    void attach();

private:
    void storeSize();
    void storePosition();

    WindowManager &m_window;
    PreferencesStore *m_store;
};

} // namespace zmk
