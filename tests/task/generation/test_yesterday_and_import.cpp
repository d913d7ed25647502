// Yesterday's unfinished tasks and the task import, on a real database file.

#include "clipping/clipping_store.h"
#include "database/app_database.h"
#include "database/day_records.h"
#include "database/plan_repository.h"
#include "database/plan_rows.h"
#include "model/date_helpers.h"
#include "task/generation/day_generation.h"
#include "database/row_filters.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "database/day_repositories.h"
#include "database/day_repositories.h"
#include "task/store/task_store.h"
#include "task/generation/task_import.h"
#include "task/generation/yesterday_check.h"

#include "database/qt_printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

const QString kBerlin = QStringLiteral("Europe/Berlin");

DateTime berlinAt(int day, int hour, int minute = 0)
{
    return DateTime::fromCivil(Zone::named(kBerlin), 2026, 5, day, hour, minute);
}

// A fixture with a database file in a temporary directory, in-memory preferences and a fake clock
// that starts at 9:00 on 6 May 2026 in Berlin. Test bodies move the clock with setNow, which
// changes what "yesterday" means.
class StoredDayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here is fatal, so googletest skips the test body and no test runs without a
        // database.
        ASSERT_TRUE(m_dir.isValid());
        m_db = db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("zelmarik.db")));
        setNow(berlinAt(6, 9));
        m_settings.timezone = kBerlin;
    }
    void setNow(const DateTime &now) { m_clock.setMicros(now.epochMicros()); }

    // Stores one task and returns its uuid. The flags are set on the record before the insert, so
    // a done or deleted task is written in that state without running any task action.
    Uuid addTask(const QString &content, const DateTime &day, bool done = false, bool deleted = false,
                 std::optional<Uuid> parent = std::nullopt)
    {
        Task t = Task::create(day, TaskCreateOptions{.content = content, .timezone = kBerlin, .parentId = parent});
        t.startTime = day;
        t.done = done;
        t.deleted = deleted;
        return db::TaskRepository::of(*m_db).insertTasks({t}).first();
    }

    // A day of nullopt asks for the tasks without a date. asTask() is dereferenced for each item,
    // so the day asked for has to hold ordinary tasks and no proposals of plans.
    QList<Task> tasksOf(const std::optional<DateTime> &day)
    {
        QList<Task> out;
        for (const TaskWrapper &w : db::TaskRepository::of(*m_db).dayTasks(day, kBerlin))
            out << w.asTask()->task;
        return out;
    }

    // Counts every row, with no filter on day or deleted flag, so a 0 shows that a refused import
    // left nothing behind under any date.
    qint64 taskCount() { return m_db->select(QStringLiteral("SELECT count(*) FROM independent_tasks")).first().at(0).toInt64(); }

    FakeClock m_clock;
    // Refers to m_clock, so it is declared after it and destroyed before it. The same holds for
    // m_db and m_dir: the database object is gone before its directory is removed.
    ScopedClock m_scoped{m_clock};
    QTemporaryDir m_dir;
    std::unique_ptr<db::AppDatabase> m_db;
    MemoryPreferences m_prefs;
    SettingsModel m_settings;
};

} // namespace

TEST_F(StoredDayTest, YesterdaysUnfinishedTasksAreCountedOnceADay)
{
    // Of these five, "open" and "sub" count for 5 May: a subtask counts like its parent, while
    // done and deleted tasks do not. "today" belongs to 6 May and is found by the next day's
    // check.
    const Uuid open = addTask(QStringLiteral("open"), berlinAt(5, 10));
    addTask(QStringLiteral("sub"), berlinAt(5, 11), false, false, open);
    addTask(QStringLiteral("done"), berlinAt(5, 12), true);
    addTask(QStringLiteral("deleted"), berlinAt(5, 13), false, true);
    addTask(QStringLiteral("today"), berlinAt(6, 8));

    setNow(berlinAt(6, 6));
    EXPECT_EQ(checkYesterdayTasks(*m_db, m_prefs, m_settings), std::nullopt);
    // The early call must not store a check. If it did, the day would be used up and the call at
    // 7:00 would return nullopt instead of 2.
    EXPECT_FALSE(m_prefs.contains(QString::fromLatin1(lastYesterdayTasksCheckKey)));

    setNow(berlinAt(6, 7));
    EXPECT_EQ(checkYesterdayTasks(*m_db, m_prefs, m_settings), std::optional<qint64>(2));
    setNow(berlinAt(6, 23, 59));
    EXPECT_EQ(checkYesterdayTasks(*m_db, m_prefs, m_settings), std::nullopt);

    // The next day counts the day before it; zero is a result too, and is stored.
    setNow(berlinAt(7, 8));
    // The 1 is "today" of 6 May; the two open tasks of 5 May are not carried along.
    EXPECT_EQ(checkYesterdayTasks(*m_db, m_prefs, m_settings), std::optional<qint64>(1));
    setNow(berlinAt(8, 8));
    EXPECT_EQ(checkYesterdayTasks(*m_db, m_prefs, m_settings), std::optional<qint64>(0));
    // nullopt and not 0 again: the caller can tell "nothing was left over" from "already checked
    // today".
    EXPECT_EQ(checkYesterdayTasks(*m_db, m_prefs, m_settings), std::nullopt);
}

TEST_F(StoredDayTest, YesterdayIsTheCalendarDayBeforeAcrossSummerTime)
{
    // 29 March 2026 has 23 hours in Berlin; at 00:30 on the 30th, 24 hours back is the 28th.
    m_settings.dayStartTime = dayStartTimeOf(0, 0);
    addTask(QStringLiteral("on the 29th"), DateTime::fromCivil(Zone::named(kBerlin), 2026, 3, 29, 12));
    // This is 22:30 UTC on the 29th. Taking off 24 hours gives 22:30 UTC on the 28th, 23:30 in
    // Berlin's winter time, and the task would be missed. Stepping back one calendar day gives the
    // 29th.
    setNow(DateTime::fromCivil(Zone::named(kBerlin), 2026, 3, 30, 0, 30));
    EXPECT_EQ(checkYesterdayTasks(*m_db, m_prefs, m_settings), std::optional<qint64>(1));
}

TEST_F(StoredDayTest, PlainLinesBecomeTasksOfTheDay)
{
    const DateTime day = berlinAt(6, 0);
    // nullopt means success; a refusal comes back as a message. Split at its line breaks the text
    // has five pieces: three are blank and dropped, the other two are trimmed.
    EXPECT_EQ(importTasksFromText(*m_db, QStringLiteral("  Buy milk \n\n   \nCall Bob\n"), day, kBerlin), std::nullopt);
    const QList<TaskWrapper> items = db::TaskRepository::of(*m_db).dayTasks(day, kBerlin);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].asTask()->task.content, QStringLiteral("Buy milk"));
    EXPECT_EQ(items[1].asTask()->task.content, QStringLiteral("Call Bob"));
    // On an empty day the first task gets 128 and the next 1024 more, which leaves free numbers
    // between neighbours.
    EXPECT_EQ(items[0].seq(), 128);
    EXPECT_EQ(items[1].seq(), 128 + 1024);
    // The zone argument is not recorded on the task.
    EXPECT_FALSE(items[0].asTask()->task.timezone.has_value());
    EXPECT_FALSE(items[0].asTask()->task.startTime.has_value());

    // A JSON text literal is a line of its own, quotes kept.
    EXPECT_EQ(importTasksFromText(*m_db, QStringLiteral("\"quoted\""), day, kBerlin), std::nullopt);
    // It goes above the day's first open task.
    EXPECT_EQ(tasksOf(day).first().content, QStringLiteral("\"quoted\""));
}

// A paste of a million lines must not cost a million tasks: one import takes 10,000 tasks and 4 MiB of text, and
// anything larger stores nothing and says what the limit is.
TEST_F(StoredDayTest, AnImportIsBoundedInTasksAndText)
{
    const DateTime day = berlinAt(6, 0);
    QStringList lines;
    // The `<=` makes one line more than the limit, 10001 in all.
    for (qsizetype i = 0; i <= maxImportedTasks; ++i)
        lines << QStringLiteral("t%1").arg(i);
    EXPECT_EQ(importTasksFromText(*m_db, lines.join('\n'), day, kBerlin),
              QStringLiteral("The text holds 10001 tasks, more than the 10000 one import takes. Import it in parts."));
    // Numbers are not valid tasks, yet the expected message is about the count. The limit is
    // therefore applied before the elements are judged one by one; otherwise the answer would be
    // about the first element.
    QStringList items;
    for (qsizetype i = 0; i <= maxImportedTasks; ++i)
        items << QStringLiteral("5");
    EXPECT_EQ(importTasksFromText(*m_db, QLatin1Char('[') + items.join(',') + QLatin1Char(']'), day, kBerlin),
              QStringLiteral("The text holds 10001 tasks, more than the 10000 one import takes. Import it in parts."));
    // A single line, so the task limit cannot be what stops it. One byte over 4 MiB is 4194305
    // bytes, which the message rounds up to 4097 KB.
    const QString huge(maxImportTextBytes + 1, QLatin1Char('x'));
    EXPECT_EQ(importTasksFromText(*m_db, huge, day, kBerlin),
              QStringLiteral("The text is too long to import at once: 4097 KB, at most 4096 KB. Import it in parts."));
    EXPECT_TRUE(tasksOf(day).isEmpty());

    // Exactly the limit is taken, its progress told up to the end.
    lines.removeLast();
    // Overwritten by each progress report, so it ends as the last one; 10000 shows that the
    // progress reaches the total.
    qsizetype told = 0;
    EXPECT_EQ(importTasksFromText(*m_db, lines.join('\n'), day, kBerlin,
                                  [&](qsizetype done, qsizetype total) {
                                      EXPECT_EQ(total, maxImportedTasks);
                                      told = done;
                                  }),
              std::nullopt);
    EXPECT_EQ(told, maxImportedTasks);
    EXPECT_EQ(tasksOf(day).size(), maxImportedTasks);
}

TEST_F(StoredDayTest, TheMessagesOfAnImport)
{
    const DateTime day = berlinAt(6, 0);
    EXPECT_EQ(importTasksFromText(*m_db, QStringLiteral("   "), day, kBerlin), QStringLiteral("Empty input"));
    // Valid JSON, but neither text, object nor list. Such values are refused and not taken as a
    // plain line, unlike the quoted literal in the test of plain lines.
    for (const char *other : {"42", "true", "null"})
        EXPECT_EQ(importTasksFromText(*m_db, QString::fromLatin1(other), day, kBerlin),
                  QStringLiteral("Invalid format: expected string, map, or list"));
    // An empty list succeeds and stores nothing, whereas blank text is an error.
    EXPECT_EQ(importTasksFromText(*m_db, QStringLiteral("[]"), day, kBerlin), std::nullopt);
    const std::optional<QString> noContent = importTasksFromText(
        *m_db, QStringLiteral(R"({"link":{},"assign":{},"seq":1,"done":false,"deleted":false,"created_at":"2026-01-01T00:00:00.000Z"})"),
        day, kBerlin);
    ASSERT_TRUE(noContent.has_value());
    EXPECT_TRUE(noContent->startsWith(QStringLiteral("Invalid task format: "))) << noContent->toStdString();
    EXPECT_EQ(taskCount(), 0);
}

namespace {

// Builds a task object. `extra` lands right behind the last member, so it has to begin with a
// comma. `content` is inserted without escaping and must hold no quotes or backslashes. The uuid
// is the same in every object, so the tests tell tasks apart by content.
QString taskJson(const QString &content, const QString &extra = {})
{
    return QStringLiteral(R"({"uuid":"AAAAAAAAAAAAAAAAAAAAAA==","link":{},"content":"%1","assign":{},"seq":77,
        "done":false,"deleted":false,"created_at":"2026-01-01T00:00:00.000Z"%2})")
        .arg(content, extra);
}

} // namespace

TEST_F(StoredDayTest, AnObjectTakesTheDayOrItsOwnDate)
{
    const DateTime day = berlinAt(6, 0);
    EXPECT_EQ(importTasksFromText(*m_db, taskJson(QStringLiteral("object")), day, kBerlin), std::nullopt);
    const QList<Task> ofDay = tasksOf(day);
    ASSERT_EQ(ofDay.size(), 1);
    EXPECT_EQ(ofDay[0].content, QStringLiteral("object"));
    // The seq of the object is not taken over; the import gives the task its own place in the day.
    EXPECT_NE(ofDay[0].seq, 77);

    // A date of null is not the same as a missing date: without the member the task takes the day
    // of the import, with null it is stored undated.
    EXPECT_EQ(importTasksFromText(*m_db, taskJson(QStringLiteral("undated"), QStringLiteral(R"(,"date":null)")), day,
                                  kBerlin),
              std::nullopt);
    const QList<Task> undated = tasksOf(std::nullopt);
    ASSERT_EQ(undated.size(), 1);
    EXPECT_EQ(undated[0].content, QStringLiteral("undated"));
}

TEST_F(StoredDayTest, AListIsAllOrNothing)
{
    const DateTime day = berlinAt(6, 0);
    // The bad element stands between two good ones. Positions in messages count from 1, so it is
    // task 2, and the valid "a" before it must not be stored either.
    const QString list = QStringLiteral("[%1, 5, %2]").arg(taskJson(QStringLiteral("a")), taskJson(QStringLiteral("c")));
    EXPECT_EQ(importTasksFromText(*m_db, list, day, kBerlin), QStringLiteral("Task 2: Not a valid object"));
    EXPECT_EQ(taskCount(), 0);

    // This second element is an object, unlike the 5 above, but lacks other members a task needs.
    const QString broken = QStringLiteral("[%1, {\"content\":\"x\"}]").arg(taskJson(QStringLiteral("a")));
    const std::optional<QString> message = importTasksFromText(*m_db, broken, day, kBerlin);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->startsWith(QStringLiteral("Task 2: "))) << message->toStdString();
    EXPECT_EQ(taskCount(), 0);

    const QString good = QStringLiteral("[%1, %2]").arg(taskJson(QStringLiteral("a")), taskJson(QStringLiteral("b")));
    EXPECT_EQ(importTasksFromText(*m_db, good, day, kBerlin), std::nullopt);
    const QList<TaskWrapper> items = db::TaskRepository::of(*m_db).dayTasks(day, kBerlin);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].seq() - items[0].seq(), 1024);
}

TEST_F(StoredDayTest, ATaskOfAYearOutsideTheCalendarIsRefusedWithNothingStored)
{
    const DateTime day = berlinAt(6, 0);
    // The same bad date is tried alone and in a list: a lone object is reported as an invalid task
    // format, a list element by its position.
    const QString far = taskJson(QStringLiteral("far"), QStringLiteral(R"(,"date":"300000-01-01T00:00:00.000Z")"));
    EXPECT_EQ(importTasksFromText(*m_db, far, day, kBerlin),
              QStringLiteral("Invalid task format: Invalid date-time in Task: \"date\": Year 300000 is outside the "
                             "supported years 0 to 9999"));
    const QString list = QStringLiteral("[%1, %2]").arg(taskJson(QStringLiteral("near")), far);
    EXPECT_EQ(importTasksFromText(*m_db, list, day, kBerlin),
              QStringLiteral("Task 2: Invalid date-time in Task: \"date\": Year 300000 is outside the supported years "
                             "0 to 9999"));
    EXPECT_EQ(taskCount(), 0);
    // The last day of the supported years is a day like any other.
    const QString last = taskJson(QStringLiteral("last"), QStringLiteral(R"(,"date":"9999-12-31T00:00:00.000Z")"));
    // Midnight UTC on 31 December is 1:00 in Berlin, so the date stays within year 9999 in the
    // zone of the import too.
    EXPECT_EQ(importTasksFromText(*m_db, last, day, kBerlin), std::nullopt);
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(StoredDayTest, AnImportNeverTakesAReminderIdAnotherTaskHolds)
{
    const DateTime day = berlinAt(6, 0);
    Task held = Task::create(day, TaskCreateOptions{.content = QStringLiteral("held")});
    held.notificationId = 4242;
    db::TaskRepository::of(*m_db).insertTasks({held});
    // Two kinds of clash: "same" asks for the id of a stored task, "twin" for the id "free" got
    // earlier in the same list. Comparing with the ids stored before the import would miss the
    // second. The losing task is still imported, but without an id.
    const QString list = QStringLiteral("[%1, %2, %3]")
                             .arg(taskJson(QStringLiteral("same"), QStringLiteral(R"(,"notification_id":4242)")),
                                  taskJson(QStringLiteral("free"), QStringLiteral(R"(,"notification_id":7)")),
                                  taskJson(QStringLiteral("twin"), QStringLiteral(R"(,"notification_id":7)")));
    EXPECT_EQ(importTasksFromText(*m_db, list, day, kBerlin), std::nullopt);
    QHash<QString, std::optional<qint64>> ids;
    for (const Task &t : tasksOf(day))
        ids.insert(t.content, t.notificationId);
    EXPECT_EQ(ids.value(QStringLiteral("held")), std::optional<qint64>(4242));
    EXPECT_EQ(ids.value(QStringLiteral("same")), std::nullopt);
    EXPECT_EQ(ids.value(QStringLiteral("free")), std::optional<qint64>(7));
    EXPECT_EQ(ids.value(QStringLiteral("twin")), std::nullopt);
}

namespace {

// A plan whose text comes from a clipping category, with its state of the day stored.
Uuid addClippingPlan(db::AppDatabase &db, const Uuid &category, std::optional<qint64> index, PlanStatus status,
                     const DateTime &day)
{
    Json desc = Json::object();
    desc["source"] = "clipping";
    desc["name"] = "Reading";
    desc["id"] = zmk::toJson(category.toCanonicalText());
    PlanCreateArgs args;
    args.desc = desc;
    PlanModel model = PlanModel::create(args);
    model.index = index;
    const Uuid uuid = db::PlanRepository::of(db).addPlan(Plan::create(model));
    // The state is filed under the local date of `day`, so it has to be the day
    // applyDayPlanUpdates is then called for.
    PlanState state;
    state.status = status;
    db.insert(db::planStateForPlanDay(formatLocalDate(day), uuid, state));
    return uuid;
}

} // namespace

TEST_F(StoredDayTest, TheDayUpdateMovesClippingDescriptionsOn)
{
    const DateTime day = berlinAt(6, 0);
    ClippingRepository &clippings = ClippingRepository::of(*m_db);
    const Uuid category = ClippingCatgRepository::of(*m_db).insertCatg(ClippingCatg::create(QStringLiteral("Reading")));
    for (const char *text : {"first", "second", "third"})
        clippings.insertAtEnd(Clipping::create(category, QString::fromLatin1(text)));
    // The plans cover three cases over three clippings: no index, an index at the last clipping,
    // and a status that holds the plan back. Plan indexes count from 1, while clippingAt counts
    // from 0.
    const Uuid noIndex = addClippingPlan(*m_db, category, std::nullopt, PlanStatus::shouldOutput, day);
    const Uuid last = addClippingPlan(*m_db, category, 3, PlanStatus::delayOutput, day);
    const Uuid waiting = addClippingPlan(*m_db, category, 2, PlanStatus::shouldDelay, day);

    applyDayPlanUpdates(day, *m_db);

    db::PlanRepository &plans = db::PlanRepository::of(*m_db);
    // The update does not give an index to a plan that has none. Over all three plans the use
    // count of the first clipping rises by one and that of the second stays 0.
    EXPECT_EQ(plans.findPlan(noIndex)->model.index, std::nullopt);
    EXPECT_EQ(clippings.clippingAt(category, 0)->used, 1);
    EXPECT_EQ(clippings.clippingAt(category, 1)->used, 0);
    // Past the last clipping the index starts again at the first.
    EXPECT_EQ(plans.findPlan(last)->model.index, std::optional<qint64>(1));
    // shouldDelay leaves the index alone, while delayOutput moved the other plan from 3 to 1.
    EXPECT_EQ(plans.findPlan(waiting)->model.index, std::optional<qint64>(2));
    EXPECT_TRUE(db::isPlanUpdatedOn(*m_db, day));

    // Once a day only.
    applyDayPlanUpdates(day, *m_db);
    // The day is already marked as updated, so the second call changes neither the count nor the
    // index.
    EXPECT_EQ(clippings.clippingAt(category, 0)->used, 1);
    EXPECT_EQ(plans.findPlan(last)->model.index, std::optional<qint64>(1));
}
