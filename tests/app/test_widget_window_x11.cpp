// The program's add-task window on a real X server (the test runs under Xvfb): `zelmarik --widget-add-task` shows
// its window; a task typed into its sheet and added is stored for today, "lastWidgetUpdateTs" is written and the
// program ends; closing the window, as a window manager asks a window to close, or pressing Escape in its sheet
// ends the program with nothing stored and no widget change recorded. The program runs on a temporary home; the
// keys and the click are sent to its window as the server would send them.

#include "app/widget/home_widget.h"
#include "database/app_database.h"
#include "platform/preferences.h"
#include "settings/today.h"
#include "support/window_pixels.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

using namespace zmk;

namespace {

struct XcbFree
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T> using XcbReply = std::unique_ptr<T, XcbFree>;

// The program's shown top-level window: WM_CLASS names the program.
std::optional<xcb_window_t> programWindow(xcb_connection_t *x, xcb_window_t root)
{
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const XcbReply<xcb_get_property_reply_t> wmClass(xcb_get_property_reply(
            x, xcb_get_property(x, 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
        if (!wmClass)
            continue;
        const QByteArray text(static_cast<const char *>(xcb_get_property_value(wmClass.get())),
                              xcb_get_property_value_length(wmClass.get()));
        if (text.contains("zelmarik"))
            return children[i];
    }
    return std::nullopt;
}

// The keycode of a keysym in the server's keyboard map (none when it has none).
std::optional<xcb_keycode_t> keycodeOf(xcb_connection_t *x, xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(x);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const XcbReply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        x, xcb_get_keyboard_mapping(x, setup->min_keycode, uint8_t(count)), nullptr));
    if (!map)
        return std::nullopt;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int code = 0; code < count; ++code)
        for (int level = 0; level < map->keysyms_per_keycode; ++level)
            if (keysyms[code * map->keysyms_per_keycode + level] == keysym)
                return xcb_keycode_t(setup->min_keycode + code);
    return std::nullopt;
}

// A key pressed and let go in `window`, as the server would send it.
void pressKey(xcb_connection_t *x, xcb_window_t root, xcb_window_t window, xcb_keycode_t code)
{
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t key{};
        key.response_type = type;
        key.detail = code;
        key.time = XCB_CURRENT_TIME;
        key.root = root;
        key.event = window;
        key.same_screen = 1;
        xcb_send_event(x, 1, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char *>(&key));
    }
    xcb_flush(x);
}

// A click of the first button at (x, y) of `window`.
void click(xcb_connection_t *x, xcb_window_t root, xcb_window_t window, int16_t atX, int16_t atY)
{
    for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
        xcb_button_press_event_t button{};
        button.response_type = type;
        button.detail = 1;
        button.time = XCB_CURRENT_TIME;
        button.root = root;
        button.event = window;
        button.event_x = atX;
        button.event_y = atY;
        button.root_x = atX;
        button.root_y = atY;
        button.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
        button.same_screen = 1;
        xcb_send_event(x, 1, window,
                       type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                       reinterpret_cast<const char *>(&button));
    }
    xcb_flush(x);
}

class WidgetWindowOnX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        x = xcb_connect(nullptr, &screenNumber);
        ASSERT_FALSE(xcb_connection_has_error(x)) << "no X server (the test runs under Xvfb)";
        const xcb_setup_t *setup = xcb_get_setup(x);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root = screens.data->root;
        home = dir.filePath(QStringLiteral("home"));
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        xcb_disconnect(x);
    }

    // Starts the program and waits for its window with the sheet drawn; none after 60 s (`failure` tells why).
    std::optional<xcb_window_t> startAndFindTheWindow()
    {
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(ZMK_PROGRAM_PATH), {QStringLiteral("--widget-add-task")});
        if (!program.waitForStarted(10000))
            return std::nullopt;
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && program.state() == QProcess::Running) {
            if (const std::optional<xcb_window_t> window = programWindow(x, root)) {
                pixels = test::WindowPixels(x, *window, program.processId());
                // The sheet opens once the page is shown: the page alone is one colour under its mark, where the
                // sheet's title, field and buttons come.
                const test::PixelWait sheet = pixels.waitUntilStill(
                    [](const test::WindowImage &image) { return !oneColourBelow(image, image.height / 5); },
                    test::WindowPixels::defaultLimit,
                    [this] { return program.state() != QProcess::Running; });
                if (!sheet.reached()) {
                    failure = QStringLiteral("the sheet is not drawn: ") + sheet.failure;
                    return std::nullopt;
                }
                sheetShown = sheet.image;
                return window;
            }
            QThread::msleep(100);
        }
        failure = QStringLiteral("no window of the program within 60 s");
        return std::nullopt;
    }

    // Whether the image holds one colour from row `top` down.
    static bool oneColourBelow(const test::WindowImage &image, int top)
    {
        for (int y = top; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) != image.at(0, top))
                    return false;
        return true;
    }

    // Whether the window came to show something else than `before` and stood still; if not, `failure` names
    // `step` and what the window did.
    bool changesAfter(const test::WindowImage &before, const QString &step)
    {
        const test::PixelWait changed =
            pixels.waitForChange(before, test::WindowPixels::defaultLimit,
                                 [this] { return program.state() != QProcess::Running; });
        if (!changed.reached())
            failure = step + QStringLiteral(": ") + changed.failure;
        return changed.reached();
    }

    // Whether the program ended by itself, well, within 30 s.
    bool endsWell()
    {
        if (!program.waitForFinished(30000))
            return false;
        output = program.readAll();
        return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

    void expectNothingStored()
    {
        const auto database =
            db::AppDatabase::withPath(home + QStringLiteral("/.local/share/Zelmarik/Zelmarik/zelmarik.db"));
        EXPECT_TRUE(database->select(QStringLiteral("SELECT uuid FROM independent_tasks"), {}).isEmpty());
        IniPreferences preferences(home + QStringLiteral("/.config/Zelmarik/preferences.ini"));
        EXPECT_EQ(preferences.getInt(widgetkeys::lastUpdate), std::nullopt);
        EXPECT_EQ(preferences.getDouble(QStringLiteral("window_width")), std::nullopt)
            << "the add-task window is not the main window";
    }

    QTemporaryDir dir;
    QString home;
    QProcessEnvironment environment;
    QProcess program;
    QByteArray output;
    test::WindowPixels pixels;
    // The window once the sheet was drawn.
    test::WindowImage sheetShown;
    QString failure;
    xcb_connection_t *x = nullptr;
    int screenNumber = 0;
    xcb_window_t root = 0;
};

} // namespace

TEST_F(WidgetWindowOnX, ClosingTheWindowEndsTheProgram)
{
    const std::optional<xcb_window_t> window = startAndFindTheWindow();
    ASSERT_TRUE(window.has_value()) << failure.toStdString() << "\n" << program.readAll().toStdString();

    // What a window manager sends when the user closes a window.
    pixels.askToClose();

    EXPECT_TRUE(endsWell()) << output.toStdString();
    EXPECT_TRUE(output.contains("[startup] Started the add-task window")) << output.toStdString();
    expectNothingStored();
}

TEST_F(WidgetWindowOnX, EscapeInTheSheetEndsTheProgram)
{
    const std::optional<xcb_window_t> window = startAndFindTheWindow();
    ASSERT_TRUE(window.has_value()) << failure.toStdString() << "\n" << program.readAll().toStdString();
    const std::optional<xcb_keycode_t> escape = keycodeOf(x, 0xff1b /* Escape */);
    ASSERT_TRUE(escape.has_value());
    pressKey(x, root, *window, *escape);
    EXPECT_TRUE(endsWell()) << output.toStdString();
    expectNothingStored();
}

TEST_F(WidgetWindowOnX, ATaskTypedAndAddedIsStoredForTodayAndTheProgramEnds)
{
    const std::optional<xcb_window_t> window = startAndFindTheWindow();
    ASSERT_TRUE(window.has_value()) << failure.toStdString() << "\n" << program.readAll().toStdString();
    // The text field has the focus: "tea", then "Add" at the header's right end (the window is 480 wide, the sheet
    // takes the lower 80 % of its 640).
    for (const xcb_keysym_t letter : {xcb_keysym_t('t'), xcb_keysym_t('e'), xcb_keysym_t('a')}) {
        const std::optional<xcb_keycode_t> code = keycodeOf(x, letter);
        ASSERT_TRUE(code.has_value());
        pressKey(x, root, *window, *code);
    }
    ASSERT_TRUE(changesAfter(sheetShown, QStringLiteral("the typed text shows"))) << failure.toStdString();
    click(x, root, *window, 448, 153);
    EXPECT_TRUE(endsWell()) << output.toStdString();

    const auto database =
        db::AppDatabase::withPath(home + QStringLiteral("/.local/share/Zelmarik/Zelmarik/zelmarik.db"));
    const auto rows = database->select(QStringLiteral("SELECT content FROM independent_tasks"), {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].at(0).toString(), QStringLiteral("tea"));
    // Today by the zone the program stored (the system's) and the default day start.
    const auto dates = database->select(QStringLiteral("SELECT local_date FROM independent_tasks"), {});
    EXPECT_EQ(dates[0].at(0).toString(), dayStartDate(std::nullopt, defaultDayStart()).date().toText());
    IniPreferences preferences(home + QStringLiteral("/.config/Zelmarik/preferences.ini"));
    EXPECT_TRUE(preferences.getInt(widgetkeys::lastUpdate).has_value());
}
