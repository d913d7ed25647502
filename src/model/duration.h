#pragma once

#include "model/date_time.h"
#include "platform/json.h"

#include <QString>
#include <optional>

namespace zmk {

// "1:05:09", "-0:00:30", "26:00:00": whole hours (unpadded), minutes and seconds; sub-seconds dropped.
std::optional<QString> durationToText(const std::optional<Duration> &d);
QString durationToText(Duration d);

// The compact form of a duration: "45s", "30min", "1m30s", "2h", "1h30m", "1h2m3s"; "-" first when
// negative. Sub-seconds are dropped; whole hours leave out the seconds.
QString formatDurationCompact(Duration d);

// A positive duration written by a person: "1:30:00.5", "90m", "1h 30m", "1.5h". Results of 24 hours
// or more become exactly 24 hours; anything else (empty, not a duration, not positive) gives no value.
std::optional<Duration> parseDurationText(const QString &text);

// Free text in weeks, days, hours, minutes and seconds, or a clock form ("1:30", "2d 1:00:00"), as a
// signed number of seconds. No value for text that is not a duration; never throws.
std::optional<double> parseFreeDuration(const QString &text);

// "PT1H30M": the first "PT…" in the text; FormatError "Invalid ISO 8601 duration: TEXT" when none.
Duration parseIsoDuration(const QString &text);

// A duration field of a JSON form: an integer is seconds, a text beginning "P" is ISO 8601 (falling
// back to the duration text), any other text the duration text; no value otherwise.
std::optional<Duration> durationFromJson(const Json &value);

} // namespace zmk
