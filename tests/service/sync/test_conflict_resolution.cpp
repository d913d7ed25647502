/*
 * Exercises settling sync conflicts from both ends. The codec tests feed JSON straight to the
 * decoders and pin defaults, rejected values and tolerated malformed text. The parameterised tests
 * then run the same scenarios for six kinds of record against a temporary database and a fake
 * server: a row is imported in conflict, a cloud copy or a resolve reply is prepared, a
 * ConflictResolver runs, and the stored row and the recorded requests are inspected. Versions
 * differ on purpose (4 local, 9 in the cloud data, 11 as the reply's base), so a wrong source
 * shows up in the number.
 */
#include "sync_resolve/conflict_resolution.h"

#include "database/row_filters.h"
#include "model/date_helpers.h"
#include "sample_rows.h"
#include "service/sync/sync_api_client.h"
#include "service/sync/wire_rows.h"
#include "support/fake_sync_server.h"
#include "support/qt_app_environment.h"
#include "support/record_printing.h"
#include "support/wait.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::FakeSyncServer;
using zmk::test::withIds;

namespace {

// The fake server's JSON (keys sorted) as ours (keys in order).
Json ours(const nlohmann::json &plainJson)
{
    // The two JSON types keep their keys in different containers, so the value passes between them
    // as text.
    return Json::parse(plainJson.dump());
}

// --- the codecs ------------------------------------------------------------------------------

TEST(EntityCodecs, KeysMissingTakeTheirDefaults)
{
    // An empty object forces the decoders to supply each value checked below, so a changed default
    // shows up here.
    const Json none = Json::object();
    const PlanPack pack = planPackFromSyncJson(test::idOf(9), none);
    EXPECT_EQ(pack.model.name, QString());
    EXPECT_EQ(pack.model.description, QString());
    EXPECT_EQ(pack.model.author, QString());
    EXPECT_EQ(pack.model.formatVersion, 1);
    EXPECT_EQ(pack.model.packageVersion, QStringLiteral("0.0.0"));
    EXPECT_TRUE(pack.model.idempotent);
    EXPECT_TRUE(pack.model.variables.isEmpty() && pack.model.plans.isEmpty() && pack.model.publicTags.isEmpty());
    EXPECT_EQ(pack.seq, 0);
    EXPECT_FALSE(pack.deleted);
    EXPECT_FALSE(pack.createdAt || pack.updatedAt);
    EXPECT_EQ(pack.sync, (SyncModel{0, SyncStatus::applied, QString(), true}));
    EXPECT_EQ(pack.uuid, test::idOf(9));

    // The default seq depends on the kind: a clipping starts at 1, while a pack, a category and a
    // plan start at 0.
    const Clipping clipping = clippingFromSyncJson(test::idOf(8), none);
    EXPECT_EQ(clipping.seq, 1);
    EXPECT_EQ(clipping.number, 1);
    EXPECT_FALSE(clipping.createdAt);
    EXPECT_EQ(planCatgFromSyncJson(test::idOf(2), none).seq, 0);
    EXPECT_FALSE(progressFromSyncJson(test::idOf(3), none).createdAt);
    // A duration in milliseconds beyond what microseconds count stops at the largest one.
    EXPECT_EQ(progressFromSyncJson(test::idOf(3), Json{{"duration", std::numeric_limits<qint64>::max()}}).duration,
              Duration::max());
    // The wire counts milliseconds, so 1500 must read as 1.5 seconds; a unit mix-up would already
    // fail here, without the overflow case above.
    EXPECT_EQ(progressFromSyncJson(test::idOf(3), Json{{"duration", 1500}}).duration, std::chrono::milliseconds(1500));

    // Plans and tasks have a creation time even when the JSON gives none, and it falls back to the
    // epoch in UTC. Packs, clippings and progress records leave theirs unset instead.
    const DateTime noCreation = DateTime::fromCivil(Zone::utc(), 0);
    const Plan plan = planFromSyncJson(test::idOf(4), none);
    EXPECT_EQ(plan.seq, 0);
    EXPECT_EQ(plan.createdAt, noCreation);
    EXPECT_EQ(taskFromSyncJson(test::idOf(6), none).createdAt, noCreation);
}

TEST(EntityCodecs, TagsUuidColumnsAndTimes)
{
    // The empty part between the two commas survives as a tag of its own, so a list has the same
    // length after joining and splitting.
    EXPECT_EQ(tagsFromJoined(Json{{"tags_joined", "a,,b"}}), (QStringList{"a", "", "b"}));
    // An empty text means no tags. A plain split would give a list holding one empty tag.
    EXPECT_EQ(tagsFromJoined(Json{{"tags_joined", ""}}), QStringList());

    // "" is the zero id, not none; a non-text is none.
    EXPECT_EQ(clippingFromSyncJson(test::idOf(8), Json{{"category_id", ""}}).categoryId, Uuid());
    EXPECT_EQ(clippingFromSyncJson(test::idOf(8), Json{{"category_id", 5}}).categoryId, std::nullopt);

    // An absolute task with a zone and no instant reads its texts in its zone.
    const Json absolute{{"timezone", "Asia/Tokyo"},
                        {"time_type", "absolute"},
                        {"start_at_utc", 0},
                        {"local_date", "2024-03-05"},
                        {"local_time", "09:30"}};
    // A start_at_utc of 0 counts as no instant. Were it taken as one, the task would land on
    // 1970-01-01 at 09:00 in Tokyo instead of on the date and time given as text.
    const Task task = taskFromSyncJson(test::idOf(6), absolute);
    ASSERT_TRUE(task.date && task.startTime);
    EXPECT_EQ(formatLocalDate(*task.date), QStringLiteral("2024-03-05"));
    EXPECT_EQ(formatHourMinute(*task.startTime), QStringLiteral("09:30"));
    EXPECT_EQ(task.timezone, QStringLiteral("Asia/Tokyo"));

    // With an instant, the instant in its zone: 2024-03-05 00:00 UTC is 09:00 in Tokyo.
    const Task atInstant = taskFromSyncJson(
        test::idOf(6), Json{{"timezone", "Asia/Tokyo"}, {"time_type", "absolute"}, {"start_at_utc", 1709596800000}});
    ASSERT_TRUE(atInstant.startTime);
    EXPECT_EQ(formatHourMinute(*atInstant.startTime), QStringLiteral("09:00"));
    // The instant itself is kept in milliseconds as received; the zone only affects the date and
    // time derived from it.
    EXPECT_EQ(atInstant.scheduledTs, 1709596800000);

    // The limit is inclusive: this value still reads, and one millisecond more is refused in the
    // next test. It equals 100,000,000 days of 86,400,000 ms.
    const Json inRange = 8'640'000'000'000'000LL;
    EXPECT_TRUE(timestampFromJson(&inRange));
    // Digits inside a text are not converted; the value simply counts as absent.
    const Json text = "1700000000000";
    EXPECT_FALSE(timestampFromJson(&text));
}

// A value of the wrong type or outside its range must fail the whole decoding, rather than slip in
// as a default and later be stored over good data.
TEST(EntityCodecs, BadValuesFailTheDecoding)
{
    struct Case
    {
        // Printed when the case fails, since the loop runs through the table without stopping at
        // the first failure.
        const char *name;
        ConflictKind kind;
        Json map;
    };
    // Each entry breaks one key only, so a missing exception points to that key's check. "AAAA",
    // for example, is valid base64, but its 4 characters of 6 bits give 3 bytes where a uuid needs
    // 16. "[1]" is valid JSON too, yet an array and not an object.
    const std::vector<Case> cases{
        {"uuid text of 3 bytes", ConflictKind::task, Json{{"plan_pk", "AAAA"}}},
        {"time beyond the range", ConflictKind::progress, Json{{"updated_at", 8'640'000'000'000'001LL}}},
        {"time below the range", ConflictKind::clipping, Json{{"created_at", -8'640'000'000'000'001LL}}},
        {"text for an integer", ConflictKind::catg, Json{{"seq", "3"}}},
        {"number for a text", ConflictKind::planPack, Json{{"name", 3}}},
        {"text for a truth value", ConflictKind::plan, Json{{"deleted", "false"}}},
        {"assign no object", ConflictKind::task, Json{{"assign", "[1]"}}},
    };
    for (const Case &c : cases)
        EXPECT_THROW(entityFromJsonFor(c.kind, c.map, test::idOf(1)), Error) << c.name;
}

TEST(EntityCodecs, MalformedListsAndPlanJsonAreNoError)
{
    // Two different faults end in an empty list: "[{" does not parse at all, while "{}" parses but
    // is not a list.
    const PlanPack pack = planPackFromSyncJson(test::idOf(9), Json{{"plans_json", "[{"}, {"variables_json", "{}"}});
    EXPECT_TRUE(pack.model.plans.isEmpty() && pack.model.variables.isEmpty());
    EXPECT_TRUE(planCatgFromSyncJson(test::idOf(2), Json{{"variables_json", "nope"}}).variables.isEmpty());
    // A plan whose definition does not parse still decodes. Its model becomes a placeholder with a
    // fixed description, and the original text is kept beside it so that it can be written back
    // unchanged.
    const Plan plan = planFromSyncJson(test::idOf(4), Json{{"json", "{broken"}});
    EXPECT_EQ(plan.model.descText(), QStringLiteral("格式异常"));
    EXPECT_EQ(plan.definitionJsonText(), QStringLiteral("{broken"));
}

TEST(EntityCodecs, RouteTypesAndTableNames)
{
    // Route types and table names are separate vocabularies: the same kind is "planPack" in a
    // route but has a plural table name in sync requests. An unknown route type gives no kind, not
    // an error.
    EXPECT_EQ(conflictKindOfRouteType(QStringLiteral("planPack")), ConflictKind::planPack);
    EXPECT_EQ(conflictKindOfRouteType(QStringLiteral("ptask")), std::nullopt);
    EXPECT_EQ(syncTableNameOf(ConflictKind::progress), QStringLiteral("taskProgressSituations"));
    EXPECT_EQ(syncTableNameOf(ConflictKind::catg), QStringLiteral("planCategories"));
}

// --- against the server ----------------------------------------------------------------------

struct KindCase
{
    ConflictKind kind;
    // The number handed to test::idOf. It has to match the uuid of the first sample row in the
    // kind's table, because the tests import that row and then look it up by this id.
    int id;
    // A text column of the kind that the key encrypts.
    const char *textKey;
};

// The list is built on the first call, so the suite registration below does not depend on the
// order in which static objects are initialised.
const std::vector<KindCase> &kinds()
{
    static const std::vector<KindCase> all{
        {ConflictKind::task, 6, "content"},     {ConflictKind::plan, 4, "json"},
        {ConflictKind::catg, 2, "name"},        {ConflictKind::progress, 3, "name"},
        {ConflictKind::clipping, 8, "content"}, {ConflictKind::planPack, 9, "name"},
    };
    return all;
}

// Gives the decoded text that tells a cloud copy from the sample. For a plan this is the
// description inside the parsed definition, so a match also proves that the definition was
// readable.
QString textOf(const ConflictEntity &entity)
{
    return std::visit(
        [](const auto &e) -> QString {
            using T = std::decay_t<decltype(e)>;
            // The branches are chosen at compile time because the types do not share one text
            // member. The last branch takes whatever is left, so a new type in the variant must
            // have a name member or get its own branch.
            if constexpr (std::is_same_v<T, Task> || std::is_same_v<T, Clipping>)
                return e.content;
            else if constexpr (std::is_same_v<T, Plan>)
                return e.model.descText();
            else if constexpr (std::is_same_v<T, PlanPack>)
                return e.model.name;
            else
                return e.name;
        },
        entity);
}

// Fixture shared by the tests that run once for each kind. Tests may replace the client, but a
// resolver holds the one it was built with, so they must build a new resolver after the swap.
class ConflictResolutionTest : public ::testing::TestWithParam<KindCase>
{
protected:
    // The token accepted here has to be the one that clientWithId hands out, otherwise the server
    // would turn the requests down before a conflict is reached.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = db::AppDatabase::withPath(dir.filePath(QStringLiteral("app.db")));
        server.acceptToken("tok", "ana");
        client = clientWithId(QStringLiteral("client-1"));
    }

    // Passing no id gives a client of a device that is not registered yet. Both token callbacks
    // return the same accepted token, so authentication plays no part in the results.
    std::shared_ptr<SyncApiClient> clientWithId(std::optional<QString> id)
    {
        net::BearerTokens tokens{[]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok"); },
                                 []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok"); }};
        return SyncApiClient::create(server.url().toString(), std::move(id), QStringLiteral("zelmarik"), tokens);
    }
    // Without a helper the texts travel in plain form, which lets most tests compare them
    // directly.
    ConflictResolver resolver(std::shared_ptr<const EncryptionHelper> helper = {})
    {
        return ConflictResolver(*db, client, std::move(helper));
    }

    const KindCase &kind() const { return GetParam(); }
    QString table() const { return syncTableNameOf(kind().kind); }
    Uuid uuid() const { return test::idOf(uint8_t(kind().id)); }
    // The sample row of the kind's table, in conflict at version 4.
    Json sampleRow() const
    {
        // This is a copy, so callers can change their row without touching the shared samples.
        Json row = test::sampleRows()[table().toStdString()][0];
        row["version"] = 4;
        row["sync_status"] = "conflict";
        row["last_modified_by"] = "dev-a";
        return row;
    }
    // The row goes in through the import for wire rows, which expects a list, hence the array
    // around a single row.
    void storeLocalRow(Json row) { importRowsOf(*db, *wireTableNamed(table()), Json::array({std::move(row)})); }
    // The server's copy: the sample row with its text changed, at version 9.
    Json cloudData() const
    {
        // Starting from the local row keeps the unchanged columns equal, so a difference after
        // applying can be traced to the few keys set here. The sync status is dropped because it
        // describes the local row only.
        Json data = sampleRow();
        data.erase("sync_status");
        data[kind().textKey] = cloudText().toStdString();
        data["version"] = 9;
        data["last_modified_by"] = "dev-b";
        data["updated_at"] = 1710000000000LL;
        return data;
    }
    // The text the cloud copy holds under the kind's text key (a plan's is its definition).
    QString cloudText() const
    {
        if (kind().kind != ConflictKind::plan)
            return QStringLiteral("from the cloud");
        // A plan's text must itself be a valid definition. Any readable model serves as the base,
        // as only its description is checked.
        PlanModel definition = unreadablePlanModel();
        definition.desc = "from the cloud";
        return definition.toJsonText();
    }
    // The text of a stored row under the kind's text key, as cloudText gives it.
    QString rowText(const Json &row) const
    {
        const QString text = jsonToQString(row[kind().textKey]);
        if (kind().kind != ConflictKind::plan)
            return text;
        // A stored definition may differ from cloudText in form, so it counts as equal when its
        // description matches. Otherwise the stored text is returned as it is, and a failed
        // comparison shows what was really in the row.
        return jsonToQString(parseJson(text)["desc"]) == QLatin1String("from the cloud") ? cloudText() : text;
    }
    void serveCloudCopy(Json data)
    {
        // The reply is filed under the table name and the canonical uuid, the same parts the
        // client puts in its request, while the body carries the uuid in base64. The base version
        // sits beside the data and is higher than the version inside it, 11 against 9.
        server.setEntityReply(table().toStdString(), uuid().toCanonicalText().toStdString(),
                              Json{{"success", true},
                                   {"entity", table().toStdString()},
                                   {"uuid", uuid().toBase64().toStdString()},
                                   {"data", std::move(data)},
                                   {"base_version", 11},
                                   {"last_modified_by", "dev-b"}});
    }
    // The stored row as the wire reads it.
    Json storedRow()
    {
        // Reading the raw columns and normalising them gives wire types, so a flag such as
        // enable_sync can be compared with true.
        const QList<sql::SqlRow> rows = db->select(
            QStringLiteral("SELECT * FROM ") + wireTableNamed(table())->table->name + QStringLiteral(" WHERE uuid = ?"),
            db::storedUuids({uuid()}));
        // An ASSERT cannot be used in a function that returns a value, so a missing row is
        // reported here and a null value returned instead of reading from an empty list.
        EXPECT_EQ(rows.size(), 1);
        return rows.isEmpty() ? Json() : normalizeWireRow(*wireTableNamed(table())->table, rows.first());
    }
    Json resolveItemResult(const char *status, long long baseVersion, const Uuid &forUuid) const
    {
        return Json{{"uuid", forUuid.toBase64().toStdString()},
                    {"status", status},
                    {"base_version", baseVersion},
                    {"data", Json::object()},
                    {"last_modified_by", "dev-b"}};
    }
    Json resolveReply(bool success, Json results, const char *msg = "") const
    {
        // Results are grouped by table name, so callers pass an object whose keys are tables and
        // whose values are lists of item results.
        return Json{{"success", success}, {"request_id", ""}, {"results", std::move(results)}, {"msg", msg}};
    }
    // Blocks until the coroutine has finished, so the checks that follow see its final effects.
    template<typename T> T run(QCoro::Task<T> task) { return test::waitFor(std::move(task)); }

    // Declared before the database so that it is destroyed after it: the file is closed before its
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::AppDatabase> db;
    FakeSyncServer server;
    std::shared_ptr<SyncApiClient> client;
};

TEST_P(ConflictResolutionTest, LoadingTheCloudCopy)
{
    ConflictResolver r = resolver();
    // Nothing served: the server's 404 is no copy, nothing raised.
    EXPECT_FALSE(run(r.fetchCloudEntity(kind().kind, uuid())));
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(server.entityQueries().size(), 1u);
    EXPECT_EQ(server.entityQueries()[0], (table() + QLatin1Char('/') + uuid().toCanonicalText()).toStdString());

    serveCloudCopy(cloudData());
    const std::optional<ConflictEntity> copy = run(r.fetchCloudEntity(kind().kind, uuid()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(kindOf(*copy), kind().kind);
    EXPECT_EQ(textOf(*copy), QStringLiteral("from the cloud"));
    EXPECT_EQ(uuidOf(*copy), uuid());

    // success false: no copy.
    server.setEntityReply(
        table().toStdString(), uuid().toCanonicalText().toStdString(),
        Json{{"success", false}, {"entity", table().toStdString()}, {"data", Json::object()}, {"msg", "gone"}});
    EXPECT_FALSE(run(r.fetchCloudEntity(kind().kind, uuid())));

    // Without a client id nothing is sent.
    client = clientWithId(std::nullopt);
    ConflictResolver unregistered = resolver();
    EXPECT_FALSE(run(unregistered.fetchCloudEntity(kind().kind, uuid())));
    // Three queries arrived: the one answered with 404, the one that was served and the one with
    // success false. The fourth call ended before a request was made.
    EXPECT_EQ(server.entityQueries().size(), 3u);
}

TEST_P(ConflictResolutionTest, TheLocalCopyAndItsItem)
{
    ConflictResolver r = resolver();
    EXPECT_FALSE(loadLocalEntity(kind().kind, uuid(), *db));
    storeLocalRow(sampleRow());
    const std::optional<ConflictEntity> local = loadLocalEntity(kind().kind, uuid(), *db);
    ASSERT_TRUE(local);
    EXPECT_EQ(kindOf(*local), kind().kind);

    const std::optional<ResolveItem> item = loadLocalEntityJson(kind().kind, uuid(), *db);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->entity, table());
    // The base version is the local row's own version, which tells the server what state the local
    // change was built on.
    EXPECT_EQ(item->baseVersion, 4);
    // These keys must not travel inside the data: the id and version have their own places in the
    // item, and the rest is sync bookkeeping or belongs to this device.
    for (const char *gone : {"uuid", "version", "sync_status", "last_modified_by", "enable_sync", "notification_id"})
        EXPECT_FALSE(item->data.contains(gone)) << gone;
    EXPECT_TRUE(item->data.contains(kind().textKey));
}

TEST_P(ConflictResolutionTest, CloudOverridesLocal)
{
    storeLocalRow(sampleRow());
    serveCloudCopy(cloudData());
    ConflictResolver r = resolver();
    const std::optional<ConflictEntity> copy = run(r.fetchCloudEntity(kind().kind, uuid()));
    ASSERT_TRUE(copy);
    // Taken before the write, so a stamp made during applyCloudVersion cannot be smaller.
    const qint64 before = db::currentTimeMillis();
    applyCloudVersion(*copy, *db);

    const Json row = storedRow();
    EXPECT_EQ(rowText(row), cloudText());
    // The version inside the data wins over the reply's base version of 11.
    EXPECT_EQ(row["version"], 9);
    EXPECT_EQ(row["sync_status"], "applied");
    EXPECT_EQ(row["last_modified_by"], "dev-b");
    EXPECT_EQ(row["created_at"], 1700000000000LL);
    // A category carries no update time: it is stamped now; the others take the copy's.
    if (kind().kind == ConflictKind::catg)
        EXPECT_GE(row["updated_at"].get<qint64>(), before);
    else
        EXPECT_EQ(row["updated_at"], 1710000000000LL);
}

TEST_P(ConflictResolutionTest, CloudCopyWithoutLocalRowIsInsertedApplied)
{
    serveCloudCopy(cloudData());
    ConflictResolver r = resolver();
    const std::optional<ConflictEntity> copy = run(r.fetchCloudEntity(kind().kind, uuid()));
    ASSERT_TRUE(copy);
    // No local row was imported, so applying has to insert one; an update alone would leave
    // storedRow with nothing to read.
    applyCloudVersion(*copy, *db);
    const Json row = storedRow();
    EXPECT_EQ(rowText(row), cloudText());
    EXPECT_EQ(row["sync_status"], "applied");
    EXPECT_EQ(row["version"], 9);
}

TEST_P(ConflictResolutionTest, CloudCopyWithoutVersionTakesTheBaseVersion)
{
    Json data = cloudData();
    data.erase("version");
    data.erase("last_modified_by");
    data.erase("enable_sync");
    serveCloudCopy(data);
    storeLocalRow(sampleRow());
    ConflictResolver r = resolver();
    const std::optional<ConflictEntity> copy = run(r.fetchCloudEntity(kind().kind, uuid()));
    ASSERT_TRUE(copy);
    applyCloudVersion(*copy, *db);
    const Json row = storedRow();
    // With no version in the data, the reply's 11 is used. Falling back to the default of 0 would
    // make the next upload start from a version far behind the server's.
    EXPECT_EQ(row["version"], 11);
    // The modifier has no such fallback: the reply names "dev-b" beside the data, yet the row gets
    // an empty text.
    EXPECT_EQ(row["last_modified_by"], "");
    EXPECT_EQ(row["enable_sync"], true);
}

TEST_P(ConflictResolutionTest, LocalOverridesCloud)
{
    storeLocalRow(sampleRow());
    ConflictResolver r = resolver();
    // No reply is queued, so the fake server gives its standard answer: it applies the change,
    // raises base version 4 to 5 and names "server" as the modifier.
    const ResolveOutcome outcome = run(r.resolveWithLocal(kind().kind, uuid()));
    EXPECT_EQ(outcome.kind, ResolveOutcome::Kind::success);
    std::vector<Json> sent;
    for (const nlohmann::json &request : server.resolveRequests())
        sent.push_back(ours(request));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["app_id"], "zelmarik");
    // A uuid written as text has 36 characters: 32 hex digits and 4 hyphens.
    EXPECT_EQ(sent[0]["request_id"].get<std::string>().size(), 36u);
    const Json &item = sent[0]["changes"][0];
    EXPECT_EQ(item["entity"], table().toStdString());
    EXPECT_EQ(item["uuid"], uuid().toBase64().toStdString());
    EXPECT_EQ(item["base_version"], 4);
    EXPECT_EQ(item["data"][kind().textKey], sampleRow()[kind().textKey]);

    const Json row = storedRow();
    EXPECT_EQ(row["version"], 5);
    EXPECT_EQ(row["sync_status"], "applied");
    EXPECT_EQ(row["last_modified_by"], "server");
}

TEST_P(ConflictResolutionTest, ConflictThenASecondChoiceSendsTheNewVersion)
{
    storeLocalRow(sampleRow());
    serveCloudCopy(cloudData());
    // The server refuses the change and reports version 7. The resolver must then store that
    // version and load the cloud copy, so that the user can choose again with both sides at hand.
    server.queueResolveReply(
        resolveReply(true, Json{{table().toStdString(), Json::array({resolveItemResult("conflict", 7, uuid())})}}));
    ConflictResolver r = resolver();
    const ResolveOutcome first = run(r.resolveWithLocal(kind().kind, uuid()));
    ASSERT_EQ(first.kind, ResolveOutcome::Kind::conflict);
    ASSERT_TRUE(first.cloudCopy);
    EXPECT_EQ(textOf(*first.cloudCopy), QStringLiteral("from the cloud"));
    // Storing 7 is what makes a second attempt possible; with 4 still in the row, the next request
    // would carry the same outdated base.
    EXPECT_EQ(storedRow()["version"], 7);
    EXPECT_EQ(storedRow()["sync_status"], "conflict");

    // The queued reply is used up, so this request gets the standard answer and succeeds.
    const ResolveOutcome second = run(r.resolveWithLocal(kind().kind, uuid()));
    EXPECT_EQ(second.kind, ResolveOutcome::Kind::success);
    EXPECT_EQ(ours(server.resolveRequests()[1])["changes"][0]["base_version"], 7);
}

TEST_P(ConflictResolutionTest, OnlyTheRecordsOwnResultDecides)
{
    storeLocalRow(sampleRow());
    // This reply reports success, but for another id. Treating it as this record's result would
    // mark a row as settled that the server did not mention.
    const Json others = resolveReply(
        true, Json{{table().toStdString(), Json::array({resolveItemResult("applied", 5, test::idOf(77))})}});
    const Json empty = resolveReply(true, Json{{table().toStdString(), Json::array()}});
    const Json noList = resolveReply(true, Json::object());
    const Json ignored =
        resolveReply(true, Json{{table().toStdString(), Json::array({resolveItemResult("ignore", 8, uuid())})}});
    // The ignore reply comes last because the checks after the loop look for its version 8 in the
    // row.
    for (const Json &reply : {others, empty, noList, ignored}) {
        server.queueResolveReply(reply);
        ConflictResolver r = resolver();
        // No cloud copy either: a failure with the reply's (empty) message, never a success.
        const ResolveOutcome outcome = run(r.resolveWithLocal(kind().kind, uuid()));
        EXPECT_EQ(outcome.kind, ResolveOutcome::Kind::failure) << reply.dump();
        EXPECT_EQ(outcome.message, QString());
    }
    // The ignore result is stored as a conflict with the server's version.
    EXPECT_EQ(storedRow()["sync_status"], "conflict");
    EXPECT_EQ(storedRow()["version"], 8);
}

TEST_P(ConflictResolutionTest, FailuresCarryTheirMessage)
{
    ConflictResolver r = resolver();
    // No local row: nothing sent.
    ResolveOutcome outcome = run(r.resolveWithLocal(kind().kind, uuid()));
    EXPECT_EQ(outcome.kind, ResolveOutcome::Kind::failure);
    EXPECT_EQ(outcome.message, QStringLiteral("entity not found locally"));
    EXPECT_TRUE(server.resolveRequests().empty());

    storeLocalRow(sampleRow());
    // A refusal in the reply's body hands its msg on as the outcome's message.
    server.queueResolveReply(resolveReply(false, Json::object(), "quota exceeded"));
    outcome = run(r.resolveWithLocal(kind().kind, uuid()));
    EXPECT_EQ(outcome.message, QStringLiteral("quota exceeded"));
    EXPECT_EQ(storedRow()["sync_status"], "conflict"); // success false writes nothing

    // An HTTP error also ends as a failure outcome and not as an exception, with the detail from
    // the body as its message.
    server.failNext("POST", "/v1/sync/resolve", 503, R"({"detail":"down for maintenance"})");
    outcome = run(r.resolveWithLocal(kind().kind, uuid()));
    EXPECT_EQ(outcome.message, QStringLiteral("down for maintenance"));

    // The earlier resolver keeps its registered client, so a new one is built around the client
    // without an id.
    client = clientWithId(std::nullopt);
    ConflictResolver unregistered = resolver();
    outcome = run(unregistered.resolveWithLocal(kind().kind, uuid()));
    EXPECT_EQ(outcome.message, QStringLiteral("need clientId"));
}

TEST_P(ConflictResolutionTest, WithAKeyTheTextsTravelEncrypted)
{
    // The server side and the resolver share one fixed 32-byte key, so what one encrypts the other
    // can read.
    const auto helper = std::make_shared<const EncryptionHelper>(QByteArray(32, '\x07'));
    storeLocalRow(sampleRow());
    Json data = cloudData();
    // The whole text under the key is encrypted. For a plan that is the complete definition, so
    // its description can be read only after decrypting and then parsing.
    data[kind().textKey] = helper->encryptValue(cloudText()).toStdString();
    serveCloudCopy(data);
    ConflictResolver r = resolver(helper);

    const std::optional<ConflictEntity> copy = run(r.fetchCloudEntity(kind().kind, uuid()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(textOf(*copy), QStringLiteral("from the cloud"));

    run(r.resolveWithLocal(kind().kind, uuid()));
    // Stored by value because the parsed request is a temporary that is gone after this statement.
    const Json sentData = ours(server.resolveRequests().at(0))["changes"][0]["data"];
    const QString sentText = jsonToQString(sentData[kind().textKey]);
    EXPECT_TRUE(sentText.startsWith(QStringLiteral("v1.")));
    // The check decrypts what was sent instead of comparing it with an expected ciphertext, so it
    // does not depend on how the encryption varies its output.
    EXPECT_EQ(helper->decryptValue(sentText), jsonToQString(sampleRow()[kind().textKey]));
    EXPECT_EQ(sentData["seq"], sampleRow()["seq"]); // the other fields in clear
}

// The route type becomes part of the test name, which gtest requires to be unique within the suite
// and free of characters such as spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Kinds, ConflictResolutionTest, ::testing::ValuesIn(kinds()),
                         [](const ::testing::TestParamInfo<KindCase> &info) {
                             return routeTypeOf(info.param.kind).toStdString();
                         });

// --- what holds for one kind only ---------------------------------------------------------------

class TaskAndPlanConflicts : public ConflictResolutionTest
{
};

// The derived fixture forms a suite of its own, so the general tests are not repeated for it. The
// else branch stands for plans and relies on the suite being instantiated with tasks and plans
// only.
TEST_P(TaskAndPlanConflicts, KindRules)
{
    if (kind().kind == ConflictKind::task) {
        // The local reminder id stays with the row; the cloud knows nothing of it.
        Json local = sampleRow();
        storeLocalRow(local);
        // Set directly in the table, as the id belongs to this device. The statement has no WHERE
        // clause, which is fine with a single stored task.
        db->customStatement(QStringLiteral("UPDATE independent_tasks SET notification_id = 4242"), {}, {});
        serveCloudCopy(cloudData());
        ConflictResolver r = resolver();
        const std::optional<ConflictEntity> copy = run(r.fetchCloudEntity(kind().kind, uuid()));
        ASSERT_TRUE(copy);
        // Since the copy holds no reminder id, applying it must leave that column alone; writing
        // the copy's empty value would lose the link to the reminder already scheduled.
        EXPECT_FALSE(std::get<Task>(*copy).notificationId);
        applyCloudVersion(*copy, *db);
        EXPECT_EQ(storedRow()["notification_id"], 4242);
        EXPECT_EQ(rowText(storedRow()), cloudText());

    } else {
        // A cloud definition that does not read is stored as its text, never as the placeholder.
        storeLocalRow(sampleRow());
        Json data = cloudData();
        data["json"] = "{not json";
        serveCloudCopy(data);
        ConflictResolver r = resolver();
        const std::optional<ConflictEntity> copy = run(r.fetchCloudEntity(kind().kind, uuid()));
        ASSERT_TRUE(copy);
        applyCloudVersion(*copy, *db);
        EXPECT_EQ(storedRow()["json"], "{not json");
        // A null zone travels as "".
        const ResolveItem item = resolveItemFromEntityJson(
            Json{{"uuid", "x"}, {"version", 3}, {"timezone", nullptr}, {"enable_sync", true}}, table(), uuid());
        // Of the four keys only the zone is left: uuid, version and enable_sync are taken out, and
        // null has become an empty text. The unreadable uuid "x" does no harm, as the id is passed
        // separately.
        EXPECT_EQ(item.data, (Json{{"timezone", ""}}));
        EXPECT_EQ(item.baseVersion, 3);
        // Without a version there is no base to send, so the row is refused instead of being sent
        // with a made-up one.
        EXPECT_THROW(resolveItemFromEntityJson(Json{{"timezone", ""}}, table(), uuid()), FormatError);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaskAndPlanConflicts,
                         ::testing::Values(KindCase{ConflictKind::task, 6, "content"},
                                           KindCase{ConflictKind::plan, 4, "json"}),
                         [](const ::testing::TestParamInfo<KindCase> &info) {
                             return routeTypeOf(info.param.kind).toStdString();
                         });

// Calls the writer directly, without a server, to pin what one item result may change in a row:
// status and version, but not the content or its update time.
TEST(ResolveResultWriters, IgnoreIsStoredAsConflictAndAnEmptyModifierIsKept)
{
    QTemporaryDir dir;
    const auto db = db::AppDatabase::withPath(dir.filePath(QStringLiteral("app.db")));
    Json row = test::sampleRows()["clippingItems"][0];
    row["sync_status"] = "conflict";
    importRowsOf(*db, *wireTableNamed(QStringLiteral("clippingItems")), Json::array({row}));
    const ResolveResultWriter write = resolveResultWriterFor(ConflictKind::clipping);
    // An ignore result with version 12, empty data and no modifier. The empty parts must be read
    // as nothing to write, not as values that blank out the row.
    write(*db, ResolveItemResult{test::idOf(8), SyncStatus::ignore, 12, Json::object(), QString()});
    const QList<db::ClippingItem> stored = db->selectRows<db::ClippingItem>(db::uuidIs(test::idOf(8)));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].syncStatus, SyncStatus::conflict);
    EXPECT_EQ(stored[0].version, 12);
    EXPECT_EQ(stored[0].lastModifiedBy, QStringLiteral("dev-a"));
    // Settling the sync state is not an edit, so the sample's update time stays.
    EXPECT_EQ(stored[0].updatedAt, 1700000000008);
    EXPECT_EQ(stored[0].content, QStringLiteral("To be or not"));
}

} // namespace
