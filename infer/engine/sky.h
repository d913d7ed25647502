#pragma once

// The times of dawn, sunrise, sunset and dusk at a place. (The solar terms and the lunar date are in
// chinese_calendar.h.)

#include <cstdint>
#include <optional>

namespace zmk::infer {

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
