// The day view tried as a new user would: a fresh home (data, settings and caches in a temporary folder), the
// reference inference server on loopback, a dozen daily plans imported through the plan repository, and the
// program started under Xvfb with the timeline on. The program shows My Day after the day start, generates
// today's tasks from the plans, saves its window and quits; this test then reads the generated tasks back and
// leaves the screenshot in the build folder.
//
// With --server-stopped the reference server is started for its port and stopped again before the program starts,
// and a socket of this test holds that port without listening, as another program may: nothing answers there and
// the program cannot start its own server there either. The day already holds one task of the user's: the
// generation fails, My Day tells why in its message area (the port is used by another program), the log holds the
// warning, and the stored task is still listed and nothing else is written.
//
//   myday_end_to_end <zelmarik> <zelmarik-inferd> <screenshot.png> [--server-stopped]

#include "database/app_database.h"
#include "database/plan_repository.h"
#include "database/row_records.h"
#include "database/row_filters.h"
#include "database/day_repositories.h"
#include "platform/errors.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "settings/settings_repository.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zmk;

namespace {

struct DailyPlan
{
    const char *desc;
    const char *at;
    int minutes;
};

// A day of a dozen plans, every one of them due every day.
const DailyPlan dailyPlans[] = {
    {"Morning run", "06:30:00", 30},        {"Breakfast and vitamins", "07:15:00", 20},
    {"Read the news", "07:45:00", 15},      {"Team stand-up", "09:00:00", 15},
    {"Write the weekly report", "10:00:00", 90}, {"Lunch with Mia", "12:30:00", 60},
    {"Review pull requests", "14:00:00", 45}, {"Call the dentist", "15:00:00", 10},
    {"Grocery shopping", "17:30:00", 40},   {"Cook dinner", "18:30:00", 45},
    {"Practise guitar", "20:00:00", 30},    {"Plan tomorrow", "21:30:00", 10},
};

int fail(const QString &why)
{
    std::fprintf(stderr, "FAILED: %s\n", qPrintable(why));
    return 1;
}

// Returns the database file.
QString seed(int inferPort, bool withOwnTask)
{
    db::AppDatabase &database = db::AppDatabase::instance();
    // The new file's server row of the inference server points at the reference server.
    db::DevicesCompanion server;
    server.uri = QStringLiteral("http://127.0.0.1:%1").arg(inferPort);
    if (database.update(server, db::Where::equals(QStringLiteral("identity"), QStringLiteral("inferServer"))) != 1)
        throw StateError(QStringLiteral("no server row of the inference server"));

    QList<Plan> plans;
    for (const DailyPlan &p : dailyPlans) {
        Json json = parseJson(QStringLiteral(R"({"desc":"","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],
                                                "off":false})"));
        json["desc"] = toJson(QString::fromUtf8(p.desc));
        json["at"] = toJson(QString::fromUtf8(p.at));
        json["style"] = Json::object({{"time_taken", QStringLiteral("0:%1:00").arg(p.minutes, 2, 10, QLatin1Char('0'))
                                                           .toStdString()}});
        if (p.minutes >= 60)
            json["style"]["time_taken"] =
                QStringLiteral("%1:%2:00").arg(p.minutes / 60).arg(p.minutes % 60, 2, 10, QLatin1Char('0')).toStdString();
        plans << Plan::create(PlanModel::fromJson(json));
    }
    db::PlanRepository::of(database).addPlans(plans);
    if (withOwnTask) {
        const DateTime today = DateTime::now(Zone::utc());
        db::TaskRepository::of(database).insertTasks({Task::create(
            today, TaskCreateOptions{.content = QStringLiteral("Pick up the parcel"), .seq = 1})});
    }
    const QString path = db::databasePath();
    database.close();

    // The preferences of a user who passed the intro: English, UTC, the timeline on the left, the day started an
    // hour ago (midnight at the earliest), so that My Day is today.
    std::unique_ptr<IniPreferences> store = IniPreferences::openDefault();
    store->setBool(QStringLiteral("intro_done"), true);
    store->setBool(QStringLiteral("is_first_run_done"), true);
    const QTime now = QDateTime::currentDateTimeUtc().time();
    const int startMinute = std::max(0, now.hour() * 60 + now.minute() - 60);
    SettingsModel settings;
    settings.locale = QStringLiteral("en");
    settings.timezone = QStringLiteral("UTC");
    settings.dayStartTime = dayStartTimeOf(startMinute / 60, startMinute % 60);
    settings.timelinePosition = TimelinePosition::left;
    SettingsRepository(*store).save(settings);
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return fail(QStringLiteral(
            "usage: myday_end_to_end <zelmarik> <zelmarik-inferd> <screenshot.png> [--server-stopped]"));
    const bool serverStopped = argc > 4 && qstrcmp(argv[4], "--server-stopped") == 0;
    QTemporaryDir home;
    if (!home.isValid())
        return fail(QStringLiteral("no temporary folder"));
    home.setAutoRemove(!qEnvironmentVariableIsSet("ZMK_KEEP_HOME"));
    const QString dir = home.path();
    std::printf("home: %s\n", qPrintable(dir));
    qputenv("HOME", dir.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (dir + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (dir + QStringLiteral("/state")).toLocal8Bit());
    qputenv("TZ", "UTC");

    QCoreApplication app(argc, argv);
    // The program's names, so that the database and the preferences lie where the program looks for them.
    QCoreApplication::setApplicationName(QStringLiteral("Zelmarik"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zelmarik"));

    QProcess server;
    server.setProgram(QString::fromLocal8Bit(argv[2]));
    server.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    server.start();
    if (!server.waitForStarted(10000))
        return fail(QStringLiteral("zelmarik-inferd does not start"));
    while (!server.canReadLine() && server.waitForReadyRead(10000)) {
    }
    const int port = server.readLine().trimmed().toInt();
    if (port <= 0)
        return fail(QStringLiteral("zelmarik-inferd gave no port"));

    int holder = -1;
    if (serverStopped) {
        server.kill();
        server.waitForFinished(5000);
        holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(holder, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            return fail(QStringLiteral("the port %1 cannot be held").arg(port));
    }
    const QString databaseFile = seed(port, serverStopped);

    const QString screenshot = QString::fromLocal8Bit(argv[3]);
    QFile::remove(screenshot);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZMK_SCREENSHOT"), screenshot);
    env.insert(QStringLiteral("ZMK_SCREENSHOT_DELAY"), QStringLiteral("8000"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + dir + QStringLiteral("/no-bus"));
    if (serverStopped) // the failure's snack bar comes after the 4 s of the one about notifications
        env.insert(QStringLiteral("ZMK_SCREENSHOT_DELAY"), QStringLiteral("7500"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(serverStopped ? QProcess::MergedChannels : QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                                               QStringLiteral("-screen 0 1280x1000x24"), QString::fromLocal8Bit(argv[1])});
    if (!program.waitForFinished(90000))
        return fail(QStringLiteral("the program did not finish"));
    server.kill();
    server.waitForFinished(5000);
    if (holder >= 0)
        ::close(holder);
    if (program.exitCode() != 0)
        return fail(QStringLiteral("the program ended with %1").arg(program.exitCode()));
    if (!QFile::exists(screenshot))
        return fail(QStringLiteral("no screenshot"));

    const QString today = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
    if (serverStopped) {
        const QString log = QString::fromLocal8Bit(program.readAll());
        const QString warning =
            QStringLiteral("WARNING [generation] Generating the tasks of %1 failed: The inference server could not be "
                           "started: another program is using 127.0.0.1:%2. Close that program and try again.")
                .arg(today)
                .arg(port);
        if (!log.contains(warning))
            return fail(QStringLiteral("no warning \"%1\" in the log:\n%2").arg(warning, log));
        std::unique_ptr<db::AppDatabase> database = db::AppDatabase::withPath(databaseFile);
        QStringList contents;
        for (const db::IndependentTask &row : database->selectRows<db::IndependentTask>())
            contents << row.content;
        if (contents != QStringList{QStringLiteral("Pick up the parcel")})
            return fail(QStringLiteral("the stored tasks changed: %1").arg(contents.join(QStringLiteral(", "))));
        std::printf("the failure was logged and shown; screenshot saved to %s\n", qPrintable(screenshot));
        return 0;
    }

    // Today's tasks were generated from the plans when My Day was shown.
    std::unique_ptr<db::AppDatabase> database =
        db::AppDatabase::withPath(databaseFile);
    QStringList contents;
    for (const db::IndependentTask &row : database->selectRows<db::IndependentTask>())
        contents << row.content;
    std::printf("tasks after the first start: %s\n", qPrintable(contents.join(QStringLiteral(", "))));
    for (const DailyPlan &p : dailyPlans)
        if (!contents.contains(QString::fromUtf8(p.desc)))
            return fail(QStringLiteral("\"%1\" was not generated for %2").arg(QString::fromUtf8(p.desc), today));
    std::printf("screenshot saved to %s\n", qPrintable(screenshot));
    return 0;
}
