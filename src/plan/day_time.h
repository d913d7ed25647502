#pragma once

// Placing tasks in time: floating values (a date and a time of day that read the same wherever the user
// is) and absolute ones (a wall-clock time in a named IANA zone), the bounds of a day, and the resolution
// of a plan's "at" text against the named times of a day.

#include "model/date_time.h"
#include "model/record.h"
#include "platform/json.h"

#include <QString>
#include <optional>

namespace zmk {

// Year 0, 1 January, 00:00:00 UTC: where the absent parts of a ZonedDayTime come from.
const DateTime &placeholderInstant();

// A date and a time of day, each possibly absent, with an optional IANA zone. An absent or empty zone
// means floating: the device's zone is used wherever an instant is needed.
struct ZonedDayTime
{
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::optional<QString> timezone;
    bool hasDate = false;
    bool hasTime = false;
    ZMK_RECORD(ZonedDayTime, year, month, day, hour, minute, second, timezone, hasDate, hasTime)

    // Date parts from `date`, time parts from `time`, each as read in its own zone.
    static ZonedDayTime fromDateAndTime(const std::optional<DateTime> &date, const std::optional<DateTime> &time,
                                        const std::optional<QString> &timezone = std::nullopt);
    // A date text ("2024-03-05") and a clock text ("07:30"); a text that does not read counts as absent.
    static ZonedDayTime parse(const std::optional<QString> &dateText, const std::optional<QString> &clockText,
                              const std::optional<QString> &timezone = std::nullopt);
    // The instant read in the zone (or the device's zone); ArgumentError for millis out of range.
    static ZonedDayTime fromEpochMillis(qint64 millis, const std::optional<QString> &timezone = std::nullopt);

    bool isFloating() const { return !timezone || timezone->isEmpty(); }
    // The named zone, or the device's zone for a floating value; ArgumentError for an unknown name.
    Zone zone() const;

    // The day of the date is [thisDayStartTs, thisDayEndTs) in milliseconds: from its 00:00 up to, not
    // including, the next day's 00:00 in the zone (23 or 25 hours on a daylight-saving day).
    // StateError "thisDayStartTs requires date" / "thisDayEndTs requires date" without a date.
    qint64 thisDayStartTs() const;
    qint64 thisDayEndTs() const;
    // The date and time of day in the zone; StateError "thisDayStartTs requires date" without a date.
    DateTime toDateTime() const;
    // No value without a date; a date without a time of day gives its midnight in the zone.
    std::optional<qint64> toEpochMillis() const;
    // The wall-clock reading as a local date-time (not the instant); no value without a time of day.
    std::optional<DateTime> dateTime() const;
    // toDateTime, or no value when there is no date or only the placeholder's date.
    std::optional<DateTime> datedValue() const;
};

// The zone of a zone-name argument: the named zone, or the device's zone when the name is absent or empty.
Zone zoneFromName(const std::optional<QString> &timezone);

// "7:5", "08:30:00": a local date-time on 1 January of year 0. Parts are not range-checked: they carry
// over as calendar arithmetic does (25:00 is 01:00 of the next day). No value for anything else.
std::optional<DateTime> parseClockTime(const std::optional<QString> &text);
// "HH:MM:SS"
QString formatTimeOfDay(const DateTime &dt);
// Whether the calendar dates are equal, each read in its own zone.
bool isSameDate(const DateTime &a, const DateTime &b);

// Times on `day` (its year, month and day) in the zone, or in the device's zone when none is given.
// Texts that do not read give no value.
std::optional<DateTime> resolveClockOnDay(const DateTime &day, const QString &clock,
                                          const std::optional<QString> &timezone = std::nullopt);
// A plan's "at": "once" (the current hour and minute), a clock text, a named time of the day's tables,
// or a named time with an offset ("sunrise+30m", "tomorrow_dawn-1h").
std::optional<DateTime> resolveAtTime(const DateTime &day, const std::optional<QString> &at,
                                      const std::optional<Json> &tables,
                                      const std::optional<QString> &timezone = std::nullopt);
// "about …": the at-time of the rest of the text; no value for any other text.
std::optional<DateTime> resolveAboutTime(const DateTime &day, const std::optional<QString> &text,
                                         const std::optional<Json> &tables,
                                         const std::optional<QString> &timezone = std::nullopt);
// "name+offset" / "name-offset"; a "tomorrow_" or "yesterday_" name moves to the next or previous
// calendar day. An offset that does not read leaves the named time unchanged.
std::optional<DateTime> resolveOffsetTime(const QString &at, const DateTime &day, const std::optional<Json> &tables,
                                          const std::optional<QString> &timezone = std::nullopt);

// Milliseconds since the epoch of 00:00 of the date-time's calendar date in its own zone.
qint64 dayStartEpochMillis(const DateTime &dateTime);
// The instant `millis` after the epoch, seen in `location`. ArgumentError naming "millisecondsSinceEpoch"
// outside -8,640,000,000,000,000 … 8,640,000,000,000,000.
DateTime zonedFromEpochMillis(const Zone &location, qint64 millis);

} // namespace zmk
