/*
 * Tests how plans linked to a progress account are listed, summed and nested. The first test goes
 * through the repository and its database, the second calls the pure helpers on a list in memory,
 * and the third listens to the provider that delivers the list with sub-plans attached. Plans are
 * built by one helper and compared by their descriptions, so expected results read as lists of
 * names.
 */
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "platform/reactive/provider.h"
#include "progress/progress_providers.h"
#include "progress/related_plans.h"
#include "progress_fixture.h"
#include "state/providers.h"
#include "support/wait.h"

using namespace zmk;
using namespace std::chrono;

namespace {

// Builds a plan that has not been stored yet. A minimal daily-repeating model is parsed from JSON
// and then given the description, so the tests state just what they vary.
Plan plan(const QString &desc, qint64 seq, std::optional<Uuid> progress, std::optional<minutes> taken = std::nullopt,
          PgReason reason = PgReason::planned, std::optional<Uuid> category = std::nullopt, bool hidden = false)
{
    PlanModel model = PlanModel::fromJson(
        parseJson(QStringLiteral(R"({"desc":"","trigger":[{"pattern":"DateRP","every":"day"}],"tag":[],"off":false})")));
    model.desc = toJson(desc);
    // A style is attached only when a time or the hidden flag is asked for, so a plan with neither
    // also covers the case of no style at all.
    if (taken || hidden) {
        StyleModel style;
        if (taken)
            style.timeTaken = *taken;
        if (hidden)
            style.hide = true;
        model.style = style;
    }
    return Plan::create(model, PlanCreateOptions{.seq = seq, .progressId = progress, .pgReason = reason,
                                                 .category = category});
}

QStringList descs(const QList<Plan> &plans)
{
    QStringList out;
    // The temporary std::string lives until the end of the statement, long enough for the list to
    // take its own QString copy.
    for (const Plan &p : plans)
        out << p.model.desc.get<std::string>().c_str();
    return out;
}

} // namespace

class RelatedPlansTest : public ProgressTest
{};

TEST_F(RelatedPlansTest, PlansOfProgressListsLiveLinkedPlansInThePlanListsOrder)
{
    const ProgressDebtModel account = addAccount("Reading");
    const ProgressDebtModel other = addAccount("Running");
    db::PlanCategoryRepository categories(*m_db);
    PlanCatg late;
    late.name = "Late";
    late.seq = 20;
    PlanCatg early;
    early.name = "Early";
    early.seq = 10;
    const Uuid lateId = categories.insertCategory(late);
    const Uuid earlyId = categories.insertCategory(early);

    db::PlanRepository plans(*m_db);
    // The plans' own seq values run against the expected order: by seq alone it would be late (1),
    // none (50), early (90). The category's seq decides first, 10 before 20, and plans without a
    // category lead.
    plans.addPlan(plan("late category", 1, account.uuid, std::nullopt, PgReason::planned, lateId));
    plans.addPlan(plan("no category", 50, account.uuid));
    plans.addPlan(plan("early category", 90, account.uuid, std::nullopt, PgReason::planned, earlyId));
    // This plan is linked to the account, so its absence from the result comes from the deletion
    // alone.
    const Uuid gone = plans.addPlan(plan("deleted", 2, account.uuid));
    plans.deletePlans({gone});
    plans.addPlan(plan("other account", 3, other.uuid));
    plans.addPlan(plan("unlinked", 4, std::nullopt));

    EXPECT_EQ(descs(plans.plansOfProgress(account.uuid)),
              (QStringList{"no category", "early category", "late category"}));
    EXPECT_EQ(descs(plans.plansOfProgress(other.uuid)), QStringList{"other account"});
}

TEST_F(RelatedPlansTest, TotalsSplitByReasonAndCountHiddenPlans)
{
    // No account with this id is stored; the helpers work on the list they are given.
    const Uuid id = Uuid::randomV4();
    const QList<Plan> linked{
        plan("shown", 1, id, minutes(30)),
        plan("hidden", 2, id, minutes(15), PgReason::planned, std::nullopt, true),
        plan("proposed", 3, id, minutes(10), PgReason::proposed),
        plan("no time", 4, id),
    };
    // Hidden plans still count: planned is 30 + 15 = 45 minutes, the plan without a time adds 0,
    // and with the proposed 10 the total is 55.
    const PlanTimeTotals totals = planTimeTotals(linked);
    EXPECT_EQ(totals.planned, Duration(minutes(45)));
    EXPECT_EQ(totals.proposed, Duration(minutes(10)));
    EXPECT_EQ(totalPlanTime(linked), Duration(minutes(55)));
    EXPECT_EQ(planTimeOf(linked[3]), Duration(0));

    EXPECT_EQ(descs(shownPlans(linked, false)), (QStringList{"shown", "proposed", "no time"}));
    EXPECT_EQ(shownPlans(linked, true).size(), 4);
    EXPECT_TRUE(shownPlans({linked[1]}, false).isEmpty());
}

TEST_F(RelatedPlansTest, TheProvidersListNestsSubPlansUnderTheirParents)
{
    const ProgressDebtModel account = addAccount("Reading");
    db::PlanRepository plans(*m_db);
    // The parent is stored first because its id is needed for the sub-plan's link.
    const Uuid parent = plans.addPlan(plan("parent", 1, account.uuid));
    Plan sub = plan("sub", 2, account.uuid, minutes(20));
    sub.link.parentId = parent;
    plans.addPlan(sub);

    // The overrides make the provider read the fixture's database and keep preferences in memory.
    ProviderContainer scope(ContainerOptions{
        .overrides = {appDatabaseProvider.overrideWithValue(m_db.get()),
                      sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>())}});
    // Declared before the subscription, whose callback writes to both by reference, so they
    // outlive it.
    QList<Plan> shown;
    bool loaded = false;
    const auto subscription = scope.listen(
        plansOfProgressProvider(account.uuid),
        [&](const AsyncValue<QList<Plan>> &value) {
            // There is no list to take until a value has arrived, and the separate flag tells an
            // empty list from one that has not come yet.
            if (const QList<Plan> *list = value.valueOrNull()) {
                shown = *list;
                loaded = true;
            }
        },
        true);
    ASSERT_TRUE(test::spinUntil([&] { return loaded; }));
    // The sub-plan stays in the list and is also the parent's sub.
    EXPECT_EQ(descs(shown), (QStringList{"parent", "sub"}));
    // Stops the test here if the parent has no subs, since the next line dereferences them.
    ASSERT_TRUE(shown[0].subs.has_value());
    EXPECT_EQ(descs(*shown[0].subs), QStringList{"sub"});
    EXPECT_EQ(shown[0].numberOfSubs, std::optional<qint64>(1));
    EXPECT_FALSE(shown[1].subs.has_value());
}
