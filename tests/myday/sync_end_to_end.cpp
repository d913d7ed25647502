// Signing in and syncing tried as a user would: the fake account and sync servers and the reference inference
// server on loopback, named to the program through its environment variables, and two instances of the real
// program, each on a fresh home and an Xvfb screen of its own, driven with the mouse and the keyboard (xdotool).
// The first signs in through the drawer's avatar, enables sync with the account password and uploads its data
// whole (the account's first device); the second signs in, enables sync and downloads the server's copy whole;
// then a task added on the first goes up as a change and arrives on the second, whose database holds it once it
// has ended. The sync server's records tell when each step has landed. The program's own screenshots, the first's
// account page with the sync card's devices open and the second's My Day with the task, stay in the output folder.
// With ZMK_E2E_SHOTS=<folder> every step's screen is saved there too (ImageMagick's import), to find one's way.
//
//   sync_end_to_end <zelmarik> <zelmarik-inferd> <output folder>

#include "database/app_database.h"
#include "database/row_records.h"
#include "platform/preferences.h"
#include "settings/settings_repository.h"
#include "support/fake_account_server.h"
#include "support/fake_sync_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>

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

void pause(int ms)
{
    QThread::msleep(ms);
}

// Waits until `done` holds, at most `seconds`.
void waitUntil(const std::function<bool()> &done, int seconds, const QString &what)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > seconds * 1000)
            fail(QStringLiteral("timed out waiting for %1").arg(what));
        pause(200);
    }
}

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
    }
    ~Screen()
    {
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
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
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
                m_x = line.mid(2).toInt();
            if (line.startsWith(QStringLiteral("Y=")))
                m_y = line.mid(2).toInt();
        }
        std::printf("window %s at %d,%d\n", qPrintable(id), m_x, m_y);
    }

    // A click at (x, y) of the window.
    void click(int x, int y) const
    {
        xdotool({QStringLiteral("mousemove"), QString::number(m_x + x), QString::number(m_y + y)});
        pause(150);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        pause(700);
    }
    void type(const QString &text) const
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
        pause(300);
    }
    void key(const QString &name) const
    {
        xdotool({QStringLiteral("key"), name});
        pause(700);
    }
    // With ZMK_E2E_SHOTS=<folder>, the screen as it is now, for a developer finding their way (ImageMagick).
    void debugShot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("ZMK_E2E_SHOTS");
        if (folder.isEmpty())
            return;
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-display"), m_display, QStringLiteral("-window"),
                                                     QStringLiteral("root"), folder + QLatin1Char('/') + name + QStringLiteral(".png")});
    }

private:
    QProcess m_server;
    QString m_display;
    int m_x = 0;
    int m_y = 0;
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

    void start(const QString &program, const Screen &screen, const QMap<QString, QString> &servers,
               const QString &screenshot, int screenshotDelayMs)
    {
        QProcessEnvironment env = m_env;
        for (auto it = servers.begin(); it != servers.end(); ++it)
            env.insert(it.key(), it.value());
        env.insert(QStringLiteral("DISPLAY"), screen.display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZMK_SCREENSHOT"), screenshot);
        env.insert(QStringLiteral("ZMK_SCREENSHOT_DELAY"), QString::number(screenshotDelayMs));
        QFile::remove(screenshot);
        m_screenshot = screenshot;
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(program, {});
        if (!m_program.waitForStarted(10000))
            fail(QStringLiteral("%1 does not start").arg(m_name));
    }

    // The program saves its window once its screenshot delay has passed, and ends.
    void waitForEnd()
    {
        if (!m_program.waitForFinished(120000))
            fail(QStringLiteral("%1 did not finish").arg(m_name));
        if (m_program.exitCode() != 0)
            fail(QStringLiteral("%1 ended with %2").arg(m_name).arg(m_program.exitCode()));
        if (!QFile::exists(m_screenshot))
            fail(QStringLiteral("%1 saved no screenshot").arg(m_name));
    }

    ~Instance()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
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

    QString m_name;
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcess m_program;
    QString m_screenshot;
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
        const auto signInAndEnableSync = [&](Screen &screen, const QString &step, std::size_t devices) {
            screen.findWindow();
            pause(2500);
            screen.debugShot(step + QStringLiteral("0_home"));
            screen.click(at::menuX, at::menuY);
            screen.click(at::avatarX, at::avatarY);
            screen.debugShot(step + QStringLiteral("1_account"));
            screen.click(at::middleX, at::signInY);
            pause(1000);
            screen.click(at::middleX, at::usernameY);
            screen.type(userName);
            screen.click(at::middleX, at::passwordY);
            screen.type(password);
            screen.key(QStringLiteral("Return"));
            const int signIns = int(devices);
            waitUntil([&] { return account.countOf("/api/auth/user/") >= signIns; }, 20, QStringLiteral("the sign-in"));
            pause(1500);
            screen.debugShot(step + QStringLiteral("2_signed_in"));
            screen.click(at::enableSyncX, at::enableSyncY);
            pause(1000);
            screen.debugShot(step + QStringLiteral("3_password"));
            screen.type(password);
            screen.key(QStringLiteral("Return"));
            waitUntil([&] { return sync.devices(userName.toStdString()).size() == devices; }, 30,
                      QStringLiteral("the registration of device %1").arg(devices));
            pause(2000);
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
        first.start(program, screenA, servers, out + QStringLiteral("/sync_e2e_account_page.png"), 90000);
        signInAndEnableSync(screenA, QStringLiteral("a"), 1);
        screenA.click(at::fullUploadX, at::fullY);
        pause(1000);
        screenA.debugShot(QStringLiteral("a5_full_upload"));
        screenA.click(at::uploadConfirmX, at::uploadConfirmY);
        waitUntil([&] { return sync.fullUploads().size() == 1; }, 30, QStringLiteral("the full upload"));
        pause(1500);
        screenA.debugShot(QStringLiteral("a6_uploaded"));

        // The second instance, on a home of its own: sign in, enable sync and take the server's copy whole.
        Instance second(QStringLiteral("second"), keep);
        second.start(program, screenB, servers, out + QStringLiteral("/sync_e2e_second_my_day.png"), 65000);
        signInAndEnableSync(screenB, QStringLiteral("b"), 2);
        screenB.click(at::fullDownloadX, at::fullY);
        pause(1000);
        screenB.debugShot(QStringLiteral("b5_full_download"));
        screenB.click(at::downloadConfirmX, at::downloadConfirmY);
        waitUntil([&] { return sync.countOf("GET", "/v1/sync/full") >= 1; }, 30, QStringLiteral("the full download"));
        pause(2000);
        screenB.debugShot(QStringLiteral("b6_downloaded"));
        screenB.click(at::backX, at::backY);

        // A task added on the first goes up as a change and comes down on the second.
        screenA.click(at::backX, at::backY);
        screenA.click(at::middleX, at::addY);
        pause(800);
        screenA.type(taskText);
        screenA.click(at::addButtonX, at::addButtonY);
        pause(1000);
        screenA.debugShot(QStringLiteral("a7_added"));
        waitUntil(taskUploaded, 30, QStringLiteral("the task's upload"));
        std::printf("the task reached the sync server\n");

        // The first's account page with the devices open, saved by the program.
        screenA.click(at::menuX, at::menuY);
        screenA.click(at::avatarX, at::avatarY);
        pause(1500);
        screenA.click(at::middleX, at::devicesY);
        pause(800);
        for (int i = 0; i < 6; ++i)
            screenA.xdotool({QStringLiteral("click"), QStringLiteral("5")});
        pause(800);
        screenA.debugShot(QStringLiteral("a8_devices"));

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
