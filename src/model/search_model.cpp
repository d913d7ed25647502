/*
 * Converts the list filter to and from JSON and decides whether it asks for anything. Reading goes
 * through one JsonFields reader that is given the model's name, and absent keys leave their fields
 * unset or false.
 */
#include "model/search_model.h"

#include "model/json_fields.h"

namespace zmk {

namespace {

std::optional<Uuid> readId(const JsonFields &fields, const char *key)
{
    const Json *v = fields.find(key);
    if (!v)
        return std::nullopt;
    if (v->is_string() || v->is_array())
        return idOrNone(Uuid::fromJsonValue(*v));
    // Relies on typeError not returning, since no value is left to give here.
    fields.typeError(key, "a text", *v);
}

} // namespace

Json SearchModel::toJson() const
{
    Json j = Json::object();
    j["keyword"] = zmk::toJson(keyword);
    j["tags"] = tags ? textListToJson(*tags) : Json(nullptr);
    j["planPk"] = uuidToBase64(planPk);
    j["includeDeleted"] = includeDeleted;
    j["pgrId"] = uuidToBase64(pgrId);
    j["includeChildren"] = includeChildren;
    j["showHidden"] = showHidden;
    return j;
}

SearchModel SearchModel::fromJson(const Json &map)
{
    const JsonFields f(map, "SearchModel");
    SearchModel m;
    m.keyword = f.optionalText("keyword");
    // Unset tags stay distinct from an empty list: the two compare as different filters, though
    // hasQuery counts neither.
    if (f.find("tags"))
        m.tags = f.textList("tags");
    m.planPk = readId(f, "planPk");
    m.includeDeleted = f.boolOr("includeDeleted", false);
    m.pgrId = readId(f, "pgrId");
    m.includeChildren = f.boolOr("includeChildren", false);
    m.showHidden = f.boolOr("showHidden", false);
    return m;
}

bool SearchModel::hasQuery() const
{
    return (keyword && !keyword->isEmpty()) || (tags && !tags->isEmpty()) || (planPk && !planPk->isZero()) ||
           (pgrId && !pgrId->isZero());
}

} // namespace zmk
