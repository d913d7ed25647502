/*
 * Translates triggers into the values of the simple forms and back. editorKindOf decides which
 * form fits, the ValuesOf functions read a trigger into that form's values, and the Trigger
 * functions build a complete new trigger from them. Both directions rest on the same conventions,
 * such as zero-based month and day indices and month names held as counts from 0 down to -11, so a
 * change on one side needs its counterpart on the other. A trigger that does not fit a form gives
 * that form's default values.
 */
#include "plan_edit/trigger_forms.h"

namespace zmk {

namespace {

QString countedText(qint64 number, const QString &unit)
{
    return QString::number(number) + unit;
}

bool allWeekdayNames(const QStringList &items)
{
    // An empty list gives true, so callers must rule it out first, as editorKindOf does in both
    // places.
    for (const QString &item : items)
        if (!weekdayNameIndex(item))
            return false;
    return true;
}

// The first item of a list, none for an absent or empty one.
std::optional<QString> firstOf(const std::optional<QStringList> &list)
{
    if (!list || list->isEmpty())
        return std::nullopt;
    return list->first();
}

bool isAbsentOrEmpty(const std::optional<QStringList> &list)
{
    return !list || list->isEmpty();
}

// The days of a date rule's first every item read without a year ("15", "3-15").
DateParts firstDateParts(const DateRP &rule)
{
    const std::optional<QString> first = firstOf(rule.every);
    return first ? parseDateParts(*first, true) : DateParts{};
}

} // namespace

TriggerPeriod triggerPeriod(const TriggerModel &trigger)
{
    // A period is read only from advanced and date rules; for the other kinds the match is empty
    // and the default period is returned.
    return matchDatedKinds(
               trigger,
               [](const AdvancedRP &a) {
                   const std::optional<Period> p = parsePeriod(a.every);
                   return p ? TriggerPeriod{p->count, p->unit} : TriggerPeriod{};
               },
               [](const DateRP &d) {
                   // A date rule has no count of its own, so it is 1 throughout, and the unit
                   // follows from the form of the first item: "day" is daily, "15" monthly and
                   // "3-15" yearly.
                   const std::optional<QString> first = firstOf(d.every);
                   if (!first)
                       return TriggerPeriod{1, std::nullopt};
                   if (*first == QLatin1String("day"))
                       return TriggerPeriod{1, PeriodUnit::day};
                   const DateParts parts = parseDateParts(*first, true);
                   // The month is tested first because "3-15" has a day as well and would
                   // otherwise be taken for a monthly date.
                   if (parts.month)
                       return TriggerPeriod{1, PeriodUnit::year};
                   if (parts.day)
                       return TriggerPeriod{1, PeriodUnit::month};
                   return TriggerPeriod{1, std::nullopt};
               })
        .value_or(TriggerPeriod{});
}

std::optional<TriggerNameSet> triggerWeekdaySet(const TriggerModel &trigger)
{
    // The result is doubly optional: the outer level is empty for a kind without such a list, the
    // inner one for an absent list. Falling back to none merges the two cases.
    const std::optional<QStringList> list = matchDatedKinds(
                                                trigger, [](const AdvancedRP &a) { return a.on; },
                                                [](const DateRP &d) { return d.every; })
                                                .value_or(std::nullopt);
    if (isAbsentOrEmpty(list))
        return std::nullopt;
    std::optional<DayNameKind> kind;
    // Twelve places hold the month indices as well as the weekday ones. Marking them removes
    // duplicates and reading them in order sorts: the weekday indices 4, 0, 4 become 0, 4.
    QList<bool> seen(12, false);
    for (const QString &item : *list) {
        DayNameKind itemKind = DayNameKind::weekday;
        std::optional<int> index = weekdayNameIndex(item);
        if (!index) {
            index = monthNameIndex(item);
            itemKind = DayNameKind::month;
        }
        // One unknown item, or a mixture of weekday and month names, voids the whole set, so the
        // caller never gets a partial selection.
        if (!index || (kind && *kind != itemKind))
            return std::nullopt;
        kind = itemKind;
        seen[*index] = true;
    }
    TriggerNameSet set;
    // The list is not empty and its items were all recognised, so the kind has been set by now.
    set.kind = *kind;
    for (int i = 0; i < seen.size(); ++i)
        if (seen[i])
            set.indices << i;
    return set;
}

std::optional<TriggerEditorKind> editorKindOf(const TriggerModel &trigger)
{
    return trigger.when(
        [&](const DateRP &d) -> std::optional<TriggerEditorKind> {
            if (!d.every)
                return std::nullopt;
            // The empty list must be handled before first() is called, and before the weekday
            // test, which an empty list would pass.
            if (d.every->isEmpty() || d.every->first() == QLatin1String("day"))
                return TriggerEditorKind::daily;
            if (allWeekdayNames(*d.every))
                return TriggerEditorKind::weekly;
            // From here the first item alone decides, so "15" followed by "20" is monthly. The
            // fallback to day merely leads an item without a unit to the default branch, which
            // gives none.
            switch (triggerPeriod(trigger).unit.value_or(PeriodUnit::day)) {
            case PeriodUnit::year:
                return TriggerEditorKind::yearly;
            case PeriodUnit::month:
                return TriggerEditorKind::monthly;
            default:
                return std::nullopt;
            }
        },
        [](const AdvancedRP &a) -> std::optional<TriggerEditorKind> {
            const std::optional<Period> period = parsePeriod(a.every);
            if (!period)
                return std::nullopt;
            switch (period->unit) {
            case PeriodUnit::day:
                return TriggerEditorKind::daily;
            case PeriodUnit::month:
                return TriggerEditorKind::monthly;
            case PeriodUnit::year:
                return TriggerEditorKind::yearly;
            case PeriodUnit::week:
                // Weeks need a look at the lists first, because the weekly form can show weekday
                // names but no day positions.
                break;
            }
            if (isAbsentOrEmpty(a.on) && isAbsentOrEmpty(a.last))
                return TriggerEditorKind::weekly;
            // The last list is not consulted here: weekday names in on are enough for the weekly
            // form. A last list without any on item gives none.
            if (!isAbsentOrEmpty(a.on) && allWeekdayNames(*a.on))
                return TriggerEditorKind::weekly;
            return std::nullopt;
        },
        [](const DependP &) -> std::optional<TriggerEditorKind> { return TriggerEditorKind::whatIf; },
        [](const DynCheckP &) -> std::optional<TriggerEditorKind> { return std::nullopt; });
}

// ---- Derivations ----

DailyFormValues dailyValuesOf(const TriggerModel &trigger)
{
    // A period of another unit gives the defaults, so its count is not carried into the daily
    // form: "2week" does not become 2 days.
    const TriggerPeriod period = triggerPeriod(trigger);
    if (period.unit == PeriodUnit::day)
        return DailyFormValues{period.count.value_or(1)};
    return DailyFormValues{};
}

WeeklyFormValues weeklyValuesOf(const TriggerModel &trigger)
{
    const TriggerPeriod period = triggerPeriod(trigger);
    const std::optional<TriggerNameSet> set = triggerWeekdaySet(trigger);
    WeeklyFormValues values;
    // A period of weeks without a usable set of names keeps its count and selects no day.
    if (!set && period.unit == PeriodUnit::week) {
        values.count = period.count.value_or(1);
    } else if (set && set->kind == DayNameKind::weekday) {
        values.count = period.count.value_or(1);
        for (int i : set->indices)
            values.days[i] = true;
    }
    return values;
}

namespace {

// The position an advanced rule's first on and last items give the monthly and yearly values: every day for an on
// item "daily"; the defaults without either; else the last item (or, without one, the on item) read as a day
// position. False when that item is no day position: the values are then the defaults.
template<typename Values> bool readPosition(const AdvancedRP &rule, Values &values)
{
    const std::optional<QString> on = firstOf(rule.on);
    const std::optional<QString> last = firstOf(rule.last);
    // The on item "daily" is tested first and therefore wins even over a last item.
    if (on == QLatin1String("daily")) {
        values.mode = daymode::everyDay;
        values.unit = QStringLiteral("daily");
        return true;
    }
    // With neither item there is nothing to read, which counts as success: the caller keeps its
    // count together with the default position.
    if (!last && !on)
        return true;
    // A last item takes precedence over an on item, and the mode set below follows the same
    // choice.
    const std::optional<DayPosition> position = parseDayPosition(last ? *last : *on);
    // On failure both callers return fresh defaults, so the count they have already read is
    // dropped too.
    if (!position)
        return false;
    values.mode = last ? daymode::last : daymode::on;
    values.number = position->number;
    values.unit = position->unit;
    return true;
}

} // namespace

MonthlyFormValues monthlyValuesOf(const TriggerModel &trigger)
{
    const TriggerPeriod period = triggerPeriod(trigger);
    if (period.unit != PeriodUnit::month)
        return {};
    MonthlyFormValues values;
    if (const AdvancedRP *a = trigger.as<AdvancedRP>()) {
        values.count = period.count.value_or(1);
        // A month name is kept in the count as its negated index: January is 0, March -2 and
        // December -11. monthOfCount undoes this when the trigger is rebuilt.
        if (const std::optional<int> month = monthNameIndex(a->every))
            values.count = -*month;
        return readPosition(*a, values) ? values : MonthlyFormValues{};
    }
    if (const DateRP *d = trigger.as<DateRP>()) {
        const DateParts parts = firstDateParts(*d);
        // The form counts days from zero, so the item "15" becomes the day index 14.
        if (parts.day && !parts.month) {
            values.mode = daymode::date;
            values.dayIndex = *parts.day - 1;
        }
    }
    return values;
}

YearlyFormValues yearlyValuesOf(const TriggerModel &trigger)
{
    const TriggerPeriod period = triggerPeriod(trigger);
    if (period.unit != PeriodUnit::year)
        return {};
    YearlyFormValues values;
    // Sets the date only when both parts are present, and otherwise leaves the values untouched
    // and returns false. "3-15" gives the month index 2 and the day index 14.
    const auto setDate = [&](const DateParts &parts) {
        if (!parts.month || !parts.day)
            return false;
        values.mode = daymode::date;
        values.monthIndex = *parts.month - 1;
        values.dayIndex = *parts.day - 1;
        return true;
    };
    if (const AdvancedRP *a = trigger.as<AdvancedRP>()) {
        values.count = period.count.value_or(1);
        // A month and day ("3-15") as the first on item, without a last item.
        const std::optional<QString> on = firstOf(a->on);
        // A last item rules out the date because readPosition prefers it over the on item. An on
        // item that is no full date, such as a counted day, falls through to readPosition; the
        // count set above is kept either way unless that fails.
        if (on && !firstOf(a->last) && setDate(parseDateParts(*on, true)))
            return values;
        return readPosition(*a, values) ? values : YearlyFormValues{};
    }
    // The result can be ignored: without a full date the values are still the defaults.
    if (const DateRP *d = trigger.as<DateRP>())
        setDate(firstDateParts(*d));
    return values;
}

ConditionFormValues conditionValuesOf(const TriggerModel &trigger)
{
    const DependP *d = trigger.as<DependP>();
    if (!d)
        return {};
    ConditionFormValues values;
    values.condition = d->ifValue;
    std::optional<QString> positionText;
    // An empty text counts as absent, so an empty after still lets before decide. When both have a
    // text, after wins.
    if (d->after && !d->after->isEmpty()) {
        values.direction = conditiondirection::after;
        positionText = d->after;
    } else if (d->before && !d->before->isEmpty()) {
        values.direction = conditiondirection::before;
        positionText = d->before;
    }
    if (positionText) {
        // A text that is no day position keeps the direction found above, with the default number
        // and unit.
        if (const std::optional<DayPosition> position = parseDayPosition(*positionText)) {
            values.number = position->number;
            values.unit = position->unit;
        }
    }
    return values;
}

// ---- Rebuilds ----

TriggerModel dailyTrigger(const DailyFormValues &values, const std::optional<QString> &from)
{
    // The count 1 is written as the date rule "day", which triggerPeriod reads back as one day; a
    // count of 3 becomes an advanced rule with every "3day".
    if (values.count == 1)
        return dateRule(from, {QStringLiteral("day")});
    return advancedRule(from, countedText(values.count, QStringLiteral("day")));
}

TriggerModel weeklyTrigger(const WeeklyFormValues &values, const std::optional<QString> &from)
{
    QStringList days;
    // The second bound keeps the index within the seven weekday names, however long the flag list
    // is.
    for (qsizetype i = 0; i < values.days.size() && i < 7; ++i)
        if (values.days[i])
            days << shortWeekdayNames()[i];
    const QString every = countedText(values.count, QStringLiteral("week"));
    // Without a day even the count 1 needs the advanced form "1week": a date rule with an empty
    // list would be read back as daily by editorKindOf.
    if (days.isEmpty())
        return advancedRule(from, every);
    // Chosen days with the count 1 become the date rule's own items. A larger count has no place
    // in a date rule, so 2 gives every "2week" with the days in on.
    if (values.count == 1)
        return dateRule(from, days);
    return advancedRule(from, every, days);
}

namespace {

// The on or last list of a position mode: last for "last", ["daily"] for every day, on otherwise.
template<typename Values> void setPositionLists(AdvancedRP &rule, const Values &values)
{
    // Only one of the two lists is written, so the rule must arrive with neither set. The date
    // mode would end up in the final branch, which is why both callers return for it beforehand.
    if (values.mode == daymode::last)
        rule.last = QStringList{countedText(values.number, values.unit)};
    else if (values.mode == daymode::everyDay)
        rule.on = QStringList{QStringLiteral("daily")};
    else
        rule.on = QStringList{countedText(values.number, values.unit)};
}

QString monthDayText(qint64 monthIndex, qint64 dayIndex)
{
    // Turns the zero-based indices back into calendar numbers: month index 2 and day index 14 give
    // "3-15".
    return QStringLiteral("%1-%2").arg(monthIndex + 1).arg(dayIndex + 1);
}

} // namespace

std::optional<int> monthOfCount(qint64 count)
{
    // Only 0 down to -11 name a month, so the result is a valid index into the month names: -2
    // gives 2, March. Positive counts are real numbers of months and give none.
    if (count <= 0 && count >= -11)
        return int(-count);
    return std::nullopt;
}

TriggerModel monthlyTrigger(const MonthlyFormValues &values, const std::optional<QString> &from)
{
    // The date mode ignores the count, since a date rule always stands for one month: the day
    // index 14 gives the single item "15".
    if (values.mode == daymode::date)
        return dateRule(from, {QString::number(values.dayIndex + 1)});
    const std::optional<int> month = monthOfCount(values.count);
    // A count of -2 writes the short name of March as every, and a count of 2 writes "2month".
    AdvancedRP rule =
        advancedRule(from, month ? shortMonthNames()[*month] : countedText(values.count, QStringLiteral("month")));
    setPositionLists(rule, values);
    return rule;
}

TriggerModel yearlyTrigger(const YearlyFormValues &values, const std::optional<QString> &from)
{
    const QString every = countedText(values.count, QStringLiteral("year"));
    if (values.mode == daymode::date) {
        const QString day = monthDayText(values.monthIndex, values.dayIndex);
        // A date rule can only mean one year, so the count decides the kind: "3-15" alone for
        // every year, but every "2year" with on "3-15" for every second one. yearlyValuesOf reads
        // both back into the date mode.
        if (values.count < 2)
            return dateRule(from, {day});
        return advancedRule(from, every, QStringList{day});
    }
    AdvancedRP rule = advancedRule(from, every);
    setPositionLists(rule, values);
    return rule;
}

TriggerModel conditionTrigger(const ConditionFormValues &values, const std::optional<QString> &from)
{
    DependP rule = dependRule(from, values.condition);
    // Immediately leaves both texts absent, which conditionValuesOf reads back as its default
    // direction; a direction other than these two is written as before.
    if (values.direction == conditiondirection::after)
        rule.after = countedText(values.number, values.unit);
    else if (values.direction != conditiondirection::immediately)
        rule.before = countedText(values.number, values.unit);
    return rule;
}

DateRP dateRule(std::optional<QString> from, QStringList every)
{
    DateRP rule;
    rule.from = std::move(from);
    rule.every = std::move(every);
    return rule;
}

AdvancedRP advancedRule(std::optional<QString> from, QString every, std::optional<QStringList> on,
                        std::optional<QStringList> last)
{
    AdvancedRP rule;
    rule.from = std::move(from);
    rule.every = std::move(every);
    rule.on = std::move(on);
    rule.last = std::move(last);
    return rule;
}

DependP dependRule(std::optional<QString> from, QString ifValue, std::optional<QString> after,
                   std::optional<QString> before)
{
    DependP rule;
    rule.from = std::move(from);
    rule.ifValue = std::move(ifValue);
    rule.after = std::move(after);
    rule.before = std::move(before);
    return rule;
}

TriggerModel withFrom(const TriggerModel &trigger, const std::optional<QString> &from)
{
    // The visitor takes the rule by value, so the given trigger stays unchanged and the other
    // fields are carried over. The one lambda serves the whole variant, so a new trigger kind must
    // have a from member to compile here.
    return std::visit(
        [&](auto rule) {
            rule.from = from;
            return TriggerModel(std::move(rule));
        },
        trigger.value());
}

} // namespace zmk
