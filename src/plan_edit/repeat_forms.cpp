/*
 * Computes what the wheels of the repeat forms list, select and mean, and the texts beside them,
 * as plain functions that keep no state apart from lists built once. countItems, countIndex and
 * countAtIndex share one index layout and have to change together; the same holds for
 * dayPositionModes and dayPositionUnits with their index functions. dayPositionModeChange
 * translates a date into a day number and back when the mode wheel turns, so that the row keeps
 * pointing at the same day.
 */
#include "plan_edit/repeat_forms.h"

#include "plan/trigger.h"

#include <algorithm>
#include <array>

namespace zmk {

namespace {

using L = SentenceLanguage;

QString num(qint64 n)
{
    return QString::number(n);
}

QString one(qint64 n, const QString &a, const QString &b)
{
    // Only exactly 1 takes the first text; 0 and negative numbers take the second. Both texts are
    // built before the call.
    return n == 1 ? a : b;
}

const QStringList &oneToNinetyNine()
{
    static const QStringList items = [] {
        QStringList list;
        for (int i = 1; i <= 99; ++i)
            list << QString::number(i);
        return list;
    }();
    return items;
}

// The days before each month in a year of 365 days.
constexpr std::array<qint64, 12> daysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The items of the monthly count wheel before "1": the twelve months, December first.
constexpr int monthItems = 12;

} // namespace

QStringList countItems(TriggerEditorKind kind, int mode, const DateLocaleNames &names)
{
    if (kind != TriggerEditorKind::monthly)
        return oneToNinetyNine();
    // The date mode offers the single item "1", which countIndex and countAtIndex treat as a
    // special case.
    if (mode == daymode::date)
        return {QStringLiteral("1")};
    QStringList items;
    // Runs backwards so that index 0 is December and index 11 January, directly before "1" at
    // index 12. A month missing from the locale's names falls back to shortMonthNames().
    for (qsizetype month = monthItems - 1; month >= 0; --month)
        items << names.shortMonths.value(month, shortMonthNames().value(month));
    return items + oneToNinetyNine();
}

int countIndex(TriggerEditorKind kind, int mode, qint64 count)
{
    const bool inRange = count >= 1 && count <= 99;
    switch (kind) {
    case TriggerEditorKind::monthly:
        if (mode == daymode::date)
            return 0;
        // Counts below 1 stand for named months: 0 is January (index 11) and -11 is December
        // (index 0). Count 1 gives index 12 and 99 gives 110, the last item; counts beyond either
        // end stop there.
        return int(std::clamp<qint64>(count + monthItems - 1, 0, monthItems + 98));
    case TriggerEditorKind::yearly:
        return inRange ? int(count - 1) : 0;
    default:
        // A count outside 1 to 99 selects the last item here, even when it is 0 or negative, while
        // the yearly wheel selects the first.
        return inRange ? int(count - 1) : 98;
    }
}

std::optional<qint64> countAtIndex(TriggerEditorKind kind, int mode, int index)
{
    if (kind != TriggerEditorKind::monthly)
        return index + 1;
    // Turning the one-item wheel of the date mode means no count, so the caller gets no value.
    if (mode == daymode::date)
        return std::nullopt;
    // The inverse of the monthly case in countIndex: index 12 is count 1, index 11 is 0 (January)
    // and index 0 is -11 (December).
    return index - (monthItems - 1);
}

// Japanese labels contain the number itself, such as "3週間" for 3 weeks; the other languages give
// the bare unit, and only Spanish and English tell singular from plural.
QString countUnitLabel(TriggerEditorKind kind, qint64 n, SentenceLanguage language)
{
    switch (kind) {
    case TriggerEditorKind::weekly:
        switch (language) {
        case L::chinese:
            return QStringLiteral("周");
        case L::japanese:
            return num(n) + QStringLiteral("週間");
        case L::spanish:
            return one(n, QStringLiteral("semana"), QStringLiteral("semanas"));
        case L::english:
            break;
        }
        return one(n, QStringLiteral("week"), QStringLiteral("weeks"));
    case TriggerEditorKind::monthly:
        // Below 1 the wheel stands on a named month, which takes no unit.
        if (n < 1)
            return {};
        switch (language) {
        case L::chinese:
            return QStringLiteral("个月");
        case L::japanese:
            return num(n) + QStringLiteral("ヶ月");
        case L::spanish:
            return one(n, QStringLiteral("mes"), QStringLiteral("meses"));
        case L::english:
            break;
        }
        return one(n, QStringLiteral("month"), QStringLiteral("months"));
    case TriggerEditorKind::yearly:
        switch (language) {
        case L::chinese:
            return QStringLiteral("年");
        case L::japanese:
            return num(n) + QStringLiteral("年");
        case L::spanish:
            return one(n, QStringLiteral("año"), QStringLiteral("años"));
        case L::english:
            break;
        }
        return one(n, QStringLiteral("year"), QStringLiteral("years"));
    default:
        switch (language) {
        case L::chinese:
            return QStringLiteral("天");
        case L::japanese:
            return num(n) + QStringLiteral("日");
        case L::spanish:
            return one(n, QStringLiteral("día"), QStringLiteral("días"));
        case L::english:
            break;
        }
        return one(n, QStringLiteral("day"), QStringLiteral("days"));
    }
}

QString everyDayText(bool month, qint64 n, SentenceLanguage language, const DateLocaleNames &names)
{
    if (month) {
        // A count that stands for a named month gives a sentence about that month. The remaining
        // monthly counts read as an interval: 1 gives "every month, every day", 2 gives "every 2
        // months: every day of the first month".
        if (const std::optional<int> m = monthOfCount(n)) {
            const QString name = names.fullMonths.value(*m, fullMonthNames().value(*m));
            switch (language) {
            case L::chinese:
                return QStringLiteral("每个") + name + QStringLiteral("的每一天");
            case L::japanese:
                return name + QStringLiteral("の毎日");
            case L::spanish:
                return QStringLiteral("todos los días de ") + name;
            case L::english:
                break;
            }
            return QStringLiteral("every day of ") + name;
        }
        switch (language) {
        case L::chinese:
            return QStringLiteral("每") +
                   one(n, QStringLiteral("个月"), QStringLiteral(" ") + num(n) + QStringLiteral(" 个月里首月")) +
                   QStringLiteral("的每一天");
        case L::japanese:
            return one(n, QStringLiteral("毎月、毎日"), num(n) + QStringLiteral("ヶ月ごとの最初の月は毎日"));
        case L::spanish:
            return QStringLiteral("cada ") + one(n, QStringLiteral("mes, todos los días"),
                                                 num(n) + QStringLiteral(" meses: todos los días del primer mes"));
        case L::english:
            break;
        }
        return QStringLiteral("every ") +
               one(n, QStringLiteral("month, every day"), num(n) + QStringLiteral(" months: every day of the first month"));
    }
    switch (language) {
    case L::chinese:
        return QStringLiteral("每") + one(n, QStringLiteral("年"), QStringLiteral(" ") + num(n) + QStringLiteral(" 年里首年")) +
               QStringLiteral("的每一天");
    case L::japanese:
        return one(n, QStringLiteral("毎年、毎日"), num(n) + QStringLiteral("年ごとの最初の年は毎日"));
    case L::spanish:
        return QStringLiteral("cada ") +
               one(n, QStringLiteral("año, todos los días"), num(n) + QStringLiteral(" años: todos los días del primer año"));
    case L::english:
        break;
    }
    return QStringLiteral("every ") +
           one(n, QStringLiteral("year, every day"), num(n) + QStringLiteral(" years: every day of the first year"));
}

int weekdayOfChip(int chip)
{
    // Chips start on Sunday, the result on Monday: chip 0 becomes 6 and chip 1 becomes 0. Adding 6
    // instead of subtracting 1 keeps the remainder from going negative for Sunday.
    return (chip + 6) % 7;
}

QList<int> dayPositionModes(DayPositionKind kind)
{
    if (kind == DayPositionKind::whatIf)
        return {conditiondirection::immediately, conditiondirection::after, conditiondirection::before};
    return {daymode::date, daymode::on, daymode::last, daymode::everyDay};
}

int dayPositionModeIndex(DayPositionKind kind, int mode)
{
    // indexOf gives -1 for a mode the kind does not have; the wheel then shows its first mode.
    return std::max(0, int(dayPositionModes(kind).indexOf(mode)));
}

qint64 dayPositionNumberLimit(DayPositionKind kind, const QString &unit)
{
    // Any unit other than "day" gets the weekday limit: a weekday falls at most 5 times in a month
    // and 53 times in a year.
    const bool days = unit == QLatin1String("day");
    switch (kind) {
    case DayPositionKind::month:
        return days ? 31 : 5;
    case DayPositionKind::year:
        return days ? 366 : 53;
    case DayPositionKind::whatIf:
        break;
    }
    return days ? 99 : 15;
}

DayPositionShows dayPositionShows(DayPositionKind kind, int mode)
{
    if (kind == DayPositionKind::whatIf)
        return mode == conditiondirection::immediately ? DayPositionShows::nothing : DayPositionShows::numberAndUnit;
    if (mode == daymode::everyDay)
        return DayPositionShows::everyDayText;
    if (mode == daymode::date)
        return kind == DayPositionKind::year ? DayPositionShows::monthAndDay : DayPositionShows::dayOnly;
    return DayPositionShows::numberAndUnit;
}

const QStringList &dayPositionUnits()
{
    // "day" has to stay first, since dayPositionUnitIndex falls back to index 0 for a unit that is
    // not in the list, such as "daily".
    static const QStringList units = QStringList{QStringLiteral("day")} + shortWeekdayNames();
    return units;
}

int dayPositionUnitIndex(const QString &unit)
{
    return std::max(0, int(dayPositionUnits().indexOf(unit)));
}

// Turns a mode change into the values that go with it. Transitions without a rule below set only
// the mode, for example from on to date while the row's unit is a weekday, because a weekday's
// position has no fixed date.
DayPositionChange dayPositionModeChange(DayPositionKind kind, int oldMode, int newMode, const QString &rowUnit,
                                        qint64 number, std::optional<qint64> monthIndex,
                                        std::optional<qint64> dayIndex)
{
    const QString day = QStringLiteral("day");
    DayPositionChange change;
    if (oldMode == daymode::date && newMode == daymode::on) {
        const qint64 d = dayIndex.value_or(0);
        // A missing month counts as January, and the clamp keeps the index inside daysBeforeMonth.
        const qint64 m = std::clamp<qint64>(monthIndex.value_or(0), 0, 11);
        change.unit = day;
        // Both indexes start at 0 and the number at 1. In the yearly form 15 March is month 2, day
        // 14, so 14 + 59 + 1 = 74; in the monthly form day index 14 gives 15.
        change.number = kind == DayPositionKind::year ? d + daysBeforeMonth[size_t(m)] + 1 : d + 1;
    } else if (oldMode == daymode::on && newMode == daymode::date && rowUnit == day) {
        if (kind == DayPositionKind::year) {
            // December is the result when no earlier month matches, so the loop can stop at
            // November and j + 1 stays within the table.
            qint64 month = 11;
            for (qint64 j = 0; j <= 10; ++j) {
                // The first month whose successor starts at or after the number contains it. For
                // 74, March matches because 90 days precede April; the equality keeps 59, the last
                // day of February, out of March.
                if (daysBeforeMonth[size_t(j + 1)] >= number) {
                    month = j;
                    break;
                }
            }
            // 74 - 59 gives 15, stored as day index 14. Day 366 would come out as 32 December and
            // is held at 31.
            const qint64 dayOfMonth = std::clamp<qint64>(number - daysBeforeMonth[size_t(month)], 1, 31);
            change.monthIndex = month;
            change.dayIndex = dayOfMonth - 1;
        } else {
            // The monthly number is the day itself, so 15 becomes index 14; numbers above 31 end
            // at index 30.
            change.dayIndex = std::clamp<qint64>(number - 1, 0, 30);
        }
    }
    // "daily" is not a unit of the wheel, so it is replaced by "day" when the row starts to show a
    // number and unit again.
    if (oldMode == daymode::everyDay && (newMode == daymode::on || newMode == daymode::last) &&
        rowUnit == QLatin1String("daily"))
        change.unit = day;
    change.mode = newMode;
    return change;
}

} // namespace zmk
