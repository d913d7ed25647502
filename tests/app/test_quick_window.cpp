/*
 * Drives a real QQuickWindow through QuickWindowManager, with the geometry kept in a
 * MemoryPreferences that lasts for one test. In each test setUpDesktopWindow takes a callback that
 * hands the same manager and preferences to onDesktopWindowReady, so what is stored before the
 * set-up can shape the window. Where sizes and closes are to be stored, a WindowGeometryRecorder
 * is attached before the set-up; the restoring test has none and only reads values back.
 */
#include "app/shell/window_geometry.h"
#include "app/ui/quick_window_manager.h"
#include "platform/preferences.h"

#include "support/gui_application.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::ensureGuiApplication;

namespace {

// Lets the window's events and the settle timer run.
void settle()
{
    // Handling one event can post another or start a timer, which only a later pass picks up,
    // hence several passes.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(QuickWindowManager, RecordsTheRealWindowsGeometry)
{
    ensureGuiApplication();
    QQuickWindow window;
    QuickWindowManager manager([&window] { return &window; });
    // A timer of 0 ms is due on the next pass of the event loop, so settle() needs no sleep.
    manager.setSettleInterval(0);
    MemoryPreferences prefs;
    WindowGeometryRecorder recorder(manager, &prefs);
    recorder.attach();

    setUpDesktopWindow(manager, [&] { onDesktopWindowReady(manager, prefs); });
    settle();
    EXPECT_EQ(window.title(), QStringLiteral("Zelmarik"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(manager.size(), QSizeF(1150, 750));

    window.resize(900, 640);
    settle();
    EXPECT_EQ(prefs.getDouble(windowkeys::width), 900);
    EXPECT_EQ(prefs.getDouble(windowkeys::height), 640);

    window.close();
    settle();
    EXPECT_EQ(prefs.getBool(windowkeys::maximized), false);
    EXPECT_TRUE(prefs.contains(windowkeys::x));
}

TEST(QuickWindowManager, RestoresStoredGeometryOnTheRealWindow)
{
    ensureGuiApplication();
    QQuickWindow window;
    QuickWindowManager manager([&window] { return &window; });
    MemoryPreferences prefs;
    // Stored before the set-up, and unlike the 1150 x 750 that empty preferences give, so a match
    // proves the values were read.
    prefs.setDouble(windowkeys::width, 700);
    prefs.setDouble(windowkeys::height, 500);
    prefs.setDouble(windowkeys::x, 30);
    prefs.setDouble(windowkeys::y, 40);
    setUpDesktopWindow(manager, [&] { onDesktopWindowReady(manager, prefs); });
    settle();
    EXPECT_EQ(manager.size(), QSizeF(700, 500));
    EXPECT_EQ(manager.position(), QPointF(30, 40));
    window.close();
}

// A close that the guard refuses leaves the window open and stores nothing; the next one, allowed, closes it and
// stores its geometry.
TEST(QuickWindowManager, AClosesGuardIsAskedBeforeTheGeometryIsStored)
{
    ensureGuiApplication();
    QQuickWindow window;
    QuickWindowManager manager([&window] { return &window; });
    manager.setSettleInterval(0);
    MemoryPreferences prefs;
    WindowGeometryRecorder recorder(manager, &prefs);
    recorder.attach();
    setUpDesktopWindow(manager, [&] { onDesktopWindowReady(manager, prefs); });
    ASSERT_TRUE(window.isVisible());

    int asked = 0;
    // The guard captures this by reference, so changing it later changes the answer of the guard
    // already installed.
    bool may = false;
    manager.setCloseGuard([&] {
        ++asked;
        return may;
    });
    window.close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(prefs.contains(windowkeys::maximized));

    may = true;
    window.close();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(prefs.getBool(windowkeys::maximized), false);
    EXPECT_TRUE(prefs.contains(windowkeys::width));
}
