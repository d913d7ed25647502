// Signing in and syncing tried as a user would: the fake account and sync servers and the reference inference
// server on loopback, named to the program through its environment variables, and two instances of the real
// program, each on a fresh home and an Xvfb screen of its own, driven with the mouse and the keyboard (xdotool).
// The first signs in through the drawer's avatar, enables sync with the account password and uploads its data
// whole (the account's first device); the second signs in, enables sync and downloads the server's copy whole;
// then a task added on the first goes up as a change and arrives on the second, whose database holds it once it
// has ended. The sync server's records and the second's database tell when each step has landed; a click, a key or
// typed text has taken effect once the window shows something else and has stopped changing. Each instance ends
// when its window is closed. The screens of the first's account page with the sync card's devices open and of the
// second's My Day with the task stay in the output folder. With ZMK_E2E_SHOTS=<folder> every step's window is saved
// there too, to find one's way.
//
//   sync_end_to_end <zelmarik> <zelmarik-inferd> <output folder>

#include "database/app_database.h"
#include "database/row_records.h"
#include "platform/preferences.h"
#include "settings/settings_repository.h"
#include "support/fake_account_server.h"
#include "support/fake_sync_server.h"
#include "support/window_pixels.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <xcb/xcb.h>

using namespace zmk;

namespace {

const QString userName = QStringLiteral("ann");
const QString password = QStringLiteral("correct horse");
const QString taskText = QStringLiteral("Buy oat milk");

struct Failed
{
    QString why;
};

[[noreturn]] void fail(const QString &why)
{
    throw Failed{why};
}

// Waits until `done` holds, at most `seconds` (asking again every 200 ms).
void waitUntil(const std::function<bool()> &done, int seconds, const QString &what)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > seconds * 1000)
            fail(QStringLiteral("timed out waiting for %1").arg(what));
        QThread::msleep(200);
    }
}

// How long any step may take: long, since a loaded machine or a sanitizer build runs slowly.
constexpr int stepSeconds = 60;

// The X screen both instances run on, and the mouse and keyboard on it.
class Screen
{
public:
    Screen()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // The server writes the display number it took to stdout (-displayfd 1).
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1000x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.start();
        if (!m_server.waitForStarted(10000))
            fail(QStringLiteral("Xvfb does not start"));
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
        if (number.isEmpty())
            fail(QStringLiteral("Xvfb gave no display"));
        m_display = QStringLiteral(":") + number;
        m_x = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_x))
            fail(QStringLiteral("no connection to the X server on %1").arg(m_display));
    }
    ~Screen()
    {
        xcb_disconnect(m_x);
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    QString display() const { return m_display; }

    QString xdotool(const QStringList &arguments) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(stepSeconds * 1000) || tool.exitCode() != 0)
            fail(QStringLiteral("xdotool %1 failed: %2")
                     .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(tool.readAllStandardError())));
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // The window's top-left corner on the screen, once it is shown.
    void findWindow()
    {
        const QString id = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("^Zelmarik$")})
                               .section(QLatin1Char('\n'), 0, 0);
        const QString shape = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        for (const QString &line : shape.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("X=")))
                m_left = line.mid(2).toInt();
            if (line.startsWith(QStringLiteral("Y=")))
                m_top = line.mid(2).toInt();
        }
        bool read = false;
        m_pixels = test::WindowPixels(m_x, id.toUInt(&read), m_pid);
        if (!read)
            fail(QStringLiteral("xdotool named no window: %1").arg(id));
        std::printf("window %s at %d,%d\n", qPrintable(id), m_left, m_top);
    }

    // The window as it shows now.
    test::WindowImage image() const { return m_pixels.capture(); }

    // Waits until the window shows something else than `before` and has stopped changing: `effect` has shown.
    void awaitChange(const test::WindowImage &before, const QString &effect) const
    {
        const test::PixelWait changed =
            m_pixels.waitForChange(before, std::chrono::seconds(stepSeconds), m_gone);
        if (!changed.reached())
            fail(QStringLiteral("timed out waiting for %1 on %2: %3").arg(effect, m_display, changed.failure));
    }
    // Waits until the window has drawn more than one colour and has stopped changing: `what` is drawn.
    void awaitDrawn(const QString &what) const
    {
        const test::PixelWait drawn = m_pixels.waitUntilStill(
            [](const test::WindowImage &image) {
                for (const std::uint32_t pixel : image.pixels)
                    if (pixel != image.pixels.front())
                        return true;
                return false;
            },
            std::chrono::seconds(stepSeconds), m_gone);
        if (!drawn.reached())
            fail(QStringLiteral("timed out waiting for %1 on %2: %3").arg(what, m_display, drawn.failure));
    }
    // Waits for the window to hold still (a hover's highlight, say, has come), and gives what it shows.
    test::WindowImage still() const
    {
        const test::PixelWait still = m_pixels.waitUntilStill({}, std::chrono::seconds(stepSeconds), m_gone);
        if (!still.reached())
            fail(QStringLiteral("timed out waiting for the window on %1 to hold still: %2")
                     .arg(m_display, still.failure));
        return still.image;
    }

    // A click at (x, y) of the window, which brings `effect`; gives what the window showed before the click.
    test::WindowImage click(int x, int y, const QString &effect) const
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(m_left + x),
                 QString::number(m_top + y)});
        const test::WindowImage before = still();
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        awaitChange(before, effect);
        return before;
    }
    // Types `text` into the field that has the focus, which shows it as `effect`.
    test::WindowImage type(const QString &text, const QString &effect) const
    {
        const test::WindowImage before = still();
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
        awaitChange(before, effect);
        return before;
    }
    // Presses the key `name`, which brings `effect`; gives what the window showed before the key.
    test::WindowImage key(const QString &name, const QString &effect) const
    {
        const test::WindowImage before = still();
        xdotool({QStringLiteral("key"), name});
        awaitChange(before, effect);
        return before;
    }
    // Turns the mouse wheel `notches` times towards the end of the page under the pointer, which shows `effect`.
    void scrollDown(int notches, const QString &effect) const
    {
        const test::WindowImage before = still();
        for (int i = 0; i < notches; ++i)
            xdotool({QStringLiteral("click"), QStringLiteral("5")});
        awaitChange(before, effect);
    }
    // Saves what the window shows (waiting until it holds still) to `file`.
    void save(const QString &file) const
    {
        if (!still().toImage().save(file))
            fail(QStringLiteral("cannot save %1").arg(file));
    }
    // With ZMK_E2E_SHOTS=<folder>, the window as it is now, for a developer finding their way.
    void debugShot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("ZMK_E2E_SHOTS");
        if (!folder.isEmpty())
            image().toImage().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Asks the window to close, as a window manager does when the user closes it.
    void closeWindow() const { m_pixels.askToClose(); }
    // The program whose window this screen shows: a wait on the window counts its threads' rest, and gives up
    // once `gone` holds (it has ended).
    void setProgram(qint64 pid, std::function<bool()> gone)
    {
        m_pid = pid;
        m_gone = std::move(gone);
    }

private:
    QProcess m_server;
    QString m_display;
    xcb_connection_t *m_x = nullptr;
    test::WindowPixels m_pixels;
    std::function<bool()> m_gone;
    qint64 m_pid = 0;
    int m_left = 0;
    int m_top = 0;
};

// One installation of the program: its own home (data, settings, caches, secrets), its preferences those of a user
// who passed the intro.
class Instance
{
public:
    Instance(const QString &name, const QString &keep) : m_name(name)
    {
        if (!m_home.isValid())
            fail(QStringLiteral("no temporary folder"));
        m_home.setAutoRemove(keep.isEmpty());
        std::printf("%s home: %s\n", qPrintable(name), qPrintable(m_home.path()));
        const QString dir = m_home.path();
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), dir);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), dir + QStringLiteral("/cache"));
        m_env.insert(QStringLiteral("XDG_STATE_HOME"), dir + QStringLiteral("/state"));
        m_env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + dir + QStringLiteral("/no-bus"));
        seedPreferences();
    }

    QString databaseFile() const
    {
        return m_home.path() + QStringLiteral("/data/Zelmarik/Zelmarik/zelmarik.db");
    }

    // Starts the program on `screen`; its output goes to a file of its home, which the test reads.
    void start(const QString &program, Screen &screen, const QMap<QString, QString> &servers)
    {
        QProcessEnvironment env = m_env;
        for (auto it = servers.begin(); it != servers.end(); ++it)
            env.insert(it.key(), it.value());
        env.insert(QStringLiteral("DISPLAY"), screen.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.setStandardOutputFile(outputFile());
        m_program.start(program, {});
        if (!m_program.waitForStarted(10000))
            fail(QStringLiteral("%1 does not start").arg(m_name));
        screen.setProgram(m_program.processId(), [this] { return !running(); });
    }

    bool running() { return m_program.state() == QProcess::Running && !m_program.waitForFinished(0); }

    // Waits until the program has written `line` to its output.
    void waitForOutput(const QString &line, const QString &what)
    {
        waitUntil(
            [&] {
                QFile output(outputFile());
                if (!running())
                    fail(QStringLiteral("%1 ended while waiting for %2").arg(m_name, what));
                return output.open(QIODevice::ReadOnly) && output.readAll().contains(line.toUtf8());
            },
            stepSeconds, what);
    }

    // The program ends once its window has been asked to close, well.
    void waitForEnd()
    {
        if (!m_program.waitForFinished(stepSeconds * 1000))
            fail(QStringLiteral("%1 did not finish").arg(m_name));
        if (m_program.exitStatus() != QProcess::NormalExit || m_program.exitCode() != 0)
            fail(QStringLiteral("%1 ended with %2").arg(m_name).arg(m_program.exitCode()));
    }

    ~Instance()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
        QFile output(outputFile());
        if (output.open(QIODevice::ReadOnly))
            std::printf("---- %s's output ----\n%s---- end of %s's output ----\n", qPrintable(m_name),
                        output.readAll().constData(), qPrintable(m_name));
    }

private:
    // English, UTC, the intro passed and the day started at midnight, written where the program reads them.
    void seedPreferences()
    {
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_env.value(QStringLiteral("XDG_CONFIG_HOME")).toLocal8Bit());
        {
            std::unique_ptr<IniPreferences> store = IniPreferences::openDefault();
            store->setBool(QStringLiteral("intro_done"), true);
            store->setBool(QStringLiteral("is_first_run_done"), true);
            SettingsModel settings;
            settings.locale = QStringLiteral("en");
            settings.timezone = QStringLiteral("UTC");
            SettingsRepository(*store).save(settings);
        }
        qputenv("XDG_CONFIG_HOME", saved);
    }

    QString outputFile() const { return m_home.path() + QStringLiteral("/output.log"); }

    QString m_name;
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcess m_program;
};

// Where things are in the 1150 x 750 window (logical pixels from its top-left corner).
namespace at {
// The home page's title bar: the drawer's button.
constexpr int menuX = 28, menuY = 28;
// The drawer's avatar.
constexpr int avatarX = 34, avatarY = 42;
// The account page: its column is 560 wide in the middle.
constexpr int middleX = 575;
constexpr int signInY = 273;
// The sign-in page's fields.
constexpr int usernameY = 98, passwordY = 166;
// The sync card's "Enable Sync" (left half of its row).
constexpr int enableSyncX = 441, enableSyncY = 466;
// The sync card's "Full Upload" and "Full Download", and the confirmation's button.
constexpr int fullUploadX = 440, fullDownloadX = 708, fullY = 570;
constexpr int uploadConfirmX = 746, uploadConfirmY = 519;
constexpr int downloadConfirmX = 746, downloadConfirmY = 469;
// The sync card's devices section header.
constexpr int devicesY = 679;
// The page's back arrow.
constexpr int backX = 28, backY = 24;
// My Day's add field.
constexpr int addY = 707;
// The new task sheet's "Add".
constexpr int addButtonX = 1117, addButtonY = 175;
} // namespace at

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: sync_end_to_end <zelmarik> <zelmarik-inferd> <output folder>\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelmarik"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zelmarik"));
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(out);
    const QString keep = qEnvironmentVariable("ZMK_KEEP_HOME");

    QProcess inferd;
    try {
        // The servers, on loopback ports of their own.
        test::FakeAccountServer account;
        account.setAccessExpiry(4'000'000'000);
        account.addUser(userName.toStdString(), "ann@example.org", password.toStdString());
        test::FakeSyncServer sync([&account](const std::string &token) { return account.userOfGoodAccess(token); });
        inferd.setProgram(QString::fromLocal8Bit(argv[2]));
        inferd.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        inferd.start();
        if (!inferd.waitForStarted(10000))
            fail(QStringLiteral("zelmarik-inferd does not start"));
        while (!inferd.canReadLine() && inferd.waitForReadyRead(10000)) {
        }
        const int inferPort = inferd.readLine().trimmed().toInt();
        if (inferPort <= 0)
            fail(QStringLiteral("zelmarik-inferd gave no port"));
        const QMap<QString, QString> servers{
            {QStringLiteral("ZMK_ACCOUNT_SERVER"), account.url().toString()},
            {QStringLiteral("ZMK_SYNC_SERVER"), sync.url().toString()},
            {QStringLiteral("ZMK_SYNC_APP_ID"), QStringLiteral("zelmarik")},
            {QStringLiteral("ZMK_INFER_SERVER"), QStringLiteral("http://127.0.0.1:%1").arg(inferPort)},
        };
        // A screen for each instance, so that both run at once.
        Screen screenA;
        Screen screenB;
        std::printf("displays %s and %s\n", qPrintable(screenA.display()), qPrintable(screenB.display()));

        // Signs in through the drawer's avatar and enables sync with the account password; ends on the account
        // page once this device is the server's `devices`-th.
        const auto signInAndEnableSync = [&](Instance &instance, Screen &screen, const QString &step,
                                             std::size_t devices) {
            screen.findWindow();
            instance.waitForOutput(QStringLiteral("First frame"), QStringLiteral("the first frame"));
            screen.awaitDrawn(QStringLiteral("the home page"));
            screen.debugShot(step + QStringLiteral("0_home"));
            screen.click(at::menuX, at::menuY, QStringLiteral("the drawer"));
            screen.click(at::avatarX, at::avatarY, QStringLiteral("the account page"));
            screen.debugShot(step + QStringLiteral("1_account"));
            screen.click(at::middleX, at::signInY, QStringLiteral("the sign-in page"));
            screen.click(at::middleX, at::usernameY, QStringLiteral("the user name field's focus"));
            screen.type(userName, QStringLiteral("the typed user name"));
            screen.click(at::middleX, at::passwordY, QStringLiteral("the password field's focus"));
            screen.type(password, QStringLiteral("the typed password"));
            const test::WindowImage signInPage = screen.key(QStringLiteral("Return"), QStringLiteral("the sign-in"));
            const int signIns = int(devices);
            waitUntil([&] { return account.countOf("/api/auth/user/") >= signIns; }, stepSeconds,
                      QStringLiteral("the sign-in"));
            screen.awaitChange(signInPage, QStringLiteral("the account page after the sign-in"));
            screen.debugShot(step + QStringLiteral("2_signed_in"));
            screen.click(at::enableSyncX, at::enableSyncY, QStringLiteral("the sync password question"));
            screen.debugShot(step + QStringLiteral("3_password"));
            screen.type(password, QStringLiteral("the typed sync password"));
            const test::WindowImage question =
                screen.key(QStringLiteral("Return"), QStringLiteral("the answered sync password question"));
            waitUntil([&] { return sync.devices(userName.toStdString()).size() == devices; }, stepSeconds,
                      QStringLiteral("the registration of device %1").arg(devices));
            screen.awaitChange(question, QStringLiteral("the account page with sync enabled"));
            screen.debugShot(step + QStringLiteral("4_enabled"));
        };
        const auto taskUploaded = [&] {
            for (const test::FakeSyncServer::LoggedChange &change : sync.changeLog(userName.toStdString()))
                if (change.data.dump().find(taskText.toStdString()) != std::string::npos)
                    return true;
            return false;
        };

        // The first instance: sign in, enable sync and upload this device's data whole (the first device of the
        // account starts the server's copy).
        Instance first(QStringLiteral("first"), keep);
        first.start(program, screenA, servers);
        signInAndEnableSync(first, screenA, QStringLiteral("a"), 1);
        screenA.click(at::fullUploadX, at::fullY, QStringLiteral("the full upload question"));
        screenA.debugShot(QStringLiteral("a5_full_upload"));
        const test::WindowImage uploadQuestion =
            screenA.click(at::uploadConfirmX, at::uploadConfirmY, QStringLiteral("the confirmed full upload"));
        waitUntil([&] { return sync.fullUploads().size() == 1; }, stepSeconds, QStringLiteral("the full upload"));
        screenA.awaitChange(uploadQuestion, QStringLiteral("the account page after the full upload"));
        screenA.debugShot(QStringLiteral("a6_uploaded"));

        // The second instance, on a home of its own: sign in, enable sync and take the server's copy whole.
        Instance second(QStringLiteral("second"), keep);
        second.start(program, screenB, servers);
        signInAndEnableSync(second, screenB, QStringLiteral("b"), 2);
        screenB.click(at::fullDownloadX, at::fullY, QStringLiteral("the full download question"));
        screenB.debugShot(QStringLiteral("b5_full_download"));
        const test::WindowImage downloadQuestion = screenB.click(at::downloadConfirmX, at::downloadConfirmY,
                                                                 QStringLiteral("the confirmed full download"));
        waitUntil([&] { return sync.countOf("GET", "/v1/sync/full") >= 1; }, stepSeconds,
                  QStringLiteral("the full download"));
        screenB.awaitChange(downloadQuestion, QStringLiteral("the account page after the full download"));
        screenB.debugShot(QStringLiteral("b6_downloaded"));
        screenB.click(at::backX, at::backY, QStringLiteral("the second's My Day"));
        const test::WindowImage secondBeforeTheTask = screenB.still();

        // A task added on the first goes up as a change and comes down on the second.
        screenA.click(at::backX, at::backY, QStringLiteral("the first's My Day"));
        screenA.click(at::middleX, at::addY, QStringLiteral("the new task sheet"));
        screenA.type(taskText, QStringLiteral("the typed task"));
        screenA.click(at::addButtonX, at::addButtonY, QStringLiteral("the added task"));
        screenA.debugShot(QStringLiteral("a7_added"));
        waitUntil(taskUploaded, stepSeconds, QStringLiteral("the task's upload"));
        std::printf("the task reached the sync server\n");

        // The first's account page with the devices open.
        screenA.click(at::menuX, at::menuY, QStringLiteral("the drawer"));
        screenA.click(at::avatarX, at::avatarY, QStringLiteral("the account page"));
        screenA.click(at::middleX, at::devicesY, QStringLiteral("the open devices section"));
        screenA.scrollDown(6, QStringLiteral("the account page scrolled to the devices"));
        screenA.debugShot(QStringLiteral("a8_devices"));
        screenA.save(out + QStringLiteral("/sync_e2e_account_page.png"));

        // The second's My Day once the task has arrived in its database.
        {
            const std::unique_ptr<db::AppDatabase> running = db::AppDatabase::withPath(second.databaseFile());
            const auto arrived = [&] {
                for (const db::IndependentTask &row : running->selectRows<db::IndependentTask>())
                    if (row.content == taskText)
                        return true;
                return false;
            };
            waitUntil(arrived, stepSeconds, QStringLiteral("the task's arrival on the second instance"));
        }
        screenB.awaitChange(secondBeforeTheTask, QStringLiteral("the task on the second's My Day"));
        screenB.save(out + QStringLiteral("/sync_e2e_second_my_day.png"));

        screenB.closeWindow();
        screenA.closeWindow();
        second.waitForEnd();
        first.waitForEnd();
        std::unique_ptr<db::AppDatabase> database = db::AppDatabase::withPath(second.databaseFile());
        QStringList contents;
        for (const db::IndependentTask &row : database->selectRows<db::IndependentTask>())
            contents << row.content;
        std::printf("tasks on the second instance: %s\n", qPrintable(contents.join(QStringLiteral(", "))));
        if (!contents.contains(taskText))
            fail(QStringLiteral("\"%1\" did not arrive on the second instance").arg(taskText));
        std::printf("done\n");
    } catch (const Failed &failed) {
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(failed.why));
        inferd.kill();
        inferd.waitForFinished(5000);
        return 1;
    }
    inferd.kill();
    inferd.waitForFinished(5000);
    return 0;
}
