#pragma once

// A scope wired as the program wires it, for the tests of the root's sync reactions and of the sync actions: a real
// database file whose server rows name the fake account and sync servers, a signed-in user in the preferences and
// secrets (with a master key unless a test drops it first), the scope's own connection state and a fake network.
// The engine's waits run on the scope's manual scheduler, so a request shows as the debounce wait it starts.
//
// A derived fixture chooses in its constructor whether this device is registered and whether the root's reactions
// run; SetUp then builds the scope and, when the device is registered, waits until the repository has its client
// (and, with the reactions, until the start-up's first sync ended).

#include "app/shell/root_reactions.h"
#include "credentials/token_test_fixture.h"
#include "database/dao.h"
#include "platform/connectivity.h"
#include "platform/recording_screen_port.h"
#include "service/sync/sample_rows.h"
#include "service/sync/sync_providers.h"
#include "service/sync/wire_rows.h"
#include "state/service_providers.h"
#include "support/fake_sync_server.h"
#include "support/wait.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zmk::test {

class SyncScope : public TokenFixture
{
protected:
    SyncScope() : server([this](const std::string &token) { return account.userOfGoodAccess(token); }) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = db::AppDatabase::withPath(dir.filePath(QStringLiteral("zelmarik.db")));
        storeServerAddresses(*database, ServerAddressChanges{inferUrl, server.url().toString(),
                                                             QStringLiteral("zelmarik"), account.url().toString()});
        if (registered) {
            database->serverDao().saveClientId(QString::fromStdString(server.addDevice("ana", "this one")));
            database->serverDao().setLastUploadAt(sync::markerrows::me, 1'690'000'000'000);
            database->serverDao().setLastDownloadAt(sync::markerrows::syncServer, 0);
        }
        beforeScope();
        storeSignedIn();
        if (!withKey)
            wait(secrets->remove(tokenkeys::masterKey));

        std::vector<ProviderOverride> overrides =
            rootOverrides({prefs, nullptr, logger, AppMode::normal, secrets});
        overrides.push_back(appDatabaseProvider.overrideWithValue(database.get()));
        overrides.push_back(syncConnectionStateProvider.overrideWithValue(&state));
        overrides.push_back(connectivitySourceProvider.overrideWithValue(network));
        overrides.insert(overrides.end(), extraOverrides.begin(), extraOverrides.end());
        scope = std::make_unique<ProviderContainer>(ContainerOptions{nullptr, overrides, {}, &scopeScheduler});
        if (withReactions)
            reactions = std::make_unique<RootReactions>(*scope, [](const SettingsModel &) {});
        if (!repositorySettles)
            return;
        ASSERT_TRUE(spinUntil([&] {
            const auto value = scope->read(syncRepositoryProvider);
            return value.hasData() && (!registered || value.requireValue()->apiClient() != nullptr);
        }));
        repository = scope->read(syncRepositoryProvider).requireValue();
        if (registered && withReactions) {
            // The start-up's first sync; the next cycle may start 3 s after it.
            if (!repositorySettles)
            return;
        ASSERT_TRUE(spinUntil([&] { return server.countOf("GET", "/v1/sync/delta") == 1; }));
            if (!repositorySettles)
            return;
        ASSERT_TRUE(spinUntil([&] { return !repository->engine()->inFlight(); }));
            clock.advanceMicros(4'000'000);
        }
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
        if (!repositorySettles)
            return;
        ASSERT_TRUE(spinUntil([&] { return !repository->engine()->inFlight(); }));
        clock.advanceMicros(3'000'000);
        if (!repositorySettles)
            return;
        ASSERT_TRUE(spinUntil([&] { return scopeScheduler.runNextWithDelay(sync::syncSpacing); }));
        EXPECT_FALSE(repository->engine()->runnerActive());
    }
    // A task row of sync, as a local change (pending) at `updatedAt`.
    void changeATask(int id, qint64 updatedAt = 1'700'000'000'500, bool enableSync = true)
    {
        Json row = withIds(R"([{"uuid": "@1", "created_at": 1700000000000, "version": 0, "sync_status": "pending",
            "timezone": "", "time_type": "floating", "seq": 1, "assign": "{}", "tags_joined": "", "done": false,
            "content": "task"}])");
        row[0]["uuid"] = wireId(id).toStdString();
        row[0]["updated_at"] = updatedAt;
        row[0]["enable_sync"] = enableSync;
        sync::importRowsOf(*database, *sync::wireTableNamed(QStringLiteral("independentTasks")), row);
    }

    // What a derived fixture stores before the scope is made (and its first sync runs).
    virtual void beforeScope() {}

    // Runs an action to its end while the test answers the port's questions with `answers`, in order.
    void run(QCoro::Task<void> action, QVariantList answers = {})
    {
        for (const QVariant &answer : answers) {
            ASSERT_TRUE(spinUntil([&] { return port.pendingCount() > 0; })) << "no question was asked";
            port.answerNext(answer);
        }
        test::waitFor(std::move(action));
    }
    QString lastMessage() const { return port.messages().isEmpty() ? QString() : port.messages().last(); }

    // The page of the actions a test runs.
    RecordingScreenPort port;

    bool registered = true;
    // The inference server's address; none: no inference client.
    std::optional<QString> inferUrl;
    bool withKey = true;
    bool withReactions = true;
    // False when an override keeps the repository from settling: SetUp then waits for nothing.
    bool repositorySettles = true;
    std::vector<ProviderOverride> extraOverrides;

    QTemporaryDir dir;
    FakeSyncServer server;
    std::unique_ptr<db::AppDatabase> database;
    ManualScheduler scopeScheduler;
    ManualScheduler stateScheduler;
    sync::SyncConnectionState state{stateScheduler};
    std::shared_ptr<FakeConnectivity> network = std::make_shared<FakeConnectivity>();
    std::unique_ptr<ProviderContainer> scope;
    std::unique_ptr<RootReactions> reactions;
    std::shared_ptr<sync::SyncRepository> repository;
};

} // namespace zmk::test
