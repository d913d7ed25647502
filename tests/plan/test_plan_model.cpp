/*
 * Fixes how a plan definition is read, written, described, validated and compared. JSON goes in
 * through fromJson and comes out in two forms: toJson for storage, with a fixed key order and
 * nulls, and toInferJson, a reduced form with lists in place of single texts. Reading rejects
 * wrong types by throwing, while validate accepts a model that was read and returns its complaints
 * as an ordered list of texts. Many expectations compare whole strings, so a change in key order,
 * spacing or wording fails here even if the meaning is the same.
 */
#include "../model/record_test_helpers.h"
#include "plan/plan_model.h"
#include "print.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::errorOf;
using zmk::test::js;

namespace {

// The default assign as the stored form writes it. It ends up in a text comparison, so the order
// of its keys matters.
const char *kAssignJson = R"({"to":"myself","via":"app","url":null,"data":null,"auth":null})";

// Completes an object that head leaves open: it appends assign, a comment and the closing brace.
// With head {"desc":"" the result is {"desc":"","assign":{...},"comment":""}. The tail becomes the
// comment's value and is inserted without escaping, so it must not hold bare quotes.
QString withDefaults(const char *head, const char *tail = "")
{
    return QString::fromUtf8(head) + QStringLiteral(R"(,"assign":)") + QString::fromUtf8(kAssignJson) +
           QStringLiteral(R"(,"comment":")") + QString::fromUtf8(tail) + QStringLiteral("\"}");
}

// Takes a description of any JSON kind, not just a list. The index is set without validation,
// which lets the tests use positions outside the list.
PlanModel listDesc(const char *desc, std::optional<qint64> index)
{
    PlanModel p = PlanModel::create({.desc = js(desc)});
    p.index = index;
    return p;
}

} // namespace

TEST(PlanModel, StoredFormKeepsKeyOrderAndNulls)
{
    // Written in a scrambled order, read, and written back in the fixed one.
    const Json in = js(R"({"comment":"c","assign":{"via":"web","to":"machine","url":"https://x"},
        "style":{"color":4278190335,"hide":true},"max_count":3,"del_if":["a","b"],"sleep":2.7,"stop_if":"x",
        "start_if":[],"off":true,"active":false,"delay_if":"rain","except":["2024-01-01"],"at":"07:30",
        "tag":["work","home"],"match":"any","trigger":[{"pattern":"DateRP","every":["Mon","Fri"]}],
        "id":12,"index":2,"desc":["a","b"]})");
    const PlanModel p = PlanModel::fromJson(in);
    // Fractions are cut off, not rounded: 2.7 becomes 2, where rounding would give 3.
    EXPECT_EQ(p.sleep, 2);
    // In memory an empty list is still distinct from an absent one; the difference is lost on
    // writing, where start_if becomes null.
    EXPECT_EQ(p.startIf, QStringList{});
    // Besides the key order this fixes how lists shrink: except is read as a list of one date and
    // written as a plain text, while del_if with two entries stays a list. Members that the input
    // left out of the trigger and the style are written as null.
    EXPECT_EQ(p.toJsonText(),
              QStringLiteral(R"({"desc":["a","b"],"index":2,"id":12,)"
                             R"("trigger":[{"pattern":"DateRP","from":null,"every":["Mon","Fri"],"on":null}],)"
                             R"("match":"any","tag":["work","home"],"at":"07:30","except":"2024-01-01",)"
                             R"("delay_if":"rain","active":false,"off":true,"start_if":null,"stop_if":"x","sleep":2,)"
                             R"("del_if":["a","b"],"max_count":3,)"
                             R"("style":{"separator":null,"time_taken":null,"color":4278190335,"show_in_banner":null,)"
                             R"("reminder":null,"hide":true},)"
                             R"("assign":{"to":"machine","via":"web","url":"https://x","data":null,"auth":null},)"
                             R"("comment":"c"})"));
    // The written form reads back to the same definition, except that an empty list has become none.
    EXPECT_EQ(PlanModel::fromJson(p.toJson()), p.copyWith([](PlanModel &m) { m.startIf = absent; }));

    // Absent members: "id" left out, every other key null.
    EXPECT_EQ(PlanModel::create().toJsonText(),
              withDefaults(R"({"desc":"","index":null,"trigger":[],"match":null,"tag":[],"at":null,"except":null,)"
                           R"("delay_if":null,"active":null,"off":false,"start_if":null,"stop_if":null,"sleep":null,)"
                           R"("del_if":null,"max_count":null,"style":null)"));
    EXPECT_EQ(PlanModel::fromJson(PlanModel::create().toJson()), PlanModel::create());
}

// Compares the reduced form as text, once with almost nothing set and once with every optional
// rule filled in. Members such as desc, index, id, style and comment must not appear in either
// result.
TEST(PlanModel, InferenceFormDropsWhatTheEngineDoesNotRead)
{
    const PlanModel minimal = PlanModel::fromJson(
        js(R"({"desc":"x","trigger":[{"pattern":"AdvancedRP","every":"2w"}],"tag":[],"off":false,"comment":"c"})"));
    // The keys trigger, at and off are written even when there is nothing to say, so at appears as
    // null. Other absent members are left out, and so is the empty tag list. Inside the trigger
    // the unset members are dropped as well, unlike in the stored form.
    EXPECT_EQ(dumpJson(minimal.toInferJson()),
              QStringLiteral(R"({"trigger":[{"pattern":"AdvancedRP","every":"2w"}],"at":null,"off":false})"));

    const PlanModel full = PlanModel::fromJson(js(R"({"desc":["a"],"index":1,"id":3,"off":true,"tag":["t"],
        "trigger":[{"pattern":"DateRP","from":"2024-01-01","on":"Mon"},{"pattern":"DependP","if":"t","after":"Mon"}],
        "match":"all","at":"sunrise+10m","except":"2024-05-01","delay_if":["rain"],"active":true,"start_if":[],
        "stop_if":["x","y"],"sleep":1,"del_if":"z","max_count":9,"style":{"hide":true},"comment":"c"})"));
    // Single texts are widened here: except and del_if were read as plain texts and come out as
    // lists of one. The empty start_if stays [], whereas an empty tag list would be left out.
    EXPECT_EQ(dumpJson(full.toInferJson()),
              QStringLiteral(R"({"trigger":[{"pattern":"DateRP","from":"2024-01-01","on":"Mon"},)"
                             R"({"pattern":"DependP","if":"t","after":"Mon"}],"at":"sunrise+10m","off":true,)"
                             R"("match":"all","tag":["t"],"except":["2024-05-01"],"delay_if":["rain"],"active":true,)"
                             R"("start_if":[],"stop_if":["x","y"],"sleep":1,"del_if":["z"],"max_count":9})"));
    // The stored form of the same definition keeps the single date as a text.
    EXPECT_EQ(full.toJson()["except"], Json("2024-05-01"));
}

TEST(PlanModel, ReadingDefaultsAndFailures)
{
    // Lenient cases: a null comment becomes an empty text, a missing assign becomes the default
    // one, and index 2.9 is cut to 2.
    const PlanModel p =
        PlanModel::fromJson(js(R"({"desc":"x","trigger":[],"tag":[],"off":false,"comment":null,"index":2.9})"));
    EXPECT_EQ(p.comment, QString());
    EXPECT_EQ(p.assign, Assign{});
    EXPECT_EQ(p.index, 2);
    EXPECT_EQ(PlanModel::fromJson(js(R"({"desc":"x","trigger":[],"tag":[],"off":false,"assign":null})")).assign,
              Assign{});

    // A single text is accepted where a list is expected and becomes a list of one. One element of
    // another type makes the whole list fail, as the next check shows.
    EXPECT_EQ(PlanModel::fromJson(js(R"({"desc":"x","trigger":[],"tag":[],"off":false,"except":"x"})")).except,
              QStringList{QStringLiteral("x")});
    EXPECT_EQ(errorOf<FormatError>([] {
                  PlanModel::fromJson(js(R"({"desc":"x","trigger":[],"tag":[],"off":false,"except":["x",1]})"));
              }),
              QStringLiteral("Invalid TagsAndDate list element"));
    EXPECT_EQ(errorOf<FormatError>(
                  [] { PlanModel::fromJson(js(R"({"desc":"x","trigger":[],"tag":[],"off":false,"del_if":3})")); }),
              QStringLiteral("Invalid TagsAndDate type"));
    EXPECT_EQ(errorOf<FormatError>([] { PlanModel::fromJson(js(R"({"desc":"x","trigger":[],"tag":[]})")); }),
              QStringLiteral(R"(Type error in PlanModel: "off" is missing)"));
    // An unknown pattern raises its own error type that names the value, not the FormatError used
    // for wrong or missing members.
    EXPECT_EQ(errorOf<UnionTypeError>(
                  [] { PlanModel::fromJson(js(R"({"desc":"x","trigger":[{"pattern":"x"}],"tag":[],"off":false})")); }),
              QStringLiteral(R"(Invalid union type "x"!)"));

    // Each entry breaks one thing: a required member is missing or null, a member has the wrong
    // type, or the top level is not an object. Nothing is converted on the way in, so "true" is no
    // bool and "2" no number. A plain text for tag is refused too, although except accepts one.
    const char *bad[] = {
        R"({"trigger":[],"tag":[],"off":false})",
        R"({"desc":null,"trigger":[],"tag":[],"off":false})",
        R"({"desc":"x","tag":[],"off":false})",
        R"({"desc":"x","trigger":[],"off":false})",
        R"({"desc":"x","trigger":{},"tag":[],"off":false})",
        R"({"desc":"x","trigger":["DateRP"],"tag":[],"off":false})",
        R"({"desc":"x","trigger":[],"tag":"work","off":false})",
        R"({"desc":"x","trigger":[],"tag":[1],"off":false})",
        R"({"desc":"x","trigger":[],"tag":[],"off":"true"})",
        R"({"desc":"x","trigger":[],"tag":[],"off":false,"match":1})",
        R"({"desc":"x","trigger":[],"tag":[],"off":false,"index":"2"})",
        R"({"desc":"x","trigger":[],"tag":[],"off":false,"active":"yes"})",
        R"({"desc":"x","trigger":[],"tag":[],"off":false,"style":"bold"})",
        R"({"desc":"x","trigger":[],"tag":[],"off":false,"assign":"me"})",
        R"({"desc":"x","trigger":[],"tag":[],"off":false,"comment":5})",
        R"(["desc"])",
    };
    for (const char *b : bad) {
        SCOPED_TRACE(b);
        EXPECT_THROW(PlanModel::fromJson(js(b)), FormatError);
    }
}

TEST(PlanModel, DescriptionText)
{
    struct Case
    {
        const char *desc;
        std::optional<qint64> index;
        const char *text;
    };
    // The index counts from 1 and wraps around at the end of the list: 5 in a list of three gives
    // (5 - 1) % 3 = 1, which is "b", and 3 gives 2, which is "c". Zero and no index both mean the
    // first element; with 0 the same formula would yield -1 in C++, so it needs separate
    // treatment. An empty list falls back to the comment, and a map without a name or a bare
    // number gives a fixed text.
    const Case cases[] = {
        {R"("read")", std::nullopt, "read"},
        {R"(["a","b","c"])", 5, "b"},
        {R"(["a","b","c"])", 3, "c"},
        {R"(["a","b","c"])", 0, "a"},
        {R"(["a","b","c"])", std::nullopt, "a"},
        {R"([])", 2, "the comment"},
        {R"({"source":"clipping"})", std::nullopt, "error behavior"},
        {R"({"source":"clipping","name":"Quotes","id":"0190a3c1-7e3f-7a2b-9c1d-2e3f4a5b6c7d"})", std::nullopt,
         "Quotes"},
        {R"(7)", std::nullopt, "error behavior"},
        {R"([1,"b"])", std::nullopt, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.desc);
        PlanModel p = listDesc(c.desc, c.index);
        // Set for every case, so that a wrong fallback to the comment would show up in the other
        // rows too.
        p.comment = QStringLiteral("the comment");
        EXPECT_EQ(p.descText(), QString::fromUtf8(c.text));
    }

    const PlanModel source = listDesc(
        R"({"source":"clipping","name":"Quotes","id":"0190a3c1-7e3f-7a2b-9c1d-2e3f4a5b6c7d","format":"> {{content}}"})",
        std::nullopt);
    // Stops the test here if there is no source, because the next line dereferences it.
    ASSERT_TRUE(source.descSource());
    EXPECT_EQ(source.descSource()->source, QStringLiteral("clipping"));
    EXPECT_EQ(source.descFormat(), QStringLiteral("> {{content}}"));
    // An empty format counts as none, just like a description that is not a map.
    EXPECT_EQ(listDesc(R"({"format":""})", std::nullopt).descFormat(), std::nullopt);
    EXPECT_EQ(listDesc(R"("x")", std::nullopt).descFormat(), std::nullopt);
}

TEST(PlanModel, ValidationTexts)
{
    // Deliberately left without its closing brace, so that the cases can append a format member
    // and close the object themselves.
    const char *source = R"({"source":"clipping","name":"Quotes","id":"0190a3c1-7e3f-7a2b-9c1d-2e3f4a5b6c7d")";
    struct Case
    {
        QString json;
        QStringList errors;
    };
    // Anything in extra must begin with a comma, since it lands directly behind the last member.
    auto def = [](const QString &extra) {
        return QStringLiteral(R"({"desc":"x","trigger":[],"tag":[],"off":false)") + extra + QStringLiteral("}");
    };
    const QString atError = QStringLiteral(R"(at must be a valid time value or start with "after" / "before")");
    // A list index must lie between 1 and the list's length, and a text description allows no
    // index at all. Each field is reported once however many elements are blank, so ["a","","
    // ",""] gives one message. The at check judges the form of the text: sunrise+10m passes but
    // sunrise+ does not, and about needs something behind it. Triggers are numbered from 1 in
    // messages. The last case removes the empty trigger list that def puts in, so the object does
    // not hold that key twice.
    const Case cases[] = {
        {def(QString()), {}},
        {QStringLiteral(R"({"desc":["a","b"],"index":3,"trigger":[],"tag":[],"off":false})"),
         {QStringLiteral("index must not exceed desc length")}},
        {QStringLiteral(R"({"desc":["a","b"],"index":0,"trigger":[],"tag":[],"off":false})"),
         {QStringLiteral("index must be a positive number")}},
        {def(QStringLiteral(R"(,"index":1)")), {QStringLiteral("index must be null when desc is String")}},
        {QStringLiteral(R"({"desc":[1,2],"trigger":[],"tag":[],"off":false})"),
         {QStringLiteral("desc must be String, List<String> or an external source map")}},
        {QStringLiteral(R"({"desc":)") + QString::fromUtf8(source) +
             QStringLiteral(R"(,"format":"{{content}}"},"trigger":[],"tag":[],"off":false})"),
         {}},
        {QStringLiteral(R"({"desc":)") + QString::fromUtf8(source) +
             QStringLiteral(R"(,"format":"{{ content }}!"},"trigger":[],"tag":[],"off":false})"),
         {}},
        {QStringLiteral(R"({"desc":)") + QString::fromUtf8(source) +
             QStringLiteral(R"(,"format":"{content}"},"trigger":[],"tag":[],"off":false})"),
         {QStringLiteral("format must contain {{ content }}")}},
        {def(QStringLiteral(R"(,"match":"ALL")")), {QStringLiteral(R"(match must be "all" or "any")")}},
        {def(QStringLiteral(R"(,"match":"any")")), {}},
        {QStringLiteral(R"({"desc":"x","trigger":[],"tag":["a",""," ",""],"off":false})"),
         {QStringLiteral("tag elements cannot be empty")}},
        {def(QStringLiteral(R"(,"except":["a",""])")), {QStringLiteral("except elements cannot be empty")}},
        {def(QStringLiteral(R"(,"delay_if":"")")), {QStringLiteral("delay_if elements cannot be empty")}},
        {def(QStringLiteral(R"(,"del_if":[])")), {}},
        {def(QStringLiteral(R"(,"sleep":0)")), {QStringLiteral("sleep must be a positive number")}},
        {def(QStringLiteral(R"(,"max_count":-1)")), {QStringLiteral("maxCount must be a positive number")}},
        {def(QStringLiteral(R"(,"at":"after lunch")")), {}},
        {def(QStringLiteral(R"(,"at":"07:30")")), {}},
        {def(QStringLiteral(R"(,"at":"25:99")")), {}},
        {def(QStringLiteral(R"(,"at":"about sunset")")), {}},
        {def(QStringLiteral(R"(,"at":"sunrise+10m")")), {}},
        {def(QStringLiteral(R"(,"at":"tomorrow_dusk - x")")), {}},
        {def(QStringLiteral(R"(,"at":"once")")), {}},
        {def(QStringLiteral(R"(,"at":"noon")")), {atError}},
        {def(QStringLiteral(R"(,"at":"about")")), {atError}},
        {def(QStringLiteral(R"(,"at":"yesterday_dusk+1h")")), {atError}},
        {def(QStringLiteral(R"(,"at":"sunrise+")")), {atError}},
        {def(QStringLiteral(R"(,"trigger":[{"pattern":"DateRP","every":"Mon"},{"pattern":"DateRP"}])"))
             .replace(QStringLiteral(R"("trigger":[],)"), QString()),
         {QStringLiteral(R"(trigger[2]: either "every" or "on" must be specified)")}},
    };
    // Twice: the answers for "at" texts already checked are the same.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case &c : cases) {
            SCOPED_TRACE(c.json.toStdString());
            EXPECT_EQ(PlanModel::fromJson(parseJson(c.json)).validate(), c.errors);
        }
    // The empty description of a default plan is no error.
    EXPECT_EQ(PlanModel::create().validate(), QStringList{});
}

// Breaks nearly every field at once and compares the complete list, so both the order of the
// messages and their number are fixed. A new check has to be inserted at a chosen place here.
TEST(PlanModel, ValidationRunsInItsFixedOrder)
{
    const PlanModel p = PlanModel::fromJson(js(R"({"desc":{"source":"","format":"x"},"index":0,
        "trigger":[{"pattern":"AdvancedRP","every":"0w","on":[]},{"pattern":"DynCheckP",
        "ask":{"about":"weather","that":{},"last_value":""}}],"match":"both","tag":[""],"at":"noon",
        "except":[""],"delay_if":[""],"start_if":[""],"stop_if":[""],"del_if":[""],"sleep":-2,"max_count":0,
        "off":false})"));
    // The order is not that of the stored keys: at comes after the counts, and the triggers come
    // last, each reporting every before on. The index of 0 adds no message here, because the
    // description is neither a text nor a list.
    EXPECT_EQ(p.validate(), (QStringList{
                                QStringLiteral("desc must be String, List<String> or an external source map"),
                                QStringLiteral("format must contain {{ content }}"),
                                QStringLiteral(R"(match must be "all" or "any")"),
                                QStringLiteral("tag elements cannot be empty"),
                                QStringLiteral("except elements cannot be empty"),
                                QStringLiteral("delay_if elements cannot be empty"),
                                QStringLiteral("start_if elements cannot be empty"),
                                QStringLiteral("stop_if elements cannot be empty"),
                                QStringLiteral("del_if elements cannot be empty"),
                                QStringLiteral("sleep must be a positive number"),
                                QStringLiteral("maxCount must be a positive number"),
                                QStringLiteral(R"(at must be a valid time value or start with "after" / "before")"),
                                QStringLiteral(R"(trigger[1]: "every" must be a valid period value)"),
                                QStringLiteral(R"(trigger[1]: "on" must not be an empty list)"),
                                QStringLiteral(R"(trigger[2]: "about" must be a valid dynamic check name)"),
                            }));
}

TEST(PlanModel, ValueSemantics)
{
    // The two descriptions differ only in the order of their keys. They must be equal and
    // therefore share a hash, or equal plans could be missed in a hashed container.
    const PlanModel a = PlanModel::fromJson(js(
        R"({"desc":{"source":"s","name":"n","id":"x","extra":[1,2]},"trigger":[],"tag":["t"],"off":false,"sleep":3})"));
    const PlanModel b = PlanModel::fromJson(js(
        R"({"desc":{"extra":[1,2],"id":"x","name":"n","source":"s"},"trigger":[],"tag":["t"],"off":false,"sleep":3})"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_TRUE(a.toString().startsWith(QStringLiteral("PlanModel(desc: ")));
    EXPECT_TRUE(a.toString().contains(QStringLiteral(", index: null, id: null, trigger: [], match: null, tag: [t], ")));

    // Leaving a member out of a copy keeps it; setting it absent clears it.
    EXPECT_EQ(a.copyWith([](PlanModel &p) { p.comment = QStringLiteral("c"); }).sleep, 3);
    EXPECT_EQ(a.copyWith([](PlanModel &p) { p.sleep = absent; }).sleep, std::nullopt);
    // An empty list is not equal to an absent one, so setting it makes a different plan.
    EXPECT_NE(a.copyWith([](PlanModel &p) { p.except = QStringList{}; }), a);

    // Designated initializers must follow the order in which the members are declared, so this
    // list cannot be rearranged freely. Members left out take their defaults: an empty list for
    // trigger, absent for the optional ones.
    const PlanModel created = PlanModel::create({.desc = Json("d"),
                                                 .tag = {QStringLiteral("x")},
                                                 .at = QStringLiteral("07:00"),
                                                 .off = true,
                                                 .sleep = 2,
                                                 .id = 4,
                                                 .maxCount = 5});
    EXPECT_EQ(created.trigger, QList<TriggerModel>{});
    EXPECT_EQ(created.index, std::nullopt);
    EXPECT_EQ(created.match, std::nullopt);
    EXPECT_EQ(created.except, std::nullopt);
    EXPECT_EQ(created.id, 4);
    EXPECT_TRUE(created.off);
}
