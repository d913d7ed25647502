// The home-screen widget's toggle, in a background context on files of its own (with a recording notification
// backend, so that the cancelled reminder shows), and through the program itself in a process of its own on a
// temporary home; and the main window's reload after a widget change.

#include "app/state/catalogue.h"
#include "app/widget/home_widget.h"
#include "database/dao.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/secrets/recording_secret_store.h"
#include "service/background_context.h"
#include "service/local_notifications.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "service/sync/sample_rows.h"
#include "service/sync/wire_rows.h"
#include "support/wait.h"
#include "task/store/task_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

// A task (id 1) with a stored reminder (7) and two sub-tasks (2: undone, 3: done).
void putTasks(db::AppDatabase &database, bool done = false, bool deleted = false)
{
    // The "@1" marks become the ids that idOf(1) and its like return, which is how the tests find
    // the rows again. Tasks 2 and 3 hang under task 1 through parent_id.
    Json rows = test::withIds(R"([
      {"uuid": "@1", "created_at": 1700000000000, "updated_at": 1700000000000, "version": 0, "sync_status": "pending",
       "enable_sync": true, "timezone": "", "time_type": "floating", "seq": 1, "assign": "{}", "tags_joined": "",
       "done": false, "deleted": false, "content": "water the plants"},
      {"uuid": "@2", "created_at": 1700000000000, "updated_at": 1700000000000, "version": 0, "sync_status": "pending",
       "enable_sync": true, "timezone": "", "time_type": "floating", "seq": 2, "assign": "{}", "tags_joined": "",
       "done": false, "deleted": false, "content": "fill the can", "parent_id": "@1"},
      {"uuid": "@3", "created_at": 1700000000000, "updated_at": 1700000000000, "version": 0, "sync_status": "pending",
       "enable_sync": true, "timezone": "", "time_type": "floating", "seq": 3, "assign": "{}", "tags_joined": "",
       "done": true, "deleted": false, "content": "find the can", "parent_id": "@1", "completed_at": 1700000000000}])");
    // Only the parent's row varies; the sub-tasks keep their states whatever the arguments are.
    rows[0]["done"] = done;
    rows[0]["deleted"] = deleted;
    sync::importRowsOf(database, *sync::wireTableNamed(QStringLiteral("independentTasks")), rows);
    // The rows above carry no reminder id, so it is written afterwards. The uuid is bound as
    // bytes, the form in which the column is compared, and the TableUpdate names the table whose
    // watchers are concerned.
    database.customStatement(QStringLiteral("UPDATE independent_tasks SET notification_id = 7 WHERE uuid = ?"),
                             {sql::SqlValue(test::idOf(1).toBytes())},
                             {sql::TableUpdate{QStringLiteral("independent_tasks"), sql::UpdateKind::Update}});
}

bool isDone(db::AppDatabase &database, int id)
{
    const auto rows = database.select(QStringLiteral("SELECT done FROM independent_tasks WHERE uuid = ?"),
                                      {sql::SqlValue(test::idOf(id).toBytes())});
    // A task that is not stored counts as undone. The empty check has to come first, as rows[0]
    // needs a row.
    return !rows.isEmpty() && rows[0].at(0).toBool();
}

QString toggleOf(int id)
{
    return QStringLiteral("toggle-task?uuid=") + test::idOf(id).toUrlText();
}

// Gives each test a temporary folder with its own preferences and database paths. The tests act on
// these files and open them again to see the outcome, as separate processes would.
class HomeWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works with paths in a
        // folder that does not exist.
        ASSERT_TRUE(dir.isValid());
        paths = {dir.filePath(QStringLiteral("preferences.ini")), dir.filePath(QStringLiteral("zelmarik.db"))};
    }
    bool toggle(const std::optional<QString> &uri)
    {
        // Each call has a new context, so only the files and the backend carry over from one
        // toggle to the next. The wait ends before the context is destroyed, which the running
        // callback relies on.
        BackgroundContext context(paths, backend);
        return test::waitFor(homeWidgetBackgroundCallback(uri, context, std::make_shared<RecordingSecretStore>()));
    }
    std::optional<qint64> lastUpdate() const
    {
        // The preferences are opened anew for each call, to read what the file holds now. The
        // result is empty until a widget change has been recorded.
        IniPreferences preferences(paths.preferencesPath);
        return preferences.getInt(widgetkeys::lastUpdate);
    }

    // Declared first and so destroyed last: the folder is removed after the other members are
    // gone.
    QTemporaryDir dir;
    BackgroundContextPaths paths;
    RecordingNotificationBackend backend;
};

} // namespace

TEST_F(HomeWidget, ToggleMarksTheTaskAndItsSubTasksDoneAndCancelsItsReminder)
{
    {
        const auto database = db::AppDatabase::withPath(paths.databasePath);
        putTasks(*database);
        // The seeding connection is closed before the toggle opens the same file through its own
        // context.
        database->close();
    }
    EXPECT_TRUE(toggle(toggleOf(1)));
    const auto database = db::AppDatabase::withPath(paths.databasePath);
    EXPECT_TRUE(isDone(*database, 1));
    // The sub-tasks come after the reminder's cancellation, which needs the context's notification service: without
    // one the toggle would stop there.
    EXPECT_TRUE(isDone(*database, 2));
    // This sub-task was done from the start, so the check shows that marking sub-tasks does not
    // flip them.
    EXPECT_TRUE(isDone(*database, 3));
    EXPECT_TRUE(lastUpdate().has_value());
}

TEST_F(HomeWidget, NothingHappensForOtherActionsAndTasksThatCannotBeToggled)
{
    {
        const auto database = db::AppDatabase::withPath(paths.databasePath);
        putTasks(*database, /*done=*/true);
        database->close();
    }
    // The cases share one database, so a toggle wrongly accepted in one of them could change what
    // the later ones meet.
    const std::optional<QString> cases[] = {
        std::nullopt,           toggleOf(1), // already done
        toggleOf(9),                         // no such task
        QStringLiteral("open-task?uuid=") + test::idOf(1).toUrlText(),
        QStringLiteral("toggle-task"),       QStringLiteral("toggle-task?uuid=not-an-id"),
    };
    for (const std::optional<QString> &uri : cases) {
        SCOPED_TRACE(uri.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_FALSE(toggle(uri));
    }
    // One check after the loop covers every case, since a recorded time would still be in the
    // file. A refused toggle must not record one, or the main window would reload for nothing.
    EXPECT_EQ(lastUpdate(), std::nullopt);
}

TEST_F(HomeWidget, TheProgramTogglesInAProcessOfItsOwn)
{
    // The program's files under a temporary home: its data folder holds the database, its config folder the
    // preferences.
    const QString home = dir.filePath(QStringLiteral("home"));
    // The system's environment is the base, so that the program still finds what it needs to
    // start; the entries below replace only the values that lead to the user's own files, display
    // and session bus.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    const QString dataFolder = home + QStringLiteral("/.local/share/Zelmarik/Zelmarik");
    // The folder must exist before the database is created in it, as the program has not run yet
    // to make it.
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    const QString file = dataFolder + QStringLiteral("/zelmarik.db");
    {
        const auto database = db::AppDatabase::withPath(file);
        putTasks(*database);
        database->close();
    }
    // Runs the program once to its end, for at most 60 seconds, and returns its exit code: 0 for a
    // toggle that was made, 1 for one that was refused.
    const auto run = [&](const QString &action) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ZMK_PROGRAM_PATH), {QStringLiteral("--widget-action"), action});
        EXPECT_TRUE(program.waitForFinished(60000));
        return program.exitCode();
    };
    EXPECT_EQ(run(QStringLiteral("toggle-task?uuid=") + test::idOf(2).toUrlText()), 0);
    // The first run has stored sub-task 2 as done, and this new process learns of it from the
    // database alone.
    EXPECT_EQ(run(QStringLiteral("toggle-task?uuid=") + test::idOf(2).toUrlText()), 1) << "done already";
    const auto database = db::AppDatabase::withPath(file);
    EXPECT_TRUE(isDone(*database, 2));
    // Both sub-tasks are done now, 3 from the start and 2 by the run, yet the parent stays open:
    // marking goes from parent to sub-tasks, not upwards.
    EXPECT_FALSE(isDone(*database, 1));
    IniPreferences preferences(home + QStringLiteral("/.config/Zelmarik/preferences.ini"));
    EXPECT_TRUE(preferences.getInt(widgetkeys::lastUpdate).has_value());
}

TEST_F(HomeWidget, TheMainWindowReloadsItsListsOnceAfterTwoActivations)
{
    const auto database = db::AppDatabase::withPath(paths.databasePath);
    auto preferences = std::make_shared<IniPreferences>(paths.preferencesPath);
    std::vector<ProviderOverride> overrides =
        rootOverrides({preferences, nullptr, std::make_shared<Logger>(), AppMode::normal, nullptr});
    // The container gets this very connection, so that a reload started by the watcher reaches the
    // list subscribed on it below.
    overrides.push_back(appDatabaseProvider.overrideWithValue(database.get()));
    ProviderContainer scope(ContainerOptions{nullptr, overrides});
    // A list that watches tasks: its query runs once now and once per announcement.
    int runs = 0;
    const Subscription watching =
        database->watch<int>({QStringLiteral("independent_tasks")}, [&] { return ++runs; }).subscribe([](int) {});
    // The count must be exactly 1 here for the 2 at the end to mean a single reload.
    ASSERT_EQ(runs, 1);
    WidgetUpdateWatcher watcher(scope);
    EXPECT_FALSE(watcher.refreshAfterWidgetUpdate()) << "no widget change yet";

    // Another process records a change in the file.
    {
        // A second object on the same file plays the other process. The container's preferences
        // were opened earlier, so the refresh has to notice a change made behind their back.
        IniPreferences widget(paths.preferencesPath);
        recordWidgetUpdate(widget);
    }
    EXPECT_TRUE(watcher.refreshAfterWidgetUpdate());
    // The first call has used up the recorded change, and no newer one exists, so a second
    // activation reloads nothing.
    EXPECT_FALSE(watcher.refreshAfterWidgetUpdate());
    EXPECT_EQ(runs, 2) << "reloaded once";
}

TEST_F(HomeWidget, AfterAWidgetChangeTheMainWindowsRemindersFollowTheStoredTasks)
{
    // The main window's process: its facility and notification service, at 08:00 UTC.
    FakeClock clock;
    ScopedClock clockScope(clock);
    // At 08:00 the reminders set for 18:00 the same day are ten hours ahead and can still be
    // pending.
    clock.setMillis(DateTime::fromCivil(Zone::utc(), 2027, 3, 10, 8).epochMillis());
    LocalNotifications facility(backend);
    ScopedLocalNotifications installed(facility);
    // The service is reached through static calls and outlives a test, so earlier state is cleared
    // before the time zone is configured.
    NotificationService::reset();
    NotificationService::configure(QStringLiteral("UTC"));
    const auto database = db::AppDatabase::withPath(paths.databasePath);
    // Makes a draft for 10 March 2027 at 18:00 UTC with a reminder. Date and time are separate
    // fields, and both are set.
    const auto evening = [](const QString &content) {
        TempItemState request = TempItemState::firstTaskDraft();
        request.content = content;
        request.selectedDate = DateTime::fromCivil(Zone::utc(), 2027, 3, 10);
        request.selectedTime = DateTime::fromCivil(Zone::utc(), 2027, 3, 10, 18);
        request.reminder = true;
        return request;
    };
    TaskStore store(*database);
    const Uuid toggled = store.addTask(evening(QStringLiteral("Call the plumber")), QStringLiteral("UTC"));
    const Uuid added = store.addTask(evening(QStringLiteral("Water the plants")), QStringLiteral("UTC"));
    const auto pendingIds = [&facility] {
        QList<qint32> ids;
        for (const PendingNotification &pending : facility.pendingNotifications())
            ids << pending.notification.id;
        return ids;
    };
    // Adding the tasks has scheduled both reminders, which the steps below then bring out of line
    // with the stored rows.
    ASSERT_EQ(pendingIds().size(), 2);
    // Meanwhile the widget's process marked the first done (its reminder cancelled there, its id cleared), and the
    // second was added there: its reminder's timer ended with that process, its id is stored.
    {
        const auto other = db::AppDatabase::withPath(paths.databasePath);
        // Only the row changes here. The reminder of this task is still pending in the facility,
        // and the refresh has to drop it.
        other->customStatement(
            QStringLiteral("UPDATE independent_tasks SET done = 1, notification_id = NULL WHERE uuid = ?"),
            {sql::SqlValue(toggled.toBytes())},
            {sql::TableUpdate{QStringLiteral("independent_tasks"), sql::UpdateKind::Update}});
        IniPreferences widget(paths.preferencesPath);
        recordWidgetUpdate(widget);
    }
    // A task's reminder has the tail of its id as its number. Cancelling it in the facility leaves
    // the stored row alone, so now the done task has a reminder pending and the open one has none.
    facility.cancel(added.tailInt32());

    auto preferences = std::make_shared<IniPreferences>(paths.preferencesPath);
    std::vector<ProviderOverride> overrides =
        rootOverrides({preferences, nullptr, std::make_shared<Logger>(), AppMode::normal, nullptr});
    overrides.push_back(appDatabaseProvider.overrideWithValue(database.get()));
    ProviderContainer scope(ContainerOptions{nullptr, overrides});
    // This watcher is made after the change was recorded, and its first refresh must still report
    // it.
    WidgetUpdateWatcher watcher(scope);
    EXPECT_TRUE(watcher.refreshAfterWidgetUpdate());
    // The refresh swaps the two: the done task's reminder is gone and the open task's is scheduled
    // again from its row.
    EXPECT_EQ(pendingIds(), (QList<qint32>{added.tailInt32()}));
    // The facility and the clock are local to this test, so the service is cleared before they go.
    NotificationService::reset();
}
