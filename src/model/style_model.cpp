/*
 * Maps the style options to a JSON object and back. toJson writes every key, while fromJson leaves
 * an option unset when its key is absent. The text and nullable readers settle the cases without a
 * style and pass the rest to fromJson.
 */
#include "model/style_model.h"

#include "model/duration.h"
#include "model/json_fields.h"

namespace zmk {

namespace {

std::optional<quint32> colorFromJson(const Json *v)
{
    if (!v)
        return std::nullopt;
    // Tested first because is_number_integer is true for unsigned numbers as well.
    if (v->is_number_unsigned())
        return quint32(v->get<quint64>());
    // Negative numbers wrap to their 32-bit pattern: -16777216 becomes 0xFF000000.
    if (v->is_number_integer())
        return quint32(quint64(v->get<qint64>()));
    return std::nullopt;
}

} // namespace

Json StyleModel::toJson() const
{
    Json j = Json::object();
    j["separator"] = zmk::toJson(separator);
    j["time_taken"] = zmk::toJson(timeTaken ? std::optional<QString>(durationToText(*timeTaken)) : std::nullopt);
    j["color"] = color ? Json(*color) : Json(nullptr);
    j["show_in_banner"] = optionalToJson(showInBanner);
    j["reminder"] = optionalToJson(reminder);
    j["hide"] = optionalToJson(hide);
    return j;
}

StyleModel StyleModel::fromJson(const Json &map)
{
    const JsonFields f(map, "StyleModel");
    StyleModel s;
    s.separator = f.optionalText("separator");
    if (const Json *t = f.find("time_taken"))
        s.timeTaken = durationFromJson(*t);
    s.color = colorFromJson(f.find("color"));
    s.showInBanner = f.optionalBool("show_in_banner");
    s.reminder = f.optionalBool("reminder");
    s.hide = f.optionalBool("hide");
    return s;
}

std::optional<StyleModel> StyleModel::fromJsonText(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    return fromJson(parseJson(*text));
}

Json StyleModel::toJsonOrNull(const std::optional<StyleModel> &style)
{
    return style ? style->toJson() : Json(nullptr);
}

std::optional<StyleModel> StyleModel::fromJsonOrNull(const Json &value)
{
    // Only null means no style; a value of another kind still goes to fromJson.
    if (value.is_null())
        return std::nullopt;
    return fromJson(value);
}

} // namespace zmk
