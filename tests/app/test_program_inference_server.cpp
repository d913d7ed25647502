// The program brings its own inference server. Started on a temporary home (offscreen) with the inference address
// on a loopback port where nothing answers, the program starts zelmarik-inferd from its own folder, bound there,
// and generates today's task of a daily plan; a second instance on another home, asking the same address, uses that
// server and starts none; when the first program ends, the server it started ends too. The same holds for the
// program as `cmake --install` lays it out, started by the command its desktop file names.

#include "database/app_database.h"
#include "database/plan_repository.h"
#include "plan/plan.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "support/qt_app_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <signal.h>

using namespace zmk;

namespace {

const QString kTask = QStringLiteral("water the plants");

// The process ids of the running zelmarik-inferd processes whose parent is `parent`.
QList<qint64> serversStartedBy(qint64 parent)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid …"; the name has no spaces here.
        const QList<QByteArray> fields = stat.readAll().split(' ');
        if (fields.size() > 3 && fields[1] == "(zelmarik-inferd)" && fields[2] != "Z" && fields[3].toLongLong() == parent)
            found << pid;
    }
    return found;
}

// The executable a running process was started from.
QString executableOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

// A loopback address where nothing answers (a port just given up).
QString freeLoopbackAddress()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return {};
    return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}

bool processGone(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
}

bool accepts(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(2000);
}

// Polls `done` until it holds, for up to `seconds` (a loaded machine, a sanitizer build).
template<typename F> bool eventually(F done, int seconds = 120)
{
    const QDeadlineTimer limit(seconds * 1000);
    while (!done()) {
        if (limit.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// One installation of the program: a home of its own with the intro passed and a daily plan stored, and the program
// running on it.
class Installation
{
public:
    // `path`: the folders searched for the program's command, in front of the usual ones.
    explicit Installation(const QString &inferAddress, const QString &path = {})
    {
        home = dir.filePath(QStringLiteral("home"));
        IniPreferences preferences(home + QStringLiteral("/.config/Zelmarik/preferences.ini"));
        preferences.setBool(QStringLiteral("intro_done"), true);
        QDir().mkpath(dataFolder());
        const auto database = db::AppDatabase::withPath(databasePath());
        PlanModel model = PlanModel::fromJson(parseJson(
            QStringLiteral(R"({"desc":"","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],"off":false})")));
        model.desc = toJson(kTask);
        db::PlanRepository::of(*database).addPlan(Plan::create(model, PlanCreateOptions{.seq = 1024}));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("ZMK_INFER_SERVER"), inferAddress);
        if (!path.isEmpty())
            environment.insert(QStringLiteral("PATH"), path + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
    }

    ~Installation()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }

    bool start(const QString &executable = QStringLiteral(ZMK_PROGRAM_PATH), const QStringList &arguments = {})
    {
        program.start(executable, arguments);
        return program.waitForStarted(10000);
    }

    QString dataFolder() const { return home + QStringLiteral("/.local/share/Zelmarik/Zelmarik"); }
    QString databasePath() const { return dataFolder() + QStringLiteral("/zelmarik.db"); }

    // Whether the day's task of the plan is stored (read through a connection of our own while the program runs).
    bool hasTodaysTask()
    {
        try {
            const auto database = db::AppDatabase::withPath(databasePath());
            const auto rows = database->select(QStringLiteral("SELECT content FROM independent_tasks"), {});
            return !rows.isEmpty() && rows[0].at(0).toString() == kTask;
        } catch (const std::exception &) {
            return false; // busy while the program writes
        }
    }

    QByteArray output()
    {
        m_output += program.readAll();
        return m_output;
    }

    QTemporaryDir dir;
    QString home;
    QProcess program;

private:
    QByteArray m_output;
};

} // namespace

TEST(ProgramInferenceServer, StartsItsServerWhenNothingAnswersAndStopsItWhenItEnds)
{
    int port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(port);

    Installation first(address);
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(eventually([&] { return first.hasTodaysTask() || first.program.state() == QProcess::NotRunning; }));
    ASSERT_TRUE(first.hasTodaysTask()) << first.output().toStdString();
    const QList<qint64> servers = serversStartedBy(first.program.processId());
    ASSERT_EQ(servers.size(), 1) << first.output().toStdString();
    EXPECT_TRUE(accepts(port));
    // Its log, in the program's data folder, is the user's alone.
    const QFileInfo log(first.dataFolder() + QStringLiteral("/zelmarik-inferd.log"));
    ASSERT_TRUE(log.exists());
    EXPECT_EQ(log.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    Installation second(address);
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(eventually([&] { return second.hasTodaysTask() || second.program.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(second.hasTodaysTask()) << second.output().toStdString();
    EXPECT_TRUE(serversStartedBy(second.program.processId()).isEmpty());
    EXPECT_EQ(serversStartedBy(first.program.processId()), servers);

    // The first program ends: its server ends with it.
    first.program.terminate();
    ASSERT_TRUE(first.program.waitForFinished(30000));
    EXPECT_TRUE(eventually([&] { return processGone(servers[0]); }, 30));
    EXPECT_FALSE(accepts(port));
}

// What `cmake --install` lays out, started as its desktop file says (its Exec command found on the PATH that holds
// the installed programs): with nothing answering at the inference address, the installed program starts the
// zelmarik-inferd installed beside it and generates today's task, with no other step; the server ends with it.
TEST(ProgramInferenceServer, TheInstalledProgramStartedFromItsDesktopFileGeneratesTodaysTasks)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(ZMK_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(ZMK_BUILD_FOLDER), QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    for (const char *name : {"zelmarik", "zelmarik-inferd"})
        EXPECT_TRUE(QFileInfo(bin + QLatin1Char('/') + QLatin1String(name)).isExecutable()) << name;

    // The command of the desktop entry itself (the first Exec line; the action's comes after it).
    QFile desktop(prefix.filePath(QStringLiteral("share/applications/zelmarik.desktop")));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    QStringList command;
    for (const QByteArray &line : desktop.readAll().split('\n')) {
        if (line.startsWith("Exec=")) {
            command = QString::fromUtf8(line.mid(5)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            break;
        }
    }
    ASSERT_FALSE(command.isEmpty());
    const QString executable = QStandardPaths::findExecutable(command.takeFirst(), {bin});
    ASSERT_EQ(QFileInfo(executable).canonicalFilePath(), QFileInfo(bin + QStringLiteral("/zelmarik")).canonicalFilePath());

    const QString address = freeLoopbackAddress();
    ASSERT_FALSE(address.isEmpty());
    Installation installed(address, bin);
    ASSERT_TRUE(installed.start(executable, command));
    ASSERT_TRUE(
        eventually([&] { return installed.hasTodaysTask() || installed.program.state() == QProcess::NotRunning; }));
    ASSERT_TRUE(installed.hasTodaysTask()) << installed.output().toStdString();
    const QList<qint64> servers = serversStartedBy(installed.program.processId());
    ASSERT_EQ(servers.size(), 1) << installed.output().toStdString();
    EXPECT_EQ(QFileInfo(executableOf(servers[0])).canonicalFilePath(),
              QFileInfo(bin + QStringLiteral("/zelmarik-inferd")).canonicalFilePath());

    installed.program.terminate();
    ASSERT_TRUE(installed.program.waitForFinished(30000));
    EXPECT_TRUE(eventually([&] { return processGone(servers[0]); }, 30));
}
