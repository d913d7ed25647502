#include "model/plan_catg.h"

namespace zmk {

Json PlanCatg::toJson() const
{
    Json vars = Json::object();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        vars[it.key().toStdString()] = zmk::toJson(it.value());
    Json j = Json::object();
    j["uuid"] = uuid.toJson();
    j["name"] = zmk::toJson(name);
    j["desc"] = zmk::toJson(desc);
    j["seq"] = seq;
    j["closed"] = closed;
    j["deleted"] = deleted;
    j["plan_pack_id"] = uuidToBase64(planPack);
    j["variables_json"] = zmk::toJson(dumpJson(vars));
    j["sync"] = sync.toJson();
    return j;
}

} // namespace zmk
