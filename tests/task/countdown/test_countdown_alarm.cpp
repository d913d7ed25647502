/*
 * Drives countdownAlarmCallback(), the background run behind a countdown's alarm, against files in
 * a temporary directory, a fake clock and a recording backend. startCountdown() and
 * stopCountdown() play the application, and each opens the preferences file anew, so a run learns
 * of a countdown through that file and not through shared objects. A title among the parameters is
 * shown as given; without one, the stored active countdown with the alarm's id supplies the text.
 * What the backend recorded is the result that the tests check.
 */
#include "countdown_test_helpers.h"

#include "database/app_database.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/preferences.h"
#include "service/notification_payload.h"
#include "service/notification_service.h"
#include "service/recording_notification_backend.h"
#include "task/countdown/countdown_alarm.h"
#include "task/countdown/countdown_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zmk::test {
namespace {

constexpr qint64 kStartMillis = 1'717'200'000'000;

class CountdownAlarmTest : public ::testing::Test
{
protected:
    // The body resets both static services because they outlive a fixture and would carry state
    // from one test into the next.
    CountdownAlarmTest() : m_scoped(clock)
    {
        clock.setMillis(kStartMillis);
        NotificationService::reset();
        CountdownService::reset();
        paths = {m_dir.filePath(QStringLiteral("preferences.ini")), m_dir.filePath(QStringLiteral("zelmarik.db"))};
    }
    ~CountdownAlarmTest() override { NotificationService::reset(); }

    // The application's side: starts a 25-minute countdown of the task and stores it.
    CountdownPtr startCountdown(const Uuid &task, const QString &name)
    {
        // The preferences and the service are local, made with create(), so no countdown service
        // instance is registered that the alarm run could pick up by accident.
        IniPreferences app(paths.preferencesPath);
        const std::shared_ptr<CountdownService> service = CountdownService::create(app);
        CountdownValues v;
        v.taskUuid = task;
        v.targetDuration = 25min;
        v.name = name;
        v.detail = name + QStringLiteral(" is over");
        const CountdownPtr c = TaskCountdown::create(v);
        // The record is saved before it is started, while the service still lives. The alarm finds
        // a running countdown in the file only because the changes made by the two calls below
        // reach it too.
        service->saveCountdown(c);
        c->start();
        c->beginCountdown();
        return c;
    }

    // Needs a stored countdown of the task, since the lookup's result is used unchecked. Ending
    // comes before removal: afterwards the lookup would no longer find the record.
    void stopCountdown(const Uuid &task)
    {
        IniPreferences app(paths.preferencesPath);
        const std::shared_ptr<CountdownService> service = CountdownService::create(app);
        service->getCountdown(task)->end();
        service->removeCountdown(task);
    }

    static qint64 alarmIdOf(const Uuid &task) { return countdownNotificationId(task); }

    FakeClock clock;
    RecordingNotificationBackend backend;
    BackgroundContextPaths paths;

private:
    QTemporaryDir m_dir;
    // Declared after `clock`, so it is destroyed first and never refers to a clock that is already
    // gone.
    ScopedClock m_scoped;
};

TEST_F(CountdownAlarmTest, AGivenTitleIsShownAsItIsWithoutReadingThePreferences)
{
    countdownAlarmCallback(42, {{QStringLiteral("title"), QStringLiteral("Tea is ready")}}, paths, backend);
    ASSERT_EQ(backend.shown().size(), 1);
    EXPECT_EQ(backend.shown()[0], (Notification{42, QStringLiteral("Tea is ready"), QString(), std::nullopt}));
    // Neither file existed before the run, so their absence shows that the title path opened
    // nothing on disk.
    EXPECT_FALSE(QFile::exists(paths.preferencesPath));
    EXPECT_FALSE(QFile::exists(paths.databasePath));
    EXPECT_EQ(NotificationService::tryInstance(), nullptr) << "the context leaves no service behind";
}

TEST_F(CountdownAlarmTest, WithoutATitleTheRunningCountdownGivesTheText)
{
    // 0x81 is the one byte of the four with its high bit set, which makes the id negative once it
    // is held in 32 signed bits.
    const Uuid task = countdownUuid(0x81, 0x02, 0x03, 0x04);
    const CountdownPtr c = startCountdown(task, QStringLiteral("Tea"));
    // Alarm ids may arrive as signed 32-bit numbers: the same bits name the same countdown.
    const qint64 signedId = notificationIdOf(countdownNotificationId(task));
    // With a positive id the signed and unsigned forms would be equal and the test would prove
    // nothing.
    ASSERT_LT(signedId, 0);
    countdownAlarmCallback(signedId, {}, paths, backend);
    ASSERT_EQ(backend.shown().size(), 1);
    EXPECT_EQ(backend.shown()[0], (Notification{qint32(signedId), QStringLiteral("Tea"), QStringLiteral("Tea is over"),
                                                notificationPayloadForTask(task)}));
    EXPECT_EQ(CountdownService::tryInstance(), nullptr) << "the run makes its own countdown service";

    // Reads the file again through new objects, so the comparison is with what is stored after the
    // run, not with a cached copy.
    IniPreferences app(paths.preferencesPath);
    EXPECT_EQ(CountdownService::create(app)->getCountdown(task)->values(), c->values()) << "nothing changed";
}

// An empty title counts as a missing one, so the first call looks for a countdown and finds none,
// the task's having been ended and removed. The second call uses an id that no countdown ever had.
TEST_F(CountdownAlarmTest, AnEmptyTitleWithoutAMatchingActiveCountdownShowsNothing)
{
    const Uuid task = countdownUuid(1, 2, 3, 4);
    startCountdown(task, QStringLiteral("Tea"));
    stopCountdown(task);
    countdownAlarmCallback(alarmIdOf(task), {{QStringLiteral("title"), QString()}}, paths, backend);
    countdownAlarmCallback(alarmIdOf(countdownUuid(9, 9, 9, 9)), {}, paths, backend);
    EXPECT_TRUE(backend.shown().isEmpty());
}

TEST_F(CountdownAlarmTest, TheFirstActiveCountdownWithTheIdWinsInStoredOrder)
{
    // The two ids differ only in their fill bytes, which are not part of the notification id. Both
    // countdowns therefore answer to the same alarm, and the payload tells which one was chosen.
    const Uuid first = countdownUuid(1, 2, 3, 4, 0x11);
    const Uuid second = countdownUuid(1, 2, 3, 4, 0x22);
    startCountdown(first, QStringLiteral("First"));
    startCountdown(second, QStringLiteral("Second"));
    countdownAlarmCallback(alarmIdOf(first), {}, paths, backend);
    ASSERT_EQ(backend.shown().size(), 1);
    EXPECT_EQ(backend.shown()[0].title, QStringLiteral("First"));
    EXPECT_EQ(backend.shown()[0].payload, notificationPayloadForTask(first));
}

TEST_F(CountdownAlarmTest, TheRunSeesTheApplicationsLatestWrite)
{
    BackgroundContext context(paths, backend);
    context.preferences().getStringList(taskCountdownsKey); // the context read the file before the write
    const Uuid task = countdownUuid(5, 6, 7, 8);
    startCountdown(task, QStringLiteral("Late"));
    // This overload takes a context the caller owns. It is still alive after the run, which lets
    // the test look at the notification service below.
    countdownAlarmCallback(alarmIdOf(task), {}, context);
    ASSERT_EQ(backend.shown().size(), 1);
    EXPECT_EQ(backend.shown()[0].title, QStringLiteral("Late"));

    const NotificationService &service = NotificationService::instance();
    EXPECT_EQ(service.timeZoneName(), QStringLiteral("Pacific/Honolulu"));
    EXPECT_FALSE(service.platformSetup());
    EXPECT_TRUE(service.isInitialized());
    EXPECT_EQ(&service.facility(), &context.notifications());
}

TEST_F(CountdownAlarmTest, AParameterThatIsNotATextFailsTheRunAndShowsNothing)
{
    // The second and third cases have a valid title, so their failure can come only from the body
    // or the payload. A run that showed the title before checking the rest would be caught at the
    // end.
    const QList<QVariantMap> cases = {
        {{QStringLiteral("title"), 5}},
        {{QStringLiteral("title"), QStringLiteral("Tea")}, {QStringLiteral("body"), QStringList{QStringLiteral("x")}}},
        {{QStringLiteral("title"), QStringLiteral("Tea")}, {QStringLiteral("payload"), true}},
    };
    for (const QVariantMap &params : cases) {
        EXPECT_THROW(countdownAlarmCallback(7, params, paths, backend), ArgumentError);
    }
    EXPECT_EQ(errorOf<ArgumentError>([&] { countdownAlarmCallback(7, cases[0], paths, backend); }),
              QStringLiteral("The countdown alarm's \"title\" must be a text, not int"));
    EXPECT_TRUE(backend.shown().isEmpty());
}

TEST_F(CountdownAlarmTest, AGivenTitleKeepsItsBodyAndPayload)
{
    // No countdown is stored for this task: the payload is passed through as given, without a
    // lookup.
    const QString payload = notificationPayloadForTask(countdownUuid(1, 1, 1, 1));
    countdownAlarmCallback(7,
                           {{QStringLiteral("title"), QStringLiteral("Tea")},
                            {QStringLiteral("body"), QStringLiteral("Now")},
                            {QStringLiteral("payload"), payload}},
                           paths, backend);
    ASSERT_EQ(backend.shown().size(), 1);
    EXPECT_EQ(backend.shown()[0], (Notification{7, QStringLiteral("Tea"), QStringLiteral("Now"), payload}));
}

TEST_F(CountdownAlarmTest, TheContextOpensTheSharedFilesOnlyWhenAskedFor)
{
    BackgroundContext context(paths, backend);
    EXPECT_FALSE(QFile::exists(paths.databasePath));
    context.database().select(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(QFile::exists(paths.databasePath));
    EXPECT_EQ(context.database().path(), paths.databasePath);
    context.preferences().setBool(QStringLiteral("seen"), true);
    // A second object reads the file while the context is still open, so the value must have been
    // written at once and not held back until the context ends.
    EXPECT_EQ(IniPreferences(paths.preferencesPath).getBool(QStringLiteral("seen")), true);
}

} // namespace
} // namespace zmk::test
