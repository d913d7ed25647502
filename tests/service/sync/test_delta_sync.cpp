/*
 * Runs uploads and downloads of the sync engine against a fake HTTP server and checks what both
 * ends hold afterwards. Rows are put into a device's own database file, upload sends the pending
 * ones and stores the server's verdicts, and download applies a page of other clients' changes
 * from the stored cursor. That progress lives in two rows of the devices table: "me" keeps this
 * device's clock times, "syncServer" keeps the server's cursors. Devices in one test share the
 * server, the clock and the process-wide preference store, so preferences are not separate per
 * device.
 */
#include "service/sync/sync_engine.h"

#include "database/dao.h"
#include "database/day_records.h"
#include "database/db_fixture.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "sample_rows.h"
#include "service/sync/wire_rows.h"
#include "settings/synced_prefs.h"
#include "support/fake_sync_server.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"
#include "sync_test_support.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::FakeSyncServer;
using zmk::test::idOf;
using zmk::test::waitFor;
using zmk::test::wireId;
using zmk::test::withIds;

namespace {

constexpr qint64 nowMillis = 1'750'000'000'000;
// Decides between add and update for a pending row of version 0: one created at 1740000000100 is
// newer than the last upload and goes out as an add, one created at 1739000000000 as an update.
constexpr qint64 lastUpload = 1'740'000'000'000;
const QString shortcuts = QString::fromLatin1(syncedprefkeys::taskShortcuts);
const QString countdowns = QString::fromLatin1(syncedprefkeys::taskCountdowns);

class ListSink final : public LogSink
{
public:
    void write(const LogRecord &record) override { records << record; }
    QList<LogRecord> records;
};

// Stands in for both functions of BearerTokens. Its text must match the token that the fixture has
// the server accept for the account.
QCoro::Task<std::optional<QString>> token()
{
    co_return QStringLiteral("tok-ana");
}

// One device with its own database file and preferences, against a fake sync server shared by the test.
struct Device
{
    Device(const QString &path, FakeSyncServer &server, const QString &clientId, const QString &appId = "zelmarik")
        : db(db::AppDatabase::withPath(path))
    {
        db::DevicesCompanion me;
        me.appId = clientId;
        me.name = QStringLiteral("this device");
        me.identity = QStringLiteral("me");
        // Without this time an upload sends nothing and reports a reset, so the fixture's devices
        // begin with one.
        me.lastUploadAt = std::optional<qint64>(lastUpload);
        db->insert(me);
        // A cursor of 0 asks for the log from its start. Without a cursor, download makes no
        // request and reports a reset.
        db->serverDao().setLastDownloadAt(markerrows::syncServer, 0);
        test::setSyncServerAppId(*db, appId);
        logger->addSink(sink);
        // The client gets the app id directly, and the same id has just been stored in the
        // server's row, so the two agree from the start.
        client = SyncApiClient::create(server.url().toString(), clientId, appId, net::BearerTokens{&token, &token},
                                       SyncApiClient::Options{nullptr, logger});
    }

    // Rows of a table in their wire form, written as stored rows (sync_status as given).
    void put(const QString &entity, const char *rows) { importRowsOf(*db, *wireTableNamed(entity), withIds(rows)); }

    // Gives an empty row when the uuid is not stored; tests check for size 0 to prove that a row
    // is gone or never arrived. The id is cut to one byte, so it must stay below 256.
    sql::SqlRow row(const QString &table, int id)
    {
        const QList<sql::SqlRow> rows =
            db->select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE uuid = ?"),
                       {idOf(uint8_t(id)).toBytes()});
        return rows.isEmpty() ? sql::SqlRow() : rows.first();
    }
    qint64 count(const QString &table)
    {
        return db->select(QStringLiteral("SELECT count(*) FROM ") + table).first().at(0).toInt64();
    }
    QString status(const QString &table, int id) { return row(table, id).value("sync_status").toText(); }

    // The callback may run many times while the reply is outstanding, so one that changes
    // something has to guard against repeating it.
    UploadResponse upload(std::shared_ptr<const EncryptionHelper> helper = {},
                          const std::function<void()> &whileWaiting = {})
    {
        return waitFor(SyncEngine::upload(*db, client, logger, std::move(helper)), whileWaiting);
    }
    DownloadResponse download(std::shared_ptr<const EncryptionHelper> helper = {})
    {
        return waitFor(SyncEngine::download(*db, client, logger, std::move(helper)), std::function<void()>());
    }
    // The result is dereferenced unchecked: the row must exist, which holds for "me" and
    // "syncServer" after construction.
    db::Device marker(const QString &identity) { return *db::findDeviceByIdentity(*db, identity); }

    std::unique_ptr<db::AppDatabase> db;
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    std::shared_ptr<ListSink> sink = std::make_shared<ListSink>();
    // A test may swap in another client; later calls of upload and download then use that one.
    std::shared_ptr<SyncApiClient> client;
};

// Gives a test one server account, a frozen clock and a list of the preference announcements.
// Devices are made on demand in the temporary folder, and a different file name gives a separate
// database.
class DeltaSync : public DatabaseTest
{
protected:
    DeltaSync() : m_scope(m_clock) { server.acceptToken("tok-ana", "ana"); }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Each Device opens its own file, so the database of the base fixture is not needed.
        m_db.reset();
        UserPrefStore::init(prefs);
        changes = userPrefChanges().subscribe([this](const UserPrefChange &c) { announced << c; });
    }
    void TearDown() override { UserPrefStore::shutdown(); }

    std::unique_ptr<Device> device(const char *file, const char *clientId, const char *appId = "zelmarik")
    {
        return std::make_unique<Device>(m_dir.filePath(QString::fromLatin1(file)), server,
                                        QString::fromLatin1(clientId), QString::fromLatin1(appId));
    }

    // A change in the server's log as another device uploaded it.
    void serverChange(const char *entity, const char *operation, int id, const char *data, long long version = 1,
                      const char *by = "client-peer")
    {
        // withIds turns short ids such as @4 into wire ids; going through text then converts the
        // result to the JSON type the server uses. The uploader defaults to client-peer because
        // the server leaves a client's own changes out of its pages.
        server.addChange("ana", {0, entity, operation, wireId(id).toStdString(),
                                 nlohmann::json::parse(withIds(data).dump()), version, by});
    }

    // Given in microseconds, while the times compared in the tests are milliseconds.
    FakeClock m_clock{nowMillis * 1000};
    ScopedClock m_scope;
    FakeSyncServer server;
    MemoryPreferences prefs;
    QList<UserPrefChange> announced;
    Subscription changes;
};

// A pending task, plan and day record, and rows that must stay behind.
const char *pendingTask = R"([{"uuid": "@6", "updated_at": 1740000000500, "created_at": 1740000000100,
    "version": 0, "sync_status": "pending", "enable_sync": true, "timezone": "", "time_type": "floating",
    "seq": 1, "content": "Call Ana", "assign": "{}", "tags_joined": "", "done": false, "notification_id": 77}])";

} // namespace

// Follows five stored rows through an upload: three are pending and enabled, one has sync switched
// off and one is already applied.
TEST_F(DeltaSync, UploadSendsPendingRowsAsAddOrUpdateAndWritesTheVerdicts)
{
    auto a = device("a.db", "client-a");
    a->put("independentTasks", pendingTask);
    a->put("planInfos", R"([{"uuid": "@4", "updated_at": 1740000000500, "created_at": 1739000000000, "version": 0,
        "sync_status": "pending", "enable_sync": true, "seq": 1, "json": "{}", "tags_joined": "", "comment": ""}])");
    a->put("eventsInDay", R"([{"uuid": "@1", "created_at": 1700000000000, "updated_at": 1740000000500, "version": 5,
        "sync_status": "pending", "enable_sync": true, "date": "2025-06-15", "plan_is_updated": false}])");
    // Neither of these may be sent: @2 is pending but has sync disabled, @3 is applied already.
    a->put("planCategories", R"([
        {"uuid": "@2", "version": 0, "sync_status": "pending", "enable_sync": false, "name": "Off", "desc": "",
         "seq": 1, "closed": false},
        {"uuid": "@3", "version": 2, "sync_status": "applied", "enable_sync": true, "name": "Done", "desc": "",
         "seq": 1, "closed": false}])");

    const UploadResponse reply = a->upload();
    ASSERT_TRUE(reply.success);

    ASSERT_EQ(server.uploads().size(), 1u);
    const nlohmann::json sent = server.uploads()[0]["changes"];
    ASSERT_EQ(sent.size(), 3u);
    // In the table order: plans, tasks, day records.
    EXPECT_EQ(sent[0]["entity"], "planInfos");
    EXPECT_EQ(sent[0]["operation"], "update"); // version 0, but made before the last upload
    EXPECT_EQ(sent[1]["entity"], "independentTasks");
    // Also version 0, but created 100 ms after the last upload, so the server cannot know it yet.
    EXPECT_EQ(sent[1]["operation"], "add");
    EXPECT_EQ(sent[1]["uuid"], wireId(6).toStdString());
    const nlohmann::json task = sent[1]["data"];
    // The notification id belongs to this device alone and stays out of the data.
    EXPECT_FALSE(task.contains("notification_id"));
    // These travel next to the data in the change, if at all, so they must not be repeated inside
    // it.
    for (const char *local : {"uuid", "version", "sync_status", "last_modified_by", "enable_sync"})
        EXPECT_FALSE(task.contains(local)) << local;
    EXPECT_EQ(task["content"], "Call Ana");
    EXPECT_EQ(task["created_at"], 1740000000100);
    EXPECT_EQ(sent[2]["entity"], "eventsInDay");
    EXPECT_EQ(sent[2]["operation"], "update");
    EXPECT_EQ(sent[2]["version"], 5);
    // The stored row was given no timezone; it is sent as an empty text instead of being left out.
    EXPECT_EQ(sent[2]["data"]["timezone"], "");

    EXPECT_EQ(a->status("independent_tasks", 6), "applied");
    // The version comes back from the server one higher than it was sent: 0 becomes 1 here, and
    // the day record goes from 5 to 6.
    EXPECT_EQ(a->row("independent_tasks", 6).value("version").toInt64(), 1);
    EXPECT_EQ(a->row("events_in_day", 1).value("version").toInt64(), 6);
    EXPECT_EQ(a->status("plan_categories", 2), "pending"); // sync disabled: never sent
    // The two markers take different values: the clock's time for this device, the position in the
    // server's log for the server.
    EXPECT_EQ(a->marker("me").lastUploadAt, nowMillis);
    EXPECT_EQ(a->marker("syncServer").lastUploadAt, server.cursor());

    // Nothing pending any more: no request.
    EXPECT_TRUE(a->upload().success);
    EXPECT_EQ(server.uploads().size(), 1u);
}

TEST_F(DeltaSync, UploadStoresIgnoreAsConflictAndRejectedAsRejectedWithTheServersVersion)
{
    auto a = device("a.db", "client-a");
    a->put("clippingItems", R"([
        {"uuid": "@30", "version": 3, "sync_status": "pending", "enable_sync": true, "content": "one"},
        {"uuid": "@31", "version": 3, "sync_status": "pending", "enable_sync": true, "content": "two"}])");
    // Forces the verdicts of these two uuids, so the test does not depend on how the server would
    // judge them.
    server.answerUploadOf(wireId(30).toStdString(), "ignore");
    server.answerUploadOf(wireId(31).toStdString(), "rejected");
    // Gives the server a newer version of @31. The rejected row takes over this 9 in place of its
    // own 3, while its content was never accepted.
    server.addChange("ana", {0, "clippingItems", "update", wireId(31).toStdString(), {}, 9, "client-peer"});
    ASSERT_TRUE(a->upload().success);
    EXPECT_EQ(a->status("clipping_items", 30), "conflict");
    EXPECT_EQ(a->status("clipping_items", 31), "rejected");
    EXPECT_EQ(a->row("clipping_items", 31).value("version").toInt64(), 9);
}

TEST_F(DeltaSync, ARowEditedWhileTheUploadIsUnderWayStaysPendingWithTheNewVersion)
{
    auto a = device("a.db", "client-a");
    a->put("independentTasks", pendingTask);
    // Holds the request at the server until openGate is called, which leaves time to edit the row
    // between sending and the verdict.
    server.failNext("POST", "/v1/sync/delta", FakeSyncServer::Failure{0, {}, true});
    bool edited = false;
    const UploadResponse reply = a->upload({}, [&] {
        // Waits until the request has reached the server, so that the old content is already on
        // its way, and then edits once.
        if (edited || server.countOf("POST", "/v1/sync/delta") == 0)
            return;
        edited = true;
        // Both the content and updated_at move on from what was sent; the verdict that follows is
        // about the older state.
        a->db->runStatement(QStringLiteral("UPDATE independent_tasks SET content = 'Call Bo', updated_at = ?"),
                            {nowMillis + 10});
        server.openGate();
    });
    ASSERT_TRUE(reply.success);
    // Marking the row applied would lose the edit, as it would never be sent. The new version is
    // still stored, so the next upload builds on version 1.
    EXPECT_EQ(a->status("independent_tasks", 6), "pending");
    EXPECT_EQ(a->row("independent_tasks", 6).value("version").toInt64(), 1);
}

TEST_F(DeltaSync, APreferenceWithAValueAndNoMetadataIsSentAsAnAdd)
{
    auto a = device("a.db", "client-a");
    // The list is written straight to the preferences, bypassing the store, so no metadata exists
    // when the upload begins.
    prefs.setStringList(shortcuts, {QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_TRUE(a->upload().success);
    const nlohmann::json sent = server.uploads().at(0)["changes"];
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["entity"], "userPreferences");
    EXPECT_EQ(sent[0]["operation"], "add");
    EXPECT_EQ(sent[0]["version"], 0);
    const nlohmann::json data = sent[0]["data"];
    EXPECT_EQ(data["key"], "zmkTaskShortcuts");
    EXPECT_EQ(data["value"], R"(["a","b"])");
    EXPECT_EQ(data["deleted"], false);
    // As with table rows, the state is this device's own affair and is not sent.
    EXPECT_FALSE(data.contains("sync_status"));
    const SyncMeta meta = *UserPrefStore::instance()->readMeta(shortcuts);
    // The metadata missing before is now stored with the verdict: applied, at version 1.
    EXPECT_EQ(meta.syncStatus, SyncStatus::applied);
    EXPECT_EQ(meta.version, 1);
    // The countdowns have neither a list nor metadata, and the upload must not create any for
    // them.
    EXPECT_FALSE(UserPrefStore::instance()->readMeta(countdowns));
}

TEST_F(DeltaSync, MarkersFollowTheirIdentitiesAlsoWithAnEmptyAppId)
{
    // Both markers must be found by their identity, as an empty app id could not tell them apart
    // from other rows.
    auto a = device("a.db", "client-a", "");
    a->put("independentTasks", pendingTask);
    ASSERT_TRUE(a->upload().success);
    EXPECT_EQ(a->marker("me").lastUploadAt, nowMillis);
    EXPECT_EQ(a->marker("syncServer").lastUploadAt, server.cursor());
}

TEST_F(DeltaSync, AFailedUploadOrAMissingUploadTimeWritesNothing)
{
    auto a = device("a.db", "client-a");
    a->put("independentTasks", pendingTask);
    // The detail text of an error reply is what the caller gets as its message.
    server.failNext("POST", "/v1/sync/delta", 503, R"({"detail":"Down for maintenance"})");
    const UploadResponse failed = a->upload();
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.msg, QStringLiteral("Down for maintenance"));
    // The row stays pending and neither marker moves, so a later upload can send the same change
    // again.
    EXPECT_EQ(a->status("independent_tasks", 6), "pending");
    EXPECT_EQ(a->marker("me").lastUploadAt, lastUpload);
    EXPECT_EQ(a->marker("syncServer").lastUploadAt, std::nullopt);

    // With no time to compare against, new rows cannot be told from known ones. The call counts as
    // a success with reset set and sends nothing: the one request counted below is the failed one.
    a->db->runStatement(QStringLiteral("UPDATE devices SET last_upload_at = NULL WHERE identity = 'me'"));
    const UploadResponse full = a->upload();
    EXPECT_TRUE(full.success);
    EXPECT_TRUE(full.reset);
    EXPECT_EQ(server.countOf("POST", "/v1/sync/delta"), 1);
}

// Encryption applies to what is sent; the row in the database keeps its readable text.
TEST_F(DeltaSync, EncryptedUploadsLeaveTheStoredRowsPlain)
{
    auto a = device("a.db", "client-a");
    a->put("independentTasks", pendingTask);
    const auto helper = std::make_shared<EncryptionHelper>(QByteArray(32, 'k'));
    ASSERT_TRUE(a->upload(helper).success);
    const std::string sent = server.uploads().at(0)["changes"][0]["data"]["content"];
    // Decrypting with the same key shows that the content really left encrypted and can be read
    // back.
    EXPECT_EQ(helper->decryptValue(QString::fromStdString(sent)), "Call Ana");
    EXPECT_EQ(a->row("independent_tasks", 6).value("content").toText(), "Call Ana");
}

TEST_F(DeltaSync, WithoutAClientIdOrWithABodilessReplyNothingIsApplied)
{
    auto a = device("a.db", "client-a");
    a->put("independentTasks", pendingTask);
    // A 200 without a body says nothing about the rows, so it is an error and they must remain
    // pending.
    server.failNext("POST", "/v1/sync/delta", 200, "");
    EXPECT_THROW(a->upload(), FormatError);
    EXPECT_EQ(a->status("independent_tasks", 6), "pending");

    // Without a client id both directions fail before any request, and there is no server message
    // to pass on. The single POST counted below is the earlier one.
    a->client = SyncApiClient::create(server.url().toString(), std::nullopt, "zelmarik",
                                      net::BearerTokens{&token, &token});
    const UploadResponse unregistered = a->upload();
    EXPECT_FALSE(unregistered.success);
    EXPECT_EQ(unregistered.msg, std::nullopt);
    EXPECT_FALSE(a->download().success);
    EXPECT_EQ(server.countOf("POST", "/v1/sync/delta"), 1);
    EXPECT_EQ(server.countOf("GET", "/v1/sync/delta"), 0);
}

// --- download ---------------------------------------------------------------------------------------------------

TEST_F(DeltaSync, WithoutACursorNoPageIsAskedFor)
{
    auto a = device("a.db", "client-a");
    // Undoes the cursor of 0 that the device was built with.
    a->db->runStatement(QStringLiteral("UPDATE devices SET last_download_at = NULL WHERE identity = 'syncServer'"));
    const DownloadResponse page = a->download();
    EXPECT_TRUE(page.success);
    EXPECT_TRUE(page.reset);
    EXPECT_EQ(server.countOf("GET", "/v1/sync/delta"), 0);
}

TEST_F(DeltaSync, AnEmptyPageMovesOnlyTheCursor)
{
    auto a = device("a.db", "client-a");
    // The uploader is the asking client itself, so the server sends no change but still moves the
    // cursor past it.
    server.addChange("ana", {0, "independentTasks", "add", wireId(6).toStdString(), {}, 1, "client-a"}); // its own
    const DownloadResponse page = a->download();
    ASSERT_TRUE(page.success);
    EXPECT_TRUE(page.changes.isEmpty());
    // The cursor must move even though nothing was applied, or the same stretch of the log would
    // be asked for again.
    EXPECT_EQ(a->marker("syncServer").lastDownloadAt, 1);
    EXPECT_EQ(a->marker("me").lastDownloadAt, nowMillis);
    EXPECT_EQ(a->count("independent_tasks"), 0);
    // A pair of cursor and page size: from 0, at most 100 changes.
    EXPECT_EQ(server.downloadQueries(), (std::vector<std::pair<std::string, std::string>>{{"0", "100"}}));
}

TEST_F(DeltaSync, WithoutAnAppIdTheServersCursorsStayOnTheServersRow)
{
    // A server row stored without an app id, so the client presents none: the server's cursors still go to the
    // server's row, where the next cycle reads them, and this device's row keeps its own times.
    auto a = device("a.db", "client-a", "");
    a->put("independentTasks", pendingTask);
    ASSERT_TRUE(a->upload().success);
    EXPECT_EQ(a->marker("me").lastUploadAt, nowMillis);
    EXPECT_EQ(a->marker("syncServer").lastUploadAt, server.cursor());

    // Puts a second entry in the log after the upload, so the download moves the cursor on.
    serverChange("clippingItems", "add", 30, R"({"content": "x"})");
    ASSERT_TRUE(a->download().success);
    EXPECT_EQ(a->count("clipping_items"), 1);
    EXPECT_EQ(a->marker("syncServer").lastDownloadAt, server.cursor());
    EXPECT_EQ(a->marker("me").lastDownloadAt, nowMillis);
    // The download must not touch the upload time in the same row.
    EXPECT_EQ(a->marker("me").lastUploadAt, nowMillis);
    // The next cycle asks from the stored cursor.
    ASSERT_TRUE(a->download().success);
    EXPECT_EQ(server.downloadQueries().back().first, std::to_string(server.cursor()));
}

TEST_F(DeltaSync, AFailedPageWritesNothingAndAResetReachesTheCaller)
{
    auto a = device("a.db", "client-a");
    serverChange("clippingItems", "add", 30, R"({"content": "x"})");
    server.failNext("GET", "/v1/sync/delta", 502, R"({"detail":"Bad gateway"})");
    const DownloadResponse failed = a->download();
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.msg, QStringLiteral("Bad gateway"));
    EXPECT_EQ(a->count("clipping_items"), 0);
    EXPECT_EQ(a->marker("me").lastDownloadAt, std::nullopt);
    // The cursor remains at 0, so the change in the failed page is fetched again by the next
    // download.
    EXPECT_EQ(a->marker("syncServer").lastDownloadAt, 0);

    server.setReset(true);
    const DownloadResponse reset = a->download();
    EXPECT_TRUE(reset.success);
    // A reset does not stop the page: its change is applied, and the caller learns of the reset
    // from the reply.
    EXPECT_TRUE(reset.reset);
    EXPECT_EQ(a->count("clipping_items"), 1);
}

TEST_F(DeltaSync, OnePageOfAHundredChangesPerCall)
{
    auto a = device("a.db", "client-a");
    // Five more than one page holds, so a second call is needed and hasMore has to change from
    // true to false.
    for (int i = 1; i <= 105; ++i)
        server.addChange("ana", {0,
                                 "clippingItems",
                                 "add",
                                 Uuid::random().toBase64().toStdString(),
                                 {{"content", "clip " + std::to_string(i)}},
                                 1,
                                 "client-peer"});
    const DownloadResponse first = a->download();
    ASSERT_TRUE(first.success);
    EXPECT_EQ(first.changes.size(), 100);
    EXPECT_TRUE(first.hasMore);
    EXPECT_EQ(a->db->select("SELECT count(*) FROM clipping_items").first().at(0).toInt64(), 100);
    // Entries of the log count from 1, so after the first hundred the cursor is 100 and the next
    // page starts at the 101st.
    EXPECT_EQ(a->marker("syncServer").lastDownloadAt, 100);
    const DownloadResponse second = a->download();
    EXPECT_EQ(second.changes.size(), 5);
    EXPECT_FALSE(second.hasMore);
    EXPECT_EQ(a->db->select("SELECT count(*) FROM clipping_items").first().at(0).toInt64(), 105);
}

// One page mixes inserts with missing columns and updates that leave columns out. What a missing
// column means depends on the operation and on the column.
TEST_F(DeltaSync, InsertsTakeTheDownloadDefaultsAndUpdatesKeepOrClearTheirColumns)
{
    auto a = device("a.db", "client-a");
    // Has both a plan link and a style; the update below mentions neither, and the two are treated
    // differently.
    a->put("independentTasks", R"([{"uuid": "@7", "version": 1, "sync_status": "applied", "enable_sync": true,
        "time_type": "floating", "seq": 1, "content": "old", "assign": "{}", "tags_joined": "", "done": false,
        "plan_pk": "@4", "style": "{\"color\":1}"}])");
    a->put("clippingItems", R"([{"uuid": "@32", "version": 1, "sync_status": "applied", "enable_sync": true,
        "content": "x", "category_id": "@33"}])");
    // A time may arrive as text holding a whole number and is then read as that number.
    serverChange("independentTasks", "add", 6, R"({"content": "new", "updated_at": "1740000000123"})");
    serverChange("independentTasks", "update", 7, R"({"content": "changed", "updated_at": 1.5})", 2);
    serverChange("planInfos", "add", 4, R"({"json": "{}"})");
    serverChange("taskProgressLogs", "add", 10, R"({"delta4duration": 5})");
    serverChange("globalOrders", "add", 20, R"({"entity_type": "plan", "seq": 3})");
    serverChange("clippingItems", "update", 32, R"({"content": "y"})", 2);
    ASSERT_TRUE(a->download().success);

    const sql::SqlRow added = a->row("independent_tasks", 6);
    // Columns the change leaves out get the defaults for downloads. The reason differs by table:
    // proposed for a task, planned for a plan.
    EXPECT_EQ(added.value("pg_reason").toText(), "proposed");
    EXPECT_EQ(added.value("assign").toText(), "{}");
    EXPECT_TRUE(added.value("style").isNull());
    EXPECT_EQ(added.value("updated_at").toInt64(), 1740000000123);
    EXPECT_EQ(added.value("sync_status").toText(), "applied");
    EXPECT_EQ(added.value("last_modified_by").toText(), "client-peer");
    const sql::SqlRow updated = a->row("independent_tasks", 7);
    EXPECT_EQ(updated.value("content").toText(), "changed");
    EXPECT_EQ(updated.value("plan_pk").toBlob(), idOf(4).toBytes()); // links are never cleared by a download
    EXPECT_TRUE(updated.value("style").isNull());                    // the style is always written
    EXPECT_EQ(updated.value("version").toInt64(), 2);
    // Cutting 1.5 down to a whole number would give 1, so this shows that it was dropped instead.
    EXPECT_NE(updated.value("updated_at").toInt64(), 1); // a decimal time gives nothing: unchanged
    EXPECT_EQ(a->row("plan_infos", 4).value("pg_reason").toText(), "planned");
    // The change named no situation, yet the column holds an id of full length, 16 bytes.
    EXPECT_EQ(a->row("task_progress_logs", 10).value("progress_id").toBlob().size(), 16);
    const sql::SqlRow order = a->row("global_orders", 20);
    // The change said plan, but the row is stored as a task.
    EXPECT_EQ(order.value("entity_type").toText(), "task");
    EXPECT_EQ(order.value("entity_uuid").toBlob().size(), 16);
    // Unlike the plan link of a task, the category of a clipping is cleared when an update leaves
    // it out.
    EXPECT_TRUE(a->row("clipping_items", 32).value("category_id").isNull());
}

// An update is written when the stored row is applied and its version is not above the one
// received; other updates are passed over without failing the page.
TEST_F(DeltaSync, UpdatesReachOnlyAppliedRowsOfAtMostTheirVersion)
{
    auto a = device("a.db", "client-a");
    a->put("planCategories", R"([
        {"uuid": "@2", "version": 3, "sync_status": "pending", "enable_sync": true, "name": "mine", "desc": "",
         "seq": 1, "closed": false},
        {"uuid": "@3", "version": 3, "sync_status": "applied", "enable_sync": true, "name": "same", "desc": "",
         "seq": 1, "closed": false},
        {"uuid": "@5", "version": 3, "sync_status": "applied", "enable_sync": true, "name": "newer", "desc": "",
         "seq": 1, "closed": false}])");
    // Version 4 is newer than the stored 3, but the local edit is still waiting for upload and
    // wins.
    serverChange("planCategories", "update", 2, R"({"name": "theirs"})", 4);
    // Equal versions pass: 3 against 3 writes the name. In the next change 2 is below 3, so @5
    // keeps its own.
    serverChange("planCategories", "update", 3, R"({"name": "equal"})", 3);
    serverChange("planCategories", "update", 5, R"({"name": "older"})", 2);
    // An add for a uuid that is already stored changes nothing, even with the higher version 9.
    serverChange("planCategories", "add", 3, R"({"name": "again"})", 9);
    // An update for an unknown uuid does not create the row, which is why the count stays at
    // three.
    serverChange("planCategories", "update", 8, R"({"name": "unknown"})", 1);
    ASSERT_TRUE(a->download().success);
    EXPECT_EQ(a->row("plan_categories", 2).value("name").toText(), "mine");
    EXPECT_EQ(a->status("plan_categories", 2), "pending");
    EXPECT_EQ(a->row("plan_categories", 3).value("name").toText(), "equal");
    EXPECT_EQ(a->row("plan_categories", 5).value("name").toText(), "newer");
    EXPECT_EQ(a->count("plan_categories"), 3);
}

TEST_F(DeltaSync, ADayRecordTakesTheServersUuidUnlessTheLocalOneWaitsForUpload)
{
    // Both rounds use the same server but a fresh database file, whose cursor starts at 0. The
    // outcome must not depend on whether the database itself enforces one record per date and
    // timezone.
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded ? "a file upgraded from before the unique clause" : "a new file");
        auto a = device(upgraded ? "old.db" : "new.db", "client-a");
        if (upgraded) {
            // Files made before version 82 hold the day records without the UNIQUE clause on (date, timezone).
            QString create = db::eventsInDayTable().createSql();
            create.replace(QRegularExpression(QStringLiteral(",\\s*UNIQUE\\s*\\([^)]*\\)")), QString());
            // Makes sure that the pattern matched; if the wording of the clause changed, this
            // round would silently test the new layout.
            ASSERT_FALSE(create.contains(QStringLiteral("UNIQUE")));
            a->db->runStatement(QStringLiteral("DROP TABLE events_in_day"));
            a->db->runStatement(create);
        }
        // One day record is applied and the other pending; the server then sends another uuid for
        // each of the two dates.
        a->put("eventsInDay", R"([
        {"uuid": "@1", "version": 1, "sync_status": "applied", "enable_sync": true, "timezone": "Asia/Tokyo",
         "date": "2025-06-15", "plan_is_updated": false},
        {"uuid": "@2", "version": 1, "sync_status": "pending", "enable_sync": true, "timezone": "Asia/Tokyo",
         "date": "2025-06-16", "plan_is_updated": false}])");
        serverChange("eventsInDay", "add", 11, R"({"timezone": "Asia/Tokyo", "date": "2025-06-15",
        "plan_is_updated": true})");
        serverChange("eventsInDay", "add", 12, R"({"timezone": "Asia/Tokyo", "date": "2025-06-16",
        "plan_is_updated": true})");
        ASSERT_TRUE(a->download().success);
        // An empty row means that @1 is gone: @11 took its place for the same date and timezone.
        EXPECT_EQ(a->row("events_in_day", 1).size(), 0);
        EXPECT_TRUE(a->row("events_in_day", 11).value("plan_is_updated").toBool());
        EXPECT_EQ(a->status("events_in_day", 2), "pending");
        // The pending @2 holds its date, so the server's @12 is not stored, and two records
        // remain.
        EXPECT_EQ(a->row("events_in_day", 12).size(), 0);
        EXPECT_EQ(a->count("events_in_day"), 2);
    }
}

TEST_F(DeltaSync, AnUnreadableChangeIsSkippedAndLoggedWhileThePageApplies)
{
    auto a = device("a.db", "client-a");
    // A number sent as text is refused here, unlike a time, which may be text.
    serverChange("planCategories", "add", 2, R"({"name": "secret name", "seq": "3"})");
    serverChange("planCategories", "add", 3, R"({"name": "fine", "seq": 3})");
    // Two more ways to be unreadable: a link that is not a valid id, and a time that is not a
    // number.
    serverChange("independentTasks", "add", 6, R"({"content": "bad id", "plan_pk": "!!!"})");
    serverChange("independentTasks", "add", 7, R"({"content": "bad time", "completed_at": "soon"})");
    ASSERT_TRUE(a->download().success);
    EXPECT_EQ(a->count("plan_categories"), 1);
    EXPECT_EQ(a->row("plan_categories", 3).value("name").toText(), "fine");
    EXPECT_EQ(a->count("independent_tasks"), 0);
    // The cursor passes the skipped changes as well, so one bad entry cannot hold up later
    // downloads.
    EXPECT_EQ(a->marker("syncServer").lastDownloadAt, server.cursor());
    QStringList errors;
    for (const LogRecord &r : a->sink->records)
        if (r.level == LogLevel::error)
            errors << r.message;
    // One error for each skipped change. It names the entity, the uuid and the field, which is
    // enough to find the entry.
    ASSERT_EQ(errors.size(), 3) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("planCategories")));
    EXPECT_TRUE(errors[0].contains(idOf(2).toCanonicalText()));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("\"seq\"")));
    for (const QString &e : errors) {
        // Values of the change are user content and must not reach the log.
        EXPECT_FALSE(e.contains(QStringLiteral("secret"))) << e.toStdString();
        EXPECT_FALSE(e.contains(QStringLiteral("soon"))) << e.toStdString();
    }
}

TEST_F(DeltaSync, TwoChangesOfOneUuidInAPageApplyInOrder)
{
    auto a = device("a.db", "client-a");
    serverChange("clippingCategories", "add", 40, R"({"name": "first"})", 1);
    // This update finds its row only if the add before it in the same page has been written
    // already.
    serverChange("clippingCategories", "update", 40, R"({"name": "second"})", 2);
    ASSERT_TRUE(a->download().success);
    EXPECT_EQ(a->row("clipping_categories", 40).value("name").toText(), "second");
    EXPECT_EQ(a->row("clipping_categories", 40).value("version").toInt64(), 2);
}

TEST_F(DeltaSync, EncryptedNamesAreStoredPlainWithTheKeyAndAsReceivedWithAnother)
{
    auto a = device("a.db", "client-a");
    const EncryptionHelper mine(QByteArray(32, 'k'));
    const EncryptionHelper other(QByteArray(32, 'o'));
    // The first name is encrypted with the key the device uses, the second with a different one.
    const std::string good = mine.encryptValue(QStringLiteral("Health")).toStdString();
    const std::string foreign = other.encryptValue(QStringLiteral("Work")).toStdString();
    server.addChange("ana", {0, "taskProgressSituations", "add", wireId(3).toStdString(), {{"name", good}}, 1, "p"});
    server.addChange("ana", {0, "taskProgressSituations", "add", wireId(4).toStdString(), {{"name", foreign}}, 1, "p"});
    const DownloadResponse page = a->download(std::make_shared<EncryptionHelper>(mine));
    ASSERT_TRUE(page.success);
    EXPECT_EQ(a->row("task_progress_situations", 3).value("name").toText(), "Health");
    // A value that cannot be decrypted with the device's key is kept as it came; the change is
    // neither skipped nor emptied.
    EXPECT_EQ(a->row("task_progress_situations", 4).value("name").toText(), QString::fromStdString(foreign));
    EXPECT_EQ(page.changes[0].data["name"], good); // the page as received
}

TEST_F(DeltaSync, PreferenceChangesApplyOverAppliedMetadataAndAreAnnouncedOnce)
{
    auto a = device("a.db", "client-a");
    SyncMeta pending;
    pending.uuid = idOf(50);
    pending.syncStatus = SyncStatus::pending;
    // Metadata that waits for upload shields the countdowns, although no list is stored for them.
    UserPrefStore::instance()->saveMeta(countdowns, pending);
    serverChange("userPreferences", "add", 51, R"({"key": "zmkTaskShortcuts", "value": "[\"a\",\"b\"]",
        "deleted": false, "updated_at": 1740000000000, "created_at": "1730000000000"})",
                 4);
    serverChange("userPreferences", "add", 50, R"({"key": "zmkTaskCountdowns", "value": "[\"x\"]"})", 4);
    // Just the two synced preferences are accepted; a change for another key must leave no trace.
    serverChange("userPreferences", "add", 52, R"({"key": "otherKey", "value": "[\"x\"]"})", 4);
    ASSERT_TRUE(a->download().success);
    EXPECT_EQ(prefs.getStringList(shortcuts), (QStringList{"a", "b"}));
    const SyncMeta meta = *UserPrefStore::instance()->readMeta(shortcuts);
    EXPECT_EQ(meta.syncStatus, SyncStatus::applied);
    EXPECT_EQ(meta.version, 4);
    EXPECT_EQ(meta.createdAt, 1730000000000);
    EXPECT_EQ(meta.lastModifiedBy, "client-peer");
    EXPECT_FALSE(prefs.getStringList(countdowns)); // its metadata waits for upload
    EXPECT_FALSE(prefs.contains(QStringLiteral("otherKey")));
    // One announcement for the whole page, although three preference changes arrived.
    EXPECT_EQ(announced, (QList<UserPrefChange>{UserPrefChange::applied}));

    // An update without metadata is ignored.
    UserPrefStore::instance()->saveMeta(countdowns, pending.copyWith(SyncStatus::applied));
    // Removing the stored metadata takes away the pending state too, so the update below is passed
    // over for having no metadata and not for meeting a waiting edit.
    prefs.remove(UserPrefStore::metaKey(countdowns));
    serverChange("userPreferences", "update", 50, R"({"key": "zmkTaskCountdowns", "value": "[\"y\"]"})", 5);
    ASSERT_TRUE(a->download().success);
    EXPECT_FALSE(prefs.getStringList(countdowns));
    EXPECT_EQ(announced.size(), 1);
}

// Covers a whole exchange between two clients of one account, first without a clash and then with
// one.
TEST_F(DeltaSync, TwoDevicesConvergeAndAnEditOnBothEndsIsOneConflict)
{
    auto a = device("a.db", "client-a");
    auto b = device("b.db", "client-b");
    a->put("independentTasks", pendingTask);
    ASSERT_TRUE(a->upload().success);
    // The second device has nothing pending, so this succeeds without sending a change.
    ASSERT_TRUE(b->upload().success);
    ASSERT_TRUE(b->download().success);
    EXPECT_EQ(b->row("independent_tasks", 6).value("content").toText(), "Call Ana");
    EXPECT_EQ(b->status("independent_tasks", 6), "applied");

    // B edits and uploads first; A's edit of the same version then meets the newer one.
    m_clock.setMillis(nowMillis + 1000);
    // Both devices hold version 1 at this point and change the same row at the same moment.
    b->db->runStatement("UPDATE independent_tasks SET content = 'B', sync_status = 'pending', updated_at = ?",
                        {nowMillis + 1000});
    a->db->runStatement("UPDATE independent_tasks SET content = 'A', sync_status = 'pending', updated_at = ?",
                        {nowMillis + 1000});
    m_clock.setMillis(nowMillis + 2000);
    // B arrives first and raises the server's version to 2; A then uploads an edit still based on
    // version 1 and is told of the conflict.
    ASSERT_TRUE(b->upload().success);
    ASSERT_TRUE(b->download().success);
    ASSERT_TRUE(a->upload().success);
    // B's change is in this page, but the row is in conflict and no longer applied, so the
    // download does not overwrite it.
    ASSERT_TRUE(a->download().success);
    EXPECT_EQ(b->status("independent_tasks", 6), "applied");
    EXPECT_EQ(a->status("independent_tasks", 6), "conflict");
    EXPECT_EQ(a->row("independent_tasks", 6).value("content").toText(), "A"); // kept for the conflict page
}
