// Stored tasks read as task records, the day's tasks as wrappers in their order, the placement of the day's own
// timed tasks, and the day records.

#include "../plan/day_fixtures.h"
#include "dao_fixture.h"
#include "database/day_repositories.h"
#include "database/record_rows.h"
#include "database/task_search_page.h"
#include "plan/print.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/random.h"

using namespace zmk;
using namespace zmk::db;
using zmk::test::js;

namespace {

const QString kTokyo = QStringLiteral("Asia/Tokyo");

qint64 millisAt(const QString &zone, int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    // The instant depends on the zone's offset at that very date, so daylight saving is already in
    // the result.
    return DateTime::fromCivil(Zone::named(zone), y, m, d, h, min, s, ms).epochMillis();
}

// A stored task row with the time columns and the other columns a test sets.
IndependentTask rowWith(const RowTime &time)
{
    IndependentTask r;
    r.uuid = Uuid::fromBytes(QByteArray(16, 'r'));
    r.timeType = time.timeType;
    r.startAtUtc = time.startAtUtc;
    r.localDate = time.localDate;
    r.localTime = time.localTime;
    r.timezone = time.timezone;
    // An empty object reads as the default assignment. Without it, tests about other columns would
    // have to deal with the assignment first.
    r.assign = AssignText{QStringLiteral("{}")};
    r.createdAt = 1;
    r.updatedAt = 2;
    return r;
}

} // namespace

class TaskRows : public ::testing::Test
{
protected:
    // Rows are built in memory here and no database is opened. The device's zone is fixed because
    // floating rows and start times are read in it.
    void SetUp() override { Zone::setLocalZoneId("Europe/Berlin"); }
    void TearDown() override { Zone::setLocalZoneId({}); }
};

TEST_F(TaskRows, TheDateAndStartOfEachKindOfRow)
{
    struct Case
    {
        const char *name;
        RowTime time;
        // A row without a date has no date here, unlike a potential task, which gets a placeholder
        // instant.
        std::optional<DateTime> date;
        std::optional<DateTime> start;
    };
    const Zone tokyo = Zone::named(kTokyo);
    // The first row's 00:30 UTC is 09:30 in Tokyo. The date keeps that instant, while the start is
    // 09:30 in the device's zone, another instant with the same clock reading.
    const Case cases[] = {
        {"absolute with an instant: the instant in its zone, the start as its wall-clock reading",
         absoluteAt(DateTime::fromCivil(Zone::utc(), 2026, 1, 1, 0, 30).epochMillis(), kTokyo),
         DateTime::fromCivil(tokyo, 2026, 1, 1, 9, 30), DateTime::fromCivil(Zone::local(), 2026, 1, 1, 9, 30)},
        {"floating with a date and no time", floatingOn(QStringLiteral("2026-05-04")),
         DateTime::fromCivil(Zone::local(), 2026, 5, 4), std::nullopt},
        {"no date, a time of day", floatingOn(QString(), QStringLiteral("07:00:00")), std::nullopt,
         DateTime::fromCivil(Zone::local(), 0, 1, 1, 7)},
        {"absolute without an instant reads its texts in its zone",
         {QStringLiteral("absolute"), 0, QStringLiteral("2026-05-04"), QStringLiteral("08:15:00"), kTokyo},
         DateTime::fromCivil(tokyo, 2026, 5, 4, 8, 15),
         DateTime::fromCivil(Zone::local(), 2026, 5, 4, 8, 15)},
        {"a floating row ignores its zone",
         {QStringLiteral("floating"), 0, QStringLiteral("2026-05-04"), QStringLiteral("08:15:00"), kTokyo},
         DateTime::fromCivil(Zone::local(), 2026, 5, 4, 8, 15),
         DateTime::fromCivil(Zone::local(), 2026, 5, 4, 8, 15)},
    };
    for (const Case &c : cases) {
        const Task t = taskFromRow(rowWith(c.time));
        EXPECT_EQ(t.date, c.date) << c.name;
        EXPECT_EQ(t.startTime, c.start) << c.name;
        EXPECT_EQ(t.timezone, c.time.timezone) << c.name;
        // The stored instant is passed on as it is, also the 0 of rows that have none.
        EXPECT_EQ(t.scheduledTs, c.time.startAtUtc) << c.name;
    }
}

TEST_F(TaskRows, EveryFieldOfARow)
{
    IndependentTask r = rowWith(floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("09:00:00")));
    r.version = 4;
    r.syncStatus = SyncStatus::applied;
    r.lastModifiedBy = QStringLiteral("phone");
    r.enableSync = true;
    r.planPk = Uuid::fromBytes(QByteArray(16, 'p'));
    r.parentId = Uuid::fromBytes(QByteArray(16, 'a'));
    r.progressId = Uuid::fromBytes(QByteArray(16, 'g'));
    r.seq = 77;
    r.content = QStringLiteral("Call at {{at}}");
    // The keys spread over the assignment: "to" and "via" become enum values, "url" a plain text,
    // and "auth" is wrapped in a Secret.
    r.assign = AssignText{QStringLiteral(R"({"to":"machine","via":"api","url":"https://h.example","auth":"k"})")};
    // time_taken is in seconds, so 1800 becomes 30 minutes, and 4294901760 is 0xffff0000.
    r.style = QStringLiteral(R"({"time_taken":1800,"color":4294901760,"reminder":true})");
    r.tagsJoined = QStringLiteral("a,,b");
    r.done = true;
    r.notificationId = 12;
    r.completedAt = 1717234200000;
    r.createdAt = 1717200000000;
    r.updatedAt = 1717234300000;
    r.pgReason = QStringLiteral("proposed");

    // The records are compared whole, so a field not set here must come back with its default. A
    // column added to the conversion needs a value in the row and in this record to be covered.
    Task expected;
    expected.uuid = r.uuid;
    expected.planPk = r.planPk;
    expected.link = LinkModel{r.parentId, r.progressId, PgReason::proposed};
    expected.content = r.content;
    // The date of a dated row holds its time of day too.
    expected.date = DateTime::fromCivil(Zone::local(), 2024, 3, 5, 9);
    expected.startTime = DateTime::fromCivil(Zone::local(), 2024, 3, 5, 9);
    expected.style = StyleModel{std::nullopt, std::chrono::minutes(30), 0xffff0000u, std::nullopt, true, std::nullopt};
    expected.assign = Assign{AssignTarget::machine, AssignChannel::api, QStringLiteral("https://h.example"),
                             std::nullopt, Secret{QStringLiteral("k")}};
    expected.seq = 77;
    expected.done = true;
    // The three time stamps are stored as milliseconds and come back as dates in the device's
    // zone.
    expected.completedAt = DateTime::fromEpochMillis(1717234200000, Zone::local());
    expected.updatedAt = DateTime::fromEpochMillis(1717234300000, Zone::local());
    expected.createdAt = DateTime::fromEpochMillis(1717200000000, Zone::local());
    // The empty piece between the two commas stays as an empty tag, so the positions of the tags
    // survive.
    expected.tag = {"a", "", "b"};
    expected.notificationId = 12;
    expected.sync = SyncModel{4, SyncStatus::applied, QStringLiteral("phone"), true};
    EXPECT_EQ(taskFromRow(r), expected);
    // An order number given replaces the row's own.
    EXPECT_EQ(taskFromRow(r, 5).seq, 5);
}

TEST_F(TaskRows, ProgressReasonsAndTags)
{
    struct Case
    {
        const char *reason;
        PgReason expected;
    };
    // The match is exact, including case: "proposed" gives proposed, while the empty text and
    // "Proposed" fall back to planned without an error.
    for (const Case &c : {Case{"proposed", PgReason::proposed}, Case{"planned", PgReason::planned},
                          Case{"", PgReason::planned}, Case{"Proposed", PgReason::planned}}) {
        IndependentTask r = rowWith(floatingOn(QString()));
        r.pgReason = QString::fromUtf8(c.reason);
        EXPECT_EQ(taskFromRow(r).link.pgReason, c.expected) << c.reason;
    }
    // A missing tag column gives an empty list, not a list holding one empty tag.
    EXPECT_TRUE(taskFromRow(rowWith(floatingOn(QString()))).tag.isEmpty());
}

TEST_F(TaskRows, StyleAndAssignmentColumns)
{
    struct Case
    {
        // A null pointer stands for a null column, which differs from the empty text in the row,
        // though both read as no style.
        const char *style;
        std::optional<StyleModel> expected;
    };
    StyleModel red;
    red.color = 0xffff0000u;
    StyleModel banner;
    banner.showInBanner = true;
    banner.separator = QStringLiteral("-");
    // Any JSON object here gives a style, even if nothing in it could be used: a colour written as
    // text is dropped and leaves an empty StyleModel. Compare "hide" below, where a text is an
    // error.
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        // Alpha and red bytes 255, green and blue 0: opaque red.
        {R"({"color":4294901760})", red},
        {R"({"color":"0xffff0000"})", StyleModel{}},
        {R"({"separator":"-","show_in_banner":true})", banner},
    };
    for (const Case &c : cases) {
        IndependentTask r = rowWith(floatingOn(QString()));
        // The null case is kept apart before the conversion, since QString::fromUtf8 would turn
        // the pointer into a text and the column would no longer be null.
        r.style = c.style ? std::optional<QString>(QString::fromUtf8(c.style)) : std::nullopt;
        EXPECT_EQ(taskFromRow(r).style, c.expected) << (c.style ? c.style : "none");
    }
    struct Bad
    {
        const char *style;
        const char *assign;
        QString message;
    };
    // Each row is bad in one column while the other reads, so the message can come from one place
    // only. The texts are compared word for word.
    const Bad bad[] = {
        {R"([1])", "{}", QStringLiteral("Type error: StyleModel must be a map, not a list")},
        {R"({"hide":"yes"})", "{}",
         QStringLiteral(R"(Type error in StyleModel: "hide" must be a truth value, not a text)")},
        {nullptr, R"({"to":"robot"})",
         QStringLiteral("`robot` is not one of the supported values: myself, machine, nobody")},
        {nullptr, R"({"via":"fax"})",
         QStringLiteral("`fax` is not one of the supported values: app, web, email, api, nothing")},
    };
    for (const Bad &b : bad) {
        IndependentTask r = rowWith(floatingOn(QString()));
        r.style = b.style ? std::optional<QString>(QString::fromUtf8(b.style)) : std::nullopt;
        r.assign = AssignText{QString::fromUtf8(b.assign)};
        try {
            taskFromRow(r);
            // Reached only if the conversion did not throw. Without it a bad column that reads
            // would pass the test unnoticed.
            ADD_FAILURE() << "no error for " << (b.style ? b.style : b.assign);
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), b.message);
        }
    }
    // An assignment that is no JSON fails; one without "to" or "via", or with null, is myself via the app.
    IndependentTask r = rowWith(floatingOn(QString()));
    r.assign = AssignText{QStringLiteral("not json")};
    // Text that is not JSON at all raises FormatError, a different case from JSON with a value
    // outside the supported ones.
    EXPECT_THROW(taskFromRow(r), FormatError);
    r.assign = AssignText{QStringLiteral(R"({"to":null,"via":null})")};
    EXPECT_EQ(taskFromRow(r).assign, Assign{});
}

TEST_F(TaskRows, TimesOutsideTheRangeOfDatesFail)
{
    IndependentTask r = rowWith(floatingOn(QString()));
    // One millisecond past 8640000000000000. A completion time out of range is an error here,
    // whereas a potential task's start instant out of range is read as the end of the range.
    r.completedAt = 8640000000000001LL;
    EXPECT_THROW(taskFromRow(r), ArgumentError);
}

// --- the day's tasks -------------------------------------------------------------------------------

class DayTaskList : public DaoTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first, as the tests need its database before they touch the
        // repository.
        DaoTest::SetUp();
        Zone::setLocalZoneId("Asia/Tokyo");
        // The clock stands still at this time, so a test can compare a written time stamp exactly.
        m_clock.setMillis(1717234200000);
    }
    void TearDown() override { Zone::setLocalZoneId({}); }

    TaskRepository &tasks() { return TaskRepository::of(*m_db); }

    // The seq is the task's own number, which counts for the order only while the task has no
    // order row. A task without a plan is the user's own, and that decides who gets moved by
    // placeDayTimedTasks.
    void addTaskNamed(const Uuid &uuid, const char *content, const RowTime &time, qint64 seq = 0, bool deleted = false,
                      std::optional<Uuid> plan = std::nullopt)
    {
        IndependentTasksCompanion v = taskValues(uuid, time, seq);
        v.content = QString::fromUtf8(content);
        v.deleted = deleted;
        v.planPk = plan;
        m_db->insert(v);
    }
    // The contents in list order, so one comparison checks both which tasks are in the day and how
    // they are sorted.
    QStringList dayContents(const std::optional<DateTime> &date, bool includeDeleted = false)
    {
        return test::contents(tasks().dayTasks(date, kTokyo, includeDeleted));
    }
    // Finds order rows by uuid alone, whatever their entity type, so an empty result means that no
    // kind of order row exists.
    QList<GlobalOrder> ordersOf(const Uuid &entity)
    {
        return m_db->selectRows<GlobalOrder>(Where::equals(QStringLiteral("entity_uuid"), entity.toBytes()));
    }

    FakeClock m_clock;
    // Must stay below m_clock: it is built from it, and members are constructed in the order of
    // declaration and destroyed in reverse.
    ScopedClock m_scopedClock{m_clock};
    const DateTime m_march5 = DateTime::fromCivil(Zone::named(kTokyo), 2024, 3, 5);
};

// Two groups are never mixed: tasks without an order row by their own number, then tasks with one
// by its number. Here that is 3, 9 and 12, then 10 and 20, so the task numbered 12 comes before
// the one ordered 10.
TEST_F(DayTaskList, TheDaysRowsInTheirOrder)
{
    addTaskNamed(id('a'), "ordered 20", floatingOn(QStringLiteral("2024-03-05")), 1);
    addTaskNamed(id('b'), "ordered 10", absoluteAt(millisAt(kTokyo, 2024, 3, 5, 23, 59, 58), kTokyo), 2);
    addTaskNamed(id('c'), "own number 9", floatingOn(QStringLiteral("2024-03-05")), 9);
    addTaskNamed(id('d'), "own number 3", floatingOn(QStringLiteral("2024-03-05")), 3);
    addTaskNamed(id('e'), "deleted", floatingOn(QStringLiteral("2024-03-05")), 4, true);
    addTaskNamed(id('f'), "the last half second", absoluteAt(millisAt(kTokyo, 2024, 3, 5, 23, 59, 59, 500), kTokyo),
                 12);
    addTaskNamed(id('g'), "next day", absoluteAt(millisAt(kTokyo, 2024, 3, 6), kTokyo));
    addTaskNamed(id('h'), "undated", floatingOn(QString()));
    addOrder(OrderEntityType::task, id('a'), 20);
    addOrder(OrderEntityType::task, id('b'), 10);
    // An order row of a potential task with the same uuid is not the task's.
    addOrder(OrderEntityType::pTask, id('c'), 1);

    // The day is half-open: the last half second of its 23:59:59 belongs to it.
    EXPECT_EQ(dayContents(m_march5),
              QStringList({"own number 3", "own number 9", "the last half second", "ordered 10", "ordered 20"}));
    // With deleted tasks included, the deleted one takes its place by its own number, 4, between 3
    // and 9.
    EXPECT_EQ(dayContents(m_march5, true), QStringList({"own number 3", "deleted", "own number 9",
                                                        "the last half second", "ordered 10", "ordered 20"}));
    // No date asks for the undated tasks, not for tasks of all days.
    EXPECT_EQ(dayContents(std::nullopt), QStringList({"undated"}));

    // Each wrapper carries the order row's number, also in its task.
    const QList<TaskWrapper> items = tasks().dayTasks(m_march5, kTokyo);
    // The task's own number is 1. The order row's 20 must replace it in the wrapper and in the
    // task inside, or the two would disagree.
    EXPECT_EQ(items.last().seq(), 20);
    EXPECT_EQ(items.last().asTask()->task.seq, 20);
    // Without an order row the task's own number stays.
    EXPECT_EQ(items.first().seq(), 3);
    EXPECT_FALSE(items.first().subs().has_value());
    EXPECT_FALSE(items.first().inferTime().has_value());
}

TEST_F(DayTaskList, EveryValueOfTheQueryIsBound)
{
    const RowSelect q = tasks().dayTasksQuery(m_march5, kTokyo, false);
    // Neither the date nor the entity type may stand in the SQL as a literal; both have to travel
    // as arguments.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("2024-03-05")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("'task'")));
    // The query has to name both tables, as the order comes from one and the tasks from the other,
    // and the list depends on changes to either.
    EXPECT_EQ(q.tables, (QSet<QString>{"independent_tasks", "global_orders"}));
}

// The day's list is found through the two day indexes (the date of floating tasks, the instant of zoned
// ones), not by reading the whole table.
TEST_F(DayTaskList, TheQuerySearchesBothDayIndexes)
{
    addTaskNamed(id('a'), "floating", floatingOn(QStringLiteral("2024-03-05")));
    addTaskNamed(id('b'), "zoned", absoluteAt(millisAt(kTokyo, 2024, 3, 5, 9), kTokyo));
    const RowSelect q = tasks().dayTasksQuery(m_march5, kTokyo, false);
    QStringList plan;
    // SQLite answers with one row per step of its plan and describes the step in the column
    // "detail". The arguments are bound as in the real query, so the same statement is examined.
    for (const sql::SqlRow &row : m_db->select(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.args))
        plan << row.read<QString>(QStringLiteral("detail"));
    const QString text = plan.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("SEARCH independent_tasks USING INDEX idx_independent_tasks_local_date "
                                             "(local_date=?)")))
        << text.toStdString();
    // SQLite prints a lower bound as > and an upper one as < whether or not the bound is
    // inclusive, so this text shows that a range is searched but not that the day is half-open.
    EXPECT_TRUE(text.contains(QStringLiteral("SEARCH independent_tasks USING INDEX idx_independent_tasks_start_at_utc "
                                             "(start_at_utc>? AND start_at_utc<?)")))
        << text.toStdString();
    // A SCAN of the table would mean that one branch of the day rule found no index, and the list
    // would slow down with the size of the table.
    EXPECT_FALSE(text.contains(QStringLiteral("SCAN independent_tasks"))) << text.toStdString();
    // The plan alone does not prove the result, so both kinds of row are read as well.
    EXPECT_EQ(dayContents(m_march5), QStringList({"floating", "zoned"}));
}

// One stored row that does not read (another device's style, an assignment edited by hand) is left out of every list
// that holds it, logged once with its uuid and never with its values; the rest of the list shows.
TEST_F(DayTaskList, ARowThatDoesNotReadIsLeftOutAndLoggedOnce)
{
    auto logger = std::make_shared<Logger>();
    auto sink = std::make_shared<MemoryLogSink>();
    logger->addSink(sink);
    // The logger has to be in place before the first read, because a broken row is reported once
    // and later reads keep quiet about it.
    m_db->setLogger(logger);
    addTaskNamed(id('a'), "first", floatingOn(QStringLiteral("2024-03-05")), 1);
    IndependentTasksCompanion style = taskValues(id('b'), floatingOn(QStringLiteral("2024-03-05")), 2);
    // A list where a map is expected: valid JSON that still cannot become a style.
    style.style = QStringLiteral("[1]");
    m_db->insert(style);
    IndependentTasksCompanion assign = taskValues(id('c'), floatingOn(QStringLiteral("2024-03-05")), 3);
    assign.assign = AssignText{QStringLiteral("{\"to\": \"robot\", \"auth\": \"secret-token\"}")};
    m_db->insert(assign);
    addTaskNamed(id('d'), "last", floatingOn(QStringLiteral("2024-03-05")), 4);
    // Both unreadable rows are marked as conflicted, so the list of conflicts would hold two
    // entries if it did not leave them out. The companion sets the status alone, which leaves the
    // other columns as they are.
    for (const Uuid &unreadable : {id('b'), id('c')}) {
        IndependentTasksCompanion conflicted;
        conflicted.syncStatus = SyncStatus::conflict;
        m_db->update(conflicted, uuidIs(unreadable));
    }

    // This first read meets both broken rows and logs them.
    EXPECT_EQ(dayContents(m_march5), QStringList({"first", "last"}));
    QList<QStringList> live;
    Subscription watching = tasks().watchDayTasks(m_march5, kTokyo).subscribe([&](const QList<TaskWrapper> &items) {
        live << test::contents(items);
    });
    // Subscribing delivers the current list at once, without a change to the tables.
    ASSERT_EQ(live.size(), 1);
    EXPECT_EQ(live[0], QStringList({"first", "last"}));
    EXPECT_TRUE(tasks().listConflicted().isEmpty());
    // A page of the search is filled up from the rows after one left out, so a full page still means more follow.
    QStringList found;
    // With a page size of 2, four rows match and the second and third cannot be read. The search
    // goes on to the fourth instead of returning a page of one.
    for (const TaskSearchRow &row : searchTaskPage(*m_db, std::nullopt, SearchModel{}, 2))
        found << row.task.content;
    EXPECT_EQ(found, QStringList({"first", "last"}));

    QStringList errors;
    for (const LogRecord &record : sink->records())
        if (record.level == LogLevel::error)
            errors << record.message;
    // Four lists have met the rows by now: the day, the live day, the conflicts and the search.
    // Two messages therefore mean one for each row, not one for each read.
    ASSERT_EQ(errors.size(), 2) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].contains(id('b').toCanonicalText())) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(id('c').toCanonicalText())) << errors[1].toStdString();
    // The error for an unknown target normally quotes the value, as in "`robot` is not one of the
    // supported values", so the log must not pass that text on.
    for (const QString &e : errors)
        EXPECT_FALSE(e.contains(QStringLiteral("secret")) || e.contains(QStringLiteral("robot"))) << e.toStdString();
}

// The list is delivered once on subscribing and again after each of the three writes below,
// including the one that touches just the order table.
TEST_F(DayTaskList, TheLiveListFollowsTasksAndOrderRows)
{
    QList<QStringList> seen;
    auto sub = tasks().watchDayTasks(m_march5, kTokyo).subscribe([&](const QList<TaskWrapper> &items) {
        seen << test::contents(items);
    });
    addTaskNamed(id('a'), "A", floatingOn(QStringLiteral("2024-03-05")), 1);
    addTaskNamed(id('b'), "B", floatingOn(QStringLiteral("2024-03-05")), 2);
    addOrder(OrderEntityType::task, id('a'), 100);
    // An empty list, then A, then A and B, then the new order. The size is asserted first because
    // the entries are read by index afterwards.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0], QStringList());
    EXPECT_EQ(seen[2], QStringList({"A", "B"}));
    // A task with an order row comes after those without.
    EXPECT_EQ(seen[3], QStringList({"B", "A"}));
}

// A and B belong to a plan and T is the user's own. T starts last, at 300, and must move between
// the two because 10:20 is 20 minutes from the boundary at 10:00 but 40 from the one at 11:00.
TEST_F(DayTaskList, OwnTimedTasksPlacedAndRenumbered)
{
    // Renumbering adds a random jitter, and a fixed seed makes the run repeatable.
    SeededRandom seeded(3);
    ScopedRandom scoped(seeded);
    const Uuid plan = Uuid::fromBytes(QByteArray(16, 'p'));
    addTaskNamed(id('a'), "A at 09:00", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("09:00:00")), 0, false,
                 plan);
    addTaskNamed(id('b'), "B", floatingOn(QStringLiteral("2024-03-05")), 0, false, plan);
    addTaskNamed(id('t'), "T at 10:20", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("10:20:00")));
    // A and B take an hour each: the boundaries are 10:00 before B and 11:00 at the end.
    m_db->update(
        [] {
            IndependentTasksCompanion v;
            // Seconds again: 3600 is the hour that puts the end of A at 10:00 and the end of B at
            // 11:00.
            v.style = QStringLiteral(R"({"time_taken":3600})");
            return v;
        }(),
        Where::isIn(QStringLiteral("uuid"), {id('a').toBytes(), id('b').toBytes()}));
    addOrder(OrderEntityType::task, id('a'), 100);
    addOrder(OrderEntityType::task, id('b'), 200);
    addOrder(OrderEntityType::task, id('t'), 300);
    // Remembered to show later that the existing order row is updated rather than replaced by a
    // new one.
    const Uuid keptOrder = ordersOf(id('a')).first().uuid;
    m_db->update(
        [] {
            // Puts the order rows into the state of a finished sync from another device, so that
            // the change of state made by the renumbering can be seen. The empty condition below
            // reaches all of them.
            GlobalOrdersCompanion v;
            v.syncStatus = SyncStatus::applied;
            v.lastModifiedBy = QStringLiteral("phone");
            return v;
        }(),
        {});

    EXPECT_TRUE(tasks().placeDayTimedTasks(m_march5, kTokyo));
    EXPECT_EQ(dayContents(m_march5), QStringList({"A at 09:00", "T at 10:20", "B"}));
    const GlobalOrder a = ordersOf(id('a')).first();
    EXPECT_EQ(a.uuid, keptOrder);
    // Renumbering is a local change: the row goes back to pending and loses the name of the device
    // that wrote it last, although its uuid stays.
    EXPECT_EQ(a.syncStatus, SyncStatus::pending);
    EXPECT_EQ(a.lastModifiedBy, QString());
    // The order row counts in milliseconds while the clock gives microseconds, hence the division.
    EXPECT_EQ(a.updatedAt, m_clock.nowMicros() / 1000);
    // The new numbers lie about 2^29 apart: near 536870912, 1073741824 and 1610612736 for the
    // three tasks. The old numbers 100, 200 and 300 are gone.
    const qint64 step = qint64(1) << 29;
    const QList<TaskWrapper> items = tasks().dayTasks(m_march5, kTokyo);
    // The jitter may go in both directions, so the distance is checked and not the exact number.
    for (qsizetype k = 0; k < items.size(); ++k)
        EXPECT_LE(std::abs(items[k].seq() - (k + 1) * step), kDayRenumberJitter) << k;

    // In place already: nothing is written.
    m_db->setStatementObserver([](const QString &sql) {
        // Statements that read are allowed, since the order has to be read to find that it is
        // right already.
        if (sql.startsWith(QStringLiteral("INSERT")) || sql.startsWith(QStringLiteral("UPDATE")))
            ADD_FAILURE() << sql.toStdString();
    });
    // False reports that nothing changed. The call must settle after one run, or each further one
    // would write new numbers for the same order.
    EXPECT_FALSE(tasks().placeDayTimedTasks(m_march5, kTokyo));
}

TEST_F(DayTaskList, NewOrderRowsForTasksWithoutOne)
{
    const Uuid plan = Uuid::fromBytes(QByteArray(16, 'p'));
    // The boundary before A has no time: T goes to the one before B (05:00), the nearest.
    addTaskNamed(id('t'), "T at 04:50", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("04:50:00")), 1);
    // A has a start but no duration. The boundary after it therefore counts as 05:00, ten minutes
    // from T, and T ends up behind A although its own time is earlier.
    addTaskNamed(id('a'), "A at 05:00", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("05:00:00")), 2, false,
                 plan);
    addTaskNamed(id('b'), "B", floatingOn(QStringLiteral("2024-03-05")), 3, false, plan);
    // A deleted task takes no part.
    addTaskNamed(id('d'), "deleted", floatingOn(QStringLiteral("2024-03-05")), 4, true);
    // None of these tasks has an order row yet, so placing them has to insert rows where the test
    // above had rows to update.
    EXPECT_TRUE(tasks().placeDayTimedTasks(m_march5, kTokyo));
    EXPECT_EQ(dayContents(m_march5), QStringList({"A at 05:00", "T at 04:50", "B"}));
    // An order row must exist here, as first() may not be called on an empty list.
    const GlobalOrder t = ordersOf(id('t')).first();
    EXPECT_EQ(t.entityType, OrderEntityType::task);
    EXPECT_EQ(t.syncStatus, SyncStatus::pending);
    EXPECT_TRUE(t.enableSync);
    // The deleted task is neither placed nor given a number.
    EXPECT_TRUE(ordersOf(id('d')).isEmpty());
}

TEST_F(DayTaskList, ATaskUnderTheZeroPlanIdIsTheUsersOwn)
{
    const Uuid plan = Uuid::fromBytes(QByteArray(16, 'p'));
    // T carries a plan id here where the test above gave it none. The expected order is the same,
    // so this id must not turn T into a plan task; otherwise nothing would be placed.
    addTaskNamed(id('t'), "T at 04:50", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("04:50:00")), 1, false,
                 Uuid::fromBytes(QByteArray(16, '\0')));
    addTaskNamed(id('a'), "A at 05:00", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("05:00:00")), 2, false,
                 plan);
    addTaskNamed(id('b'), "B", floatingOn(QStringLiteral("2024-03-05")), 3, false, plan);
    EXPECT_TRUE(tasks().placeDayTimedTasks(m_march5, kTokyo));
    EXPECT_EQ(dayContents(m_march5), QStringList({"A at 05:00", "T at 04:50", "B"}));
}

// With no live task of the user's own on the day there is nothing to place, and the method has to
// find that out before it reads the order rows.
TEST_F(DayTaskList, ADayOfPlanTasksAloneIsLeftUnread)
{
    const Uuid plan = Uuid::fromBytes(QByteArray(16, 'p'));
    // The plan's tasks stand in an order that contradicts their times, 09:00 before 05:00, so a
    // method that sorted by time would be noticed.
    addTaskNamed(id('b'), "B at 09:00", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("09:00:00")), 1, false,
                 plan);
    addTaskNamed(id('a'), "A at 05:00", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("05:00:00")), 2, false,
                 plan);
    // The user's own task is deleted, and one of another day: neither takes part.
    addTaskNamed(id('d'), "deleted at 06:00", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("06:00:00")), 3,
                 true);
    addTaskNamed(id('o'), "other day at 06:00", floatingOn(QStringLiteral("2024-03-06"), QStringLiteral("06:00:00")));
    QStringList ran;
    // Records the statements run by the call below. The observer holds a reference to the local
    // list, so it must be removed before the list goes out of scope.
    m_db->setStatementObserver([&](const QString &sql) { ran << sql; });
    EXPECT_FALSE(tasks().placeDayTimedTasks(m_march5, kTokyo));
    m_db->setStatementObserver({});
    // The order table may not appear in any statement, not even in one that reads.
    for (const QString &sql : ran)
        EXPECT_FALSE(sql.contains(QStringLiteral("global_orders"))) << sql.toStdString();
    // The order by own number is untouched, 1 before 2. This read uses the order table itself and
    // therefore comes after the observer is removed.
    EXPECT_EQ(dayContents(m_march5), QStringList({"B at 09:00", "A at 05:00"}));
    EXPECT_TRUE(ordersOf(id('a')).isEmpty());
}

// A single task has no neighbours to be placed between, so it gets no order row even though it has
// a time.
TEST_F(DayTaskList, ADayOfOneTaskIsLeftAlone)
{
    addTaskNamed(id('t'), "T", floatingOn(QStringLiteral("2024-03-05"), QStringLiteral("06:00:00")));
    EXPECT_FALSE(tasks().placeDayTimedTasks(m_march5, kTokyo));
    EXPECT_TRUE(ordersOf(id('t')).isEmpty());
}

// --- day records -----------------------------------------------------------------------------------

// ---- the days that have tasks ----

class DaysWithTasks : public DayTaskList
{
protected:
    // Turns date texts into the call and its result back into texts. A null until leaves the range
    // open at the end, while from must be a readable date because it is dereferenced without a
    // check.
    QStringList days(const char *from, const char *until, const QString &zone, Logger *logger = nullptr)
    {
        const std::optional<CivilDate> end =
            until ? CivilDate::fromText(QString::fromLatin1(until)) : std::optional<CivilDate>();
        QStringList out;
        for (const CivilDate &day : tasks().daysWithTasks(*CivilDate::fromText(QString::fromLatin1(from)), end, zone,
                                                          logger))
            out << day.toText();
        return out;
    }
};

TEST_F(DaysWithTasks, EachKindOfRowOnItsDay)
{
    // The zone asked for decides the day of rows with an instant. Floating rows and rows without
    // an instant keep the day of their date text in any zone.
    const QString newYork = QStringLiteral("America/New_York");
    addTaskNamed(id('a'), "floating", floatingOn(QStringLiteral("2024-03-05")));
    addTaskNamed(id('b'), "floating twice", floatingOn(QStringLiteral("2024-03-05")));
    addTaskNamed(id('c'), "deleted", floatingOn(QStringLiteral("2024-03-04")), 0, true);
    addTaskNamed(id('d'), "undated", floatingOn(QString()));
    // 23:30 in New York on 6 March is already 7 March in UTC.
    addTaskNamed(id('e'), "late evening", absoluteAt(millisAt(newYork, 2024, 3, 6, 23, 30), newYork));
    addTaskNamed(id('f'), "deleted zoned", absoluteAt(millisAt(newYork, 2024, 3, 8, 9), newYork), 0, true);
    // A zoned date without a time has no instant: its date text places it.
    addTaskNamed(id('g'), "zoned without time", {QStringLiteral("absolute"), 0, QStringLiteral("2024-03-09"),
                                                 std::nullopt, newYork});
    addTaskNamed(id('h'), "later", floatingOn(QStringLiteral("2024-04-01")));

    // 5 March appears once although two tasks fall on it, and 4 and 8 March are missing because
    // their tasks are deleted. The undated task adds no day.
    EXPECT_EQ(days("2024-01-01", nullptr, newYork), QStringList({"2024-03-05", "2024-03-06", "2024-03-09", "2024-04-01"}));
    // Seen from Tokyo the late evening is the next morning.
    EXPECT_EQ(days("2024-01-01", nullptr, kTokyo), QStringList({"2024-03-05", "2024-03-07", "2024-03-09", "2024-04-01"}));
    // From is inclusive and until exclusive, for date texts and instants alike.
    EXPECT_EQ(days("2024-03-06", "2024-03-09", newYork), QStringList({"2024-03-06"}));
    // The row of 9 March has the instant 0 and is found by its date text; the task of 1 April
    // falls on the exclusive end.
    EXPECT_EQ(days("2024-03-07", "2024-04-01", newYork), QStringList({"2024-03-09"}));
    // In Tokyo the late evening belongs to 7 March, which is the exclusive end, so nothing is left
    // in the range.
    EXPECT_EQ(days("2024-03-06", "2024-03-07", kTokyo), QStringList());
    EXPECT_EQ(days("2024-04-02", nullptr, newYork), QStringList());
}

// The day of an instant is its calendar day in the zone, also on the days of 23 and 25 hours.
TEST_F(DaysWithTasks, DaylightSavingDaysHaveTheirOwnLength)
{
    const QString berlin = QStringLiteral("Europe/Berlin");
    // 27 October 2024 has 25 hours in Berlin; 31 March 2024 has 23.
    addTaskNamed(id('a'), "last hour of the long day", absoluteAt(millisAt(berlin, 2024, 10, 27, 23, 30), berlin));
    addTaskNamed(id('b'), "first minute after it", absoluteAt(millisAt(berlin, 2024, 10, 28, 0, 1), berlin));
    addTaskNamed(id('c'), "last hour of the short day", absoluteAt(millisAt(berlin, 2024, 3, 31, 23, 30), berlin));
    addTaskNamed(id('d'), "the next morning", absoluteAt(millisAt(berlin, 2024, 4, 1, 0, 30), berlin));
    // The offset has to be taken at each instant. 23:30 on 27 October is 22:30 UTC; read with the
    // summer offset of +2 from the start of the range, it would land at 00:30 on the 28th.
    EXPECT_EQ(days("2024-03-31", nullptr, berlin),
              QStringList({"2024-03-31", "2024-04-01", "2024-10-27", "2024-10-28"}));
    // 28 October starts at 23:00 UTC on the 27th. The task at 22:30 UTC stays out and the one at
    // 23:01 UTC is in.
    EXPECT_EQ(days("2024-10-28", nullptr, berlin), QStringList({"2024-10-28"}));
    // The same boundary used as the end: now the task at 22:30 UTC is in and the one at 23:01 UTC
    // is out.
    EXPECT_EQ(days("2024-04-01", "2024-10-28", berlin), QStringList({"2024-04-01", "2024-10-27"}));
}

TEST_F(DaysWithTasks, ADateTextThatIsNoDateIsLeftOutAndLogged)
{
    addTaskNamed(id('a'), "fine", floatingOn(QStringLiteral("2024-03-05")));
    // Two ways of failing: a text that has no month number, and one with numbers that form no real
    // date. Both must leave the readable days around them in the result.
    addTaskNamed(id('b'), "no numbers", floatingOn(QStringLiteral("2024-xx-05")));
    addTaskNamed(id('c'), "no month 13", floatingOn(QStringLiteral("2024-13-01")));
    addTaskNamed(id('d'), "also fine", floatingOn(QStringLiteral("2024-03-07")));
    // This logger is handed to the call itself and not set on the database.
    Logger logger;
    auto sink = std::make_shared<MemoryLogSink>();
    logger.addSink(sink);
    EXPECT_EQ(days("2024-01-01", nullptr, kTokyo, &logger), QStringList({"2024-03-05", "2024-03-07"}));
    QStringList warnings;
    for (const LogRecord &record : sink->records())
        if (record.level == LogLevel::warning)
            warnings << record.message;
    // The count is asserted before the messages are read by index. They come in the order of the
    // texts, with "13" before "xx", not in the order of insertion.
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("2024-13-01"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("2024-xx-05"))) << warnings[1].toStdString();
}

class DayRecords : public DaoTest
{
protected:
    EventsInDayRepository &days() { return EventsInDayRepository::of(*m_db); }
    // 22:00 UTC is already 6 March in Tokyo. The record is still looked up under 5 March, the date
    // in the value's own zone.
    const DateTime m_march5 = DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 22);
};

TEST_F(DayRecords, FindDayByItsDateTextWithoutZone)
{
    EXPECT_FALSE(days().findDay(m_march5).has_value());
    // A record of the same date but with a zone is a different record, so the lookup below must
    // still find nothing.
    m_db->insert(
        EventsInDayCompanion::forInsert(id('z'), QStringLiteral("Asia/Tokyo"), QStringLiteral("2024-03-05"), true));
    EXPECT_FALSE(days().findDay(m_march5).has_value());
    // A null zone text stores the record without a zone, beside the one for Tokyo with the same
    // date.
    m_db->insert(EventsInDayCompanion::forInsert(id('d'), QString(), QStringLiteral("2024-03-05"), true));
    const std::optional<EventsInDayData> day = days().findDay(m_march5);
    // Stops the test if nothing was found, since the next lines dereference the result.
    ASSERT_TRUE(day);
    EXPECT_EQ(day->uuid, id('d'));
    EXPECT_TRUE(day->planIsUpdated);
}

// The first call creates the record with its defaults, waiting for sync and with the plan not yet
// updated. Later calls for the same date must return that record and not add another.
TEST_F(DayRecords, GetOrCreateDayMakesOneRecord)
{
    const EventsInDayData first = days().getOrCreateDay(m_march5);
    EXPECT_EQ(first.date, QStringLiteral("2024-03-05"));
    EXPECT_EQ(first.timezone, std::optional<QString>());
    EXPECT_FALSE(first.planIsUpdated);
    EXPECT_EQ(first.syncStatus, SyncStatus::pending);
    EXPECT_EQ(first.lastModifiedBy, QString());
    EXPECT_TRUE(first.enableSync);
    EXPECT_EQ(first.version, 0);
    // The whole record is compared, uuid included, so a second record with equal contents would
    // fail here.
    EXPECT_EQ(days().getOrCreateDay(m_march5), first);
    // Counted before the next line, which creates a record for 6 March and would make it two.
    EXPECT_EQ(count(QStringLiteral("events_in_day")), 1);
    EXPECT_NE(days().getOrCreateDay(m_march5.addDays(1)).uuid, first.uuid);
}
