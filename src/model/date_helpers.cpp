/*
 * Small date texts, time-of-day comparisons and locale name lists built on DateTime and QLocale,
 * none of which keep any state.
 */
#include "model/date_helpers.h"

namespace zmk {

QString formatLocalDate(const DateTime &dt)
{
    return dt.date().toText();
}

QString yearText(const CivilDate &date)
{
    return QString::number(date.year);
}

QString yearMonthText(const CivilDate &date)
{
    return QStringLiteral("%1-%2").arg(yearText(date)).arg(date.month, 2, 10, QLatin1Char('0'));
}

DateTime nowInZone(const QString &zoneName)
{
    return DateTime::now(zoneName.isEmpty() ? Zone::local() : Zone::named(zoneName));
}

int compareTimeOfDay(const DateTime &a, const DateTime &b)
{
    // Each time is read in its own zone, so 09:00 in Tokyo comes before 10:00 UTC whatever the
    // instants are.
    const qint64 x = a.microsOfDay();
    const qint64 y = b.microsOfDay();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool isTimeOfDayAfter(const DateTime &a, const DateTime &b)
{
    return compareTimeOfDay(a, b) > 0;
}

QString formatHourMinute(const DateTime &dt)
{
    return QStringLiteral("%1:%2").arg(dt.hour(), 2, 10, QLatin1Char('0')).arg(dt.minute(), 2, 10, QLatin1Char('0'));
}

DateTime defaultDayStart()
{
    // In UTC the time of day stays 06:00 whatever the device's zone; callers should use only that
    // part.
    return DateTime::fromCivil(Zone::utc(), 0, 1, 1, 6, 0, 0);
}

bool isAfterDayStart(const std::optional<DateTime> &dayStart, const DateTime &now)
{
    // The comparison is strict: at exactly 06:00 the default day start has not yet passed.
    return isTimeOfDayAfter(now, dayStart.value_or(defaultDayStart()));
}

bool isBeforeDay(const DateTime &a, const DateTime &b)
{
    return a.date() < b.date();
}

DateLocaleNames buildDateLocaleNames(const QString &localeName)
{
    const QLocale locale = localeName.isEmpty() ? QLocale() : QLocale(localeName);
    DateLocaleNames names;
    // QLocale numbers weekdays from 1 for Monday, so list index 0 is Monday; months likewise put
    // January at index 0.
    for (int d = 1; d <= 7; ++d) {
        names.fullWeekdays << locale.dayName(d, QLocale::LongFormat);
        names.shortWeekdays << locale.dayName(d, QLocale::ShortFormat);
        names.shortestWeekdays << locale.dayName(d, QLocale::NarrowFormat);
    }
    for (int m = 1; m <= 12; ++m) {
        names.fullMonths << locale.monthName(m, QLocale::LongFormat);
        names.shortMonths << locale.monthName(m, QLocale::ShortFormat);
    }
    return names;
}

} // namespace zmk
