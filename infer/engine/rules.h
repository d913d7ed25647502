#pragma once

// The rules of a plan compiled once per request into small, allocation-free matchers over DayFacts.

#include "infer/engine/day_facts.h"
#include "plan/trigger.h"

#include <QString>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace zmk::infer {

inline constexpr int64_t kNoBound = std::numeric_limits<int64_t>::min();

struct LunarItem
{
    int8_t month = 0; // 0: every lunar month
    int8_t day = 1;
    bool leap = false;
};

// A set of days written as date values: "day", weekday and month names, "15", "3-15", "2024-05-01",
// solar terms and lunar dates. Items are alternatives: a day is in the set when any item names it.
class DateSet
{
public:
    // Adds one date value; false (and nothing added) when the text is no date value.
    bool add(const QString &item);
    bool isEmpty() const { return m_empty; }
    bool usesLunar() const { return !m_lunar.empty(); }
    bool usesSolarTerms() const { return m_solarTerms != 0; }

    bool matches(const DayFacts &f) const
    {
        if (m_everyDay || (m_weekdays >> f.weekday & 1u) || (m_months >> (f.month - 1) & 1u) ||
            (m_monthDays >> (f.day - 1) & 1u) || m_yearDays.test(size_t((f.month - 1) * 31 + f.day - 1)))
            return true;
        if (m_solarTerms && f.solarTerm != kNoSolarTerm && (m_solarTerms >> f.solarTerm & 1u))
            return true;
        if (!m_exact.empty() && matchesExact(f.days))
            return true;
        return !m_lunar.empty() && matchesLunar(f);
    }

private:
    bool matchesExact(int64_t days) const;
    bool matchesLunar(const DayFacts &f) const;

    bool m_empty = true;
    bool m_everyDay = false;
    uint8_t m_weekdays = 0;
    uint16_t m_months = 0;
    uint32_t m_monthDays = 0;
    uint32_t m_solarTerms = 0;
    std::bitset<12 * 31> m_yearDays;
    std::vector<int64_t> m_exact; // sorted days since the epoch
    std::vector<LunarItem> m_lunar;
};

// A lunar date value ("农历08-15", "农历15", "农历04-15-闰"); no value for other texts.
std::optional<LunarItem> parseLunarItem(const QString &text);

// One item of an advanced rule's "on" or "last".
struct DayPosition
{
    enum class Kind : uint8_t { nthDay, nthWeekday, daily, monthDay };
    Kind kind = Kind::nthDay;
    bool fromEnd = false;
    int64_t n = 1;      // counted from 1
    int8_t weekday = 0; // nthWeekday
    int8_t month = 0;   // monthDay (0: the period's first month)
    int8_t day = 1;     // monthDay
};

enum class PeriodUnit : uint8_t { day, week, month, year, namedMonth };

// "every 2 weeks on Mon", "every month, last 2 Fri", "every 3 days": periods of `count` units laid end to
// end from `from` (or, without it, from a fixed origin so that every request agrees), and the days of each
// period that fire.
struct AdvancedRule
{
    PeriodUnit unit = PeriodUnit::day;
    int64_t count = 1;
    int8_t namedMonth = 1; // namedMonth: 1..12
    std::optional<CivilDate> from;
    int64_t fromDays = 0; // of `from`; set by setFrom
    std::vector<DayPosition> positions;

    void setFrom(const std::optional<CivilDate> &date);
    bool matches(const DayFacts &f) const;
};

// The period value of an advanced rule; no value when the text is none.
std::optional<AdvancedRule> parsePeriodRule(const QString &every);
// An "on" (fromEnd false) or "last" (fromEnd true) item; no value when the text is none.
std::optional<DayPosition> parseDayPosition(const QString &text, bool fromEnd, bool yearly);

// "Y", "Y-M", "Y-M-D" (the rules' "from"); no value for anything else.
std::optional<CivilDate> parseFromDate(const std::optional<QString> &from);

} // namespace zmk::infer
