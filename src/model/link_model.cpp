/*
 * Writes a task's links under three keys and reads them back; an id the map lacks becomes a set
 * zero id, so presence is tested with hasParent() and hasProgress().
 */
#include "model/link_model.h"

#include "model/json_fields.h"

namespace zmk {

Json LinkModel::toJson() const
{
    Json j = Json::object();
    j["parent_id"] = uuidToBase64(parentId);
    j["progress_id"] = uuidToBase64(progressId);
    j["pg_reason"] = enumToJson(pgReason);
    return j;
}

LinkModel LinkModel::fromJson(const Json &map)
{
    const JsonFields f(map, "LinkModel");
    LinkModel l;
    l.parentId = f.id("parent_id");
    l.progressId = f.id("progress_id");
    l.pgReason = f.optionalEnum<PgReason>("pg_reason");
    return l;
}

} // namespace zmk
