/*
 * Reads optional text lists from JSON and writes them back in a compact or a full form, of which
 * only the full one keeps an empty list apart from no list.
 */
#include "plan/tags_and_date.h"

#include "model/json_fields.h"
#include "platform/errors.h"

namespace zmk {

std::optional<QStringList> TagsAndDate::fromJson(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_string())
        return QStringList{jsonToQString(*value)};
    if (!value->is_array())
        throw FormatError(QStringLiteral("Invalid TagsAndDate type"), QString::fromStdString(value->dump()));
    QStringList out;
    for (const Json &item : *value) {
        // One bad item fails the whole list, and the error carries the dump of the entire array
        // rather than of that item.
        if (!item.is_string())
            throw FormatError(QStringLiteral("Invalid TagsAndDate list element"),
                              QString::fromStdString(value->dump()));
        out << jsonToQString(item);
    }
    return out;
}

Json fullStringList(const std::optional<QStringList> &list)
{
    return list ? textListToJson(*list) : Json(nullptr);
}

Json compactStringList(const std::optional<QStringList> &list)
{
    if (!list || list->isEmpty())
        return nullptr;
    if (list->size() == 1)
        return toJson(list->first());
    return fullStringList(list);
}

} // namespace zmk
