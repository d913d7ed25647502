#pragma once

// The short texts inside date triggers: a repeat period ("2week", "month", "Mar") and a day position within a
// period ("1day", "2Mon", "Monday"). The trigger forms read them to decide which simple form can show a trigger and
// write them back after a change (the number and the unit joined with nothing between: "3day", "2Mon").
//
// Both readers never fail: a text they do not accept gives no value. A digit run too long for a signed 64-bit
// integer is not accepted either, so such a trigger opens in the field forms.

#include "model/record.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace zmk {

ZMK_ENUM(PeriodUnit, day, week, month, year)

// A repeat period: every `count` units.
struct Period
{
    qint64 count = 1;
    PeriodUnit unit = PeriodUnit::day;
    ZMK_RECORD(Period, count, unit)
};

// A day within a period: the `number`-th `unit`, the unit kept as written ("day", "d", "days", "Mon", "Monday").
struct DayPosition
{
    qint64 number = 1;
    QString unit;
    ZMK_RECORD(DayPosition, number, unit)
};

// "d", "day", "days": the units of a day position that count days.
const QStringList &dayUnitTexts();

// Optional decimal digits, then ASCII letters looked up without regard to case ("d", "day", "days", "w", "week",
// "weeks", "m", "month", "months", "y", "year", "years"); else a month name, which is a period of one month.
// "2W" is (2, week), "0day" (0, day), "Mar" (1, month); "3mar", "2 days" and "weekly" are none.
std::optional<Period> parsePeriod(QStringView text);

// Optional decimal digits, then letters that are exactly a day unit, a short weekday text ("Mon", "Tues", …) or a
// long weekday name ("Monday", …); the number is 1 without digits. "2Mon" is (2, "Mon"); "2mon", "15" and "daily"
// are none.
std::optional<DayPosition> parseDayPosition(QStringView text);

// The month of a short month text ("Jan" … "Dec") or a long month name ("January" … "December"), exact case: 0 for
// January … 11 for December.
std::optional<int> monthNameIndex(QStringView text);

// The weekday of a short weekday text or a long weekday name, exact case: 0 for Monday … 6 for Sunday.
std::optional<int> weekdayNameIndex(QStringView text);

} // namespace zmk
