/*
 * Builds new plan categories and writes them as JSON, where the variables are encoded twice: first
 * as a JSON object text, then as a string within the outer map.
 */
#include "model/plan_catg.h"

namespace zmk {

PlanCatg PlanCatg::create(PlanCatgCreateArgs args)
{
    PlanCatg c;
    c.name = std::move(args.name);
    c.seq = 1;
    c.planPack = args.planPack;
    c.variables = std::move(args.variables);
    c.sync.enableSync = args.enableSync;
    return c;
}

QString PlanCatg::variablesJsonText() const
{
    // Starting from an object makes a category without variables give "{}" and not "null".
    Json vars = Json::object();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        vars[it.key().toStdString()] = zmk::toJson(it.value());
    return dumpJson(vars);
}

Json PlanCatg::toJson() const
{
    Json j = Json::object();
    j["uuid"] = uuid.toJson();
    j["name"] = zmk::toJson(name);
    j["desc"] = zmk::toJson(desc);
    j["seq"] = seq;
    j["closed"] = closed;
    j["deleted"] = deleted;
    j["plan_pack_id"] = uuidToBase64(planPack);
    j["variables_json"] = zmk::toJson(variablesJsonText());
    j["sync"] = sync.toJson();
    return j;
}

} // namespace zmk
