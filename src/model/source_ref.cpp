/*
 * Reads a source reference leniently, turning any unusable value into no reference.
 */
#include "model/source_ref.h"

namespace zmk {

namespace {

QString nonEmptyText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    // Missing and non-text values become the empty text, so fromJson needs only one emptiness test
    // for source and name.
    if (it == map.end() || !it->is_string())
        return {};
    return jsonToQString(*it);
}

} // namespace

std::optional<SourceRef> SourceRef::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    SourceRef ref;
    ref.source = nonEmptyText(value, "source");
    ref.name = nonEmptyText(value, "name");
    const std::optional<Uuid> id = Uuid::tryParse(nonEmptyText(value, "id"));
    if (ref.source.isEmpty() || ref.name.isEmpty() || !id)
        return std::nullopt;
    ref.id = *id;
    return ref;
}

} // namespace zmk
