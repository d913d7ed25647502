// The plan editor's save actions on a real database file: parent and category rules, the sub-plans' category move
// in one transaction, copies and the self-parent guard.

#include "dao_fixture.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "model/json_text.h"
#include "plan_edit/plan_save.h"

using namespace zmk;
using namespace zmk::db;

namespace {

// The helpers write through the repositories and read the rows back, so each expectation is about
// what is stored and not about an object still in memory.
class PlanSaveTest : public DaoTest
{
protected:
    PlanRepository &plans() { return PlanRepository::of(*m_db); }

    Uuid category(const QString &name)
    {
        PlanCatg c;
        c.name = name;
        return PlanCategoryRepository::of(*m_db).insertCategory(c);
    }

    // With the default seq of 0 several plans may share a number; tests that depend on order or
    // pick a row by seq pass their own. The deleted flag is set on the finished plan, just before
    // it is stored.
    Uuid addPlan(const QString &desc, std::optional<Uuid> category = std::nullopt,
                 std::optional<Uuid> parent = std::nullopt, qint64 seq = 0, bool deleted = false)
    {
        PlanCreateArgs args;
        args.desc = zmk::toJson(desc);
        PlanCreateOptions options;
        options.seq = seq;
        options.parentId = parent;
        options.category = category;
        Plan p = Plan::create(PlanModel::create(args), options);
        p.deleted = deleted;
        return plans().addPlan(p);
    }

    // Reads the row anew on each call. A plan that is not found makes value() throw, so the test
    // fails there instead of comparing an empty plan.
    Plan stored(const Uuid &uuid) { return plans().findPlan(uuid).value(); }
    // The editor starts from the row as it is at this moment, so the plan has to be stored first.
    PlanModelDraftNotifier editorOf(const Uuid &uuid) { return PlanModelDraftNotifier::fromPlan(stored(uuid)); }

    static LinkModel parentLink(const std::optional<Uuid> &parent)
    {
        LinkModel link;
        link.parentId = parent;
        return link;
    }
};

} // namespace

TEST_F(PlanSaveTest, AnUnchangedParentKeepsTheStoredCategoryAlthoughTheFieldChanged)
{
    const Uuid home = category("home"), work = category("work");
    const Uuid parent = addPlan("parent", home);
    const Uuid sub = addPlan("sub", home, parent);
    PlanModelDraftNotifier editor = editorOf(sub);
    // The category is changed while the parent stays the same. For a sub-plan the stored category
    // wins, so work must not reach the row, yet the save goes through and the new text does.
    editor.setCategory(work);
    editor.setDescText("edited");
    savePlanEdits(*m_db, editor);
    EXPECT_EQ(stored(sub).category, home);
    EXPECT_EQ(stored(sub).model.descText(), "edited");
}

TEST_F(PlanSaveTest, ANewParentMovesThePlanIntoItsCategoryAndAVanishedOneDropsBoth)
{
    const Uuid home = category("home"), work = category("work");
    const Uuid newParent = addPlan("new parent", work);
    const Uuid plan = addPlan("plan", home);
    PlanModelDraftNotifier editor = editorOf(plan);
    editor.setLink(parentLink(newParent));
    savePlanEdits(*m_db, editor);
    // Nobody set a category in this editor. The move from home to work comes from the new parent's
    // own category.
    EXPECT_EQ(stored(plan).category, work);
    EXPECT_EQ(stored(plan).link.parentId, newParent);

    const Uuid gone = addPlan("gone", work);
    const Uuid other = addPlan("other", home);
    PlanModelDraftNotifier second = editorOf(other);
    LinkModel link = parentLink(gone);
    // The link gets a second, unrelated part, so that the save can be seen to drop the parent
    // alone and not the whole link.
    link.progressId = id('g');
    link.pgReason = PgReason::planned;
    second.setLink(link);
    // Deleting comes after setLink, so the editor still names a parent whose row is gone by the
    // time of the save.
    plans().deletePlanForever(gone);
    savePlanEdits(*m_db, second);
    EXPECT_EQ(stored(other).link.parentId, std::nullopt);
    // The plan was in home before, so an empty category shows that it is cleared along with the
    // parent and does not fall back to the old one.
    EXPECT_EQ(stored(other).category, std::nullopt);
    EXPECT_EQ(stored(other).link.progressId, id('g'));
}

TEST_F(PlanSaveTest, ACategoryChangeMovesEveryDirectSubPlanButNoGrandchild)
{
    const Uuid home = category("home"), work = category("work");
    const Uuid top = addPlan("top", home);
    const Uuid live = addPlan("live", home, top);
    // A direct sub-plan in the trash is still a sub-plan and has to follow the category like the
    // live one.
    const Uuid trashed = addPlan("trashed", home, top, 0, true);
    const Uuid grandchild = addPlan("grandchild", home, live);
    PlanModelDraftNotifier editor = editorOf(top);
    editor.setCategory(work);
    savePlanEdits(*m_db, editor);
    EXPECT_EQ(stored(top).category, work);
    EXPECT_EQ(stored(live).category, work);
    EXPECT_EQ(stored(trashed).category, work);
    // The move goes one level down: the grandchild stays in home although its parent is now in
    // work.
    EXPECT_EQ(stored(grandchild).category, home);
}

TEST_F(PlanSaveTest, AFailureHalfWayThroughTheSubPlansLeavesEveryRowAsItWas)
{
    const Uuid home = category("home"), work = category("work");
    const Uuid top = addPlan("top", home);
    // The two sub-plans get seq 1 and 2 so that the trigger below can single out the second by its
    // number; top has 0 and first has 1, and both may be written.
    const Uuid first = addPlan("first", home, top, 1);
    const Uuid second = addPlan("second", home, top, 2);
    // The second sub-plan's row refuses any write.
    m_db->runStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON plan_infos WHEN old.seq = 2 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    PlanModelDraftNotifier editor = editorOf(top);
    editor.setCategory(work);
    editor.setDescText("edited");
    EXPECT_ANY_THROW(savePlanEdits(*m_db, editor));
    // In SQLite, RAISE(ABORT) undoes only the statement that failed. Rows written before it return
    // to their old state only if the save holds all its writes in one transaction and rolls that
    // back, which is what these four checks prove.
    EXPECT_EQ(stored(top).category, home);
    EXPECT_EQ(stored(top).model.descText(), "top");
    EXPECT_EQ(stored(first).category, home);
    EXPECT_EQ(stored(second).category, home);
}

TEST_F(PlanSaveTest, ACopyIsStoredTwoAfterTheOriginalUnderANewUuidAndRefusedAtTheLimit)
{
    const Uuid home = category("home");
    const Uuid original = addPlan("original", home, std::nullopt, 2048);
    PlanModelDraftNotifier editor = editorOf(original);
    // Copying alone stores nothing; the row appears with savePlanCopy, which returns the uuid it
    // was stored under.
    const PlanModelDraftNotifier copy = PlanModelDraftNotifier::copyOf(editor);
    const Uuid added = savePlanCopy(*m_db, copy);
    EXPECT_NE(added, original);
    // The copy sits at the original's seq plus two: 2048 + 2 = 2050. The original keeps its
    // number, as checked below.
    EXPECT_EQ(stored(added).seq, 2050);
    EXPECT_EQ(stored(added).category, home);
    EXPECT_EQ(stored(added).model.descText(), "original");
    EXPECT_EQ(stored(original).seq, 2048);

    // The original and its copy already count, so the loop adds fillers until the live plans are
    // exactly at the limit.
    while (plans().countLivePlans() < kPlanLimit)
        addPlan("filler");
    // The draft of a copy counts as a new plan for savePlanEdits too, so it meets the limit. The
    // count checked next shows that the refusal came without a row being added.
    EXPECT_THROW(savePlanEdits(*m_db, copy), PlanLimitExceededException);
    EXPECT_EQ(plans().countLivePlans(), kPlanLimit);
}

TEST_F(PlanSaveTest, APlanNamingItselfAsParentIsNotWritten)
{
    const Uuid plan = addPlan("plan");
    Plan edited = stored(plan);
    // The text is changed together with the parent, so that a write which merely dropped the bad
    // parent would show up in the description.
    edited.model.desc = zmk::toJson(QStringLiteral("edited"));
    edited.link.parentId = plan;
    // A self-parent is answered with false, not with an exception, and the whole plan is left
    // unwritten.
    EXPECT_FALSE(storePlanUnlessSelfParent(*m_db, edited));
    EXPECT_EQ(stored(plan).model.descText(), "plan");
    EXPECT_EQ(stored(plan).link.parentId, std::nullopt);
}

TEST_F(PlanSaveTest, APlanWhoseDefinitionCouldNotBeReadIsRefusedAndKeepsItsText)
{
    const Uuid plan = addPlan("plan");
    // The SQL goes past the repository to put text into the row that is no JSON. The condition on
    // seq 0 finds the plan because addPlan uses 0 by default.
    m_db->runStatement(QStringLiteral("UPDATE plan_infos SET json = '{broken' WHERE seq = 0"));
    PlanModelDraftNotifier editor = editorOf(plan);
    // Loading such a row does not throw; the plan arrives marked as unreadable. Without that mark
    // the rest of the test would check nothing, hence the ASSERT.
    ASSERT_TRUE(editor.plan().isUnreadable());
    editor.setDescText("edited");
    EXPECT_EQ(editor.errors(), QStringList{unreadablePlanProblem()});
    // The edit put a readable description into the draft, but saving it would overwrite a
    // definition nobody could read, so the save throws.
    EXPECT_THROW(savePlanEdits(*m_db, editor), StateError);
    // The column is read directly, past the plan reader, so the broken text is compared character
    // for character.
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT json FROM plan_infos")).first().read<QString>("json"), "{broken");
}
