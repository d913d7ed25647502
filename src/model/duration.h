#pragma once

#include "model/date_time.h"
#include "platform/json.h"

#include <QString>
#include <optional>

namespace zmk {

// "1:05:09", "-0:00:30", "26:00:00": whole hours (unpadded), minutes and seconds; sub-seconds dropped.
std::optional<QString> durationToText(const std::optional<Duration> &d);
QString durationToText(Duration d);

// The short text of a duration shown across the program: "45s", "2min", "1m30s", "1h", "1h1m", "1h1m1s"; hours
// are not split into days ("25h"); with hours and no minutes the seconds are left out. "-" first when the whole
// milliseconds are below zero ("-1m30s", "-0s" for one millisecond below zero); parts below a second are dropped.
QString formatDurationCompact(Duration d);

// A positive duration written by a person: "1:30:00.5", "90m", "1h 30m", "1.5h". Results of 24 hours
// or more become exactly 24 hours; anything else (empty, not a duration, not positive) gives no value.
std::optional<Duration> parseDurationText(const QString &text);

// Free text in weeks, days, hours, minutes and seconds, or a clock form ("1:30", "2d 1:00:00"), as a
// signed number of seconds. No value for text that is not a duration; never throws.
std::optional<double> parseFreeDuration(const QString &text);

// "PT1H30M": the first "PT…" in the text; FormatError "Invalid ISO 8601 duration: TEXT" when none.
Duration parseIsoDuration(const QString &text);

// A stored number of milliseconds as a duration: beyond what microseconds count (about 9.2e15 ms either way) it
// stops at the largest or smallest duration instead of wrapping round.
Duration durationFromMillis(qint64 millis);

// A duration field of a JSON form: an integer is seconds, a text beginning "P" is ISO 8601 (falling
// back to the duration text), any other text the duration text; no value otherwise.
std::optional<Duration> durationFromJson(const Json &value);

} // namespace zmk
