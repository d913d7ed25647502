#pragma once

// The events of a JSON text for an nlohmann event reader (`nlohmann::json_sax<Json>`), read several times faster than
// nlohmann's own reader gives them, as the same events with the same values: the inference answers of a year are
// tens of megabytes, and every parsed document comes from these events. Only what nlohmann reads the same way is
// taken: an integer beyond 64 bits, a real beyond the range of a double, a text nested deeper than 300 levels
// or anything that is no JSON makes the scan give up, and the caller reads the text with nlohmann's reader instead (which also gives a
// failure its message).

#include "platform/json.h"

namespace zmk {

// read: the whole text, every event taken; stopped: the reader refused an event (returned false); givenUp: see
// above (the events given so far are lost to the caller's reader).
enum class JsonScan { read, stopped, givenUp };

JsonScan scanJsonEvents(const char *begin, const char *end, nlohmann::json_sax<Json> &sax);

} // namespace zmk
