#pragma once

#include "platform/json.h"

#include <QStringList>
#include <optional>

namespace zmk {

// The condition lists of a plan and the date lists of its triggers: an ordered list of texts (tags or
// date texts). JSON may hold a single text or a list; in memory it is always a list.
struct TagsAndDate
{
    // Absent or null gives no value; a text a one-item list; a list of texts that list. A list with any
    // other item fails with FormatError "Invalid TagsAndDate list element", any other value with
    // "Invalid TagsAndDate type".
    static std::optional<QStringList> fromJson(const Json *value);
    static std::optional<QStringList> fromJson(const Json &value) { return fromJson(&value); }
};

// The stored form of a list: null for no list or an empty one, the single text for one item, else a list.
Json compactStringList(const std::optional<QStringList> &list);
// Every item, also a single one, as a JSON list; null for no list.
Json fullStringList(const std::optional<QStringList> &list);

} // namespace zmk
