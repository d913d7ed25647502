/*
 * Translates a record kind into the conflict page's type text with a single switch, giving no
 * value for kinds without one.
 */
#include "model/entity_edit_state.h"

namespace zmk {

std::optional<QString> conflictRouteType(EditorEntityKind kind)
{
    switch (kind) {
    case EditorEntityKind::task:
        return QStringLiteral("task");
    case EditorEntityKind::plan:
        return QStringLiteral("plan");
    // Not the enumerator's name, so these texts cannot be derived from the kind.
    case EditorEntityKind::category:
        return QStringLiteral("catg");
    case EditorEntityKind::progress:
        return QStringLiteral("progress");
    case EditorEntityKind::clipping:
        return QStringLiteral("clipping");
    case EditorEntityKind::planPack:
        return QStringLiteral("planPack");
    // Listed instead of using a default, so compiler warnings about unhandled enumerators can
    // reveal a newly added kind.
    case EditorEntityKind::ptask:
    case EditorEntityKind::trigger:
    case EditorEntityKind::planPackVariable:
        break;
    }
    return std::nullopt;
}

} // namespace zmk
