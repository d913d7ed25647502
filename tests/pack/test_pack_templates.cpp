// Plan templates rendered with their pack's variables, the pack plan path, and the check of the packs a
// category may be made from.

#include "pack/pack_templates.h"
#include "plan/trigger.h"
#include "support/record_printing.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// The default Json is null, which stands for a variable that declares no default; its value then
// has to come from a given text or from the type's sample.
PlanPackVariable variable(const char *varName, PlanPackVariableType type = PlanPackVariableType::string,
                          Json defaultValue = nullptr)
{
    PlanPackVariable v;
    v.varName = QString::fromUtf8(varName);
    v.name = v.varName;
    v.type = type;
    v.defaultValue = std::move(defaultValue);
    return v;
}

Json templateOf(const char *json)
{
    return parseJson(QString::fromUtf8(json));
}

} // namespace

TEST(CoerceVariableValue, TypesTheTextsOfIntegersAndBooleansOnly)
{
    using T = PlanPackVariableType;
    struct Case
    {
        T type;
        const char *text;
        Json value;
    };
    // Integers may have blanks around them, a sign or a 0x prefix: "0x1F" is 31. A text that is no
    // integer, or one too large for 64 bits such as the twenty nines, comes back unchanged as
    // text. Booleans are trimmed too but must be lower case, so "True" stays a text. Other types
    // keep the text as it is, blanks included.
    const QList<Case> cases{
        {T::integer, " 7 ", 7},
        {T::integer, "-12", -12},
        {T::integer, "+3", 3},
        {T::integer, "0x1F", 31},
        {T::integer, "seven", "seven"},
        {T::integer, "1.5", "1.5"},
        {T::integer, "99999999999999999999", "99999999999999999999"},
        {T::boolean, "true", true},
        {T::boolean, " false ", false},
        {T::boolean, "True", "True"},
        {T::boolean, "yes", "yes"},
        {T::string, " 7 ", " 7 "},
        {T::duration, "true", "true"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(coerceVariableValue(c.type, QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(PackVariableValues, GivenTextsThenDefaultsThenSamples)
{
    using T = PlanPackVariableType;
    // Each entry takes another way to its value: a given text, a default, or the sample of its
    // type. The blank name must yield no key at all, and an empty default counts as none.
    const QList<PlanPackVariable> variables{
        variable("city", T::string, "Paris"),
        variable("n", T::integer, 3),
        variable("   ", T::string, "ignored"),
        variable("s"),
        variable("i", T::integer),
        variable("b", T::boolean),
        variable("d", T::duration),
        variable("t", T::time),
        variable("day", T::date),
        variable("empty", T::string, ""),
    };
    // "Oslo" wins over the default "Paris", and " 7 " is coerced to the number 7 because n is an
    // integer. The empty text given for s counts as not given, so s falls through to "sample".
    const Json values = packVariableValues(variables, {{QStringLiteral("city"), QStringLiteral("Oslo")},
                                                       {QStringLiteral("n"), QStringLiteral(" 7 ")},
                                                       {QStringLiteral("s"), QString()}});
    const Json expected = {{"city", "Oslo"}, {"n", 7},          {"s", "sample"},     {"i", 42},
                           {"b", true},      {"d", "30m"},      {"t", "08:30"},      {"day", "2026-01-01"},
                           {"empty", "sample"}};
    // Compares whole objects, so an extra key, such as one for the blank name, fails as well.
    EXPECT_TRUE(jsonDeepEqual(values, expected)) << values.dump();
    // A declared default is taken as it is, not coerced.
    EXPECT_EQ(packVariableValues({variable("n", T::integer, "0x10")}, {})["n"], "0x10");
    // A later variable of the same name wins.
    EXPECT_EQ(packVariableValues({variable("x", T::string, "a"), variable("x", T::integer)}, {})["x"], 42);
}

TEST(PlanPackVariable, DefaultText)
{
    // A text default is shown without JSON quotes, a missing one as an empty text, and the rest as
    // JSON: 3, false, ["x"].
    EXPECT_EQ(variable("a").defaultText(), QString());
    EXPECT_EQ(variable("a", PlanPackVariableType::string, "Paris").defaultText(), QStringLiteral("Paris"));
    EXPECT_EQ(variable("a", PlanPackVariableType::integer, 3).defaultText(), QStringLiteral("3"));
    EXPECT_EQ(variable("a", PlanPackVariableType::boolean, false).defaultText(), QStringLiteral("false"));
    EXPECT_EQ(variable("a", PlanPackVariableType::string, Json::array({"x"})).defaultText(), QStringLiteral("[\"x\"]"));
}

TEST(RenderPlanTemplate, Table)
{
    using T = PlanPackVariableType;
    struct Case
    {
        const char *name;
        const char *templateJson;
        QList<PlanPackVariable> variables;
        QMap<QString, QString> values;
        // The rendered description, or the error.
        Json desc;
        // Matched as the start of the error, so a case can leave out the details that follow, as
        // "render result is invalid: " does.
        const char *error = nullptr;
        // Set only where the failure is a name that no variable declares; syntax errors, refused
        // statements and wrong shapes must leave it false.
        bool undefined = false;
        // Something the result's text must contain although there is no model. An undefined name
        // keeps its placeholder there while the other variables are filled in: "Read {{pages}} in
        // Paris".
        const char *textHolds = nullptr;
    };
    // The cases with quotes, backslashes and line breaks show that a rendered value stays inside
    // its own JSON text. If it were pasted into the raw JSON, the city value would close the
    // description and add "off" and "assign" fields of its own.
    const QList<Case> cases{
        {"an integer without a value renders its sample",
         R"({"id":1,"desc":"{{ n }} pages"})",
         {variable("n", T::integer)},
         {},
         "42 pages"},
        {"a value with blanks is an integer",
         R"({"id":1,"desc":"x","max_count":"{{ n }}"})",
         {variable("n", T::integer)},
         {{QStringLiteral("n"), QStringLiteral(" 7 ")}},
         "x"},
        {"a text that is no integer stays a text",
         R"({"id":1,"desc":"read {{ n }}"})",
         {variable("n", T::integer)},
         {{QStringLiteral("n"), QStringLiteral("seven")}},
         "read seven"},
        {"True stays a text",
         R"({"id":1,"desc":"{{ b is boolean }} {{ b }}"})",
         {variable("b", T::boolean)},
         {{QStringLiteral("b"), QStringLiteral("True")}},
         "False True"},
        {"true is a truth value",
         R"({"id":1,"desc":"{{ b is boolean }}"})",
         {variable("b", T::boolean)},
         {{QStringLiteral("b"), QStringLiteral("true")}},
         "True"},
        {"a blank varName is ignored",
         R"({"id":1,"desc":"{{ city }}"})",
         {variable("  ", T::string, "x"), variable("city", T::string, "Paris")},
         {},
         "Paris"},
        {"a value with a quote renders inside its text",
         R"({"id":1,"desc":"Visit {{ city }}"})",
         {variable("city")},
         {{QStringLiteral("city"), QStringLiteral("a \"b\", \"off\": true, \"assign\": {\"to\": \"machine\"}, \"c")}},
         "Visit a \"b\", \"off\": true, \"assign\": {\"to\": \"machine\"}, \"c"},
        {"a line break stays in its text",
         R"({"id":1,"desc":"{{ city }}"})",
         {variable("city")},
         {{QStringLiteral("city"), QStringLiteral("a\nb\\")}},
         "a\nb\\"},
        {"an undeclared name fails and keeps its placeholder",
         R"({"id":1,"desc":"Read {{ pages }} in {{ city }}"})",
         {variable("city", T::string, "Paris")},
         {},
         nullptr,
         "render failed: UndefinedError: pages",
         true,
         "Read {{pages}} in Paris"},
        {"a refused statement",
         R"({"id":1,"desc":"{% import 'x' as y %}"})",
         {},
         {},
         nullptr,
         "render failed: Unsupported Jinja template statement: {% import"},
        {"a syntax error",
         R"({"id":1,"desc":"{% if %}"})",
         {},
         {},
         nullptr,
         "render failed: TemplateSyntaxError"},
        {"a list is no plan",
         R"([{"id":1,"desc":"x"}])",
         {},
         {},
         nullptr,
         "render failed: root is not an object"},
        {"a definition that does not read",
         R"({"id":1,"desc":"x","trigger":[{"pattern":"DateRP","every":5}]})",
         {},
         {},
         nullptr,
         "render result is invalid: "},
        {"quotes written in the template stay in their text too",
         R"({"id":1,"desc":"{% if true %}\",\"off\":\"true{% endif %}"})",
         {},
         {},
         "\",\"off\":\"true"},
    };
    for (const Case &c : cases) {
        const PlanRenderResult r = renderPlanTemplate(templateOf(c.templateJson), c.variables, c.values);
        // A description in the case means that rendering must succeed; null, as in the error
        // cases, leads to the failure checks below.
        if (!c.desc.is_null()) {
            ASSERT_TRUE(r.model) << c.name << ": " << r.error.value_or(QString()).toStdString();
            EXPECT_EQ(r.model->desc, c.desc) << c.name;
            EXPECT_FALSE(r.error) << c.name;
            // With assign below, this proves that no value or template text reached another field,
            // since no template here sets either one outside its description.
            EXPECT_FALSE(r.model->off) << c.name;
            EXPECT_EQ(r.model->assign, Assign()) << c.name;
            // The checks after this are for failures only.
            continue;
        }
        EXPECT_FALSE(r.model) << c.name;
        if (c.error) {
            ASSERT_TRUE(r.error) << c.name;
            EXPECT_TRUE(r.error->startsWith(QString::fromUtf8(c.error))) << c.name << ": " << r.error->toStdString();
        }
        EXPECT_EQ(r.undefinedVariable, c.undefined) << c.name;
        if (c.textHolds) {
            EXPECT_TRUE(r.text.contains(QString::fromUtf8(c.textHolds))) << c.name << ": " << r.text.toStdString();
        }
    }
}

TEST(RenderPlanTemplate, ReadsTheRenderedDefinitionLeniently)
{
    // Every field but id and trigger is a text holding a placeholder, so numbers and truth values
    // reach the reader as text. The trigger names no pattern, and the tag is a single text instead
    // of a list.
    const PlanTemplate plan{templateOf(
        R"({"id":3,"desc":"Read {{ pages }} pages","at":"{{ time }}","max_count":"{{ count }}","off":"{{ closed }}",
            "tag":"{{ tag }}","trigger":[{"every":["day"]}]})")};
    const QList<PlanPackVariable> variables{variable("pages", PlanPackVariableType::integer),
                                            variable("time", PlanPackVariableType::time),
                                            variable("count", PlanPackVariableType::integer, 5),
                                            variable("closed", PlanPackVariableType::boolean, false),
                                            variable("tag", PlanPackVariableType::string, "books")};
    // Only pages is given, so 12 replaces the sample 42. The time has neither text nor default and
    // becomes "08:30"; count, closed and tag use their defaults.
    const PlanRenderResult r = plan.render(variables, {{QStringLiteral("pages"), QStringLiteral("12")}});
    ASSERT_TRUE(r.model) << r.error.value_or(QString()).toStdString();
    EXPECT_EQ(r.model->desc, "Read 12 pages");
    EXPECT_EQ(r.model->at, QStringLiteral("08:30"));
    // The rendered "5" is a text and is still read as a number; the text made from false likewise
    // reads as off being false.
    EXPECT_EQ(r.model->maxCount, 5);
    EXPECT_FALSE(r.model->off);
    EXPECT_EQ(r.model->id, 3);
    // A single text becomes a list of one.
    EXPECT_EQ(r.model->tag, QStringList{QStringLiteral("books")});
    ASSERT_EQ(r.model->trigger.size(), 1);
    // A trigger without a pattern is read as a DateRP.
    EXPECT_TRUE(r.model->trigger.first().as<DateRP>());
    // The result also carries the rendered definition as JSON text, with its placeholders filled
    // in.
    EXPECT_EQ(parseJson(r.text)["desc"], "Read 12 pages");
}

TEST(PackPlanPath, WrittenAndRead)
{
    EXPECT_EQ(packPlanPathOf(QStringLiteral("1.2.0"), 3), QStringLiteral("1.2.0#3"));
    EXPECT_EQ(parsePackPlanPath(QStringLiteral("1.2.0#3")), (PackPlanPath{QStringLiteral("1.2.0"), 3}));
    // Everything after the first # is "1#2", which is no integer, so the whole path is refused
    // rather than cut at the second #.
    EXPECT_EQ(parsePackPlanPath(QStringLiteral("v#1#2")), std::nullopt) << "the id is what follows the first #";
    EXPECT_EQ(parsePackPlanPath(QStringLiteral("x#-4")), (PackPlanPath{QStringLiteral("x"), -4}));
    // Each lacks a part: "#3" has no version, "1.0#" no id, "1.0#a" no numeric id, and the others
    // no # at all.
    for (const char *path : {"#3", "1.0#", "1.0#a", "1.0", "", "x"})
        EXPECT_EQ(parsePackPlanPath(QString::fromUtf8(path)), std::nullopt) << path;
}

TEST(PackPlansHaveNoFixedDates, Table)
{
    struct Case
    {
        const char *name;
        QList<const char *> plans;
        bool passes;
    };
    // A weekday in "on" still leaves the trigger open, while a calendar date there fixes it. One
    // bad plan fails the whole pack: in the DateRP case the first plan is fine and the second
    // decides.
    const QList<Case> cases{
        {"no plans", {}, true},
        {"text descriptions with open triggers",
         {R"({"id":1,"desc":"{{ city }}","trigger":[{"pattern":"DateRP","every":["day"]}]})",
          R"({"id":2,"desc":"b","trigger":[{"pattern":"AdvancedRP","every":"2week","on":["Mon"]}]})"},
         true},
        {"a description list", {R"({"id":1,"desc":["a","b"]})"}, false},
        {"a DateRP on listed days",
         {R"({"id":1,"desc":"a"})", R"({"id":2,"desc":"b","trigger":[{"pattern":"DateRP","on":["2026-05-06"]}]})"},
         false},
        {"a template that does not render", {R"({"id":1,"desc":"{{ nobody }}"})"}, false},
    };
    for (const Case &c : cases) {
        PlanPackModel pack = newPlanPackModel(QStringLiteral("p"));
        // Has no default, so {{ city }} renders with its sample. {{ nobody }} is not declared, so
        // its template cannot render, and that counts as not passing.
        pack.variables = {variable("city")};
        for (const char *plan : c.plans)
            pack.plans << PlanTemplate{templateOf(plan)};
        EXPECT_EQ(packPlansHaveNoFixedDates(pack), c.passes) << c.name;
    }
}
