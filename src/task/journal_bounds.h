#pragma once

// The bounds of the journal page's two date choices ("Select Date" and the range of "Export Journal").

#include "model/date_time.h"
#include "model/day_range.h"
#include "model/record.h"

#include <QList>
#include <optional>

namespace zmk {

// The bounds of every date picker of the day screens, and of the journal's choices while it is still loading:
// 1 January 2020 to 1 January 2050.
DayRange defaultDatePickerRange();

// The days the journal knows once it has loaded.
struct JournalDays
{
    // The current day in the settings' zone, taken when the journal loaded.
    CivilDate today;
    // The earliest day of the tasks that are not deleted; none without such tasks.
    std::optional<CivilDate> earliestTaskDay;
    // The days from today on that hold tasks that are not deleted.
    QList<CivilDate> taskDays;
    // The day the journal was opened for.
    CivilDate referenceDay;
    ZMK_RECORD(JournalDays, today, earliestTaskDay, taskDays, referenceDay)

    // From the earliest task day (today without one) to the latest task day from today on (today without one),
    // widened to hold the reference day: the start moves back to it when it lies after it, the end forward when it
    // lies before it. A bound equal to the reference day stays; start never lies after end.
    DayRange clampedRange() const;
};

// The bounds of the journal's choices: the journal's own once it has loaded, the default range before.
DayRange journalDateRange(const std::optional<JournalDays> &days);

} // namespace zmk
