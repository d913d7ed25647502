// The root's requests for a sync, the network's effect on the connection state and the cloud space clean-up of the
// sync dashboard, on a scope wired as the program wires it (sync_scope.h).

#include "database/dao.h"
#include "platform/recording_screen_port.h"
#include "service/sync/cloud_space_cleanup.h"
#include "service/sync/sync_providers.h"
#include "service/sync/sample_rows.h"
#include "service/sync/wire_rows.h"
#include "settings/synced_prefs.h"
#include "database/plan_repository.h"
#include "service/native_bridge.h"
#include "sync_scope.h"

#include <QProcess>
#include "support/wait.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;
using namespace std::chrono_literals;
using zmk::test::spinUntil;

using RootSync = test::SyncScope;

// requests() counts over the whole test and is not set back by running a sync, so the expected
// numbers go from 0 to 1 for the row and to 2 for the preference.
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
    // Not only is no request made, the engine also keeps no wish for a sync that a later resume
    // could act on.
    EXPECT_FALSE(repository->engine()->syncWanted());

    // The pause is lifted first, so that the closed connection alone has to account for the
    // silence in the second half.
    repository->resumeSync();
    state.close();
    changeATask(5);
    emitUserPrefChange(UserPrefChange::localChanged);
    EXPECT_EQ(requests(), 0);
    EXPECT_TRUE(server.uploads().empty());
}

// One cleanup object and one port serve the whole test, so messages and report requests add up
// from press to press, and the counts below depend on the order of the steps.
TEST_F(RootSync, TheCloudSpaceCleanupReportsEachOfItsOutcomes)
{
    CloudSpaceCleanup cleanup(*scope);
    RecordingScreenPort port;
    // Waits for the outcome of one press. The result is optional: a press that is turned away
    // because another is running gives no outcome at all.
    const auto press = [&] { return test::waitFor(cleanup.requestCloudSpaceCleanup(&port)); };

    EXPECT_EQ(press(), CloudCleanupOutcome::nothingToClean);
    changeATask(6);
    // The deleted row is what gives the clean-up something to report; the same press found nothing
    // a moment ago, and the report names this row by its uuid.
    database->taskDao().markDeleted(test::idOf(6));
    EXPECT_EQ(press(), CloudCleanupOutcome::requested);
    ASSERT_EQ(server.reports().size(), 1u);
    EXPECT_EQ(server.reports()[0].body["uuid"], test::wireId(6).toStdString());
    // Only the next report request fails with this status. The deleted row is still there, so the
    // press gets as far as the server and ends in the failed outcome.
    server.failNext("POST", "/v1/sync/report-earliest-deleted", 503, R"({"detail":"busy"})");
    EXPECT_EQ(press(), CloudCleanupOutcome::failed);

    // A second press while one runs does nothing.
    server.failNext("POST", "/v1/sync/report-earliest-deleted", test::FakeSyncServer::Failure{0, {}, true, false});
    auto running = cleanup.requestCloudSpaceCleanup(&port);
    // Two report requests came before, the accepted one and the one answered with 503, as the
    // first press had nothing to send. A count of three therefore means the running clean-up has
    // reached the server, where it stays until openGate().
    ASSERT_TRUE(spinUntil([&] { return server.countOf("POST", "/v1/sync/report-earliest-deleted") == 3; }));
    EXPECT_TRUE(cleanup.isBusy());
    EXPECT_EQ(press(), std::nullopt);
    server.openGate();
    EXPECT_EQ(test::waitFor(std::move(running)), CloudCleanupOutcome::requested);
    EXPECT_FALSE(cleanup.isBusy());

    // Removing the device ends the connection, so from here on a press stops at notConnected.
    test::waitFor(repository->removeThisDevice());
    EXPECT_EQ(press(), CloudCleanupOutcome::notConnected);

    // Six presses have been made but only five messages shown, since the one made during the
    // running clean-up leaves none.
    EXPECT_EQ(port.messages(), (QStringList{QStringLiteral("No deleted data on this device to clean up."),
                                            QStringLiteral("Cloud sync space cleanup requested"),
                                            QStringLiteral("Request failed. Check your network and try again."),
                                            QStringLiteral("Cloud sync space cleanup requested"),
                                            QStringLiteral("Not connected to sync server")}));
    EXPECT_EQ(prefs->getBool(sync::trashkeys::reportPending), std::nullopt) << "the pending report is not touched";

    // A page that is gone gets no message.
    port.setShown(false);
    // The outcome is still returned to the caller; only the message is held back, so the count
    // stays at five.
    EXPECT_EQ(press(), CloudCleanupOutcome::notConnected);
    EXPECT_EQ(port.messages().size(), 5);
}

TEST_F(RootSync, TheKnownDevicesAreTheAccountsDevicesAsLastStored)
{
    EXPECT_EQ(knownSyncDevices(*scope).size(), 1) << "this device's own row";
    // The device is added on the server alone. The stored list learns of it through
    // refreshClients(), which is why the refresh comes before the second look.
    const QString laptop = QString::fromStdString(server.addDevice("ana", "Laptop"));
    ASSERT_TRUE(test::waitFor(repository->refreshClients()).success);
    const QList<sync::Client> known = knownSyncDevices(*scope);
    ASSERT_EQ(known.size(), 2);
    // This device's own row comes first, so the new one is at index 1.
    EXPECT_EQ(known[1], (sync::Client{laptop, QStringLiteral("Laptop")}));
}

TEST_F(RootSync, TheNetworkMovesTheConnectionButNeverOutOfAPause)
{
    ASSERT_EQ(state.status(), sync::SyncConnectionStatus::connected);
    network->set({ConnectionKind::none});
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::disconnected);
    EXPECT_EQ(prefs->getBool(sync::reachkeys::reachable), false);
    // Two kinds at once are also a working network and bring the connection back.
    network->set({ConnectionKind::ethernet, ConnectionKind::vpn});
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::connected);

    repository->pauseSync();
    // Puts a known value in place, so that the false read below can only come from the network
    // change made during the pause.
    prefs->setBool(sync::reachkeys::reachable, true);
    network->set({ConnectionKind::none});
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::paused);
    EXPECT_EQ(prefs->getBool(sync::reachkeys::reachable), false) << "stored even while paused";
    network->set({ConnectionKind::wifi});
    EXPECT_EQ(state.status(), sync::SyncConnectionStatus::paused);
}

TEST_F(RootSync, TheStartupsFirstSyncRunsOncePerRun)
{
    EXPECT_EQ(server.countOf("GET", "/v1/sync/delta"), 1) << "the first sync, when the client came";
    // A repository built again (a new sign-in, a new address) starts no second one.
    scope->invalidate(syncRepositoryProvider);
    // The repository is built again asynchronously. hasData() is asked before requireValue(), and
    // the API client must be there too, because the first sync is tied to its coming.
    ASSERT_TRUE(spinUntil([&] {
        const auto value = scope->read(syncRepositoryProvider);
        return value.hasData() && value.requireValue()->apiClient() != nullptr;
    }));
    // A condition that never holds turns this into a plain wait, giving an unwanted second sync
    // time to reach the server before the count is read.
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(server.countOf("GET", "/v1/sync/delta"), 1);
    EXPECT_EQ(server.countOf("POST", "/v1/sync/delta"), 0) << "nothing was waiting for upload";
}

namespace {

// The reference inference server on a loopback port and a daily plan, so that the first sync is followed by today's
// tasks.
class RootSyncWithInference : public test::SyncScope
{
protected:
    // The inference server has to be up before the base class sets up, because its address is only
    // known once it runs. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        inferd.setProgram(QStringLiteral(ZMK_INFERD_PATH));
        // Port 0 lets the system pick a free port, so test runs side by side do not collide; the
        // server prints the port it got as its first line.
        inferd.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        inferd.start();
        ASSERT_TRUE(inferd.waitForStarted(10000));
        // Output may come in pieces, so this waits for a whole line. If nothing comes within ten
        // seconds or the process ends, the loop stops, the empty text converts to 0 and the check
        // on the port fails.
        while (!inferd.canReadLine() && inferd.waitForReadyRead(10000)) {
        }
        const int port = inferd.readLine().trimmed().toInt();
        ASSERT_GT(port, 0);
        inferUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        NativeBridge::instance().init({QStringLiteral(ZMK_TEST_INFER_CORE)});
        SyncScope::SetUp();
    }
    void TearDown() override
    {
        // The scope goes first, while the server it may still be calling is alive. The wait after
        // kill() lets the process end before its QProcess object is destroyed.
        SyncScope::TearDown();
        inferd.kill();
        inferd.waitForFinished(5000);
    }
    void beforeScope() override
    {
        // A plan that repeats each day has a task due on whatever day the test runs, so no fixed
        // clock is needed.
        const char *daily = R"({"desc":"Morning run","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],
            "off":false})";
        db::PlanRepository::of(*database).addPlan(
            Plan::create(PlanModel::fromJson(parseJson(QString::fromUtf8(daily))), PlanCreateOptions{}));
    }
    // Counts the rows that are not marked deleted; the select yields one constant per row and the
    // number of rows is the answer.
    int storedTasks() const
    {
        return int(database->select(QStringLiteral("SELECT 1 FROM independent_tasks WHERE deleted = 0")).size());
    }

    QProcess inferd;
};

} // namespace

TEST_F(RootSyncWithInference, TodaysTasksAreGeneratedAfterTheFirstSync)
{
    // The tasks are made some time after the scope is up, so the test polls, for longer than
    // elsewhere in these tests. The count must be exactly one, as the plan has one task per day.
    ASSERT_TRUE(spinUntil([&] { return storedTasks() == 1; }, 20000)) << "the daily plan's task of today";
    const auto rows = database->select(QStringLiteral("SELECT content FROM independent_tasks"));
    EXPECT_EQ(rows[0].at(0).toText(), QStringLiteral("Morning run"));
    EXPECT_EQ(server.countOf("GET", "/v1/sync/delta"), 1);
}
