/*
 * Turns the texts of a plan's rules into compact matchers and tests single days against them.
 * DateSet::add sorts each date value into a bit mask, a sorted list of days or the lunar list,
 * which matching then reads. For an advanced rule, the period text gives unit and count, setFrom
 * gives the anchor, and the position texts describe days within a period. AdvancedRule::matches
 * finds the block of units that holds the day and measures the day's distance from the block's
 * start and from the end of its first unit.
 */
#include "infer/engine/rules.h"

#include <QRegularExpression>
#include <algorithm>

namespace zmk::infer {

namespace {

// Keeps products such as count * 7 and sums such as startMonth + count far inside 64 bits.
constexpr int64_t kMaxCount = 1'000'000;

// No digits mean 1, so "Mon" counts like "1Mon". A number too long for 64 bits fails to convert
// and becomes the maximum. A written 0 stays 0 and is left to the callers.
int64_t clampCount(const QString &digits)
{
    if (digits.isEmpty())
        return 1;
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    if (!ok || v > kMaxCount)
        return kMaxCount;
    return v;
}

int indexOf(const QStringList &names, const QString &text)
{
    return int(names.indexOf(text));
}

int weekdayIndex(const QString &text)
{
    const int s = indexOf(shortWeekdayNames(), text);
    return s >= 0 ? s : indexOf(fullWeekdayNames(), text);
}

// Counts from 0, so it serves directly as a bit number in DateSet::add, while parsePeriodRule adds
// 1 to compare with a calendar month; -1 when neither list has the name.
int monthIndex(const QString &text)
{
    const int s = indexOf(shortMonthNames(), text);
    return s >= 0 ? s : indexOf(fullMonthNames(), text);
}

} // namespace

std::optional<LunarItem> parseLunarItem(const QString &text)
{
    QString t = text;
    t.remove(u' ');
    const QString prefix = QStringLiteral("农历");
    if (!t.startsWith(prefix))
        return std::nullopt;
    QString rest = t.mid(prefix.size());
    LunarItem item;
    if (rest.endsWith(QStringLiteral("闰"))) {
        // Two characters go, the leap mark and the "-" before it: "04-15-闰" leaves "04-15".
        rest.chop(2);
        item.leap = true;
    }
    const DateParts parts = parseDateParts(rest, true);
    if (!parts.day)
        return std::nullopt;
    item.day = int8_t(*parts.day);
    // Month 0 stands for a value with a day only, which matchesLunar accepts in any lunar month.
    item.month = int8_t(parts.month.value_or(0));
    return item;
}

// The first reading that fits wins. A well-formed date that does not exist still returns true and
// makes the set non-empty, so a set holding only such a date matches no day instead of counting as
// unset.
bool DateSet::add(const QString &item)
{
    if (item == QLatin1String("day")) {
        m_everyDay = true;
    } else if (const int w = weekdayIndex(item); w >= 0) {
        m_weekdays |= uint8_t(1u << w);
    } else if (const int m = monthIndex(item); m >= 0) {
        m_months |= uint16_t(1u << m);
    } else if (const int s = indexOf(solarTermNames(), item); s >= 0) {
        m_solarTerms |= 1u << s;
    } else if (const DateParts p = parseDateParts(item); !p.isEmpty()) {
        if (p.year) {
            // A date that does not exist (2023-02-30) names no day.
            if (CivilDate::isValid(*p.year, *p.month, *p.day)) {
                const int64_t d = daysFromCivil(*p.year, unsigned(*p.month), unsigned(*p.day));
                // Inserting at the lower bound keeps the list sorted, which the binary search in
                // matchesExact depends on; a repeated date does no harm.
                m_exact.insert(std::lower_bound(m_exact.begin(), m_exact.end(), d), d);
            }
        } else if (p.month) {
            // Each month gets 31 slots whatever its length, and matches() computes the same index:
            // 3-15 is 2 * 31 + 14 = 76.
            m_yearDays.set(size_t((*p.month - 1) * 31 + *p.day - 1));
        } else {
            m_monthDays |= 1u << (*p.day - 1);
        }
    } else if (const auto lunar = parseLunarItem(item)) {
        m_lunar.push_back(*lunar);
    } else {
        return false;
    }
    m_empty = false;
    return true;
}

bool DateSet::matchesExact(int64_t days) const
{
    return std::binary_search(m_exact.begin(), m_exact.end(), days);
}

bool DateSet::matchesLunar(const DayFacts &f) const
{
    // Without this, an item for every lunar month could match a day that has no lunar month.
    if (f.lunarMonth == 0)
        return false;
    for (const LunarItem &l : m_lunar) {
        if (l.day != f.lunarDay)
            continue;
        // A day-only item ignores leap months, but one with a month must agree on leap too:
        // "农历04-15" misses the 15th of a leap fourth month.
        if (l.month == 0 || (l.month == f.lunarMonth && l.leap == f.lunarLeap))
            return true;
    }
    return false;
}

std::optional<CivilDate> parseFromDate(const std::optional<QString> &from)
{
    if (!from)
        return std::nullopt;
    const std::optional<DateTime> d = parseDateText(from->trimmed());
    if (!d)
        return std::nullopt;
    return d->date();
}

std::optional<AdvancedRule> parsePeriodRule(const QString &every)
{
    AdvancedRule r;
    if (const int m = monthIndex(every); m >= 0) {
        r.unit = PeriodUnit::namedMonth;
        r.namedMonth = int8_t(m + 1);
        return r;
    }
    if (every == QLatin1String("month")) {
        r.unit = PeriodUnit::month;
        return r;
    }
    if (every == QLatin1String("year")) {
        r.unit = PeriodUnit::year;
        return r;
    }
    // The anchors make the whole text count, so "3days" passes and "3 days" does not. Digits are
    // required here; a bare "month" or "year" was taken above with count 1.
    static const QRegularExpression re(QStringLiteral("\\A(\\d+)(month|year|d|day|w|week)s?\\z"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(every);
    if (!m.hasMatch())
        return std::nullopt;
    r.count = clampCount(m.captured(1));
    // "0w" is refused because matches() divides by the count.
    if (r.count < 1)
        return std::nullopt;
    const QString unit = m.captured(2).toLower();
    if (unit == QLatin1String("month"))
        r.unit = PeriodUnit::month;
    else if (unit == QLatin1String("year"))
        r.unit = PeriodUnit::year;
    else if (unit == QLatin1String("w") || unit == QLatin1String("week"))
        r.unit = PeriodUnit::week;
    else
        r.unit = PeriodUnit::day;
    return r;
}

std::optional<DayPosition> parseDayPosition(const QString &text, bool fromEnd, bool yearly)
{
    DayPosition p;
    p.fromEnd = fromEnd;
    if (!fromEnd && text == QLatin1String("daily")) {
        p.kind = DayPosition::Kind::daily;
        return p;
    }
    // "d" is the first day and "3d" the third. A count of 0 is kept but fits no day, since
    // distances inside a period start at 0.
    static const QRegularExpression dayCount(QStringLiteral("\\A(\\d*)(d|day)\\z"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const auto m = dayCount.match(text); m.hasMatch()) {
        p.kind = DayPosition::Kind::nthDay;
        p.n = clampCount(m.captured(1));
        return p;
    }
    static const QRegularExpression counted(QStringLiteral("\\A(\\d*)([A-Za-z]+)\\z"));
    if (const auto m = counted.match(text); m.hasMatch()) {
        const int w = weekdayIndex(m.captured(2));
        // Letters that name no weekday fall through to the date reading below.
        if (w >= 0) {
            p.kind = DayPosition::Kind::nthWeekday;
            p.n = clampCount(m.captured(1));
            p.weekday = int8_t(w);
            return p;
        }
    }
    // Dates make sense only inside a year and from its start; "15" without a month gets month 0
    // and is counted from the period's first day.
    if (yearly && !fromEnd) {
        const DateParts parts = parseDateParts(text, true);
        if (parts.day) {
            p.kind = DayPosition::Kind::monthDay;
            p.month = int8_t(parts.month.value_or(0));
            p.day = int8_t(*parts.day);
            return p;
        }
    }
    return std::nullopt;
}

// Sets both forms of the date together: matches() reads fromDays for days and weeks and `from` for
// months and years, so assigning `from` alone would leave them disagreeing.
void AdvancedRule::setFrom(const std::optional<CivilDate> &date)
{
    from = date;
    fromDays = date ? daysFromCivil(date->year, unsigned(date->month), unsigned(date->day)) : 0;
}

bool AdvancedRule::matches(const DayFacts &f) const
{
    const int64_t t = f.days;
    if (from && t < fromDays)
        return false;
    int64_t blockStart = 0;
    int64_t blockEnd = 0;
    // The end of the block's first unit. "last", "daily" and dates with a month look only at that
    // unit, while counted days run through the whole block.
    int64_t firstEnd = 0;
    switch (unit) {
    case PeriodUnit::day: {
        const int64_t origin = from ? fromDays : 0;
        // With count 3 and no "from", day 10 falls in the block 9 to 11.
        blockStart = origin + floorDiv(t - origin, count) * count;
        blockEnd = blockStart + count - 1;
        firstEnd = blockEnd;
        break;
    }
    case PeriodUnit::week: {
        // Weeks run Monday to Sunday; 1969-12-29 (days -3) was a Monday.
        const int64_t origin = from ? fromDays - (((fromDays % 7) + 7 + 3) % 7) : -3;
        // t - f.weekday is the Monday of the day's week, so the division is exact. For every 2
        // weeks without "from", day 10 (a Sunday) is in week 1, and its block starts at day -3.
        const int64_t weeks = floorDiv(t - f.weekday - origin, 7);
        blockStart = origin + floorDiv(weeks, count) * count * 7;
        blockEnd = blockStart + count * 7 - 1;
        firstEnd = blockStart + 6;
        break;
    }
    case PeriodUnit::month: {
        const int64_t origin = from ? int64_t(from->year) * 12 + from->month - 1 : 0;
        // Every 3 months from January 2024 (month 24288): May is 24292, so its block starts at
        // 24291, April.
        const int64_t startMonth = origin + floorDiv(f.monthIndex - origin, count) * count;
        blockStart = monthStartDays(startMonth);
        blockEnd = monthStartDays(startMonth + count) - 1;
        firstEnd = monthStartDays(startMonth + 1) - 1;
        break;
    }
    case PeriodUnit::year: {
        const int64_t origin = from ? from->year : 0;
        const int64_t startYear = origin + floorDiv(f.year - origin, count) * count;
        blockStart = daysFromCivil(startYear, 1, 1);
        blockEnd = daysFromCivil(startYear + count, 1, 1) - 1;
        firstEnd = daysFromCivil(startYear + 1, 1, 1) - 1;
        break;
    }
    case PeriodUnit::namedMonth:
        if (f.month != namedMonth)
            return false;
        // A named month is a block of its own each year; count plays no part, and "from" only cuts
        // off earlier days.
        blockStart = t - (f.day - 1);
        blockEnd = blockStart + f.daysInMonth - 1;
        firstEnd = blockEnd;
        break;
    }

    if (positions.empty()) {
        // No day named: the period's first day, or, with a "from", that day and every period after it.
        if (!from || unit == PeriodUnit::namedMonth)
            return t == blockStart;
        switch (unit) {
        case PeriodUnit::day:
            return (t - fromDays) % count == 0;
        case PeriodUnit::week:
            return (t - fromDays) % (count * 7) == 0;
        case PeriodUnit::month:
            // A day the month lacks moves to its last day: from January 31, every month gives
            // February 29 in 2024, then March 31.
            return (f.monthIndex - (int64_t(from->year) * 12 + from->month - 1)) % count == 0 &&
                   f.day == std::min<int>(from->day, f.daysInMonth);
        default:
            // A "from" of February 29 gives February 28 in common years.
            return (f.year - from->year) % count == 0 && f.month == from->month &&
                   f.day == std::min<int>(from->day, f.daysInMonth);
        }
    }

    const int64_t i = t - blockStart;
    const bool inFirst = t <= firstEnd;
    const int64_t e = firstEnd - t;
    (void)blockEnd;
    for (const DayPosition &p : positions) {
        switch (p.kind) {
        case DayPosition::Kind::nthDay:
            if (p.fromEnd ? (inFirst && e == p.n - 1) : (i == p.n - 1))
                return true;
            break;
        case DayPosition::Kind::nthWeekday:
            // Sevenths count the weekdays: the second Monday has i from 7 to 13, the last Friday
            // has e from 0 to 6. inFirst is needed because division truncates: a Friday 3 days
            // past the first unit has e = -3, and -3 / 7 is 0, which would pass for the last one.
            if (f.weekday == p.weekday && (p.fromEnd ? (inFirst && e / 7 == p.n - 1) : (i / 7 == p.n - 1)))
                return true;
            break;
        case DayPosition::Kind::daily:
            if (inFirst)
                return true;
            break;
        case DayPosition::Kind::monthDay:
            // Without a month, the day is counted from the block's start: "15" in a yearly rule
            // has i = 14, January 15.
            if (p.month == 0 ? i == p.day - 1 : (inFirst && f.month == p.month && f.day == p.day))
                return true;
            break;
        }
    }
    return false;
}

} // namespace zmk::infer
