#include "expand_outputs.h"

#include <stdexcept>
#include <unordered_map>

namespace zmk::infercore {

std::vector<uint32_t> expandOutputs(const std::vector<PlanNode> &plans, const std::vector<bool> &outputs)
{
    if (plans.size() != outputs.size())
        throw std::invalid_argument("plans and outputs differ in length: " + std::to_string(plans.size()) +
                                    " != " + std::to_string(outputs.size()));

    std::unordered_map<std::string, size_t> positionOf;
    for (size_t i = 0; i < plans.size(); ++i)
        positionOf.emplace(plans[i].id, i); // keeps the first plan of an id

    // The parent's position of every plan the rule may switch; -1 for the others.
    std::vector<long long> parent(plans.size(), -1);
    for (size_t i = 0; i < plans.size(); ++i) {
        const PlanNode &plan = plans[i];
        if (outputs[i] || plan.off || !plan.noTriggers || !plan.parentId)
            continue;
        auto it = positionOf.find(*plan.parentId);
        if (it != positionOf.end())
            parent[i] = static_cast<long long>(it->second);
    }

    // Least fixed point: each pass switches the plans whose parent outputs; a chain of n plans settles within n
    // passes, and a circle with no outputting member never switches.
    std::vector<bool> outputting = outputs;
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < plans.size(); ++i) {
            if (!outputting[i] && parent[i] >= 0 && outputting[static_cast<size_t>(parent[i])]) {
                outputting[i] = true;
                changed = true;
            }
        }
    }

    std::vector<uint32_t> switched;
    for (size_t i = 0; i < plans.size(); ++i)
        if (outputting[i] && !outputs[i])
            switched.push_back(static_cast<uint32_t>(i));
    return switched;
}

} // namespace zmk::infercore
