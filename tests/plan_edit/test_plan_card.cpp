// The plan card: its title, its one-line trigger summary, its colours and slide actions, and the card's "Copy" on a
// real database file.
#include "plan_edit/plan_card.h"

#include "database/db_fixture.h"
#include "database/plan_repository.h"
#include "model/date_helpers.h"
#include "plan_edit/trigger_sentence.h"
#include "platform/errors.h"
#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;
using zmk::test::trig;

namespace {

// All plans built here share one id, so nothing in these tests may tell a plan from its sub-plans
// by id. The copy tests below create the plans they store without this helper.
Plan planOf(PlanModel model, std::optional<Uuid> parent = std::nullopt)
{
    Plan p = Plan::create(std::move(model));
    p.uuid = idOf(20);
    p.link.parentId = parent;
    return p;
}

PlanModel modelWith(const QString &desc, QList<TriggerModel> triggers = {})
{
    PlanModel m = PlanModel::create({.desc = toJson(desc)});
    m.trigger = std::move(triggers);
    return m;
}

// The sentences of the lists, in English on a fixed day.
QString sentence(const TriggerModel &trigger)
{
    // Built on the first call and reused by later ones, as the names depend on the language and
    // not on the trigger.
    static const DateLocaleNames names = buildDateLocaleNames(QStringLiteral("en"));
    // The fixed day keeps a sentence that depends on the current date the same whenever the tests
    // run.
    return readableTriggerText(trigger, SentenceLanguage::english, names, CivilDate{2024, 3, 7});
}

const char *const daily = R"({"pattern":"DateRP","every":["day"]})";
const char *const everyThreeDays = R"({"pattern":"AdvancedRP","every":"3day"})";

} // namespace

// Off comes first, then a sleep above zero, then the plan's own triggers, and then the cases
// without a trigger. The except list is appended to whichever of these was chosen.
TEST(PlanCardSummary, TheFirstRuleThatAppliesThenTheExceptList)
{
    struct Case
    {
        const char *name;
        // Changes the common starting plan, which has a single daily trigger. A row that changes
        // nothing therefore expects "every day".
        std::function<void(Plan &)> arrange;
        QString expected;
    };
    const Uuid parent = idOf(1);
    const Case cases[] = {
        {"off wins over its triggers", [](Plan &p) { p.model.off = true; p.model.sleep = 2; }, "the plan is closed"},
        {"a sleep to skip", [](Plan &p) { p.model.sleep = 3; }, "skip next 3 runs"},
        {"a sleep of zero is no sleep", [](Plan &p) { p.model.sleep = 0; }, "every day"},
        {"one trigger", [](Plan &) {}, "every day"},
        {"several triggers", [](Plan &p) { p.model.trigger << trig(everyThreeDays); }, "every day…"},
        {"no trigger, no parent, no sub-plans", [](Plan &p) { p.model.trigger.clear(); }, "Missing trigger"},
        {"no trigger with listed sub-plans",
         [](Plan &p) {
             // With a trigger left in place the sentence would be "every day", and the sub-plans
             // would never be looked at.
             p.model.trigger.clear();
             p = p.withSubs({planOf(modelWith(QStringLiteral("sub")))});
         },
         "Triggered by sub-plans"},
        {"no trigger with a counted sub-plan",
         [](Plan &p) {
             p.model.trigger.clear();
             // The count alone is enough: a plan whose sub-plans are counted but not listed gives
             // the same sentence.
             p.numberOfSubs = 1;
         },
         "Triggered by sub-plans"},
        {"no trigger under a parent",
         [&](Plan &p) {
             p.model.trigger.clear();
             p.link.parentId = parent;
         },
         "when parent plan is triggered"},
        {"a zero parent id is no parent",
         [](Plan &p) {
             p.model.trigger.clear();
             // A default `Uuid` is the zero id. Taken for a real parent, it would give "when
             // parent plan is triggered" for a plan that nothing triggers.
             p.link.parentId = Uuid();
         },
         "Missing trigger"},
        {"an except list",
         [](Plan &p) { p.model.except = QStringList{QStringLiteral("holiday"), QStringLiteral("sick")}; },
         "every day | Except: holiday, sick"},
        {"an empty except list adds nothing", [](Plan &p) { p.model.except = QStringList(); }, "every day"},
        {"off with an except list",
         [](Plan &p) {
             // Off replaces the trigger sentence but does not hide the except part.
             p.model.off = true;
             p.model.except = QStringList{QStringLiteral("holiday")};
         },
         "the plan is closed | Except: holiday"},
    };
    for (const Case &c : cases) {
        Plan plan = planOf(modelWith(QStringLiteral("Run"), {trig(daily)}));
        c.arrange(plan);
        EXPECT_EQ(planTriggerSummary(plan, sentence), c.expected) << c.name;
    }

    // The mark for further triggers is one of the replaceable texts. The second trigger still adds
    // nothing but this mark to the sentence of the first.
    PlanCardTexts chinese;
    chinese.moreTriggers = QStringLiteral("……");
    Plan two = planOf(modelWith(QStringLiteral("Run"), {trig(daily), trig(everyThreeDays)}));
    EXPECT_EQ(planTriggerSummary(two, sentence, chinese), QStringLiteral("every day……"));
}

TEST(PlanCardTitle, TheSubPlansThatAreNotOffFollowTheDescription)
{
    // Swim sits between the two active sub-plans, so the titles below show that an off sub-plan is
    // skipped and the order of the rest is kept.
    PlanModel offModel = modelWith(QStringLiteral("Swim"));
    offModel.off = true;
    const QList<Plan> subs = {planOf(modelWith(QStringLiteral("Run"))), planOf(offModel),
                              planOf(modelWith(QStringLiteral("Lift")))};
    struct Case
    {
        const char *name;
        Plan plan;
        QString expected;
    };
    // The sub-plans follow a colon, which is the full-width one after CJK text and is left out
    // together with an empty description. A cut at the first line is marked with "…", so
    // "Workout\nwarm up" becomes "Workout…".
    const Case cases[] = {
        {"no sub-plans", planOf(modelWith(QStringLiteral("Workout"))), "Workout"},
        {"sub-plans after the text", planOf(modelWith(QStringLiteral("Workout"))).withSubs(subs),
         "Workout: Run, Lift"},
        {"sub-plans after CJK text", planOf(modelWith(QStringLiteral("锻炼"))).withSubs(subs), "锻炼：Run, Lift"},
        {"an empty text shows only the sub-plans", planOf(modelWith(QString())).withSubs(subs), "Run, Lift"},
        {"a text of several lines shows its first line", planOf(modelWith(QStringLiteral("Workout\nwarm up"))),
         "Workout…"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(planCardTitle(c.plan), c.expected) << c.name;
}

TEST(PlanCardLook, ColoursByLuminanceAndTheActionsOfEachState)
{
    const quint32 surface = 0xFFF0F0F0;
    const quint32 text = 0xFF202020;
    Plan plain = planOf(modelWith(QStringLiteral("Run")));
    EXPECT_EQ(planCardColors(plain, false, surface, text), (PlanCardColors{surface, text, 1}));

    Plan light = plain;
    light.model.style = StyleModel().copyWith([](StyleModel &s) { s.color = 0xFFFFEB3B; });
    // The text colour follows the card's own colour: the light 0xFFFFEB3B gets 0xDE000000, the
    // dark 0xFF1A237E further down gets 0xFFFFFFFF.
    EXPECT_EQ(planCardColors(light, false, surface, text), (PlanCardColors{0xFFFFEB3B, 0xDE000000, 1}));
    // With the flag set, the card's own colour is ignored and the given surface and text colours
    // come back.
    EXPECT_EQ(planCardColors(light, true, surface, text), (PlanCardColors{surface, text, 1}));

    Plan dark = plain;
    dark.model.style = StyleModel().copyWith([](StyleModel &s) { s.color = 0xFF1A237E; });
    // Being off lowers the last value from 1 to 0.5 and leaves both colours as the style gives
    // them.
    dark.model.off = true;
    EXPECT_EQ(planCardColors(dark, false, surface, text), (PlanCardColors{0xFF1A237E, 0xFFFFFFFF, 0.5}));

    EXPECT_EQ(planCardActions(plain, false, false), (QStringList{"delete", "copy"}));
    // The pane factor has to fit the actions: two on a live plan take 0.4, two on a deleted one
    // 0.5, and a single one 0.25.
    EXPECT_DOUBLE_EQ(planCardPaneFactor(plain), 0.4);
    // Either flag alone is enough to take away all the actions.
    EXPECT_TRUE(planCardActions(plain, true, false).isEmpty());
    EXPECT_TRUE(planCardActions(plain, false, true).isEmpty());

    Plan deleted = plain;
    deleted.deleted = true;
    EXPECT_EQ(planCardActions(deleted, false, false), (QStringList{"deleteForever", "restore"}));
    EXPECT_DOUBLE_EQ(planCardPaneFactor(deleted), 0.5);
    // A deleted plan that has this path can be restored but no longer deleted for good.
    deleted.packPlanPath = QStringLiteral("1.0.0#3");
    EXPECT_EQ(planCardActions(deleted, false, false), QStringList{"restore"});
    EXPECT_DOUBLE_EQ(planCardPaneFactor(deleted), 0.25);
}

class PlanCardCopyTest : public DatabaseTest
{
protected:
    // Fetched from the open database at each use, so no test holds a repository of its own.
    db::PlanRepository &plans() { return db::PlanRepository::of(*m_db); }
};

TEST_F(PlanCardCopyTest, TheCopyIsANewPlanMarkedAsACloneOneAfterTheSource)
{
    Plan source = Plan::create(modelWith(QStringLiteral("Stretch"), {trig(daily)}));
    source.seq = 7;
    const Uuid stored = plans().addPlan(source);

    const Uuid copy = clonePlanOnCard(*m_db, stored);
    EXPECT_NE(copy, stored);
    const std::optional<Plan> read = plans().findPlan(copy);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->model.descText(), QStringLiteral("Clone - Stretch"));
    // 7 + 1: the copy takes the position right after its source.
    EXPECT_EQ(read->seq, 8);
    EXPECT_EQ(read->model.trigger, source.model.trigger);
    // Read again from the database to show that the source kept its description while the copy got
    // the "Clone - " prefix.
    EXPECT_EQ(plans().findPlan(stored)->model.descText(), QStringLiteral("Stretch"));
}

TEST_F(PlanCardCopyTest, AGonePlanOrTheLimitStoresNothing)
{
    // Caught by hand because the message is checked too. `FAIL` covers the case where nothing is
    // thrown.
    try {
        clonePlanOnCard(*m_db, idOf(99));
        FAIL() << "a missing plan was copied";
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Plan not found"));
    }

    Uuid last;
    // Adds exactly `kPlanLimit` plans, the last of them still accepted, so that the copy is the
    // first one too many. `last` is an existing plan, which rules out "Plan not found" as the
    // reason for the failure.
    for (int i = 0; i < db::kPlanLimit; ++i)
        last = plans().addPlan(Plan::create(modelWith(QStringLiteral("p"))));
    EXPECT_THROW(clonePlanOnCard(*m_db, last), db::PlanLimitExceededException);
    // The refused copy must not leave a row behind.
    EXPECT_EQ(count(QStringLiteral("plan_infos")), db::kPlanLimit);
}
