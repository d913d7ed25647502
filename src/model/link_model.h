#pragma once

#include "model/enums.h"
#include "model/record.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <optional>

namespace zmk {

// A task's links: the task it is nested under and the progress record it feeds.
struct LinkModel
{
    std::optional<Uuid> parentId;
    std::optional<Uuid> progressId;
    std::optional<PgReason> pgReason;
    ZMK_RECORD(LinkModel, parentId, progressId, pgReason)

    // The zero id means "no id": a link read from JSON without a parent holds the zero id.
    bool hasParent() const { return parentId && !parentId->isZero(); }
    bool hasProgress() const { return progressId && !progressId->isZero(); }

    Json toJson() const;
    // Absent or null ids read as the zero id (not as no value); an absent reason as no reason.
    static LinkModel fromJson(const Json &map);
};

inline void to_json(Json &j, const LinkModel &v)
{
    j = v.toJson();
}

} // namespace zmk
