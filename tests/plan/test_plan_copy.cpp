/*
 * Pins down what a copy of a plan or a PTask carries over and what it resets. The sources get
 * values that a reset would visibly change, then go through copyForClone or through copyOf on an
 * editor's state. A clone gets a prefixed description and a seq raised by one, while an editor's
 * copy of a plan keeps the description and takes the category from the editor, not from the stored
 * plan.
 */
#include "plan/plan_copy.h"

#include "model/record_test_helpers.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;

namespace {

// descJson is pasted in as raw JSON, so a text must bring its own quotes.
Plan storedPlan(const char *descJson)
{
    Plan p = Plan::create(PlanModel::fromJson(
        js((std::string(R"({"desc":)") + descJson + R"(,"trigger":[],"tag":[],"off":false})").c_str())));
    p.uuid = Uuid::randomV4();
    p.seq = 7;
    p.deleted = true;
    p.category = Uuid::randomV4();
    p.link.parentId = Uuid::randomV4();
    p.timezone = QStringLiteral("Asia/Tokyo");
    return p;
}

} // namespace

TEST(PlanCopy, CloneDescriptions)
{
    struct Case
    {
        const char *desc;
        const char *expected;
    };
    // The prefix goes on a text, or on the first element of a list if that is a text. In [1,"B"]
    // the first element is a number, so "B" stays bare as well.
    const Case cases[] = {
        {R"("Read")", R"("Clone - Read")"},
        {R"(["A","B"])", R"(["Clone - A","B"])"},
        {R"([])", R"([])"},
        {R"([1,"B"])", R"([1,"B"])"},
        {R"({"source":"clipping","name":"Quotes","id":"00000000-0000-0000-0000-000000000001"})",
         R"({"source":"clipping","name":"Quotes","id":"00000000-0000-0000-0000-000000000001"})"},
    };
    for (const Case &c : cases) {
        const Plan source = storedPlan(c.desc);
        const Plan copy = copyForClone(source);
        EXPECT_TRUE(jsonDeepEqual(copy.model.desc, js(c.expected))) << c.desc;
        EXPECT_TRUE(copy.uuid.isZero());
        EXPECT_EQ(copy.seq, 8);
        EXPECT_FALSE(copy.deleted);
        EXPECT_EQ(copy.category, source.category);
        EXPECT_EQ(copy.link, source.link);
        EXPECT_EQ(copy.timezone, source.timezone);
    }
    // Without clone nothing is prefixed.
    EXPECT_TRUE(jsonDeepEqual(copyForClone(storedPlan(R"("Read")"), false).model.desc, js(R"("Read")")));
}

TEST(PlanCopy, AnUnreadablePlanKeepsItsStoredDefinition)
{
    Plan source = storedPlan(R"("x")");
    source.model = unreadablePlanModel();
    source.unreadableJson = QStringLiteral("{not json");
    const Plan copy = copyForClone(source);
    // The placeholder model must come through without a prefix, and the raw text must travel with
    // it, or the copy would lose the stored definition.
    EXPECT_EQ(copy.model, unreadablePlanModel());
    EXPECT_EQ(copy.unreadableJson, source.unreadableJson);
}

TEST(PlanCopy, EditorCopyHasNoPrefixAndTakesTheEditorsCategory)
{
    const Plan source = storedPlan(R"("Read")");
    PlanModelDraftNotifier editor = PlanModelDraftNotifier::fromPlan(source);
    EXPECT_FALSE(editor.isCopy());
    EXPECT_EQ(editor.category(), source.category);
    const Uuid chosen = Uuid::randomV4();
    editor.setCategory(chosen);
    const PlanModelDraftNotifier copy = PlanModelDraftNotifier::copyOf(editor);
    EXPECT_TRUE(copy.isCopy());
    EXPECT_TRUE(jsonDeepEqual(copy.draft().desc, js(R"("Read")")));
    EXPECT_FALSE(copy.plan().deleted);
    EXPECT_EQ(copy.plan().category, chosen);
    EXPECT_EQ(copy.category(), chosen);
    EXPECT_EQ(copy.link(), source.link);

    // A cleared category stays cleared in the copy and does not fall back to the one stored in
    // source.
    editor.setCategory(std::nullopt);
    EXPECT_EQ(PlanModelDraftNotifier::copyOf(editor).category(), std::nullopt);
}

TEST(PlanCopy, PlanTaskCopy)
{
    PTask task;
    task.uuid = Uuid::randomV4();
    task.planPk = Uuid::randomV4();
    task.content = QStringLiteral("Run");
    task.seq = 3;
    task.changed = true;
    PTaskDraftNotifier holder(task, std::nullopt);
    const PTaskDraftNotifier copy = PTaskDraftNotifier::copyOf(holder);
    EXPECT_TRUE(copy.isCopy());
    EXPECT_EQ(copy.draft().content, QStringLiteral("Clone - Run"));
    EXPECT_EQ(copy.draft().seq, 4);
    EXPECT_FALSE(copy.draft().uuid.has_value());
    EXPECT_EQ(copy.draft().planPk, task.planPk);
    EXPECT_TRUE(copy.draft().changed);
    // The prefix and the raised seq belong to the copy's starting value too, so they do not show
    // as a difference from it.
    EXPECT_EQ(copy.initial(), copy.draft());
}
