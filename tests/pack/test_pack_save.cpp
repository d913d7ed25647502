// Saving the plan pack editor on a real database file: a new pack is added and keeps its uuid, an existing one is
// updated and every category made from it re-installed; a refresh that fails keeps the pack stored and a second
// save retries it.

#include "database/db_fixture.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "database/plan_rows.h"
#include "database/row_filters.h"
#include "pack/pack_categories.h"
#include "pack/pack_save.h"
#include "pack/pack_store.h"
#include "support/record_printing.h"

using namespace zmk;
using namespace zmk::db;

namespace {

// The id also goes into the text, so walk(2) is "Walk 2" and has the path "#2" under its pack's
// version.
PlanTemplate walk(qint64 id)
{
    return PlanTemplate{Json{{"id", id},
                             {"desc", "Walk " + std::to_string(id)},
                             {"trigger", Json::array({Json{{"pattern", "DateRP"}, {"every", Json::array({"day"})}}})}}};
}

} // namespace

class PackSave : public DatabaseTest
{
protected:
    // Goes through addPlanPack and reads the pack back, so a test starts with the uuid and seq
    // that were stored, not with the unsaved value.
    PlanPack storedPack(const QList<qint64> &ids)
    {
        PlanPackModel model = newPlanPackModel(QStringLiteral("Walks"));
        model.packageVersion = QStringLiteral("1.0");
        for (const qint64 id : ids)
            model.plans << walk(id);
        const Uuid uuid = addPlanPack(*m_db, newPlanPack(model, true));
        return *findPlanPack(*m_db, uuid);
    }
    Uuid categoryOf(const PlanPack &pack)
    {
        return createCategory(*m_db, QStringLiteral("c"), pack, true);
    }
    // Trashed rows are skipped, so a plan that a refresh took out does not count. The selection
    // asks for no order, hence the sort. Duplicates stay in the list, so a plan installed twice
    // would show.
    QStringList livePaths(const Uuid &category)
    {
        QStringList paths;
        for (const PlanInfo &row :
             m_db->selectRows<PlanInfo>(Where::equals(QStringLiteral("category"), category.toBytes())))
            if (!row.deleted)
                paths << row.packPlanPath;
        paths.sort();
        return paths;
    }
    // Counts the live plans first, so those already installed by a category take part of n: with
    // one installed, n - 1 are added. Nothing is created when n is already reached.
    void fillPlansUpTo(int n)
    {
        QList<Plan> batch;
        for (int i = PlanRepository::of(*m_db).countLivePlans(); i < n; ++i)
            batch << Plan::create(PlanModel::create());
        PlanRepository::of(*m_db).addPlans(batch);
    }
};

TEST_F(PackSave, SavingAPackReinstallsEveryCategoryMadeFromIt)
{
    const PlanPack pack = storedPack({1, 2});
    const Uuid first = categoryOf(pack);
    const Uuid second = categoryOf(pack);
    const Uuid other = categoryOf(storedPack({1}));
    const QStringList otherBefore = livePaths(other);

    PlanPackDraftNotifier draft(pack);
    draft.addPlan();
    PlanPackModel next = draft.draft();
    next.packageVersion = QStringLiteral("1.1");
    // Index 2 is the plan addPlan has just put after the two stored ones. The test gives it no id,
    // and the expected path "1.1#3" shows that it gets 3.
    next.plans[2].json["desc"] = "Run";
    draft.setDraft(next);
    EXPECT_EQ(savePlanPackEdits(*m_db, draft), *pack.uuid);

    const QStringList expected = {QStringLiteral("1.1#1"), QStringLiteral("1.1#2"), QStringLiteral("1.1#3")};
    EXPECT_EQ(livePaths(first), expected);
    EXPECT_EQ(livePaths(second), expected);
    // This category comes from another pack with the same name and the same plan id 1, so a
    // refresh that matched on either would change it.
    EXPECT_EQ(livePaths(other), otherBefore);
    const PlanPack saved = *findPlanPack(*m_db, *pack.uuid);
    EXPECT_EQ(saved.model.plans.size(), 3);
    EXPECT_EQ(saved.seq, pack.seq);
}

TEST_F(PackSave, ANewPackIsAddedOnceAndTouchesNoCategory)
{
    const PlanPack bound = storedPack({1});
    const Uuid category = categoryOf(bound);
    const QStringList before = livePaths(category);

    PlanPackDraftNotifier draft(newPlanPack(newPlanPackModel(QStringLiteral("Fresh")), true));
    draft.replacePlan(draft.addPlan(), walk(1));
    const Uuid uuid = savePlanPackEdits(*m_db, draft);
    // The save hands the uuid to the draft. The second save below depends on that to update the
    // pack instead of adding another.
    EXPECT_EQ(draft.uuid(), uuid);
    EXPECT_GT(draft.pack().seq, bound.seq);
    EXPECT_EQ(livePaths(category), before);

    // A second save of the same editor updates that pack.
    draft.setName(QStringLiteral("Fresher"));
    EXPECT_EQ(savePlanPackEdits(*m_db, draft), uuid);
    // The two are the bound pack and the fresh one; a third would mean that the second save
    // inserted again.
    EXPECT_EQ(PlanPackRepository::of(*m_db).listPacks(true).size(), 2);
    EXPECT_EQ(findPlanPack(*m_db, uuid)->model.name, QStringLiteral("Fresher"));
}

TEST_F(PackSave, AFailedRefreshKeepsThePackStoredAndASecondSaveRetries)
{
    const PlanPack pack = storedPack({1});
    const Uuid category = categoryOf(pack);
    // Must follow categoryOf, which needs room for its own plan. The table is then exactly full,
    // and the one plan added below goes over the limit.
    fillPlansUpTo(kPlanLimit);

    PlanPackDraftNotifier draft(pack);
    draft.replacePlan(draft.addPlan(), walk(2));
    EXPECT_THROW(savePlanPackEdits(*m_db, draft), PlanLimitExceededException);
    EXPECT_EQ(findPlanPack(*m_db, *pack.uuid)->model.plans.size(), 2) << "the pack is stored";
    EXPECT_EQ(livePaths(category), QStringList{QStringLiteral("1.0#1")});
    EXPECT_TRUE(draft.isDirty()) << "the editor can save again";

    // Room is made: the same save now installs the new plan.
    const QList<Plan> loose = PlanRepository::of(*m_db).plansOfCategory(std::nullopt);
    // Plans without a category are the filler ones, so the category's own plan stays. Deleting one
    // frees the single place that "1.0#2" needs.
    PlanRepository::of(*m_db).deletePlanForever(loose.last().uuid);
    EXPECT_EQ(savePlanPackEdits(*m_db, draft), *pack.uuid);
    EXPECT_EQ(livePaths(category), (QStringList{QStringLiteral("1.0#1"), QStringLiteral("1.0#2")}));
}
