#include "catalogue_fixture.h"

#include "database/plan_repository.h"

using namespace zmk;
using namespace zmk::testing;

namespace {

class PlanTagsTest : public CatalogueTest
{
protected:
    Uuid addPlan(const char *desc, const QStringList &tags)
    {
        return db::PlanRepository::of(*m_db).addPlan(
            Plan::create(PlanModel::create({.desc = toJson(QString::fromLatin1(desc)), .tag = tags})));
    }
    QStringList tags() { return scope().read(planTagsProvider).requireValue(); }
};

} // namespace

TEST_F(PlanTagsTest, TheDistinctTagsOfTheLivePlansInTextOrder)
{
    EXPECT_TRUE(tags().isEmpty());
    addPlan("Run", {"sport", "Morning"});
    const Uuid swim = addPlan("Swim", {"sport", "water"});
    const Uuid old = addPlan("Old", {"archive"});
    db::PlanRepository::of(*m_db).deletePlans({old});
    QList<QStringList> seen;
    auto sub = scope().listen(
        planTagsProvider, [&](const AsyncValue<QStringList> &v) { seen << v.requireValue(); }, true);
    // Upper-case letters sort before lower-case ones: a plain comparison of the texts.
    EXPECT_EQ(tags(), (QStringList{"Morning", "sport", "water"}));

    // A tag just given to one plan is offered at once, without anybody invalidating the list.
    Plan plan = *db::PlanRepository::of(*m_db).findPlan(swim);
    plan.model.tag = {"sport", "lake"};
    db::PlanRepository::of(*m_db).updatePlan(plan);
    EXPECT_EQ(tags(), (QStringList{"Morning", "lake", "sport"}));
    // A plan back from the trash brings its tags back.
    db::PlanRepository::of(*m_db).restorePlan(old);
    EXPECT_EQ(tags(), (QStringList{"Morning", "archive", "lake", "sport"}));
    // A change that leaves the tags as they were tells nobody.
    const qsizetype told = seen.size();
    plan.model.comment = QStringLiteral("changed");
    db::PlanRepository::of(*m_db).updatePlan(plan);
    EXPECT_EQ(seen.size(), told);
}
