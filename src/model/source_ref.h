#pragma once

#include "model/record.h"
#include "model/uuid.h"
#include "platform/json.h"

#include <QString>
#include <optional>

namespace zmk {

// An external source of a plan's description (for example a clipping category).
struct SourceRef
{
    QString source;
    QString name;
    Uuid id;
    ZMK_RECORD(SourceRef, source, name, id)

    // A map with non-empty texts "source" and "name" and a canonical "id"; anything else is no
    // source (never an error: a description may be any value).
    static std::optional<SourceRef> fromJson(const Json &value);
};

} // namespace zmk
