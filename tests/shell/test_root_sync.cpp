// The root's two requests for a sync and the cloud space clean-up of the sync dashboard, on a scope wired as the program wires it: a real database file whose server
// rows name the fake account and sync servers, a signed-in user in the preferences and secrets, and the scope's
// own connection state. The engine's waits run on the scope's manual scheduler, so a request shows as the debounce
// wait it starts.

#include "app/shell/root_reactions.h"
#include "credentials/token_test_fixture.h"
#include "database/dao.h"
#include "platform/recording_screen_port.h"
#include "service/sync/cloud_space_cleanup.h"
#include "service/sync/sync_providers.h"
#include "service/sync/sample_rows.h"
#include "service/sync/wire_rows.h"
#include "settings/synced_prefs.h"
#include "support/fake_sync_server.h"
#include "support/wait.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;
using namespace std::chrono_literals;
using zmk::test::spinUntil;

namespace {

class RootSync : public test::TokenFixture
{
protected:
    RootSync() : server([this](const std::string &token) { return account.userOfGoodAccess(token); }) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = db::AppDatabase::withPath(dir.filePath(QStringLiteral("zelmarik.db")));
        storeServerAddresses(*database, ServerAddressChanges{std::nullopt, server.url().toString(),
                                                             QStringLiteral("zelmarik"), account.url().toString()});
        database->serverDao().saveClientId(QString::fromStdString(server.addDevice("ana", "this one")));
        database->serverDao().setLastUploadAt(sync::markerrows::me, 1'690'000'000'000);
        database->serverDao().setLastDownloadAt(sync::markerrows::syncServer, 0);
        storeSignedIn();

        std::vector<ProviderOverride> overrides =
            rootOverrides({prefs, nullptr, logger, AppMode::normal, secrets});
        overrides.push_back(appDatabaseProvider.overrideWithValue(database.get()));
        overrides.push_back(syncConnectionStateProvider.overrideWithValue(&state));
        scope = std::make_unique<ProviderContainer>(ContainerOptions{nullptr, overrides, {}, &scopeScheduler});
        reactions = std::make_unique<RootReactions>(*scope, [](const SettingsModel &) {});
        ASSERT_TRUE(spinUntil([&] {
            const auto value = scope->read(syncRepositoryProvider);
            return value.hasData() && value.requireValue()->apiClient() != nullptr;
        }));
        repository = scope->read(syncRepositoryProvider).requireValue();
    }
    void TearDown() override
    {
        // A runner a test started and left waiting ends, so that nothing is left suspended.
        for (int i = 0; i < 10 && repository && repository->engine() && repository->engine()->runnerActive(); ++i) {
            clock.advanceMicros(4'000'000);
            scopeScheduler.runNextWithDelay(sync::syncDebounce);
            spinUntil([&] { return !repository->engine()->inFlight(); });
            spinUntil([&] { return scopeScheduler.runNextWithDelay(sync::syncSpacing) ||
                                   !repository->engine()->runnerActive(); });
        }
        if (const std::shared_ptr<sync::SyncApiClient> client = repository ? repository->apiClient() : nullptr) {
            client->close();
            spinUntil([&] { return !client->hasListener(); });
        }
        reactions.reset();
        server.endStreams();
        spinUntil([] { return false; }, 50);
    }

    // The requests the engine took: the debounce waits it started.
    int requests() const
    {
        int n = 0;
        for (const auto delay : scopeScheduler.delays())
            n += delay == sync::syncDebounce ? 1 : 0;
        return n;
    }
    // Lets the runner that a request started finish its cycle and end.
    void runTheRequestedSync()
    {
        clock.advanceMicros(1'000'000);
        ASSERT_TRUE(scopeScheduler.runNextWithDelay(sync::syncDebounce));
        ASSERT_TRUE(spinUntil([&] { return !repository->engine()->inFlight(); }));
        clock.advanceMicros(3'000'000);
        ASSERT_TRUE(spinUntil([&] { return scopeScheduler.runNextWithDelay(sync::syncSpacing); }));
        EXPECT_FALSE(repository->engine()->runnerActive());
    }
    void changeATask(int id)
    {
        Json row = test::withIds(R"([{"uuid": "@1", "created_at": 1700000000000, "updated_at": 1700000000500,
            "version": 0, "sync_status": "pending", "enable_sync": true, "timezone": "", "time_type": "floating",
            "seq": 1, "assign": "{}", "tags_joined": "", "done": false, "content": "task"}])");
        row[0]["uuid"] = test::wireId(id).toStdString();
        sync::importRowsOf(*database, *sync::wireTableNamed(QStringLiteral("independentTasks")), row);
    }

    QTemporaryDir dir;
    test::FakeSyncServer server;
    std::unique_ptr<db::AppDatabase> database;
    ManualScheduler scopeScheduler;
    ManualScheduler stateScheduler;
    sync::SyncConnectionState state{stateScheduler};
    std::unique_ptr<ProviderContainer> scope;
    std::unique_ptr<RootReactions> reactions;
    std::shared_ptr<sync::SyncRepository> repository;
};

} // namespace

TEST_F(RootSync, ARowWaitingForUploadAndALocalPreferenceChangeEachRequestOneSync)
{
    EXPECT_EQ(requests(), 0) << "connecting requests nothing by itself here";
    changeATask(3);
    EXPECT_EQ(requests(), 1);
    runTheRequestedSync();
    EXPECT_EQ(server.uploads().size(), 1u);

    emitUserPrefChange(UserPrefChange::localChanged);
    EXPECT_EQ(requests(), 2);
    emitUserPrefChange(UserPrefChange::applied);
    EXPECT_EQ(requests(), 2) << "preferences sync applied ask for nothing";
    runTheRequestedSync();
}

TEST_F(RootSync, NothingIsRequestedWhilePausedOrClosed)
{
    repository->pauseSync();
    changeATask(4);
    emitUserPrefChange(UserPrefChange::localChanged);
    EXPECT_EQ(requests(), 0);
    EXPECT_FALSE(repository->engine()->syncWanted());

    repository->resumeSync();
    state.close();
    changeATask(5);
    emitUserPrefChange(UserPrefChange::localChanged);
    EXPECT_EQ(requests(), 0);
    EXPECT_TRUE(server.uploads().empty());
}

TEST_F(RootSync, TheCloudSpaceCleanupReportsEachOfItsOutcomes)
{
    CloudSpaceCleanup cleanup(*scope);
    RecordingScreenPort port;
    const auto press = [&] { return test::waitFor(cleanup.requestCloudSpaceCleanup(&port)); };

    EXPECT_EQ(press(), CloudCleanupOutcome::nothingToClean);
    changeATask(6);
    database->taskDao().markDeleted(test::idOf(6));
    EXPECT_EQ(press(), CloudCleanupOutcome::requested);
    ASSERT_EQ(server.reports().size(), 1u);
    EXPECT_EQ(server.reports()[0].body["uuid"], test::wireId(6).toStdString());
    server.failNext("POST", "/v1/sync/report-earliest-deleted", 503, R"({"detail":"busy"})");
    EXPECT_EQ(press(), CloudCleanupOutcome::failed);

    // A second press while one runs does nothing.
    server.failNext("POST", "/v1/sync/report-earliest-deleted", test::FakeSyncServer::Failure{0, {}, true, false});
    auto running = cleanup.requestCloudSpaceCleanup(&port);
    ASSERT_TRUE(spinUntil([&] { return server.countOf("POST", "/v1/sync/report-earliest-deleted") == 3; }));
    EXPECT_TRUE(cleanup.isBusy());
    EXPECT_EQ(press(), std::nullopt);
    server.openGate();
    EXPECT_EQ(test::waitFor(std::move(running)), CloudCleanupOutcome::requested);
    EXPECT_FALSE(cleanup.isBusy());

    test::waitFor(repository->removeThisDevice());
    EXPECT_EQ(press(), CloudCleanupOutcome::notConnected);

    EXPECT_EQ(port.messages(), (QStringList{QStringLiteral("No deleted data on this device to clean up."),
                                            QStringLiteral("Cloud sync space cleanup requested"),
                                            QStringLiteral("Request failed. Check your network and try again."),
                                            QStringLiteral("Cloud sync space cleanup requested"),
                                            QStringLiteral("Not connected to sync server")}));
    EXPECT_EQ(prefs->getBool(sync::trashkeys::reportPending), std::nullopt) << "the pending report is not touched";

    // A page that is gone gets no message.
    port.setShown(false);
    EXPECT_EQ(press(), CloudCleanupOutcome::notConnected);
    EXPECT_EQ(port.messages().size(), 5);
}

TEST_F(RootSync, TheKnownDevicesAreTheAccountsDevicesAsLastStored)
{
    EXPECT_EQ(knownSyncDevices(*scope).size(), 1) << "this device's own row";
    const QString laptop = QString::fromStdString(server.addDevice("ana", "Laptop"));
    ASSERT_TRUE(test::waitFor(repository->refreshClients()).success);
    const QList<sync::Client> known = knownSyncDevices(*scope);
    ASSERT_EQ(known.size(), 2);
    EXPECT_EQ(known[1], (sync::Client{laptop, QStringLiteral("Laptop")}));
}
