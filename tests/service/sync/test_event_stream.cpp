/*
 * Runs the event listener of SyncApiClient against a local fake server and checks which handlers
 * run, how long it waits between attempts and what ends it. Waits go to a ManualScheduler, so a
 * test reads the delay it asked for and lets it pass with runNext instead of sleeping. Network
 * steps are awaited with spinUntil. The client, its token callbacks and the handlers use state of
 * the fixture, so a listener has to end before its test does.
 */
#include "service/sync/sync_api_client.h"

#include "platform/errors.h"
#include "support/fake_sync_server.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>
#include <memory>

using namespace zmk;
using namespace zmk::sync;
using namespace std::chrono_literals;
using zmk::test::FakeSyncServer;
using zmk::test::spinUntil;

namespace {

// The token the client holds; a refresh replaces it.
struct Tokens
{
    QString current = QStringLiteral("tok-ana");
    // The same token as the accepted one, so a test only has to spoil current to get a refusal
    // that a refresh cures.
    QString afterRefresh = QStringLiteral("tok-ana");
    int refreshes = 0;
};

class EventStream : public ::testing::Test
{
protected:
    EventStream() { server.acceptToken("tok-ana", "ana"); }

    std::shared_ptr<SyncApiClient> clientOn(const QUrl &url)
    {
        net::BearerTokens bearer;
        // The callbacks share the Tokens object, so a change a test makes later is seen by a
        // client that already exists. Captures belong to the lambda object and not to the
        // coroutine's frame; both bodies read them before any suspension.
        bearer.current = [tokens = tokens]() -> QCoro::Task<std::optional<QString>> {
            const QString held = tokens->current;
            co_return held;
        };
        bearer.refresh = [tokens = tokens]() -> QCoro::Task<std::optional<QString>> {
            ++tokens->refreshes;
            tokens->current = tokens->afterRefresh;
            const QString fresh = tokens->current;
            co_return fresh;
        };
        return SyncApiClient::create(url.toString(), QStringLiteral("client-a"), QStringLiteral("zelmarik"),
                                     std::move(bearer), SyncApiClient::Options{&scheduler, nullptr});
    }

    // Starts the listener, which counts the events it was given.
    void listen(const std::shared_ptr<SyncApiClient> &client)
    {
        // The first handler is the one for force_full_download, the second the one for
        // sync_required. The returned task is not kept, so the end of the listener is seen through
        // hasListener().
        client->listenEvents(
            [this](std::shared_ptr<SyncApiClient>) -> QCoro::Task<void> {
                ++forced;
                co_return;
            },
            [this](std::shared_ptr<SyncApiClient>) -> QCoro::Task<void> {
                ++required;
                co_return;
            });
    }
    // Closes the client and lets its listener end, so that nothing is left waiting when the test ends.
    void closeAndWait(const std::shared_ptr<SyncApiClient> &client)
    {
        client->close();
        EXPECT_TRUE(spinUntil([&] {
            // The listener may be sitting in a wait between two attempts, which ends only when the
            // scheduler runs it; close() alone would leave it there.
            scheduler.runNext();
            return !client->hasListener();
        }));
    }
    bool connected(int streams = 1)
    {
        // This is the server's side only. The client may not have seen the answer yet, so tests
        // that need that wait for isListening() too.
        return spinUntil([&] { return server.streamsOpened() >= streams; });
    }

    FakeSyncServer server;
    ManualScheduler scheduler;
    std::shared_ptr<Tokens> tokens = std::make_shared<Tokens>();
    int required = 0;
    int forced = 0;
};

} // namespace

TEST(EventNameReader, ReadsNamesFromLinesInAnyCutAndRefusesBytesThatAreNoText)
{
    struct Case
    {
        const char *what;
        std::vector<std::string> chunks;
        QStringList names;
    };
    const Case cases[] = {
        {"a blank after the colon", {"event: sync_required\n\n"}, {"sync_required"}},
        {"no blank", {"event:sync_required\n\n"}, {"sync_required"}},
        {"a data line between", {"event: sync_required\ndata: {\"a\":1}\n\n"}, {"sync_required"}},
        {"a later name replaces", {"event: other\nevent: sync_required\n\n"}, {"sync_required"}},
        {"blank lines alone", {"\n\n: comment\n\n"}, {}},
        {"CR LF line ends", {"event: sync_required\r\n\r\nevent: force_full_download\r\n\r\n"},
         {"sync_required", "force_full_download"}},
        {"a line cut across chunks", {"event: sync_req", "uired\n", "\n"}, {"sync_required"}},
        {"an event left open at the end", {"event: sync_required\n"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new reader for each case, since it keeps the unfinished line and the open event
        // between calls. In the cut case the first two chunks give no name and the third, the
        // blank line, gives sync_required.
        EventNameReader reader;
        QStringList names;
        for (const std::string &chunk : c.chunks)
            names << reader.readEventNames(QByteArray::fromStdString(chunk));
        EXPECT_EQ(names, c.names);
    }
    EventNameReader reader;
    EXPECT_THROW(reader.readEventNames(QByteArray("event: \xff\xfe\n\n")), FormatError);
}

TEST_F(EventStream, EachEventOfTheStreamRunsItsHandlerInOrder)
{
    const auto client = clientOn(server.url());
    listen(client);
    ASSERT_TRUE(connected());
    EXPECT_TRUE(spinUntil([&] { return client->isListening(); }));
    EXPECT_TRUE(client->hasListener());

    server.sendEvents({"event: sync_required\n\n", "event: other\nevent: sync_required\ndata: x\n\n", "\n\n",
                       "event: force_full_download\r\n\r\n", "event: sync_", "required\r\n", "\r\n", "event: ",
                       "unknown\n\n", "event: sync_required\n\n"});
    // The four are the first event, the one that replaces "other", the one cut into three chunks
    // and the last. As the last comes after force_full_download and the unknown name, those have
    // been read by then.
    ASSERT_TRUE(spinUntil([&] { return required == 4; }));
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(server.countOf("GET", "/v1/events/"), 1);
    const test::FakeHttpServer::Seen seen = server.http().requests().back();
    EXPECT_EQ(seen.header("Client-Id"), "client-a");
    EXPECT_EQ(seen.header("Authorization"), "Bearer tok-ana");
    closeAndWait(client);
}

TEST_F(EventStream, FailedAttemptsWaitLongerUpTo30sAndAConnectedStreamResetsTheWait)
{
    const auto client = clientOn(test::refusingUrl());
    listen(client);
    std::vector<std::chrono::milliseconds> waits;
    for (int attempt = 0; attempt < 7; ++attempt) {
        ASSERT_TRUE(spinUntil([&] { return scheduler.pendingCount() == 1; }));
        // The delay is read before runNext, which lets the wait pass and so starts the next
        // attempt.
        waits.push_back(scheduler.pendingDelays().front());
        scheduler.runNext();
    }
    // The wait doubles from 1 s; after 16 s it would be 32 s and is held at 30 s.
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{1s, 2s, 4s, 8s, 16s, 30s, 30s}));
    client->close();
    // An eighth attempt may be under way at this point: it either ends with the close or leaves
    // one more wait, which runNext lets pass. The scheduler must be empty before the second client
    // uses it, as the counts below expect a single wait.
    ASSERT_TRUE(spinUntil([&] { return scheduler.pendingCount() == 1 || !client->hasListener(); }));
    scheduler.runNext();
    EXPECT_FALSE(client->hasListener()) << "a closed client stops";

    // Against the server: two refusals, then a stream that ends.
    server.failNext("GET", "/v1/events/", 503, R"({"detail":"busy"})", 2);
    const auto live = clientOn(server.url());
    listen(live);
    for (const auto expected : {1s, 2s}) {
        ASSERT_TRUE(spinUntil([&] { return scheduler.pendingCount() == 1; }));
        EXPECT_EQ(scheduler.pendingDelays().front(), expected);
        scheduler.runNext();
    }
    ASSERT_TRUE(connected());
    ASSERT_TRUE(spinUntil([&] { return live->isListening(); }));
    server.endStreams();
    ASSERT_TRUE(spinUntil([&] { return scheduler.pendingCount() == 1; }));
    // Without the reset this third wait would be 4 s.
    EXPECT_EQ(scheduler.pendingDelays().front(), 1s);
    // isListening() is true only while a stream is connected, while hasListener() stays true
    // through the waits between attempts.
    EXPECT_FALSE(live->isListening());
    EXPECT_TRUE(live->hasListener());
    closeAndWait(live);
}

TEST_F(EventStream, ServerShutdownStopsTheListenerForGood)
{
    const auto client = clientOn(server.url());
    bool ended = false;
    auto run = [&]() -> QCoro::Task<void> {
        co_await client->listenEvents({}, {});
        ended = true;
    };
    auto running = run();
    ASSERT_TRUE(connected());
    // The second event follows the shutdown at once and must not keep the listener going.
    server.sendEvents({"event: server_shutdown\n\n", "event: sync_required\n\n"});
    ASSERT_TRUE(spinUntil([&] { return ended; }));
    EXPECT_TRUE(client->isClosed());
    EXPECT_FALSE(client->isListening());
    EXPECT_FALSE(client->hasListener());
    EXPECT_EQ(scheduler.pendingCount(), 0) << "no reconnect";
    EXPECT_EQ(server.streamsOpened(), 1);
}

TEST_F(EventStream, ClosingTheClientEndsAnOpenStreamAtOnce)
{
    const auto client = clientOn(server.url());
    listen(client);
    ASSERT_TRUE(connected());
    ASSERT_TRUE(spinUntil([&] { return client->isListening(); }));
    client->close();
    // No runNext here, unlike closeAndWait: an open stream has to end by the close itself, without
    // a scheduled wait.
    ASSERT_TRUE(spinUntil([&] { return !client->hasListener(); }));
    server.sendEvents({"event: sync_required\n\n"});
    EXPECT_EQ(required, 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(EventStream, A401RefreshesTheTokenWithoutRepeatingTheRequest)
{
    tokens->current = QStringLiteral("expired");
    const auto client = clientOn(server.url());
    listen(client);
    // The wait is queued once the 401 has been handled, so the refresh is already counted. The
    // refused attempt ends there, and the new token is first used by the next scheduled one.
    ASSERT_TRUE(spinUntil([&] { return scheduler.pendingCount() == 1; }));
    EXPECT_EQ(tokens->refreshes, 1);
    EXPECT_EQ(server.countOf("GET", "/v1/events/"), 1) << "not repeated by the refresh";
    EXPECT_EQ(server.streamsOpened(), 0);

    // The next attempt carries the new token.
    scheduler.runNext();
    ASSERT_TRUE(connected());
    EXPECT_EQ(server.countOf("GET", "/v1/events/"), 2);
    EXPECT_EQ(tokens->refreshes, 1);
    closeAndWait(client);
}
