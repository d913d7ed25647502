#pragma once

#include "model/date_time.h"
#include "model/record.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

namespace zmk {

// The local date text that keys day records and day queries ("2024-03-05"; year unpadded).
QString formatLocalDate(const DateTime &dt);
// The year of a date as plain decimal digits ("2024"), and the year, "-" and the month padded to two digits
// ("2024-03"): the texts of a date known only to its year or its month (a trigger's from, the "From Day" field).
QString yearText(const CivilDate &date);
QString yearMonthText(const CivilDate &date);
// The current time in the named zone, or in the device's zone when the name is empty.
// An unknown name raises ArgumentError.
DateTime nowInZone(const QString &zoneName);
// Compares the times of day (hour, minute, second, millisecond, microsecond); dates are ignored.
int compareTimeOfDay(const DateTime &a, const DateTime &b);
bool isTimeOfDayAfter(const DateTime &a, const DateTime &b);
// "06:00"
QString formatHourMinute(const DateTime &dt);

// The day start used when the settings have none: 06:00 (held on 1 January of year 0).
DateTime defaultDayStart();
// Whether `now` lies after the user's day start (the default 06:00 when none is set). The daily
// start-of-day work runs only then.
bool isAfterDayStart(const std::optional<DateTime> &dayStart, const DateTime &now);
// Whether the calendar date of `a` comes before that of `b`, each read in its own zone; the time of day
// does not count, so two values of one day give false.
bool isBeforeDay(const DateTime &a, const DateTime &b);

// The weekday and month names of one locale. Weekdays begin with Monday, months with January. Its text form lists
// the five lists ("DateLocaleNames(fullWeekdays: [Monday, ...], ...)").
struct DateLocaleNames
{
    QList<QString> fullWeekdays;     // "Monday"
    QList<QString> shortWeekdays;    // "Mon"
    QList<QString> shortestWeekdays; // "M"
    QList<QString> fullMonths;       // "January"
    QList<QString> shortMonths;      // "Jan"
    ZMK_RECORD(DateLocaleNames, fullWeekdays, shortWeekdays, shortestWeekdays, fullMonths, shortMonths)
};

// Names for a locale text ("zh_CN", "es"); the platform's current locale when it is empty.
DateLocaleNames buildDateLocaleNames(const QString &localeName);

} // namespace zmk
