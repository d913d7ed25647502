#include "plan/day_time.h"
#include "model/date_helpers.h"
#include "model/duration.h"
#include "plan/read_helpers.h"
#include "plan/trigger.h"
#include "platform/errors.h"

#include <QRegularExpression>
#include <cmath>

namespace zmk {

namespace {

// Both limits are allowed. At 8.64e15 milliseconds the same instant is 8.64e18 microseconds, which
// still fits a qint64 (about 9.22e18).
void checkEpochMillis(qint64 millis)
{
    if (millis < -kMaxEpochMillis || millis > kMaxEpochMillis)
        throw ArgumentError(QStringLiteral("millisecondsSinceEpoch: %1 is not in the range %2..%3")
                                .arg(millis)
                                .arg(-kMaxEpochMillis)
                                .arg(kMaxEpochMillis));
}

DateTime onDate(const Zone &zone, const CivilDate &date, int hour, int minute, int second)
{
    return DateTime::fromCivil(zone, date.year, date.month, date.day, hour, minute, second);
}

// An absent table, JSON that is no object, a missing name and a value that is not text all give no
// value. Names have to match exactly, including case.
std::optional<QString> tableText(const std::optional<Json> &tables, const QString &name)
{
    if (!tables || !tables->is_object())
        return std::nullopt;
    const auto it = tables->find(name.toStdString());
    if (it == tables->end() || !it->is_string())
        return std::nullopt;
    return jsonToQString(*it);
}

} // namespace

const DateTime &placeholderInstant()
{
    // Built once on first use and kept until the program ends, so handing out a reference is fine.
    static const DateTime placeholder = DateTime::fromCivil(Zone::utc(), 0, 1, 1);
    return placeholder;
}

Zone zoneFromName(const std::optional<QString> &timezone)
{
    return Zone::fromSetting(timezone.value_or(QString()));
}

// --- ZonedDayTime -----------------------------------------------------------------------------------

ZonedDayTime ZonedDayTime::fromDateAndTime(const std::optional<DateTime> &date, const std::optional<DateTime> &time,
                                           const std::optional<QString> &timezone)
{
    // Absent parts are filled from the placeholder, and hasDate and hasTime record which parts
    // were really given; without them a real 00:00 could not be told from a missing time. Anything
    // finer than a second is dropped.
    const DateTime &p = placeholderInstant();
    const CivilDate d = (date ? *date : p).date();
    const DateTime &t = time ? *time : p;
    ZonedDayTime v;
    v.year = d.year;
    v.month = d.month;
    v.day = d.day;
    v.hour = t.hour();
    v.minute = t.minute();
    v.second = t.second();
    v.timezone = timezone;
    v.hasDate = date.has_value();
    v.hasTime = time.has_value();
    return v;
}

ZonedDayTime ZonedDayTime::parse(const std::optional<QString> &dateText, const std::optional<QString> &clockText,
                                 const std::optional<QString> &timezone)
{
    const std::optional<DateTime> date = dateText ? parseDateText(*dateText) : std::nullopt;
    return fromDateAndTime(date, parseClockTime(clockText), timezone);
}

ZonedDayTime ZonedDayTime::fromEpochMillis(qint64 millis, const std::optional<QString> &timezone)
{
    checkEpochMillis(millis);
    // The zone has to be applied before the split, since the same instant can fall on different
    // dates in different zones.
    const DateTime at = DateTime::fromEpochMillis(millis, zoneFromName(timezone));
    return fromDateAndTime(at, at, timezone);
}

// Looked up on each call rather than stored, so a change to the public `timezone` field takes
// effect at once.
Zone ZonedDayTime::zone() const
{
    return zoneFromName(timezone);
}

qint64 ZonedDayTime::thisDayStartTs() const
{
    if (!hasDate)
        throw StateError(QStringLiteral("thisDayStartTs requires date"));
    return DateTime::fromCivil(zone(), year, month, day).epochMillis();
}

qint64 ZonedDayTime::thisDayEndTs() const
{
    if (!hasDate)
        throw StateError(QStringLiteral("thisDayEndTs requires date"));
    // Goes by the calendar instead of adding 86,400,000 milliseconds, which would miss the next
    // midnight on a day of 23 or 25 hours.
    return DateTime::fromCivil(zone(), year, month, day).startOfNextDay().epochMillis();
}

DateTime ZonedDayTime::toDateTime() const
{
    if (!hasDate)
        throw StateError(QStringLiteral("thisDayStartTs requires date"));
    return DateTime::fromCivil(zone(), year, month, day, hour, minute, second);
}

std::optional<qint64> ZonedDayTime::toEpochMillis() const
{
    if (!hasDate)
        return std::nullopt;
    // Without a time of day the value stands for its date: midnight, in the zone as in the device's zone.
    if (!hasTime)
        return DateTime::fromCivil(zone(), year, month, day).epochMillis();
    return toDateTime().epochMillis();
}

std::optional<DateTime> ZonedDayTime::dateTime() const
{
    if (!hasTime)
        return std::nullopt;
    // Ignores `timezone` on purpose of keeping the reading: 07:30 in Asia/Tokyo gives 07:30 in the
    // device's zone, a different instant. Without a date the result lies on 1 January of year 0.
    return DateTime::fromCivil(Zone::local(), year, month, day, hour, minute, second);
}

std::optional<DateTime> ZonedDayTime::datedValue() const
{
    // The placeholder's date counts as none even when hasDate is set, which happens when
    // placeholderInstant itself was passed in as the date.
    if (!hasDate || (year == 0 && month == 1 && day == 1))
        return std::nullopt;
    return toDateTime();
}

// --- clock texts ------------------------------------------------------------------------------------

std::optional<DateTime> parseClockTime(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // At least hour and minute are needed, so "7" gives no value; parts after the third are
    // ignored.
    const QStringList parts = text->split(u':');
    if (parts.size() < 2)
        return std::nullopt;
    const auto hour = readInteger(parts[0]);
    const auto minute = readInteger(parts[1]);
    if (!hour || !minute)
        return std::nullopt;
    // A third part that does not read counts as 0 seconds and does not reject the text, unlike a
    // bad hour or minute.
    const qint64 second = parts.size() >= 3 ? readInteger(parts[2]).value_or(0) : 0;
    // Parts far outside a day would overflow the carry arithmetic; no clock text is ever that long.
    constexpr qint64 kLimit = 1000000;
    if (std::abs(*hour) > kLimit || std::abs(*minute) > kLimit || std::abs(second) > kLimit)
        return std::nullopt;
    // The limit above also makes the narrowing to int lossless.
    return DateTime::fromCivil(Zone::local(), 0, 1, 1, int(*hour), int(*minute), int(second));
}

QString formatTimeOfDay(const DateTime &dt)
{
    return QStringLiteral("%1:%2:%3")
        .arg(dt.hour(), 2, 10, QLatin1Char('0'))
        .arg(dt.minute(), 2, 10, QLatin1Char('0'))
        .arg(dt.second(), 2, 10, QLatin1Char('0'));
}

bool isSameDate(const DateTime &a, const DateTime &b)
{
    return a.date() == b.date();
}

// --- at-time resolution -----------------------------------------------------------------------------

std::optional<DateTime> resolveClockOnDay(const DateTime &day, const QString &clock,
                                          const std::optional<QString> &timezone)
{
    const auto time = parseClockTime(clock);
    if (!time)
        return std::nullopt;
    // Only the time of day is taken from the parsed value, never its date: "25:00" parses to 01:00
    // on 2 January, and here gives 01:00 on `day` itself.
    return onDate(zoneFromName(timezone), day.date(), time->hour(), time->minute(), time->second());
}

std::optional<DateTime> resolveAtTime(const DateTime &day, const std::optional<QString> &at,
                                      const std::optional<Json> &tables, const std::optional<QString> &timezone)
{
    if (!at)
        return std::nullopt;
    if (*at == QLatin1String("once")) {
        // The current hour and minute, in the zone or in the device's zone.
        const Zone zone = zoneFromName(timezone);
        const DateTime now = DateTime::now(zone);
        // The date comes from `day`, not from today, and the seconds are cleared: at 14:37:52 a
        // plan for 5 March gets 14:37:00 on 5 March.
        return onDate(zone, day.date(), now.hour(), now.minute(), 0);
    }
    // Tried before the tables, so clock texts work without any, and a table name that reads as a
    // clock text is never looked up.
    if (auto clock = resolveClockOnDay(day, *at, timezone))
        return clock;
    if (!tables)
        return std::nullopt;
    // A sign anywhere makes the text an offset expression, and its result is final: a table name
    // containing "-" does not reach the plain lookup below.
    if (at->contains(u'+') || at->contains(u'-'))
        return resolveOffsetTime(*at, day, tables, timezone);
    const auto value = tableText(tables, *at);
    if (!value)
        return std::nullopt;
    // The table's value has to be a clock text itself; it is not resolved again, so one named time
    // cannot refer to another.
    return resolveClockOnDay(day, *value, timezone);
}

std::optional<DateTime> resolveOffsetTime(const QString &at, const DateTime &day, const std::optional<Json> &tables,
                                          const std::optional<QString> &timezone)
{
    static const QRegularExpression signs(QStringLiteral("[+-]"));
    const QStringList parts = at.split(signs);
    // Exactly one sign is accepted: "sunrise+1h-30m" splits into three parts and gives no value.
    if (parts.size() != 2)
        return std::nullopt;
    const QString name = parts[0].trimmed();
    const QString offset = parts[1].trimmed();
    if (name.isEmpty() || offset.isEmpty())
        return std::nullopt;
    // The name is looked up with its prefix, so "tomorrow_dawn" needs a table entry under that
    // full name; the prefix then only shifts the date.
    const auto value = tableText(tables, name);
    if (!value)
        return std::nullopt;
    const auto named = resolveClockOnDay(day, *value, timezone);
    if (!named)
        return std::nullopt;

    // The prefixes move by one calendar day, so a daylight-saving day is neither skipped nor repeated.
    CivilDate date = day.date();
    if (name.startsWith(QLatin1String("tomorrow_")))
        date = date.addDays(1);
    else if (name.startsWith(QLatin1String("yesterday_")))
        date = date.addDays(-1);
    // Seconds of the table's value are dropped, so 06:10:45 counts as 06:10:00.
    const DateTime base = onDate(zoneFromName(timezone), date, named->hour(), named->minute(), 0);

    const auto seconds = parseFreeDuration(offset);
    // An offset beyond a few thousand years is not a time of day; it leaves the named time as it is.
    if (!seconds || !std::isfinite(*seconds) || std::abs(*seconds) > 1e11)
        return base;
    // Fractions are cut toward zero, so 90.9 becomes 90 and 0.4 leaves the named time as it is.
    // The finite check has to come before this conversion, because NaN would pass the size
    // comparison; the size limit keeps the product below at 1e17, well within a qint64.
    const qint64 whole = qint64(std::trunc(*seconds));
    if (whole == 0)
        return base;
    // The split proved that there is just one sign, so finding "-" settles the direction. For 5
    // March, "tomorrow_dawn-1h" with a table value of 06:10 and an offset of 3600 seconds gives
    // 05:10 on 6 March.
    return base.addMicros((at.contains(u'-') ? -whole : whole) * 1000000LL);
}

std::optional<DateTime> resolveAboutTime(const DateTime &day, const std::optional<QString> &text,
                                         const std::optional<Json> &tables, const std::optional<QString> &timezone)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    // The prefix is matched in any case and includes its space, so "About 9:00" is accepted while
    // "about" alone is not.
    if (!trimmed.startsWith(QLatin1String("about "), Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = trimmed.mid(6).trimmed();
    if (rest.isEmpty())
        return std::nullopt;
    // The rest may take any form resolveAtTime knows, such as "about sunrise+30m", but keeps its
    // own case for the table lookup.
    return resolveAtTime(day, rest, tables, timezone);
}

// --- epoch conversions ------------------------------------------------------------------------------

qint64 dayStartEpochMillis(const DateTime &dateTime)
{
    return dateTime.startOfDay().epochMillis();
}

DateTime zonedFromEpochMillis(const Zone &location, qint64 millis)
{
    // Checked first, so that an out-of-range value is reported before any DateTime is built from
    // it.
    checkEpochMillis(millis);
    return DateTime::fromEpochMillis(millis, location);
}

} // namespace zmk
