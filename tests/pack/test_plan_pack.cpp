/*
 * Reads pack manifests from YAML or JSON text into models, writes them back, and checks the
 * records that carry them. Text goes through one parser, which refuses wrong roots, versions,
 * kinds and duplicate keys, fills in defaults and then repairs missing plan ids. The sample model
 * takes the opposite way, out to JSON or YAML text and in again, and must come back equal. The
 * last tests cover equality, hashes and text forms of the records, and the starting values of new
 * packs.
 */
#include "pack/plan_pack.h"
#include "pack/yaml_text.h"
#include "support/record_printing.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// How reading a text ends: "ok", or the kind of error and its message.
std::string outcome(const QString &text)
{
    // The prefix keeps the exception type in the result, so a test fails when the right message
    // comes with the wrong kind of error. An exception of any other type leaves this function and
    // is reported by GoogleTest as a failure.
    try {
        parsePlanPackText(text);
        return "ok";
    } catch (const PlanPackTypeError &e) {
        return "type: " + e.message().toStdString();
    } catch (const FormatError &e) {
        return "format: " + e.message().toStdString();
    } catch (const ArgumentError &e) {
        return "argument: " + e.message().toStdString();
    }
}

// Returns the raw values and not id(), so that 1.5 can be told from 1. A plan without the key
// yields the text "absent", which cannot be mistaken for a number or null.
QList<Json> ids(const PlanPackModel &m)
{
    QList<Json> out;
    for (const PlanTemplate &t : m.plans)
        out << (t.json.contains("id") ? t.json.at("id") : Json("absent"));
    return out;
}

// Many fields differ from their defaults, so one lost in writing or reading shows up as an
// inequality. The plans already have positive ids; otherwise the repair on reading would change
// them and the round trip would not be equal.
PlanPackModel sampleModel()
{
    PlanPackModel m = newPlanPackModel(QStringLiteral("Reading"));
    m.description = QStringLiteral("Read a little every day\nand note it.");
    m.packageVersion = QStringLiteral("1.2.0");
    m.author = QStringLiteral("Ann");
    PlanPackVariable pages;
    pages.varName = QStringLiteral("pages");
    pages.name = QStringLiteral("Pages");
    pages.type = PlanPackVariableType::integer;
    pages.defaultValue = 20;
    PlanPackVariable at;
    at.varName = QStringLiteral("at");
    at.type = PlanPackVariableType::time;
    at.defaultValue = "08:30";
    // Required is true by default, so it has to be false somewhere for the round trip to prove
    // that it is written.
    at.required = false;
    PlanPackVariable options;
    options.varName = QStringLiteral("options");
    // The type stays at its default, string, while the value is a map with a fraction and a null:
    // the model holds any JSON as a default and does not match it to the type.
    options.defaultValue = Json::parse(R"({"a": [1, 2.5, null], "b": "yes"})");
    m.variables = {pages, at, options};
    // Placeholders such as {{ pages }} are plain text here. Reading a manifest does not render its
    // templates.
    m.plans = {PlanTemplate{Json::parse(R"({"id": 1, "desc": "Read {{ pages }} pages", "at": "{{ at }}",
                                            "trigger": [{"pattern": "DateRP", "every": ["1d"]}], "tag": ["read"]})")},
               PlanTemplate{Json::parse(R"({"desc": ["a", "b"], "index": 1, "id": 2, "sleep": 3})")}};
    m.publicTags = {PlanPackPublicTag{QStringLiteral("read"), QStringLiteral("Reading time")}};
    return m;
}

} // namespace

TEST(PlanPackRead, AnEmptyMappingIsAPackOfDefaults)
{
    const PlanPackModel m = parsePlanPackText(QStringLiteral("{}"));
    EXPECT_EQ(m, PlanPackModel());
    EXPECT_EQ(m.name, QString());
    EXPECT_EQ(m.formatVersion, 1);
    EXPECT_EQ(m.packageVersion, QStringLiteral("0.0.0"));
    // A manifest that is silent about idempotency is taken as not idempotent, whereas
    // newPlanPackModel starts with true.
    EXPECT_FALSE(m.idempotent);
    EXPECT_TRUE(m.variables.isEmpty() && m.plans.isEmpty() && m.publicTags.isEmpty());
    // Null is absent.
    EXPECT_EQ(parsePlanPackText(QStringLiteral("name: ~\nformat_version: null\nvariables: ~\n")), PlanPackModel());
}

// Reading is strict about kinds: the text "1" is no number, yes is a text and not a truth value,
// and Integer does not match integer. Numbers are looser: 1.7 is cut to version 1, while 1e30, NaN
// and the infinities are refused because no 64-bit integer can hold them. Keys that are not known
// are ignored, whatever they contain.
TEST(PlanPackRead, OutcomesOfRootsVersionsAndWrongKinds)
{
    const struct
    {
        const char *text;
        // For a list of maps the message names the kind of the offending item, not of the list:
        // "plans: [x]" ends in "not a text". The field is compared in full, with the prefix that
        // outcome() adds.
        std::string expected;
    } cases[] = {
        {"[1, 2]", "format: YAML/JSON root must be a mapping"},
        {"just text", "format: YAML/JSON root must be a mapping"},
        {"", "format: YAML/JSON root must be a mapping"},
        {"format_version: 1", "ok"},
        {"format_version: 1.0", "ok"},
        {"format_version: 1.7", "ok"},
        {R"({"format_version": 2})", "format: Unsupported format_version: 2"},
        {"format_version: 0", "format: Unsupported format_version: 0"},
        {"name: 3", "type: Type error in PlanPackModel: \"name\" must be a text, not a number"},
        {"author: {a: 1}", "type: Type error in PlanPackModel: \"author\" must be a text, not a map"},
        {"format_version: \"1\"", "type: Type error in PlanPackModel: \"format_version\" must be a number in the "
                                  "64-bit integer range, not a text"},
        {"format_version: 1e30", "type: Type error in PlanPackModel: \"format_version\" must be a number in the 64-bit "
                                 "integer range, not a number"},
        {"format_version: .nan", "type: Type error in PlanPackModel: \"format_version\" must be a number in the 64-bit "
                                 "integer range, not a number"},
        {"idempotent: yes", "type: Type error in PlanPackModel: \"idempotent\" must be a truth value, not a text"},
        {"variables: {a: 1}", "type: Type error in PlanPackModel: \"variables\" must be a list of maps, not a map"},
        {"plans: [x]", "type: Type error in PlanPackModel: \"plans\" must be a list of maps, not a text"},
        {"public_tags: [[]]", "type: Type error in PlanPackModel: \"public_tags\" must be a list of maps, not a list"},
        {"public_tags: [{name: 1}]", "type: Type error in PlanPackPublicTag: \"name\" must be a text, not a number"},
        {"variables: [{required: 1}]",
         "type: Type error in PlanPackVariable: \"required\" must be a truth value, not a number"},
        {"variables: [{type: Integer}]",
         "argument: `Integer` is not one of the supported values: string, integer, boolean, duration, time, date"},
        {"variables: [{type: 5}]", "type: Type error in PlanPackVariable: \"type\" must be a text, not a number"},
        {"plans: [{id: \"3\"}]",
         "type: Type error in PlanTemplate: \"id\" must be a number in the 64-bit integer range, not a text"},
        {"plans: [{id: 1e30}]",
         "type: Type error in PlanTemplate: \"id\" must be a number in the 64-bit integer range, not a number"},
        {"plans: [{id: .nan}]",
         "type: Type error in PlanTemplate: \"id\" must be a number in the 64-bit integer range, not a number"},
        {"plans: [{id: -.inf}]",
         "type: Type error in PlanTemplate: \"id\" must be a number in the 64-bit integer range, not a number"},
        {"unknown: [1, {x: 2}]", "ok"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(outcome(QString::fromUtf8(c.text)), c.expected) << "text: " << c.text;
}

// The default value keeps the kind it has in the text. It is not converted to the variable's type:
// the first variable is a string by default, yet its default stays the integer 3.
TEST(PlanPackRead, VariablesTakeTheirDefaultsAndKeepTheirDefaultValue)
{
    const PlanPackModel m = parsePlanPackText(QStringLiteral(R"(
variables:
  - var_name: n
    default: 3
  - var_name: r
    type: duration
    required: false
    default: 1.5
  - default: {a: [1, x]}
)"));
    ASSERT_EQ(m.variables.size(), 3);
    EXPECT_EQ(m.variables[0].type, PlanPackVariableType::string);
    EXPECT_TRUE(m.variables[0].required);
    EXPECT_TRUE(m.variables[0].defaultValue.is_number_integer());
    EXPECT_EQ(m.variables[1].type, PlanPackVariableType::duration);
    EXPECT_FALSE(m.variables[1].required);
    // An unquoted 1.5 is a fraction to the YAML reader and stays one, also for a duration.
    EXPECT_TRUE(m.variables[1].defaultValue.is_number_float());
    EXPECT_EQ(m.variables[2].defaultValue, Json::parse(R"({"a": [1, "x"]})"));
    // A variable without a var_name is still read, with an empty one. Refusing it is left to the
    // validation of the pack.
    EXPECT_EQ(m.variables[2].varName, QString());
    EXPECT_TRUE(PlanPackVariable().defaultValue.is_null());
}

// The ids in use are collected before any is given out, and each gap then takes the lowest free
// number.
TEST(PlanPackRead, MissingPlanIdsAreRepairedInOrder)
{
    const PlanPackModel repaired = parsePlanPackText(QStringLiteral(
        R"({"plans": [{"id": 3}, {"desc": "no id"}, {"id": 0, "desc": "zero"}, {"id": 1}, {"id": null, "at": "x"}]})"));
    // 3 and 1 are in use, although 1 stands after the gaps. So the plan without an id gets 2, the
    // one with 0 gets 4, and the one with null gets 5. Giving out ids in a single pass would have
    // used 1 twice.
    EXPECT_EQ(ids(repaired), (QList<Json>{3, 2, 4, 1, 5}));
    // The key keeps its place when it was there, and is added at the end otherwise.
    EXPECT_EQ(repaired.plans[1].json.dump(), R"({"desc":"no id","id":2})");
    EXPECT_EQ(repaired.plans[2].json.dump(), R"({"id":4,"desc":"zero"})");
    EXPECT_EQ(repaired.plans[4].json.dump(), R"({"id":5,"at":"x"})");

    // Duplicates are left alone on reading, since both ids are valid in themselves. The validation
    // reports them.
    const PlanPackModel duplicates = parsePlanPackText(QStringLiteral(R"({"plans": [{"id": 1}, {"id": 1}]})"));
    EXPECT_EQ(ids(duplicates), (QList<Json>{1, 1}));
    // Negative and fractional ids below 1 count as none; 1.5 counts as 1 and stays as written.
    const PlanPackModel odd = normalizePlanTemplateIds(
        PlanPackModel::fromJson(Json::parse(R"({"plans": [{"id": -4}, {"id": 1.5}, {"id": 0.5}]})")));
    // 1.5 occupies 1, so -4 is replaced by 2 and 0.5 by 3.
    EXPECT_EQ(ids(odd), (QList<Json>{2, 1.5, 3}));
}

// YAML allows numbers as keys but a JSON object has only text keys, so 1 and 2.5 become "1" and
// "2.5" instead of being refused.
TEST(PlanPackRead, NumericYamlKeysArriveAsTextKeys)
{
    const PlanPackModel m = parsePlanPackText(QStringLiteral("plans:\n  - id: 1\n    1: one\n    2.5: half\n"));
    ASSERT_EQ(m.plans.size(), 1);
    EXPECT_EQ(m.plans[0].json, Json::parse(R"({"id": 1, "1": "one", "2.5": "half"})"));
}

// A repeated key is an error and not a silent win for the last value. The check reaches nested
// mappings too, as in the plan with two ids.
TEST(PlanPackRead, DuplicateKeysAreFormatErrors)
{
    EXPECT_EQ(outcome(QStringLiteral("name: a\nname: b\n")), "format: Duplicate key \"name\" in a YAML/JSON mapping");
    EXPECT_EQ(outcome(QStringLiteral(R"({"plans": [{"id": 1, "id": 2}]})")),
              "format: Duplicate key \"id\" in a YAML/JSON mapping");
}

TEST(PlanPackText, AManifestWrittenAndReadBackIsEqual)
{
    // The description contains a line break, which JSON writes as an escape. A real line break in
    // the output could therefore come only from indented formatting.
    const PlanPackModel m = sampleModel();
    EXPECT_EQ(parsePlanPackText(m.toJsonText()), m);
    // The YAML the editors show reads back the same.
    EXPECT_EQ(parsePlanPackText(toYamlText(m.toJson())), m);
    // The export is compact JSON.
    EXPECT_FALSE(m.toJsonText().contains(QLatin1Char('\n')));
    EXPECT_TRUE(m.toJsonText().startsWith(QStringLiteral(R"({"name":"Reading","description":)")));
}

TEST(PlanPackText, JsonFormsHaveTheirKeysInOrder)
{
    // Collects the keys in the order in which they are stored. Comparing vectors makes that order
    // count, which comparing the Json values would not do.
    const auto keys = [](const Json &j) {
        std::vector<std::string> out;
        for (auto it = j.begin(); it != j.end(); ++it)
            out.push_back(it.key());
        return out;
    };
    const PlanPackModel m = sampleModel();
    EXPECT_EQ(keys(m.toJson()),
              (std::vector<std::string>{"name", "description", "format_version", "package_version", "author",
                                        "idempotent", "variables", "plans", "public_tags"}));
    EXPECT_EQ(keys(m.variables[0].toJson()),
              (std::vector<std::string>{"var_name", "name", "description", "type", "default", "required"}));
    // An enum is written by its bare name, the same spelling the reader accepts.
    EXPECT_EQ(m.variables[0].toJson().at("type"), "integer");
    EXPECT_EQ(keys(m.publicTags[0].toJson()), (std::vector<std::string>{"name", "description"}));
    // A template's JSON form is its own map, with nothing added, so keys unknown to the program
    // survive the way out.
    EXPECT_EQ(m.plans[0].toJson(), m.plans[0].json);

    PlanPack pack = newPlanPack(m, false);
    EXPECT_EQ(keys(pack.toJson()),
              (std::vector<std::string>{"model", "uuid", "seq", "deleted", "sync", "createdAt", "updatedAt"}));
    // A value not yet set is written as null and its key stays, so the list of keys is the same
    // for a new pack and a stored one.
    EXPECT_TRUE(pack.toJson().at("uuid").is_null());
    EXPECT_TRUE(pack.toJson().at("createdAt").is_null());
    pack.uuid = Uuid::fromBytes(QByteArray(16, '\x01'));
    // The uuid is written as Base64 of its 16 bytes and not in the dashed form; 16 bytes give 24
    // characters, with two signs of padding.
    EXPECT_EQ(pack.toJson().at("uuid"), "AQEBAQEBAQEBAQEBAQEBAQ==");
}

TEST(PlanPackRecords, JsonValuesCompareDeeplyWhateverTheirKeyOrder)
{
    PlanPackVariable a;
    a.defaultValue = Json::parse(R"({"x": 1, "y": [1, {"p": 1, "q": 2}]})");
    // The same data with its keys in another order at both levels, and with 1.0 in place of 1.
    // copyWith changes a copy, so a keeps its own value for the comparison.
    PlanPackVariable b = a.copyWith(
        [](PlanPackVariable &v) { v.defaultValue = Json::parse(R"({"y": [1, {"q": 2, "p": 1}], "x": 1.0})"); });
    EXPECT_EQ(a, b);
    // Equal values need equal hashes, or a QHash or QSet would not find them. The hash must
    // therefore also ignore key order and treat 1 and 1.0 alike.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, a.copyWith([](PlanPackVariable &v) { v.defaultValue = Json::parse(R"({"x": 1})"); }));

    const PlanTemplate t1{Json::parse(R"({"id": 1, "desc": "d"})")};
    const PlanTemplate t2{Json::parse(R"({"desc": "d", "id": 1})")};
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(qHash(t1), qHash(t2));
    EXPECT_NE(t1, PlanTemplate{Json::parse(R"({"desc": "d", "id": 2})")});
}

TEST(PlanPackRecords, TextForms)
{
    EXPECT_EQ(PlanPackPublicTag({QStringLiteral("read"), QStringLiteral("x")}).toString(),
              QStringLiteral("PlanPackPublicTag(name: read, description: x)"));
    // The map is printed in braces without quotes around its keys, unlike the output of dump().
    EXPECT_EQ(PlanTemplate{Json::parse(R"({"id": 1})")}.toString(), QStringLiteral("PlanTemplate({id: 1})"));
    // Inside another record's text form too.
    PlanPackModel pack;
    pack.plans = {PlanTemplate{Json::parse(R"({"id": 2})")}};
    EXPECT_TRUE(pack.toString().contains(QStringLiteral("plans: [PlanTemplate({id: 2})]")))
        << pack.toString().toStdString();
    // Here the enum appears with its type name in front, while its JSON form is the bare name.
    EXPECT_TRUE(PlanPackVariable().toString().contains(QStringLiteral("type: PlanPackVariableType.string")));
}

TEST(PlanPackRecords, NewPacksAndTheirDefaults)
{
    const PlanPackModel m = newPlanPackModel(QStringLiteral("Mine"));
    EXPECT_EQ(m.name, QStringLiteral("Mine"));
    EXPECT_TRUE(m.idempotent);
    EXPECT_EQ(m.formatVersion, 1);
    EXPECT_EQ(m.packageVersion, QStringLiteral("0.0.0"));
    // Undoing the name and the idempotent flag must give the default model, which proves that a
    // new pack differs from it in nothing else.
    EXPECT_EQ(m.copyWith([](PlanPackModel &c) {
        c.idempotent = false;
        c.name.clear();
    }),
              PlanPackModel());

    const PlanPack p = newPlanPack(m, false);
    EXPECT_EQ(p.model, m);
    EXPECT_FALSE(p.uuid.has_value());
    EXPECT_EQ(p.seq, 0);
    EXPECT_FALSE(p.deleted);
    // Neither time is set on creation; the check fails if either one is.
    EXPECT_FALSE(p.createdAt || p.updatedAt);
    EXPECT_EQ(p.sync, (SyncModel{0, SyncStatus::pending, QString(), false}));
    // The second argument of newPlanPack ends up as the sync switch of the pack.
    EXPECT_TRUE(newPlanPack(m, true).sync.enableSync);
}
