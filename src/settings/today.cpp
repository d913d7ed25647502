/*
 * Works out which date an instant belongs to, with the day turning over at midnight or at the day
 * start time. Each calculation first moves now into the zone, and both turnovers build on the
 * matching "today".
 */
#include "settings/today.h"

namespace zmk {

namespace {

// With a 06:00 start, 05:59 on 10 May gives 9 May, while exactly 06:00 already gives 10 May.
DateTime shiftedIn(const Zone &zone, const DateTime &dayStartTime, const DateTime &now)
{
    const DateTime local = now.inZone(zone);
    if (local.isBefore(dayStartOf(zone, local.date(), dayStartTime)))
        return local.addDays(-1);
    return local;
}

} // namespace

DateTime calendarToday(const SettingsModel &settings, const DateTime &now)
{
    return now.inZone(settings.zone());
}

DateTime shiftedToday(const SettingsModel &settings, const DateTime &now)
{
    return shiftedIn(settings.zone(), settings.effectiveDayStartTime(), now);
}

DateTime dayStartDate(const std::optional<QString> &zoneName, const DateTime &dayStartTime, const DateTime &now)
{
    return shiftedIn(Zone::fromSetting(zoneName.value_or(QString())), dayStartTime, now);
}

DateTime dayStartDate(const std::optional<QString> &zoneName, const DateTime &dayStartTime)
{
    return dayStartDate(zoneName, dayStartTime, DateTime::now(Zone::utc()));
}

DateTime dayStartOf(const Zone &zone, const CivilDate &date, const DateTime &dayStartTime)
{
    return DateTime::fromCivil(zone, date, dayStartTime.microsOfDay());
}

DateTime nextCalendarTurnover(const SettingsModel &settings, const DateTime &now)
{
    return calendarToday(settings, now).startOfNextDay();
}

DateTime nextShiftedTurnover(const SettingsModel &settings, const DateTime &now)
{
    const Zone zone = settings.zone();
    const CivilDate shifted = shiftedIn(zone, settings.effectiveDayStartTime(), now).date();
    // Counts from the shifted date: at 03:00 on 10 May that is 9 May, so the turnover is 10 May
    // 06:00, not 11 May.
    return dayStartOf(zone, shifted.addDays(1), settings.effectiveDayStartTime());
}

} // namespace zmk
