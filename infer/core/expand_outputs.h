#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zmk::infercore {

struct PlanNode
{
    std::string id;
    std::optional<std::string> parentId;
    bool off = false;
    bool noTriggers = false;
};

// The one rule of the library.
//
// A plan outputs on the day when its flag is set. Besides, a plan that has no triggers of its own and is not off
// outputs when its parent plan outputs; a parent that outputs only by this rule counts as outputting, so the rule
// runs down a whole chain of trigger-less sub-plans. The parent is the first plan of the list whose id equals the
// plan's parent id; a plan whose parent is not in the list is never switched, and neither is a plan whose chain of
// parents turns in a circle without reaching a plan that outputs on its own flag.
//
// Gives the positions (ascending) of the plans switched by the rule: those that output by it and whose own flag is
// clear. Fails with std::invalid_argument when the two lists differ in length.
std::vector<uint32_t> expandOutputs(const std::vector<PlanNode> &plans, const std::vector<bool> &outputs);

} // namespace zmk::infercore
