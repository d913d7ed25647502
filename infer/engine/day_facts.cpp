/*
 * Works out the weekday, month length and running month number of one date; lunar and solar-term
 * fields keep their unknown defaults until dayFactsOf fills them on request.
 */
#include "infer/engine/day_facts.h"

namespace zmk::infer {

DayFacts calendarFacts(const CivilDate &date)
{
    DayFacts f;
    f.year = date.year;
    f.month = int8_t(date.month);
    f.day = int8_t(date.day);
    f.days = daysFromCivil(date.year, unsigned(date.month), unsigned(date.day));
    // 1970-01-01 was a Thursday (index 3).
    f.weekday = int8_t(((f.days % 7) + 7 + 3) % 7);
    f.daysInMonth = int8_t(CivilDate::daysInMonth(date.year, date.month));
    f.monthIndex = int64_t(date.year) * 12 + date.month - 1;
    return f;
}

} // namespace zmk::infer
