/*
 * Writes an assignment as a JSON object that holds the same five keys whatever is set, and reads
 * one back with defaults for the two enums.
 */
#include "model/assign.h"

#include "model/json_fields.h"

namespace zmk {

Json Assign::toJson() const
{
    Json j = Json::object();
    j["to"] = zmk::toJson(enumName(to));
    j["via"] = zmk::toJson(enumName(via));
    j["url"] = zmk::toJson(url);
    // Without data the key is still written, as null; the credential below follows the same rule.
    j["data"] = data ? *data : Json(nullptr);
    j["auth"] = auth ? zmk::toJson(auth->value) : Json(nullptr);
    return j;
}

Assign Assign::fromJson(const Json &map)
{
    const JsonFields f(map, "Assign");
    Assign a;
    a.to = f.enumOr("to", AssignTarget::myself);
    a.via = f.enumOr("via", AssignChannel::app);
    a.url = f.optionalText("url");
    if (const Json *d = f.optionalMap("data"))
        a.data = *d;
    if (const auto auth = f.optionalText("auth"))
        a.auth = Secret{*auth};
    return a;
}

} // namespace zmk
