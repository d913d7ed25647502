#pragma once

#include "model/date_time.h"
#include "settings/settings_model.h"

#include <QString>
#include <optional>

// Which day is "today". Two days exist at every instant, both reckoned in the settings' zone (the device's zone when
// none is set):
//
// - The calendar today: the calendar date of now. It turns over at midnight. It is the date of `todayProvider`, of
//   the "Yesterday / Today / Tomorrow" choices (and of which one is marked), and the reference against which a shown
//   day is today, past or future (what its list is made of, the generate footer, the first-view scroll).
// - The shifted today ("my day"): the calendar date of now from the day start time of that date on, and the
//   previous calendar date before it. It turns over at the day start time (06:00 when the settings have none). It
//   is the day the day view opens on, the day of today's task stream, and the day of the home-screen widget.
//
// A day's start is its day start time on that date, resolved like every wall time of the zone (inside a
// daylight-saving gap it moves forward by the gap; in a repeated hour it is the earlier instant), so the shifted
// day never runs backwards. The step back is one calendar day in the zone: the same wall time on the previous date,
// never 24 elapsed hours.
//
// The day's automatic work (generating the day's tasks, the check of yesterday's tasks) waits for the day start:
// it runs only while `SettingsModel::isAfterDayStart` holds, strictly after the day start time.

namespace zmk {

// Now seen in the settings' zone. An unknown zone name raises ArgumentError.
DateTime calendarToday(const SettingsModel &settings, const DateTime &now);
// The day that counts as the current one: now in the settings' zone, one calendar day earlier while now is before
// the day start of its date. The time of day stays that of now.
DateTime shiftedToday(const SettingsModel &settings, const DateTime &now);

// The shifted today for a zone name (empty or absent: the device's zone) and a day start time (only its time of
// day is read), at `now`, or at the injectable clock's now.
DateTime dayStartDate(const std::optional<QString> &zoneName, const DateTime &dayStartTime, const DateTime &now);
DateTime dayStartDate(const std::optional<QString> &zoneName, const DateTime &dayStartTime);

// The instant at which the shifted day `date` begins in `zone`.
DateTime dayStartOf(const Zone &zone, const CivilDate &date, const DateTime &dayStartTime);

// The first instants after `now` at which the calendar day and the shifted day turn over.
DateTime nextCalendarTurnover(const SettingsModel &settings, const DateTime &now);
DateTime nextShiftedTurnover(const SettingsModel &settings, const DateTime &now);

} // namespace zmk
