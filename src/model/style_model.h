#pragma once

#include "model/date_time.h"
#include "model/record.h"
#include "platform/json.h"

#include <QString>
#include <optional>

namespace zmk {

// How a task or a plan's tasks are shown and reminded; every option may be unset.
struct StyleModel
{
    std::optional<QString> separator;
    std::optional<Duration> timeTaken;
    // 32-bit ARGB, alpha in the top byte.
    std::optional<quint32> color;
    std::optional<bool> showInBanner;
    std::optional<bool> reminder;
    std::optional<bool> hide;
    ZMK_RECORD(StyleModel, separator, timeTaken, color, showInBanner, reminder, hide)

    // "time_taken" is written as duration text ("1:30:00"); whole seconds survive a round trip.
    Json toJson() const;
    // "time_taken" reads as durationFromJson does (seconds, ISO 8601, duration text); "color" only
    // from an integer (its low 32 bits), anything else is no colour.
    static StyleModel fromJson(const Json &map);
    // A style stored as JSON text: no text or "" is no style; other text must hold a map.
    static std::optional<StyleModel> fromJsonText(const std::optional<QString> &text);
    static Json toJsonOrNull(const std::optional<StyleModel> &style);
    static std::optional<StyleModel> fromJsonOrNull(const Json &value);
};

inline void to_json(Json &j, const StyleModel &v)
{
    j = v.toJson();
}

} // namespace zmk
