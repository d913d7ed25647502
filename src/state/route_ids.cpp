#include "state/route_ids.h"

namespace zmk {

Uuid uuidParameter(const RouteMatch &match, const QString &name)
{
    const QString text = match.pathParameters.value(name);
    // Uuid::fromUrlText is strict about the length and the alphabet and raises for anything else.
    return Uuid::fromUrlText(text);
}

} // namespace zmk
