#pragma once

// What the rules ask about a day, worked out once per day of a request so that evaluating a plan on a
// day is a handful of comparisons.

#include "model/date_time.h"

#include <cstdint>
#include <vector>

namespace zmk::infer {

// Days since 1970-01-01 of a proleptic Gregorian date (any month/day in range).
constexpr int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

// Floor division and the month index (year * 12 + month - 1) helpers of the period rules.
constexpr int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
constexpr int64_t monthStartDays(int64_t monthIndex)
{
    const int64_t y = floorDiv(monthIndex, 12);
    return daysFromCivil(y, unsigned(monthIndex - y * 12 + 1), 1);
}

inline constexpr int kNoSolarTerm = -1;

struct DayFacts
{
    int64_t days = 0; // since 1970-01-01
    int32_t year = 1970;
    int8_t month = 1;   // 1..12
    int8_t day = 1;     // 1..31
    int8_t weekday = 0; // 0 = Monday … 6 = Sunday
    int8_t daysInMonth = 31;
    int64_t monthIndex = 0; // year * 12 + month - 1
    // The solar term that begins on this day (0 = 立春 … 23 = 大寒), or kNoSolarTerm.
    int8_t solarTerm = kNoSolarTerm;
    // The Chinese lunar date of the day: month 1..12, day 1..30, and whether the month is a leap month;
    // month 0 when unknown.
    int8_t lunarMonth = 0;
    int8_t lunarDay = 0;
    bool lunarLeap = false;

    CivilDate date() const { return {year, month, day}; }
};

// The facts of one calendar date (without the lunar and solar-term facts).
DayFacts calendarFacts(const CivilDate &date);

} // namespace zmk::infer
