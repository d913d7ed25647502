/*
 * Checks the edits that a plan draft offers for tags, excepts, triggers, start time, time taken,
 * category and link. The tests build a holder from a plan, edit through its methods and read the
 * result back from the draft. `Told` counts the notifications, which shows that an edit without
 * effect stays silent. Several tests also compare the draft with the plan it started from, as that
 * decides whether there are changes to save.
 */
#include "plan/plan_copy.h"

#include "trigger_fixtures.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::js;
using zmk::test::trig;

namespace {

Plan storedPlan(const char *modelJson)
{
    Plan p = Plan::create(PlanModel::fromJson(js(modelJson)));
    p.uuid = Uuid::randomV4();
    return p;
}

// The tag "a" is there twice on purpose, so that a removal can be seen to take both. The single
// except lets the tests reach the state without a list.
Plan plainPlan()
{
    return storedPlan(R"({"desc":"Read","trigger":[],"tag":["a","b","a"],"off":false,"except":["x"]})");
}

// Counts the notifications of a holder.
struct Told
{
    // The listener holds this object's address, so it has to stay in place for as long as the
    // holder is edited.
    explicit Told(PlanModelDraftNotifier &holder)
    {
        holder.addListener([this](const PlanModel &) { ++count; });
    }
    int count = 0;
};

} // namespace

TEST(PlanDraft, TagsAndExcepts)
{
    PlanModelDraftNotifier holder = PlanModelDraftNotifier::fromPlan(plainPlan());
    Told told(holder);
    // A tag that is there already changes nothing and tells nobody.
    holder.addTag("b");
    EXPECT_EQ(told.count, 0);
    holder.addTag("c");
    EXPECT_EQ(holder.tags(), (QStringList{"a", "b", "a", "c"}));
    // Every equal tag goes; the last one leaves an empty list.
    holder.removeTag("a");
    EXPECT_EQ(holder.tags(), (QStringList{"b", "c"}));
    holder.removeTag("b");
    holder.removeTag("c");
    EXPECT_EQ(holder.draft().tag, QStringList());
    // One notification for adding "c" and three for removing "a", "b" and "c". Removing "a" took
    // two entries but told its listeners once.
    EXPECT_EQ(told.count, 4);

    holder.addExcept("x");
    EXPECT_EQ(told.count, 4);
    holder.addExcept("y");
    EXPECT_EQ(holder.exceptList(), (QStringList{"x", "y"}));
    holder.removeExcept("x");
    holder.removeExcept("y");
    // The last except leaves no list at all.
    EXPECT_EQ(holder.draft().except, std::nullopt);
    EXPECT_EQ(holder.exceptList(), QStringList());
    holder.addExcept("z");
    EXPECT_EQ(holder.draft().except, QStringList{"z"});
}

TEST(PlanDraft, EditsNeverChangeADraftHandedOut)
{
    PlanModelDraftNotifier holder = PlanModelDraftNotifier::fromPlan(plainPlan());
    // A copy, but its Qt lists may share their data with the draft until one side changes. The
    // checks at the end would catch an edit that wrote into shared data.
    const PlanModel before = holder.draft();
    holder.addTrigger(trig(R"({"pattern":"DateRP","every":["day"]})"));
    holder.addTrigger(trig(R"({"pattern":"DependP","if":"x"})"));
    // The new trigger takes the place of the old one, so the order of the list stays the same.
    holder.replaceTriggerAt(0, trig(R"({"pattern":"AdvancedRP","every":"2day"})"));
    EXPECT_EQ(holder.triggers(),
              (QList<TriggerModel>{trig(R"({"pattern":"AdvancedRP","every":"2day"})"), trig(R"({"pattern":"DependP","if":"x"})")}));
    holder.removeTriggerAt(0);
    EXPECT_EQ(holder.triggers(), (QList<TriggerModel>{trig(R"({"pattern":"DependP","if":"x"})")}));
    // An index outside the list changes nothing.
    holder.removeTriggerAt(5);
    holder.replaceTriggerAt(-1, trig(R"({"pattern":"DependP","if":"y"})"));
    EXPECT_EQ(holder.triggers().size(), 1);
    EXPECT_TRUE(before.trigger.isEmpty());
    // The starting model must not move with the edits, since changes are judged against it.
    EXPECT_EQ(before, holder.initial());
}

TEST(PlanDraft, StartTimeMatchAndTimeTaken)
{
    PlanModelDraftNotifier holder = PlanModelDraftNotifier::fromPlan(plainPlan());
    EXPECT_EQ(holder.match(), "any");
    holder.setMatch("all");
    EXPECT_EQ(holder.match(), "all");

    holder.setAt("  08:30 ");
    EXPECT_EQ(holder.draft().at, "08:30");
    // An empty start time is kept as an empty text and is not the same as none, which takes a
    // nullopt.
    holder.setAt("");
    EXPECT_EQ(holder.draft().at, "");
    holder.setAt(std::nullopt);
    EXPECT_EQ(holder.draft().at, std::nullopt);

    Told told(holder);
    // Clearing the time taken of a draft without a style creates none.
    holder.setTimeTaken(std::nullopt);
    EXPECT_EQ(holder.draft().style, std::nullopt);
    EXPECT_EQ(told.count, 0);
    // Setting a time creates the missing style with just this field filled.
    holder.setTimeTaken(std::chrono::minutes(30));
    StyleModel onlyTimeTaken;
    onlyTimeTaken.timeTaken = std::chrono::minutes(30);
    EXPECT_EQ(holder.draft().style, onlyTimeTaken);
    EXPECT_EQ(holder.timeTaken(), std::chrono::minutes(30));

    PlanModelDraftNotifier styled = PlanModelDraftNotifier::fromPlan(storedPlan(
        R"({"desc":"Read","trigger":[],"tag":[],"off":false,"style":{"time_taken":"0:10:00","reminder":true}})"));
    // Clearing removes the time alone. The reminder keeps the style in being.
    styled.setTimeTaken(std::nullopt);
    StyleModel onlyReminder;
    onlyReminder.reminder = true;
    EXPECT_EQ(styled.draft().style, onlyReminder);
    EXPECT_EQ(styled.timeTaken(), std::nullopt);
}

TEST(PlanDraft, ChangedByTheCategoryOrTheLinkAlone)
{
    Plan plan = plainPlan();
    plan.category = Uuid::randomV4();
    PlanModelDraftNotifier holder = PlanModelDraftNotifier::fromPlan(plan);
    Told told(holder);
    EXPECT_FALSE(holder.hasChanges());
    EXPECT_FALSE(holder.categoryChanged());

    holder.setCategory(std::nullopt);
    EXPECT_TRUE(holder.categoryChanged());
    EXPECT_TRUE(holder.hasChanges());
    EXPECT_EQ(told.count, 1);
    // Going back to the first category is an edit like any other and notifies, yet it leaves no
    // changes.
    holder.setCategory(plan.category);
    EXPECT_FALSE(holder.hasChanges());
    EXPECT_EQ(told.count, 2);

    // A changed link counts as a change of the draft but not of its category, so the two questions
    // have to be asked separately.
    LinkModel link = plan.link;
    link.progressId = Uuid::randomV4();
    link.pgReason = PgReason::planned;
    holder.setLink(link);
    EXPECT_TRUE(holder.hasChanges());
    EXPECT_FALSE(holder.categoryChanged());
    holder.setLink(plan.link);
    EXPECT_FALSE(holder.hasChanges());

    // The zero id is no category.
    Plan uncategorised = plainPlan();
    uncategorised.category = std::nullopt;
    PlanModelDraftNotifier other = PlanModelDraftNotifier::fromPlan(uncategorised);
    other.setCategory(Uuid());
    EXPECT_FALSE(other.categoryChanged());
}

TEST(PlanDraft, ErrorsAreThoseOfTheDefinition)
{
    PlanModelDraftNotifier holder = PlanModelDraftNotifier::fromPlan(plainPlan());
    EXPECT_EQ(holder.errors(), QStringList());
    // An invalid value is let into the draft and reported by `errors`, not refused on entry.
    holder.addTag("");
    holder.addTrigger(trig(R"({"pattern":"DependP","if":""})"));
    // The message counts triggers from 1: the only trigger, at index 0, is reported as trigger[1].
    EXPECT_EQ(holder.errors(), (QStringList{"tag elements cannot be empty", R"(trigger[1]: "if" must not be an empty string)"}));
    EXPECT_EQ(holder.currentDescText(), "Read");
}
