#pragma once

// The simple trigger forms (repeat daily, weekly, monthly, yearly, or follow a condition) never edit a trigger's
// texts piecemeal. Each derives a small record of form values from the trigger, changes one value at a time, and
// after every change builds a complete new trigger from all its values. This file holds the records, how each is
// derived from a trigger, and how each is turned back into one; the readable sentences are built from the same
// derived values.
//
// No derivation fails: a text the trigger grammar does not accept gives the kind's default record (for the weekly
// values: no day marked), and the form's first change then replaces the unreadable texts. Which form is offered at
// all is `editorKindOf`; a trigger no form can show is edited in the field forms.

#include "model/record.h"
#include "plan/trigger.h"
#include "plan_edit/trigger_grammar.h"

#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

namespace zmk {

// The simple form that can show a trigger. `outOfScope` is never the form of a trigger; it only has a default
// trigger of its own.
ZMK_ENUM(TriggerEditorKind, daily, weekly, monthly, yearly, whatIf, outOfScope)

// How the monthly and yearly values place their day (`mode`).
namespace daymode {
inline constexpr int date = 2;     // a fixed day of the month (monthly), a fixed month and day (yearly)
inline constexpr int on = 1;       // a position counted from the start of the period
inline constexpr int last = -1;    // a position counted from the end of the period
inline constexpr int everyDay = 3; // every day of the first month or year of the period
} // namespace daymode

// When a condition trigger fires (`direction`).
namespace conditiondirection {
inline constexpr int immediately = 0;
inline constexpr int after = 1;
inline constexpr int before = -1;
} // namespace conditiondirection

struct DailyFormValues
{
    // Days between occurrences.
    qint64 count = 1;
    ZMK_RECORD(DailyFormValues, count)
};

struct WeeklyFormValues
{
    // Weeks between occurrences.
    qint64 count = 1;
    // Seven flags, Monday first.
    QList<bool> days = QList<bool>(7, false);
    ZMK_RECORD(WeeklyFormValues, count, days)
};

struct MonthlyFormValues
{
    // Months between occurrences when at least 1; -11 … 0 stands for a month name (January is 0, March -2).
    qint64 count = 1;
    int mode = daymode::on;
    // The position's number and unit ("day", "d", "days", "Mon", "Monday", or "daily" in the every-day mode), the
    // unit kept as the trigger wrote it.
    qint64 number = 1;
    QString unit = QStringLiteral("day");
    // The day of the month in the date mode, from 0.
    qint64 dayIndex = 0;
    ZMK_RECORD(MonthlyFormValues, count, mode, number, unit, dayIndex)
};

struct YearlyFormValues
{
    qint64 count = 1;
    int mode = daymode::on;
    qint64 number = 1;
    QString unit = QStringLiteral("day");
    // The month (0 = January) and the day of the month (from 0) in the date mode.
    qint64 monthIndex = 0;
    qint64 dayIndex = 0;
    ZMK_RECORD(YearlyFormValues, count, mode, number, unit, monthIndex, dayIndex)
};

struct ConditionFormValues
{
    // The tag of another plan that the trigger follows.
    QString condition;
    int direction = conditiondirection::immediately;
    qint64 number = 1;
    QString unit = QStringLiteral("day");
    ZMK_RECORD(ConditionFormValues, condition, direction, number, unit)
};

// The repeat period of a trigger: the every text of an advanced rule; for a date rule its first every item ("day"
// a day, "M-D" a year, a day of the month a month; count 1, no unit without items or for other texts). Both absent
// for the other kinds, and for an every text that is no period.
struct TriggerPeriod
{
    std::optional<qint64> count;
    std::optional<PeriodUnit> unit;
    ZMK_RECORD(TriggerPeriod, count, unit)
};
TriggerPeriod triggerPeriod(const TriggerModel &trigger);

// What the names of a trigger's day list stand for.
ZMK_ENUM(DayNameKind, weekday, month)

// The days a trigger names: the every list of a date rule or the on list of an advanced rule, when every item is a
// weekday (short text or long English name) or every item is a month (short text or long name). The indices are
// ascending and distinct (Monday or January 0).
struct TriggerNameSet
{
    QList<int> indices;
    DayNameKind kind = DayNameKind::weekday;
    ZMK_RECORD(TriggerNameSet, indices, kind)
};
std::optional<TriggerNameSet> triggerWeekdaySet(const TriggerModel &trigger);

// The result of `advancedRP` for an advanced rule or of `dateRP` for a date rule; none for the other kinds.
template<typename FAdvanced, typename FDate>
auto matchDatedKinds(const TriggerModel &trigger, FAdvanced &&advancedRP, FDate &&dateRP)
    -> std::optional<std::invoke_result_t<FAdvanced, const AdvancedRP &>>
{
    if (const AdvancedRP *a = trigger.as<AdvancedRP>())
        return advancedRP(*a);
    if (const DateRP *d = trigger.as<DateRP>())
        return dateRP(*d);
    return std::nullopt;
}

// The simple form that can show the trigger, or none (the field forms then edit it).
std::optional<TriggerEditorKind> editorKindOf(const TriggerModel &trigger);

// The form values a trigger shows; the kind's default record when the trigger is not of that kind.
DailyFormValues dailyValuesOf(const TriggerModel &trigger);
WeeklyFormValues weeklyValuesOf(const TriggerModel &trigger);
MonthlyFormValues monthlyValuesOf(const TriggerModel &trigger);
YearlyFormValues yearlyValuesOf(const TriggerModel &trigger);
ConditionFormValues conditionValuesOf(const TriggerModel &trigger);

// The complete trigger the values describe, with the given from.
TriggerModel dailyTrigger(const DailyFormValues &values, const std::optional<QString> &from);
TriggerModel weeklyTrigger(const WeeklyFormValues &values, const std::optional<QString> &from);
TriggerModel monthlyTrigger(const MonthlyFormValues &values, const std::optional<QString> &from);
TriggerModel yearlyTrigger(const YearlyFormValues &values, const std::optional<QString> &from);
TriggerModel conditionTrigger(const ConditionFormValues &values, const std::optional<QString> &from);

// Rules from their own fields; the fields not given are absent.
DateRP dateRule(std::optional<QString> from, QStringList every);
AdvancedRP advancedRule(std::optional<QString> from, QString every, std::optional<QStringList> on = std::nullopt,
                        std::optional<QStringList> last = std::nullopt);
DependP dependRule(std::optional<QString> from, QString ifValue, std::optional<QString> after = std::nullopt,
                   std::optional<QString> before = std::nullopt);

// The trigger with only its from replaced, whatever its kind.
TriggerModel withFrom(const TriggerModel &trigger, const std::optional<QString> &from);

// A month count of the monthly values that stands for a month name (-11 … 0): its month, 0 for January.
std::optional<int> monthOfCount(qint64 count);

} // namespace zmk
