#pragma once

// The Chinese calendar, reckoned from the astronomy by its rules: days are counted in China Standard Time
// (UTC+8); a month begins on the day of a new moon; the month holding the winter solstice is the eleventh;
// in a year from one eleventh month to the next that holds thirteen new moons, the first month without a
// principal term (a solar longitude that is a multiple of 30 degrees) is the leap month and takes the
// number of the month before it. The solar terms are the days on which the apparent solar longitude
// reaches a multiple of 15 degrees.
//
// Everything is worked out once per year, on first use, and kept for the life of the process; the
// look-ups are then a few array reads (safe from any thread).

#include "infer/engine/day_facts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zmk::infer {

// The Gregorian years the calendar is reckoned for, whole.
inline constexpr int kSkyFirstYear = 1900;
inline constexpr int kSkyLastYear = 2100;

// Days since 1970-01-01 of 1900-01-01 and 2100-12-31.
int64_t skyFirstDay();
int64_t skyLastDay();
inline bool skyCovers(int64_t days)
{
    return days >= skyFirstDay() && days <= skyLastDay();
}

struct LunarDate
{
    int8_t month = 0; // 1..12
    int8_t day = 0;   // 1..30
    bool leap = false;
};

// The lunar date of a day (China Standard Time); no value outside the covered years.
std::optional<LunarDate> lunarDateOn(int64_t days);
// The solar term that begins on a day (0 = 立春 … 23 = 大寒), kNoSolarTerm when none does or the day lies
// outside the covered years.
int solarTermOn(int64_t days);

// The instants behind the calendar, as Julian days (UT).
struct SolarTermsOfYear
{
    // Indexed by term, 立春 (315 degrees) first: every one of them falls within its Gregorian year.
    std::array<double, 24> instant{};
    std::array<int64_t, 24> day{}; // days since 1970-01-01, China Standard Time
};
// A Gregorian year from kSkyFirstYear - 1 to kSkyLastYear + 1.
const SolarTermsOfYear &solarTermsOf(int year);

struct LunarMonth
{
    int64_t firstDay = 0; // days since 1970-01-01, China Standard Time
    double newMoon = 0;   // the new moon that begins it (Julian day, UT)
    int8_t number = 0;    // 1..12
    bool leap = false;
};
// The months from the eleventh month that holds the winter solstice of `year` - 1 up to the eleventh
// month that holds the solstice of `year`, with that next eleventh month last (so 13 or 14 entries), for
// `year` from kSkyFirstYear to kSkyLastYear + 1.
const std::vector<LunarMonth> &lunarMonthsOf(int year);

} // namespace zmk::infer
