/*
 * Runs the sync engine against a fake HTTP server with a clock that stands still and schedulers
 * worked by hand, so debounce, spacing and skip rules are checked to the millisecond without
 * sleeping. Requests go through requestSync, whose runner waits 800 ms, runs a cycle and then
 * waits out a spacing of 3000 ms; runCycle is called directly where those waits do not matter.
 * Results are read from the returned optional, the collected log, the connection state and the
 * preferences. Clock and scheduler know nothing of each other, so a test that ends a wait must
 * move both, in the order pass() keeps.
 */
#include "service/sync/sync_engine.h"

#include "database/day_records.h"
#include "platform/logger.h"

#include "database/db_fixture.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "support/fake_sync_server.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::sync;
using namespace std::chrono_literals;
using zmk::test::FakeSyncServer;

namespace {

// Milliseconds since the epoch at which the clock of each test begins; FakeClock counts
// microseconds, hence the factors of 1000 further down.
constexpr qint64 startMillis = 1'750'000'000'000;
// Ten billion ms (about 116 days) before startMillis, so the tasks put in at startMillis - 1000
// are newer than the device's last upload.
constexpr qint64 lastUpload = 1'740'000'000'000;

// Used for both callbacks of BearerTokens; its text has to match the one the fixture's constructor
// tells the server to accept for user ana.
QCoro::Task<std::optional<QString>> token()
{
    co_return QStringLiteral("tok-ana");
}

// One registered device whose engine waits on a manual scheduler while the clock stands still until moved.
class SyncRunner : public DatabaseTest
{
protected:
    SyncRunner() : m_scope(clock)
    {
        server.acceptToken("tok-ana", "ana");
        // The sink keeps the records, so tests can count messages and read the times at which they
        // were logged.
        logger->addSink(logs);
    }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The id is the one clientOn gives its clients, so the device row and the requests speak
        // of the same device.
        test::registerDevice(*m_db, QStringLiteral("client-a"), lastUpload);
        engine = std::make_shared<SyncEngine>(prefs, *m_db, state, nullptr, logger, scheduler);
        client = clientOn(server.url());
    }

    // Makes a client with the fixture's identity and tokens for any address, so one engine can be
    // handed a client that reaches the server or one that is refused.
    std::shared_ptr<SyncApiClient> clientOn(const QUrl &url)
    {
        return SyncApiClient::create(url.toString(), QStringLiteral("client-a"), QStringLiteral("zelmarik"),
                                     net::BearerTokens{&token, &token}, SyncApiClient::Options{nullptr, logger});
    }

    // Lets a wait of `delay` pass: once the engine waits for it, the clock moves on by it and the wait ends.
    void pass(std::chrono::milliseconds delay)
    {
        // ASSERT_TRUE returns from this helper only: if the wait never turns up, the clock stays
        // put and nothing is run, but the calling test goes on with its next line.
        ASSERT_TRUE(test::spinUntilPending(scheduler, delay)) << delay.count();
        // The clock moves before the wait ends, so whatever the scheduler resumes already reads
        // the later time. After pass(800ms) a cycle logs its start at startMillis + 800, not at
        // startMillis.
        clock.advanceMicros(delay.count() * 1000);
        scheduler.runNextWithDelay(delay);
    }
    // The cycle that began ends (the runner then waits for the spacing).
    void finishCycle() { ASSERT_TRUE(test::spinUntil([&] { return !engine->inFlight(); })); }

    // Must be declared before m_scope, which is built from it; members are built in order of
    // declaration and destroyed in reverse, so the clock also outlives its scope.
    FakeClock clock{startMillis * 1000};
    ScopedClock m_scope;
    FakeSyncServer server;
    ManualScheduler scheduler;
    ManualScheduler stateScheduler; // the return to idle, apart from the runner's waits
    SyncConnectionState state{stateScheduler};
    std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    std::shared_ptr<test::LogList> logs = std::make_shared<test::LogList>();
    std::shared_ptr<SyncEngine> engine;
    std::shared_ptr<SyncApiClient> client;
};

} // namespace

// The clock does not move while the cycle runs, so start and end fall on the same instant and the
// wait that follows is the full 3000 ms.
TEST_F(SyncRunner, OneRequestGivesOneCycle800MsLaterAndTheRunnerEnds3sAfterItBegan)
{
    engine->requestSync(client);
    EXPECT_TRUE(engine->runnerActive());
    // The wait is queued before requestSync returns, so no spinning is needed to see it.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<std::chrono::milliseconds>{800ms});
    EXPECT_EQ(logs->count(QStringLiteral("Sync start")), 0);

    pass(800ms);
    finishCycle();
    EXPECT_EQ(logs->timesOf(QStringLiteral("Sync start")), QList<qint64>{startMillis + 800});
    EXPECT_EQ(logs->count(QStringLiteral("Sync success")), 1);
    EXPECT_EQ(server.downloadQueries().size(), 1u);
    EXPECT_EQ(state.runState(), SyncRunState::completed);

    pass(3000ms);
    EXPECT_FALSE(engine->runnerActive());
    // With no request made during the cycle or the spacing, the runner queues nothing more.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(logs->count(QStringLiteral("Sync start")), 1);
}

// The first request opens the debounce; the nine that arrive while it is pending do not simply
// merge into the coming cycle but together ask for one more.
TEST_F(SyncRunner, TenRequestsWithin100MsGiveTwoCyclesTheSecondAtLeast3800MsAfterTheFirst)
{
    for (int i = 0; i < 10; ++i) {
        engine->requestSync(client);
        clock.advanceMicros(10'000);
    }
    pass(800ms);
    finishCycle();
    pass(3000ms);
    pass(800ms);
    finishCycle();
    pass(3000ms);
    EXPECT_FALSE(engine->runnerActive());

    const QList<qint64> starts = logs->timesOf(QStringLiteral("Sync start"));
    ASSERT_EQ(starts.size(), 2);
    // Ten steps of 10 ms and the debounce put the first start at startMillis + 900. The spacing of
    // 3000 ms and a second debounce of 800 ms put the next at startMillis + 4700, which is 3800
    // later.
    EXPECT_GE(starts[1] - starts[0], 3800);
    EXPECT_EQ(server.downloadQueries().size(), 2u);
}

TEST_F(SyncRunner, ARequestDuringACycleGivesOneMoreCycleAfterTheSpacingAndTheDebounce)
{
    // Holds the download at the server until openGate(), which keeps the cycle in flight for as
    // long as the test needs.
    server.failNext("GET", "/v1/sync/delta", FakeSyncServer::Failure{0, {}, true, false});
    engine->requestSync(client);
    pass(800ms);
    // Once the GET has arrived the cycle is certain to be within its download, so the requests
    // below fall inside it and not before it.
    ASSERT_TRUE(test::spinUntil([&] { return server.countOf("GET", "/v1/sync/delta") == 1; }));
    ASSERT_TRUE(engine->inFlight());
    engine->requestSync(client);
    // Two requests during one cycle still leave a single follow-up: what is kept is that a sync is
    // wanted, not how often it was asked for.
    engine->requestSync(client);
    EXPECT_TRUE(engine->syncWanted());

    // A direct run meanwhile is skipped.
    EXPECT_FALSE(test::waitFor(engine->runCycle(client)).has_value());
    EXPECT_EQ(logs->count(QStringLiteral("Skip sync: in flight")), 1);

    server.openGate();
    finishCycle();
    pass(3000ms);
    pass(800ms);
    finishCycle();
    pass(3000ms);
    const QList<qint64> starts = logs->timesOf(QStringLiteral("Sync start"));
    // Three requests and one direct run make two cycles in all.
    ASSERT_EQ(starts.size(), 2);
    EXPECT_GE(starts[1], starts[0] + 3800);
    EXPECT_FALSE(engine->runnerActive());
}

// A direct run has no debounce but keeps the spacing, counted from the last start. At 2999 ms it
// is skipped and at exactly 3000 ms it runs, so the limit itself is allowed. The skipped call does
// not begin a new spacing, or the third call, 1 ms after it, would be skipped too.
TEST_F(SyncRunner, ADirectRunWithin3sOfTheLastStartIsTooFrequent)
{
    ASSERT_TRUE(test::waitFor(engine->runCycle(client)).has_value());
    clock.advanceMicros(2'999'000);
    EXPECT_FALSE(test::waitFor(engine->runCycle(client)).has_value());
    EXPECT_EQ(logs->count(QStringLiteral("Skip sync: too frequent")), 1);
    clock.advanceMicros(1'000);
    EXPECT_TRUE(test::waitFor(engine->runCycle(client)).has_value());
    EXPECT_EQ(logs->count(QStringLiteral("Sync start")), 2);
}

TEST_F(SyncRunner, AServerMarkedUnreachableIsTriedAtMostOncePer30s)
{
    struct Case
    {
        const char *what;
        // Age of the last check in ms; without a value the key is left out of the preferences.
        std::optional<qint64> checkAgeMs;
        bool runs;
    };
    const Case cases[] = {
        {"checked 20 s ago", 20'000, false},
        {"checked 31 s ago", 31'000, true},
        {"never checked", std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clock.advanceMicros(10'000'000); // past the spacing of the previous case
        const qint64 now = clock.nowMillis();
        // Set anew in each round, because a round that runs leaves the flag at true.
        prefs->setBool(reachkeys::reachable, false);
        prefs->remove(reachkeys::lastCheckAt);
        if (c.checkAgeMs)
            prefs->setInt(reachkeys::lastCheckAt, now - *c.checkAgeMs);
        // The rounds share one log, so a skip shows as one more message than before the call.
        const int skippedBefore = logs->count(QStringLiteral("Skip sync: server unreachable"));

        const std::optional<SyncCycleResult> result = test::waitFor(engine->runCycle(client));
        EXPECT_EQ(result.has_value(), c.runs);
        if (c.runs) {
            EXPECT_EQ(prefs->getInt(reachkeys::lastCheckAt), now);
            EXPECT_EQ(prefs->getBool(reachkeys::reachable), true) << "a successful cycle marks it reachable";
        } else {
            EXPECT_EQ(logs->count(QStringLiteral("Skip sync: server unreachable")), skippedBefore + 1);
            // A skip leaves the old check time alone. If it were renewed, frequent calls would
            // keep putting off the next try. The dereference holds because the one case that does
            // not run has an age.
            EXPECT_EQ(prefs->getInt(reachkeys::lastCheckAt), now - *c.checkAgeMs);
        }
    }
}

TEST_F(SyncRunner, AFailedUploadNeverStartsTheDownload)
{
    test::putPendingTask(*m_db, 6, QStringLiteral("Call Ana"), startMillis - 1000);
    server.failNext("POST", "/v1/sync/delta", 500, R"({"detail":"boom"})");

    const std::optional<SyncCycleResult> result = test::waitFor(engine->runCycle(client));
    // A cycle that ran and failed still gives a result; an empty optional means that the cycle was
    // skipped.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->upload.success);
    // The message is the "detail" text from the body of the 500 answer.
    EXPECT_EQ(result->upload.msg, QStringLiteral("boom"));
    EXPECT_FALSE(result->download.success);
    EXPECT_EQ(result->download.msg, QStringLiteral("Because upload failed, download won't start."));
    EXPECT_TRUE(server.downloadQueries().empty()) << "no GET";
    EXPECT_EQ(logs->count(QStringLiteral("upload failed")), 1);
    EXPECT_EQ(state.runState(), SyncRunState::failed);
    EXPECT_FALSE(engine->inFlight());
    EXPECT_EQ(prefs->getBool(reachkeys::reachable), std::nullopt) << "a refusal is no network failure";
}

TEST_F(SyncRunner, AConnectionErrorMarksTheServerUnreachableAndALaterSuccessReachable)
{
    test::putPendingTask(*m_db, 6, QStringLiteral("Call Ana"), startMillis - 1000);
    // The engine stays the same and just the client differs, so what the failure leaves in the
    // preferences bears on the later runs.
    const std::shared_ptr<SyncApiClient> offline = clientOn(test::refusingUrl());

    const std::optional<SyncCycleResult> failed = test::waitFor(engine->runCycle(offline));
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->upload.success);
    EXPECT_EQ(prefs->getBool(reachkeys::reachable), false);
    EXPECT_EQ(state.status(), SyncConnectionStatus::disconnected);

    // Within 30 s of the check the server is left alone; after them it is tried again.
    prefs->setInt(reachkeys::lastCheckAt, clock.nowMillis());
    // 5 s is past the 3 s spacing, so it is the unreachable rule that skips this run. Another 26 s
    // make 31 s since the check, which is past the limit of 30.
    clock.advanceMicros(5'000'000);
    EXPECT_FALSE(test::waitFor(engine->runCycle(client)).has_value());
    clock.advanceMicros(26'000'000);
    const std::optional<SyncCycleResult> synced = test::waitFor(engine->runCycle(client));
    ASSERT_TRUE(synced.has_value());
    EXPECT_TRUE(synced->upload.success);
    EXPECT_TRUE(synced->download.success);
    EXPECT_EQ(prefs->getBool(reachkeys::reachable), true);
    EXPECT_EQ(state.status(), SyncConnectionStatus::connected);
    // The offline attempt went to another address, so this one upload is the task it left pending,
    // sent by the cycle that succeeded.
    EXPECT_EQ(server.uploads().size(), 1u);
}

// A downloaded change that cannot be read is skipped (it must not hold sync back for ever), but it is not lost
// without a word: the cycle's outcome counts it, the status keeps the count until a later run completes without
// any, and the log names each one.
TEST_F(SyncRunner, DownloadedChangesThatCannotBeReadAreCountedInTheOutcome)
{
    // The content is fine, but "x" cannot be read as a time, and that makes the whole change
    // unreadable.
    server.addChange("ana", {0, "independentTasks", "add", test::wireId(7).toStdString(),
                             {{"content", "bad time"}, {"updated_at", "x"}}, 1, "client-peer"});
    // A readable change between two bad ones; it must not turn up in the list of unreadable
    // changes.
    server.addChange("ana", {0, "planCategories", "add", test::wireId(3).toStdString(),
                             {{"name", "fine"}, {"seq", 3}}, 1, "client-peer"});
    // The number is given as the text "3", which does not pass for a whole number.
    server.addChange("ana", {0, "planCategories", "add", test::wireId(2).toStdString(),
                             {{"name", "bad seq"}, {"seq", "3"}}, 1, "client-peer"});
    const std::optional<SyncCycleResult> result = test::waitFor(engine->runCycle(client));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->download.success);
    // The comparison depends on order, and the order is not that of arrival: the category comes
    // first although the task was added to the server before it.
    EXPECT_EQ(result->unreadable,
              (QList<UnreadableChange>{{QStringLiteral("planCategories"), test::idOf(2)},
                                       {QStringLiteral("independentTasks"), test::idOf(7)}}));
    EXPECT_EQ(state.runState(), SyncRunState::completed);
    EXPECT_EQ(state.unreadableChanges(), 2);
    QStringList warnings;
    for (const LogRecord &record : logs->records)
        if (record.level == LogLevel::warning)
            warnings << record.message;
    // Both changes share one warning. The assertion also guards the index used below.
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(test::idOf(2).toCanonicalText()));
    EXPECT_TRUE(warnings[0].contains(test::idOf(7).toCanonicalText()));

    // The next run that reads everything clears the count.
    clock.advanceMicros(5'000'000);
    const std::optional<SyncCycleResult> next = test::waitFor(engine->runCycle(client));
    ASSERT_TRUE(next.has_value());
    // The bad changes are not reported a second time.
    EXPECT_TRUE(next->unreadable.isEmpty());
    EXPECT_EQ(state.unreadableChanges(), 0);
}

// A page whose change holds data nested 100,000 deep (some 600 KB) is an error of its cycle, not a crash: the cursor
// stays, nothing is written, and the page is asked for again by the next cycle.
TEST_F(SyncRunner, APageNestedTooDeepFailsItsCycleAndKeepsTheCursor)
{
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    const std::string page = R"({"success":true,"changes":[{"entity":"planCategories","operation":"add","uuid":")" +
                             test::wireId(3).toStdString() + R"(","data":{"name":)" + nested +
                             R"(},"version":1,"last_modified_by":"p"}],"next_cursor":9,"has_more":false})";
    // The status is 200, so the failure can only come from reading the body.
    server.failNext("GET", "/v1/sync/delta", 200, page);
    try {
        test::waitFor(engine->runCycle(client));
        // An unreadable page leaves runCycle as an exception, unlike a refused upload, which comes
        // back as a result.
        ADD_FAILURE() << "the cycle went through";
    } catch (const FormatError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("JSON text nests deeper than 256 levels")))
            << e.message().toStdString();
    }
    EXPECT_EQ(state.runState(), SyncRunState::failed);
    // The flag has to be cleared on the way out of an exception as well; left set, it would have
    // later runs skipped as in flight.
    EXPECT_FALSE(engine->inFlight());
    // The page offered 9 as its next cursor; the stored position is still 0.
    EXPECT_EQ(db::findDeviceByIdentity(*m_db, markerrows::syncServer)->lastDownloadAt, 0);
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT count(*) FROM plan_categories")).first().at(0).toInt64(), 0);
}

TEST_F(SyncRunner, WhilePausedRequestsAreKeptButNoCycleRuns)
{
    state.pause();
    engine->requestSync(client);
    // The wish is remembered although no runner is started and no wait is queued.
    EXPECT_TRUE(engine->syncWanted());
    EXPECT_FALSE(engine->runnerActive());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_FALSE(test::waitFor(engine->runCycle(client)).has_value());
    EXPECT_EQ(logs->count(QStringLiteral("Sync start")), 0);

    // Paused during the debounce: the runner leaves without a cycle.
    state.resume();
    engine->requestSync(client);
    state.pause();
    // Pausing does not take back a wait already queued: it is still found here, and the runner
    // notices the pause after it ends.
    pass(800ms);
    EXPECT_FALSE(engine->runnerActive());
    EXPECT_EQ(logs->count(QStringLiteral("Sync start")), 0);
}
