/*
 * Computes when the sun's centre passes a given altitude on a given day and place. sunTimes asks
 * crossing for four events; crossing works in UTC minutes, taking the sun's position from
 * solarPosition at its current estimate and improving that estimate in each pass. The zone offset
 * is added only at the end, and no state is kept between calls.
 */
#include "infer/engine/sky.h"

#include "infer/engine/astronomy.h"

#include <cmath>
#include <numbers>

namespace zmk::infer {

namespace {

using astro::kUnixEpochJd;
using astro::normalizeDegrees;

constexpr double kDeg = std::numbers::pi / 180.0;

// The solar declination (radians) and the equation of time (minutes) at a Julian day, NOAA's formulas.
void solarPosition(double jd, double &declination, double &equationOfTime)
{
    // Julian centuries since noon on 2000-01-01, the unit the polynomials below expect.
    const double t = (jd - 2451545.0) / 36525.0;
    const double l0 = normalizeDegrees(280.46646 + t * (36000.76983 + t * 0.0003032));
    const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double mr = m * kDeg;
    const double c = std::sin(mr) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                     std::sin(2 * mr) * (0.019993 - 0.000101 * t) + std::sin(3 * mr) * 0.000289;
    const double omega = (125.04 - 1934.136 * t) * kDeg;
    const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * kDeg;
    const double eps0 = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double eps = (eps0 + 0.00256 * std::cos(omega)) * kDeg;
    declination = std::asin(std::sin(eps) * std::sin(lambda));
    double y = std::tan(eps / 2);
    y *= y;
    const double l0r = l0 * kDeg;
    // The bracket is in radians; dividing by kDeg gives degrees, and the earth turns one degree in
    // 4 minutes (1440 / 360).
    equationOfTime = 4.0 / kDeg *
                     (y * std::sin(2 * l0r) - 2 * e * std::sin(mr) + 4 * e * y * std::sin(mr) * std::cos(2 * l0r) -
                      0.5 * y * y * std::sin(4 * l0r) - 1.25 * e * e * std::sin(2 * mr));
}

// Minutes after UTC midnight of the day when the sun's centre passes `altitude` degrees, rising or
// setting; refined twice at the time found.
std::optional<double> crossing(int64_t days, double latitude, double longitude, double altitude, bool rising)
{
    // Starts from mean solar noon, longitude counted positive to the east: 120 gives 240, or 04:00
    // UTC.
    double minutes = 720.0 - 4.0 * longitude;
    for (int i = 0; i < 3; ++i) {
        double declination = 0;
        double eot = 0;
        solarPosition(kUnixEpochJd + double(days) + minutes / 1440.0, declination, eot);
        const double lat = latitude * kDeg;
        const double cosH = (std::sin(altitude * kDeg) - std::sin(lat) * std::sin(declination)) /
                            (std::cos(lat) * std::cos(declination));
        // Below -1 the sun stays above the altitude all day, above 1 it stays below; acos would
        // have no value for either.
        if (cosH < -1.0 || cosH > 1.0)
            return std::nullopt;
        const double h = std::acos(cosH) / kDeg;
        const double noon = 720.0 - 4.0 * longitude - eot;
        // An hour angle of 90 degrees lies 360 minutes from noon, so a noon at 720 gives a sunrise
        // at 360, 06:00.
        minutes = rising ? noon - 4.0 * h : noon + 4.0 * h;
    }
    return minutes;
}

} // namespace

SunTimes sunTimes(int64_t days, double latitude, double longitude, double offsetMinutes)
{
    // The local day [0, 1440) in the zone starts offsetMinutes before UTC midnight.
    const auto local = [&](std::optional<double> utcMinutes) -> std::optional<double> {
        if (!utcMinutes)
            return std::nullopt;
        // The UTC value may be negative: at 120 east, noon at 240 and sunrise at -120 become 720
        // and 360 with an offset of 480. The sum is not wrapped into 0 to 1440.
        return *utcMinutes + offsetMinutes;
    };
    SunTimes s;
    // Each event is found separately, so a summer night that never gets darker than -6 degrees has
    // a sunset but no dusk.
    s.dawn = local(crossing(days, latitude, longitude, -6.0, true));
    s.sunrise = local(crossing(days, latitude, longitude, -0.833, true));
    s.sunset = local(crossing(days, latitude, longitude, -0.833, false));
    s.dusk = local(crossing(days, latitude, longitude, -6.0, false));
    return s;
}

} // namespace zmk::infer
