// A pack manifest moved in and out as text (the import answers and the export file's name), and the editor of one
// plan template: insertions at the cursor, indentation, the structural tools, the messages, the mode switch and the
// write-back of form edits into the template text.

#include "pack/pack_plan_item.h"
#include "pack/pack_transfer.h"
#include "model/style_rules.h"
#include "pack/yaml_text.h"
#include "platform/json.h"
#include "support/record_printing.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// A plan's trigger is a list of rules, so the single rule comes wrapped in an array; everyDay()[0]
// is the rule alone.
Json everyDay()
{
    return Json::array({Json{{"pattern", "DateRP"}, {"every", Json::array({"day"})}}});
}

// Templates are taken as given, without repair. The uuid and the seq of 7 belong to the pack and
// not to its manifest, so a test can see whether replacing the manifest leaves them alone.
PlanPack packWith(QList<Json> templates, QList<PlanPackVariable> variables = {})
{
    PlanPackModel model = newPlanPackModel(QStringLiteral("Walks"));
    // The reference is not const, so each template can be moved out of the list, which this
    // function owns.
    for (Json &t : templates)
        model.plans.append(PlanTemplate{std::move(t)});
    model.variables = std::move(variables);
    PlanPack pack = newPlanPack(model, true);
    pack.uuid = Uuid::random();
    pack.seq = 7;
    return pack;
}

PlanPackVariable booleanVariable(const QString &name)
{
    PlanPackVariable v;
    v.varName = name;
    v.type = PlanPackVariableType::boolean;
    v.defaultValue = false;
    return v;
}

} // namespace

// --- import and export --------------------------------------------------------------------------------------------

TEST(PackImport, AnswersForEachKindOfText)
{
    // Blank text gets an empty answer, neither success nor error. Text that does not read as a
    // supported manifest, such as a list, a bare word or a map with a repeated key, gets the
    // general message. A value of the wrong type gets one that names the field.
    const struct
    {
        const char *text;
        QString answer;
    } cases[] = {
        {"  \n\t ", ""},
        {"[]", "Invalid YAML/JSON"},
        {"walks", "Invalid YAML/JSON"},
        {R"({"name": "A", "format_version": 2})", "Invalid YAML/JSON"},
        {"{\"name\": \"A\", \"name\": \"B\"}", "Invalid YAML/JSON"},
        {R"({"name": 5})", "Import failed: Type error in PlanPackModel: \"name\" must be a text, not a number"},
        {"name: Long walks\npackage_version: 2.0.0\nplans:\n  - id: 1\n    desc: Walk\n", "success"},
    };
    for (const auto &c : cases) {
        // Each case gets a draft of its own, so the import that succeeds cannot change the start
        // of another case.
        PlanPackDraftNotifier draft(packWith({Json{{"id", 1}, {"desc", "Run"}}}));
        const PlanPackModel before = draft.draft();
        EXPECT_EQ(importPlanPackText(draft, QString::fromUtf8(c.text)), c.answer) << c.text;
        // A refused import must leave the draft exactly as it was, with nothing taken over in
        // part.
        if (c.answer != QLatin1String("success"))
            EXPECT_EQ(draft.draft(), before) << c.text;
    }
}

TEST(PackImport, ReplacesOnlyTheManifest)
{
    const PlanPack pack = packWith({Json{{"id", 1}, {"desc", "Run"}}});
    PlanPackDraftNotifier draft(pack);
    // The imported plan has no id on purpose; reading the manifest has to give it one.
    ASSERT_EQ(importPlanPackText(draft, QStringLiteral(R"({"name": "Long walks", "plans": [{"desc": "Walk"}]})")),
              "success");
    EXPECT_EQ(draft.draft().name, "Long walks");
    ASSERT_EQ(draft.draft().plans.size(), 1);
    // The ids are repaired on reading.
    EXPECT_EQ(draft.draft().plans[0].id(), 1);
    EXPECT_EQ(draft.pack().uuid, pack.uuid);
    EXPECT_EQ(draft.pack().seq, 7);
    EXPECT_TRUE(draft.hasChanges());
}

TEST(PackExportName, SanitizesItsParts)
{
    // One-digit parts show the padding: the stamp reads 20260305070809.
    const QDateTime at(QDate(2026, 3, 5), QTime(7, 8, 9));
    // A run of characters unfit for a file name, spaces included, becomes one hyphen: in "a/b: c"
    // the slash gives one and the colon with its space another, hence "a-b-c". Spaces around the
    // version are dropped. An empty name still keeps its place, which leaves two hyphens after
    // "zmk".
    const struct
    {
        QString name;
        QString version;
        QString fileName;
    } cases[] = {
        {"Morning routine", "1.0.0", "zmk-Morning-routine-1.0.0-20260305070809-pack.json"},
        {"a/b: c", "  1.2  ", "zmk-a-b-c-1.2-20260305070809-pack.json"},
        {"", "1.0", "zmk--1.0-20260305070809-pack.json"},
        {"x\\y*z?\"<>|  end", "0", "zmk-x-y-z-end-0-20260305070809-pack.json"},
    };
    for (const auto &c : cases) {
        PlanPackModel model = newPlanPackModel(c.name);
        model.packageVersion = c.version;
        EXPECT_EQ(planPackExportFileName(model, at), c.fileName) << c.name.toStdString();
    }
}

TEST(PackExport, TheCleanedDraftLeavesOutEmptyRows)
{
    // The second template has a trigger but no description, which is enough for it to count as an
    // empty row.
    PlanPackDraftNotifier draft(packWith({Json{{"id", 1}, {"desc", "Walk"}, {"trigger", everyDay()}},
                                          Json{{"id", 2}, {"trigger", everyDay()}}}));
    draft.addVariable();
    // Written out and parsed again, so the check covers the text that would be exported and not
    // just the model.
    const Json written = parseJson(draft.cleanModel().toJsonText());
    EXPECT_TRUE(written["variables"].empty());
    ASSERT_EQ(written["plans"].size(), 1u);
    EXPECT_EQ(written["plans"][0]["desc"], "Walk");
}

// --- text helpers -------------------------------------------------------------------------------------------------

TEST(PackPlanText, InsertAtCursor)
{
    // Positions refer to "desc: a", which has seven characters. With 6 to 7 selected, "{{ n }}"
    // replaces the "a" and the cursor lands at 6 + 7 = 13. A start of 3 with an end of -1 still
    // counts as no cursor, so the snippet is appended.
    const struct
    {
        qsizetype start;
        qsizetype end;
        QString snippet;
        TextInsertion result;
    } cases[] = {
        // No cursor ever: appended.
        {-1, -1, "{{}}", {"desc: a{{}}", 11}},
        {3, -1, "x", {"desc: ax", 8}},
        // A selected range is replaced; the cursor stands after the snippet.
        {6, 7, "{{ n }}", {"desc: {{ n }}", 13}},
        // A collapsed cursor inside: "{{}}" leaves it after the braces.
        {0, 0, "{{}}", {"{{}}desc: a", 4}},
        {6, 6, "{% if %}{% else %}{% endif %}", {"desc: {% if %}{% else %}{% endif %}a", 35}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(insertAtCursor(QStringLiteral("desc: a"), c.start, c.end, c.snippet), c.result) << c.snippet.toStdString();
}

TEST(PackPlanText, IndentLinesKeepsEmptyLinesEmpty)
{
    // Four spaces go in front of what a line already has, so "  b" ends up six deep. The empty
    // line and the end after the last newline get none.
    EXPECT_EQ(indentLines(QStringLiteral("- a: 1\n\n  b: 2\n")), QStringLiteral("    - a: 1\n\n      b: 2\n"));
    EXPECT_EQ(indentLines(QString()), QString());
}

TEST(PackPlanText, ATriggerIsInsertedAsAnIndentedOneItemList)
{
    const TriggerModel trigger = TriggerModel::fromJson(everyDay()[0]);
    const QString text = triggerInsertionText(trigger);
    for (const QString &line : text.split(QLatin1Char('\n')))
        EXPECT_TRUE(line.isEmpty() || line.startsWith(QStringLiteral("    "))) << line.toStdString();
    // The indentation lets the text stand directly below a "trigger:" key. Reading both together
    // shows that it forms a list with just this trigger.
    const Json read = readYamlOrJson(QStringLiteral("trigger:\n") + text);
    EXPECT_TRUE(jsonDeepEqual(read["trigger"], Json::array({trigger.toJson()})));
}

TEST(PackPlanText, ColourAnswers)
{
    // The colour is inserted as the decimal form of its 32-bit value. Choosing no colour inserts
    // nothing.
    EXPECT_EQ(colorInsertionText(0xFF2196F3), "4280391411");
    EXPECT_EQ(colorInsertionText(noColorChoice), "");
}

TEST(PackPlanText, RemoveNullValues)
{
    // Null members are dropped from maps at any depth, but a map emptied by this stays, and so
    // does a null inside a list.
    const Json before = {{"desc", "Walk"}, {"sleep", nullptr}, {"style", {{"color", nullptr}}},
                         {"tag", Json::array({nullptr, "a"})}};
    const Json after = {{"desc", "Walk"}, {"style", Json::object()}, {"tag", Json::array({nullptr, "a"})}};
    EXPECT_EQ(removeNullValues(before), after);
}

TEST(PackPlanText, FillMissingKeysPutsThePlanKeysFirst)
{
    const Json filled = fillMissingKeys(Json{{"desc", "Walk"}, {"id", 3}});
    // The expected order is taken from a plan with all defaults, so the test follows when keys are
    // added to the plan. The input has its own values, which must survive the filling.
    const Json reference = PlanModel::create().toJson();
    std::vector<std::string> keys;
    for (auto it = filled.begin(); it != filled.end(); ++it)
        keys.push_back(it.key());
    std::vector<std::string> expected;
    for (auto it = reference.begin(); it != reference.end(); ++it)
        if (it.key() != "id")
            expected.push_back(it.key());
    // "id" is no key of a plan with all defaults: it comes after them.
    expected.push_back("id");
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(filled["desc"], "Walk");
    EXPECT_EQ(filled["id"], 3);
}

TEST(PackPlanText, RenderTextAsYamlKeepsTextThatIsNoJson)
{
    EXPECT_EQ(renderTextAsYaml(QStringLiteral(R"({"desc": "Walk"})")), QStringLiteral("desc: Walk\n"));
    // The outer brace is never closed, so this is not JSON, and the text comes back unchanged
    // rather than being lost.
    EXPECT_EQ(renderTextAsYaml(QStringLiteral(R"({"desc": "{{ x }")")), QStringLiteral(R"({"desc": "{{ x }")"));
}

// --- messages -----------------------------------------------------------------------------------------------------

TEST(PackPlanMessages, AYamlListCannotBeSaved)
{
    PlanPackDraftNotifier pack(packWith({Json{{"id", 1}, {"desc", "Walk"}, {"trigger", everyDay()}}}));
    PackPlanItemDraft item(pack, 0);
    item.setText(QStringLiteral("- desc: Walk\n"));
    // A template has to be a mapping. The list is valid YAML, yet it is reported as a format
    // error, and the text still counts as a change.
    EXPECT_EQ(item.errors(), QStringList{"Format error: YAML/JSON root must be a mapping"});
    EXPECT_TRUE(item.hasChanges());
}

TEST(PackPlanMessages, AnEngineFailureIsJudgedByItsMarkerFreeKeys)
{
    // "off" names an unknown filter: the engine fails, but what is left without markup is a valid plan.
    const Json plan = {{"id", 1}, {"desc", "Walk"}, {"trigger", everyDay()}, {"off", "{{ x | nosuchfilter }}"}};
    // No variables are needed for the failure: the unknown filter alone makes the engine give up
    // on the whole template.
    const PlanRenderResult rendered = renderPlanTemplate(plan, {});
    ASSERT_TRUE(rendered.error);
    EXPECT_TRUE(rendered.error->startsWith(QStringLiteral("render failed: "))) << rendered.error->toStdString();
    EXPECT_EQ(packPlanTemplateMessages(plan, {}), QStringList());
    // What is left must still be a valid plan: a marker-free "sleep" of 0 is reported.
    Json invalid = plan;
    // The value has no markup, so it is still checked after the render has failed, while "off" is
    // left out because of its markup.
    invalid["sleep"] = 0;
    EXPECT_EQ(packPlanTemplateMessages(invalid, {}), QStringList{"sleep must be a positive number"});
}

TEST(PackPlanMessages, AnInvalidValueUnderOneCombinationIsListedOnce)
{
    // With both variables at their default of false, sleep would be 2 and pass, so a has to be
    // tried as true too. The value is then 0 whether b is true or false, and the same message must
    // not appear twice.
    const Json plan = {{"id", 1}, {"desc", "Walk"}, {"trigger", everyDay()},
                       {"sleep", "{% if a %}0{% else %}2{% endif %}"}};
    const QStringList messages =
        packPlanTemplateMessages(plan, {booleanVariable(QStringLiteral("a")), booleanVariable(QStringLiteral("b"))});
    EXPECT_EQ(messages, QStringList{"sleep must be a positive number"});
}

// --- the item draft -----------------------------------------------------------------------------------------------

TEST(PackPlanItem, OpensOnTheTemplateAsYamlAndSavesBackAtItsPosition)
{
    PlanPackDraftNotifier pack(packWith({Json{{"id", 1}, {"desc", "Run"}, {"trigger", everyDay()}},
                                         Json{{"id", 2}, {"desc", "Walk"}, {"trigger", everyDay()}}}));
    PackPlanItemDraft item(pack, 1);
    EXPECT_FALSE(item.formMode());
    // Compared as data, since the YAML text may be laid out in more than one way.
    EXPECT_TRUE(jsonDeepEqual(readYamlOrJson(item.text()), pack.draft().plans[1].json));
    EXPECT_FALSE(item.hasChanges());
    EXPECT_EQ(item.currentDescText(), "Walk");
    item.setText(QStringLiteral("id: 2\ndesc: Long walk\ntrigger:\n  - pattern: DateRP\n    every: [day]\n"));
    EXPECT_TRUE(item.hasChanges());
    EXPECT_TRUE(item.errors().isEmpty());
    // Until this call the edit lives in the item alone. Saving writes to the position the item was
    // opened with, so the first template stays as it is.
    item.save();
    EXPECT_EQ(pack.draft().plans[1].json["desc"], "Long walk");
    EXPECT_EQ(pack.draft().plans[0].json["desc"], "Run");
}

TEST(PackPlanItem, ATemplateThatDoesNotRenderStaysInTextMode)
{
    PlanPackDraftNotifier pack(packWith({Json{{"id", 1}, {"desc", "{{ missing }}"}, {"trigger", everyDay()}}}));
    PackPlanItemDraft item(pack, 0);
    // The form's plan is a plan with all defaults.
    EXPECT_EQ(item.draft(), PlanModel::create());
    // An empty answer means that the form is open; otherwise it holds the reason and the item
    // stays in text mode. Here no variable named "missing" is declared, so the template cannot be
    // rendered.
    const std::optional<QString> why = item.leaveYamlMode();
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->startsWith(QStringLiteral("render failed: "))) << why->toStdString();
    EXPECT_FALSE(item.formMode());

    item.setText(QStringLiteral("- a\n"));
    EXPECT_EQ(item.leaveYamlMode(), "Format error: YAML/JSON root must be a mapping");
}

TEST(PackPlanItem, FormEditsReachTheTextAndKeepTheMarkupOfUntouchedKeys)
{
    PlanPackVariable n;
    n.varName = QStringLiteral("n");
    n.type = PlanPackVariableType::integer;
    // The form shows the template rendered with this default: "Stretch 20 minutes".
    n.defaultValue = 20;
    PlanPackDraftNotifier pack(
        packWith({Json{{"id", 1}, {"desc", "Stretch {{ n }} minutes"}, {"trigger", everyDay()}}}, {n}));
    PackPlanItemDraft item(pack, 0);
    ASSERT_EQ(item.leaveYamlMode(), std::nullopt);
    ASSERT_TRUE(item.formMode());
    // Lists the keys whose template value holds markup, since the form shows only the rendered
    // result for them.
    EXPECT_EQ(item.markerKeys(), QStringList{"desc"});
    EXPECT_EQ(item.currentDescText(), "Stretch 20 minutes");
    // Rendering for the form is not an edit, even though the form's description differs from the
    // template's.
    EXPECT_FALSE(item.hasChanges());

    const TriggerModel weekly =
        TriggerModel::fromJson(Json{{"pattern", "DateRP"}, {"every", Json::array({"week"})}, {"on", {"Mon"}}});
    item.replaceTriggerAt(0, weekly);
    EXPECT_TRUE(item.hasChanges());
    // Only what was edited in the form is written back into the text. The trigger is replaced,
    // while the description keeps its "{{ n }}" instead of being frozen at 20.
    item.enterYamlMode();
    const Json written = readYamlOrJson(item.text());
    EXPECT_EQ(written["desc"], "Stretch {{ n }} minutes");
    EXPECT_TRUE(jsonDeepEqual(written["trigger"], Json::array({weekly.toJson()})));
    EXPECT_EQ(written["id"], 1);

    // Editing the description in the form replaces its markup.
    ASSERT_EQ(item.leaveYamlMode(), std::nullopt);
    item.setDescText(QStringLiteral("Stretch"));
    // Saving straight from the form also carries the edits into the template, without going back
    // to text mode first.
    item.save();
    EXPECT_EQ(pack.draft().plans[0].json["desc"], "Stretch");
}

TEST(PackPlanItem, ApplyEditWritesYamlAndChangesNothingWhenItFails)
{
    PlanPackDraftNotifier pack(packWith({Json{{"id", 1}, {"desc", "Walk"}}}));
    PackPlanItemDraft item(pack, 0);
    item.setText(QStringLiteral(R"({"desc": "Walk", "sleep": null})"));
    // The text is read as a mapping, passed through the function and written back as YAML, so JSON
    // input changes its form as well. No answer means success.
    EXPECT_EQ(item.applyEdit([](const Json &map) { return removeNullValues(map); }), std::nullopt);
    EXPECT_EQ(item.text(), QStringLiteral("desc: Walk\n"));

    item.setText(QStringLiteral("{\"desc\": "));
    const QString before = item.text();
    // The JSON breaks off, so there is no mapping to hand to the function. The answer holds an
    // error, and the text must stay as typed.
    EXPECT_TRUE(item.applyEdit([](const Json &map) { return fillMissingKeys(map); }));
    EXPECT_EQ(item.text(), before);
}
