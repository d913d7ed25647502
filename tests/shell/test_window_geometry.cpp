/*
 * Runs the desktop window's start, its geometry restore and its geometry recorder against a fake
 * window that logs calls as text, with preferences held in memory. The checks on start and restore
 * compare the whole call log, so an extra, missing or reordered call fails them. Data goes both
 * ways through the same preference keys: the recorder writes position, size and the maximised flag
 * as window events arrive, and the restore turns them back into calls. The last test joins the two
 * by restoring a second window from what the first one stored.
 */
#include "app/shell/window_geometry.h"
#include "fake_window_manager.h"
#include "platform/preferences.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::testing::FakeWindowManager;

TEST(DesktopWindow, SetUpBringsTheWindowIntoItsStartState)
{
    FakeWindowManager window;
    // The fake starts in all three states at once, so the log must hold an undoing call for each
    // of them before the size is set.
    window.fullScreen = true;
    window.maximizedState = true;
    window.minimizedState = true;
    bool ready = false;
    // The flag is read straight after this call, so with the fake the callback has to run before
    // setUpDesktopWindow returns.
    setUpDesktopWindow(window, [&] { ready = true; });
    EXPECT_TRUE(ready);
    EXPECT_EQ(window.calls, (QStringList{"waitUntilReadyToShow", "setFullScreen 0", "unmaximize", "restore",
                                         "setSize 1150x750", "center", "setTitle Zelmarik"}));
}

TEST(DesktopWindow, ReadyStepRestoresThenFocuses)
{
    MemoryPreferences prefs;
    FakeWindowManager window;
    // Nothing is stored and the window is not minimised, so the restore adds only "show"; focus
    // comes after it.
    onDesktopWindowReady(window, prefs);
    EXPECT_EQ(window.calls, (QStringList{"show", "focus"}));
}

// The geometry table: what is stored, and what restoring it does to the window.
TEST(DesktopWindow, RestoreGeometryTable)
{
    struct Case
    {
        // An empty optional is never written to the preferences, which keeps "not stored" apart
        // from a stored zero or false. The minimised state is no preference: it is set on the
        // window itself.
        const char *label;
        std::optional<double> width, height, x, y;
        std::optional<bool> maximized;
        bool minimized;
        QStringList calls;
    };
    // Size and position each count as a pair, so half a pair is ignored. The lowest coordinate
    // accepted is -1000 itself: -1000 is applied, while -1000.5 or -1200 drops the whole position,
    // even when the other coordinate is fine.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, {}, {}, false, {"show"}},
        {"size and position", 900, 600, 40, 30, false, false, {"setSize 900x600", "setPosition 40,30", "show"}},
        {"only a width: size kept", 900, {}, {}, {}, {}, false, {"show"}},
        {"only x: position kept", {}, {}, 10, {}, {}, false, {"show"}},
        {"x at -1200 is not applied", {}, {}, -1200, 20, {}, false, {"show"}},
        {"x at -1000 is applied", {}, {}, -1000, 20, {}, false, {"setPosition -1000,20", "show"}},
        {"y below -1000 is not applied", {}, {}, 0, -1000.5, {}, false, {"show"}},
        {"maximised", 900, 600, {}, {}, true, false, {"setSize 900x600", "maximize", "show"}},
        {"minimised window is restored before it is shown", {}, {}, {}, {}, {}, true, {"restore", "show"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MemoryPreferences prefs;
        if (c.width)
            prefs.setDouble(windowkeys::width, *c.width);
        if (c.height)
            prefs.setDouble(windowkeys::height, *c.height);
        if (c.x)
            prefs.setDouble(windowkeys::x, *c.x);
        if (c.y)
            prefs.setDouble(windowkeys::y, *c.y);
        if (c.maximized)
            prefs.setBool(windowkeys::maximized, *c.maximized);
        FakeWindowManager window;
        window.minimizedState = c.minimized;
        restoreWindowGeometry(window, prefs);
        EXPECT_EQ(window.calls, c.calls);
    }
}

TEST(WindowGeometryRecorder, RecordsMovesResizesAndTheMaximisedFlag)
{
    MemoryPreferences prefs;
    FakeWindowManager window;
    // The recorder refers to both the window and the store, so they are declared first and outlive
    // it.
    WindowGeometryRecorder recorder(window, &prefs);
    recorder.attach();

    window.userMoves({120, 80});
    window.userResizes({1000, 700});
    EXPECT_EQ(prefs.getDouble(windowkeys::x), 120);
    EXPECT_EQ(prefs.getDouble(windowkeys::y), 80);
    EXPECT_EQ(prefs.getDouble(windowkeys::width), 1000);
    EXPECT_EQ(prefs.getDouble(windowkeys::height), 700);
    // Moves and resizes leave the key absent, not false; only a change of the maximised state or
    // the close writes it.
    EXPECT_FALSE(prefs.contains(windowkeys::maximized));

    // Moving and resizing while maximised leaves the un-maximised geometry alone.
    window.userMaximizes({1920, 1080});
    EXPECT_EQ(prefs.getBool(windowkeys::maximized), true);
    EXPECT_EQ(prefs.getDouble(windowkeys::width), 1000);
    EXPECT_EQ(prefs.getDouble(windowkeys::x), 120);

    // The state is changed before the event is raised, so a handler that asks the window finds
    // what the event reports.
    window.maximizedState = false;
    window.emitEvent(WindowEvent::unmaximized);
    EXPECT_EQ(prefs.getBool(windowkeys::maximized), false);

    // Other events change nothing.
    const QStringList keys = prefs.keys();
    for (WindowEvent e : {WindowEvent::focus, WindowEvent::blur, WindowEvent::minimized, WindowEvent::restored,
                          WindowEvent::moveEnded, WindowEvent::resizeEnded, WindowEvent::enteredFullScreen,
                          WindowEvent::leftFullScreen}) {
        // With the window at 1x1, a handler that stored the geometry on one of these events would
        // turn the stored width of 1000 into 1.
        window.currentSize = {1, 1};
        window.emitEvent(e);
    }
    EXPECT_EQ(prefs.keys(), keys);
    EXPECT_EQ(prefs.getDouble(windowkeys::width), 1000);
}

TEST(WindowGeometryRecorder, CloseStoresEverythingThenDestroys)
{
    MemoryPreferences prefs;
    FakeWindowManager window;
    WindowGeometryRecorder recorder(window, &prefs);
    recorder.attach();
    // Size and position are set without raising an event, so only the close itself can have stored
    // them.
    window.currentSize = {640, 480};
    window.currentPosition = {5, 6};
    window.userCloses();
    EXPECT_EQ(prefs.getDouble(windowkeys::width), 640);
    EXPECT_EQ(prefs.getDouble(windowkeys::height), 480);
    EXPECT_EQ(prefs.getDouble(windowkeys::x), 5);
    EXPECT_EQ(prefs.getDouble(windowkeys::y), 6);
    EXPECT_EQ(prefs.getBool(windowkeys::maximized), false);
    EXPECT_TRUE(window.destroyed);
}

TEST(WindowGeometryRecorder, ClosingAMaximisedWindowKeepsTheLastUnmaximisedGeometry)
{
    MemoryPreferences prefs;
    FakeWindowManager window;
    WindowGeometryRecorder recorder(window, &prefs);
    recorder.attach();
    // The resize and the move come before the maximising, which makes 1000x700 at 50,60 the
    // geometry to keep; 1920x1080 must not replace it on close.
    window.userResizes({1000, 700});
    window.userMoves({50, 60});
    window.userMaximizes({1920, 1080});
    window.userCloses();
    EXPECT_EQ(prefs.getDouble(windowkeys::width), 1000);
    EXPECT_EQ(prefs.getDouble(windowkeys::height), 700);
    EXPECT_EQ(prefs.getDouble(windowkeys::x), 50);
    EXPECT_EQ(prefs.getDouble(windowkeys::y), 60);
    EXPECT_EQ(prefs.getBool(windowkeys::maximized), true);
    EXPECT_TRUE(window.destroyed);

    // The next run restores the un-maximised geometry and maximises.
    FakeWindowManager next;
    restoreWindowGeometry(next, prefs);
    EXPECT_EQ(next.calls, (QStringList{"setSize 1000x700", "setPosition 50,60", "maximize", "show"}));
}
