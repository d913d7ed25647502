// Settling a conflict through the sync service as the program wires it: the repository's client once it has
// connected, and the helper of the signed-in user's master key.

#include "credentials/token_test_fixture.h"
#include "database/day_repositories.h"
#include "sample_rows.h"
#include "sync_resolve/conflict_resolution.h"
#include "service/sync/sync_repository.h"
#include "service/sync/wire_rows.h"
#include "support/fake_sync_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::FakeSyncServer;

namespace {

// Unlike the fixture with a hand-made client, this one gets its client and key from the
// SyncRepository, so the tests cover the resolver's lookup of both.
class ConflictThroughRepositoryTest : public test::TokenFixture
{
protected:
    // The sync server asks the account server about a token when a request comes in, so tokens
    // issued during the test are recognised. The account server belongs to the base class and
    // therefore outlives this server.
    ConflictThroughRepositoryTest()
        : server([this](const std::string &token) { return account.userOfGoodAccess(token); })
    {}

    // Prepares the parts but does not connect: there is no client until a test calls
    // enableThisDevice.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = db::AppDatabase::withPath(dir.filePath(QStringLiteral("app.db")));
        storeSignedIn();
        tokens = repository();
        config.syncServerUrl = server.url().toString();
        config.syncServerAppId = QStringLiteral("zelmarik");
        config.accountServerUrl = account.url().toString();
        syncRepository = std::make_shared<SyncRepository>(*db, prefs, state, syncScheduler);
        syncRepository->init();
    }
    // The client is closed first and the event loop kept running until its listener has ended, so
    // no coroutine is left using members that are about to be destroyed. A test that did not
    // connect has no client to close.
    void TearDown() override
    {
        if (const std::shared_ptr<SyncApiClient> client = syncRepository->apiClient()) {
            client->close();
            test::spinUntil([&] { return !client->hasListener(); });
        }
        server.endStreams();
    }

    QTemporaryDir dir;
    std::unique_ptr<db::AppDatabase> db;
    FakeSyncServer server;
    std::shared_ptr<TokenRepository> tokens;
    ServerConfig config;
    ManualScheduler syncScheduler;
    ManualScheduler stateScheduler;
    // Takes the scheduler declared just above, so the two must stay in this order.
    SyncConnectionState state{stateScheduler};
    // Declared last and so released first, before the database, state and scheduler it was given.
    std::shared_ptr<SyncRepository> syncRepository;
};

TEST_F(ConflictThroughRepositoryTest, TheConnectedClientAndTheUsersKeyCarryBothWays)
{
    // Built before the connection and used again after it, so the resolver has to ask the
    // repository for client and key at each step instead of keeping what it found at first.
    ConflictResolver resolver(*db, syncRepository);
    const Uuid id = test::idOf(6);
    // Before any connection the steps fail with the connection's error, which the page shows.
    try {
        test::waitFor(resolver.fetchCloudEntity(ConflictKind::task, id));
        // Without this line the test would also pass if the call raised nothing.
        ADD_FAILURE() << "no failure";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("not connected"));
    }

    test::waitFor(syncRepository->enableThisDevice(config, tokens));
    const std::shared_ptr<const EncryptionHelper> key = syncRepository->encryptionHelper();
    ASSERT_TRUE(key);

    Json local = test::sampleRows()["independentTasks"][0];
    local["sync_status"] = "conflict";
    local["version"] = 4;
    importRowsOf(*db, *wireTableNamed(QStringLiteral("independentTasks")), Json::array({local}));
    Json cloud = local;
    // Only the text is encrypted, with the user's own key, as another device of the same user
    // would have uploaded it.
    cloud["content"] = key->encryptValue(QStringLiteral("Call Ana and Ben")).toStdString();
    cloud["version"] = 9;
    server.setEntityReply("independentTasks", id.toCanonicalText().toStdString(),
                          Json{{"success", true},
                               {"entity", "independentTasks"},
                               {"uuid", id.toBase64().toStdString()},
                               {"data", cloud},
                               {"base_version", 9}});

    const std::optional<ConflictEntity> copy = test::waitFor(resolver.fetchCloudEntity(ConflictKind::task, id));
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::get<Task>(*copy).content, QStringLiteral("Call Ana and Ben"));

    const ResolveOutcome outcome = test::waitFor(resolver.resolveWithLocal(ConflictKind::task, id));
    EXPECT_EQ(outcome.kind, ResolveOutcome::Kind::success);
    const Json sent = Json::parse(server.resolveRequests().at(0).dump());
    // The upload carries the local text, not the cloud's, and the user's key opens it.
    EXPECT_EQ(key->decryptValue(jsonToQString(sent["changes"][0]["data"]["content"])), QStringLiteral("Call Ana"));
    EXPECT_EQ(sent["app_id"], "zelmarik");
    const std::optional<Task> stored = db::TaskRepository::of(*db).findByUuid(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sync.syncStatus, SyncStatus::applied);
    // The server applied the change on top of base version 4, which makes 5.
    EXPECT_EQ(stored->sync.version, 5);
}

// With a stored key that cannot be read there is no helper, yet the user had one: the local copy is not sent in plain
// text to settle a conflict.
TEST_F(ConflictThroughRepositoryTest, WithAnUnreadableStoredKeyTheLocalCopyIsNotSent)
{
    // Cutting the key text to 40 characters leaves a key that is present but cannot be read, which
    // is different from having none.
    secrets->setValue(tokenkeys::masterKey, sampleKeyText().left(40));
    // Built again after the secret has changed, so that enableThisDevice works with the damaged
    // key.
    tokens = repository();
    test::waitFor(syncRepository->enableThisDevice(config, tokens));
    ASSERT_FALSE(syncRepository->encryptionHelper());
    // This flag is what separates the case from a user without a key, for whom the helper is
    // missing as well.
    ASSERT_TRUE(syncRepository->keyUnreadable());
    Json local = test::sampleRows()["independentTasks"][0];
    local["sync_status"] = "conflict";
    importRowsOf(*db, *wireTableNamed(QStringLiteral("independentTasks")), Json::array({local}));

    ConflictResolver resolver(*db, syncRepository);
    // The refusal comes back as an ordinary response with a message, so the caller needs no
    // exception handling for it.
    const ResolveResponse response = test::waitFor(resolver.resolveEntity(ConflictKind::task, test::idOf(6)));
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.msg, unreadableKeyUploadMessage());
    EXPECT_TRUE(server.resolveRequests().empty());
    // The row stays in conflict and can still be settled once the key is readable again.
    EXPECT_EQ(db::TaskRepository::of(*db).findByUuid(test::idOf(6))->sync.syncStatus, SyncStatus::conflict);
}

} // namespace
