/*
 * Runs the day view's tests against a real shell in a temporary home folder and lets QML arrange
 * tasks, proposals, plans, settings, time and the inference server. setUpDayViewProcess() has to
 * come first: it sets the environment, builds the shell and connects the services, and creates the
 * fixture last on the shell's scope. The fixture then writes rows straight to the database and
 * changes state through the scope's providers. One running number, m_next, feeds the ids and the
 * order values, so later additions sort after earlier ones. tearDownDayViewProcess() disconnects
 * the services before it deletes what they point to.
 */
#include "day_fixture.h"

#include "conflict_fixture.h"
#include "service/notification_service.h"
#include "sync_resolve/resolve_providers.h"

#include "app/shell/app_routes.h"
#include "app/ui/app_shell.h"
#include "clipping/qml/clipping_pages.h"
#include "pack/qml/pack_pages.h"
#include "plan_edit/qml/plan_edit_pages.h"
#include "database/app_database.h"
#include "database/plan_repository.h"
#include "database/plan_rows.h"
#include "database/record_rows.h"
#include "database/row_records.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "service/native_bridge.h"
#include "progress/qml/journal_page_model.h"
#include "progress/qml/progress_pages.h"
#include "account/qml/account_pages.h"
#include "task/countdown/countdown_service.h"
#include "database/dao.h"
#include "settings/qml/settings_pages.h"
#include "task/myday/my_day_pages.h"
#include "task/qml/day_items_context.h"
#include "task/qml/task_pages.h"
#include "task/store/store_task_actions.h"
#include "task/store/task_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTime>
#include <QTimeZone>
#include <QUrl>
#include <csignal>
#include <sys/prctl.h>

namespace zmk::testing {

namespace {

db::AppDatabase &database()
{
    return db::AppDatabase::instance();
}

} // namespace

// The kind fills the first fourteen bytes and n the last two, high byte first: n = 300 gives 1 and
// 44. Ids of different kinds therefore never meet, and n can run to 65535 before it repeats.
Uuid fixtureId(int n, char kind)
{
    QByteArray bytes(16, kind);
    bytes[14] = char(n / 256);
    bytes[15] = char(n % 256);
    return Uuid::fromBytes(bytes);
}

// Pages get a child scope, so the two overrides leave the shell's own scope alone. The scheduler
// is shared with m_journalWaits, which lets runJournalWork() run what the journal page has
// scheduled.
DayFixture::DayFixture(ProviderContainer &scope, QObject *parent)
    : QObject(parent), m_scope(scope),
      m_pageScope(std::make_unique<ProviderContainer>(ContainerOptions{
          .parent = &scope,
          .overrides = {journalSchedulerProvider.overrideWithValue(std::shared_ptr<Scheduler>(m_journalWaits)),
                        // The conflict page resolves against the conflict fixture's fake sync server.
                        conflictResolverProvider.overrideWith(&conflictFixtureResolver)}}))
{}

int DayFixture::runJournalWork()
{
    return m_journalWaits->runAll();
}

// The text goes straight into the trigger, so it has to be an operation with its table, as in
// "INSERT ON some_table". The trigger has one fixed name, so a second refusal can only be set
// after clear() has dropped the first.
void DayFixture::refuseWrites(const QString &write)
{
    database().runStatement(
        QStringLiteral("CREATE TRIGGER fixture_refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'disk refused'); END")
            .arg(write));
}

void DayFixture::clear()
{
    db::AppDatabase &db = database();
    // Dropped before the deletes, because a trigger on one of these tables could refuse them.
    db.runStatement(QStringLiteral("DROP TRIGGER IF EXISTS fixture_refuse"));
    // An empty condition matches every row. m_next is not reset, so ids stay new after a clear.
    db.deleteWhere<db::IndependentTask>({});
    db.deleteWhere<db::PotentialTask>({});
    db.deleteWhere<db::GlobalOrder>({});
    db.deleteWhere<db::PlanInfo>({});
    db.deleteWhere<db::PlanCategory>({});
    db.deleteWhere<db::EventsInDayData>({});
    setInferenceServerStopped(false);
    m_scope.notifier(dateIsUnspecifiedProvider)->plain().setState(false);
    m_scope.notifier(stoppedGenerationProvider)->plain().setState(std::nullopt);
    m_scope.notifier(filterProvider)->plain().reset();
    m_scope.notifier(tempTaskProvider)->plain().reset();
    m_scope.notifier(selectedTasksProvider)->plain().clear();
    // Invalidated rather than set, so the date is computed anew at the next read.
    m_scope.invalidate(selectedDateProvider);
    m_scope.notifier(isFirstViewMyDayProvider)->plain().setState(true);
}

// Changes the address in the existing device row and then invalidates the configuration; without
// that, a value already read would keep the old address.
void DayFixture::setInferenceServer(const QString &uri)
{
    db::DevicesCompanion row;
    row.uri = uri;
    database().update(row, db::Where::equals(QStringLiteral("identity"), QStringLiteral("inferServer")));
    m_scope.invalidate(serverConfigProvider);
}

void DayFixture::addDailyPlan(const QString &desc)
{
    PlanModel model = PlanModel::fromJson(
        parseJson(QStringLiteral(R"({"desc":"","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],"off":false})")));
    // Set on the parsed model instead of inside the JSON text, so quotes in the description need
    // no escaping.
    model.desc = toJson(desc);
    db::PlanRepository::of(database()).addPlan(Plan::create(model, PlanCreateOptions{.seq = 1024LL * ++m_next}));
}

// Stands for a server that accepts connections but never answers, so a request stays open until
// the client gives up. The listener is made once and used again by later calls.
void DayFixture::setInferenceServerSilent()
{
    if (!m_silent) {
        m_silent = std::make_unique<QTcpServer>();
        m_silent->listen(QHostAddress::LocalHost);
        // The connections stay open, unread, until the server goes.
        connect(m_silent.get(), &QTcpServer::newConnection, m_silent.get(), [server = m_silent.get()] {
            // Takes every waiting connection, as one signal may stand for several. The listener
            // becomes the parent, so the sockets close with it.
            while (QTcpSocket *socket = server->nextPendingConnection())
                socket->setParent(server);
        });
    }
    setInferenceServer(QStringLiteral("http://127.0.0.1:%1").arg(m_silent->serverPort()));
}

void DayFixture::setInferenceServerStopped(bool stopped)
{
    QString address = QString::fromLatin1(db::defaultInferServerUri);
    if (stopped) {
        // A port that was just given up: nothing listens there any more.
        QTcpServer probe;
        // The system picks a free port, and the probe gives it up at the end of this block. A
        // later connection is then refused at once, unlike with the silent server.
        probe.listen(QHostAddress::LocalHost);
        address = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    }
    setInferenceServer(address);
}

// Times are "HH:mm": "09:30" is stored as "09:30:00", and a text that does not parse leaves the
// task without a time. Minutes of zero or less set no duration, and unknown flags have no effect.
void DayFixture::addTask(const QString &content, const QString &day, const QString &time, int minutes,
                         const QStringList &flags)
{
    const Uuid uuid = fixtureId(++m_next, 't');
    const QTime at = QTime::fromString(time, QStringLiteral("HH:mm"));
    db::IndependentTasksCompanion c = db::IndependentTasksCompanion::forInsert(
        uuid, std::nullopt, QStringLiteral("floating"), 0, day,
        at.isValid() ? std::optional<QString>(time + QStringLiteral(":00")) : std::nullopt, 0, content,
        db::AssignText{QStringLiteral("{}")}, QString(), flags.contains(QStringLiteral("done")), false);
    StyleModel style;
    if (minutes > 0)
        style.timeTaken = std::chrono::minutes(minutes);
    if (flags.contains(QStringLiteral("hidden")))
        style.hide = true;
    if (flags.contains(QStringLiteral("banner")))
        style.showInBanner = true;
    // A style equal to the default is not written, so a plain task has no style set.
    if (!(style == StyleModel()))
        c.style = std::optional<QString>(QString::fromStdString(StyleModel::toJsonOrNull(style).dump()));
    database().insert(c);
    // In the order of the calls.
    database().globalOrderDao().addOrder(db::OrderEntityType::task, uuid, 1024LL * m_next);
}

void DayFixture::setUndated(bool undated)
{
    m_scope.notifier(dateIsUnspecifiedProvider)->plain().setState(undated);
}

// A proposal needs a plan to belong to, so both rows are made, the plan first. They share one
// number and differ in kind: 'p' for the plan, 'q' for the proposal.
void DayFixture::addProposal(const QString &content, const QString &day, const QStringList &flags)
{
    const Uuid plan = fixtureId(++m_next, 'p');
    PlanModel model = PlanModel::create();
    model.desc = zmk::toJson(content);
    if (flags.contains(QStringLiteral("banner"))) {
        StyleModel style;
        style.showInBanner = true;
        model.style = style;
    }
    db::PlanInfosCompanion planRow = db::planInsertCompanion(Plan::create(model));
    // Replaces the id from Plan::create() with the predictable one that planPk refers to below.
    planRow.uuid = plan;
    database().insert(planRow);
    db::PotentialTasksCompanion c;
    c.timezone = std::nullopt;
    c.timeType = QStringLiteral("floating");
    c.startAtUtc = 0;
    c.localDate = std::optional<QString>(day);
    c.localTime = std::optional<QString>(QString());
    c.uuid = fixtureId(m_next, 'q');
    c.planPk = plan;
    c.seq = 0;
    c.content = content;
    c.deleted = false;
    c.abandoned = false;
    c.changed = false;
    database().insert(c);
    database().globalOrderDao().addOrder(db::OrderEntityType::pTask, fixtureId(m_next, 'q'), 1024LL * m_next);
}

// Starts the server at the first call and afterwards only points the configuration at it again,
// which is needed because clear() restores the default address.
void DayFixture::useInferenceServer()
{
    static int port = 0;
    if (port == 0) {
        auto *server = new QProcess(QCoreApplication::instance());
        // The server ends with this process, also when a sanitizer report ends it.
        server->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // Port 0 leaves the choice to the system, so test processes running side by side do not
        // collide. The server reports its port as the first line of its output.
        server->start(QStringLiteral(ZMK_INFERD_PATH), {QStringLiteral("--port"), QStringLiteral("0")});
        if (!server->waitForStarted(10000))
            qFatal("zelmarik-inferd does not start");
        // Waits for a whole line, since a part of one could give a wrong number. If nothing comes
        // for ten seconds, the loop ends and the port check below stops the process.
        while (!server->canReadLine() && server->waitForReadyRead(10000)) {
        }
        port = server->readLine().trimmed().toInt();
        if (port <= 0)
            qFatal("zelmarik-inferd gave no port");
    }
    setInferenceServer(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

// An empty zone clears the timezone setting, and an unknown timeline name falls back to none.
// dayStart must be a valid "HH:mm", as "04:00" for 4 and 0, because an invalid QTime reports -1
// for both parts.
void DayFixture::setSettings(const QString &zone, const QString &dayStart, const QString &timeline)
{
    const QTime start = QTime::fromString(dayStart, QStringLiteral("HH:mm"));
    // The zone's own text, as one read from the settings file (a text from QML may point into the script).
    const QString zoneText(zone.constData(), zone.size());
    m_scope.notifier(settingsProvider)->plain().update([&](const SettingsModel &s) {
        return s.copyWith([&](SettingsModel &m) {
            m.timezone = zone.isEmpty() ? std::nullopt : std::optional<QString>(zoneText);
            m.dayStartTime = dayStartTimeOf(start.hour(), start.minute());
            m.timelinePosition = tryEnumFromName<TimelinePosition>(timeline).value_or(TimelinePosition::none);
        });
    });
}

void DayFixture::setNow(const QString &utc)
{
    QDateTime at = QDateTime::fromString(utc, Qt::ISODate);
    // Keeps the date and time as written and declares them UTC. A text without a zone is parsed as
    // local time, so the result would otherwise depend on the machine.
    at.setTimeZone(QTimeZone::utc());
    // Installed at the first call and only moved afterwards, so code that already holds the clock
    // sees the new time.
    static FakeClock *clock = nullptr;
    if (!clock) {
        clock = new FakeClock();
        setClock(clock);
    }
    clock->setMillis(at.toMSecsSinceEpoch());
}

// The numbering starts at 1 in each call, so the first name gets the same id every time. Start
// times follow the app clock, so setNow() belongs before this call.
void DayFixture::addExpiredCountdowns(const QStringList &names)
{
    CountdownService &service = CountdownService::instance();
    int n = 0;
    for (const QString &name : names) {
        CountdownValues values;
        values.taskUuid = fixtureId(++n, 'c');
        values.name = name;
        values.targetDuration = std::chrono::minutes(1);
        values.state = CountdownState::inProgress;
        // Milliseconds, one hour back: at 10:00 the countdown started at 09:00 and, with its one
        // minute, ended at 09:01.
        values.startTime = appClock().nowMicros() / 1000 - 3600 * 1000;
        values.shouldAutoContinue = false;
        service.saveCountdown(TaskCountdown::create(values));
    }
}

// One text per row in rowid order, deleted rows included: content, "@", day, then "!" if deleted
// and "✓" if done. A done task "Tea" without a day reads "Tea@✓".
QStringList DayFixture::storedTasks() const
{
    QStringList out;
    const auto rows = database().selectRows<db::IndependentTask>({}, QStringLiteral("\"rowid\""));
    for (const db::IndependentTask &row : rows)
        out << row.content + QLatin1Char('@') + row.localDate.value_or(QString()) +
                   (row.deleted ? QStringLiteral("!") : QString()) + (row.done ? QStringLiteral("✓") : QString());
    return out;
}

int DayFixture::pendingTaskCount() const
{
    int pending = 0;
    for (const db::IndependentTask &row : database().selectRows<db::IndependentTask>({}, QStringLiteral("\"rowid\"")))
        pending += row.syncStatus == SyncStatus::pending ? 1 : 0;
    return pending;
}

// An empty result tells the caller to take no screenshots, which is also the case on the offscreen
// platform even with the variable set.
QString DayFixture::screenshotFolder() const
{
    const QString folder = qEnvironmentVariable("ZMK_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return {};
    QDir().mkpath(folder);
    return folder;
}

namespace {

// The folder lies next to the data folder, so <home>/data leads to <home>/files. It depends on the
// environment that setUpDayViewProcess() sets; callers clean the ".." out of the path before
// making a URL.
QString filesPath()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).absoluteFilePath(QStringLiteral("../files"));
}

} // namespace

QString DayFixture::writeFile(const QString &name, const QString &text, bool utf8) const
{
    QDir().mkpath(filesPath());
    const QString path = QDir(filesPath()).absoluteFilePath(name);
    // The name may contain subfolders, which have to exist before the file can be opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // Latin-1 gives a test a file that is not valid UTF-8: "é" is one byte there and two in UTF-8.
    file.write(utf8 ? text.toUtf8() : text.toLatin1());
    return QUrl::fromLocalFile(QDir::cleanPath(path)).toString();
}

QString DayFixture::filesFolder() const
{
    QDir().mkpath(filesPath());
    return QUrl::fromLocalFile(QDir::cleanPath(filesPath())).toString();
}

QStringList DayFixture::programQmlFiles() const
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/Zelmarik"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QStringLiteral("qrc") + it.next();
    // The iterator promises no order, so sorting keeps the list the same from run to run.
    files.sort();
    return files;
}

namespace {

StandaloneShell *g_shell = nullptr;
DayFixture *g_fixture = nullptr;

} // namespace

// Later calls return the same fixture until the teardown has run.
DayFixture &setUpDayViewProcess()
{
    if (g_fixture)
        return *g_fixture;
    // Static, so the folder lasts until the process ends. The variables are set before the shell
    // is built, so that it finds its files in here and not in the user's own folders.
    static QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    // The download folder of exports is <home>/Downloads.
    qputenv("HOME", home.path().toLocal8Bit());
    g_shell = new StandaloneShell([](RoutePageRegistry &pages) {
        registerMyDayRoutes(pages);
        registerTaskRoutes(pages, []() -> db::AppDatabase & { return db::AppDatabase::instance(); });
        registerProgressRoutes(pages);
        registerSettingsRoutes(pages);
        registerClippingRoutes(pages);
        registerPackRoutes(pages);
        registerAccountRoutes(pages);
        registerPlanEditRoutes(pages, []() -> db::AppDatabase & { return db::AppDatabase::instance(); });
    });
    CountdownService::init(*g_shell->preferences);
    // As the program's start-up does: a task saved with its reminder on schedules it (the facility of the tests
    // shows nothing).
    NotificationService::configure(QStringLiteral("UTC"), false);
    NativeBridge::instance().init({QStringLiteral(ZMK_TEST_INFER_CORE)});
    AppShell::setInstance(g_shell->shell.get());
    // The rows act through the task store, as in the program.
    static TaskStore store(db::AppDatabase::instance());
    DayItemsContext &items = *DayItemsContext::instance();
    items.attachScope(*g_shell->scope);
    items.setRouter(g_shell->router.get());
    items.setActions(std::make_shared<StoreTaskActions>(store, [](const QString &message) {
        qWarning("%s", qPrintable(message));
    }));
    g_shell->shell->applySettings();
    g_fixture = new DayFixture(*g_shell->scope);
    return *g_fixture;
}

// The day items and the shell instance are cleared first, as they point into the shell. The
// fixture goes before the shell because its page scope is a child of the shell's scope. Setting
// both pointers to null lets setUpDayViewProcess() build anew.
void tearDownDayViewProcess()
{
    DayItemsContext &items = *DayItemsContext::instance();
    items.detachScope();
    items.setActions(nullptr);
    items.setRouter(nullptr);
    AppShell::setInstance(nullptr);
    CountdownService::reset();
    delete g_fixture;
    g_fixture = nullptr;
    delete g_shell;
    g_shell = nullptr;
}

} // namespace zmk::testing
