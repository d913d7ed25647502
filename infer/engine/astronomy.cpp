/*
 * Computes the Sun's apparent longitude, the instants of new moon and the difference TT − UT from
 * constant tables and polynomials. The longitude comes from summed cosine series, turned to the
 * Earth's view and corrected for nutation and aberration; the search for a given longitude inverts
 * that function step by step. New moons need no search: a mean instant gets periodic corrections.
 * Both kinds of instant are in TT, so a caller that counts calendar days must convert them to UT
 * afterwards. Nothing here changes after start-up, so the functions need no locking.
 */
#include "infer/engine/astronomy.h"

#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

namespace zmk::infer::astro {

namespace {

// Multiplying by this turns degrees into radians; dividing by it turns radians into degrees.
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kArcsec = kDeg / 3600.0;

// --- TT − UT ----------------------------------------------------------------------------------------

// Observed values at the start of every fifth year, and the last one published.
struct DeltaTPoint
{
    double year;
    double seconds;
};
// The years must rise from row to row, because the lookup walks forward to the first later year.
// The spacing may vary, as in the last row, since the interpolation divides by the actual gap.
constexpr DeltaTPoint kObservedDeltaT[] = {
    {1900, -2.79}, {1905, 3.86},  {1910, 10.46}, {1915, 17.20}, {1920, 21.16}, {1925, 23.62}, {1930, 24.02},
    {1935, 23.93}, {1940, 24.33}, {1945, 26.77}, {1950, 29.15}, {1955, 31.07}, {1960, 33.15}, {1965, 35.73},
    {1970, 40.18}, {1975, 45.48}, {1980, 50.54}, {1985, 54.34}, {1990, 56.86}, {1995, 60.78}, {2000, 63.83},
    {2005, 64.69}, {2010, 66.07}, {2015, 67.64}, {2020, 69.36}, {2024, 69.20},
};

// The polynomial expressions of Espenak and Meeus outside the observed years: 1860–1900 before them,
// and their extrapolation after (a parabola in centuries since 1820 that the recent values join).
double deltaTExpression(double y)
{
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    // The linear part shrinks to nothing at 2150, so the pieces meet at both ends. At 2050 the
    // parabola gives 149.28, less 56.28 is 93.00, which is also what the quadratic above gives; at
    // 2150 nothing is subtracted.
    const double u = (y - 1820) / 100;
    const double parabola = -20 + 32 * u * u;
    return y < 2150 ? parabola - 0.5628 * (2150 - y) : parabola;
}

double deltaTAtYear(double y)
{
    constexpr auto first = std::begin(kObservedDeltaT);
    constexpr auto last = std::end(kObservedDeltaT) - 1;
    if (y < first->year)
        return deltaTExpression(y) - deltaTExpression(first->year) + first->seconds;
    // Only the growth of the expression is used, added to the last observed value, so there is no
    // jump at 2024. The expression gives about 73.87 there against 69.20 observed; for 2030 it
    // gives 77.62, and the result is about 72.94.
    if (y >= last->year)
        return last->seconds + deltaTExpression(y) - deltaTExpression(last->year);
    // The walk needs no end check: years from the last row on have already returned, so it stops
    // at that row at the latest.
    auto hi = first + 1;
    while (hi->year <= y)
        ++hi;
    const auto lo = hi - 1;
    // Linear between the two rows: for 2022 it is 69.36 + (69.20 − 69.36) · 2 / 4 = 69.28 seconds.
    return lo->seconds + (hi->seconds - lo->seconds) * (y - lo->year) / (hi->year - lo->year);
}

// --- the Sun: the Earth's heliocentric position from VSOP87 (series of date), truncated ---------------

struct Term
{
    double a; // 1e-8 radians (longitude) or 1e-8 astronomical units (radius)
    // Phase in radians.
    double b;
    // Radians per Julian millennium: 6283.07585 is about a thousand turns, a term that repeats
    // yearly.
    double c;
};

constexpr Term kL0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
// The first row is the steady motion, about 6283.32 radians or a little over 1000 turns per
// millennium. Its digits matter most, because its error grows with the distance from 2000.
constexpr Term kL1[] = {
    {628331966747.0, 0, 0},     {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
constexpr Term kL2[] = {
    {52919, 0, 0},      {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},   {16, 5.19, 26.30},
    {16, 3.68, 155.42}, {10, 0.76, 18849.23},      {9, 2.06, 77713.77},     {7, 0.83, 775.52},  {5, 4.66, 1577.34},
    {4, 1.03, 7.11},    {4, 3.44, 5573.14},        {3, 5.14, 796.30},       {3, 6.05, 5507.55}, {3, 1.19, 242.73},
    {3, 6.12, 529.69},  {3, 0.31, 398.15},         {3, 2.28, 553.57},       {2, 4.38, 5223.69}, {2, 3.75, 0.98},
};
constexpr Term kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
// A phase near pi with zero frequency makes a negative constant, as the cosine is about −1: the
// first row adds about −114.
constexpr Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term kL5[] = {{1, 3.14, 0}};

// The radius serves only the aberration, so it needs far less accuracy than the longitude: an
// error of 0.0001 astronomical units shifts the result by about 0.002 arcsecond.
constexpr Term kR0[] = {
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},
    {542, 4.564, 3930.210},
    {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},
    {329, 5.900, 5223.694},
    {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},
    {212, 5.847, 1577.344},
    {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},
    {110, 5.055, 5486.778},
    {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},
    {86, 1.27, 161000.69},
    {65, 0.27, 17260.15},
    {63, 0.92, 529.69},
    {57, 2.01, 83996.85},
    {56, 5.24, 71430.70},
    {49, 3.25, 2544.31},
    {47, 2.58, 775.52},
    {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},
    {39, 5.36, 4694.00},
    {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},
    {37, 4.90, 12139.55},
    {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},
    {33, 0.24, 7084.90},
    {32, 0.18, 5088.63},
    {32, 1.78, 398.15},
    {28, 1.21, 6286.60},
    {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
constexpr Term kR1[] = {
    {103019, 1.107490, 6283.075850},
    {1721, 1.0644, 12566.1517},
    {702, 3.142, 0},
    {32, 1.02, 18849.23},
    {31, 2.84, 5507.55},
    {25, 1.32, 5223.69},
    {18, 1.42, 1577.34},
    {10, 5.91, 10977.08},
    {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
};
constexpr Term kR2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77},       {6, 1.87, 5573.14},      {3, 5.47, 18849.23},
};
constexpr Term kR3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
constexpr Term kR4[] = {{4, 2.56, 6283.08}};

// The array size is deduced from the table, so rows can be added or removed without a count to
// keep in step.
template<size_t N> double series(const Term (&terms)[N], double tau)
{
    double sum = 0;
    for (const Term &t : terms)
        sum += t.a * std::cos(t.b + t.c * tau);
    return sum;
}

// --- nutation in longitude (the 1980 theory) ---------------------------------------------------------

struct NutationTerm
{
    int8_t d, m, mp, f, om; // multiples of the Moon's elongation, the Sun's and the Moon's mean anomalies,
                            // the Moon's argument of latitude and the longitude of its ascending node
    double s0, s1;          // 0.0001 arcsecond, and its change per Julian century
};

// The first row follows the node alone, a swing of about 17.2 arcseconds over some 18.6 years. The
// second combines to twice the Sun's mean longitude and so has a period of half a year.
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2},
    {-2, 0, 0, 2, 2, -13187, -1.6},
    {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},
    {0, 1, 0, 0, 0, 1426, -3.4},
    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},
    {0, 0, 0, 2, 1, -386, -0.4},
    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},
    {-2, 0, 1, 0, 0, -158, 0},
    {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},
    {2, 0, 0, 0, 0, 63, 0},
    {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},
    {0, 0, -1, 0, 1, -58, -0.1},
    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},
    {0, 0, -2, 2, 1, 46, 0},
    {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},
    {0, 0, 2, 0, 0, 29, 0},
    {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},
    {-2, 0, 0, 2, 0, -22, 0},
    {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},
    {2, 0, -1, 0, 1, 16, 0},
    {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},
    {-2, 0, 1, 0, 1, -13, 0},
    {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},
    {2, 0, -1, 2, 1, -10, 0},
    {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0},
    {-2, 1, 1, 0, 0, -7, 0},
    {0, -1, 0, 2, 2, -7, 0},
    {2, 0, 0, 2, 1, -7, 0},
    {2, 0, 1, 0, 0, 6, 0},
    {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0},
    {2, 0, -2, 0, 1, -6, 0},
    {2, 0, 0, 0, 1, -6, 0},
    {0, -1, 1, 0, 0, 5, 0},
    {-2, -1, 0, 2, 1, -5, 0},
    {-2, 0, 0, 0, 1, -5, 0},
    {0, 0, 2, 2, 1, -5, 0},
    {-2, 0, 2, 0, 1, 4, 0},
    {-2, 1, 0, 2, 1, 4, 0},
    {0, 0, 1, -2, 0, 4, 0},
    {-1, 0, 1, 0, 0, -4, 0},
    {-2, 1, 0, 0, 0, -4, 0},
    {1, 0, 0, 0, 0, -4, 0},
    {0, 0, 1, 2, 0, 3, 0},
    {0, 0, -2, 2, 2, -3, 0},
    {-1, -1, 1, 0, 0, -3, 0},
    {0, 1, 1, 0, 0, -3, 0},
    {0, -1, 1, 2, 2, -3, 0},
    {2, -1, -1, 2, 2, -3, 0},
    {0, 0, 3, 2, 2, -3, 0},
    {2, -1, 0, 2, 2, -3, 0},
};

// Nutation in longitude, in arcseconds, at T Julian centuries (TT) from J2000.
double nutationInLongitude(double t)
{
    // The five arguments are polynomials in degrees, converted to radians at the end. They run to
    // many turns, which does no harm as they are used only inside a sine.
    const double d = (297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474.0))) * kDeg;
    const double m = (357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000.0))) * kDeg;
    const double mp = (134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250.0))) * kDeg;
    const double f = (93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270.0))) * kDeg;
    const double om = (125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000.0))) * kDeg;
    double sum = 0;
    for (const NutationTerm &n : kNutation)
        sum += (n.s0 + n.s1 * t) * std::sin(n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om);
    // From the table's unit of 0.0001 arcsecond to arcseconds.
    return sum * 1e-4;
}

// --- the Moon: true new moon from the mean lunation and its periodic corrections ----------------------

constexpr double kSynodicMonth = 29.530588861;
// This is 2000-01-06, about 14:21 TT.
constexpr double kNewMoonEpoch = 2451550.09766; // the mean new moon of lunation 0 (TT)

struct PlanetaryTerm
{
    double a0, a1, amplitude; // argument a0 + a1 k (degrees), amplitude (days)
};
// The amplitudes add up to 0.000967 day, so this table can move a new moon by no more than about
// 84 seconds.
constexpr PlanetaryTerm kPlanetary[] = {
    {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164}, {349.42, 36.412478, 0.000126},
    {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062}, {207.14, 2.453732, 0.000060},
    {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},  {207.19, 0.121824, 0.000042},
    {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037}, {239.56, 25.513099, 0.000035},
    {331.55, 3.592518, 0.000023},
};

} // namespace

double normalizeDegrees(double d)
{
    // fmod keeps the sign of its argument: −390 becomes −30, and the added turn makes it 330.
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

double deltaTSeconds(double jdUT)
{
    // A decimal year counted from 2000-01-01 00:00 with the mean Gregorian year. It can differ
    // slightly from the true calendar fraction, which hardly matters as the observed values change
    // by less than 1.4 seconds a year.
    return deltaTAtYear(2000.0 + (jdUT - 2451544.5) / 365.2425);
}

double toUniversalTime(double jdTT)
{
    // TT − UT changes by well under a second a day: one step from the TT instant is exact enough.
    return jdTT - deltaTSeconds(jdTT) / 86400.0;
}

double toTerrestrialTime(double jdUT)
{
    return jdUT + deltaTSeconds(jdUT) / 86400.0;
}

double apparentSolarLongitude(double jdTT)
{
    // The position series take millennia, but the nutation takes centuries, hence the factor of
    // ten further down.
    const double tau = (jdTT - kJ2000) / 365250.0; // Julian millennia
    // Nested multiplication gives L0 + L1·tau + L2·tau² and so on; the factor 1e-8 then yields
    // radians.
    const double l = (series(kL0, tau) +
                      tau * (series(kL1, tau) +
                             tau * (series(kL2, tau) +
                                    tau * (series(kL3, tau) + tau * (series(kL4, tau) + tau * series(kL5, tau)))))) *
                     1e-8;
    const double r =
        (series(kR0, tau) +
         tau * (series(kR1, tau) + tau * (series(kR2, tau) + tau * (series(kR3, tau) + tau * series(kR4, tau))))) *
        1e-8;
    // Geocentric: the Earth seen from the Sun, turned round; then from the theory's frame to the FK5 one.
    double lambda = l / kDeg + 180.0 - 0.09033 / 3600.0;
    // Nutation brings it to the true equinox of date; aberration (with light time) to where it is seen.
    lambda += nutationInLongitude(tau * 10.0) / 3600.0;
    // The shift grows as the Earth comes nearer the Sun: about 20.8 arcseconds at a radius of
    // 0.983 and 20.1 at 1.017. Leaving it out would put each solar term about eight minutes early.
    lambda -= 20.4898 / 3600.0 / r;
    // The steady motion adds about one turn a year, so the sum is many turns from zero for most
    // dates.
    return normalizeDegrees(lambda);
}

double solarLongitudeInstant(double degrees, double jd)
{
    // The Sun moves about 360 degrees in a tropical year, never more than 3.5% off that rate: each step
    // divides the error by about thirty.
    constexpr double daysPerDegree = 365.2422 / 360.0;
    // The cap guarantees an end. An error of 2 degrees needs about seven steps to fall below the
    // limit.
    for (int i = 0; i < 12; ++i) {
        double diff = std::fmod(degrees - apparentSolarLongitude(jd), 360.0);
        // Takes the short way round the circle. With a target of 0 and the Sun at 359, the raw
        // difference of −359 becomes +1, a step of one day forward and not a year back.
        if (diff > 180.0)
            diff -= 360.0;
        else if (diff < -180.0)
            diff += 360.0;
        // The correction is applied before the test, so the last one counts too. The limit of 1e-9
        // degree is about 1e-9 day, close to the spacing of doubles at such Julian days (about
        // 4.7e-10); a much tighter one might never be met.
        jd += diff * daysPerDegree;
        if (std::abs(diff) < 1e-9)
            break;
    }
    return jd;
}

double newMoonInstant(int64_t k)
{
    const double kd = double(k);
    // A Julian century of 36525 days holds about 1236.85 synodic months.
    const double t = kd / 1236.85; // Julian centuries from J2000
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    // The mean new moon: equal steps of one synodic month with a slow drift. It can be hours from
    // the true one until the sine terms are added.
    double jde = kNewMoonEpoch + kSynodicMonth * kd + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    // Scales terms that contain the Sun's anomaly m, for the slowly shrinking eccentricity of the
    // Earth's orbit; the term in 2m takes it squared.
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    const double m = (2.5534 + 29.10535670 * kd - 0.0000014 * t2 - 0.00000011 * t3) * kDeg;
    const double mp = (201.5643 + 385.81693528 * kd + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * kDeg;
    const double f = (160.7108 + 390.67050284 * kd - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * kDeg;
    const double om = (124.7746 - 1.56375588 * kd + 0.0020672 * t2 + 0.00000215 * t3) * kDeg;

    // The first two terms dominate, with up to about 9.8 hours from the Moon's anomaly and 4.1
    // from the Sun's. For lunation 0 all corrections together add about 0.16 day, moving 14:21 to
    // about 18:15 TT.
    jde += -0.40720 * std::sin(mp) + 0.17241 * e * std::sin(m) + 0.01608 * std::sin(2 * mp) +
           0.01039 * std::sin(2 * f) + 0.00739 * e * std::sin(mp - m) - 0.00514 * e * std::sin(mp + m) +
           0.00208 * e * e * std::sin(2 * m) - 0.00111 * std::sin(mp - 2 * f) - 0.00057 * std::sin(mp + 2 * f) +
           0.00056 * e * std::sin(2 * mp + m) - 0.00042 * std::sin(3 * mp) + 0.00042 * e * std::sin(m + 2 * f) +
           0.00038 * e * std::sin(m - 2 * f) - 0.00024 * e * std::sin(2 * mp - m) - 0.00017 * std::sin(om) -
           0.00007 * std::sin(mp + 2 * m) + 0.00004 * std::sin(2 * mp - 2 * f) + 0.00004 * std::sin(3 * m) +
           0.00003 * std::sin(mp + m - 2 * f) + 0.00003 * std::sin(2 * mp + 2 * f) -
           0.00003 * std::sin(mp + m + 2 * f) + 0.00003 * std::sin(mp - m + 2 * f) -
           0.00002 * std::sin(mp - m - 2 * f) - 0.00002 * std::sin(3 * mp + m) + 0.00002 * std::sin(4 * mp);

    // The planets' pull, the first with a slowly changing argument of its own.
    jde += 0.000325 * std::sin((299.77 + 0.107408 * kd - 0.009173 * t2) * kDeg);
    for (const PlanetaryTerm &p : kPlanetary)
        jde += p.amplitude * std::sin((p.a0 + p.a1 * kd) * kDeg);
    return jde;
}

int64_t meanLunationBefore(double jdTT)
{
    // Rounding must go down, not towards zero: one day before the epoch the quotient is about
    // −0.03, which has to give lunation −1, while a plain cast would give 0, a new moon still to
    // come.
    return int64_t(std::floor((jdTT - kNewMoonEpoch) / kSynodicMonth));
}

} // namespace zmk::infer::astro
