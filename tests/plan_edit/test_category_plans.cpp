/*
 * Tests which plans of a category are shown, how the footer counts them and when the list may be
 * reordered. Plans are built from single letters that serve as both description and identity, so
 * parent links and results can be written as short strings.
 */
#include "plan_edit/category_plans.h"
#include "platform/json.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// The letter fills all 16 bytes of the uuid, so a parent of 'a' points at the plan that plan('a')
// builds, without that plan being at hand.
Plan plan(char id, const std::optional<char> &parent = std::nullopt, bool hidden = false)
{
    PlanCreateArgs args;
    args.desc = toJson(QString(QLatin1Char(id)));
    PlanModel model = PlanModel::create(args);
    if (hidden) {
        StyleModel style;
        style.hide = true;
        model.style = style;
    }
    Plan p = Plan::create(model);
    p.uuid = Uuid::fromBytes(QByteArray(16, id));
    if (parent)
        p.link.parentId = Uuid::fromBytes(QByteArray(16, *parent));
    return p;
}

// Fills the loaded sub-plans only; the parent link on each sub-plan comes from plan(). The counts
// depend on these two being separate.
Plan withSubs(Plan parent, const QList<Plan> &subs)
{
    parent.subs = subs;
    return parent;
}

// Joins the one-letter descriptions, so one comparison covers both membership and order.
QString descs(const QList<Plan> &plans)
{
    QString out;
    for (const Plan &p : plans)
        out += p.model.descText();
    return out;
}

} // namespace

TEST(CategoryPlans, HiddenPlansAreLeftOutUnlessTheFilterShowsThem)
{
    const QList<Plan> plans{plan('a'), plan('b', std::nullopt, true), plan('c')};
    SearchModel filter;
    EXPECT_EQ(descs(visibleCategoryPlans(plans, filter)), "ac");
    filter.showHidden = true;
    EXPECT_EQ(descs(visibleCategoryPlans(plans, filter)), "abc");
}

TEST(CategoryPlans, TheFooterCountsEveryGivenPlanAndTheLoadedSubPlans)
{
    struct Case
    {
        const char *what;
        QList<Plan> plans;
        qsizetype plans_, topLevel, subPlans;
    };
    const Plan x = plan('x', 'a'), y = plan('y', 'a'), z = plan('z', 'b');
    // Sub-plans are counted from what the parents have loaded, not from the given list. With a, x,
    // y, b, z given, the counts are 5 plans, 2 top-level and 3 sub-plans; with only a and b given
    // they are 2, 2 and 3. The hidden plan c still counts.
    const Case cases[] = {
        {"three plans without sub-plans", {plan('a'), plan('b'), plan('c', std::nullopt, true)}, 3, 3, 0},
        {"two parents given with their three sub-plans",
         {withSubs(plan('a'), {x, y}), x, y, withSubs(plan('b'), {z}), z}, 5, 2, 3},
        {"sub-plans loaded but filtered out", {withSubs(plan('a'), {x, y}), withSubs(plan('b'), {z})}, 2, 2, 3},
        {"nothing", {}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CategoryPlanCounts counts = countCategoryPlans(c.plans);
        EXPECT_EQ(counts.plans, c.plans_);
        EXPECT_EQ(counts.topLevel, c.topLevel);
        EXPECT_EQ(counts.subPlans, c.subPlans);
    }
}

TEST(CategoryPlans, OnlyTheFullListWithoutAQueryIsReorderable)
{
    SearchModel filter;
    EXPECT_TRUE(categoryPlansReorderable(false, filter));
    EXPECT_FALSE(categoryPlansReorderable(true, filter));
    filter.includeDeleted = true; // active, but no query
    EXPECT_TRUE(categoryPlansReorderable(false, filter));
    filter.keyword = QStringLiteral("walk");
    EXPECT_FALSE(categoryPlansReorderable(false, filter));
}
