/*
 * Turns instants into calendar fields and back. A date-time holds microseconds since the epoch and
 * a zone; its date and time of day are worked out on each call by adding the zone's offset and
 * splitting the sum into days and a remainder. The way back runs through fromCivil, which looks
 * for the offset that fits a wall time, and ISO parsing ends there too. Checked sums and products
 * raise ArgumentError instead of wrapping. The device's zone is shared by all threads under a
 * mutex, while named zones and hourly offsets are cached per thread.
 */
#include "model/date_time.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <array>
#include <chrono>

namespace zmk {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kMicrosPerDay = 86400LL * kMicrosPerSecond;
// The days an int year can hold either side of the epoch (a little less, in whole 400-year eras).
constexpr qint64 kMaxCivilDays = 5'368'708LL * 146097;

[[noreturn]] void outOfRange(const QString &what)
{
    throw ArgumentError(what + QStringLiteral(" is outside the range of dates"));
}

// Signed overflow is undefined in C++, so a builtin forms the sum and reports it. `what` becomes
// the subject of the error text, as in "The day is outside the range of dates".
qint64 checkedAdd(qint64 a, qint64 b, const char *what)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        outOfRange(QLatin1String(what));
    return sum;
}

qint64 checkedMul(qint64 a, qint64 b, const char *what)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        outOfRange(QLatin1String(what));
    return product;
}

// Rounds towards minus infinity where C++ division rounds towards zero, so moments before 1970
// fall into the day or hour that contains them: floorDiv(-1, 7) is -1, not 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// For a positive divisor the result lies in 0 to b - 1: floorMod(-1, 7) is 6.
qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// Held by localTimeZone and setLocalZoneId whenever they touch the four variables below.
QMutex g_localMutex;
QByteArray g_localOverride;
QTimeZone g_localZone;
bool g_localZoneValid = false;
// Taken from the steady clock, so setting the device's time neither delays nor hastens the next
// read.
std::chrono::steady_clock::time_point g_localZoneReadAt;

// Reading the device's zone looks at the zone files each time, and every local date-time asks for it;
// the zone is kept and read again at most once a second, so a change of the device's zone is still seen.
QTimeZone localTimeZone()
{
    QMutexLocker lock(&g_localMutex);
    const auto now = std::chrono::steady_clock::now();
    // Only the device's own zone goes stale after a second; an override stays until setLocalZoneId
    // clears the flag.
    if (!g_localZoneValid || (g_localOverride.isEmpty() && now - g_localZoneReadAt >= std::chrono::seconds(1))) {
        g_localZone = g_localOverride.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(g_localOverride);
        g_localZoneValid = true;
        g_localZoneReadAt = now;
    }
    return g_localZone;
}

} // namespace

// --- CivilDate ---------------------------------------------------------------

QString yearOutOfRangeMessage(qint64 year)
{
    return QStringLiteral("Year %1 is outside the supported years %2 to %3")
        .arg(year)
        .arg(kFirstSupportedYear)
        .arg(kLastSupportedYear);
}

// Counts from 1 March of year 0 in eras of 400 years (146097 days), with years that start in March
// so that the leap day comes last. Day 0 becomes 719468: era 4, day of era 135080, year of era
// 369, day of year 306, month index 10, hence 1 January; the March year 1969 is then raised to
// 1970.
CivilDate CivilDate::fromDaysSinceEpoch(qint64 z)
{
    if (z < -kMaxCivilDays || z > kMaxCivilDays)
        outOfRange(QStringLiteral("Day %1 since the epoch").arg(z));
    z += 719468;
    // The subtraction makes the truncating division round down for negative days, which keeps doe
    // within 0 to 146096.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives 0 to 399 even on an
    // era's last day.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 y = yoe + era * 400;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // From March on, five months in a row span 153 days, so one linear formula gives the month
    // index, 0 for March to 11 for February.
    const qint64 mp = (5 * doy + 2) / 153;
    const qint64 d = doy - (153 * mp + 2) / 5 + 1;
    const qint64 m = mp < 10 ? mp + 3 : mp - 9;
    return CivilDate{int(y + (m <= 2)), int(m), int(d)};
}

// The inverse of fromDaysSinceEpoch, with January and February counted to the March year before.
// The day is simply added, so one past the month's end runs on: 31 April gives the same number as
// 1 May.
qint64 CivilDate::daysSinceEpoch() const
{
    const qint64 y = qint64(year) - (month <= 2);
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 mm = month;
    const qint64 doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilDate::addDays(qint64 days) const
{
    return fromDaysSinceEpoch(checkedAdd(daysSinceEpoch(), days, "The day"));
}

// Gives 1 for Monday to 7 for Sunday, also before 1970, because floorMod is never negative here.
int CivilDate::weekday() const
{
    // 1970-01-01 was a Thursday (4).
    return int(floorMod(daysSinceEpoch() + 3, 7)) + 1;
}

bool CivilDate::isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// A month outside 1 to 12 has 0 days, so no day number can fit it.
int CivilDate::daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

bool CivilDate::isValid(int y, int m, int d)
{
    return m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

QString CivilDate::toText() const
{
    return QStringLiteral("%1-%2-%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

std::optional<CivilDate> CivilDate::fromText(const QString &text)
{
    // At most four digits keep the year within an int. Unpadded months and days match, so
    // "2024-3-5" has the right form, while "2023-2-29" matches but fails isValid.
    static const QRegularExpression re(QStringLiteral("\\A(\\d{1,4})-(\\d{1,2})-(\\d{1,2})\\z"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    CivilDate d{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    if (!isSupportedYear(d.year) || !isValid(d.year, d.month, d.day))
        return std::nullopt;
    return d;
}

// --- Zone --------------------------------------------------------------------

Zone Zone::local()
{
    Zone z;
    z.m_kind = Kind::Local;
    return z;
}

Zone Zone::named(const QString &ianaId)
{
    auto z = tryNamed(ianaId);
    if (!z)
        throw ArgumentError(QStringLiteral("Unknown time zone: ") + ianaId);
    return *z;
}

std::optional<Zone> Zone::tryNamed(const QString &ianaId)
{
    const QByteArray id = ianaId.toUtf8();
    if (id.isEmpty())
        return std::nullopt;
    // Both names become the Utc kind, which needs no offset lookup and which toIsoString marks
    // with "Z".
    if (id == "UTC" || id == "Etc/UTC")
        return utc();
    // Building a QTimeZone reads the zone database from disk; a day's tasks ask for the same few zones
    // thousands of times, so each thread keeps the ones it has built (a bounded number of names).
    thread_local QHash<QByteArray, QTimeZone> known;
    auto it = known.constFind(id);
    if (it == known.cend()) {
        if (known.size() >= 256)
            known.clear();
        // An unknown name is kept as an invalid zone, so asking for it again does not go back to
        // the database.
        it = known.insert(id, QTimeZone(id));
    }
    const QTimeZone &tz = *it;
    if (!tz.isValid())
        return std::nullopt;
    Zone z;
    z.m_kind = Kind::Named;
    z.m_id = id;
    z.m_tz = tz;
    return z;
}

Zone Zone::fromSetting(const QString &ianaIdOrEmpty)
{
    return ianaIdOrEmpty.isEmpty() ? local() : named(ianaIdOrEmpty);
}

QString Zone::name() const
{
    switch (m_kind) {
    case Kind::Utc:
        return QStringLiteral("UTC");
    case Kind::Local:
        return localZoneId();
    case Kind::Named:
        return QString::fromUtf8(m_id);
    }
    return {};
}

namespace {

int offsetOf(const QTimeZone &tz, qint64 ms)
{
    return tz.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

// Asking the zone database for an offset is slow next to everything else a date-time does, and a day's
// work asks for the same few hours again and again. An hour whose first and last millisecond have the
// same offset has that offset throughout (zones change at most once within an hour), so its offset is
// kept per thread, for a bounded number of hours; an hour with a change is always asked anew.
int cachedOffset(const QTimeZone &tz, qint64 ms)
{
    constexpr qint64 kHourMs = 3600 * 1000;
    struct Entry
    {
        QByteArray zone;
        qint64 hour = 0;
        int offset = 0;
        bool valid = false;
    };
    constexpr int kEntries = 1024;
    thread_local std::array<Entry, kEntries> entries;
    // Hours are counted from the epoch and floored: ms -1 lies in hour -1, which runs from
    // -3600000 to -1.
    const qint64 hour = floorDiv(ms, kHourMs);
    const QByteArray id = tz.id();
    // Different pairs of zone and hour can share a slot, so a hit needs both to match, and a later
    // pair overwrites the earlier one. Comparing the id also keeps old entries from answering
    // after the device's zone has changed.
    Entry &e = entries[size_t((qHash(id) ^ size_t(hour) * 0x9e3779b97f4a7c15ULL) % kEntries)];
    if (e.valid && e.hour == hour && e.zone == id)
        return e.offset;
    const int first = offsetOf(tz, hour * kHourMs);
    const int last = offsetOf(tz, hour * kHourMs + kHourMs - 1);
    if (first != last)
        return offsetOf(tz, ms);
    e = Entry{id, hour, first, true};
    return first;
}

} // namespace

int Zone::offsetSecondsAt(qint64 epochMicros) const
{
    if (m_kind == Kind::Utc)
        return 0;
    const qint64 ms = floorDiv(epochMicros, 1000);
    if (m_kind == Kind::Named)
        return cachedOffset(m_tz, ms);
    // The device's zone is looked up at the time of the call, so a Local date-time keeps its
    // instant but shows other fields once that zone changes.
    return cachedOffset(localTimeZone(), ms);
}

// An empty id gives the device's own zone back. Clearing the flag makes the next lookup read anew
// without waiting for the second to pass.
void Zone::setLocalZoneId(const QByteArray &ianaId)
{
    QMutexLocker lock(&g_localMutex);
    g_localOverride = ianaId;
    g_localZoneValid = false;
}

QString Zone::localZoneId()
{
    return QString::fromUtf8(localTimeZone().id());
}

// --- DateTime ----------------------------------------------------------------

DateTime DateTime::fromEpochMicros(qint64 micros, const Zone &zone)
{
    // fromEpochMillis, fromCivil, now and addMicros all end here, so this check bounds the
    // instants they build.
    if (micros < -kMaxDateTimeMicros || micros > kMaxDateTimeMicros)
        outOfRange(QStringLiteral("The instant %1 µs").arg(micros));
    DateTime dt;
    dt.m_micros = micros;
    dt.m_zone = zone;
    return dt;
}

DateTime DateTime::fromEpochMillis(qint64 millis, const Zone &zone)
{
    // Checked before the multiplication below, which could otherwise overflow.
    if (millis < -kMaxDateTimeMicros / 1000 || millis > kMaxDateTimeMicros / 1000)
        outOfRange(QStringLiteral("The instant %1 ms").arg(millis));
    return fromEpochMicros(millis * 1000, zone);
}

// Fields may lie outside their usual ranges and are carried over. A wall time that the clocks skip
// moves on by the length of the gap: 02:30, with an offset of 1 h before and 2 h after, becomes
// 01:30 UTC and shows as 03:30.
DateTime DateTime::fromCivil(const Zone &zone, int year, int month, int day, int hour, int minute, int second,
                             int millisecond, int microsecond)
{
    // Carry months into years first, then everything else through day and microsecond arithmetic.
    // Every step is checked: fields far outside their range must not wrap around into another date.
    qint64 m0 = qint64(month) - 1;
    // Month 14 of 2024 has m0 = 13 and becomes February 2025; month 0 has m0 = -1 and becomes
    // December of the year before.
    const qint64 y = year + floorDiv(m0, 12);
    m0 = floorMod(m0, 12);
    // Bounds the year before it is narrowed to int and turned into days.
    if (y < -300000 || y > 300000)
        outOfRange(QStringLiteral("Year %1").arg(y));
    const CivilDate first{int(y), int(m0 + 1), 1};
    const qint64 days = first.daysSinceEpoch() + (qint64(day) - 1);
    qint64 tod = checkedMul(hour, 3600 * kMicrosPerSecond, "The hour");
    tod = checkedAdd(tod, checkedMul(minute, 60 * kMicrosPerSecond, "The minute"), "The time of day");
    tod = checkedAdd(tod, checkedMul(second, kMicrosPerSecond, "The second"), "The time of day");
    tod = checkedAdd(tod, qint64(millisecond) * 1000 + microsecond, "The time of day");
    const qint64 wall = checkedAdd(checkedMul(days, kMicrosPerDay, "The day"), tod, "The date-time");
    // A day of margin each side for the zone's offsets; the result itself is checked by fromEpochMicros.
    if (wall < -kMaxDateTimeMicros - kMicrosPerDay || wall > kMaxDateTimeMicros + kMicrosPerDay)
        outOfRange(QStringLiteral("The date-time %1-%2-%3").arg(y).arg(m0 + 1).arg(day));
    if (zone.isUtc())
        return fromEpochMicros(wall, zone);
    // Offsets around the wall time: before and after any transition near it.
    const qint64 before = zone.offsetSecondsAt(wall - kMicrosPerDay) * kMicrosPerSecond;
    const qint64 after = zone.offsetSecondsAt(wall + kMicrosPerDay) * kMicrosPerSecond;
    // A candidate counts only if the zone really has the assumed offset at that instant.
    const qint64 t1 = wall - before;
    const bool ok1 = zone.offsetSecondsAt(t1) * kMicrosPerSecond == before;
    const qint64 t2 = wall - after;
    const bool ok2 = zone.offsetSecondsAt(t2) * kMicrosPerSecond == after;
    // With equal offsets both candidates are the same instant. When clocks go back a wall time
    // occurs twice and the earlier one wins: 02:30, with 2 h before and 1 h after, gives 00:30 UTC
    // rather than 01:30 UTC.
    if (ok1 && ok2)
        return fromEpochMicros(std::min(t1, t2), zone);
    // One candidate alone fits when a transition lies near the wall time without repeating or
    // skipping it.
    if (ok1)
        return fromEpochMicros(t1, zone);
    if (ok2)
        return fromEpochMicros(t2, zone);
    // In a gap: read the wall time with the offset in force before it, which lands after the gap.
    return fromEpochMicros(t1, zone);
}

DateTime DateTime::fromCivil(const Zone &zone, const CivilDate &date, qint64 microsOfDay)
{
    // The whole fraction of the second is passed as microseconds, up to 999999, with the
    // milliseconds left at 0.
    return fromCivil(zone, date.year, date.month, date.day, int(microsOfDay / (3600 * kMicrosPerSecond)),
                     int((microsOfDay / (60 * kMicrosPerSecond)) % 60), int((microsOfDay / kMicrosPerSecond) % 60), 0,
                     int(microsOfDay % kMicrosPerSecond));
}

DateTime DateTime::now(const Zone &zone)
{
    return fromEpochMicros(appClock().nowMicros(), zone);
}

DateTime DateTime::addMicros(qint64 us) const
{
    return fromEpochMicros(checkedAdd(m_micros, us, "The date-time"), m_zone);
}

// The elapsed time between two instants, negative when `other` is later; the zones play no part.
Duration DateTime::difference(const DateTime &other) const
{
    qint64 d = 0;
    if (__builtin_sub_overflow(m_micros, other.m_micros, &d))
        throw ArgumentError(QStringLiteral("The time between two dates is too long"));
    return Duration(d);
}

qint64 DateTime::epochMillis() const
{
    return floorDiv(m_micros, 1000);
}

// A wall-clock reading laid out as if it were UTC, not an instant. It lets date and microsOfDay
// split it at multiples of one day.
qint64 DateTime::localMicros() const
{
    return m_micros + qint64(offsetSeconds()) * kMicrosPerSecond;
}

CivilDate DateTime::date() const
{
    return CivilDate::fromDaysSinceEpoch(floorDiv(localMicros(), kMicrosPerDay));
}

// Stays within 0 and one day less a microsecond before 1970 too: a local value of -1 gives the
// last microsecond of the day.
qint64 DateTime::microsOfDay() const
{
    return floorMod(localMicros(), kMicrosPerDay);
}

int DateTime::hour() const
{
    return int(microsOfDay() / (3600 * kMicrosPerSecond));
}

int DateTime::minute() const
{
    return int((microsOfDay() / (60 * kMicrosPerSecond)) % 60);
}

int DateTime::second() const
{
    return int((microsOfDay() / kMicrosPerSecond) % 60);
}

int DateTime::millisecond() const
{
    return int((microsOfDay() / 1000) % 1000);
}

int DateTime::microsecond() const
{
    return int(microsOfDay() % 1000);
}

// Moves by calendar days and keeps the wall-clock time, so a step across a clock change may last
// 23 or 25 hours.
DateTime DateTime::addDays(qint64 days) const
{
    const CivilDate d = date().addDays(days);
    return fromCivil(m_zone, d, microsOfDay());
}

DateTime DateTime::startOfDay() const
{
    return fromCivil(m_zone, date(), 0);
}

DateTime DateTime::startOfNextDay() const
{
    // Adding 24 hours to the start of the day would miss midnight on a day when the clocks change.
    return fromCivil(m_zone, date().addDays(1), 0);
}

namespace {

// Years outside 0 to 9999 get a sign and six digits, which isoFields can read again: -5 gives
// "-000005" and 12024 gives "+012024".
QString yearText(int year)
{
    if (year >= 0 && year <= 9999)
        return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QStringLiteral("%1").arg(std::abs(year), 6, 10, QLatin1Char('0'));
}

QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString DateTime::toIsoString() const
{
    const CivilDate d = date();
    const qint64 tod = microsOfDay();
    const int ms = int((tod / 1000) % 1000);
    const int us = int(tod % 1000);
    QString out = yearText(d.year) + QLatin1Char('-') + two(d.month) + QLatin1Char('-') + two(d.day) +
                  QLatin1Char('T') + two(hour()) + QLatin1Char(':') + two(minute()) + QLatin1Char(':') +
                  two(second()) + QLatin1Char('.') + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
    // Microseconds appear only when there are some: ".250" or ".250017".
    if (us != 0)
        out += QStringLiteral("%1").arg(us, 3, 10, QLatin1Char('0'));
    switch (m_zone.kind()) {
    case Zone::Kind::Utc:
        out += QLatin1Char('Z');
        break;
    // The text carries the offset and not the zone's name, so a parsed copy comes back in UTC.
    case Zone::Kind::Named: {
        const int off = offsetSeconds();
        const int a = std::abs(off);
        out += (off < 0 ? QLatin1Char('-') : QLatin1Char('+')) + two(a / 3600) + QLatin1Char(':') + two((a / 60) % 60);
        break;
    }
    // No suffix: the parser reads such a text as local time.
    case Zone::Kind::Local:
        break;
    }
    return out;
}

namespace {

// The fields of an ISO 8601 date or date-time text; no value when the text has another form.
struct IsoFields
{
    qint64 year = 0;
    int month = 1, day = 1, hour = 0, minute = 0, second = 0, micros = 0;
    // Set for "Z" and for a numeric offset alike: the text then fixes an instant instead of a
    // local wall time.
    bool utc = false;
    qint64 offsetSeconds = 0;
};

// Checks form and field ranges but leaves the supported years to the callers. Hour 24 passes and
// is carried into the next day by fromCivil; second 60 is refused.
std::optional<IsoFields> isoFields(const QString &text)
{
    // The separators are optional, so "20240305" matches too: the year first takes six digits,
    // then gives back two to leave a month and a day.
    static const QRegularExpression re(QStringLiteral(
        "\\A([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"              // date
        "(?:[T ](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?" // time
        "\\s?(?:(Z|z)|([+-])(\\d\\d)(?::?(\\d\\d))?)?)?\\z"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    IsoFields f;
    f.year = m.captured(1).toLongLong();
    f.month = m.captured(2).toInt();
    f.day = m.captured(3).toInt();
    f.hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    f.minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    f.second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    QString frac = m.captured(7);
    // Digits past the sixth are cut, not rounded; fewer are padded on the right, so ".5" gives
    // 500000 microseconds.
    if (frac.size() > 6)
        frac = frac.left(6);
    f.micros = frac.isEmpty() ? 0 : frac.leftJustified(6, QLatin1Char('0')).toInt();
    // At most six digits: the year fits an int.
    if (!CivilDate::isValid(int(f.year), f.month, f.day) || f.hour > 24 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    f.utc = !m.captured(8).isEmpty() || !m.captured(9).isEmpty();
    if (!m.captured(9).isEmpty()) {
        const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
        f.offsetSeconds = (m.captured(10).toInt() * 3600LL + m.captured(11).toInt() * 60LL) * sign;
    }
    return f;
}

DateTime fromIsoFields(const IsoFields &f)
{
    if (!f.utc)
        return DateTime::fromCivil(Zone::local(), int(f.year), f.month, f.day, f.hour, f.minute, f.second, 0, f.micros);
    // Reads the fields as UTC first and then takes the offset away: 12:00+02:00 becomes 10:00 UTC.
    const DateTime wall = DateTime::fromCivil(Zone::utc(), int(f.year), f.month, f.day, f.hour, f.minute, f.second, 0,
                                              f.micros);
    return wall.addMicros(-f.offsetSeconds * kMicrosPerSecond);
}

} // namespace

std::optional<DateTime> DateTime::tryParseIso(const QString &text)
{
    const std::optional<IsoFields> f = isoFields(text);
    if (!f || !isSupportedYear(f->year))
        return std::nullopt;
    return fromIsoFields(*f);
}

DateTime DateTime::parseIso(const QString &text)
{
    const std::optional<IsoFields> f = isoFields(text);
    if (!f)
        throw FormatError(QStringLiteral("Invalid date format"), text);
    // A well-formed text with an unsupported year raises its own error type, so callers can tell
    // it from a malformed one; tryParseIso returns no value for both.
    if (!isSupportedYear(f->year))
        throw YearOutOfRangeError(yearOutOfRangeMessage(f->year), text);
    return fromIsoFields(*f);
}

// Only the kind of zone is mixed in, so one instant in two named zones hashes alike.
size_t qHash(const DateTime &dt, size_t seed)
{
    return ::qHash(dt.epochMicros(), seed) ^ size_t(dt.zone().kind());
}

} // namespace zmk
