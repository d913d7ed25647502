#pragma once

// The rules of the repeat forms (daily, weekly, monthly, yearly) and of the day-position row that the monthly,
// yearly and condition forms share: what their wheels list and select, what a turned wheel means, the labels beside
// the count wheel and the every-day texts, and how a change of the day-position mode carries the day over.
//
// The labels and every-day texts are grammar, like the trigger sentences (trigger_sentence.h): tables keyed by the
// language, one case per language. The fixed labels of the wheels ("Date", "on", "last", "after", the day word, …)
// are the interface's own texts and go through the translation system in the pages.

#include "model/date_helpers.h"
#include "plan_edit/trigger_forms.h"
#include "plan_edit/trigger_sentence.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

// ---- The count row ----------------------------------------------------------------------------------------------

// The texts of the count wheel of a repeat form (`kind` daily, weekly, monthly or yearly; `mode` matters to the
// monthly form only): "1" … "99"; for the monthly form the locale's short month names from December back to
// January, then "1" … "99", and in the date mode the single item "1".
QStringList countItems(TriggerEditorKind kind, int mode, const DateLocaleNames &names);

// The item the count wheel selects for a count. Daily and weekly: the count's own item, "99" for a count outside
// 1 … 99; yearly: the count's own item, "1" outside. Monthly: January is 11 and the count 1 is 12 (a count outside
// -11 … 99 selects the nearest end); the single item in the date mode.
int countIndex(TriggerEditorKind kind, int mode, qint64 count);

// The count a turned wheel means: the index + 1, for the monthly form the index - 11; none in the monthly date
// mode, where the wheel is ignored.
std::optional<qint64> countAtIndex(TriggerEditorKind kind, int mode, int index);

// The unit beside the count wheel: one(n; "day"; "days") / "天" / n "日" / one(n; "día"; "días"), and the same for
// weeks, months (nothing for a count below 1, a month name) and years.
QString countUnitLabel(TriggerEditorKind kind, qint64 count, SentenceLanguage language);

// What the day-position row shows in the every-day mode of a monthly (`month` true) or yearly form of `count`:
// "every month, every day", "every 2 months: every day of the first month", "every day of March" (a monthly count
// of -11 … 0 names a month, from the locale's long month names), "每 2 年里首年的每一天", ….
QString everyDayText(bool month, qint64 count, SentenceLanguage language, const DateLocaleNames &names);

// ---- The weekly day chips ------------------------------------------------------------------------------------------

// The chips begin with Sunday although the form's flags begin with Monday: the flag index of chip `chip` (0 is
// Sunday, 6 Saturday).
int weekdayOfChip(int chip);

// ---- The day-position row -----------------------------------------------------------------------------------------

ZMK_ENUM(DayPositionKind, month, year, whatIf)

// The mode values the mode wheel offers, in its order: whatIf 0, 1, -1 ("immediately", "after", "before"); the
// others 2, 1, -1, 3 ("Date", "on", "last", and the every-day phrase of one day).
QList<int> dayPositionModes(DayPositionKind kind);

// The index the mode wheel selects: that of the mode, the first when the mode is not offered.
int dayPositionModeIndex(DayPositionKind kind, int mode);

// The largest position number: 31 (days of a month), 366 (days of a year), 99 (days around a condition) when the
// unit is exactly "day"; else 5, 53, 15 (weekdays).
qint64 dayPositionNumberLimit(DayPositionKind kind, const QString &unit);

// What the row shows after the mode wheel.
ZMK_ENUM(DayPositionShows,
         everyDayText,   // mode 3: the every-day text across the rest of the row
         nothing,        // whatIf, "immediately": the mode wheel alone
         monthAndDay,    // yearly "Date": month wheel, "-", day wheel
         dayOnly,        // monthly "Date": the day wheel, then an empty space as wide as a wheel
         numberAndUnit)  // any other mode: the number wheel and the unit wheel
DayPositionShows dayPositionShows(DayPositionKind kind, int mode);

// The units the unit wheel offers: "day" and the short weekday texts, Monday first.
const QStringList &dayPositionUnits();

// The unit wheel's index for a unit: its position among `dayPositionUnits`, the first when it is none of them.
int dayPositionUnitIndex(const QString &unit);

// What a change of the mode makes the row tell, in this order: the new unit of the row (also its own), the number,
// the month index, the day index, then the new mode. Only `mode` is always set.
//
// - "Date" to "on": the date becomes a day number (yearly: the day of a 365-day year, so 1 March is 60; monthly:
//   the day of the month), with the unit "day".
// - "on" to "Date" with the unit "day": the number becomes the date (monthly: the day, limited to 1 … 31; yearly:
//   the month and day of that day of a 365-day year, the day limited to 1 … 31, so day 366 is 31 December).
// - The every-day mode to "on" or "last" with the unit "daily": the unit becomes "day".
struct DayPositionChange
{
    std::optional<QString> unit;
    std::optional<qint64> number;
    std::optional<qint64> monthIndex;
    std::optional<qint64> dayIndex;
    int mode = 0;
    ZMK_RECORD(DayPositionChange, unit, number, monthIndex, dayIndex, mode)
};
DayPositionChange dayPositionModeChange(DayPositionKind kind, int oldMode, int newMode, const QString &rowUnit,
                                        qint64 number, std::optional<qint64> monthIndex,
                                        std::optional<qint64> dayIndex);

} // namespace zmk
