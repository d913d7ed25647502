#pragma once

// The positions of the Sun and the Moon that the Chinese calendar is reckoned from: the Sun's apparent
// ecliptic longitude (good to about one arcsecond, a few seconds of time), the instants of new moon (good
// to well under a minute), and the difference between terrestrial and universal time.
//
// Instants are Julian days. "TT" marks terrestrial (dynamical) time, in which the theories run; "UT"
// universal time, in which the calendar's days are counted.

#include <cstdint>

namespace zmk::infer::astro {

// Julian day of 2000-01-01 12:00 TT and of 1970-01-01 00:00 UT.
inline constexpr double kJ2000 = 2451545.0;
inline constexpr double kUnixEpochJd = 2440587.5;

// An angle in degrees brought into [0, 360).
double normalizeDegrees(double degrees);

// TT − UT in seconds at an instant (UT): observed values from 1900 on, interpolated; beyond the last
// observed year the value grows as the usual long-term extrapolation does.
double deltaTSeconds(double jdUT);
double toUniversalTime(double jdTT);
double toTerrestrialTime(double jdUT);

// The Sun's apparent geocentric ecliptic longitude, in degrees [0, 360), referred to the true equinox of
// date (nutation and aberration included).
double apparentSolarLongitude(double jdTT);

// The instant (TT) at which the apparent solar longitude reaches `degrees`, the one nearest `jdTTGuess`
// (the guess must be within a few weeks).
double solarLongitudeInstant(double degrees, double jdTTGuess);

// The instant (TT) of the new moon of lunation `k`: 0 is the new moon of 2000-01-06, negative before it.
double newMoonInstant(int64_t k);
// The lunation whose mean new moon is the last one at or before `jdTT`. The true new moon can lie up to
// about 14 hours from the mean one, so a caller that needs the exact neighbour steps from here.
int64_t meanLunationBefore(double jdTT);

} // namespace zmk::infer::astro
