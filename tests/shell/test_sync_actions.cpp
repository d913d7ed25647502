// The sync actions of the account screen and the sync dashboard through a recording port, on a scope wired as the
// program wires it (sync_scope.h), against the fake account and sync servers, with a real database file.

#include "platform/recording_screen_port.h"
#include "service/sync/bulk_decryption.h"
#include "service/sync/encryption.h"
#include "service/sync/sync_actions.h"
#include "settings/synced_prefs.h"
#include "sync_scope.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace std::chrono_literals;
using zmk::test::spinUntil;

namespace {

// Compared with the whole message in the full-account test, so a change to the wording in the
// action must be repeated here.
const QString maxDevicesText =
    QStringLiteral("The maximum number of devices has been reached. Please delete other devices and try again.");

// The dashboard and account screen of a registered device.
class SyncActionsTest : public test::SyncScope
{
protected:
    // Set in the constructor because GoogleTest calls SetUp only afterwards, and the base SetUp
    // then finds the flag in its final state.
    SyncActionsTest() { withReactions = false; }

    QString statusOf(int id) const
    {
        const auto rows = database->select(QStringLiteral("SELECT sync_status FROM independent_tasks WHERE uuid = ?"),
                                           {sql::SqlValue(test::idOf(id).toBytes())});
        return rows.isEmpty() ? QString() : rows[0].at(0).toText();
    }

    std::unique_ptr<SyncActions> actions;

    void SetUp() override
    {
        // The base SetUp must come first: the next line dereferences the scope.
        SyncScope::SetUp();
        actions = std::make_unique<SyncActions>(*scope);
    }
};

// A device that is not registered yet: its account screen offers "Enable Sync".
class EnableSync : public SyncActionsTest
{
protected:
    // Runs after the base constructor and before SetUp, so the scope is prepared for a device
    // without a registration.
    EnableSync() { registered = false; }
};

} // namespace

TEST_F(EnableSync, RegistersThisDeviceWithThePasswordAndShowsItsClientId)
{
    // The action is started without waiting, because it stops at the password question and the
    // test has to look at the question, answer it and see the busy state in between. The other
    // tests leave the answering to run().
    auto action = actions->enableSyncForThisDevice(&port);
    ASSERT_TRUE(spinUntil([&] { return port.pendingCount() > 0; }));
    const QVariantMap asked = port.lastQuestion();
    EXPECT_EQ(asked.value("kind"), "password");
    EXPECT_EQ(asked.value("title"), "Enable Sync");
    EXPECT_EQ(asked.value("message"), "Please enter your password to enable sync");
    EXPECT_EQ(asked.value("confirmText"), "Enable");
    EXPECT_EQ(asked.value("username"), "ana");
    port.answerNext(QStringLiteral("pw-ana"));
    // Must be checked before waitFor, which returns only when the action has ended and the busy
    // state is over.
    ASSERT_TRUE(spinUntil([&] { return actions->isBusy(); }));
    test::waitFor(std::move(action));

    EXPECT_FALSE(actions->isBusy());
    ASSERT_EQ(server.devices("ana").size(), 1u);
    // The id is taken from the server's own device list, so the message and the repository are
    // both measured against what was really registered.
    const QString id = QString::fromStdString(server.devices("ana")[0].clientId);
    EXPECT_EQ(port.messages(), QStringList{QStringLiteral("Client ID: ") + id});
    EXPECT_EQ(repository->clientId(), id);
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::connected);
}

TEST_F(EnableSync, DismissingThePasswordDoesNothing)
{
    // An invalid QVariant is the answer of a dismissed dialog, as opposed to an entered password.
    run(actions->enableSyncForThisDevice(&port), {QVariant()});
    EXPECT_TRUE(port.messages().isEmpty());
    EXPECT_TRUE(server.devices("ana").empty());
    // Not even the account was read, so the password question comes before any look at the device
    // limit.
    EXPECT_EQ(server.countOf("GET", "/v1/me"), 0);
}

TEST_F(EnableSync, AFullAccountOrAFailedAccountReadRegistersNothing)
{
    test::FakeSyncServer::Account full;
    // With a limit of 1, the one device added below fills the account: 1 of 1.
    full.maxDevices = 1;
    server.setAccount("ana", full);
    server.addDevice("ana", "Laptop");
    run(actions->enableSyncForThisDevice(&port), {QStringLiteral("pw-ana")});
    EXPECT_EQ(lastMessage(), maxDevicesText);
    EXPECT_EQ(server.devices("ana").size(), 1u);

    // A failed read says why, not that the account is full (its counts are 0 then).
    server.failNext("GET", "/v1/me", 503, R"({"detail":"Service unavailable"})");
    run(actions->enableSyncForThisDevice(&port), {QStringLiteral("pw-ana")});
    // The account is still full at this point, so this text instead of maxDevicesText shows that
    // the failed read is reported ahead of the device count.
    EXPECT_EQ(lastMessage(), QStringLiteral("Service unavailable"));
    EXPECT_EQ(server.devices("ana").size(), 1u);
    EXPECT_FALSE(repository->clientId().has_value());
}

TEST_F(EnableSync, AWrongPasswordShowsTheError)
{
    run(actions->enableSyncForThisDevice(&port), {QStringLiteral("wrong")});
    // Just the prefix is compared; the full message is printed if the check fails.
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Error: "))) << lastMessage().toStdString();
    EXPECT_TRUE(server.devices("ana").empty());
}

namespace {

// A repository that never arrives: its provider waits until the test lets it go.
class RepositoryNeverComes : public SyncActionsTest
{
protected:
    RepositoryNeverComes()
    {
        registered = false;
        repositorySettles = false;
        // Added in the constructor so that the override is in place before SetUp. The provider
        // suspends on the gate, so whoever waits for the repository can only get on through the
        // time limit.
        extraOverrides.push_back(syncRepositoryProvider.overrideWith(
            [gate = gate](Ref) -> QCoro::Task<std::shared_ptr<sync::SyncRepository>> {
                auto waiting = awaitPending(gate);
                co_await waiting;
                // Reached only once TearDown has resolved the gate; the null pointer merely lets
                // the coroutine finish.
                co_return std::shared_ptr<sync::SyncRepository>();
            }));
    }
    void TearDown() override
    {
        // Lets the suspended provider run to its end while the scope still exists. The predicate
        // below never holds, so the spin uses its full limit and gives the released coroutine time
        // to finish before the base tears down.
        gate->resolve(true);
        spinUntil([] { return false; }, 20);
        SyncActionsTest::TearDown();
    }
    // Lets the 10 s limits pass once the `nth` of them (counted from the start of the test) was set.
    void passTheLimit(int nth)
    {
        // Waiting for the count first matters: the limits are set one after another as the action
        // proceeds, and running the scheduler too early would miss the one still to come.
        ASSERT_TRUE(spinUntil([&] {
            return std::count(scopeScheduler.delays().begin(), scopeScheduler.delays().end(),
                              syncRepositoryWaitLimit) >= nth;
        }));
        // Runs each queued entry with this delay, not just the nth, so the test does not spend the
        // ten seconds in real time.
        while (scopeScheduler.runNextWithDelay(syncRepositoryWaitLimit)) {
        }
    }
    // Its initialiser runs before the constructor body, so the override there captures a gate that
    // already exists.
    PendingPtr<bool> gate = makePending<bool>();
};

} // namespace

TEST_F(RepositoryNeverComes, EnablingAndRemovingThisDeviceGiveUpAfterTenSeconds)
{
    auto enabling = actions->enableSyncForThisDevice(&port);
    ASSERT_TRUE(spinUntil([&] { return port.pendingCount() > 0; }));
    port.answerNext(QStringLiteral("pw-ana"));
    passTheLimit(3); // the token repository, the server configuration, the sync repository
    test::waitFor(std::move(enabling));
    EXPECT_EQ(lastMessage(), QStringLiteral("Not connected to sync server"));
    EXPECT_FALSE(actions->isBusy());

    auto removing = actions->removeThisDeviceFromSync(&port);
    // The count goes on from the first action: its 3 limits plus the 1 set by the removal. Waiting
    // for 3 again would succeed at once, before the new limit was set.
    passTheLimit(4);
    test::waitFor(std::move(removing));
    // Both actions end with the same text, so the number of messages is what shows that the second
    // one spoke too.
    EXPECT_EQ(port.messages().size(), 2);
    EXPECT_EQ(lastMessage(), QStringLiteral("Not connected to sync server"));
}

TEST_F(SyncActionsTest, RemovingThisDeviceWithTheServerDownStillLeavesSync)
{
    server.failNext("DELETE", "/v1/clients/", 503, R"({"detail":"down"})");
    run(actions->removeThisDeviceFromSync(&port));
    // The local removal does not depend on the server's answer: the 503 neither stops it nor shows
    // up in the message.
    EXPECT_EQ(port.messages(), QStringList{QStringLiteral("Local device removed")});
    EXPECT_FALSE(database->serverDao().findMe().has_value());
    EXPECT_FALSE(secrets->values().contains(tokenkeys::accessToken));
    EXPECT_FALSE(secrets->values().contains(tokenkeys::refreshToken));
    EXPECT_EQ(server.devices("ana").size(), 1u) << "the server was down";

    // The repository is built anew: it finds no registration and is closed.
    ASSERT_TRUE(spinUntil([&] { return scope->read(syncRepositoryProvider).hasData(); }));
    const std::shared_ptr<sync::SyncRepository> fresh = scope->read(syncRepositoryProvider).requireValue();
    EXPECT_NE(fresh, repository);
    EXPECT_FALSE(fresh->clientId().has_value());
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::closed);
    // From here the fixture's member points at the repository the scope now provides, not at the
    // replaced one.
    repository = fresh;
}

TEST_F(SyncActionsTest, RemovingAnotherDeviceAsksFirstAndKeepsItWhenTheServerRefuses)
{
    const QString laptop = QString::fromStdString(server.addDevice("ana", "Laptop"));
    // Counts the devicesChanged signals: 1 after the refresh, still 1 after the cancelled and the
    // refused removal, 2 after the successful one.
    int rebuilt = 0;
    QObject::connect(actions.get(), &SyncActions::devicesChanged, [&] { ++rebuilt; });
    run(actions->refreshDeviceList());
    EXPECT_EQ(rebuilt, 1);
    // This device and the laptop, which was added on the server alone and became known through the
    // refresh.
    ASSERT_EQ(repository->clients()->size(), 2);

    // Cancelled: nothing happens.
    run(actions->confirmRemoveDevice(&port, laptop, QStringLiteral("Laptop")), {false});
    const QVariantMap asked = port.lastQuestion();
    EXPECT_EQ(asked.value("kind"), "confirm");
    EXPECT_EQ(asked.value("title"), "Delete");
    EXPECT_EQ(asked.value("message"), QStringLiteral("Laptop (") + laptop + QStringLiteral(")"));
    EXPECT_EQ(asked.value("confirmText"), "Delete");
    EXPECT_EQ(server.devices("ana").size(), 2u);

    // Refused by the server: the message, and the device stays.
    server.failNext("DELETE", "/v1/clients/", 403, R"({"detail":"Not allowed"})");
    run(actions->confirmRemoveDevice(&port, laptop, QStringLiteral("Laptop")), {true});
    EXPECT_EQ(lastMessage(), QStringLiteral("Error: Not allowed"));
    EXPECT_EQ(repository->clients()->size(), 2);
    EXPECT_EQ(rebuilt, 1);

    // Confirmed.
    run(actions->confirmRemoveDevice(&port, laptop, QStringLiteral("Laptop")), {true});
    EXPECT_EQ(server.devices("ana").size(), 1u);
    EXPECT_EQ(repository->clients()->size(), 1);
    EXPECT_EQ(rebuilt, 2);
    // The only message is the earlier refusal; a successful removal and a cancelled one are
    // silent.
    EXPECT_EQ(port.messages().size(), 1);
}

TEST_F(SyncActionsTest, TheManualSyncTellsHowItWent)
{
    run(actions->syncNowFromDashboard(&port));
    EXPECT_EQ(lastMessage(), QStringLiteral("Sync successful"));
    // Within 3 s of the last one the cycle is skipped and gives no result.
    run(actions->syncNowFromDashboard(&port));
    EXPECT_EQ(lastMessage(), QStringLiteral("Sync failed"));

    // 4,000,000 microseconds are 4 s, just past the 3 s in which a cycle is skipped. The later
    // steps move the clock for the same reason.
    clock.advanceMicros(4'000'000);
    server.setReset(true);
    run(actions->syncNowFromDashboard(&port));
    EXPECT_EQ(lastMessage(), QStringLiteral("Requires full upload or full download first"));
    server.setReset(false);

    clock.advanceMicros(4'000'000);
    // Gives the upload something to send, so that the failing request is really made.
    changeATask(1);
    server.failNext("POST", "/v1/sync/delta", 500, R"({"detail":"Upload broke"})");
    run(actions->syncNowFromDashboard(&port));
    EXPECT_EQ(lastMessage(), QStringLiteral("Upload broke"));

    clock.advanceMicros(4'000'000);
    server.failNext("GET", "/v1/sync/delta", 500, R"({"detail":"Download broke"})");
    run(actions->syncNowFromDashboard(&port));
    EXPECT_EQ(lastMessage(), QStringLiteral("Download broke")) << "the upload went through, the download did not";

    // The clock is not moved this time, yet the text is the one for a pause and not the "Sync
    // failed" of a skipped cycle.
    repository->pauseSync();
    run(actions->syncNowFromDashboard(&port));
    EXPECT_EQ(lastMessage(), QStringLiteral("Sync is paused."));
}

TEST_F(SyncActionsTest, TheResultTextsFollowTheirOrder)
{
    using sync::DownloadResponse;
    using sync::UploadResponse;
    UploadResponse up;
    up.success = true;
    DownloadResponse down;
    down.success = true;
    // No result at all, as after a skipped cycle, reads as a failure.
    EXPECT_EQ(syncResultMessage(std::nullopt), QStringLiteral("Sync failed"));
    EXPECT_EQ(syncResultMessage(sync::SyncCycleResult{down, up}), QStringLiteral("Sync successful"));
    DownloadResponse resetDown = down;
    resetDown.reset = true;
    // Both halves are marked successful here, so the text shows that a reset outranks success.
    EXPECT_EQ(syncResultMessage(sync::SyncCycleResult{resetDown, up}),
              QStringLiteral("Requires full upload or full download first"));
    // Neither half carries an error text, so the general message is used.
    EXPECT_EQ(syncResultMessage(sync::SyncCycleResult{DownloadResponse::failed({}), UploadResponse::failed({})}),
              QStringLiteral("Sync failed"));
    EXPECT_EQ(syncErrorMessage(QStringLiteral("boom")), QStringLiteral("Sync error: boom"));
    // Changes the download skipped because they could not be read are told, not hidden behind a success.
    const sync::UnreadableChange skipped{QStringLiteral("planInfos"), Uuid()};
    EXPECT_EQ(syncResultMessage(sync::SyncCycleResult{down, up, {skipped}}),
              QStringLiteral("Synced, 1 change could not be read"));
    // The same change three times counts as 3: entries are counted without merging equal ones, and
    // the wording turns to the plural.
    EXPECT_EQ(syncResultMessage(sync::SyncCycleResult{down, up, {skipped, skipped, skipped}}),
              QStringLiteral("Synced, 3 changes could not be read"));
}

TEST_F(SyncActionsTest, PauseTogglesOnceWhilePressedTwiceAndResumeSyncsOnce)
{
    run(actions->toggleSyncPause(&port));
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::paused);
    EXPECT_EQ(prefs->getBool(sync::accountkeys::paused), true);

    // Resume: a sync runs; a second press meanwhile does nothing.
    server.failNext("GET", "/v1/sync/delta", test::FakeSyncServer::Failure{0, {}, true, false});
    // Not awaited yet: the download is held at the server until openGate, so the second press
    // falls in the middle of the resume.
    auto first = actions->toggleSyncPause(&port);
    ASSERT_TRUE(spinUntil([&] { return server.countOf("GET", "/v1/sync/delta") == 1; }));
    EXPECT_TRUE(actions->isPausing());
    // Ends while the gate is still closed, so the second press neither waits for the first nor
    // starts a sync of its own.
    test::waitFor(actions->toggleSyncPause(&port));
    server.openGate();
    test::waitFor(std::move(first));
    EXPECT_FALSE(actions->isPausing());
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::connected);
    // Had the second press toggled as well, the stored choice would be true again and the status
    // paused.
    EXPECT_EQ(prefs->getBool(sync::accountkeys::paused), false);
    EXPECT_EQ(server.countOf("GET", "/v1/sync/delta"), 1);
}

TEST_F(SyncActionsTest, ResumingFromClosedStaysClosedButStoresTheChoice)
{
    // The stored choice says paused while the status is closed. The toggle ends with false stored,
    // so it follows the stored choice; going by the status, which is not paused, would have stored
    // true.
    prefs->setBool(sync::accountkeys::paused, true);
    state.close();
    run(actions->toggleSyncPause(&port));
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::closed);
    EXPECT_EQ(prefs->getBool(sync::accountkeys::paused), false);
    EXPECT_EQ(server.countOf("POST", "/v1/sync/delta"), 0) << "the sync answered \"Sync is paused.\"";
}
