/*
 * Checks how the outcome of a day, a PlanState, is written back into the stored plan. Plans and
 * states are built from short JSON texts, then passed through applyDayState for the diff and the
 * deletion flag, and through advanceRotation for the position in a list of descriptions. The last
 * test runs both steps over whole lists with plansUpdatedByDayStates, which pairs plans and states
 * by position and returns the plans that changed.
 */
#include "../model/record_test_helpers.h"
#include "plan/plan.h"
#include "print.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;
using zmk::test::js;

namespace {

// The fixed uuid is enough for single plans; a test that puts several in one list tells them apart
// by setting its own. An empty packPath makes an ordinary plan, a text such as "1.0#2" a pack
// plan.
Plan planOf(const char *definition, const char *packPath = "")
{
    Plan p = Plan::create(PlanModel::fromJson(js(definition)));
    p.uuid = idOf(1);
    p.packPlanPath = QString::fromUtf8(packPath);
    return p;
}

PlanState stateWith(const char *diff, PlanStatus status = PlanStatus::shouldOutput)
{
    PlanState s;
    s.status = status;
    if (diff)
        s.diff = js(diff);
    return s;
}

// Two triggers of different patterns, so that a result taken from the wrong position compares
// unequal. It sets sleep and leaves out max_count, which lets one diff remove a key and add
// another.
const char *kTwoTriggers = R"({"desc":"d","trigger":[{"pattern":"DateRP","every":["Mon"]},
    {"pattern":"AdvancedRP","every":"2w","on":["Mon"]}],"tag":[],"off":false,"sleep":2})";

} // namespace

TEST(DayStates, WhatCountsAsAChange)
{
    struct Case
    {
        PlanState state;
        bool changes;
    };
    // Starting from handled() makes a row differ from a no-change state in one field. A non-zero
    // code, a true needDel and a diff with keys count; the status, a false needDel and an empty
    // diff object do not.
    const auto with = [](auto change) { return PlanState::handled().copyWith(change); };
    const Case cases[] = {
        {PlanState::handled(), false},
        {with([](PlanState &s) { s.code = 3; }), true},
        {with([](PlanState &s) { s.needDel = true; }), true},
        {with([](PlanState &s) { s.needDel = false; }), false},
        {with([](PlanState &s) { s.diff = Json::object(); }), false},
        {with([](PlanState &s) { s.diff = js(R"({"max_count":1})"); }), true},
        {with([](PlanState &s) { s.status = PlanStatus::shouldOutput; }), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.state.hasChanges(), c.changes) << c.state.toString().toStdString();
}

TEST(DayStates, TriggersMergePositionByPosition)
{
    const Plan plan = planOf(kTwoTriggers);
    // "_" keeps the trigger at its position; positions the diff does not list are dropped.
    const Plan kept = plan.applyDayState(stateWith(R"({"trigger":["_"]})"));
    ASSERT_EQ(kept.model.trigger.size(), 1);
    EXPECT_EQ(kept.model.trigger[0], plan.model.trigger[0]);

    // A map without "pattern" takes the pattern of the trigger at its position; null drops one.
    const Plan changed = plan.applyDayState(stateWith(R"({"trigger":[{"every":["Fri"]},null]})"));
    ASSERT_EQ(changed.model.trigger.size(), 1);
    EXPECT_EQ(changed.model.trigger[0], TriggerModel(DateRP{QStringLiteral("DateRP"), {}, QStringList{"Fri"}, {}}));

    // What the engine writes for a used-up "on" date: the other trigger kept, this one with what is left.
    const Plan onceMore = planOf(R"({"desc":"d","trigger":[{"pattern":"DateRP","every":["Mon"]},
        {"pattern":"DateRP","on":["2024-05-01","2024-05-02"]}],"tag":[],"off":false})")
                              .applyDayState(stateWith(R"({"trigger":["_",{"pattern":"DateRP","from":null,
        "every":null,"on":["2024-05-02"]}]})"));
    ASSERT_EQ(onceMore.model.trigger.size(), 2);
    EXPECT_EQ(onceMore.model.trigger[1].on(), QStringList{"2024-05-02"});
}

TEST(DayStates, ADiffChangesTheLastValueOfACheckButNotItsQuestion)
{
    const Plan plan = planOf(R"({"desc":"d","trigger":[{"pattern":"DynCheckP",
        "ask":{"about":"github_release","that":{"repo":"a/b"},"last_value":"v1"}}],"tag":[],"off":false})");
    // The entry has no pattern, so it is merged into the DynCheckP at position 0. Of its ask only
    // last_value gets through: v1 becomes v2, while about and that stay github_release and a/b.
    const Plan next = plan.applyDayState(
        stateWith(R"({"trigger":[{"ask":{"about":"other","that":{"repo":"x/y"},"last_value":"v2"}}]})"));
    ASSERT_EQ(next.model.trigger.size(), 1);
    const DynCheckP *check = next.model.trigger[0].as<DynCheckP>();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->ask, (AskModel{QStringLiteral("github_release"), js(R"({"repo":"a/b"})"), QStringLiteral("v2")}));
}

TEST(DayStates, KeysOfTheDiff)
{
    const Plan plan = planOf(kTwoTriggers);
    // Null removes a key; any other key takes the diff's value.
    const Plan noSleep = plan.applyDayState(stateWith(R"({"sleep":null,"max_count":4})"));
    EXPECT_EQ(noSleep.model.sleep, std::nullopt);
    EXPECT_EQ(noSleep.model.maxCount, 4);
    // Leaving out the trigger key keeps the whole list, whereas a trigger array drops the
    // positions it does not list.
    EXPECT_EQ(noSleep.model.trigger, plan.model.trigger);
    EXPECT_EQ(plan.applyDayState(stateWith(R"({"desc":"new"})")).model.desc, js(R"("new")"));

    // A pack plan's triggers and description live in its pack.
    const Plan pack = planOf(kTwoTriggers, "1.0#2");
    const Plan packNext = pack.applyDayState(stateWith(R"({"desc":"new","trigger":["_"],"max_count":1})"));
    EXPECT_EQ(packNext.model.desc, pack.model.desc);
    EXPECT_EQ(packNext.model.trigger, pack.model.trigger);
    EXPECT_EQ(packNext.model.maxCount, 1);

    // Nothing but the definition and the deleted flag changes.
    EXPECT_EQ(noSleep.copyWith([&](Plan &p) { p.model = plan.model; }), plan);
    // A merge that is no definition fails as the reader does, and nothing is half applied.
    EXPECT_THROW(plan.applyDayState(stateWith(R"({"off":"yes"})")), FormatError);
}

TEST(DayStates, DeletionRequests)
{
    const Plan plan = planOf(kTwoTriggers);
    PlanState del = stateWith(nullptr, PlanStatus::beenHandled);
    del.needDel = true;
    EXPECT_TRUE(plan.applyDayState(del).deleted);
    EXPECT_EQ(plan.applyDayState(del).model, plan.model);
    del.needDel = false;
    EXPECT_FALSE(plan.applyDayState(del).deleted);
    // needDel can set the flag but not clear it: a plan already deleted stays so when needDel is
    // false.
    EXPECT_TRUE(plan.copyWith([](Plan &p) { p.deleted = true; }).applyDayState(del).deleted);

    // An unreadable plan keeps its definition (and so its stored text) and only takes the deletion.
    Plan unreadable = Plan::create(unreadablePlanModel());
    unreadable.unreadableJson = QStringLiteral("{");
    PlanState both = stateWith(R"({"desc":"x"})");
    both.needDel = true;
    const Plan after = unreadable.applyDayState(both);
    // Had the desc of the diff been merged in, the model would no longer be the placeholder and
    // the stored text would be given up.
    EXPECT_TRUE(after.keepsUnreadableJson());
    EXPECT_TRUE(after.deleted);
}

TEST(DayStates, RotationOfAListDescription)
{
    const auto listPlan = [](std::optional<qint64> index, const char *packPath = "") {
        Plan p = planOf(R"({"desc":["a","b","c"],"trigger":[],"tag":[],"off":false})", packPath);
        p.model.index = index;
        return p;
    };
    // Returns -1 when advanceRotation gives no plan, which keeps that case apart from a plan that
    // comes back without an index (nullopt).
    const auto indexAfter = [](const Plan &p, PlanStatus status) -> std::optional<qint64> {
        const std::optional<Plan> r = p.advanceRotation(stateWith(nullptr, status));
        if (!r)
            return -1;
        EXPECT_EQ(r->copyWith([&](Plan &c) { c.model.index = p.model.index; }), p);
        return r->model.index;
    };
    // The index counts from 1 and the results fit index % length + 1: with three texts 1 gives 2,
    // 3 wraps to 1, and 5, past the end, gives 5 % 3 + 1 = 3. shouldOutput and delayOutput
    // advance; shouldDelay, beenHandled and pack plans do not.
    EXPECT_EQ(indexAfter(listPlan(1), PlanStatus::shouldOutput), 2);
    EXPECT_EQ(indexAfter(listPlan(3), PlanStatus::shouldOutput), 1);
    EXPECT_EQ(indexAfter(listPlan(3), PlanStatus::delayOutput), 1);
    EXPECT_EQ(indexAfter(listPlan(5), PlanStatus::shouldOutput), 3);
    EXPECT_EQ(indexAfter(listPlan(3), PlanStatus::shouldDelay), -1);
    EXPECT_EQ(indexAfter(listPlan(3), PlanStatus::beenHandled), -1);
    EXPECT_EQ(indexAfter(listPlan(3, "1.0#1"), PlanStatus::shouldOutput), -1);
    // Without an index the plan comes back unchanged.
    EXPECT_EQ(indexAfter(listPlan(std::nullopt), PlanStatus::shouldOutput), std::nullopt);
    // A text description does not rotate; an empty list keeps its index.
    EXPECT_EQ(indexAfter(planOf(kTwoTriggers), PlanStatus::shouldOutput), -1);
    Plan empty = listPlan(2);
    empty.model.desc = Json::array();
    EXPECT_EQ(indexAfter(empty, PlanStatus::shouldOutput), 2);
}

TEST(DayStates, ThePlansADayChanges)
{
    Plan rotating = planOf(R"({"desc":["a","b"],"index":2,"trigger":[],"tag":[],"off":false,"max_count":3})");
    rotating.uuid = idOf(2);
    const Plan quiet = planOf(kTwoTriggers);
    Plan counted = planOf(kTwoTriggers);
    counted.uuid = idOf(3);
    const QList<PlanState> states = {stateWith(R"({"max_count":2})"), PlanState::handled(),
                                     stateWith(R"({"max_count":1})", PlanStatus::beenHandled)};
    // The rotating plan gets both steps: max_count goes from 3 to 2 and index 2 of 2 wraps to 1.
    // quiet has a handled state without changes and is left out; counted is stored for its diff
    // although its status does not rotate. The result keeps the order of the input.
    const QList<Plan> stored = plansUpdatedByDayStates({rotating, quiet, counted}, states);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].uuid, idOf(2));
    EXPECT_EQ(stored[0].model.maxCount, 2);
    EXPECT_EQ(stored[0].model.index, 1);
    EXPECT_EQ(stored[1].uuid, idOf(3));
    EXPECT_EQ(stored[1].model.maxCount, 1);
    // A plan without a state at its position is refused rather than treated as unchanged.
    EXPECT_THROW(plansUpdatedByDayStates({quiet}, {}), ArgumentError);
}
