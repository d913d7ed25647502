/*
 * Runs the sync repository end to end against an in-process fake server, with one object per
 * simulated device holding its own database file, connection state and hand-driven scheduler. The
 * fixture signs a user in, builds the server config and keeps the devices alive until teardown.
 * Opening the same database file again with the same preferences stands for a restart of the
 * program. Debounce and retry waits pass when a test lets the scheduler run them, while network
 * traffic is awaited by spinning on a condition. Teardown closes the clients before it ends the
 * server's streams.
 */
#include "service/sync/sync_repository.h"

#include "credentials/token_test_fixture.h"
#include "database/dao.h"
#include "service/sync/trash_cleanup.h"
#include "support/fake_sync_server.h"
#include "sync_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::sync;
using namespace std::chrono_literals;
using zmk::test::FakeSyncServer;
using zmk::test::spinUntil;

namespace {

constexpr qint64 lastUpload = 1'690'000'000'000;

// One device of the test: its database file, preferences, connection state and repository.
struct SyncDevice
{
    // Opens the database but builds no repository; start() does that once the object has its final
    // place, because the repository is handed this object's own database, state and scheduler.
    SyncDevice(const QString &path, std::shared_ptr<PreferencesStore> preferences)
        : db(db::AppDatabase::withPath(path)), prefs(std::move(preferences))
    {
    }
    void start()
    {
        repository = std::make_shared<SyncRepository>(*db, prefs, state, scheduler);
        repository->init();
    }
    // Runs the engine's debounce waits as they come, until `done` holds.
    bool syncUntil(const std::function<bool()> &done)
    {
        // Each poll releases at most one debounce wait before it asks `done`, so a sync that
        // queues a further debounce is carried on by the next poll.
        return spinUntil([&] {
            scheduler.runNextWithDelay(syncDebounce);
            return done();
        });
    }
    // Lets the runner end: its spacing wait passes.
    void settle()
    {
        // Ten rounds are the upper bound, so a runner that keeps finding work cannot hang the
        // teardown. A device that never got an engine skips the loop.
        for (int i = 0; i < 10 && repository->engine() && repository->engine()->runnerActive(); ++i) {
            // Requests under way finish first, because the spacing wait is scheduled around them;
            // then the spacing wait and any debounce left behind are let through.
            spinUntil([&] { return !repository->engine()->inFlight(); });
            scheduler.runNextWithDelay(syncSpacing);
            scheduler.runNextWithDelay(syncDebounce);
        }
    }

    std::unique_ptr<db::AppDatabase> db;
    std::shared_ptr<PreferencesStore> prefs;
    ManualScheduler scheduler;
    // Must stay above `state`, which is constructed with it.
    ManualScheduler stateScheduler;
    SyncConnectionState state{stateScheduler};
    // Declared last so that it is destroyed first, before the state, scheduler and database it was
    // built on.
    std::shared_ptr<SyncRepository> repository;
};

class SyncRepositoryTest : public test::TokenFixture
{
protected:
    // The fake server asks the account fixture about each token it gets, so both sides agree on
    // who is signed in. The lambda runs at request time and needs the fixture to be alive then.
    SyncRepositoryTest()
        : server([this](const std::string &token) { return account.userOfGoodAccess(token); })
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storeSignedIn();
        tokens = repository();
        config.syncServerUrl = server.url().toString();
        config.syncServerAppId = QStringLiteral("zelmarik");
        config.accountServerUrl = account.url().toString();
    }
    // Order matters: the runners come to rest, each client is closed and its listener seen to end,
    // and then the server drops its streams.
    void TearDown() override
    {
        for (const auto &d : devices) {
            d->settle();
            // There is no client when connecting was refused or the device was removed, so both
            // the repository and its client are checked.
            if (const std::shared_ptr<SyncApiClient> client = d->repository ? d->repository->apiClient() : nullptr) {
                client->close();
                spinUntil([&] { return !client->hasListener(); });
            }
        }
        server.endStreams();
        // The condition is never true, so this spins for the whole limit and lets events that are
        // still queued be delivered while the fixture exists.
        spinUntil([] { return false; }, 50);
    }

    // Without a store of its own the device shares the fixture's preferences. The returned
    // reference stays valid when more devices are added, since the vector moves pointers and not
    // the devices.
    SyncDevice &device(const char *file, std::shared_ptr<PreferencesStore> preferences = {})
    {
        devices.push_back(std::make_unique<SyncDevice>(dir.filePath(QString::fromLatin1(file)),
                                                       preferences ? preferences : prefs));
        devices.back()->start();
        return *devices.back();
    }
    // A device that registered and connected, with its markers set so that its cycles sync.
    SyncDevice &enabledDevice(const char *file, std::shared_ptr<PreferencesStore> preferences = {})
    {
        SyncDevice &d = device(file, std::move(preferences));
        const QString id = test::waitFor(d.repository->enableThisDevice(config, tokens));
        // Both markers are written after enabling, straight into the database, so the cycles start
        // from known points: uploads from `lastUpload`, downloads from 0.
        d.db->serverDao().setLastUploadAt(markerrows::me, lastUpload);
        d.db->serverDao().setLastDownloadAt(markerrows::syncServer, 0);
        test::setSyncServerAppId(*d.db, config.syncServerAppId);
        EXPECT_FALSE(id.isEmpty());
        return d;
    }
    // Waits for the task and turns its exception into the text describeError gives. A task that
    // succeeds yields a marker text instead, so a comparison with an expected error fails
    // readably.
    template<typename T> QString failureOf(QCoro::Task<T> task)
    {
        try {
            test::waitFor(std::move(task));
        } catch (const std::exception &) {
            return describeError(std::current_exception());
        }
        return QStringLiteral("(no failure)");
    }

    QTemporaryDir dir;
    FakeSyncServer server;
    std::shared_ptr<TokenRepository> tokens;
    ServerConfig config;
    // Last member, so the devices go before the server they talk to and the temporary directory
    // that holds their database files.
    std::vector<std::unique_ptr<SyncDevice>> devices;
};

} // namespace

TEST_F(SyncRepositoryTest, InitWithoutThisDevicesRowLeavesSyncClosedWithTheDefaults)
{
    SyncDevice &d = device("a.db");
    const SyncRepository &repo = *d.repository;
    EXPECT_TRUE(repo.isInitialised());
    EXPECT_EQ(repo.clientId(), std::nullopt);
    EXPECT_EQ(d.state.status(), SyncConnectionStatus::closed);
    EXPECT_EQ(repo.role(), QStringLiteral("user"));
    EXPECT_EQ(repo.maxDevices(), 0);
    EXPECT_EQ(repo.clientCount(), 0);
    EXPECT_EQ(repo.clients(), QList<Client>());

    // Before any connect, the callers of the client answer at once.
    EXPECT_FALSE(test::waitFor(d.repository->reportEarliestDeleted()));
    // Returning without an exception is the whole check here, in contrast to refreshClients below,
    // which throws when there is no client.
    test::waitFor(d.repository->syncNowIfConnected());
    EXPECT_EQ(failureOf(d.repository->refreshClients()), QStringLiteral("not connected"));

    // A second init reads nothing again.
    prefs->setString(accountkeys::role, QStringLiteral("admin"));
    d.repository->init();
    EXPECT_EQ(repo.role(), QStringLiteral("user"));
}

TEST_F(SyncRepositoryTest, ConnectRefusesWithoutASignedInUserOrWithoutBothSyncTokens)
{
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
        // The text that ready() must fail with after connect was refused.
        QString error;
    };
    const Case cases[] = {
        {"signed out", [&] { wait(tokens->clearLogin()); }, QStringLiteral("not logged in")},
        {"no refresh token",
         [&] {
             wait(secrets->remove(tokenkeys::refreshToken));
             // The token repository is built anew after the secret is gone, so the case does not
             // depend on what the earlier one had already loaded.
             tokens = repository();
         },
         QStringLiteral("need access token")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The first case clears the login, so each round signs in again before it takes away what
        // it tests.
        storeSignedIn();
        tokens = repository();
        c.prepare();
        // The case's text doubles as the file name, which gives each round an empty database.
        SyncDevice &d = device(c.what);
        // A device without its own row starts closed; reopening makes the later check for closed
        // prove that connect closed it.
        d.state.reopen();
        // connect itself does not throw on a refusal. The failure is kept and comes out of
        // ready().
        test::waitFor(d.repository->connect(config, tokens));
        EXPECT_EQ(failureOf(d.repository->ready()), c.error);
        EXPECT_EQ(d.state.status(), SyncConnectionStatus::closed);
        EXPECT_EQ(d.repository->apiClient(), nullptr);
        const std::optional<SyncCycleResult> result = test::waitFor(d.repository->sync());
        EXPECT_TRUE(!result || !result->upload.success);
    }
    // Checked after both cases: the refusal happens before anything is sent to the sync server.
    EXPECT_TRUE(server.http().requests().empty());
}

TEST_F(SyncRepositoryTest, AnAddressThatDoesNotParseIsTriedSixTimesThenSyncCloses)
{
    SyncDevice &d = device("a.db");
    config.syncServerUrl = QStringLiteral("not an address");
    // Passing the scheduler lets the retry waits run without real time, which would otherwise add
    // up to 93 seconds.
    test::waitFor(d.repository->connect(config, tokens), d.scheduler);
    // The wait doubles from 3 seconds: six tries have five gaps, and the fifth is 3 * 2^4 = 48.
    EXPECT_EQ(d.scheduler.delays(), (std::vector<std::chrono::milliseconds>{3s, 6s, 12s, 24s, 48s}))
        << "no wait after the sixth failure";
    EXPECT_EQ(d.state.status(), SyncConnectionStatus::closed);
    EXPECT_TRUE(failureOf(d.repository->ready()).contains(QStringLiteral("Invalid sync server URL")));
    EXPECT_EQ(test::waitFor(d.repository->sync())->download.msg, QStringLiteral("Sync is paused."));
}

TEST_F(SyncRepositoryTest, RegisterClientRegistersOnceAndKeepsTheIdInThisDevicesRow)
{
    SyncDevice &d = device("a.db");
    const QString id = test::waitFor(d.repository->registerClient(config, tokens));
    EXPECT_EQ(server.countOf("POST", "/v1/clients"), 1);
    ASSERT_EQ(server.devices("ana").size(), 1u);
    EXPECT_EQ(server.devices("ana")[0].clientId, id.toStdString());
    EXPECT_EQ(server.devices("ana")[0].registration["app_version"], "0.8.27");
    EXPECT_EQ(d.db->serverDao().findMe()->appId, id);
    // The new device appears in the client list at once, with an empty name and without a refresh
    // from the server.
    EXPECT_EQ(d.repository->clients(), (QList<Client>{Client{id, QString()}}));

    EXPECT_EQ(test::waitFor(d.repository->registerClient(config, tokens)), id);
    EXPECT_EQ(server.countOf("POST", "/v1/clients"), 1) << "the stored id is used";
}

TEST_F(SyncRepositoryTest, EnablingThisDeviceConnectsItWithItsClientAndEventStream)
{
    SyncDevice &d = device("a.db");
    const QString id = test::waitFor(d.repository->enableThisDevice(config, tokens));
    ASSERT_NE(d.repository->apiClient(), nullptr);
    EXPECT_EQ(d.repository->apiClient()->clientId(), id);
    EXPECT_EQ(d.state.status(), SyncConnectionStatus::connected);
    EXPECT_EQ(test::waitFor(d.repository->ready()), d.repository->apiClient());
    // The stream is opened in the background, so it may not have reached the server when enabling
    // returns.
    ASSERT_TRUE(spinUntil([&] { return server.streamsOpened() == 1; }));

    const MeResponse me = test::waitFor(d.repository->refreshAccountInfo());
    EXPECT_TRUE(me.success);
    EXPECT_EQ(d.repository->clientCount(), 1);
    EXPECT_EQ(d.repository->maxDevices(), 3);
    // The counts are also written to the preferences, beside the values the repository holds in
    // memory.
    EXPECT_EQ(prefs->getInt(accountkeys::clientCount), 1);
    EXPECT_EQ(prefs->getInt(accountkeys::storageQuota), 102400);

    // A new connect closes the old client, whose stream ends at once.
    const std::shared_ptr<SyncApiClient> old = d.repository->apiClient();
    test::waitFor(d.repository->connect(config, tokens));
    EXPECT_TRUE(old->isClosed());
    ASSERT_TRUE(spinUntil([&] { return !old->hasListener(); }));
    EXPECT_NE(d.repository->apiClient(), old);
}

TEST_F(SyncRepositoryTest, RemovingThisDeviceForgetsItLocallyAndCountsItOnlyWhenTheServerConfirmed)
{
    struct Case
    {
        const char *what;
        int failStatus; // 0: the server deletes it
        bool counted;
    };
    const Case cases[] = {
        {"deleted", 0, true},
        {"unknown to the server", 404, true},
        {"server failing", 500, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SyncDevice &d = device(c.what);
        test::waitFor(d.repository->enableThisDevice(config, tokens));
        test::waitFor(d.repository->refreshAccountInfo());
        // Read back instead of assumed, since an earlier round whose delete was answered with an
        // error can leave its device on the server.
        const qint64 before = d.repository->clientCount();
        ASSERT_GE(before, 1);
        if (c.failStatus)
            server.failNext("DELETE", "/v1/clients/", c.failStatus, R"({"detail":"nope"})");
        const std::shared_ptr<SyncApiClient> client = d.repository->apiClient();

        // Does not throw even when the server answers 500: this device is forgotten locally either
        // way, unlike removeDevice, which passes the error on.
        test::waitFor(d.repository->removeThisDevice());
        EXPECT_EQ(d.repository->clientId(), std::nullopt);
        EXPECT_EQ(d.repository->apiClient(), nullptr);
        EXPECT_TRUE(client->isClosed());
        EXPECT_EQ(d.state.status(), SyncConnectionStatus::closed);
        EXPECT_FALSE(d.db->serverDao().findMe().has_value());
        // From a count of 1, a delete or a 404 gives 0, while a 500 leaves 1 because the server
        // may still hold the device.
        const qint64 after = c.counted ? before - 1 : before;
        EXPECT_EQ(d.repository->clientCount(), after);
        EXPECT_EQ(prefs->getInt(accountkeys::clientCount), after);
        EXPECT_TRUE(d.repository->clients()->isEmpty());
        EXPECT_EQ(test::waitFor(d.repository->sync())->upload.msg, QStringLiteral("Sync is paused."));
    }
}

TEST_F(SyncRepositoryTest, RemovingAnotherDeviceChangesLocalStateOnlyAfterTheServerConfirmed)
{
    SyncDevice &d = device("a.db");
    test::waitFor(d.repository->enableThisDevice(config, tokens));
    const QString laptop = QString::fromStdString(server.addDevice("ana", "Laptop"));
    const QString phone = QString::fromStdString(server.addDevice("ana", "Phone"));
    // The two refreshes fill different things: this one the count, the next one the rows of the
    // device list. Both reach 3, this device plus the two added on the server.
    test::waitFor(d.repository->refreshAccountInfo());
    ASSERT_TRUE(test::waitFor(d.repository->refreshClients()).success);
    ASSERT_EQ(d.repository->clientCount(), 3);
    ASSERT_EQ(d.db->serverDao().listClientRows().size(), 3);

    server.failNext("DELETE", "/v1/clients/", 500, R"({"detail":"try later"})");
    // The error text is the `detail` of the server's answer.
    EXPECT_EQ(failureOf(d.repository->removeDevice(laptop)), QStringLiteral("try later"));
    EXPECT_EQ(d.repository->clientCount(), 3);
    EXPECT_EQ(d.db->serverDao().listClientRows().size(), 3);

    // The prepared failure applied to one request, so the same removal now goes through and the
    // count drops from 3 to 2.
    test::waitFor(d.repository->removeDevice(laptop));
    EXPECT_EQ(d.repository->clientCount(), 2);
    EXPECT_EQ(prefs->getInt(accountkeys::clientCount), 2);
    EXPECT_EQ(d.db->serverDao().listClientRows().size(), 2);
    EXPECT_EQ(d.repository->clients()->size(), 2);

    // One the server no longer knows counts as removed.
    server.failNext("DELETE", "/v1/clients/", 404, R"({"detail":"Not found."})");
    test::waitFor(d.repository->removeDevice(phone));
    EXPECT_EQ(d.repository->clientCount(), 1);
    EXPECT_EQ(d.db->serverDao().listClientRows().size(), 1);

    // A device missing from a later list keeps its row; a renamed one gets its new name.
    const QString tablet = QString::fromStdString(server.addDevice("ana", "Tablet"));
    // The phone's delete was answered with 404 without being carried out, so this refresh brings
    // its row back along with the tablet's.
    ASSERT_TRUE(test::waitFor(d.repository->refreshClients()).success);
    d.db->serverDao().upsertClients({{tablet, QStringLiteral("Tablet 2")}});
    // An empty list deletes nothing: upserting adds or renames rows and leaves the rest alone.
    d.db->serverDao().upsertClients({});
    const QList<db::Device> rows = d.db->serverDao().listClientRows();
    EXPECT_EQ(rows.size(), 3) << "this device, the phone the server still lists, the tablet";
    const auto tabletRow =
        std::find_if(rows.begin(), rows.end(), [&](const db::Device &row) { return row.appId == tablet; });
    ASSERT_NE(tabletRow, rows.end());
    EXPECT_EQ(tabletRow->name, QStringLiteral("Tablet 2"));
    EXPECT_EQ(tabletRow->identity, QStringLiteral("client"));
}

TEST_F(SyncRepositoryTest, SyncWhilePausedAsksNothingAndThePauseSurvivesARestart)
{
    SyncDevice &d = enabledDevice("a.db");
    // Enabling also opens the event stream, whose request may arrive at any moment: only sync requests count.
    const auto syncRequests = [&] {
        size_t n = 0;
        for (const auto &seen : server.http().requests())
            if (seen.path.rfind("/v1/sync/", 0) == 0)
                ++n;
        return n;
    };
    const size_t before = syncRequests();
    d.repository->pauseSync();
    const std::optional<SyncCycleResult> result = test::waitFor(d.repository->sync());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->download.msg, QStringLiteral("Sync is paused."));
    EXPECT_EQ(result->upload.msg, QStringLiteral("Sync is paused."));
    EXPECT_EQ(syncRequests(), before);

    // A second device on the same file and preferences plays the restarted program; it finds the
    // pause in the preferences during init.
    SyncDevice &again = device("a.db");
    EXPECT_EQ(again.state.status(), SyncConnectionStatus::paused);
    again.repository->resumeSync();
    EXPECT_EQ(prefs->getBool(accountkeys::paused), false);
    SyncDevice &third = device("a.db");
    EXPECT_NE(third.state.status(), SyncConnectionStatus::paused);

    // Each device has its own connection state, so resuming `again` left this one paused and it
    // needs its own resume.
    d.repository->resumeSync();
    const std::optional<SyncCycleResult> synced = test::waitFor(d.repository->sync());
    ASSERT_TRUE(synced.has_value());
    EXPECT_TRUE(synced->download.success);
}

TEST_F(SyncRepositoryTest, APendingEarliestDeletedReportSurvivesARestartUntilTheServerTookIt)
{
    SyncDevice &d = device("a.db");
    const QString id = test::waitFor(d.repository->registerClient(config, tokens));
    test::putPendingTask(*d.db, 7, QStringLiteral("old"), 1'600'000'000'000, true);
    // This task has the earlier time, 1.5 against 1.6 trillion, so it would be the one reported if
    // sync-disabled tasks counted.
    test::putPendingTask(*d.db, 8, QStringLiteral("older, not synced"), 1'500'000'000'000, true, false);
    // Set by hand to stand for a report left over from before; connecting is what sends it.
    prefs->setBool(trashkeys::reportPending, true);

    server.failNext("POST", "/v1/sync/report-earliest-deleted", 503, R"({"detail":"busy"})");
    test::waitFor(d.repository->connect(config, tokens));
    ASSERT_TRUE(spinUntil([&] { return server.countOf("POST", "/v1/sync/report-earliest-deleted") == 1; }));
    // Gives the client time to handle the 503, so that a flag wrongly cleared afterwards would be
    // noticed below.
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(prefs->getBool(trashkeys::reportPending), true);

    // The next start of the program sends it.
    SyncDevice &restarted = device("a.db");
    test::waitFor(restarted.repository->connect(config, tokens));
    ASSERT_TRUE(spinUntil([&] { return prefs->getBool(trashkeys::reportPending) == false; }));
    const std::vector<FakeSyncServer::Report> reports = server.reports();
    // The server saw two requests but records one report, as the one answered with 503 was not
    // taken. The id below is the one registered before the restart, read from this device's row.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].clientId, id.toStdString());
    EXPECT_EQ(reports[0].body["entity"], "independentTasks");
    EXPECT_EQ(reports[0].body["uuid"], test::wireId(7).toStdString()) << "sync-disabled tasks are never named";

    // With nothing deleted left, a report is done without asking the server.
    d.db->taskDao().purgeTasks({test::idOf(7), test::idOf(8)});
    // True means nothing is left to report; the same call without a client returns false.
    EXPECT_TRUE(test::waitFor(restarted.repository->reportEarliestDeleted()));
    EXPECT_EQ(server.reports().size(), 1u);
}

TEST_F(SyncRepositoryTest, ATaskChangedOnOneDeviceReachesTheOtherThroughTheServersEvent)
{
    // Separate preferences keep the two devices apart, while the shared tokens make them devices
    // of one user.
    SyncDevice &a = enabledDevice("a.db", std::make_shared<MemoryPreferences>());
    SyncDevice &b = enabledDevice("b.db", std::make_shared<MemoryPreferences>());
    ASSERT_TRUE(spinUntil([&] { return server.streamsOpened() == 2; }));
    // An opened stream on the server does not yet mean the client is reading it. Waiting for both
    // sides keeps the event for A's upload from arriving before B listens.
    ASSERT_TRUE(spinUntil([&] { return a.repository->apiClient()->isListening() && b.repository->apiClient()->isListening(); }));

    test::putPendingTask(*a.db, 9, QStringLiteral("Buy bread"), test::testNowSeconds * 1000);
    test::waitFor(a.repository->syncNowIfConnected());
    // Looks into B's database directly, so it turns true only when the task has been downloaded
    // and stored.
    const auto onB = [&] {
        return !b.db->select(QStringLiteral("SELECT content FROM independent_tasks WHERE uuid = ?"),
                             {test::idOf(9).toBytes()})
                    .isEmpty();
    };
    ASSERT_TRUE(a.syncUntil([&] { return server.uploads().size() == 1; }));
    // Nothing here asks B to sync; syncUntil merely lets its debounce pass once the event has
    // scheduled it.
    ASSERT_TRUE(b.syncUntil(onB)) << "B syncs on the server's event by itself";
    EXPECT_EQ(b.db->select(QStringLiteral("SELECT content FROM independent_tasks WHERE uuid = ?"),
                           {test::idOf(9).toBytes()})
                  .first()
                  .at(0)
                  .toText(),
              QStringLiteral("Buy bread"));
    EXPECT_NE(server.uploads()[0]["changes"][0]["data"].value("content", ""), "Buy bread") << "sent encrypted";
}
