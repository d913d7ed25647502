// The full download and the full upload from the sync dashboard's actions, against the fake sync server's
// "/v1/sync/full", with a real database file (sync_scope.h).

#include "platform/recording_screen_port.h"
#include "service/sync/encryption.h"
#include "service/sync/full_sync.h"
#include "service/sync/sync_actions.h"
#include "sync_scope.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::spinUntil;

namespace {

// The part of the question that both cases share: with a key set it is the whole message, without
// one the key warning is put in front of it.
const QString overwriteText = QStringLiteral(
    "This will download all data from the server and overwrite local data. Are you sure you want to continue?");

// Adds the dashboard's actions to the scope, plus helpers that read the result straight from the
// database file instead of through the providers.
class FullSync : public test::SyncScope
{
protected:
    // Set in the constructor because SyncScope::SetUp reads it. Without the reactions no start-up
    // sync is awaited, and the tests start from the markers SetUp stored: 1'690'000'000'000 for
    // this device's last upload and 0 for the server's last download.
    FullSync() { withReactions = false; }
    void SetUp() override
    {
        SyncScope::SetUp();
        // The actions work on the scope, so they can be made only after the base has built it.
        actions = std::make_unique<SyncActions>(*scope);
    }

    // A column of a task row; empty when there is none.
    QString taskColumn(int id, const char *column) const
    {
        // A column name cannot be a bound parameter, so it is joined into the text and callers
        // pass literals; the uuid is bound as bytes. The tests also use the empty result as proof
        // that a row was not written.
        const auto rows = database->select(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                                               QStringLiteral(" FROM independent_tasks WHERE uuid = ?"),
                                           {sql::SqlValue(test::idOf(id).toBytes())});
        return rows.isEmpty() ? QString() : rows[0].at(0).toText();
    }
    int dayRows() const
    {
        return int(database->select(QStringLiteral("SELECT 1 FROM events_in_day")).size());
    }
    qint64 marker(const QString &identity, const char *column) const
    {
        const auto rows = database->select(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                                               QStringLiteral(" FROM devices WHERE identity = ?"),
                                           {sql::SqlValue(identity)});
        // -1 stands for a missing row, which keeps it apart from 0, the value SetUp stores as the
        // sync server's last download.
        return rows.isEmpty() ? -1 : rows[0].at(0).toInt64();
    }
    // The server's copy: one task of another device.
    static nlohmann::json serverCopy(const std::string &content = "from the server")
    {
        // Id 10 is used by none of the local tasks in these tests, so finding it in the database
        // shows that the copy was written. Its status is "applied", so a later delta cycle has no
        // reason to send it back.
        nlohmann::json task = {{"uuid", test::wireId(10).toStdString()},
                               {"updated_at", 1'600'000'000'000LL},
                               {"created_at", 1'600'000'000'000LL},
                               {"version", 4},
                               {"sync_status", "applied"},
                               {"last_modified_by", "client-9"},
                               {"enable_sync", true},
                               {"timezone", ""},
                               {"time_type", "floating"},
                               {"seq", 1},
                               {"content", content},
                               {"assign", "{}"},
                               {"tags_joined", ""},
                               {"done", false},
                               {"deleted", false}};
        return nlohmann::json{{"independentTasks", nlohmann::json::array({task})}};
    }
    void putDayRow()
    {
        const Json rows = test::sampleRows();
        sync::importRowsOf(*database, *sync::wireTableNamed(QStringLiteral("eventsInDay")), rows["eventsInDay"]);
    }
    // The coroutine starts running as soon as it is called. It then stops at the port's question,
    // so a test has to answer through run() or port.answerNext() before the transfer goes on.
    QCoro::Task<void> download() { return actions->confirmFullDownload(&port); }
    QCoro::Task<void> upload() { return actions->startFullUpload(&port); }
    // The answer to the full upload's question, under the keys the action reads.
    static QVariantMap choice(bool enableAll, bool generateKey = false)
    {
        return {{QStringLiteral("enableSyncForAll"), enableAll}, {QStringLiteral("generateKey"), generateKey}};
    }

    // Declared in the derived class, so it is destroyed before the scope it refers to.
    std::unique_ptr<SyncActions> actions;
};

// The same fixture with the master key removed from the secrets before the scope is built.
class FullSyncWithoutKey : public FullSync
{
protected:
    FullSyncWithoutKey() { withKey = false; }
};

} // namespace

TEST_F(FullSync, ADownloadWritesTheServersCopyAndKeepsWhatItLacksForTheNextCycle)
{
    changeATask(2);                                   // local only, waiting for upload
    changeATask(3, 1'700'000'000'500, false);         // sync disabled
    putDayRow();
    // This copy has "independentTasks" only. A table that the copy does not name is left alone,
    // which the day row put in above makes visible.
    server.setFullData("ana", serverCopy());
    run(download(), {true});
    EXPECT_EQ(port.lastQuestion().value("title"), "Full Download");
    EXPECT_EQ(port.lastQuestion().value("message"), overwriteText) << "a key is set";
    EXPECT_EQ(port.lastQuestion().value("confirmText"), "Confirm");
    EXPECT_EQ(lastMessage(), QStringLiteral("Download successful"));
    EXPECT_FALSE(actions->isDownloading());
    EXPECT_EQ(state.runState(), sync::SyncRunState::completed);

    EXPECT_EQ(taskColumn(10, "content"), QStringLiteral("from the server"));
    EXPECT_EQ(taskColumn(10, "sync_status"), QStringLiteral("applied"));
    EXPECT_EQ(taskColumn(2, "sync_status"), QStringLiteral("pending")) << "the server's copy lacks it";
    EXPECT_EQ(taskColumn(3, "sync_status"), QStringLiteral("pending"));
    EXPECT_EQ(dayRows(), 1) << "the copy has no \"eventsInDay\": the day rows stay";
    const qint64 now = clock.nowMillis();
    // Two kinds of value: this device's markers take the local clock's time, while the sync
    // server's marker takes the server's cursor, from which later delta downloads go on.
    EXPECT_EQ(marker(sync::markerrows::me, "last_upload_at"), now);
    EXPECT_EQ(marker(sync::markerrows::me, "last_download_at"), now);
    EXPECT_EQ(marker(sync::markerrows::syncServer, "last_download_at"), server.cursor());

    // The next cycle sends the local-only row.
    clock.advanceMicros(4'000'000);
    // The clock was moved 4 s first because cycles keep a distance of 3 s. Of the three tasks only
    // task 2 may go up: task 3 is pending but has sync disabled, and task 10 arrived as applied.
    ASSERT_TRUE(test::waitFor(repository->sync()).has_value());
    ASSERT_EQ(server.uploads().size(), 1u);
    const nlohmann::json changes = server.uploads()[0]["changes"];
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["uuid"], test::wireId(2).toStdString());
}

TEST_F(FullSync, AnAbsentCopyOnlyResetsTheMarkersAndAnEmptyDayListEmptiesTheDayTable)
{
    // A server without a copy answers without "data".
    changeATask(4);
    putDayRow();
    // No setFullData() came before, so there is nothing to write, yet the download counts as
    // successful and moves the markers.
    run(download(), {true});
    EXPECT_EQ(lastMessage(), QStringLiteral("Download successful"));
    EXPECT_EQ(taskColumn(4, "sync_status"), QStringLiteral("pending"));
    EXPECT_EQ(dayRows(), 1);
    EXPECT_EQ(marker(sync::markerrows::me, "last_download_at"), clock.nowMillis());

    nlohmann::json copy = serverCopy();
    // An empty list is not the same as a missing one: here the copy says that there are no day
    // rows, so the local row goes.
    copy["eventsInDay"] = nlohmann::json::array();
    server.setFullData("ana", copy);
    run(download(), {true});
    EXPECT_EQ(dayRows(), 0);
    EXPECT_EQ(taskColumn(10, "content"), QStringLiteral("from the server"));
}

TEST_F(FullSync, AFailedReplyOrAPauseChangesNothing)
{
    changeATask(2);
    server.setFullData("ana", serverCopy());
    // The failure is in the body, not in the HTTP status: the reply is a 200 with "success" false,
    // and its "msg" is what the user gets to see after "Error: ". The copy set above must not be
    // written in spite of being on the server.
    server.failNext("GET", "/v1/sync/full", 200, R"({"success":false,"cursor":0,"msg":"Server busy"})");
    run(download(), {true});
    EXPECT_EQ(lastMessage(), QStringLiteral("Error: Server busy"));
    EXPECT_EQ(state.runState(), sync::SyncRunState::failed) << "not shown as completed";
    EXPECT_EQ(taskColumn(10, "content"), QString());
    EXPECT_EQ(marker(sync::markerrows::me, "last_upload_at"), 1'690'000'000'000);

    server.failNext("POST", "/v1/sync/full", 200, R"({"success":false,"cursor":0,"msg":"Quota exceeded"})");
    run(upload(), {choice(false)});
    EXPECT_EQ(port.lastQuestion().value("kind"), "fullUpload");
    EXPECT_EQ(port.lastQuestion().value("keySet"), true);
    EXPECT_EQ(lastMessage(), QStringLiteral("Error: Quota exceeded"));
    EXPECT_EQ(taskColumn(2, "sync_status"), QStringLiteral("pending"));

    // Runs the waits left on the connection state's scheduler, which takes the failed state back
    // to idle. Otherwise the idle check below could not tell whether the paused transfers touched
    // it.
    stateScheduler.runAll();
    repository->pauseSync();
    // The question still comes first; the pause is reported after the answer.
    run(download(), {true});
    EXPECT_EQ(lastMessage(), QStringLiteral("Error: Sync is paused."));
    run(upload(), {choice(false)});
    EXPECT_EQ(lastMessage(), QStringLiteral("Error: Sync is paused."));
    EXPECT_EQ(state.runState(), sync::SyncRunState::idle) << "a paused transfer does not touch the run state";
    // One request each, from the failed attempts above: those were not repeated, and the paused
    // transfers sent nothing.
    EXPECT_EQ(server.countOf("GET", "/v1/sync/full"), 1);
    EXPECT_EQ(server.countOf("POST", "/v1/sync/full"), 1);
}

TEST_F(FullSync, AFieldTheKeyCannotDecryptIsStoredAsItCame)
{
    // Two keys in one row: "content" is encrypted with a foreign key and "tags_joined" with the
    // device's own. Decryption goes field by field, so the first keeps its encrypted text while
    // the second is still read, and the download as a whole succeeds.
    const sync::EncryptionHelper otherKey(QByteArray(32, '\x05'));
    const sync::EncryptionHelper ourKey(*test::waitFor(scope->future(tokenRepositoryProvider))->masterKey());
    nlohmann::json copy = serverCopy();
    const QString foreign = otherKey.encryptValue(QStringLiteral("secret"));
    copy["independentTasks"][0]["content"] = foreign.toStdString();
    copy["independentTasks"][0]["tags_joined"] = ourKey.encryptValue(QStringLiteral("home")).toStdString();
    server.setFullData("ana", copy);
    run(download(), {true});
    EXPECT_EQ(lastMessage(), QStringLiteral("Download successful"));
    EXPECT_EQ(taskColumn(10, "content"), foreign);
    EXPECT_EQ(taskColumn(10, "tags_joined"), QStringLiteral("home"));
}

TEST_F(FullSync, ARowEditedDuringATransferStaysPending)
{
    server.setFullData("ana", serverCopy());
    // Holds the reply back until openGate(), which gives the test time to write a row in the
    // middle of the transfer.
    server.failNext("GET", "/v1/sync/full", test::FakeSyncServer::Failure{0, {}, true, false});
    // Not through run(), which would wait for the end of the action and leave no moment to edit
    // anything.
    auto downloading = download();
    ASSERT_TRUE(spinUntil([&] { return port.pendingCount() > 0; }));
    port.answerNext(true);
    ASSERT_TRUE(spinUntil([&] { return server.countOf("GET", "/v1/sync/full") == 1; }));
    EXPECT_TRUE(actions->isDownloading());
    // Written once the server has the request, and stamped 10 ms later than the clock, so the row
    // counts as newer than the transfer.
    changeATask(5, clock.nowMillis() + 10);
    server.openGate();
    test::waitFor(std::move(downloading));
    EXPECT_EQ(taskColumn(5, "sync_status"), QStringLiteral("pending"));

    // The gate stays open after openGate(), so it has to be closed again before the next request
    // can be held.
    server.closeGate();
    // The two rows lie on either side of the upload's start: with the clock at T, task 6 has T -
    // 10 and becomes applied, task 7 has T + 10 and stays pending for a later cycle.
    changeATask(6, clock.nowMillis() - 10);
    server.failNext("POST", "/v1/sync/full", test::FakeSyncServer::Failure{0, {}, true, false});
    auto uploading = upload();
    ASSERT_TRUE(spinUntil([&] { return port.pendingCount() > 0; }));
    port.answerNext(choice(false));
    ASSERT_TRUE(spinUntil([&] { return server.countOf("POST", "/v1/sync/full") == 1; }));
    EXPECT_TRUE(actions->isUploading());
    changeATask(7, clock.nowMillis() + 10);
    server.openGate();
    test::waitFor(std::move(uploading));
    EXPECT_EQ(lastMessage(), QStringLiteral("Upload successful"));
    EXPECT_EQ(taskColumn(6, "sync_status"), QStringLiteral("applied")) << "it went up";
    EXPECT_EQ(taskColumn(7, "sync_status"), QStringLiteral("pending")) << "written after the upload began";
}

TEST_F(FullSync, AnUploadSendsEverythingAndCanEnableSyncForAllItemsFirst)
{
    // One second before the upload, so that neither row is taken for one edited during it.
    const qint64 earlier = clock.nowMillis() - 1000;
    changeATask(2, earlier);
    changeATask(3, earlier, false);
    run(upload(), {choice(false)});
    EXPECT_EQ(lastMessage(), QStringLiteral("Upload successful"));
    ASSERT_EQ(server.fullUploads().size(), 1u);
    // Sending and marking follow different rules: the task with sync disabled is part of the full
    // copy, but only the enabled one becomes applied.
    EXPECT_EQ(server.fullUploads()[0]["independentTasks"].size(), 2u) << "every row goes up";
    EXPECT_EQ(taskColumn(2, "sync_status"), QStringLiteral("applied"));
    EXPECT_EQ(taskColumn(3, "sync_status"), QStringLiteral("pending")) << "sync disabled keeps its status";
    EXPECT_EQ(marker(sync::markerrows::syncServer, "last_download_at"), server.cursor());

    stateScheduler.runAll();
    // Now sync is switched on for all items before the rows are collected, so task 3 goes up as
    // enabled and is marked like the others.
    run(upload(), {choice(true)});
    EXPECT_EQ(taskColumn(3, "enable_sync"), QStringLiteral("1"));
    EXPECT_EQ(taskColumn(3, "sync_status"), QStringLiteral("applied"));
    // The rows travel encrypted with the key that is set.
    const QString sent = QString::fromStdString(server.fullUploads()[1]["independentTasks"][0]["content"]);
    // The local content is "task", so the prefix can only come from the encryption.
    EXPECT_TRUE(sent.startsWith(QStringLiteral("v1."))) << sent.toStdString();
}

// A full transfer shows how far it is and has a way out: "Cancel" ends it at once, nothing of it is written, and
// the POST that went out is not sent again.
TEST_F(FullSync, AFullTransferShowsItsProgressAndCanBeCancelled)
{
    changeATask(2, clock.nowMillis() - 1000);
    server.failNext("POST", "/v1/sync/full", test::FakeSyncServer::Failure{0, {}, true});
    QList<double> progress;
    QObject::connect(actions.get(), &SyncActions::transferProgressChanged, actions.get(),
                     [&] { progress << actions->transferProgress(); });
    auto uploading = upload();
    ASSERT_TRUE(spinUntil([&] { return port.pendingCount() > 0; }));
    port.answerNext(choice(false));
    ASSERT_TRUE(spinUntil([&] { return server.countOf("POST", "/v1/sync/full") == 1; }));
    // The progress reaches 1.0 while the reply is still held back, so the upload is still running
    // and can be cancelled at this late point.
    ASSERT_TRUE(spinUntil([&] { return actions->transferProgress() == 1.0; }));
    EXPECT_TRUE(actions->isUploading());
    actions->cancelTransfer();
    test::waitFor(std::move(uploading));
    EXPECT_EQ(lastMessage(), QStringLiteral("Full upload cancelled"));
    EXPECT_FALSE(actions->isUploading());
    // -1 means that no transfer is running; the signal reports it too, which is why the loop below
    // accepts it next to 0 to 1.
    EXPECT_EQ(actions->transferProgress(), -1);
    // The server did get the request, but without a reply taken in the row must stay pending, or a
    // change could be lost.
    EXPECT_EQ(taskColumn(2, "sync_status"), QStringLiteral("pending"));
    EXPECT_EQ(server.countOf("POST", "/v1/sync/full"), 1);
    for (const double p : progress)
        EXPECT_TRUE(p == -1 || (p >= 0 && p <= 1)) << p;
    // Lets the held reply go before the gate is closed again for the download.
    server.openGate();

    stateScheduler.runAll();
    server.closeGate();
    server.failNext("GET", "/v1/sync/full", test::FakeSyncServer::Failure{0, {}, true});
    auto downloading = download();
    ASSERT_TRUE(spinUntil([&] { return port.pendingCount() > 0; }));
    port.answerNext(true);
    ASSERT_TRUE(spinUntil([&] { return server.countOf("GET", "/v1/sync/full") == 1; }));
    actions->cancelTransfer();
    test::waitFor(std::move(downloading));
    EXPECT_EQ(lastMessage(), QStringLiteral("Full download cancelled"));
    EXPECT_FALSE(actions->isDownloading());
    EXPECT_EQ(marker(sync::markerrows::syncServer, "last_download_at"), 0) << "nothing of it was written";
    server.openGate();
}

TEST_F(FullSyncWithoutKey, TheNoKeyWarningComesFirstAndAGeneratedKeyEncryptsTheUpload)
{
    server.setFullData("ana", serverCopy());
    // The answer is no, so the action ends after its question and no request goes out.
    run(download(), {false});
    EXPECT_EQ(port.lastQuestion().value("message"),
              QStringLiteral("No encryption key set. Data will NOT be decrypted after download.\n\n") + overwriteText);
    EXPECT_EQ(server.countOf("GET", "/v1/sync/full"), 0);

    changeATask(2);
    // The second flag asks for a new key. It has to exist before the rows are encoded, since this
    // same upload is already expected to be encrypted, and it is stored in the secrets as well.
    run(upload(), {choice(false, true)});
    EXPECT_EQ(port.lastQuestion().value("keySet"), false);
    EXPECT_EQ(lastMessage(), QStringLiteral("Upload successful"));
    EXPECT_TRUE(secrets->values().contains(tokenkeys::masterKey));
    const QString sent = QString::fromStdString(server.fullUploads()[0]["independentTasks"][0]["content"]);
    EXPECT_TRUE(sent.startsWith(QStringLiteral("v1."))) << sent.toStdString();
    EXPECT_TRUE(repository->encryptionHelper()) << "the delta cycles encrypt from now on";
}

TEST_F(FullSyncWithoutKey, AnEmptySyncServerAddressStopsBothAtOnce)
{
    storeServerAddresses(*database, ServerAddressChanges{std::nullopt, QString(), QStringLiteral("zelmarik"),
                                                         account.url().toString()});
    // The scope read the addresses during SetUp; without this it would go on with the earlier
    // configuration.
    scope->invalidate(serverConfigProvider);
    // No answers are passed because no question may come: the address is checked first, and each
    // of the two actions leaves one message.
    run(download());
    EXPECT_EQ(lastMessage(), QStringLiteral("Sync server URL is empty"));
    run(upload());
    EXPECT_EQ(port.messages().size(), 2);
    EXPECT_EQ(port.pendingCount(), 0);
}

TEST_F(FullSync, ATransferWaitsForARunningCycleAndHoldsOffTheNext)
{
    // Gives the cycle a row to upload, so that there is a POST to hold back.
    changeATask(2);
    server.failNext("POST", "/v1/sync/delta", test::FakeSyncServer::Failure{0, {}, true, false});
    auto cycle = repository->sync();
    ASSERT_TRUE(spinUntil([&] { return server.countOf("POST", "/v1/sync/delta") == 1; }));
    server.setFullData("ana", serverCopy());
    // Called on the repository itself, so no question stands between the call and the wait for the
    // engine.
    auto downloading = repository->fullDownload(nullptr);
    // A request that does not come cannot be waited for, so this spins for its whole limit with a
    // condition that is never met.
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(server.countOf("GET", "/v1/sync/full"), 0) << "it waits for the cycle";
    server.openGate();
    test::waitFor(std::move(cycle));
    EXPECT_TRUE(test::waitFor(std::move(downloading)).success);
    // Both have let go of the engine, so a later cycle can start.
    EXPECT_FALSE(repository->engine()->inFlight());
}
