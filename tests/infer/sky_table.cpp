// Prints what the engine knows from the sky, for the comparison with independent calendars and
// ephemerides (compare_sky.py):
//
//   sky_table days FIRST_YEAR LAST_YEAR   one line per day: "YYYY-MM-DD month day leap term" (the engine's
//                                         own day facts; month 0 when unknown, term -1 when none)
//   sky_table instants FIRST_YEAR LAST_YEAR
//                                         "newmoon SECONDS" for every month that begins in those years and
//                                         "term INDEX SECONDS" for every solar term (立春 = 0), as seconds
//                                         since 1970-01-01 00:00 UTC
//   sky_table sun LATITUDE LONGITUDE FIRST_YEAR LAST_YEAR
//                                         "YYYY-MM-DD SUNRISE SUNSET" in minutes after 00:00 UTC ("-" when
//                                         the sun does not cross the horizon)

#include "infer/engine/astronomy.h"
#include "infer/engine/chinese_calendar.h"
#include "infer/engine/engine.h"
#include "infer/engine/sky.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

using namespace zmk;
using namespace zmk::infer;

namespace {

double unixSeconds(double jdUT)
{
    return (jdUT - astro::kUnixEpochJd) * 86400.0;
}

void printDay(const CivilDate &d)
{
    std::printf("%04d-%02d-%02d", d.year, d.month, d.day);
}

int days(int first, int last)
{
    const CivilDate start{first, 1, 1};
    const int n = int(CivilDate{last + 1, 1, 1}.daysSinceEpoch() - start.daysSinceEpoch());
    for (const DayFacts &f : dayFactsOf(start, n, true, true)) {
        printDay(f.date());
        std::printf(" %d %d %d %d\n", f.lunarMonth, f.lunarDay, f.lunarLeap ? 1 : 0, f.solarTerm);
    }
    return 0;
}

int instants(int first, int last)
{
    for (int year = first; year <= last; ++year) {
        const int64_t from = CivilDate{year, 1, 1}.daysSinceEpoch();
        const int64_t to = CivilDate{year + 1, 1, 1}.daysSinceEpoch();
        // The year's months lie in the lunar year that ends with its winter solstice and the one after.
        for (const int lunarYear : {year, year + 1}) {
            const std::vector<LunarMonth> &months = lunarMonthsOf(lunarYear);
            for (size_t i = 0; i + 1 < months.size(); ++i)
                if (months[i].firstDay >= from && months[i].firstDay < to)
                    std::printf("newmoon %.1f\n", unixSeconds(months[i].newMoon));
        }
        const SolarTermsOfYear &terms = solarTermsOf(year);
        for (int t = 0; t < 24; ++t)
            std::printf("term %d %.1f\n", t, unixSeconds(terms.instant[size_t(t)]));
    }
    return 0;
}

int sun(double latitude, double longitude, int first, int last)
{
    const auto print = [](std::optional<double> minutes) {
        if (minutes)
            std::printf(" %.2f", *minutes);
        else
            std::printf(" -");
    };
    for (CivilDate d{first, 1, 1}; d.year <= last; d = d.addDays(1)) {
        const SunTimes s = sunTimes(d.daysSinceEpoch(), latitude, longitude, 0);
        printDay(d);
        print(s.sunrise);
        print(s.sunset);
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "days") == 0)
        return days(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "instants") == 0)
        return instants(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 6 && std::strcmp(argv[1], "sun") == 0)
        return sun(std::atof(argv[2]), std::atof(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    std::fprintf(stderr, "usage: sky_table days|instants FIRST LAST | sun LAT LNG FIRST LAST\n");
    return 2;
}
