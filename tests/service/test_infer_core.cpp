#include "expand_outputs.h"

#include <gtest/gtest.h>
#include <stdexcept>

using zmk::infercore::expandOutputs;
using zmk::infercore::PlanNode;

namespace {

PlanNode top(const char *id, bool noTriggers = false)
{
    return {id, std::nullopt, false, noTriggers};
}

PlanNode sub(const char *id, const char *parent, bool noTriggers = true, bool off = false)
{
    return {id, std::string(parent), off, noTriggers};
}

} // namespace

TEST(InferCoreRule, TriggerlessSubPlanFollowsItsOutputtingParent)
{
    EXPECT_EQ(expandOutputs({top("p"), sub("c", "p")}, {true, false}), (std::vector<uint32_t>{1}));
    // A parent that does not output switches nothing.
    EXPECT_TRUE(expandOutputs({top("p"), sub("c", "p")}, {false, false}).empty());
}

TEST(InferCoreRule, OnlyTriggerlessPlansThatAreNotOffAreSwitched)
{
    const std::vector<PlanNode> plans{top("p"), sub("off", "p", true, true), sub("own", "p", false), sub("free", "p")};
    EXPECT_EQ(expandOutputs(plans, {true, false, false, false}), (std::vector<uint32_t>{3}));
}

TEST(InferCoreRule, SwitchedParentCountsAsOutputting)
{
    // The grandchild comes first in the list; the order of the list does not matter.
    const std::vector<PlanNode> plans{sub("g", "c"), top("p"), sub("c", "p")};
    EXPECT_EQ(expandOutputs(plans, {false, true, false}), (std::vector<uint32_t>{0, 2}));
}

TEST(InferCoreRule, PlansAlreadyOutputtingAreNotNamed)
{
    EXPECT_TRUE(expandOutputs({top("p"), sub("c", "p")}, {true, true}).empty());
}

TEST(InferCoreRule, ParentOutsideTheListOrInACircleNeverSwitches)
{
    EXPECT_TRUE(expandOutputs({sub("c", "missing")}, {false}).empty());
    EXPECT_TRUE(expandOutputs({sub("a", "b"), sub("b", "a"), sub("self", "self")}, {false, false, false}).empty());
    // A circle with one member outputting on its own flag carries the output round.
    EXPECT_EQ(expandOutputs({sub("a", "b"), sub("b", "a")}, {true, false}), (std::vector<uint32_t>{1}));
}

TEST(InferCoreRule, ListsOfDifferentLengthsFail)
{
    EXPECT_THROW(expandOutputs({top("p")}, {}), std::invalid_argument);
    EXPECT_TRUE(expandOutputs({}, {}).empty());
}
