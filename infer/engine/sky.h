#pragma once

// The calendar facts that come from the sky: the 24 solar terms, the Chinese lunar date, and the times of
// dawn, sunrise, sunset and dusk at a place.

#include "infer/engine/day_facts.h"

#include <optional>

namespace zmk::infer {

// The sun's apparent ecliptic longitude in degrees [0, 360) at a Julian day (terrestrial time), by the
// low-precision solar theory (about 0.01 degree).
double apparentSolarLongitude(double julianDayTT);

// The solar term that begins on a day reckoned in China Standard Time (UTC+8): 0 = 立春 (315 degrees) …
// 23 = 大寒 (300 degrees), or kNoSolarTerm.
int solarTermOn(int64_t daysSinceEpoch);

// Fills the lunar month, day and leap flag of each day from the Chinese calendar (reckoned in China
// Standard Time). Leaves them 0 when the calendar is not available.
void fillLunarDates(std::vector<DayFacts> &days);

struct SunTimes
{
    // Minutes after local midnight of the day in the given offset; absent when the sun does not cross
    // that altitude on that day (polar day or night).
    std::optional<double> dawn, sunrise, sunset, dusk;
};

// The sun times of a calendar date at a place, in minutes of the local day of a zone `offsetMinutes`
// ahead of UTC. Sunrise and sunset are the upper limb at the horizon with refraction (-0.833 degrees),
// dawn and dusk civil twilight (-6 degrees).
SunTimes sunTimes(int64_t daysSinceEpoch, double latitude, double longitude, double offsetMinutes);

} // namespace zmk::infer
