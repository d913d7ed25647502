#pragma once

// The ids a route carries in its path. A page's route names its record by the URL text of its id; this reads it
// back as a Uuid, so that the router below stays free of the program's values.

#include "model/uuid.h"
#include "platform/router/router.h"

#include <QString>

namespace zmk {

// The id parameter `name` of a route as a Uuid; FormatError when it is not the URL text of an id, so that the route
// shows its not-found page.
Uuid uuidParameter(const RouteMatch &match, const QString &name);

} // namespace zmk
