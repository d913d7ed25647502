/*
 * Checks how the sync messages are read from JSON, written, compared, printed and made locally
 * without a server. A table of whole replies drives the strictness test, which damages one key at
 * a time and looks at the error; further tests cover optional keys, status names and ids. Reading
 * fails in two ways: a FormatError for a required key that is missing or of the wrong kind, and an
 * ArgumentError for an unknown or absent status or an id of the wrong length. The later tests fix
 * the key order of the writers and the round trip through fromJson.
 */
#include "service/sync/sync_messages.h"

#include "model/record_test_helpers.h"
#include "platform/errors.h"
#include "support/record_printing.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::errorOf;
using zmk::test::idOf;
using zmk::test::js;

namespace {

// A reader of one message, thrown away after the read: the test only asks whether and how it fails.
using Reader = std::function<void(const Json &)>;

// Wraps the static fromJson of a message type in one common signature, so that different types fit
// in one table. The result is dropped, while an exception passes through to the caller.
template<typename T>
Reader readerOf()
{
    return [](const Json &json) { (void)T::fromJson(json); };
}

// The keys of an object in the order they were written.
std::vector<std::string> keysOf(const Json &object)
{
    // This gives the written order because Json keeps its keys as they were inserted; with a
    // sorted map the order checks below could not hold.
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The names appear in this order in the error texts, which are compared whole, so a new or moved
// status has to be changed here too.
const QString allStatusNames = QStringLiteral("pending, applied, rejected, ignore, conflict");

// A whole reply of each kind with its required keys, and the keys without which it does not read.
struct Strict
{
    // Has to be the name the reader uses for itself, since the error for a missing key is searched
    // for it.
    const char *record;
    Reader read;
    // Has to read without an error as it stands; the damaged replies are copies of it with one key
    // changed.
    const char *whole;
    // Lists just the keys whose absence is a FormatError. The uuid is left out because a change
    // without one still reads, and the status because its absence is an ArgumentError.
    std::vector<const char *> required;
};

std::vector<Strict> strictReaders()
{
    // A new strict message needs a row here to be covered. The GetDataResponse row says success is
    // true, which is what makes its entity and data required; a refused reply may go without both.
    return {
        {"UploadChange", readerOf<UploadChange>(),
         R"({"entity": "planInfos", "operation": "add", "uuid": "AAAAAAAAAAAAAAAAAAAAAQ==", "data": {},
             "version": 1})",
         {"entity", "operation", "data", "version"}},
        {"DownloadChange", readerOf<DownloadChange>(),
         R"({"entity": "planInfos", "operation": "update", "uuid": "AAAAAAAAAAAAAAAAAAAAAQ==", "data": {"a": 1},
             "version": 2, "last_modified_by": "dev-b"})",
         {"entity", "operation", "data", "version", "last_modified_by"}},
        {"DownloadResponse", readerOf<DownloadResponse>(), R"({"success": true, "changes": [], "next_cursor": 5})",
         {"success", "changes", "next_cursor"}},
        {"UploadResponse", readerOf<UploadResponse>(),
         R"({"success": true, "server_time": 1, "last_cursor": 2, "request_id": "r", "results": {}})",
         {"success", "server_time", "last_cursor", "request_id", "results"}},
        {"UploadItemResult", readerOf<UploadItemResult>(),
         R"({"uuid": "AAAAAAAAAAAAAAAAAAAAAQ==", "status": "applied", "new_version": 3})", {"new_version"}},
        {"RegisterResponse", readerOf<RegisterResponse>(), R"({"client_id": "c-1", "server_time": 1, "cursor": 0})",
         {"client_id", "server_time", "cursor"}},
        {"Client", readerOf<Client>(), R"({"client_id": "c-1", "name": "Laptop"})", {"client_id", "name"}},
        {"ClientResponse", readerOf<ClientResponse>(), R"({"success": true, "clients": []})", {"success", "clients"}},
        {"MeResponse", readerOf<MeResponse>(),
         R"({"success": true, "role": "user", "max_devices": 3, "storage_quota": 100, "used_storage_kb": 4,
             "client_count": 1})",
         {"success", "role", "max_devices", "storage_quota", "used_storage_kb", "client_count"}},
        {"DeleteResponse", readerOf<DeleteResponse>(), R"({"success": true})", {"success"}},
        {"FullUploadResponse", readerOf<FullUploadResponse>(), R"({"success": true, "cursor": 9})",
         {"success", "cursor"}},
        {"FullDownloadResponse", readerOf<FullDownloadResponse>(), R"({"success": true, "cursor": 9})",
         {"success", "cursor"}},
        {"GetDataResponse", readerOf<GetDataResponse>(),
         R"({"success": true, "entity": "planInfos", "uuid": "AAAAAAAAAAAAAAAAAAAAAQ==", "data": {}})",
         {"success", "entity", "data"}},
        {"ResolveResponse", readerOf<ResolveResponse>(), R"({"success": true, "request_id": "r", "results": {}})",
         {"success", "request_id", "results"}},
        {"ResolveItemResult", readerOf<ResolveItemResult>(),
         R"({"uuid": "AAAAAAAAAAAAAAAAAAAAAQ==", "status": "conflict", "base_version": 4})", {"base_version"}},
        {"ReportDeletedResponse", readerOf<ReportDeletedResponse>(), R"({"updated": false})", {"updated"}},
    };
}

} // namespace

TEST(SyncMessages, AWholeReplyReadsAndEveryRequiredKeyIsAFormatErrorWhenMissingNullOrOfAnotherKind)
{
    for (const Strict &reader : strictReaders()) {
        SCOPED_TRACE(reader.record);
        const Json whole = js(reader.whole);
        // Shows that the undamaged reply reads, so that the failures below can come from the one
        // changed key.
        EXPECT_NO_THROW(reader.read(whole));
        for (const char *key : reader.required) {
            SCOPED_TRACE(key);
            // Each case starts from a fresh copy, so exactly one key is wrong at a time.
            Json missing = whole;
            missing.erase(key);
            // The text has to name both the record and the key, for instance DownloadResponse and
            // next_cursor, so that a broken reply can be traced from the message alone.
            const QString text = errorOf<FormatError>([&] { reader.read(missing); });
            EXPECT_TRUE(text.contains(QLatin1String(reader.record))) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String(key))) << text.toStdString();

            Json null = whole;
            null[key] = nullptr;
            // For null the test asks just for a FormatError with some text, not for the key's name
            // in it.
            EXPECT_FALSE(errorOf<FormatError>([&] { reader.read(null); }).isEmpty());

            // Every required key is a text, a number, a truth value, a list or a map: an object fits none but the
            // maps, a text none but the texts.
            Json other = whole;
            // For example, the empty list in "changes" is replaced by an object and the map in
            // "results" by a text, so the replacement never has the kind the reader wants.
            other[key] = whole[key].is_object() ? Json("text") : Json::object();
            const QString kind = errorOf<FormatError>([&] { reader.read(other); });
            EXPECT_TRUE(kind.contains(QLatin1String(key))) << kind.toStdString();
        }
        // A reply that is no map at all.
        EXPECT_FALSE(errorOf<FormatError>([&] { reader.read(Json::array()); }).isEmpty());
    }
}

TEST(SyncMessages, ErrorsNameTheRecordAndTheKeyButNeverTheValue)
{
    // The client_id is valid and the name is a number, so the error is about the name. Neither the
    // wrong value nor the good one beside it may show up in the text, which could end up in a log.
    const QString text = errorOf<FormatError>(
        [] { (void)Client::fromJson(js(R"({"client_id": "secret-device-7", "name": 42})")); });
    EXPECT_TRUE(text.contains(QLatin1String("Client"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("\"name\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("42")));
    EXPECT_FALSE(text.contains(QLatin1String("secret-device-7")));
}

TEST(SyncMessages, OptionalMembersKeepTheirOwnDefaults)
{
    // The delta and account replies keep a missing msg absent, even a null one.
    const DownloadResponse download =
        DownloadResponse::fromJson(js(R"({"success": true, "changes": [], "next_cursor": 5, "msg": null})"));
    // A left-out has_more or reset reads as false, so a reply has to ask for another page or a
    // full sync explicitly.
    EXPECT_FALSE(download.hasMore);
    EXPECT_FALSE(download.reset);
    EXPECT_EQ(download.msg, std::nullopt);
    // The null reset must not make the read fail; an optional flag may be null as well as absent.
    EXPECT_EQ(DownloadResponse::fromJson(
                  js(R"({"success": true, "changes": [], "next_cursor": 5, "has_more": true, "reset": null})"))
                  .hasMore,
              true);
    EXPECT_EQ(UploadResponse::fromJson(
                  js(R"({"success": false, "server_time": 1, "last_cursor": 2, "request_id": "r", "results": {}})"))
                  .msg,
              std::nullopt);
    EXPECT_EQ(ClientResponse::fromJson(js(R"({"success": true, "clients": []})")),
              (ClientResponse{true, {}, std::nullopt}));
    EXPECT_EQ(DeleteResponse::fromJson(js(R"({"success": false, "msg": "gone"})")).msg, QStringLiteral("gone"));

    // The full-sync, entity and resolve replies read it as the empty text.
    const FullDownloadResponse full = FullDownloadResponse::fromJson(js(R"({"success": true, "cursor": 9})"));
    EXPECT_EQ(full.msg, QString());
    // Missing data becomes an empty map and not a JSON null, so a caller can look up keys without
    // checking the kind first.
    EXPECT_EQ(full.data, Json::object());
    EXPECT_EQ(FullUploadResponse::fromJson(js(R"({"success": true, "cursor": 9, "msg": null})")).msg, QString());
    const GetDataResponse entity = GetDataResponse::fromJson(
        js(R"({"success": true, "entity": "planInfos", "uuid": "AAAAAAAAAAAAAAAAAAAAAQ==", "data": {"x": 1}})"));
    // A reply that reads may still lack its base version and modifier; they become 0 and the empty
    // text.
    EXPECT_EQ(entity.baseVersion, 0);
    EXPECT_EQ(entity.lastModifiedBy, QString());
    EXPECT_EQ(entity.msg, QString());
    // A refused fetch may carry its message alone.
    const GetDataResponse refused = GetDataResponse::fromJson(js(R"({"success": false, "msg": "not found"})"));
    // With success false the reader no longer asks for the entity and the data, which the same
    // reply with success true must have.
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.msg, QStringLiteral("not found"));
    EXPECT_EQ(refused.data, Json::object());
    EXPECT_EQ(ResolveResponse::fromJson(js(R"({"success": true, "request_id": "r", "results": {}})")).msg, QString());
    // Here uuid and data are null rather than left out, and both are accepted; status and
    // base_version stay required.
    const ResolveItemResult resolved =
        ResolveItemResult::fromJson(js(R"({"uuid": null, "status": "applied", "base_version": 4, "data": null})"));
    EXPECT_EQ(resolved.data, Json::object());
    EXPECT_EQ(resolved.lastModifiedBy, QString());

    // A deletion report without "success" counts as one.
    EXPECT_EQ(ReportDeletedResponse::fromJson(js(R"({"updated": false})")), (ReportDeletedResponse{true, false}));

    // The account's lists are absent, not empty, when the server sent none.
    const MeResponse me = MeResponse::fromJson(js(R"({"success": true, "role": "user", "max_devices": 3.0,
        "storage_quota": 1024, "used_storage_kb": 12.9, "client_count": 2, "tags": null})"));
    // The tags were sent as null and the clients not at all. Both end up absent, which a caller
    // can tell apart from an empty list.
    EXPECT_EQ(me.tags, std::nullopt);
    EXPECT_EQ(me.clients, std::nullopt);
    EXPECT_EQ(me.msg, std::nullopt);
    // A whole number written as 3.0 is taken as the integer 3 and is no type error.
    EXPECT_EQ(me.maxDevices, 3);
    EXPECT_EQ(me.usedStorageKb, 12); // a fraction is dropped
}

TEST(SyncMessages, TheAccountsListsAreReadItemByItem)
{
    const MeResponse me = MeResponse::fromJson(js(R"({"success": true, "role": "pro", "tags": ["beta", "team"],
        "max_devices": 5, "storage_quota": 1, "used_storage_kb": 0, "client_count": 1,
        "clients": [{"client_id": "c-1", "name": "Laptop"}], "msg": "ok"})"));
    EXPECT_EQ(me.tags, (QStringList{QStringLiteral("beta"), QStringLiteral("team")}));
    ASSERT_TRUE(me.clients);
    EXPECT_EQ(*me.clients, (QList<Client>{{QStringLiteral("c-1"), QStringLiteral("Laptop")}}));

    // Holds the required keys and neither list, so the list added in each round is the one thing
    // that can make the read fail.
    const char *base = R"({"success": true, "role": "pro", "max_devices": 5, "storage_quota": 1,
        "used_storage_kb": 0, "client_count": 1})";
    // The first value is a list with one item of the wrong kind, which fails the whole reply
    // instead of being skipped. The second is a single text where a list belongs.
    for (const char *bad : {R"(["beta", 7])", R"("beta")"}) {
        Json reply = js(base);
        reply["tags"] = js(bad);
        EXPECT_FALSE(errorOf<FormatError>([&] { (void)MeResponse::fromJson(reply); }).isEmpty()) << bad;
    }
    // In turn: a text where a client object belongs, a client without its name, and a client
    // object that is not inside a list.
    for (const char *bad : {R"(["c-1"])", R"([{"client_id": "c-1"}])", R"({"client_id": "c-1", "name": "x"})"}) {
        Json reply = js(base);
        reply["clients"] = js(bad);
        EXPECT_FALSE(errorOf<FormatError>([&] { (void)MeResponse::fromJson(reply); }).isEmpty()) << bad;
        // The device list reply reads its clients by the same rules, except that there the key is
        // required.
        EXPECT_FALSE(errorOf<FormatError>([&] {
                         (void)ClientResponse::fromJson(Json{{"success", true}, {"clients", js(bad)}});
                     }).isEmpty())
            << bad;
    }
}

TEST(SyncMessages, AStatusIsReadByItsNameAndAnyOtherIsAnArgumentError)
{
    const Json good = js(R"({"uuid": "AAAAAAAAAAAAAAAAAAAAAQ==", "status": "ignore", "new_version": 3})");
    EXPECT_EQ(UploadItemResult::fromJson(good), (UploadItemResult{idOf(1), SyncStatus::ignore, 3}));

    struct Case
    {
        const char *status; // JSON text of the value; nullptr: the key left out
        QString message;
    };
    // A null status and a left-out one give this same message, which differs from the one for an
    // unknown name.
    const QString missing = QStringLiteral("A value must be provided. Supported values: ") + allStatusNames;
    // The names are matched with their case: "Applied" is refused although "applied" is in the
    // list. The message repeats the refused name, unlike the format errors, which hide the value.
    const std::vector<Case> cases = {
        {R"("done")", QStringLiteral("`done` is not one of the supported values: ") + allStatusNames},
        {R"("Applied")", QStringLiteral("`Applied` is not one of the supported values: ") + allStatusNames},
        {"null", missing},
        {nullptr, missing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status ? c.status : "(absent)");
        // Upload and resolve results share the status reader, so both have to give the same text
        // for the same input.
        for (const bool resolve : {false, true}) {
            Json reply = resolve ? js(R"({"uuid": null, "base_version": 1})") : good;
            // The resolve reply has no status to begin with, and erasing a key that is not there
            // does nothing. A case without a JSON text therefore leaves the key out in both kinds
            // of reply.
            reply.erase("status");
            if (c.status)
                reply["status"] = js(c.status);
            // Expects an ArgumentError, not the FormatError that other required keys give; code
            // that catches just one of them would miss the other.
            const QString text = errorOf<ArgumentError>([&] {
                if (resolve)
                    (void)ResolveItemResult::fromJson(reply);
                else
                    (void)UploadItemResult::fromJson(reply);
            });
            EXPECT_EQ(text, c.message);
        }
    }
}

TEST(SyncMessages, IdentifiersAreBase64OfSixteenBytesOrTheBytesThemselves)
{
    // The uuid of a change whose "uuid" is `value` (none: left out).
    const auto uuidOf = [](const std::optional<Json> &value) {
        // The change is complete apart from its uuid, so the outcome of the read depends on the id
        // alone.
        Json change = js(R"({"entity": "planInfos", "operation": "add", "data": {}, "version": 1})");
        if (value)
            change["uuid"] = *value;
        return UploadChange::fromJson(change).uuid;
    };
    // Builds the list form of an id: fifteen zeros and a last byte of 7, which has to equal
    // idOf(7).
    Json bytes = Json::array();
    for (int i = 0; i < 16; ++i)
        bytes.push_back(i == 15 ? 7 : 0);
    EXPECT_EQ(uuidOf(bytes), idOf(7));
    EXPECT_EQ(uuidOf(Json(idOf(9).toBase64().toStdString())), idOf(9));
    EXPECT_EQ(uuidOf(std::nullopt), Uuid());
    // These values stand for having no id. They give the same default Uuid as a change without the
    // key, not an error.
    for (const Json &zero : {Json(nullptr), Json(""), Json("null")})
        EXPECT_EQ(uuidOf(zero), Uuid()) << zero.dump();

    // 15 bytes, as text or as a list.
    const QString fifteen = QString::fromLatin1(QByteArray(15, '\x01').toBase64());
    // The text decodes without trouble and fails on its length alone, so the error is an
    // ArgumentError that gives the count found, 15.
    EXPECT_EQ(errorOf<ArgumentError>([&] { uuidOf(Json(fifteen.toStdString())); }),
              QStringLiteral("UUID must be 16 bytes, got 15"));
    // Dropping the first of the 16 entries leaves 15, which gives the same message as the text
    // form.
    bytes.erase(bytes.begin());
    EXPECT_EQ(errorOf<ArgumentError>([&] { uuidOf(bytes); }), QStringLiteral("UUID must be 16 bytes, got 15"));

    // A list of anything but byte values, and a value of another kind, do not read.
    bytes.push_back(256);
    // With 256 added the list has 16 entries again, so its length is right and the entry above 255
    // is the one reason to fail. Bad content is a FormatError, while a wrong length is an
    // ArgumentError.
    EXPECT_EQ(errorOf<FormatError>([&] { uuidOf(bytes); }),
              QStringLiteral("Type error in UploadChange: \"uuid\" is no id: UUID bytes must be whole numbers from 0 "
                             "to 255"));
    EXPECT_EQ(errorOf<FormatError>([&] { uuidOf(Json("not base64!")); }),
              QStringLiteral("Type error in UploadChange: \"uuid\" is no id: Invalid base64 text"));
    // A plain number is neither a text nor a list of bytes.
    EXPECT_FALSE(errorOf<FormatError>([&] { uuidOf(Json(12)); }).isEmpty());
}

TEST(SyncMessages, WritersPutTheKeysInTheirOrderAndAnUploadChangeHasNoModifier)
{
    using Keys = std::vector<std::string>;
    // The data holds a last_modified_by of its own. It has to stay inside the data and not turn up
    // among the keys of the change.
    const UploadChange upload{QStringLiteral("independentTasks"), QStringLiteral("update"), idOf(1),
                              js(R"({"content": "a", "last_modified_by": "dev-a"})"), 5};
    EXPECT_EQ(keysOf(upload.toJson()), (Keys{"entity", "operation", "uuid", "data", "version"}));
    // The reader accepts a list of bytes too, but the writer puts out the base64 text.
    EXPECT_EQ(upload.toJson()["uuid"], idOf(1).toBase64().toStdString());

    struct Case
    {
        const char *record;
        Json written;
        Keys keys;
    };
    // The messages are default-made, so the table also shows that optional members are written
    // when they hold nothing. The keys are compared as lists, so a missing, extra or moved key
    // fails the case.
    const std::vector<Case> cases = {
        {"DownloadChange", DownloadChange{}.toJson(),
         {"entity", "operation", "uuid", "data", "version", "last_modified_by"}},
        {"DownloadResponse", DownloadResponse{}.toJson(),
         {"success", "changes", "next_cursor", "has_more", "reset", "msg"}},
        {"UploadItemResult", UploadItemResult{}.toJson(), {"uuid", "status", "new_version"}},
        {"UploadResponse", UploadResponse{}.toJson(),
         {"success", "server_time", "last_cursor", "request_id", "results", "reset", "msg"}},
        {"RegisterRequest", RegisterRequest{}.toJson(), {"name", "platform", "app_version", "device_model", "os_version"}},
        {"RegisterResponse", RegisterResponse{}.toJson(), {"client_id", "server_time", "cursor"}},
        {"Client", Client{}.toJson(), {"client_id", "name"}},
        {"ClientResponse", ClientResponse{}.toJson(), {"success", "clients", "msg"}},
        {"MeResponse", MeResponse{}.toJson(),
         {"success", "role", "tags", "max_devices", "storage_quota", "used_storage_kb", "client_count", "clients",
          "msg"}},
        {"DeleteResponse", DeleteResponse{}.toJson(), {"success", "msg"}},
        {"FullUploadResponse", FullUploadResponse{}.toJson(), {"success", "cursor", "msg"}},
        {"FullDownloadResponse", FullDownloadResponse{}.toJson(), {"success", "cursor", "data", "msg"}},
        {"GetDataResponse", GetDataResponse{}.toJson(),
         {"success", "entity", "uuid", "data", "base_version", "last_modified_by", "msg"}},
        {"ResolveItem", ResolveItem{}.toJson(), {"entity", "uuid", "data", "base_version"}},
        {"ResolveRequest", ResolveRequest{}.toJson(), {"app_id", "request_id", "changes"}},
        {"ResolveItemResult", ResolveItemResult{}.toJson(), {"uuid", "status", "base_version", "data", "last_modified_by"}},
        {"ResolveResponse", ResolveResponse{}.toJson(), {"success", "request_id", "results", "msg"}},
        {"ReportDeletedRequest", ReportDeletedRequest{}.toJson(), {"entity", "uuid"}},
        {"ReportDeletedResponse", ReportDeletedResponse{}.toJson(), {"success", "updated"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keysOf(c.written), c.keys) << c.record;

    // 64-bit integers stay integers; absent optionals are written as null.
    const DownloadResponse big{true, {}, 9'007'199'254'740'993, false, false, std::nullopt};
    // The cursor is 2^53 + 1, which a double cannot hold and would round to 9007199254740992. The
    // exact digits in the text show that it did not pass through one.
    EXPECT_EQ(big.toJson().dump(),
              R"({"success":true,"changes":[],"next_cursor":9007199254740993,"has_more":false,"reset":false,"msg":null})");
}

TEST(SyncMessages, WhatIsWrittenReadsBackEqual)
{
    // The data has a list, a nested map and a null inside, since free-form content has to come
    // back unchanged at any depth.
    const DownloadChange change{QStringLiteral("planInfos"), QStringLiteral("update"), idOf(3),
                                js(R"({"b": [1, {"c": null}], "a": "x"})"), 7, QStringLiteral("dev-b")};
    // copyWith hands a copy to the function and returns it changed, so the second change differs
    // from the first in its id alone.
    const DownloadResponse download{true, {change, change.copyWith([](DownloadChange &c) { c.uuid = idOf(4); })},
                                    99, true, false, QStringLiteral("more")};
    EXPECT_EQ(DownloadResponse::fromJson(download.toJson()), download);

    UploadResponse upload{true, 1'700'000'000'000, 42, QStringLiteral("req"), {}, false, std::nullopt};
    upload.results.insert(QStringLiteral("planInfos"), {{idOf(1), SyncStatus::applied, 2}, {idOf(2), SyncStatus::conflict, 5}});
    // An entity without results has to keep its key with an empty list and not vanish on the way.
    upload.results.insert(QStringLiteral("independentTasks"), {});
    EXPECT_EQ(UploadResponse::fromJson(upload.toJson()), upload);

    const MeResponse me{true,  QStringLiteral("user"), QStringList{QStringLiteral("t")}, 3, 1024, 5, 1,
                        QList<Client>{{QStringLiteral("c-1"), QStringLiteral("Laptop")}}, std::nullopt};
    EXPECT_EQ(MeResponse::fromJson(me.toJson()), me);
    // A locally made failure has neither tags nor clients. They are written as null and have to
    // come back absent, not as empty lists.
    const MeResponse bare = MeResponse::failed(QStringLiteral("down"));
    EXPECT_EQ(MeResponse::fromJson(bare.toJson()), bare);

    const RegisterResponse registered{QStringLiteral("c-9"), 5, 6};
    EXPECT_EQ(RegisterResponse::fromJson(registered.toJson()), registered);
    // The message is an empty text and not an absent value, because this reply reads a missing
    // message as the empty text.
    ResolveResponse resolve{true, QStringLiteral("r"), {}, QStringLiteral("")};
    resolve.results.insert(QStringLiteral("planInfos"),
                           {{idOf(1), SyncStatus::rejected, 3, js(R"({"k": 1})"), QStringLiteral("dev-c")}});
    EXPECT_EQ(ResolveResponse::fromJson(resolve.toJson()), resolve);
    const GetDataResponse entity{true, QStringLiteral("planInfos"), idOf(5), js(R"({"k": 2})"), 4,
                                 QStringLiteral("dev-d"), QString()};
    EXPECT_EQ(GetDataResponse::fromJson(entity.toJson()), entity);

    // Maps inside compare regardless of their key order.
    EXPECT_EQ(change, change.copyWith([](DownloadChange &c) { c.data = js(R"({"a": "x", "b": [1, {"c": null}]})"); }));
    EXPECT_NE(change, change.copyWith([](DownloadChange &c) { c.data = js(R"({"a": "y", "b": [1, {"c": null}]})"); }));
}

TEST(SyncMessages, TheRegistrationCarriesTheProgramsVersion)
{
    // The whole text is compared, so the expected version has to move together with the program's.
    // The four members without a value are still written, as empty texts and not as null.
    EXPECT_EQ(RegisterRequest::ofThisDevice().toJson().dump(),
              R"({"name":"","platform":"","app_version":"0.8.27","device_model":"","os_version":""})");
}

TEST(SyncMessages, TextFormsNameTheRecordAndItsMembersInOrder)
{
    EXPECT_EQ((Client{QStringLiteral("c-1"), QStringLiteral("Laptop")}).toString(),
              QStringLiteral("Client(clientId: c-1, name: Laptop)"));
    const UploadItemResult result{idOf(1), SyncStatus::applied, 2};
    // Checks just the beginning, so the printed form of an id is left open here.
    EXPECT_TRUE(result.toString().startsWith(QStringLiteral("UploadItemResult(uuid: ")));
    // Success is true although nothing was deleted: a device the server does not know counts as
    // removed, and the message tells the two cases apart.
    EXPECT_EQ(DeleteResponse::clientNotFound().toString(),
              QStringLiteral("DeleteResponse(success: true, msg: client not found)"));
    EXPECT_EQ(ReportDeletedResponse::failed().toString(),
              QStringLiteral("ReportDeletedResponse(success: false, updated: false)"));
}

TEST(SyncMessages, TheLocallyMadeRepliesHaveTheShapeOfAServerReply)
{
    const QString paused = QStringLiteral("Sync is paused.");
    EXPECT_EQ(DownloadResponse::failed(paused), (DownloadResponse{false, {}, 0, false, false, paused}));
    // The request for a full sync travels as a successful reply with reset set and no changes, so
    // a caller has to look at reset and not at success alone.
    EXPECT_EQ(DownloadResponse::fullSyncNeeded(), (DownloadResponse{true, {}, 0, false, true, std::nullopt}));
    // An absent message has to stay absent and not become an empty text.
    EXPECT_EQ(UploadResponse::failed(std::nullopt), (UploadResponse{false, 0, 0, QString(), {}, false, std::nullopt}));
    EXPECT_EQ(UploadResponse::failed(paused).msg, paused);
    EXPECT_EQ(UploadResponse::fullSyncNeeded(), (UploadResponse{true, 0, 0, QString(), {}, true, std::nullopt}));
    // Differs from the full sync reply above in reset alone, so mixing the two up would start a
    // full sync or leave one out.
    EXPECT_EQ(UploadResponse::empty(), (UploadResponse{true, 0, 0, QString(), {}, false, std::nullopt}));
    // The members are given by position; moving one in the struct means changing these values as
    // well.
    EXPECT_EQ(MeResponse::failed(QStringLiteral("x")),
              (MeResponse{false, QString(), std::nullopt, 0, 0, 0, 0, std::nullopt, QStringLiteral("x")}));
    EXPECT_EQ(ClientResponse::failed(QStringLiteral("x")), (ClientResponse{false, {}, QStringLiteral("x")}));
    EXPECT_EQ(DeleteResponse::failed(QStringLiteral("x")), (DeleteResponse{false, QStringLiteral("x")}));
    // The data is an empty map here too, as in a server reply that came without data.
    EXPECT_EQ(FullDownloadResponse::failed(paused), (FullDownloadResponse{false, 0, Json::object(), paused}));
    // The failed reply keeps the entity and id that were asked for, so a caller can tell which
    // fetch it belongs to.
    EXPECT_EQ(GetDataResponse::failed(QStringLiteral("planInfos"), idOf(2), QStringLiteral("x")),
              (GetDataResponse{false, QStringLiteral("planInfos"), idOf(2), Json::object(), 0, QString(),
                               QStringLiteral("x")}));
    EXPECT_EQ(ResolveResponse::failed(QStringLiteral("x")), (ResolveResponse{false, QString(), {}, QStringLiteral("x")}));

    // The download's log line shows what changed, never the data.
    const DownloadChange change{QStringLiteral("planInfos"), QStringLiteral("add"), idOf(1), js(R"({"k": 1})"), 2,
                                QStringLiteral("dev")};
    // The modifier is left out of the summary along with the data. The outer braces hold pairs
    // that each begin with a text, which nlohmann::json turns into an object and not a list.
    EXPECT_EQ(change.logSummary(), Json({{"entity", "planInfos"},
                                         {"operation", "add"},
                                         {"uuid", idOf(1).toBase64().toStdString()},
                                         {"version", 2}}));
}
