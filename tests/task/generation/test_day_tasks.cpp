/*
 * Checks how a day's tasks are made from a list of plans and a list of plan states that pair up by
 * position. Tests that go through one() look at a single plan: which states give a task, how its
 * text is rendered, its start time resolved and a clipping picked for it. Tests that go through
 * build() look at the whole list: order, banner tasks, dropped tasks and order numbers. The last
 * two then place the user's own timed tasks among the result, first in memory and then through the
 * database. All of it runs on 5 March 2024 with the local zone set to Tokyo.
 */
#include "database/day_repositories.h"
#include "database/db_fixture.h"
#include "database/record_rows.h"
#include "plan/day_fixtures.h"
#include "plan/day_time.h"
#include "plan/print.h"
#include "platform/random.h"
#include "platform/sql/sql_error.h"
#include "task/generation/day_tasks.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

const QString kTokyo = QStringLiteral("Asia/Tokyo");
const QString kBerlin = QStringLiteral("Europe/Berlin");

// Midnight that starts the test day in the given zone. The Tokyo default is the day that build()
// and one() pass on, even when a plan has a zone of its own.
DateTime dayOf(const QString &zone = kTokyo)
{
    return DateTime::fromCivil(Zone::named(zone), 2024, 3, 5);
}

DateTime clockOn(int hour, int minute, const QString &zone = kTokyo)
{
    return DateTime::fromCivil(Zone::named(zone), 2024, 3, 5, hour, minute);
}

// A plan in a line: its id, text and time, with setters for the rest.
struct PlanOf
{
    Plan plan;

    // The small id fixes both the uuid and the order number, so tests can name them without
    // looking them up: id 3 gives idOf(3) and seq 300. Both are set after Plan::create, replacing
    // whatever it put there.
    PlanOf(uint8_t id, Json desc, std::optional<QString> at = std::nullopt)
    {
        PlanCreateArgs args;
        args.desc = std::move(desc);
        args.at = std::move(at);
        plan = Plan::create(PlanModel::create(std::move(args)));
        plan.uuid = idOf(id);
        plan.seq = id * 100;
    }
    // Takes the description as a plain JSON string; a null time means the plan has no time at all,
    // which differs from an empty one.
    PlanOf(uint8_t id, const char *desc, const char *at = nullptr)
        : PlanOf(id, toJson(QString::fromUtf8(desc)), at ? std::optional<QString>(QString::fromUtf8(at)) : std::nullopt)
    {}
    PlanOf &zone(const QString &z)
    {
        plan.timezone = z;
        return *this;
    }
    PlanOf &tags(QStringList t)
    {
        plan.model.tag = std::move(t);
        return *this;
    }
    PlanOf &index(qint64 i)
    {
        plan.model.index = i;
        return *this;
    }
    // Sets only the link, so the parent plan need not be in the list: TheTaskRecordOfAPlan uses
    // parent 1 with no such plan.
    PlanOf &parent(uint8_t id)
    {
        plan.link.parentId = idOf(id);
        return *this;
    }
    PlanOf &style(StyleModel s)
    {
        plan.model.style = std::move(s);
        return *this;
    }
    // Replaces the whole style, so a style() set earlier in the same chain is lost.
    PlanOf &banner()
    {
        StyleModel s;
        s.showInBanner = true;
        return style(s);
    }
    // Changes only the target; the other assignment fields keep their values.
    PlanOf &assignedTo(AssignTarget to)
    {
        plan.model.assign.to = to;
        return *this;
    }
    // Lets a chain of setters stand directly in a QList<Plan> or a Case table; the plan is copied
    // out of the temporary.
    operator Plan() const { return plan; }
};

PlanState stateOf(PlanStatus status, const char *content = "")
{
    PlanState s;
    s.status = status;
    s.content = QString::fromUtf8(content);
    return s;
}

// The date is midnight in Tokyo, the same instant as dayOf(). Tables left out stay nullopt, which
// is not the same input as an empty map.
NewState dayState(QList<PlanState> states, std::optional<Json> tables = std::nullopt)
{
    NewState s;
    s.date = QStringLiteral("2024-03-05T00:00:00+09:00");
    s.planStates = std::move(states);
    s.tables = std::move(tables);
    return s;
}

// The states are identical because nothing in them names a plan; a test replaces one by index, and
// index 6 belongs to the seventh plan.
QList<PlanState> outputs(qsizetype n)
{
    return QList<PlanState>(n, stateOf(PlanStatus::shouldOutput));
}

// One of the user's own tasks of the day (no plan, no parent).
Task ownTask(const char *content, const DateTime &start)
{
    TaskCreateOptions options;
    options.content = QString::fromUtf8(content);
    options.startTime = start;
    return Task::create(dayOf(), options);
}

// The description map that takes a plan's text from a clipping category.
Json categorySource(const Uuid &category, const char *name, const char *format = nullptr)
{
    Json desc = {{"source", "clipping"}, {"name", name}, {"id", toJson(category.toCanonicalText())}};
    // The key is added only when a format is given, so a plan without one shows the clipping's
    // content alone.
    if (format)
        desc["format"] = format;
    return desc;
}

} // namespace

// Gives each test a database and a fixed local zone, with short ways into the two levels of the
// code: build() for the whole day and one() for a single plan.
class DayBuilder : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Without this the case with no settings zone would depend on the machine that runs the
        // tests.
        Zone::setLocalZoneId("Asia/Tokyo");
    }
    // The zone id is static state of Zone and would otherwise carry over into later tests of the
    // same process.
    void TearDown() override { Zone::setLocalZoneId({}); }

    zmk::DayTasks build(const QList<Plan> &plans, const NewState &state,
                        const std::optional<QString> &zone = QStringLiteral("Asia/Tokyo"))
    {
        return buildTasksOfDay(zone, plans, *m_db, state, dayOf());
    }
    // Goes straight to the step for one plan, so nothing is sorted, dropped or renumbered: the
    // task still has the plan's own order number.
    std::optional<Task> one(const Plan &plan, const PlanState &state, const std::optional<Json> &tables = std::nullopt,
                            const std::optional<QString> &zone = QStringLiteral("Asia/Tokyo"))
    {
        return taskFromPlanState(plan, dayOf(), state, tables, zone, *m_db);
    }
    // Dereferences the result unchecked, so it is only for plans that yield a task.
    QString textOf(const Plan &plan) { return one(plan, stateOf(PlanStatus::shouldOutput))->content; }

    ClippingRepository &clippings() { return ClippingRepository::of(*m_db); }
    ClippingCatgRepository &catgs() { return ClippingCatgRepository::of(*m_db); }

    Uuid addCatg(const QString &name, bool deleted = false)
    {
        ClippingCatg g = ClippingCatg::create(name);
        g.deleted = deleted;
        return catgs().insertCatg(g);
    }
    // Clippings get their order from the order of the calls. A deleted one is first inserted like
    // the rest and then moved to the trash, so it takes a place between its neighbours and shows
    // whether the pick skips it.
    Uuid addClipping(const Uuid &category, const QString &content, bool deleted = false)
    {
        const Uuid id = clippings().insertAtEnd(Clipping::create(category, content));
        if (deleted)
            clippings().moveToTrash(id);
        return id;
    }
};

TEST_F(DayBuilder, EveryStateHandledGivesNoTasksAndTheStatesAsGiven)
{
    const QList<Plan> plans = {PlanOf(1, "a", "07:00"), PlanOf(2, "b")};
    // The diff makes the first state differ from the second, so the final comparison would notice
    // a state that was rebuilt, swapped or stripped of its diff.
    PlanState withDiff = stateOf(PlanStatus::beenHandled);
    withDiff.diff = js(R"({"count":3})");
    const NewState state = dayState({withDiff, stateOf(PlanStatus::beenHandled)});
    const zmk::DayTasks day = build(plans, state);
    EXPECT_TRUE(day.tasks.isEmpty());
    EXPECT_EQ(day.planStates, state.planStates);
}

TEST_F(DayBuilder, WhichStatesYieldATask)
{
    StyleModel style;
    style.reminder = true;
    const Plan plan = PlanOf(1, "Stretch", "07:30").style(style);
    struct Case
    {
        PlanStatus status;
        bool yields;
    };
    // The status catchException also yields a task, but with other contents, so it has its own
    // test below.
    for (const Case &c : {Case{PlanStatus::beenHandled, false}, Case{PlanStatus::shouldDelay, false},
                          Case{PlanStatus::shouldOutput, true}, Case{PlanStatus::delayOutput, true}}) {
        const std::optional<Task> t = one(plan, stateOf(c.status));
        // An assertion, not an expectation: it ends the test at the first wrong status, and the
        // name printed tells which one.
        ASSERT_EQ(t.has_value(), c.yields) << enumName(c.status).toStdString();
        if (t) {
            EXPECT_EQ(t->content, QStringLiteral("Stretch"));
            EXPECT_EQ(t->style, style);
            EXPECT_EQ(t->startTime, clockOn(7, 30));
        }
    }
}

TEST_F(DayBuilder, FailedInferenceGivesTheStatesContentUntimedAndPlain)
{
    StyleModel style;
    style.showInBanner = true;
    // Time, style and assignment are all set here so that their absence from the task shows they
    // were left out on purpose, not merely never given.
    const Plan plan = PlanOf(1, "Stretch", "07:30").style(style).assignedTo(AssignTarget::machine).tags({"body"});
    const std::optional<Task> t = one(plan, stateOf(PlanStatus::catchException, "rule failed: x"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->content, QStringLiteral("rule failed: x"));
    EXPECT_FALSE(t->startTime.has_value());
    EXPECT_FALSE(t->style.has_value());
    EXPECT_EQ(t->assign, Assign{});
    // What every task of a plan carries stays.
    EXPECT_EQ(t->planPk, idOf(1));
    EXPECT_EQ(t->tag, QStringList({"body"}));
    EXPECT_EQ(t->date, dayOf());
}

// Compares the whole record, so a field that is copied wrongly, or newly filled, fails even if no
// line here names it.
TEST_F(DayBuilder, TheTaskRecordOfAPlan)
{
    const Uuid progress = idOf(0x70);
    Plan plan = PlanOf(3, "Walk", "18:00").zone(kBerlin).parent(1).tags({"out", "legs"});
    plan.link.progressId = progress;
    plan.model.assign = Assign{AssignTarget::myself, AssignChannel::web, QStringLiteral("https://w.example"),
                               std::nullopt, std::nullopt};

    Task expected = Task::create(dayOf());
    expected.planPk = idOf(3);
    expected.content = QStringLiteral("Walk");
    // 18:00 in Berlin is 17:00 UTC, which is already 02:00 on 6 March in Tokyo. The start time
    // follows the plan's zone while the task's date stays the Tokyo day.
    expected.startTime = clockOn(18, 0, kBerlin);
    expected.timezone = kBerlin;
    expected.assign = plan.model.assign;
    expected.seq = 300;
    expected.tag = {"out", "legs"};
    // The plan has a progress record but no reason, and the task then gets PgReason::proposed.
    expected.link = LinkModel{idOf(1), progress, PgReason::proposed};
    EXPECT_EQ(one(plan, stateOf(PlanStatus::shouldOutput)), expected);

    // A progress link keeps its reason; without a progress record there is none; an empty zone is none.
    plan.link.pgReason = PgReason::planned;
    EXPECT_EQ(one(plan, stateOf(PlanStatus::shouldOutput))->link.pgReason, PgReason::planned);
    const Task plain = *one(PlanOf(4, "x").zone(QString()), stateOf(PlanStatus::shouldOutput));
    EXPECT_EQ(plain.link, LinkModel{});
    EXPECT_FALSE(plain.timezone.has_value());
    // The defaults of a new task.
    EXPECT_FALSE(plain.uuid.has_value());
    EXPECT_FALSE(plain.done);
    EXPECT_FALSE(plain.deleted);
    EXPECT_EQ(plain.createdAt, placeholderInstant());
    EXPECT_EQ(plain.sync, SyncModel{});
    EXPECT_EQ(plain.scheduledTs, 0);
}

TEST_F(DayBuilder, TextsRenderedWithTheDaysTables)
{
    const Json tables = js(R"({"book":"Dune","n":3,"sunrise":"06:10"})");
    struct Case
    {
        Plan plan;
        std::optional<Json> tables;
        const char *expected;
    };
    // Known names are filled in and expressions worked out, so n = 3 gives 6, while an unknown
    // name stays exactly as typed, {{chapter}} without added spaces. Rendering never fails the
    // task here: the two broken templates come back as plain text.
    const QList<Case> cases = {
        {PlanOf(1, "Read {{ book }}"), tables, "Read Dune"},
        {PlanOf(1, "{{ n * 2 }} pages, then {{chapter}}"), tables, "6 pages, then {{chapter}}"},
        // No tables: an empty map, which leaves the text as written.
        {PlanOf(1, "Read {{ book }}"), std::nullopt, "Read {{ book }}"},
        // A template error leaves the text unrendered.
        {PlanOf(1, "Read {% if %}"), tables, "Read {% if %}"},
        {PlanOf(1, "{% include 'x' %}"), tables, "{% include 'x' %}"},
        // A list shows the item of its index, rendered too.
        {PlanOf(1, js(R"(["one","two {{ book }}"])")).index(2), tables, "two Dune"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(one(c.plan, stateOf(PlanStatus::shouldOutput), c.tables)->content, QString::fromUtf8(c.expected));
}

TEST_F(DayBuilder, TimesResolvedInThePlansZoneElseTheSettingsZone)
{
    // The seconds in sunrise matter. The bare name keeps them and gives 06:10:20, but sunrise+30m
    // is expected as 06:40 exactly, not 06:40:20. The second value falls on the next day, 6 March.
    const Json tables = js(R"({"sunrise":"06:10:20","tomorrow_sunrise":"06:12"})");
    struct Case
    {
        Plan plan;
        std::optional<QString> settingsZone;
        std::optional<DateTime> expected;
    };
    const QList<Case> cases = {
        {PlanOf(1, "a", "07:30"), kTokyo, clockOn(7, 30)},
        {PlanOf(1, "a", "07:30").zone(kBerlin), kTokyo, clockOn(7, 30, kBerlin)},
        {PlanOf(1, "a", "07:30").zone(QString()), kBerlin, clockOn(7, 30, kBerlin)},
        {PlanOf(1, "a", "sunrise+30m"), kTokyo, clockOn(6, 40)},
        {PlanOf(1, "a", "tomorrow_sunrise+0m"), kTokyo, DateTime::fromCivil(Zone::named(kTokyo), 2024, 3, 6, 6, 12)},
        // No settings zone: the device's (Tokyo here), as a local time.
        {PlanOf(1, "a", "sunrise"), std::nullopt, DateTime::fromCivil(Zone::local(), 2024, 3, 5, 6, 10, 20)},
        // No time, an order relation and an approximate time give untimed tasks.
        {PlanOf(1, "a"), kTokyo, std::nullopt},
        {PlanOf(1, "a", "after breakfast"), kTokyo, std::nullopt},
        {PlanOf(1, "a", "about 07:30"), kTokyo, std::nullopt},
    };
    for (const Case &c : cases) {
        const Task t = *one(c.plan, stateOf(PlanStatus::delayOutput), tables, c.settingsZone);
        // Compares the optional itself, so a plan without a clock time must give no start time
        // rather than midnight.
        EXPECT_EQ(t.startTime, c.expected) << c.plan.model.at.value_or("none").toStdString();
    }
}

TEST_F(DayBuilder, TextsTakenFromAClippingCategory)
{
    // Three clippings stay live: first, second and third. Index 5 gives (5 - 1) % 3 = 1, the
    // second of them. If the trashed one were counted there would be four, and the same index
    // would give the first.
    const Uuid quotes = addCatg(QStringLiteral("Quotes"));
    addClipping(quotes, QStringLiteral("first"));
    addClipping(quotes, QStringLiteral("gone"), true);
    addClipping(quotes, QStringLiteral("second"));
    addClipping(quotes, QStringLiteral("third"));
    // A deleted category counts as not found even though its clipping is live, and an existing
    // category whose only clipping is trashed counts as empty. Both messages become the task's
    // text, and the message for a lost category goes through the plan's format like any content.
    const Uuid trashed = addCatg(QStringLiteral("Old"), true);
    addClipping(trashed, QStringLiteral("never shown"));
    const Uuid emptied = addCatg(QStringLiteral("Empty"));
    addClipping(emptied, QStringLiteral("trashed"), true);

    struct Case
    {
        Plan plan;
        const char *expected;
    };
    const QList<Case> cases = {
        {PlanOf(1, categorySource(quotes, "Quotes")), "first"},
        {PlanOf(1, categorySource(quotes, "Quotes")).index(0), "first"},
        {PlanOf(1, categorySource(quotes, "Quotes")).index(3), "third"},
        // Past the last clipping the count starts again from the first.
        {PlanOf(1, categorySource(quotes, "Quotes")).index(5), "second"},
        {PlanOf(1, categorySource(quotes, "Quotes", "Today: {{ content }}!")), "Today: first!"},
        {PlanOf(1, categorySource(trashed, "Old")), "Clipping category not found: Old"},
        {PlanOf(1, categorySource(idOf(0x55), "Lost", "Q: {{content}}")), "Q: Clipping category not found: Lost"},
        {PlanOf(1, categorySource(emptied, "Empty")), "Clipping category is empty: Empty"},
        // A format that does not render is used as written.
        {PlanOf(1, categorySource(quotes, "Quotes", "{% if %}")), "{% if %}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.plan), QString::fromUtf8(c.expected)) << dumpJson(c.plan.model.desc).toStdString();

    // The pick only reads.
    EXPECT_EQ(clippings().listClippings(quotes).first().used, 0);
}

// The index counts from 1 and wraps round. With two clippings, 3 gives (3 - 1) % 2 = 0, so "a",
// and 4 gives "b". No index, or one below 1, picks the first.
TEST_F(DayBuilder, PickClippingCountsOnlyLiveClippingsBySeq)
{
    const Uuid c = addCatg(QStringLiteral("C"));
    // An empty category must answer with nothing, since there is no length to wrap round by.
    EXPECT_FALSE(pickClipping(clippings(), c, 1).has_value());
    addClipping(c, QStringLiteral("a"));
    addClipping(c, QStringLiteral("b"));
    struct Case
    {
        std::optional<qint64> index;
        const char *content;
    };
    for (const Case &k :
         {Case{std::nullopt, "a"}, Case{-3, "a"}, Case{1, "a"}, Case{2, "b"}, Case{3, "a"}, Case{4, "b"}}) {
        EXPECT_EQ(pickClipping(clippings(), c, k.index)->content, QString::fromUtf8(k.content))
            << k.index.value_or(-99);
    }
}

TEST_F(DayBuilder, DatabaseFailuresReachTheCaller)
{
    const Uuid quotes = addCatg(QStringLiteral("Quotes"));
    // Set only after the category is stored, because the insert names the same table and would
    // throw too. Unlike a template error or a lost category, which end up as text, a database
    // error must leave the build as an exception.
    m_db->setStatementObserver([](const QString &sql) {
        if (sql.contains(QStringLiteral("clipping_categories")))
            throw sql::SqlError(QStringLiteral("disk I/O error"), 10, 10, sql);
    });
    const QList<Plan> plans = {PlanOf(1, "plain"), PlanOf(2, categorySource(quotes, "Quotes"))};
    EXPECT_THROW(build(plans, dayState(outputs(2))), sql::SqlError);
}

// States carry no plan id, so a difference in length cannot be matched up and is refused before
// any task is returned. The message gives the number of states first, then of plans.
TEST_F(DayBuilder, StatesAndPlansMustPair)
{
    EXPECT_EQ(errorOf<ArgumentError>([&] { build({PlanOf(1, "a")}, dayState(outputs(2))); }),
              QStringLiteral("Expected one day state per plan, got 2 for 1 plans"));
}

TEST_F(DayBuilder, BannerTasksAreDoneAndFirst)
{
    // The banner plan has the later time, 08:00 against 06:00, so only the banner rule can put it
    // first.
    const QList<Plan> plans = {PlanOf(1, "early", "06:00"), PlanOf(2, "banner", "08:00").banner(), PlanOf(3, "plain")};
    const zmk::DayTasks day = build(plans, dayState(outputs(3)));
    EXPECT_EQ(contents(day.tasks), QStringList({"banner", "early", "plain"}));
    EXPECT_TRUE(day.tasks[0].done);
    EXPECT_FALSE(day.tasks[1].done);
    EXPECT_FALSE(day.tasks[2].done);
}

// Dropping has to come after ordering: without the 09:00 anchor in the list, "after anchor" would
// have nothing to follow, and "later" could not be placed between 07:00 and 10:00.
TEST_F(DayBuilder, TasksAssignedToNobodyAreOrderedThenDropped)
{
    // "later" goes after the task tagged "anchor", which is assigned to nobody: the order still follows it.
    const QList<Plan> plans = {PlanOf(1, "later", "after anchor"), PlanOf(2, "first", "07:00"),
                               PlanOf(3, "anchor", "09:00").tags({"anchor"}).assignedTo(AssignTarget::nobody),
                               PlanOf(4, "last", "10:00")};
    const zmk::DayTasks day = build(plans, dayState(outputs(4)));
    EXPECT_EQ(contents(day.tasks), QStringList({"first", "later", "last"}));
    // The states are returned for all four plans, including the one whose task was dropped.
    EXPECT_EQ(day.planStates.size(), 4);
}

TEST_F(DayBuilder, OrderNumbersSpacedWithJitter)
{
    // A fixed seed makes the jitter the same on each run. The source is declared before the scope
    // that uses it, so it is destroyed after it.
    SeededRandom seeded(7);
    ScopedRandom scoped(seeded);
    const zmk::DayTasks day = build({PlanOf(1, "a", "07:00"), PlanOf(2, "b", "08:00")}, dayState(outputs(2)));
    ASSERT_EQ(day.tasks.size(), 2);
    // Tasks lie 2^29 apart: the first near 536870912, the second near 1073741824. The wide gaps
    // leave room to put other tasks between them without renumbering.
    const qint64 step = qint64(1) << 29;
    for (qsizetype k = 0; k < 2; ++k) {
        const qint64 offset = day.tasks[k].seq - (k + 1) * step;
        EXPECT_LE(std::abs(offset), kDayTaskSeqJitter) << k;
        // Jitter may be negative; an even negative offset also leaves remainder 0, so the check
        // holds on both sides.
        EXPECT_EQ(offset % 2, 0) << k;
    }
}

// A day of every kind of time, end to end: clock times sorted, a sub-plan after its parent, an order
// relation, an approximate time placed at the nearest boundary (07:30, before lunch), the banner first.
TEST_F(DayBuilder, AWholeDayInOrder)
{
    // The length is what creates the boundaries: run lasts from 07:00 to 07:30, so tea at about
    // 07:40 is 10 minutes from its end and hours from lunch at 12:00.
    StyleModel halfHour;
    halfHour.timeTaken = minutes(30);
    const QList<Plan> plans = {
        PlanOf(1, "lunch", "12:00").style(halfHour).tags({"lunch"}),
        PlanOf(2, "nap", "after lunch"),
        PlanOf(3, "run", "07:00").style(halfHour),
        PlanOf(4, "stretch").parent(3),
        PlanOf(5, "tea", "about 07:40"),
        PlanOf(6, "weather").banner(),
        PlanOf(7, "skipped", "08:00"),
        PlanOf(8, "mail {{ n }}", "sunrise"),
    };
    QList<PlanState> states = outputs(8);
    // Index 6 is plan 7. Its 08:00 would fall between tea and lunch, so it would show in the list
    // if a delayed plan still gave a task.
    states[6] = stateOf(PlanStatus::shouldDelay);
    const zmk::DayTasks day = build(plans, dayState(states, js(R"({"sunrise":"06:00","n":4})")));
    EXPECT_EQ(contents(day.tasks), QStringList({"weather", "mail 4", "run", "stretch", "tea", "lunch", "nap"}));
    // The numbers must rise strictly, since equal ones would leave the stored order undefined.
    for (qsizetype k = 1; k < day.tasks.size(); ++k)
        EXPECT_LT(day.tasks[k - 1].seq, day.tasks[k].seq);
}

// After a day is built, the user's own timed tasks go among the plan tasks by their time of day.
TEST_F(DayBuilder, OwnTimedTasksPlacedAmongTheBuiltTasks)
{
    // An hour for A ends it at 10:00, and an hour for the untimed B leads on to 11:00. C has no
    // length, so the end of the day stays at 11:00.
    StyleModel hour;
    hour.timeTaken = minutes(60);
    const QList<Plan> plans = {PlanOf(1, "A", "09:00").style(hour), PlanOf(2, "B").style(hour), PlanOf(3, "C")};
    const zmk::DayTasks day = build(plans, dayState(outputs(3)));
    ASSERT_EQ(contents(day.tasks), QStringList({"A", "B", "C"}));

    QList<TaskWrapper> items;
    for (const Task &t : day.tasks)
        items.append(TaskWrapper::task(t.seq, t));
    // T at 10:20 is 20 minutes from 10:00 and 40 from 11:00, so it goes before B. L is nearest to
    // 11:00, which stands both before C and at the end, and takes the later place. E at 07:00 is
    // nearest to 10:00 as well and precedes T, being earlier.
    items.append(TaskWrapper::task(1, ownTask("T", clockOn(10, 20))));
    items.append(TaskWrapper::task(2, ownTask("L", clockOn(23, 30))));
    items.prepend(TaskWrapper::task(0, ownTask("E", clockOn(7, 0))));
    // The boundaries are 10:00 before B, 11:00 before C and 11:00 at the end; the one before A has no time.
    EXPECT_EQ(contents(placeTimedIndependentTasks(items)), QStringList({"A", "E", "T", "B", "C", "L"}));
}

// The same end to end through the store: the built day is stored with its order numbers, the user's own
// timed task of the day (stored without an order row, so it is listed first) goes among the plan tasks.
TEST_F(DayBuilder, StoredDayWithOwnTimedTasksPlaced)
{
    SeededRandom seeded(11);
    ScopedRandom scoped(seeded);
    StyleModel hour;
    hour.timeTaken = minutes(60);
    // The last plan is assigned to nobody, so no task of it comes out of the build and none is
    // stored.
    const QList<Plan> plans = {PlanOf(1, "A", "09:00").style(hour), PlanOf(2, "B").style(hour), PlanOf(3, "C"),
                               PlanOf(4, "nobody's", "09:30").assignedTo(AssignTarget::nobody)};
    const zmk::DayTasks day = build(plans, dayState(outputs(4)));
    for (const Task &t : day.tasks) {
        // A built task has no uuid yet; the insert values carry one. They are made once and kept,
        // because the order row must point to the same id as the task row.
        const db::IndependentTasksCompanion values = db::buildTaskInsertCompanion(t);
        m_db->insert(values);
        m_db->insert(db::GlobalOrdersCompanion::forInsert(Uuid::randomV4(), db::OrderEntityType::task,
                                                          values.uuid.value(), t.seq));
    }
    m_db->insert(db::buildTaskInsertCompanion(ownTask("T", clockOn(10, 20))));

    db::TaskRepository &store = db::TaskRepository::of(*m_db);
    EXPECT_EQ(contents(store.dayTasks(dayOf(), kTokyo)), QStringList({"T", "A", "B", "C"}));
    // The result is true here, where T does have to move from the front to between A and B.
    EXPECT_TRUE(store.placeDayTimedTasks(dayOf(), kTokyo));
    // Read again from the database, since the placement must show in the stored order and not only
    // in a list in memory.
    const QList<TaskWrapper> placed = store.dayTasks(dayOf(), kTokyo);
    EXPECT_EQ(contents(placed), QStringList({"A", "T", "B", "C"}));
    for (qsizetype k = 1; k < placed.size(); ++k)
        EXPECT_LT(placed[k - 1].seq(), placed[k].seq());
}
