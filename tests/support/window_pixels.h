#pragma once

// What a window of a program under test shows, read from the X server (GetImage), for tests that drive a real
// program from outside: a click, a key or typed text has taken effect once the window shows something else than
// before it and has stopped changing (animations, ripples and busy indicators have ended). A test waits for that
// instead of sleeping for a guessed time. A focused field's blinking text cursor is no change: the window blinks
// it twice a second whatever the test does. "Stopped changing" counts the time the program's threads have spent
// asleep while the window showed the same (from /proc/<pid>/task/*/schedstat): on a loaded machine a program that
// waits for the processor, or takes long to draw a frame, shows the same picture in the middle of an animation, and
// that is not still. Also how a window manager asks a window to close.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QThread>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zmk::test {

// A window's pixels, each 0x00RRGGBB.
struct WindowImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool isNull() const { return pixels.empty(); }
    bool operator==(const WindowImage &other) const = default;

    // Whether `other` shows the same, but for a text cursor: the pixels that differ fit in a column a few pixels
    // wide (the cursor's bar, shown or hidden). A typed letter, a moved focus, a ripple or a new page differ wider.
    bool looksLike(const WindowImage &other) const
    {
        if (width != other.width || height != other.height || isNull() != other.isNull())
            return false;
        constexpr int cursorWidth = 3;
        int left = width;
        int right = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) != other.at(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    if (right - left >= cursorWidth)
                        return false;
                }
        return true;
    }

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    QImage toImage() const
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), pixels.data() + std::size_t(y) * std::size_t(width),
                        std::size_t(width) * sizeof(std::uint32_t));
        return image;
    }
};

// How long a program's threads have been busy (running or waiting to run) between two looks, the busiest of them.
class ProgramActivity
{
public:
    explicit ProgramActivity(qint64 pid = 0) : m_pid(pid) { busiestSinceLastLook(); }

    std::chrono::nanoseconds busiestSinceLastLook()
    {
        if (m_pid <= 0)
            return {};
        std::map<QString, std::int64_t> now;
        const QString tasks = QStringLiteral("/proc/%1/task").arg(m_pid);
        for (const QString &thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks + QLatin1Char('/') + thread + QStringLiteral("/schedstat"));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // Nanoseconds on the processor, nanoseconds waiting for it, time slices.
            const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
            if (fields.size() >= 2)
                now[thread] = fields[0].toLongLong() + fields[1].toLongLong();
        }
        std::int64_t busiest = 0;
        for (const auto &[thread, busy] : now) {
            const auto before = m_busy.find(thread);
            busiest = std::max(busiest, busy - (before == m_busy.end() ? 0 : before->second));
        }
        m_busy = std::move(now);
        return std::chrono::nanoseconds(busiest);
    }

private:
    qint64 m_pid = 0;
    std::map<QString, std::int64_t> m_busy;
};

// The result of a wait on a window: empty `failure` when the window got there, else what it did instead.
struct PixelWait
{
    WindowImage image;
    QString failure;

    bool reached() const { return failure.isEmpty(); }
};

class WindowPixels
{
public:
    // How long a wait goes on by default: long, since a loaded machine or a sanitizer build draws slowly.
    static constexpr std::chrono::milliseconds defaultLimit{60000};
    // How far apart the captures of a wait are.
    static constexpr std::chrono::milliseconds captureSpacing{100};
    // How long the program's threads must all have been asleep while the window showed the same for it to count as
    // still: several frames, so that a running animation shows in between.
    static constexpr std::chrono::milliseconds quietSpan{400};

    WindowPixels() = default;
    // The window `window` of the program `pid` (without one, the window is still once it has shown the same for
    // the quiet span).
    WindowPixels(xcb_connection_t *x, xcb_window_t window, qint64 pid = 0) : m_x(x), m_window(window), m_pid(pid) {}

    // The window's pixels as the server holds them now; null when the window is gone or not shown.
    WindowImage capture() const
    {
        if (!m_x || !m_window)
            return {};
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, m_window), nullptr));
        if (!geometry || geometry->width == 0 || geometry->height == 0)
            return {};
        const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            m_x,
            xcb_get_image(m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0, geometry->width, geometry->height,
                          ~0u),
            nullptr));
        if (!reply)
            return {};
        WindowImage image;
        image.width = geometry->width;
        image.height = geometry->height;
        const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
        // Depth 24 and 32 are held in 32 bits a pixel with no padding between rows: the only layout read here.
        const int length = xcb_get_image_data_length(reply.get());
        if (reply->depth < 24 || std::size_t(length) != count * 4)
            return {};
        image.pixels.resize(count);
        std::memcpy(image.pixels.data(), xcb_get_image_data(reply.get()), count * 4);
        for (std::uint32_t &pixel : image.pixels)
            pixel &= 0x00ffffffu;
        return image;
    }

    // Waits until the window shows something else than `before` and then holds still. `gaveUp` is asked between
    // captures (the program ended, say): a wait it ends fails. "Something else" and "still" both pass over a
    // blinking text cursor.
    PixelWait waitForChange(const WindowImage &before, std::chrono::milliseconds limit = defaultLimit,
                            const std::function<bool()> &gaveUp = {}) const
    {
        return waitFor([&](const WindowImage &image) { return !image.looksLike(before); },
                       QStringLiteral("the window still shows what it showed before"), limit, gaveUp);
    }

    // Waits until the window holds still and `also` holds for what it shows (when given).
    PixelWait waitUntilStill(const std::function<bool(const WindowImage &)> &also = {},
                             std::chrono::milliseconds limit = defaultLimit,
                             const std::function<bool()> &gaveUp = {}) const
    {
        return waitFor([&](const WindowImage &image) { return !also || also(image); },
                       QStringLiteral("the window never showed what was waited for"), limit, gaveUp);
    }

    // Asks the window to close as a window manager does when the user closes it (WM_DELETE_WINDOW).
    void askToClose() const
    {
        xcb_client_message_event_t close{};
        close.response_type = XCB_CLIENT_MESSAGE;
        close.format = 32;
        close.window = m_window;
        close.type = atomNamed("WM_PROTOCOLS");
        close.data.data32[0] = atomNamed("WM_DELETE_WINDOW");
        close.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_x, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&close));
        xcb_flush(m_x);
    }

private:
    struct Free
    {
        void operator()(void *reply) const { std::free(reply); }
    };
    template<typename T> using Reply = std::unique_ptr<T, Free>;

    xcb_atom_t atomNamed(const char *name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Captures until the window has looked alike for the quiet span of the program's sleep and `wanted` holds
    // for what it shows.
    PixelWait waitFor(const std::function<bool(const WindowImage &)> &wanted, const QString &notWanted,
                      std::chrono::milliseconds limit, const std::function<bool()> &gaveUp) const
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        ProgramActivity activity(m_pid);
        auto lookedAt = std::chrono::steady_clock::now();
        WindowImage last = capture();
        std::chrono::nanoseconds quiet{0};
        auto alikeSince = lookedAt;
        bool sawWanted = false;
        bool sawAlike = false;
        while (true) {
            QThread::msleep(std::uint64_t(captureSpacing.count()));
            WindowImage now = capture();
            const auto at = std::chrono::steady_clock::now();
            const std::chrono::nanoseconds asleep = (at - lookedAt) - activity.busiestSinceLastLook();
            lookedAt = at;
            if (now.isNull() || !now.looksLike(last)) {
                quiet = {};
                alikeSince = at;
            } else if (asleep.count() > 0) {
                quiet += asleep;
            }
            sawAlike = sawAlike || at - alikeSince >= quietSpan;
            if (quiet >= quietSpan && wanted(now))
                return {std::move(now), {}};
            sawWanted = sawWanted || (!now.isNull() && wanted(now));
            last = std::move(now);
            if (gaveUp && gaveUp())
                return {std::move(last), QStringLiteral("the program is gone")};
            if (std::chrono::steady_clock::now() > end) {
                if (last.isNull())
                    return {std::move(last), QStringLiteral("the window cannot be read (gone or not shown)")};
                if (!sawWanted)
                    return {std::move(last), notWanted};
                return {std::move(last), sawAlike ? QStringLiteral("the window showed the same, but the program never rested")
                                                  : QStringLiteral("the window kept changing")};
            }
        }
    }

    xcb_connection_t *m_x = nullptr;
    xcb_window_t m_window = 0;
    qint64 m_pid = 0;
};

} // namespace zmk::test
