// The home-screen widget's add-task window as the program runs it (WidgetAddTaskApp): on a database file and a
// preferences file of its own, the sheet opens for today; "Add" stores the task, writes "lastWidgetUpdateTs", hides
// the window and ends the event loop; a dismissed sheet or the window's close button ends it with nothing stored.

#include "app/shell/startup.h"
#include "app/widget/home_widget.h"
#include "app/widget/qml/widget_add_task_app.h"
#include "app/widget/widget_add_task.h"
#include "database/app_database.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/secrets/recording_secret_store.h"
#include "service/local_notifications.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "settings/settings_repository.h"
#include "state/providers.h"
#include "task/task_providers.h"

#include "support/gui_application.h"
#include "support/wait.h"

#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Zelmarik_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_TaskPlugin)
Q_IMPORT_QML_PLUGIN(Zelmarik_WidgetPlugin)

using namespace zmk;

namespace {

struct StoredTask
{
    QString content;
    QString date;
    bool hasReminder = false;
};

class WidgetAddTask : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureGuiApplication();
        clock.setMillis(DateTime::fromCivil(Zone::named(QStringLiteral("Europe/Madrid")), 2027, 3, 10, 12).epochMillis());
        ASSERT_TRUE(dir.isValid());
        database = db::AppDatabase::withPath(dir.filePath(QStringLiteral("zelmarik.db")));
        preferences = std::make_shared<IniPreferences>(dir.filePath(QStringLiteral("preferences.ini")));
        SettingsRepository(*preferences).save(SettingsModel{}.copyWith([](SettingsModel &s) {
            s.timezone = QStringLiteral("Europe/Madrid");
        }));
        std::vector<ProviderOverride> overrides = rootOverrides({preferences, nullptr, std::make_shared<Logger>(),
                                                                AppMode::widget,
                                                                std::make_shared<RecordingSecretStore>()});
        overrides.push_back(appDatabaseProvider.overrideWithValue(database.get()));
        scope = std::make_unique<ProviderContainer>(ContainerOptions{nullptr, overrides});
        // A reminder of the new task is scheduled through the process's facility, as the program's start-up makes it.
        facility = std::make_unique<LocalNotifications>(backend);
        facilityScope = std::make_unique<ScopedLocalNotifications>(*facility);
        NotificationService::reset();
        NotificationService::configure(QStringLiteral("Europe/Madrid"));
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
    }
    void TearDown() override
    {
        app.reset();
        engine.reset();
        NotificationService::reset();
        facilityScope.reset();
        facility.reset();
    }

    // The window as the program opens it, once its sheet is shown.
    QObject *open()
    {
        app = std::make_unique<WidgetAddTaskApp>(*engine, *scope, scope->read(settingsProvider));
        EXPECT_NE(app->window(), nullptr);
        if (!app->window())
            return nullptr;
        QObject *sheet = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            sheet = app->window()->findChild<QObject *>(QStringLiteral("newItemSheet"));
            return sheet && sheet->property("opened").toBool();
        }, 10000));
        return sheet;
    }

    // Runs the event loop, does `act` in it, and goes on until the application asks the loop to end (the channel's
    // "destroy"); false after 30 s.
    bool runUntilTheEnd(const std::function<void()> &act)
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, act);
        bool ended = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&] { loop.exit(1); });
        limit.start(30000);
        if (app)
            app->setEnd([&loop] { loop.exit(0); });
        ended = loop.exec() == 0;
        return ended;
    }

    QList<StoredTask> storedTasks() const
    {
        QList<StoredTask> tasks;
        const auto rows = database->select(
            QStringLiteral("SELECT content, local_date, notification_id FROM independent_tasks ORDER BY seq"), {});
        for (const auto &row : rows)
            tasks.push_back({row.at(0).toString(), row.at(1).toString(), !row.at(2).isNull()});
        return tasks;
    }

    std::optional<qint64> lastWidgetUpdate() const
    {
        IniPreferences stored(dir.filePath(QStringLiteral("preferences.ini")));
        return stored.getInt(widgetkeys::lastUpdate);
    }

    // Noon in Madrid on 10 March 2027: "today" for the widget, with the day start at 06:00.
    FakeClock clock;
    ScopedClock clockScope{clock};
    QTemporaryDir dir;
    std::unique_ptr<db::AppDatabase> database;
    std::shared_ptr<IniPreferences> preferences;
    std::unique_ptr<ProviderContainer> scope;
    RecordingNotificationBackend backend;
    std::unique_ptr<LocalNotifications> facility;
    std::unique_ptr<ScopedLocalNotifications> facilityScope;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<WidgetAddTaskApp> app;
};

} // namespace

TEST_F(WidgetAddTask, TheSheetOpensForTodayAndAddStoresTheTaskAndEndsTheWindow)
{
    QObject *sheet = open();
    ASSERT_NE(sheet, nullptr);
    const QString today = QStringLiteral("2027-03-10");
    EXPECT_EQ(sheet->property("title").toString(), QStringLiteral("New Task"));
    EXPECT_EQ(sheet->property("kind").toString(), QStringLiteral("task"));
    EXPECT_EQ(sheet->property("date").toString(), today);
    EXPECT_FALSE(sheet->property("asChild").toBool());
    auto *field = qvariant_cast<QObject *>(sheet->property("textField"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->property("activeFocus").toBool()) << "the text field has the focus";

    // A reminder at 18:00, then the text and "Add".
    auto *draft = qvariant_cast<QObject *>(sheet->property("draft"));
    ASSERT_NE(draft, nullptr);
    draft->setProperty("reminder", true);
    const QString evening =
        DateTime::fromCivil(Zone::named(QStringLiteral("Europe/Madrid")), 2027, 3, 10, 18).toIsoString();
    QMetaObject::invokeMethod(draft, "setStartTime", Q_ARG(QString, evening));
    field->setProperty("text", QStringLiteral("  Water the plants "));
    const qint64 before = appClock().nowMillis();
    EXPECT_TRUE(runUntilTheEnd([sheet] { QMetaObject::invokeMethod(sheet, "add"); })) << "the application ended";
    EXPECT_FALSE(app->window()->isVisible());
    EXPECT_EQ(app->received(), (QStringList{"finish", "finish", "destroy"}));

    const QList<StoredTask> tasks = storedTasks();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0].content, QStringLiteral("Water the plants"));
    EXPECT_EQ(tasks[0].date, today) << "a task added without picking a date gets today";
    EXPECT_TRUE(tasks[0].hasReminder) << "its reminder was scheduled and its id kept for the main window";
    ASSERT_TRUE(lastWidgetUpdate().has_value());
    EXPECT_GE(*lastWidgetUpdate(), before);
    // The draft starts afresh for the next time.
    EXPECT_EQ(scope->read(tempTaskProvider).content, QString());
    // What a widget host would be handed lists it.
    const QList<TaskWrapper> listed = test::waitFor(refreshWidgetTasks(*preferences, *database));
    ASSERT_EQ(listed.size(), 1);
}

TEST_F(WidgetAddTask, ADismissedSheetOrAClosedWindowEndsWithNothingStored)
{
    for (const bool byTheWindow : {false, true}) {
        SCOPED_TRACE(byTheWindow ? "the window's close button" : "the sheet dismissed");
        QObject *sheet = open();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(runUntilTheEnd([&] {
            if (byTheWindow)
                app->window()->close();
            else
                QMetaObject::invokeMethod(sheet, "close");
        }));
        EXPECT_EQ(app->received(), (QStringList{"finish", "destroy"}));
        EXPECT_TRUE(storedTasks().isEmpty());
        EXPECT_EQ(lastWidgetUpdate(), std::nullopt);
        app.reset();
    }
}
