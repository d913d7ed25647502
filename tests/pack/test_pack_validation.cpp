// The checks of a pack's manifest and the pack editor's draft: combinations of boolean variables, the
// non-idempotent features, the messages, variable names, tag candidates, and the draft's list edits, cleaning and
// copy.

#include "pack/pack_draft.h"
#include "pack/pack_validation.h"
#include "platform/json.h"
#include "support/record_printing.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// Sets just these three fields. The label, the required flag and the rest keep the record's
// defaults, so a test that needs a label fills in name afterwards, as the clean-model test does
// with "Label".
PlanPackVariable variable(const QString &varName, PlanPackVariableType type = PlanPackVariableType::string,
                          Json defaultValue = nullptr)
{
    PlanPackVariable v;
    v.varName = varName;
    v.type = type;
    v.defaultValue = std::move(defaultValue);
    return v;
}

PlanPackVariable boolean(const QString &varName)
{
    return variable(varName, PlanPackVariableType::boolean);
}

// A schedule put into each template made by plan(), so that a case which is about ids,
// descriptions or tags need not spell out a trigger of its own.
Json everyDay()
{
    return Json::array({Json{{"pattern", "DateRP"}, {"every", Json::array({"day"})}}});
}

// The id is raw Json so that a test can pass 0, 7.5 or a text, not just a valid number. Keys in
// extra are laid over the basic three: a new key is added, and one already there is replaced, so
// {"desc": ["a", "b"]} turns the text description into a list.
PlanTemplate plan(Json id, Json desc, Json extra = Json::object())
{
    Json map = {{"id", std::move(id)}, {"desc", std::move(desc)}, {"trigger", everyDay()}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        map[it.key()] = it.value();
    return PlanTemplate{map};
}

// The base is a new pack, not a default-constructed model, so it starts with idempotent set to
// true and with a name that is not blank. A test of those fields has to overwrite them.
PlanPackModel packOf(QList<PlanTemplate> plans, QList<PlanPackVariable> variables = {})
{
    PlanPackModel m = newPlanPackModel(QStringLiteral("Pack"));
    m.plans = std::move(plans);
    m.variables = std::move(variables);
    return m;
}

PlanPackPublicTag tag(const QString &name)
{
    return PlanPackPublicTag{name, QString()};
}

} // namespace

// A combination gives each boolean the text "false" or "true". Variables of other types and
// booleans with a blank name take no part.
TEST(PackValidation, BooleanCombinationsWalkTheDistinctNamedBooleansInCounterOrder)
{
    // With no usable boolean there is still one combination, the empty one. A walk over the
    // combinations therefore has one round and not zero.
    const BooleanVariableCombinations none = booleanVariableCombinations(
        {variable(QStringLiteral("s")), boolean(QStringLiteral("  ")), variable(QStringLiteral("n"))});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none.at(0).isEmpty());

    // Names are trimmed before they are compared, so " a " is the same variable as "a" and the
    // four entries give two names.
    const BooleanVariableCombinations ab = booleanVariableCombinations(
        {boolean(QStringLiteral("a")), boolean(QStringLiteral("")), boolean(QStringLiteral(" a ")),
         boolean(QStringLiteral("b"))});
    ASSERT_EQ(ab.names(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    const QString f = QStringLiteral("false"), t = QStringLiteral("true");
    // Bit i of the counter is the value of name i, so the first name changes fastest: 0 is a=false
    // b=false, 1 is a=true b=false, 2 is a=false b=true, 3 is both true.
    const QList<VariableCombination> expected = {{{"a", f}, {"b", f}}, {{"a", t}, {"b", f}}, {{"a", f}, {"b", t}},
                                                 {{"a", t}, {"b", t}}};
    ASSERT_EQ(ab.size(), 4u);
    for (quint64 j = 0; j < 4; ++j)
        EXPECT_EQ(ab.at(j), expected[int(j)]) << j;
}

// The features are read from the rendered model, while isPlanTemplateIdempotent starts from the
// template. Each case checks both, so the two cannot drift apart.
TEST(PackValidation, NonIdempotentFeatures)
{
    struct Case
    {
        const char *name;
        Json extra;
        QStringList features;
    };
    // A feature counts by what it holds, and the rule differs by key: an empty delay_if list
    // counts as absent, yet an empty "on" list of a DateRP trigger already counts. The same key in
    // an AdvancedRP trigger does not.
    const QList<Case> cases = {
        {"plain", Json::object(), {}},
        {"off and max_count", Json{{"off", true}, {"max_count", 3}}, {"off", "max_count"}},
        {"empty delay_if counts not", Json{{"delay_if", Json::array()}}, {}},
        {"desc list", Json{{"desc", Json::array({"a", "b"})}}, {"desc"}},
        {"date on, even empty",
         Json{{"trigger", Json::array({Json{{"pattern", "DateRP"}, {"on", Json::array()}}})}},
         {"trigger.on"}},
        {"advanced on counts not",
         Json{{"trigger", Json::array({Json{{"pattern", "AdvancedRP"}, {"every", "1w"}, {"on", Json::array({"1"})}}})}},
         {}},
    };
    for (const Case &c : cases) {
        const PlanTemplate t = plan(1, "x", c.extra);
        const PlanRenderResult r = t.render({});
        // This must be an ASSERT, because the next check dereferences the model. It ends the whole
        // test at the first template that does not render, and the later cases are then not run.
        ASSERT_TRUE(r.model) << c.name << " " << r.error.value_or(QString()).toStdString();
        EXPECT_EQ(nonIdempotentFeatures(*r.model), c.features) << c.name;
        EXPECT_EQ(isPlanTemplateIdempotent(t, {}), c.features.isEmpty()) << c.name;
    }
    // A pack without plans has nothing that could break idempotency, so the answer is true.
    EXPECT_TRUE(isPackIdempotent({}, {}));
}

// Messages number the items from 1, while the lists in the code count from 0: "plans[2]" is the
// item at index 1. The lists are compared whole, so the order of the messages matters as well.
TEST(PackValidation, ManifestMessages)
{
    struct Case
    {
        const char *name;
        PlanPackModel model;
        QStringList messages;
    };
    // Of two plans with the same id only the later one is reported, so the first plan gets no
    // message. The id 0 is rejected as not positive.
    PlanPackModel ids = packOf({plan(1, "a"), plan(1, "b"), plan(0, "c")});
    PlanPackModel unusedTag = packOf({plan(1, "a", Json{{"tag", Json::array({"home"})}})});
    // "home" is used by the plan and stays silent. "work " is quoted trimmed, and the blank tag is
    // reported as empty but not as unused too.
    unusedTag.publicTags = {tag(QStringLiteral("home")), tag(QStringLiteral("work ")), tag(QStringLiteral(" "))};
    // A name of spaces alone counts as empty, but " x" is not trimmed into a valid name: it is
    // reported as a bad identifier.
    PlanPackModel names = packOf({}, {variable(QStringLiteral(" x")), variable(QStringLiteral(""))});
    names.name = QStringLiteral("  ");
    // A template that fails only when the boolean is true reports its message once.
    PlanPackModel perCombination =
        packOf({plan(1, "{% if flag %}{{ missing }}{% endif %}x"), plan(2, "{{ missing }}")}, {boolean("flag")});
    const QList<Case> cases = {
        {"ids 1, 1 and 0", ids,
         {"plans[2]: duplicate plan id 1", "plans[3]: id must be a positive integer"}},
        {"unused public tag, trimmed", unusedTag,
         {"public_tags[2]: tag \"work\" is not used by any plan", "public_tags[3]: name cannot be empty"}},
        {"name and variable names", names,
         {"name cannot be empty", "variables[1]: var_name must be a valid identifier",
          "variables[2]: var_name cannot be empty"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(validatePlanPack(c.model), c.messages) << c.name;

    // The flag gives two combinations. The first plan fails in one of them and the second in both,
    // which makes three failures but two messages, one for each plan.
    const QStringList failing = validatePlanPack(perCombination);
    // An ASSERT because the lines below index into the list; with fewer than two messages they
    // would read past its end.
    ASSERT_EQ(failing.size(), 2) << failing.join(" | ").toStdString();
    // Comparing just the start leaves the rest of the message free to change without breaking the
    // test.
    EXPECT_TRUE(failing[0].startsWith("plans[1]: render failed")) << failing[0].toStdString();
    EXPECT_TRUE(failing[1].startsWith("plans[2]: render failed")) << failing[1].toStdString();
}

// Blankness is judged on the trimmed text and the identifier rule on the text as given. So "   "
// is empty, while " x" is not empty but invalid for its leading space.
TEST(PackValidation, VariableNames)
{
    EXPECT_EQ(validateVariableName("1abc"), QStringList{"var_name must be a valid identifier"});
    EXPECT_EQ(validateVariableName("my-var"), QStringList{"var_name must be a valid identifier"});
    EXPECT_EQ(validateVariableName(" x"), QStringList{"var_name must be a valid identifier"});
    EXPECT_EQ(validateVariableName("   "), QStringList{"var_name cannot be empty"});
    EXPECT_TRUE(validateVariableName("_x1").isEmpty());
}

// Each boolean doubles the number of renderings, so above eight the templates are not walked at
// all and a single message about the limit takes the place of the render checks.
TEST(PackValidation, MoreThanEightBooleansAreNotWalked)
{
    QList<PlanPackVariable> variables;
    for (int i = 0; i < 9; ++i)
        variables << boolean(QStringLiteral("b%1").arg(i));
    // A string variable, so it adds nothing to the count of booleans. It stands tenth and shows
    // that names are still checked when the limit is exceeded.
    variables << variable(QStringLiteral("bad name"));
    // The template cannot render and the public tag set below is used by no plan. Neither is in
    // the expected messages, as both would need the renderings that are skipped.
    PlanPackModel model = packOf({plan(1, "{{ missing }}", Json{{"tag", Json::array({"t"})}})}, variables);
    model.publicTags = {tag(QStringLiteral("unused"))};
    EXPECT_EQ(validatePlanPack(model),
              (QStringList{"variables[10]: var_name must be a valid identifier",
                           "variables: at most 8 boolean variables are supported"}));
    EXPECT_FALSE(isPackIdempotent(model.plans, model.variables));
    // The tags come from the default rendering only (here the raw list of a template that does not render).
    EXPECT_EQ(packPublicTagCandidates(model.plans, model.variables), QStringList{"t"});

    // Eight are walked.
    variables.removeAt(8);
    // Index 8 was b8, so b0 to b7 remain beside the string variable, and 2 to the power of 8 is
    // 256.
    EXPECT_EQ(booleanVariableCombinations(variables).size(), 256u);
    EXPECT_TRUE(isPackIdempotent({plan(1, "x")}, variables));
}

// The result is sorted and its tags are trimmed: " a " comes out as "a". A tag that begins with an
// underscore is left out.
TEST(PackValidation, TagCandidates)
{
    const QList<PlanTemplate> plans = {
        plan(1, "x", Json{{"tag", Json::array({"b", "_internal", " a "})}}),
        plan(2, "y", Json{{"tag", Json::array({"{% if flag %}on{% else %}off{% endif %}"})}}),
        // Does not render: its own tag list is proposed as written.
        PlanTemplate{Json{{"id", 3}, {"desc", "{{ nope }}"}, {"tag", Json::array({"raw {{ nope }}"})}}},
    };
    // The second plan gives "off" in one combination and "on" in the other, and the candidates are
    // the union of both. The first plan has the same tags in either, yet each is listed once.
    EXPECT_EQ(packPublicTagCandidates(plans, {boolean("flag")}),
              (QStringList{"a", "b", "off", "on", "raw {{ nope }}"}));
}

// The add calls return the index of the new item, not its id: the first plan of an empty pack is
// at index 0 and has id 1.
TEST(PackDraft, ListEditsAndPlanIds)
{
    PlanPack stored = newPlanPack(packOf({}), true);
    PlanPackDraftNotifier draft(stored);
    EXPECT_EQ(draft.addPlan(), 0);
    EXPECT_EQ(draft.draft().plans[0].id(), 1);

    PlanPackDraftNotifier withIds(newPlanPack(packOf({plan(2, "a"), plan(7.5, "b"), plan("x", "c")}), true));
    withIds.addPlan();
    // The new id is one above the highest present. 7.5 counts as 7 and the text "x" is passed
    // over, which gives 8.
    EXPECT_EQ(withIds.draft().plans[3].id(), 8);

    PlanPackDraftNotifier moving(newPlanPack(packOf({plan(1, "a"), plan(2, "b"), plan(3, "c")}), true));
    // The target is the index the item has after the move: taking 1 out leaves 2, 3, and inserting
    // at index 2 gives 2, 3, 1. Read as a position in the old list it would give 2, 1, 3.
    moving.movePlan(0, 2);
    QList<qint64> order;
    for (const PlanTemplate &p : moving.draft().plans)
        order << *p.id();
    EXPECT_EQ(order, (QList<qint64>{2, 3, 1}));
    EXPECT_TRUE(moving.isDirty());

    draft.addVariable();
    draft.addVariable();
    ASSERT_EQ(draft.draft().variables.size(), 2);
    // A new variable is a plain default record with an empty name. Two in a row are equal, as
    // nothing makes blank names distinct.
    EXPECT_EQ(draft.draft().variables[1], PlanPackVariable{});
    draft.removeVariable(0);
    EXPECT_EQ(draft.draft().variables.size(), 1);
}

TEST(PackDraft, ACopyOfAnItemFollowsItNamedApart)
{
    // The ids leave gaps on purpose, the name "minutes_copy" is already taken, and one plan and
    // one variable are without id or name, so that each branch of copying is met.
    PlanPackModel model = packOf({plan(3, "a"), plan(9, "b"), PlanTemplate{Json{{"desc", "no id"}}}},
                                 {variable("minutes", PlanPackVariableType::integer, "20"), variable("minutes_copy"),
                                  variable("")});
    PlanPackDraftNotifier draft(newPlanPack(model, true));

    // A template: right after it, the next free id in its own place, everything else as it was.
    const Json source = draft.draft().plans[0].json;
    EXPECT_EQ(draft.copyPlan(0), 1);
    ASSERT_EQ(draft.draft().plans.size(), 4);
    Json expected = source;
    // 10 is one above the highest id, although 4 is free. The dumps are compared as text, so the
    // id also has to keep its place among the keys.
    expected["id"] = 10;
    EXPECT_EQ(draft.draft().plans[1].json.dump(), expected.dump());
    EXPECT_EQ(draft.draft().plans[0].id(), 3);
    EXPECT_EQ(draft.draft().plans[2].id(), 9);
    // One without an id keeps having none (the save repairs ids).
    EXPECT_EQ(draft.copyPlan(3), 4);
    // The plan without an id had moved from index 2 to 3 through the first copy.
    EXPECT_EQ(draft.draft().plans[4].json.dump(), Json({{"desc", "no id"}}).dump());
    // The list now has five plans, so 5 is the first index past its end. Both bad indexes give -1
    // and leave the list as it is.
    EXPECT_EQ(draft.copyPlan(5), -1);
    EXPECT_EQ(draft.copyPlan(-1), -1);
    EXPECT_EQ(draft.draft().plans.size(), 5);
    EXPECT_TRUE(draft.isDirty());
    for (const QString &message : draft.errors())
        EXPECT_FALSE(message.contains(QStringLiteral("duplicate"))) << message.toStdString();

    // A variable: right after it, its name apart from every other one, the rest as it was.
    EXPECT_EQ(draft.copyVariable(0), 1);
    QStringList names;
    for (const PlanPackVariable &v : draft.draft().variables)
        names << v.varName;
    // The copy takes the second free form, since "minutes_copy" is in use. It is inserted at index
    // 1, which pushes the older "minutes_copy" to index 2.
    EXPECT_EQ(names, (QStringList{"minutes", "minutes_copy2", "minutes_copy", ""}));
    EXPECT_EQ(draft.draft().variables[1].type, PlanPackVariableType::integer);
    EXPECT_EQ(draft.draft().variables[1].defaultValue, draft.draft().variables[0].defaultValue);
    // A blank variable's copy stays blank; an index outside the list copies nothing.
    EXPECT_EQ(draft.copyVariable(3), 4);
    EXPECT_EQ(draft.draft().variables[4].varName, QString());
    EXPECT_EQ(draft.copyVariable(9), -1);
    EXPECT_EQ(draft.draft().variables.size(), 5);
}

TEST(PackDraft, ACopiedVariableNameIsAValidIdentifierNotYetTaken)
{
    const QList<PlanPackVariable> taken{variable("x"), variable("x_copy"), variable("x_copy2"), variable("y_copy")};
    // The plain suffix is tried first and then numbers from 2 on: x_copy and x_copy2 are taken, so
    // x_copy3 is next.
    EXPECT_EQ(copyVariableName(QStringLiteral("x"), taken), QStringLiteral("x_copy3"));
    EXPECT_EQ(copyVariableName(QStringLiteral("y"), taken), QStringLiteral("y_copy2"));
    EXPECT_EQ(copyVariableName(QStringLiteral("z"), taken), QStringLiteral("z_copy"));
    EXPECT_TRUE(validateVariableName(copyVariableName(QStringLiteral("_a1"), taken)).isEmpty());
    // A blank name comes back unchanged, spaces included. A suffix would turn an unnamed variable
    // into one called "_copy".
    EXPECT_EQ(copyVariableName(QStringLiteral("  "), taken), QStringLiteral("  "));
}

// Of the four plans, the one without a description and the one with a blank description are
// dropped. A list description with an entry counts as filled.
TEST(PackDraft, CleanModelDropsBlanksRepairsIdsAndRecomputesIdempotency)
{
    PlanPackModel model = packOf({plan(0, "a"), PlanTemplate{Json{{"id", 2}}}, plan(3, "  "),
                                  plan(4, Json::array({"x"}))},
                                 {variable(""), variable("", PlanPackVariableType::string, "d"), variable("v")});
    // With a label and a default this variable is not blank, although its var_name is empty, so it
    // survives. The first variable has nothing filled in and goes.
    model.variables[1].name = QStringLiteral("Label");
    model.publicTags = {tag(" "), tag("t")};
    // Set to true against the facts, so that the false below can come only from a fresh
    // computation.
    model.idempotent = true;
    PlanPackDraftNotifier draft(newPlanPack(model, true));
    const PlanPackModel clean = draft.cleanModel();
    ASSERT_EQ(clean.plans.size(), 2);
    // Repair takes the lowest free number, unlike addPlan, which goes one above the highest.
    EXPECT_EQ(clean.plans[0].id(), 1) << "the id 0 is repaired";
    EXPECT_EQ(clean.plans[1].id(), 4);
    EXPECT_EQ(clean.variables.size(), 2);
    EXPECT_EQ(clean.variables[0].name, QStringLiteral("Label"));
    EXPECT_EQ(clean.publicTags, QList<PlanPackPublicTag>{tag("t")});
    EXPECT_FALSE(clean.idempotent) << "a description list is not idempotent";
}

TEST(PackDraft, BuildKeepsIdentityAndCopyResetsIt)
{
    PlanPack stored = newPlanPack(packOf({plan(1, "a")}), true);
    stored.uuid = Uuid::parse(QStringLiteral("6f1c1a52-1111-4222-8333-444455556666"));
    stored.seq = 2048;
    stored.deleted = true;
    stored.sync.version = 5;
    // Fixed times long past, so an updatedAt taken from the clock when building is sure to differ
    // from the stored one.
    stored.createdAt = DateTime::fromEpochMillis(1000, Zone::utc());
    stored.updatedAt = DateTime::fromEpochMillis(2000, Zone::utc());
    PlanPackDraftNotifier draft(stored);
    draft.setName(QStringLiteral(" Renamed"));
    const PlanPack built = draft.buildPlanPack();
    EXPECT_EQ(built.uuid, stored.uuid);
    EXPECT_EQ(built.seq, 2048);
    EXPECT_EQ(built.createdAt, stored.createdAt);
    EXPECT_NE(built.updatedAt, stored.updatedAt);
    // The leading space is still there: building does not trim the name.
    EXPECT_EQ(built.model.name, QStringLiteral(" Renamed"));

    // Copying clears what ties the pack to its stored record: uuid, seq and the deleted mark. The
    // sync state and both times are carried over as they were.
    const PlanPackDraftNotifier copy = copyPlanPackDraft(draft);
    EXPECT_EQ(copy.uuid(), std::nullopt);
    EXPECT_EQ(copy.pack().seq, 0);
    EXPECT_FALSE(copy.isDeleted());
    EXPECT_EQ(copy.pack().sync, stored.sync);
    EXPECT_EQ(copy.pack().createdAt, stored.createdAt);
    EXPECT_EQ(copy.pack().updatedAt, stored.updatedAt);
    EXPECT_EQ(copy.draft().name, QStringLiteral("Pack")) << "the copy is made from the loaded pack";
    EXPECT_TRUE(copy.isDirty()) << "a copy is saved even without an edit";
}

// The draft stores a typed Json value, and Json(42) is not equal to Json("42"), so each check
// covers the type along with the content.
TEST(PackDraft, VariableDraftRetypesTheDefault)
{
    PlanPackVariableDraftNotifier draft(variable("n", PlanPackVariableType::integer));
    draft.setDefaultText(QStringLiteral(" 42 "));
    EXPECT_EQ(draft.draft().defaultValue, Json(42));
    draft.setDefaultText(QStringLiteral("4.2"));
    // A text that does not fit the type is kept as text and not dropped or rounded, so what the
    // user typed is not lost.
    EXPECT_EQ(draft.draft().defaultValue, Json("4.2"));
    draft.setDefaultText(QStringLiteral("42"));
    draft.setType(PlanPackVariableType::string);
    // A change of type converts the value already held: the number 42 becomes the text "42", and
    // further down the text "true" becomes a truth value.
    EXPECT_EQ(draft.draft().defaultValue, Json("42"));
    draft.setDefaultText(QStringLiteral("true"));
    draft.setType(PlanPackVariableType::boolean);
    EXPECT_EQ(draft.draft().defaultValue, Json(true));
    draft.setDefaultText(QStringLiteral("True"));
    // Only the lower-case spelling is converted; "True" stays a text.
    EXPECT_EQ(draft.draft().defaultValue, Json("True"));
    draft.setVarName(QStringLiteral(""));
    EXPECT_EQ(draft.validationProblems(), QStringList{"var_name cannot be empty"});
    EXPECT_TRUE(draft.canCopy()) << "Copy puts a copy into the pack's draft";
}
