/*
 * Checks which sources feed the list of a day and when they are read. The first part drives
 * DayTasksService mostly with hand-fed streams: undated and past days read stored tasks, today
 * does so once its generation is over, and a future day merges stored tasks with proposals. The
 * second part runs the queries on a real database file and looks at order, deleted rows and live
 * updates. Lists are compared as texts such as "a@1 b@2[child@3]", with the seq after the @ and
 * children in brackets. Clock and device zone are fixed beforehand, because the kind of a day
 * depends on them.
 */
#include "platform/clock.h"
#include "platform/reactive_test_support.h"
#include "task/day_rows.h"
#include "task/day_tasks.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::testing;

namespace {

const QString berlin = QStringLiteral("Europe/Berlin");

DateTime inBerlin(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    // The milliseconds go on afterwards as a duration; this is how 23:59:59.999, the end of a day,
    // is built below.
    return DateTime::fromCivil(Zone::named(berlin), y, mo, d, h, mi, s).add(std::chrono::milliseconds(ms));
}

SettingsModel berlinSettings()
{
    SettingsModel s;
    s.timezone = berlin;
    return s;
}

TaskWrapper storedItem(const char *content, qint64 seq, std::optional<char> parent = std::nullopt)
{
    Task t;
    // The id follows from the seq: 1 gives 'b', 2 gives 'c'. A parent is named by that letter, so
    // 'c' means the stored item with seq 2.
    t.uuid = rowId(char(seq + 'a'));
    t.content = QString::fromUtf8(content);
    t.seq = seq;
    if (parent)
        t.link.parentId = rowId(*parent);
    return TaskWrapper::task(seq, t);
}

TaskWrapper proposedItem(const char *content, qint64 seq)
{
    PTask p;
    // Counting from a capital letter keeps proposals apart from stored items with the same seq.
    p.uuid = rowId(char(seq + 'A'));
    p.content = QString::fromUtf8(content);
    p.seq = seq;
    return TaskWrapper::pTask(seq, p, Plan::create(PlanModel::create()));
}

// Sources whose lists the test adds by hand; every request is written down as "stored <date> <deleted>" or
// "proposals <date> <deleted>".
struct FakeSources
{
    // Each request for stored tasks gets a stream of this one controller, so a single add reaches
    // all the lists being watched.
    StreamController<QList<TaskWrapper>> stored;
    StreamController<QList<TaskWrapper>> proposals;
    QStringList requests;

    DayItemSources sources()
    {
        DayItemSources s;
        // The functions hold a pointer to this object, so it has to outlive the services that call
        // them.
        s.storedTasks = [this](const std::optional<DateTime> &date, const std::optional<QString> &zone, bool deleted) {
            requests << QStringLiteral("stored %1 %2 %3")
                            .arg(date ? formatLocalDate(*date) : QStringLiteral("-"), zone.value_or("-"),
                                 deleted ? "deleted" : "live");
            return stored.stream();
        };
        s.proposals = [this](const DateTime &date, const std::optional<QString> &, bool deleted) {
            requests << QStringLiteral("proposals %1 %2").arg(formatLocalDate(date), deleted ? "deleted" : "live");
            return proposals.stream();
        };
        return s;
    }
};

// Every list a stream gives, as item texts joined by " ", and its errors.
struct Collected
{
    QStringList lists;
    QStringList errors;
    // This has to stay the last member. A stream may emit while it is being subscribed to, and the
    // callbacks then write into lists and errors, which must exist by then. On destruction it goes
    // first, before the lists it writes to.
    Subscription subscription;

    // The callbacks hold this, so a Collected has to stay where it was built.
    explicit Collected(const Stream<QList<TaskWrapper>> &stream)
        : subscription(
              stream.subscribe([this](const QList<TaskWrapper> &items) { lists << itemTexts(items).join(' '); },
                               [this](const std::exception_ptr &e) { errors << describeError(e); }))
    {}
};

class DayTasksTest : public ::testing::Test
{
protected:
    void SetUp() override { Zone::setLocalZoneId("Asia/Tokyo"); }
    void TearDown() override { Zone::setLocalZoneId({}); }

    // 23:30 in Berlin is already the next day in Tokyo, the device's zone.
    FakeClock m_clock{inBerlin(2024, 5, 10, 23, 30).epochMicros()};
    // Stands after the clock it refers to, so it is destroyed before that clock.
    ScopedClock m_installed{m_clock};
};

} // namespace

TEST_F(DayTasksTest, TheKindOfADayFollowsTheCalendarTodayOfTheSettings)
{
    const SettingsModel settings = berlinSettings();
    // This instant is 21:30 on 10 May in UTC, 23:30 in Berlin and 06:30 on 11 May in Tokyo. The
    // day has to come from the zone of the settings, not from the one that now carries.
    const DateTime now = DateTime::now(Zone::utc());
    EXPECT_EQ(dayKindOf(std::nullopt, settings, now), DayKind::undated);
    EXPECT_EQ(dayKindOf(inBerlin(2024, 5, 10), settings, now), DayKind::today);
    // The selected day is read in its own zone: 10 May in Berlin is today even though Tokyo has reached 11 May.
    EXPECT_EQ(dayKindOf(inBerlin(2024, 5, 10, 23, 59), settings, now), DayKind::today);
    EXPECT_EQ(dayKindOf(inBerlin(2024, 5, 9, 23, 59), settings, now), DayKind::past);
    // Month and day are both later than 10 May here, so this is past only if the year counts
    // first.
    EXPECT_EQ(dayKindOf(inBerlin(2023, 12, 31), settings, now), DayKind::past);
    EXPECT_EQ(dayKindOf(inBerlin(2024, 5, 11), settings, now), DayKind::future);
    // Without a zone in the settings the device's zone reckons: there it is 11 May already.
    EXPECT_EQ(dayKindOf(inBerlin(2024, 5, 10), SettingsModel(), now), DayKind::past);
    EXPECT_EQ(dayKindOf(DateTime::fromCivil(Zone::local(), 2024, 5, 11), SettingsModel(), now), DayKind::today);
}

TEST_F(DayTasksTest, AMergedListEmitsNothingUntilBothSidesHave)
{
    FakeSources fake;
    Collected out(watchFutureDay(fake.sources(), inBerlin(2024, 5, 12), berlin, false));
    EXPECT_EQ(fake.requests, (QStringList{"stored 2024-05-12 Europe/Berlin live", "proposals 2024-05-12 live"}));
    fake.stored.add({storedItem("s", 3)});
    fake.stored.add({storedItem("s", 3), storedItem("t", 9)});
    EXPECT_TRUE(out.lists.isEmpty());
    // The first proposals complete the pair. Only the newest stored list, s@3 and t@9, goes into
    // the result; the earlier one is never shown.
    fake.proposals.add({proposedItem("p", 1), proposedItem("q", 3)});
    // By seq; a stored task and a proposal with the same seq both appear (the stored one first here).
    EXPECT_EQ(out.lists, QStringList{"p@1 s@3 q@3 t@9"});
    // From now on a change on one side is merged with the last list of the other. An empty list
    // counts as a value: first p and q remain, then nothing.
    fake.stored.add({});
    fake.proposals.add({});
    EXPECT_EQ(out.lists, (QStringList{"p@1 s@3 q@3 t@9", "p@1 q@3", ""}));
    // An error of either side is passed on; the list goes on after it.
    fake.proposals.addError(StateError("broken"));
    EXPECT_EQ(out.errors, QStringList{"broken"});
}

TEST_F(DayTasksTest, EachKindOfDayReadsItsOwnSource)
{
    FakeSources fake;
    const DayTasksService service(fake.sources(), berlinSettings());

    Collected undated(service.watchDay(std::nullopt));
    Collected past(service.watchDay(inBerlin(2024, 5, 9)));
    Collected today(service.watchDay(inBerlin(2024, 5, 10, 8)));
    SearchModel withDeleted;
    // The flag is set in the search model but reaches the sources: both requests for the future
    // day ask for deleted rows.
    withDeleted.includeDeleted = true;
    Collected future(service.watchDay(inBerlin(2024, 5, 11), withDeleted));
    EXPECT_EQ(fake.requests, (QStringList{"stored - Europe/Berlin live", "stored 2024-05-09 Europe/Berlin live",
                                          "stored 2024-05-10 Europe/Berlin live",
                                          "stored 2024-05-11 Europe/Berlin deleted", "proposals 2024-05-11 deleted"}));

    // Every list is nested and filtered with the default filter (children stay inside their parent only).
    fake.stored.add({storedItem("a", 1), storedItem("b", 2), storedItem("child", 3, 'c')});
    // The child names 'c', the id of b (seq 2), so it is shown inside b and not beside it.
    EXPECT_EQ(undated.lists, QStringList{"a@1 b@2[child@3]"});
    EXPECT_EQ(past.lists, undated.lists);
    EXPECT_EQ(today.lists, undated.lists);
    EXPECT_TRUE(future.lists.isEmpty()); // waits for the proposals
    fake.proposals.add({proposedItem("p", 2)});
    EXPECT_EQ(future.lists, QStringList{"a@1 b@2[child@3] p@2"});
}

TEST_F(DayTasksTest, OnlyTheDatedListsInferTimes)
{
    FakeSources fake;
    const DayTasksService service(fake.sources(), berlinSettings());
    Collected undated(service.watchDay(std::nullopt));
    Collected past(service.watchDay(inBerlin(2024, 5, 9)));
    Task first;
    first.uuid = rowId('1');
    first.content = QStringLiteral("run");
    // The run starts at 07:00 and takes 30 minutes, so the shower gets 07:30 on the past day. The
    // undated list receives the same items and leaves the placeholder.
    first.startTime = inBerlin(2024, 5, 9, 7);
    first.style = StyleModel{};
    first.style->timeTaken = std::chrono::minutes(30);
    Task second;
    second.uuid = rowId('2');
    second.content = QStringLiteral("shower at {{at}}");
    fake.stored.add({TaskWrapper::task(1, first), TaskWrapper::task(2, second)});
    EXPECT_EQ(undated.lists, QStringList{"run@1 shower at {{at}}@2"});
    EXPECT_EQ(past.lists, QStringList{"run@1 shower at 07:30@2"});
}

TEST_F(DayTasksTest, TodayIsReadOnceItsGenerationHasEnded)
{
    FakeSources fake;
    Gate<bool> gate;
    QStringList generated;
    // The coroutine stops at the gate, which lets the test look at the time while the generation
    // is still running. It uses gate and generated by reference, so both have to live until it has
    // finished.
    DayGeneration generation = [&](DateTime date) -> QCoro::Task<void> {
        generated << formatLocalDate(date);
        co_await gate.wait();
    };
    const DayTasksService service(fake.sources(), berlinSettings(), generation);
    Collected today(service.watchDay(inBerlin(2024, 5, 10)));
    EXPECT_EQ(generated, QStringList{"2024-05-10"});
    EXPECT_TRUE(fake.requests.isEmpty()); // nothing is read before the generation ends
    // Opening the gate resumes the waiting code right here, so the request is already written down
    // on the next line.
    gate.open(true);
    EXPECT_EQ(fake.requests, QStringList{"stored 2024-05-10 Europe/Berlin live"});
    fake.stored.add({storedItem("made", 1)});
    EXPECT_EQ(today.lists, QStringList{"made@1"});

    // Past and future days are never generated.
    Collected past(service.watchDay(inBerlin(2024, 5, 9)));
    Collected future(service.watchDay(inBerlin(2024, 5, 11)));
    EXPECT_EQ(generated, QStringList{"2024-05-10"});
}

TEST_F(DayTasksTest, AFailedGenerationIsTheErrorOfTodaysList)
{
    FakeSources fake;
    DayGeneration failing = [](DateTime) -> QCoro::Task<void> {
        // The co_return below is not reached, but it makes the lambda a coroutine. The exception
        // is therefore kept in the task and comes out where the task is awaited, instead of
        // leaving the call itself.
        throw StateError("no inference");
        co_return;
    };
    Collected today(DayTasksService(fake.sources(), berlinSettings(), failing).watchDay(inBerlin(2024, 5, 10)));
    EXPECT_EQ(today.errors, QStringList{"no inference"});
    EXPECT_TRUE(fake.requests.isEmpty());

    // A list cancelled while its generation runs reads nothing afterwards.
    Gate<bool> gate;
    DayGeneration waiting = [&](DateTime) -> QCoro::Task<void> { co_await gate.wait(); };
    {
        // The closing brace ends the subscription while the generation still waits. The service is
        // a temporary and is gone even earlier, at the end of this statement.
        Collected cancelled(DayTasksService(fake.sources(), berlinSettings(), waiting).watchDay(inBerlin(2024, 5, 10)));
    }
    gate.open(true);
    EXPECT_TRUE(fake.requests.isEmpty());
}

TEST_F(DayTasksTest, TheDayReadOnceUsesTheDefaultFilter)
{
    FakeSources fake;
    bool generated = false;
    DayGeneration generation = [&](DateTime) -> QCoro::Task<void> {
        generated = true;
        co_return;
    };
    // Read once, a source has to answer while it is subscribed: a live query does.
    DayItemSources sources = fake.sources();
    // These replacements do not touch the fake's controllers or its request list. The parent 'e'
    // is the id that seq 4 gives, so c belongs under a.
    sources.storedTasks = [](const std::optional<DateTime> &, const std::optional<QString> &, bool deleted) {
        EXPECT_FALSE(deleted);
        return Stream<QList<TaskWrapper>>::just({storedItem("a", 4), storedItem("c", 5, 'e')});
    };
    sources.proposals = [](const DateTime &, const std::optional<QString> &, bool) {
        return Stream<QList<TaskWrapper>>::just({proposedItem("p", 1)});
    };
    const DayTasksService service(sources, berlinSettings(), generation);
    auto read = [&](std::optional<DateTime> date) {
        std::optional<QList<TaskWrapper>> result;
        // The coroutine is started and its task dropped, so it has to finish within this call:
        // result and date are locals of read. If it were still waiting, "(pending)" would come
        // back.
        [&]() -> QCoro::Task<void> { result = co_await service.tasksOfDay(date); }();
        return result ? itemTexts(*result).join(' ') : QStringLiteral("(pending)");
    };
    EXPECT_EQ(read(inBerlin(2024, 5, 11)), "p@1 a@4[c@5]"); // the child only inside its parent
    EXPECT_FALSE(generated);
    // Today leaves the proposal out, although the source would give it, and runs the generation.
    EXPECT_EQ(read(inBerlin(2024, 5, 10)), "a@4[c@5]");
    EXPECT_TRUE(generated);
}

// ---- The queries on a real file ----

class DayQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("zelmarik.db")));
        Zone::setLocalZoneId("Asia/Tokyo");
    }
    void TearDown() override { Zone::setLocalZoneId({}); }

    DayRows rows() { return DayRows(*m_db); }
    // Stands before the database so that it is destroyed after it: the folder is removed only once
    // the database object is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<db::AppDatabase> m_db;
    FakeClock m_clock{inBerlin(2024, 5, 10, 23, 30).epochMicros()};
    ScopedClock m_installed{m_clock};
};

TEST_F(DayQueriesTest, StoredTasksOfADayByTheirOrder)
{
    rows().task('a', "floating", RowDay::on("2024-05-10"), 30);
    rows().task('b', "at nine", RowDay::at(inBerlin(2024, 5, 10, 9)), 10);
    // In Tokyo this instant is already 06:59 on 11 May; it belongs to the day only because Berlin
    // is the zone asked for. The next row, one millisecond later, is out.
    rows().task('c', "last millisecond", RowDay::at(inBerlin(2024, 5, 10, 23, 59, 59, 999)), 20);
    rows().task('d', "next midnight", RowDay::at(inBerlin(2024, 5, 11)), 5);
    rows().task('e', "no order", RowDay::on("2024-05-10"));
    rows().task('f', "deleted", RowDay::on("2024-05-10"), 1, true);
    rows().task('g', "undated", RowDay::undated(), 7);
    rows().task('h', "other day", RowDay::on("2024-05-09"), 8);

    Collected day(DayItemSources::of(*m_db).storedTasks(inBerlin(2024, 5, 10), berlin, false));
    // Without an order row a task keeps its own seq (0) and comes first.
    EXPECT_EQ(day.lists, QStringList{"no order@0 at nine@10 last millisecond@20 floating@30"});
    Collected withDeleted(DayItemSources::of(*m_db).storedTasks(inBerlin(2024, 5, 10), berlin, true));
    EXPECT_EQ(withDeleted.lists, QStringList{"no order@0 deleted@1 at nine@10 last millisecond@20 floating@30"});
    Collected undated(DayItemSources::of(*m_db).storedTasks(std::nullopt, berlin, false));
    EXPECT_EQ(undated.lists, QStringList{"undated@7"});

    // Live: a new task of the day, or a new order number, reads the list again.
    rows().task('i', "new", RowDay::on("2024-05-10"), 15);
    EXPECT_EQ(day.lists.last(), "no order@0 at nine@10 new@15 last millisecond@20 floating@30");
    // No task changes here. The new order row alone moves the item from 0 to 40, from first place
    // to last.
    rows().order(db::OrderEntityType::task, 'e', 40);
    EXPECT_EQ(day.lists.last(), "at nine@10 new@15 last millisecond@20 floating@30 no order@40");
}

TEST_F(DayQueriesTest, ProposalsOfADayNeedTheirOrderRowAndTheirPlan)
{
    rows().plan('P', "walk");
    rows().proposal('1', "second", RowDay::on("2024-05-12"), 'P', 20);
    rows().proposal('2', "first", RowDay::at(inBerlin(2024, 5, 12, 7)), 'P', 10);
    // Unlike a stored task, a proposal without an order row is left out instead of being listed
    // with 0.
    rows().proposal('3', "no order", RowDay::on("2024-05-12"), 'P', std::nullopt);
    rows().proposal('4', "no plan", RowDay::on("2024-05-12"), 'Q', 5);
    rows().proposal('5', "deleted", RowDay::on("2024-05-12"), 'P', 30, true);
    rows().proposal('6', "abandoned", RowDay::on("2024-05-12"), 'P', 40, false, true);
    rows().proposal('7', "other day", RowDay::on("2024-05-13"), 'P', 50);

    Collected day(watchDayPTasks(*m_db, inBerlin(2024, 5, 12), berlin, false));
    EXPECT_EQ(day.lists, QStringList{"first@10 second@20"});
    Collected withDeleted(watchDayPTasks(*m_db, inBerlin(2024, 5, 12), berlin, true));
    // The flag for deleted rows also lets in the abandoned one. The rows lacking an order or a
    // plan still stay out.
    EXPECT_EQ(withDeleted.lists, QStringList{"first@10 second@20 deleted@30 abandoned@40"});

    // Each item carries its proposal with the order's seq and its plan.
    std::optional<QList<TaskWrapper>> items;
    Subscription s =
        watchDayPTasks(*m_db, inBerlin(2024, 5, 12), berlin, false).subscribe([&](const auto &v) { items = v; });
    ASSERT_TRUE(items && items->size() == 2);
    const WrappedPTask *first = (*items)[0].asPTask();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pTask.seq, 10);
    EXPECT_EQ(first->plan.uuid, rowId('P'));
    EXPECT_EQ(first->plan.model.descText(), "walk");

    // Live on the plans too: once the missing plan exists, its proposal is listed.
    rows().plan('Q', "run");
    EXPECT_EQ(day.lists.last(), "no plan@5 first@10 second@20");
}

TEST_F(DayQueriesTest, SubItemsAreLiveOrderedChildren)
{
    rows().task('p', "parent", RowDay::on("2024-05-10"), 1);
    rows().task('b', "b", RowDay::on("2024-05-10"), 30, false, 'p');
    rows().task('a', "a", RowDay::on("2024-05-10"), 20, false, 'p');
    rows().task('c', "no order", RowDay::on("2024-05-10"), std::nullopt, false, 'p');
    rows().task('d', "deleted", RowDay::on("2024-05-10"), 40, true, 'p');
    // Its parent is a, so it does not appear under p: only direct children are read.
    rows().task('g', "grandchild", RowDay::on("2024-05-10"), 50, false, 'a');
    Collected tasks(watchSubTasks(*m_db, rowId('p')));
    EXPECT_EQ(tasks.lists, QStringList{"a@20 b@30"});

    rows().plan('P');
    rows().proposal('1', "walk", RowDay::on("2024-05-12"), 'P', 1);
    rows().proposal('2', "shoes", RowDay::on("2024-05-12"), 'P', 5, false, false, '1');
    rows().proposal('3', "abandoned", RowDay::on("2024-05-12"), 'P', 6, false, true, '1');
    rows().proposal('4', "deleted", RowDay::on("2024-05-12"), 'P', 7, true, false, '1');
    Collected proposals(watchSubPTasks(*m_db, rowId('1')));
    EXPECT_EQ(proposals.lists, QStringList{"shoes@5"});
}

TEST_F(DayQueriesTest, WhetherADayIsGeneratedAndWhetherItHasProposals)
{
    QList<bool> notGenerated;
    Subscription a = watchDayNotGenerated(*m_db, inBerlin(2024, 5, 12)).subscribe([&](bool v) { notGenerated << v; });
    QList<bool> empty;
    Subscription b = watchDayWithoutPTasks(*m_db, inBerlin(2024, 5, 12), berlin).subscribe([&](bool v) { empty << v; });
    EXPECT_EQ(notGenerated, QList<bool>{true});
    EXPECT_EQ(empty, QList<bool>{true});

    rows().dayRecord("2024-05-11", true); // another day: no change, nothing emitted
    // The record now exists, but its flag is false. The answer is still true, and an unchanged
    // answer is not emitted again.
    rows().dayRecord("2024-05-12", false);
    EXPECT_EQ(notGenerated, QList<bool>{true});
    // This changes the row by plain SQL, and the next line then names the table by hand so that
    // the live query reads it again.
    m_db->runStatement("UPDATE events_in_day SET plan_is_updated = 1 WHERE date = ?", {QStringLiteral("2024-05-12")});
    m_db->announceTableUpdates({{QStringLiteral("events_in_day"), sql::UpdateKind::Update}});
    EXPECT_EQ(notGenerated, (QList<bool>{true, false}));

    // Deleted and abandoned proposals count, with or without an order row.
    rows().proposal('1', "gone", RowDay::at(inBerlin(2024, 5, 12, 23, 59, 59)), 'P', std::nullopt, true, true);
    // Plan P was not added in this test, so a proposal counts without its plan too. Its time,
    // 23:59:59 in Berlin, is already 13 May in Tokyo, so the zone passed in decides the day.
    EXPECT_EQ(empty, (QList<bool>{true, false}));
}

TEST_F(DayQueriesTest, AFutureDayShowsItsStoredTasksAndItsProposals)
{
    rows().plan('P');
    rows().task('a', "stored", RowDay::on("2024-05-12"), 10);
    // Both rows have order 10. Equal numbers leave their sequence open, so either one is accepted
    // below.
    rows().proposal('1', "proposed", RowDay::on("2024-05-12"), 'P', 10);
    rows().proposal('2', "without order", RowDay::on("2024-05-12"), 'P', std::nullopt);
    Collected day(DayTasksService(*m_db, berlinSettings()).watchDay(inBerlin(2024, 5, 12)));
    // Only one list comes out, with both sides in it and no half-filled one before it. The check
    // also guards the index access that follows.
    ASSERT_EQ(day.lists.size(), 1);
    EXPECT_TRUE(day.lists[0] == "stored@10 proposed@10" || day.lists[0] == "proposed@10 stored@10")
        << day.lists[0].toStdString();

    // A past day never shows proposals, even when they exist.
    rows().proposal('3', "old proposal", RowDay::on("2024-05-01"), 'P', 1);
    rows().task('b', "old task", RowDay::on("2024-05-01"), 2);
    Collected past(DayTasksService(*m_db, berlinSettings()).watchDay(inBerlin(2024, 5, 1)));
    EXPECT_EQ(past.lists, QStringList{"old task@2"});
}
