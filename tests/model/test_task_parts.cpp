/*
 * Exercises the small records nested in a task, namely sync state, link, style and assignment,
 * together with the enumerations they use. Tables of cases feed short JSON texts to the readers
 * and compare the resulting record or the exact error message, then check the writers against
 * exact text. Missing and null values mostly fall back to defaults, wrong kinds raise FormatError,
 * and unknown enumeration names raise ArgumentError. The last tests cover text forms, hidden
 * credentials, equality, hashing and copying.
 */
#include "model/assign.h"
#include "model/enums.h"
#include "model/json_fields.h"
#include "model/link_model.h"
#include "model/style_model.h"
#include "model/sync_model.h"
#include "record_test_helpers.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;
using namespace std::chrono_literals;

// The first rows expect the type and value name joined by a dot, as used in text forms. The later
// rows join all names of a type, which pins both their spelling and their order.
TEST(Enumerations, TextFormsAndValuesInOrder)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {rec::text(AppMode::widget), "AppMode.widget"},
        {rec::text(UserPrefChange::localChanged), "UserPrefChange.localChanged"},
        {rec::text(AssignTarget::nobody), "AssignTarget.nobody"},
        {rec::text(AssignChannel::nothing), "AssignChannel.nothing"},
        {rec::text(PgReason::proposed), "PgReason.proposed"},
        {rec::text(SyncStatus::pending), "SyncStatus.pending"},
        {rec::text(ProgressDebtMode::customFloat), "ProgressDebtMode.customFloat"},
        {rec::text(ProgressDebtDirection::forward), "ProgressDebtDirection.forward"},
        {rec::text(ProgressLogReason::taskDurationChanged), "ProgressLogReason.taskDurationChanged"},
        {zmkEnumNames(AppMode{}).join(','), "normal,widget"},
        {zmkEnumNames(UserPrefChange{}).join(','), "localChanged,applied"},
        {zmkEnumNames(AssignTarget{}).join(','), "myself,machine,nobody"},
        {zmkEnumNames(AssignChannel{}).join(','), "app,web,email,api,nothing"},
        {zmkEnumNames(PgReason{}).join(','), "planned,proposed"},
        {zmkEnumNames(SyncStatus{}).join(','), "pending,applied,rejected,ignore,conflict"},
        {zmkEnumNames(ProgressDebtMode{}).join(','), "count,time,customInt,customFloat"},
        {zmkEnumNames(ProgressDebtDirection{}).join(','), "reverse,forward"},
        {zmkEnumNames(ProgressLogReason{}).join(','), "taskDurationChanged,taskDeleted,taskCopied,taskRestored,"
                                                      "taskLink,taskUnlink,manualAdjust,revert,transfer,planned,"
                                                      "proposed"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// The message lists the accepted names in declared order, so adding or moving a value changes it.
// Matching is case-sensitive: "Pending" is refused although "pending" is valid.
TEST(Enumerations, ReadersRejectUnknownNames)
{
    struct Case
    {
        std::function<void()> read;
        QString message;
    };
    const Case cases[] = {
        {[] { Assign::fromJson(js(R"({"to":"robot"})")); },
         "`robot` is not one of the supported values: myself, machine, nobody"},
        {[] { Assign::fromJson(js(R"({"via":"fax"})")); },
         "`fax` is not one of the supported values: app, web, email, api, nothing"},
        {[] { SyncModel::fromJson(js(R"({"syncStatus":"Pending"})")); },
         "`Pending` is not one of the supported values: pending, applied, rejected, ignore, conflict"},
        {[] { LinkModel::fromJson(js(R"({"pg_reason":"maybe"})")); },
         "`maybe` is not one of the supported values: planned, proposed"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf<ArgumentError>(c.read), c.message);
}

// An empty map, a map of nulls and a null passed to fromJsonOrDefault all give the same record.
// Synchronising is on unless the JSON says false, and a fractional version is cut, so 7.9 becomes
// 7.
TEST(SyncModelJson, ReaderDefaults)
{
    struct Case
    {
        const char *json;
        SyncModel expected;
    };
    const Case cases[] = {
        {"{}", SyncModel{0, SyncStatus::pending, "", true}},
        {R"({"version":null,"syncStatus":null,"lastModifiedBy":null,"enableSync":null})",
         SyncModel{0, SyncStatus::pending, "", true}},
        {R"({"version":7})", SyncModel{7, SyncStatus::pending, "", true}},
        {R"({"version":7.9,"syncStatus":"conflict"})", SyncModel{7, SyncStatus::conflict, "", true}},
        {R"({"lastModifiedBy":"dev-2","enableSync":false})", SyncModel{0, SyncStatus::pending, "dev-2", false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SyncModel::fromJson(js(c.json)), c.expected) << c.json;
    EXPECT_EQ(SyncModel::fromJsonOrDefault(nullptr), (SyncModel{0, SyncStatus::pending, "", true}));
}

// Absent values are written as null and their keys are kept, so the set of keys does not depend on
// the content. An id that is zero is still written out, which keeps it distinct from an absent
// one.
TEST(RecordJson, WrittenForms)
{
    StyleModel style;
    style.separator = QStringLiteral("|");
    style.timeTaken = 90min;
    // Written as the unsigned decimal 4281558681. The top bit is set, so a signed 32-bit number
    // would come out negative.
    style.color = 0xff336699u;
    style.reminder = true;
    Assign assign{AssignTarget::machine, AssignChannel::api, QStringLiteral("https://h.example/run"),
                  js(R"({"b":1,"a":[true]})"), Secret{QStringLiteral("tok")}};
    struct Case
    {
        Json json;
        const char *expected;
    };
    const Case cases[] = {
        {SyncModel{}.toJson(), R"({"version":0,"syncStatus":"pending","lastModifiedBy":"","enableSync":true})"},
        {LinkModel{}.toJson(), R"({"parent_id":null,"progress_id":null,"pg_reason":null})"},
        {LinkModel{idOf(1), Uuid(), PgReason::planned}.toJson(),
         R"({"parent_id":"AAAAAAAAAAAAAAAAAAAAAQ==","progress_id":"AAAAAAAAAAAAAAAAAAAAAA==","pg_reason":"planned"})"},
        {style.toJson(), R"({"separator":"|","time_taken":"1:30:00","color":4281558681,"show_in_banner":null,)"
                         R"("reminder":true,"hide":null})"},
        {StyleModel::toJsonOrNull(std::nullopt), "null"},
        {Assign{}.toJson(), R"({"to":"myself","via":"app","url":null,"data":null,"auth":null})"},
        // The credential is kept in the JSON form: peers and stored files rely on it.
        {assign.toJson(),
         R"({"to":"machine","via":"api","url":"https://h.example/run","data":{"b":1,"a":[true]},"auth":"tok"})"},
        // Records and ids inside a JSON value are written through their JSON forms.
        {Json{{"link", LinkModel{}}, {"id", idOf(2)}},
         R"({"link":{"parent_id":null,"progress_id":null,"pg_reason":null},"id":"AAAAAAAAAAAAAAAAAAAAAg=="})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dumpJson(c.json), QString::fromUtf8(c.expected));
}

TEST(RecordJson, RoundTrips)
{
    // Uses a separator outside ASCII to test the text encoding, and a time given in seconds, 5400,
    // which is 90 minutes.
    StyleModel full{QStringLiteral("·"), 5400s, 0x80ff0000u, false, true, true};
    const Assign assign{AssignTarget::nobody, AssignChannel::email, QStringLiteral("mailto:a@b.example"),
                        js(R"({"x":{"y":null}})"), Secret{QStringLiteral("s3cret")}};
    struct Case
    {
        std::function<bool()> roundTrips;
        const char *what;
    };
    // Writes to text and parses it again, so the formatting of numbers, times and characters is
    // tested along with the field mapping.
    auto through = [](const Json &j) { return parseJson(dumpJson(j)); };
    // The rows hold functions so that each one can read with its own record type and compare
    // inside. The lambdas capture local values by reference, which works because they run before
    // the test returns.
    const Case cases[] = {
        {[&] { return SyncModel::fromJson(through(SyncModel{}.toJson())) == SyncModel{}; }, "default sync"},
        {[&] {
             const SyncModel s{42, SyncStatus::rejected, QStringLiteral("peer"), false};
             return SyncModel::fromJson(through(s.toJson())) == s;
         },
         "sync"},
        {[&] {
             // Both ids are set here. A link with missing ids reads them as zero ids, which is
             // covered separately below.
             const LinkModel l{idOf(3), idOf(4), PgReason::proposed};
             return LinkModel::fromJson(through(l.toJson())) == l;
         },
         "link"},
        {[&] { return StyleModel::fromJson(through(full.toJson())) == full; }, "full style"},
        {[&] { return StyleModel::fromJson(through(StyleModel{}.toJson())) == StyleModel{}; }, "empty style"},
        {[&] { return StyleModel::fromJsonText(dumpJson(full.toJson())) == full; }, "style text"},
        {[&] { return StyleModel::fromJsonOrNull(through(StyleModel::toJsonOrNull(full))) == full; }, "or null"},
        {[&] { return Assign::fromJson(through(assign.toJson())) == assign; }, "assign"},
        {[&] { return Assign::fromJson(through(Assign{}.toJson())) == Assign{}; }, "default assign"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.roundTrips()) << c.what;
}

// Reading fills a missing id with the zero id, so a link read from an empty map is written back
// with two zero ids and not with nulls. Code must therefore ask hasParent or hasProgress, which
// treat zero as none, and not merely test whether the id has a value.
TEST(LinkModelJson, AbsentIdsReadAsTheZeroId)
{
    const LinkModel l = LinkModel::fromJson(js("{}"));
    // An assertion that stops the test, because the next line dereferences the id.
    ASSERT_TRUE(l.parentId.has_value());
    EXPECT_TRUE(l.parentId->isZero());
    EXPECT_TRUE(l.progressId->isZero());
    EXPECT_FALSE(l.pgReason.has_value());
    EXPECT_FALSE(l.hasParent());
    EXPECT_FALSE(l.hasProgress());
    EXPECT_EQ(dumpJson(l.toJson()),
              QStringLiteral(R"({"parent_id":"AAAAAAAAAAAAAAAAAAAAAA==","progress_id":"AAAAAAAAAAAAAAAAAAAAAA==",)"
                             R"("pg_reason":null})"));
    EXPECT_TRUE((LinkModel{idOf(9), std::nullopt, std::nullopt}).hasParent());
    EXPECT_THROW(LinkModel::fromJson(js(R"({"parent_id":"not base64!"})")), FormatError);
    // This text is valid base64 but decodes to three bytes, too few for a 16-byte id. Only the
    // general Error type is required here, while characters outside base64 must give FormatError.
    EXPECT_THROW(LinkModel::fromJson(js(R"({"parent_id":"AAAA"})")), Error);
}

// These two fields are read leniently: a value that cannot be used leaves the field absent, where
// other style fields raise an error for a wrong kind.
TEST(StyleModelJson, TimeTakenAndColourReaders)
{
    struct Case
    {
        const char *json;
        std::optional<Duration> timeTaken;
        std::optional<quint32> color;
    };
    // Whole numbers are seconds, so 5400 is 90 minutes, as are the three text spellings. A
    // fractional number is dropped, not cut. For colours, 0 is a real value and not absent, and
    // 4278190335.0 is refused because it is written as a floating-point number, even though it
    // equals an accepted one.
    const Case cases[] = {
        {R"({"time_taken":5400})", 90min, std::nullopt},
        {R"({"time_taken":"PT1H30M"})", 90min, std::nullopt},
        {R"({"time_taken":"1h 30m"})", 90min, std::nullopt},
        {R"({"time_taken":"1:30:00"})", 90min, std::nullopt},
        {R"({"time_taken":"soon"})", std::nullopt, std::nullopt},
        {R"({"time_taken":1.5})", std::nullopt, std::nullopt},
        {R"({"time_taken":true})", std::nullopt, std::nullopt},
        {R"({"color":4278190335})", std::nullopt, 0xff0000ffu},
        {R"({"color":0})", std::nullopt, 0u},
        // A colour written as a signed 32-bit number keeps its bits.
        {R"({"color":-16776961})", std::nullopt, 0xff0000ffu},
        {R"({"color":"0xff0000ff"})", std::nullopt, std::nullopt},
        {R"({"color":4278190335.0})", std::nullopt, std::nullopt},
        {R"({"color":[255,0,0,255]})", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const StyleModel s = StyleModel::fromJson(js(c.json));
        EXPECT_EQ(s.timeTaken, c.timeTaken) << c.json;
        EXPECT_EQ(s.color, c.color) << c.json;
    }
}

// No text, an empty text and a JSON null all mean no style. Anything else must be a JSON map, and
// only the keys it names get a value.
TEST(StyleModelJson, FromJsonText)
{
    EXPECT_FALSE(StyleModel::fromJsonText(std::nullopt).has_value());
    EXPECT_FALSE(StyleModel::fromJsonText(QString()).has_value());
    EXPECT_FALSE(StyleModel::fromJsonOrNull(Json(nullptr)).has_value());
    const auto s = StyleModel::fromJsonText(QStringLiteral(R"({"reminder":true,"hide":false})"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->reminder, true);
    EXPECT_EQ(s->hide, false);
    EXPECT_FALSE(s->showInBanner.has_value());
    // This is well-formed JSON of the wrong kind, so the message names the record but no key. The
    // malformed text below raises the same error type.
    EXPECT_EQ(errorOf<FormatError>([] { StyleModel::fromJsonText(QStringLiteral("[1]")); }),
              QStringLiteral("Type error: StyleModel must be a map, not a list"));
    EXPECT_THROW(StyleModel::fromJsonText(QStringLiteral("{nope")), FormatError);
}

// A wrong kind in a field names the record, the key, what was expected and what was found. When
// the whole value is not a map, there is no key to name and the message is shorter.
TEST(RecordJson, WrongKindsAreTypeErrors)
{
    struct Case
    {
        std::function<void()> read;
        const char *message;
    };
    const Case cases[] = {
        {[] { SyncModel::fromJson(js(R"({"version":"3"})")); },
         R"(Type error in SyncModel: "version" must be a number in the 64-bit integer range, not a text)"},
        {[] { SyncModel::fromJson(js(R"({"version":1e300})")); },
         R"(Type error in SyncModel: "version" must be a number in the 64-bit integer range, not a number)"},
        {[] { SyncModel::fromJson(js(R"({"enableSync":1})")); },
         R"(Type error in SyncModel: "enableSync" must be a truth value, not a number)"},
        {[] { SyncModel::fromJson(js(R"({"syncStatus":2})")); },
         R"(Type error in SyncModel: "syncStatus" must be a text, not a number)"},
        {[] { StyleModel::fromJson(js(R"({"reminder":"yes"})")); },
         R"(Type error in StyleModel: "reminder" must be a truth value, not a text)"},
        {[] { StyleModel::fromJson(js(R"({"separator":{}})")); },
         R"(Type error in StyleModel: "separator" must be a text, not a map)"},
        {[] { Assign::fromJson(js(R"({"data":[1]})")); }, R"(Type error in Assign: "data" must be a map, not a list)"},
        {[] { Assign::fromJson(js(R"({"url":5})")); }, R"(Type error in Assign: "url" must be a text, not a number)"},
        {[] { LinkModel::fromJson(js("[]")); }, "Type error: LinkModel must be a map, not a list"},
        {[] { SyncModel::fromJson(js("null")); }, "Type error: SyncModel must be a map, not null"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf<FormatError>(c.read), QString::fromUtf8(c.message));
}

// Text forms are meant for reading and differ from the JSON. The same 90 minutes print as
// 1:30:00.000000 here but as 1:30:00 in JSON, data keys lose their quotes, and a colour is shown
// in decimal, 0xff000000 as 4278190080.
TEST(RecordText, SmallRecords)
{
    struct Case
    {
        QString text;
        const char *expected;
    };
    const Case cases[] = {
        {LinkModel{}.toString(), "LinkModel(parentId: null, progressId: null, pgReason: null)"},
        {LinkModel{idOf(1), Uuid(), PgReason::planned}.toString(),
         "LinkModel(parentId: 00000000-0000-0000-0000-000000000001, progressId: "
         "00000000-0000-0000-0000-000000000000, pgReason: PgReason.planned)"},
        {SyncModel{}.toString(), "SyncModel(version: 0, syncStatus: SyncStatus.pending, lastModifiedBy: , "
                                 "enableSync: true)"},
        {StyleModel{}.toString(),
         "StyleModel(separator: null, timeTaken: null, color: null, showInBanner: null, reminder: null, hide: null)"},
        {StyleModel{QStringLiteral("-"), 90min, 0xff000000u, true, false, std::nullopt}.toString(),
         "StyleModel(separator: -, timeTaken: 1:30:00.000000, color: 4278190080, showInBanner: true, "
         "reminder: false, hide: null)"},
        {Assign{}.toString(), "Assign(to: AssignTarget.myself, via: AssignChannel.app, url: null, data: null, "
                              "auth: null)"},
        {Assign{AssignTarget::machine, AssignChannel::web, QStringLiteral("u"), js(R"({"k":1})"),
                Secret{QStringLiteral("hunter2")}}
             .toString(),
         "Assign(to: AssignTarget.machine, via: AssignChannel.web, url: u, data: {k: 1}, auth: ***)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}

// The credential stays readable through its value member, yet must not turn up in the text form or
// in the error messages tried here.
TEST(AssignRecord, CredentialNeverShown)
{
    const Json withSecret = js(R"({"to":"machine","via":"api","auth":"hunter2"})");
    const Assign a = Assign::fromJson(withSecret);
    ASSERT_TRUE(a.auth.has_value());
    EXPECT_EQ(a.auth->value, QStringLiteral("hunter2"));
    EXPECT_FALSE(a.toString().contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(a.toString().contains(QStringLiteral("auth: ***")));
    // A failing read names the key, never a value.
    const QString message = errorOf<FormatError>([] { Assign::fromJson(js(R"({"url":1,"auth":"hunter2"})")); });
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(QStringLiteral("hunter2")));
    // Here the credential itself has the wrong kind. The message may name the key and the kind, a
    // list, but not what the list holds.
    const QString authMessage = errorOf<FormatError>([] { Assign::fromJson(js(R"({"auth":["hunter2"]})")); });
    EXPECT_EQ(authMessage, QStringLiteral(R"(Type error in Assign: "auth" must be a text, not a list)"));
    // Two credentials that differ make the records differ.
    EXPECT_NE(a, a.copyWith([](Assign &r) { r.auth = Secret{QStringLiteral("other")}; }));
}

// Key order is ignored at both levels of the map, but list order counts: [1,2] and [2,1] make
// different records.
TEST(AssignRecord, DataComparesRegardlessOfKeyOrder)
{
    const Assign a{AssignTarget::machine, AssignChannel::api, std::nullopt, js(R"({"a":1,"b":{"c":[1,2],"d":true}})"),
                   std::nullopt};
    const Assign b = a.copyWith([](Assign &r) { r.data = js(R"({"b":{"d":true,"c":[1,2]},"a":1})"); });
    const Assign c = a.copyWith([](Assign &r) { r.data = js(R"({"b":{"d":true,"c":[2,1]},"a":1})"); });
    const Assign none = a.copyWith([](Assign &r) { r.data = absent; });
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, c);
    EXPECT_NE(a, none);
    // Absent data and an empty map are different values, so clearing the field is not the same as
    // emptying it.
    EXPECT_NE(none, none.copyWith([](Assign &r) { r.data = Json::object(); }));
    // Since a and b are equal they take one place in the set, and c takes the other.
    EXPECT_EQ((QSet<Assign>{a, b, c}).size(), 2);
}

// Clearing options in a copy must leave its other fields as they were.
TEST(StyleModelRecord, CopiesKeepOrClearOptions)
{
    const StyleModel s{QStringLiteral("|"), 30min, 0xffffffffu, true, true, false};
    EXPECT_EQ(s.copyWith(), s);
    const StyleModel cleared = s.copyWith([](StyleModel &r) {
        r.timeTaken = absent;
        r.color = absent;
    });
    EXPECT_FALSE(cleared.timeTaken.has_value());
    EXPECT_FALSE(cleared.color.has_value());
    EXPECT_EQ(cleared.separator, s.separator);
    EXPECT_EQ(cleared.reminder, s.reminder);
    // Checks the source after the copy was changed: the change function works on the copy, so the
    // original keeps its 30 minutes.
    EXPECT_EQ(s.timeTaken, 30min);
}
