/*
 * Exercises the task, potential task, category and source reference records through their JSON
 * forms, text forms, equality, hashing, copying and defaults. Much of it starts from two fixed
 * samples: a task with its fields filled in, which tests write, copy and change, and a small JSON
 * map, which tests read back after adding, replacing or erasing a key. Rows of a case table pair
 * an input with a check or an expected result, and the failure output names the row. Tests using
 * the fixture run with the local zone pinned to Berlin, which matters wherever a date is built
 * with the local zone.
 */
#include "model/plan_catg.h"
#include "model/source_ref.h"
#include "model/task.h"
#include "record_test_helpers.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;
using namespace std::chrono_literals;

namespace {

// The device's zone is fixed for these tests, so that local date-times read back the same.
class TaskRecords : public ::testing::Test
{
protected:
    // GoogleTest calls this before each test of the fixture. Berlin differs from both UTC and
    // Shanghai, so a date that slipped into the wrong zone would show up in the comparisons.
    void SetUp() override { Zone::setLocalZoneId("Europe/Berlin"); }
    // The zone setting is global to the process, so it is replaced after each test to keep Berlin
    // out of tests that run later.
    void TearDown() override { Zone::setLocalZoneId({}); }
};

// A task with every field set; its dates are in the task's own zone.
Task fullTask()
{
    // The two planned dates need this named zone, because their JSON form carries its offset,
    // +08:00. The other three dates use UTC or the local zone, so the sample covers three ways of
    // writing a date-time.
    const Zone shanghai = Zone::named(QStringLiteral("Asia/Shanghai"));
    Task t;
    t.uuid = idOf(1);
    t.planPk = idOf(2);
    // The parent is present but is the zero id, which counts as no parent. That lets this task
    // still need a reminder, while the JSON shows a written id instead of null.
    t.link = LinkModel{Uuid(), idOf(3), PgReason::planned};
    t.content = QStringLiteral("Write the report");
    t.date = DateTime::fromCivil(shanghai, 2024, 5, 1);
    t.startTime = DateTime::fromCivil(shanghai, 2024, 5, 1, 8, 30);
    t.timezone = QStringLiteral("Asia/Shanghai");
    // This is the start time in seconds since the epoch: 08:30 in Shanghai is 00:30 UTC on 1 May
    // 2024, which is 1714523400. Nothing here derives one from the other, so change both together.
    t.scheduledTs = 1714523400;
    t.style = StyleModel{std::nullopt, 45min, 0xff00ff00u, true, true, false};
    t.assign = Assign{AssignTarget::machine, AssignChannel::web, QStringLiteral("https://h.example"),
                      js(R"({"k":"v"})"), Secret{QStringLiteral("tok")}};
    t.seq = 2048;
    t.done = true;
    t.deleted = false;
    // The last argument is milliseconds, giving .250 in the JSON.
    t.completedAt = DateTime::fromCivil(Zone::utc(), 2024, 5, 1, 1, 0, 0, 250);
    // The final 7 is microseconds, after zero milliseconds. The text then needs six decimals,
    // .000007, where the other dates get three.
    t.updatedAt = DateTime::fromCivil(Zone::local(), 2024, 5, 1, 3, 0, 0, 0, 7);
    t.createdAt = DateTime::fromCivil(Zone::utc(), 2024, 4, 30, 22, 0);
    t.tag = {QStringLiteral("work"), QStringLiteral("weekly")};
    t.notificationId = -12345;
    t.sync = SyncModel{3, SyncStatus::applied, QStringLiteral("peer-1"), true};
    return t;
}

// The smallest map a task reads from.
const char *kMinimalTask = R"({"link":{},"content":"c","assign":{},"seq":1,"done":false,"deleted":false,)"
                           R"("created_at":"2024-03-05T10:00:00.000Z"})";

// Sets one key on a fresh copy of the minimal map, adding it if it is missing and replacing it
// otherwise. A test can therefore vary one value while the required keys stay valid.
Json minimalWith(const char *key, const Json &value)
{
    Json m = js(kMinimalTask);
    m[key] = value;
    return m;
}

} // namespace

// Compares the whole text, so a renamed, reordered or dropped key fails. Key styles are mixed,
// startTime beside completed_at, and must stay as they are. The dates show the zone rule: Shanghai
// is written with +08:00, UTC with Z, and local time with no suffix. The colour 0xff00ff00 appears
// as the decimal 4278255360, and 45 minutes as 0:45:00.
TEST_F(TaskRecords, JsonFormListsEveryKeyInOrder)
{
    EXPECT_EQ(dumpJson(fullTask().toJson()),
              QStringLiteral(
                  R"({"uuid":"AAAAAAAAAAAAAAAAAAAAAQ==","planPk":"AAAAAAAAAAAAAAAAAAAAAg==",)"
                  R"("link":{"parent_id":"AAAAAAAAAAAAAAAAAAAAAA==","progress_id":"AAAAAAAAAAAAAAAAAAAAAw==",)"
                  R"("pg_reason":"planned"},"content":"Write the report","date":"2024-05-01T00:00:00.000+08:00",)"
                  R"("startTime":"2024-05-01T08:30:00.000+08:00","timezone":"Asia/Shanghai",)"
                  R"("scheduledTs":1714523400,"style":{"separator":null,"time_taken":"0:45:00","color":4278255360,)"
                  R"("show_in_banner":true,"reminder":true,"hide":false},"assign":{"to":"machine","via":"web",)"
                  R"("url":"https://h.example","data":{"k":"v"},"auth":"tok"},"seq":2048,"done":true,)"
                  R"("deleted":false,"completed_at":"2024-05-01T01:00:00.250Z",)"
                  R"("updated_at":"2024-05-01T03:00:00.000007","created_at":"2024-04-30T22:00:00.000Z",)"
                  R"("tag":["work","weekly"],"notification_id":-12345,)"
                  R"("sync":{"version":3,"syncStatus":"applied","lastModifiedBy":"peer-1","enableSync":true}})"));
}

TEST_F(TaskRecords, JsonRoundTrips)
{
    // Without a named timezone the dates use the local zone. 27 October 2024 is the day Berlin
    // leaves summer time, so midnight is at +02:00 and 09:15 at +01:00, and both must survive a
    // text form without an offset.
    Task floating = fullTask();
    floating.timezone = absent;
    floating.date = DateTime::fromCivil(Zone::local(), 2024, 10, 27);
    floating.startTime = DateTime::fromCivil(Zone::local(), 2024, 10, 27, 9, 15);
    // Clears the optional fields to show that an absent value comes back as absent. The link holds
    // zero ids instead of absent ones, because the link reader turns a missing id into the zero id
    // and the comparison would then fail.
    Task undated = fullTask().copyWith([](Task &t) {
        t.date = absent;
        t.startTime = absent;
        t.style = absent;
        t.completedAt = absent;
        t.updatedAt = absent;
        t.tag.clear();
        t.notificationId = absent;
        t.assign = Assign{};
        t.link = LinkModel{Uuid(), Uuid(), std::nullopt};
    });
    const Task cases[] = {fullTask(), floating, undated};
    for (const Task &t : cases) {
        // Goes through text and not just a JSON value, so number and string formatting are part of
        // the round trip.
        const Task back = Task::fromJson(parseJson(dumpJson(t.toJson())));
        EXPECT_EQ(back, t) << back.toString().toStdString();
    }
}

// First reads the minimal map to pin what missing keys become, then sets one key at a time to pin
// how null, fractional and partial values are read.
TEST_F(TaskRecords, ReaderDefaults)
{
    const Task t = Task::fromJson(js(kMinimalTask));
    EXPECT_EQ(t.sync, (SyncModel{0, SyncStatus::pending, QString(), true}));
    EXPECT_EQ(t.scheduledTs, 0);
    EXPECT_TRUE(t.tag.isEmpty());
    // A missing id reads as the zero id, not as absent. A task made by Task::create differs here:
    // its uuid has no value.
    EXPECT_EQ(t.uuid, Uuid());
    EXPECT_EQ(t.planPk, Uuid());
    EXPECT_FALSE(t.style.has_value());
    EXPECT_FALSE(t.date.has_value());
    EXPECT_FALSE(t.notificationId.has_value());
    EXPECT_EQ(t.assign, Assign{});
    EXPECT_EQ(t.createdAt, DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 10));

    struct Case
    {
        const char *key;
        Json value;
        std::function<bool(const Task &)> check;
    };
    // Fractions are cut toward zero, so 1.9 gives 1 and -1.9 gives -1, not -2. Null gives the same
    // default as a missing key for the fields listed. A partial sync map keeps the defaults for
    // its other keys, and an unknown zone name is kept as plain text without an error.
    const Case cases[] = {
        {"scheduledTs", 1.9, [](const Task &r) { return r.scheduledTs == 1; }},
        {"scheduledTs", -1.9, [](const Task &r) { return r.scheduledTs == -1; }},
        {"scheduledTs", nullptr, [](const Task &r) { return r.scheduledTs == 0; }},
        {"seq", 1536.75, [](const Task &r) { return r.seq == 1536; }},
        {"notification_id", 7.2, [](const Task &r) { return r.notificationId == 7; }},
        {"tag", nullptr, [](const Task &r) { return r.tag.isEmpty(); }},
        {"style", nullptr, [](const Task &r) { return !r.style; }},
        {"sync", nullptr, [](const Task &r) { return r.sync == SyncModel{}; }},
        {"sync", js(R"({"version":5})"), [](const Task &r) { return r.sync.version == 5 && r.sync.enableSync; }},
        {"timezone", "Nowhere/Special", [](const Task &r) { return r.timezone == QStringLiteral("Nowhere/Special"); }},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.check(Task::fromJson(minimalWith(c.key, c.value)))) << c.key << " " << c.value.dump();
}

// Each required key is tried twice, once erased and once holding a value of the wrong kind, and
// the two failures must have different messages. Null counts as a wrong kind for a required key,
// as the "deleted" row shows, although optional keys accept it.
TEST_F(TaskRecords, RequiredKeysAbsentOrOfTheWrongKind)
{
    struct Case
    {
        const char *key;
        Json wrong;
        const char *expected;
    };
    // The numeric created_at is the very instant of the minimal map in milliseconds, so it is
    // refused for being a number and not for its value. Likewise 0 is not taken as false, nor the
    // text "1" as a number.
    const Case cases[] = {
        {"content", 5, "a text"},
        {"link", "x", "a map"},
        {"assign", Json::array(), "a map"},
        {"seq", "1", "a number in the 64-bit integer range"},
        {"done", 0, "a truth value"},
        {"deleted", nullptr, "a truth value"},
        {"created_at", 1709632800000, "an ISO 8601 date-time text"},
    };
    for (const Case &c : cases) {
        Json without = js(kMinimalTask);
        without.erase(c.key);
        EXPECT_EQ(errorOf<FormatError>([&] { Task::fromJson(without); }),
                  QStringLiteral("Type error in Task: \"%1\" is missing").arg(QLatin1String(c.key)));
        // Only the start is compared, since the message ends with the kind that was found, which
        // differs from row to row.
        const QString message = errorOf<FormatError>([&] { Task::fromJson(minimalWith(c.key, c.wrong)); });
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Type error in Task: \"%1\" must be %2, not ").arg(QLatin1String(c.key), c.expected)))
            << message.toStdString();
    }
    // The first list entry is valid and the second is not, so the reader has to check the entries
    // as well as the list itself.
    EXPECT_EQ(errorOf<FormatError>([] { Task::fromJson(minimalWith("tag", js(R"(["a",1])"))); }),
              QStringLiteral(R"(Type error in Task: "tag" must be a list of texts, not a number)"));
    EXPECT_TRUE(errorOf<FormatError>([] {
                    Task::fromJson(minimalWith("date", "yesterday"));
                }).startsWith(QStringLiteral(R"(Invalid date-time in Task: "date": )")));
    // An error inside a nested record names that record, here StyleModel, and not the task that
    // contains it.
    EXPECT_EQ(errorOf<FormatError>([] { Task::fromJson(minimalWith("style", js(R"({"hide":"no"})"))); }),
              QStringLiteral(R"(Type error in StyleModel: "hide" must be a truth value, not a text)"));
    // A text that is no known enumeration name raises ArgumentError, while a wrong kind raises
    // FormatError. Callers that catch only one of them will miss the other.
    EXPECT_EQ(errorOf<ArgumentError>([] { Task::fromJson(minimalWith("assign", js(R"({"to":"robot"})"))); }),
              QStringLiteral("`robot` is not one of the supported values: myself, machine, nobody"));
}

// The sample task needs a reminder, and each row changes one thing, so a false result can be
// traced to that change. A reminder takes a date, a start time, a style whose reminder is set to
// true, and no real parent.
TEST_F(TaskRecords, NeedsReminderAndIsAssigned)
{
    const Task base = fullTask();
    ASSERT_TRUE(base.needsReminder());
    struct Case
    {
        const char *what;
        std::function<void(Task &)> change;
        bool needsReminder;
    };
    // The rows that reach through t.style rely on the sample having a style. An unset reminder
    // counts the same as one switched off.
    const Case cases[] = {
        {"zero parent id is no parent", [](Task &t) { t.link.parentId = Uuid(); }, true},
        {"no parent id", [](Task &t) { t.link.parentId = absent; }, true},
        {"a sub-task", [](Task &t) { t.link.parentId = idOf(9); }, false},
        {"no style", [](Task &t) { t.style = absent; }, false},
        {"reminder off", [](Task &t) { t.style->reminder = false; }, false},
        {"reminder unset", [](Task &t) { t.style->reminder = absent; }, false},
        {"no date", [](Task &t) { t.date = absent; }, false},
        {"no start time", [](Task &t) { t.startTime = absent; }, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(base.copyWith(c.change).needsReminder(), c.needsReminder) << c.what;

    // A task read from JSON without a parent keeps its reminder.
    Json map = base.toJson();
    // The reader fills the erased parent with the zero id, which is not a parent, so the task must
    // not turn into a sub-task.
    map["link"].erase("parent_id");
    EXPECT_TRUE(Task::fromJson(map).needsReminder());

    struct AssignCase
    {
        AssignTarget to;
        bool assigned;
    };
    // Only nobody means unassigned; the default target, myself, counts as assigned.
    for (const AssignCase &c : {AssignCase{AssignTarget::myself, true}, AssignCase{AssignTarget::machine, true},
                                AssignCase{AssignTarget::nobody, false}})
        EXPECT_EQ(base.copyWith([&](Task &t) { t.assign.to = c.to; }).isAssigned(), c.assigned);
}

// Text forms use the member names, not the JSON keys, and print absent values as null. A default
// task shows its creation time as the epoch, and the credential appears as three asterisks.
TEST_F(TaskRecords, TextForms)
{
    Task t;
    t.content = QStringLiteral("Buy milk");
    t.tag = {QStringLiteral("home")};
    t.assign.auth = Secret{QStringLiteral("tok-1")};
    EXPECT_EQ(t.toString(),
              QStringLiteral("Task(uuid: null, planPk: null, link: LinkModel(parentId: null, progressId: null, "
                             "pgReason: null), content: Buy milk, date: null, startTime: null, timezone: null, "
                             "scheduledTs: 0, style: null, assign: Assign(to: AssignTarget.myself, via: "
                             "AssignChannel.app, url: null, data: null, auth: ***), seq: 0, done: false, "
                             "deleted: false, completedAt: null, updatedAt: null, "
                             "createdAt: 1970-01-01T00:00:00.000Z, tag: [home], notificationId: null, "
                             "sync: SyncModel(version: 0, syncStatus: SyncStatus.pending, lastModifiedBy: , "
                             "enableSync: true))"));

    PTask p;
    p.planPk = idOf(2);
    p.whichDay = DateTime::fromCivil(Zone::utc(), 2024, 6, 1);
    p.content = QStringLiteral("Run");
    EXPECT_EQ(p.toString(), QStringLiteral("PTask(uuid: null, planPk: 00000000-0000-0000-0000-000000000002, "
                                           "link: null, whichDay: 2024-06-01T00:00:00.000Z, timezone: null, seq: 0, "
                                           "startTime: null, content: Run, deleted: false, abandoned: false, "
                                           "changed: false)"));

    PlanCatg c;
    c.name = QStringLiteral("Health");
    // Inserted as b then a, but expected as {a: 1, b: 2}: the text lists variables by key and not
    // in the order given.
    c.variables = {{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a"), QStringLiteral("1")}};
    EXPECT_EQ(c.toString(),
              QStringLiteral("PlanCatg(uuid: 00000000-0000-0000-0000-000000000000, name: Health, desc: , seq: 0, "
                             "closed: false, deleted: false, planPack: null, variables: {a: 1, b: 2}, "
                             "sync: SyncModel(version: 0, syncStatus: SyncStatus.pending, lastModifiedBy: , "
                             "enableSync: true))"));
}

// Two tasks built separately must be equal and share a hash under both qHash and std::hash. After
// that, each row changes one detail and must break equality.
TEST_F(TaskRecords, EqualityCoversEveryField)
{
    const Task a = fullTask();
    const Task b = fullTask();
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<Task>{}(a), std::hash<Task>{}(b));

    struct Case
    {
        const char *what;
        std::function<void(Task &)> change;
    };
    // The zone row moves the start time to UTC without changing its instant, so equality must look
    // at the zone as well as the moment. Rows using -> need the sample to have those optional
    // fields set.
    const Case cases[] = {
        {"tag order",
         [](Task &t) {
             t.tag = {QStringLiteral("weekly"), QStringLiteral("work")};
         }},
        {"updatedAt alone", [](Task &t) { t.updatedAt = t.updatedAt->addMicros(1); }},
        {"same instant, other zone", [](Task &t) { t.startTime = t.startTime->toUtc(); }},
        {"credential", [](Task &t) { t.assign.auth = Secret{QStringLiteral("other")}; }},
        {"nested link", [](Task &t) { t.link.pgReason = PgReason::proposed; }},
        {"sync version", [](Task &t) { t.sync.version += 1; }},
        {"style colour", [](Task &t) { t.style->color = absent; }},
        {"notification id", [](Task &t) { t.notificationId = absent; }},
    };
    for (const Case &c : cases)
        EXPECT_NE(a, a.copyWith(c.change)) << c.what;

    // Assignment data maps holding the same entries in another order are equal and hash alike.
    const Task reordered = a.copyWith([](Task &t) { t.assign.data = js(R"({"z":[1,{"q":1,"p":2}],"k":"v"})"); });
    const Task reordered2 = a.copyWith([](Task &t) { t.assign.data = js(R"({"k":"v","z":[1,{"p":2,"q":1}]})"); });
    EXPECT_EQ(reordered, reordered2);
    EXPECT_EQ(qHash(reordered), qHash(reordered2));
    // Four tasks go in and two remain: a with b, and the reordered pair. This fails if equal tasks
    // hash differently, as the set would then keep duplicates.
    EXPECT_EQ((QSet<Task>{a, b, reordered, reordered2}).size(), 2);
}

// Without a change function a copy equals its source; with one, only the fields it touches differ.
TEST_F(TaskRecords, CopiesKeepOrClearFields)
{
    const Task a = fullTask();
    const Task same = a.copyWith();
    EXPECT_EQ(same, a);
    EXPECT_NE(&same, &a);

    const Task cleared = a.copyWith([](Task &t) { t.completedAt = absent; });
    EXPECT_FALSE(cleared.completedAt.has_value());
    EXPECT_EQ(cleared.content, a.content);
    EXPECT_EQ(cleared.tag, a.tag);

    // A copy shares its lists with the original until it changes them, and never changes the original.
    Task grown = a.copyWith([](Task &t) { t.tag << QStringLiteral("extra"); });
    EXPECT_EQ(grown.tag.size(), 3);
    EXPECT_EQ(a.tag.size(), 2);
    // Compares against a newly built sample, so a change to any compared field of the original is
    // caught, not just one to its tags.
    EXPECT_EQ(a, fullTask());
}

// A potential task without a link writes null for it, and a set link is nested as a map.
TEST_F(TaskRecords, PotentialTaskAndCategoryJson)
{
    PTask p;
    p.uuid = idOf(5);
    p.planPk = idOf(2);
    p.whichDay = DateTime::fromCivil(Zone::utc(), 2024, 6, 1);
    p.seq = 7;
    p.startTime = DateTime::fromCivil(Zone::utc(), 2024, 6, 1, 7, 0);
    p.content = QStringLiteral("Run");
    p.abandoned = true;
    EXPECT_EQ(dumpJson(p.toJson()),
              QStringLiteral(R"({"uuid":"AAAAAAAAAAAAAAAAAAAABQ==","planPk":"AAAAAAAAAAAAAAAAAAAAAg==","link":null,)"
                             R"("whichDay":"2024-06-01T00:00:00.000Z","timezone":null,"seq":7,)"
                             R"("startTime":"2024-06-01T07:00:00.000Z","content":"Run","deleted":false,)"
                             R"("abandoned":true,"changed":false})"));
    p.link = LinkModel{idOf(1), std::nullopt, PgReason::proposed};
    // Building a Json straight from the record must give the same form as calling toJson, so
    // records can be placed inside larger JSON values.
    EXPECT_EQ(dumpJson(Json(p)["link"]),
              QStringLiteral(R"({"parent_id":"AAAAAAAAAAAAAAAAAAAAAQ==","progress_id":null,"pg_reason":"proposed"})"));

    PlanCatg c;
    c.uuid = idOf(6);
    c.name = QStringLiteral("Health");
    c.desc = QStringLiteral("Body");
    c.seq = 1024;
    c.planPack = idOf(7);
    // The quotes in the value test double escaping. Variables are written as a text that itself
    // holds JSON, so a quote is escaped once inside that text and again when the text is written,
    // ending as three backslashes and a quote.
    c.variables = {{QStringLiteral("goal"), QStringLiteral("10 \"km\"")}};
    EXPECT_EQ(dumpJson(c.toJson()),
              QStringLiteral(R"({"uuid":"AAAAAAAAAAAAAAAAAAAABg==","name":"Health","desc":"Body","seq":1024,)"
                             R"("closed":false,"deleted":false,"plan_pack_id":"AAAAAAAAAAAAAAAAAAAABw==",)"
                             R"("variables_json":"{\"goal\":\"10 \\\"km\\\"\"}",)"
                             R"("sync":{"version":0,"syncStatus":"pending","lastModifiedBy":"","enableSync":true}})"));
    // With no variables the field is still a text holding an empty map, neither null nor a nested
    // map.
    EXPECT_EQ(dumpJson(PlanCatg{}.toJson()["variables_json"]), QStringLiteral(R"("{}")"));

    PlanCatg d = c;
    // Assigns a separately built container with the same entries, so equality and the hash must
    // depend on content and not on shared storage.
    d.variables = {{QStringLiteral("goal"), QStringLiteral("10 \"km\"")}};
    EXPECT_EQ(c, d);
    EXPECT_EQ(qHash(c), qHash(d));
    EXPECT_NE(c, d.copyWith([](PlanCatg &r) { r.planPack = absent; }));
}

// A new task has no ids at all, in contrast to one read from JSON, which gets zero ids.
TEST_F(TaskRecords, CreateSetsTheDefaultsOfANewTask)
{
    const DateTime day = DateTime::fromCivil(Zone::local(), 2024, 5, 1);
    const Task t = Task::create(day);
    EXPECT_FALSE(t.uuid.has_value());
    EXPECT_FALSE(t.planPk.has_value());
    EXPECT_EQ(t.date, day);
    EXPECT_EQ(t.content, QString());
    EXPECT_FALSE(t.startTime.has_value());
    EXPECT_FALSE(t.timezone.has_value());
    EXPECT_FALSE(t.style.has_value());
    EXPECT_EQ(t.link, LinkModel{});
    EXPECT_EQ(t.scheduledTs, 0);
    EXPECT_EQ(t.assign, Assign{});
    EXPECT_EQ(t.seq, 0);
    EXPECT_FALSE(t.done);
    EXPECT_FALSE(t.deleted);
    EXPECT_FALSE(t.completedAt.has_value());
    EXPECT_FALSE(t.updatedAt.has_value());
    // The placeholder creation time is the start of year 0 in UTC. It is not the current time, nor
    // the 1970 epoch of a default-constructed task.
    EXPECT_EQ(t.createdAt, DateTime::fromCivil(Zone::utc(), 0, 1, 1));
    EXPECT_TRUE(t.tag.isEmpty());
    EXPECT_FALSE(t.notificationId.has_value());
    EXPECT_EQ(t.sync, SyncModel{});
    TaskCreateOptions unsynced;
    unsynced.enableSync = false;
    EXPECT_FALSE(Task::create(std::nullopt, unsynced).sync.enableSync);
}

// A reason only makes sense beside a real progress id. With an id and no reason the result is
// proposed, a given reason is kept, and without an id the reason is dropped.
TEST_F(TaskRecords, CreateGivesAProgressLinkItsReason)
{
    struct Case
    {
        std::optional<Uuid> progress;
        std::optional<PgReason> reason;
        std::optional<PgReason> expected;
    };
    const Case cases[] = {
        {idOf(7), std::nullopt, PgReason::proposed},
        {idOf(7), PgReason::planned, PgReason::planned},
        {std::nullopt, PgReason::planned, std::nullopt},
        // The zero id is no progress record.
        {Uuid(), PgReason::planned, std::nullopt},
    };
    for (const Case &c : cases) {
        TaskCreateOptions options;
        options.parentId = idOf(3);
        options.progressId = c.progress;
        options.pgReason = c.reason;
        const Task t = Task::create(std::nullopt, options);
        EXPECT_EQ(t.link.pgReason, c.expected);
        // The progress id is stored as given, so a zero id stays zero and is not turned into
        // absent, even though its reason is removed.
        EXPECT_EQ(t.link.progressId, c.progress);
        EXPECT_EQ(t.link.parentId, idOf(3));
    }
}

// Reading gives an empty result instead of an error for anything that is not a full reference, so
// a plain description can be tried as one. Source and name must be non-empty texts and the id must
// be in the hyphenated form; the base64 row is refused.
TEST(SourceRefJson, OnlyCompleteReferences)
{
    const QString canonical = QStringLiteral("0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b");
    struct Case
    {
        Json value;
        bool isRef;
    };
    const Case cases[] = {
        {Json{{"source", "clipping"}, {"name", "Reading list"}, {"id", canonical.toStdString()}}, true},
        {Json{{"source", "clipping"}, {"name", ""}, {"id", canonical.toStdString()}}, false},
        {Json{{"source", ""}, {"name", "n"}, {"id", canonical.toStdString()}}, false},
        {Json{{"source", "clipping"}, {"name", "n"}, {"id", "AAAAAAAAAAAAAAAAAAAAAA=="}}, false},
        {Json{{"source", "clipping"}, {"name", "n"}}, false},
        {Json{{"source", 1}, {"name", "n"}, {"id", canonical.toStdString()}}, false},
        {Json("a plain description"), false},
        {Json::array({"a", "b"}), false},
        {Json(nullptr), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SourceRef::fromJson(c.value).has_value(), c.isRef) << c.value.dump();
    // Uses the first row, the only one expected to give a reference; the dereferences below depend
    // on it.
    const auto ref = SourceRef::fromJson(cases[0].value);
    EXPECT_EQ(ref->id.toCanonicalText(), canonical);
    EXPECT_EQ(ref->toString(),
              QStringLiteral("SourceRef(source: clipping, name: Reading list, id: ") + canonical + QLatin1Char(')'));
}
