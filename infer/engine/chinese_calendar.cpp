#include "infer/engine/chinese_calendar.h"

#include "infer/engine/astronomy.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace zmk::infer {

namespace {

using astro::kUnixEpochJd;

// The day (China Standard Time, days since 1970-01-01) that holds an instant (UT).
int64_t chinaDayOf(double jdUT)
{
    return int64_t(std::floor(jdUT - kUnixEpochJd + 8.0 / 24.0));
}

// Values worked out once per year, on first use, from any thread.
template<typename T, int First, int Last> class OncePerYear
{
public:
    template<typename Compute> const T &get(int year, Compute compute)
    {
        if (year < First || year > Last)
            throw std::out_of_range("the Chinese calendar is reckoned for 1900 to 2100 only");
        const size_t i = size_t(year - First);
        std::call_once(m_once[i], [&] { m_values[i] = std::make_unique<const T>(compute(year)); });
        return *m_values[i];
    }

private:
    std::array<std::once_flag, Last - First + 1> m_once;
    std::array<std::unique_ptr<const T>, Last - First + 1> m_values;
};

SolarTermsOfYear computeSolarTerms(int year)
{
    // Near the March equinox of the year (TT); the terms of January (小寒, 大寒) and early February are
    // searched before it, those from 春分 to 冬至 after it.
    const double equinox = 2451623.81 + 365.2422 * (year - 2000);
    SolarTermsOfYear out;
    for (int term = 0; term < 24; ++term) {
        const int degrees = (315 + 15 * term) % 360;
        const int fromEquinox = degrees > 270 ? degrees - 360 : degrees;
        const double tt = astro::solarLongitudeInstant(degrees, equinox + fromEquinox * 365.2422 / 360.0);
        out.instant[size_t(term)] = astro::toUniversalTime(tt);
        out.day[size_t(term)] = chinaDayOf(out.instant[size_t(term)]);
    }
    return out;
}

OncePerYear<SolarTermsOfYear, kSkyFirstYear - 1, kSkyLastYear + 1> g_terms;

constexpr int kWinterSolstice = 21; // 冬至, 270 degrees

// The months of the year that runs from the eleventh month holding the solstice of `year` - 1 to the one
// holding the solstice of `year`.
std::vector<LunarMonth> computeLunarMonths(int year)
{
    const SolarTermsOfYear &before = solarTermsOf(year - 1);
    const SolarTermsOfYear &terms = solarTermsOf(year);
    const int64_t solstice = before.day[kWinterSolstice];
    const int64_t nextSolstice = terms.day[kWinterSolstice];

    const auto newMoon = [](int64_t k) { return astro::toUniversalTime(astro::newMoonInstant(k)); };
    // The last new moon on or before the day of the solstice begins the eleventh month.
    int64_t k = astro::meanLunationBefore(astro::toTerrestrialTime(before.instant[kWinterSolstice])) - 1;
    while (chinaDayOf(newMoon(k)) > solstice)
        --k;
    while (chinaDayOf(newMoon(k + 1)) <= solstice)
        ++k;
    std::vector<LunarMonth> months;
    for (;; ++k) {
        const double at = newMoon(k);
        if (chinaDayOf(at) > nextSolstice)
            break;
        months.push_back({chinaDayOf(at), at, 0, false});
    }

    // Thirteen months between the two eleventh months: the first without a principal term is the leap
    // month. The principal terms are the odd terms (大寒, 雨水, …, 冬至), the first solstice in the first
    // month and the second one in the last entry.
    size_t leap = months.size();
    if (months.size() == 14) {
        std::vector<int64_t> principal{solstice};
        for (int term = 1; term < 24; term += 2)
            principal.push_back(terms.day[size_t(term)]);
        for (size_t i = 0; i + 1 < months.size() && leap == months.size(); ++i) {
            bool holds = false;
            for (const int64_t p : principal)
                holds |= p >= months[i].firstDay && p < months[i + 1].firstDay;
            if (!holds)
                leap = i;
        }
    }
    int number = 11;
    for (size_t i = 0; i < months.size(); ++i) {
        if (i > 0 && i != leap)
            number = number % 12 + 1;
        months[i].number = int8_t(number);
        months[i].leap = i == leap;
    }
    return months;
}

OncePerYear<std::vector<LunarMonth>, kSkyFirstYear, kSkyLastYear + 1> g_months;

// The facts of every day of a Gregorian year, ready to be read.
struct SkyYear
{
    int64_t firstDay = 0;
    std::array<LunarDate, 366> lunar{};
    std::array<int8_t, 366> term{};
};

SkyYear computeSkyYear(int year)
{
    SkyYear out;
    out.firstDay = daysFromCivil(year, 1, 1);
    const int64_t days = daysFromCivil(year + 1, 1, 1) - out.firstDay;
    // The year's first day lies in the months that end with the solstice of this year; its last days can
    // lie in the months after it.
    std::vector<LunarMonth> months = lunarMonthsOf(year);
    months.pop_back();
    const std::vector<LunarMonth> &next = lunarMonthsOf(year + 1);
    months.insert(months.end(), next.begin(), next.end());
    size_t m = 0;
    for (int64_t i = 0; i < days; ++i) {
        const int64_t day = out.firstDay + i;
        while (m + 1 < months.size() && months[m + 1].firstDay <= day)
            ++m;
        out.lunar[size_t(i)] = {months[m].number, int8_t(day - months[m].firstDay + 1), months[m].leap};
    }
    out.term.fill(int8_t(kNoSolarTerm));
    const SolarTermsOfYear &terms = solarTermsOf(year);
    for (int term = 0; term < 24; ++term)
        out.term[size_t(terms.day[size_t(term)] - out.firstDay)] = int8_t(term);
    return out;
}

OncePerYear<SkyYear, kSkyFirstYear, kSkyLastYear> g_years;

// The Gregorian year of a covered day.
int yearOf(int64_t days)
{
    int year = int(1970 + std::floor(double(days) / 365.2425));
    while (daysFromCivil(year, 1, 1) > days)
        --year;
    while (daysFromCivil(year + 1, 1, 1) <= days)
        ++year;
    return year;
}

const SkyYear *skyYearOf(int64_t days)
{
    if (!skyCovers(days))
        return nullptr;
    return &g_years.get(yearOf(days), computeSkyYear);
}

} // namespace

int64_t skyFirstDay()
{
    return daysFromCivil(kSkyFirstYear, 1, 1);
}

int64_t skyLastDay()
{
    return daysFromCivil(kSkyLastYear, 12, 31);
}

std::optional<LunarDate> lunarDateOn(int64_t days)
{
    const SkyYear *y = skyYearOf(days);
    if (!y)
        return std::nullopt;
    return y->lunar[size_t(days - y->firstDay)];
}

int solarTermOn(int64_t days)
{
    const SkyYear *y = skyYearOf(days);
    return y ? y->term[size_t(days - y->firstDay)] : kNoSolarTerm;
}

const SolarTermsOfYear &solarTermsOf(int year)
{
    return g_terms.get(year, computeSolarTerms);
}

const std::vector<LunarMonth> &lunarMonthsOf(int year)
{
    return g_months.get(year, computeLunarMonths);
}

} // namespace zmk::infer
