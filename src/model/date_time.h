#pragma once

#include "platform/errors.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <QTimeZone>
#include <chrono>
#include <compare>
#include <optional>

namespace zmk {

using Duration = std::chrono::microseconds;

// The years a date may name where it comes into the program (typed or imported texts, JSON readers, the
// inference request): 0 through 9999. Year 0 holds the stored placeholder of day starts, clock times and
// undated items. Outside texts naming another year are refused with `yearOutOfRangeMessage`.
inline constexpr int kFirstSupportedYear = 0;
inline constexpr int kLastSupportedYear = 9999;
constexpr bool isSupportedYear(qint64 year)
{
    return year >= kFirstSupportedYear && year <= kLastSupportedYear;
}
// "Year 300000 is outside the supported years 0 to 9999".
QString yearOutOfRangeMessage(qint64 year);
// The failure of a reader given a date of a year outside them; the message is `yearOutOfRangeMessage`.
class YearOutOfRangeError : public FormatError
{
public:
    using FormatError::FormatError;
};

// The range of dates: this many milliseconds either side of the epoch (about 271,821 BC to AD 275,760), the
// instants that stored and exchanged times may name.
inline constexpr qint64 kMaxEpochMillis = 8'640'000'000'000'000LL;
// A date-time holds an instant within the range of dates and two days more either side, so that every wall time
// of its first and last days is a value in any zone. A conversion or a step that would leave it raises
// ArgumentError; within it no arithmetic of a date-time can overflow.
inline constexpr qint64 kMaxDateTimeMicros = kMaxEpochMillis * 1000 + 2 * 86'400'000'000LL;

// A calendar date of the proleptic Gregorian calendar; year 0 exists (1 BC).
struct CivilDate
{
    int year = 0;
    int month = 1;
    int day = 1;

    // ArgumentError for a day count whose year an int cannot hold.
    static CivilDate fromDaysSinceEpoch(qint64 days);
    qint64 daysSinceEpoch() const;
    CivilDate addDays(qint64 days) const;
    // 1 = Monday … 7 = Sunday.
    int weekday() const;
    static bool isValid(int year, int month, int day);
    static int daysInMonth(int year, int month);
    static bool isLeapYear(int year);

    // The local date text: year digits unpadded, month and day padded to two ("2024-03-05", "987-01-01").
    QString toText() const;
    // Reads "Y-M-D" (the form of toText, padding optional) of a supported year; no value for anything else.
    static std::optional<CivilDate> fromText(const QString &text);

    friend auto operator<=>(const CivilDate &, const CivilDate &) = default;
    friend bool operator==(const CivilDate &, const CivilDate &) = default;
    // The text form inside records: the local date text.
    QString toString() const { return toText(); }
    friend size_t qHash(const CivilDate &d, size_t seed = 0) { return qHashMulti(seed, d.year, d.month, d.day); }
};

// The zone a date-time is seen in: UTC, the device's local zone, or a named IANA zone.
class Zone
{
public:
    enum class Kind { Utc, Local, Named };

    Zone() = default; // UTC
    static Zone utc() { return Zone(); }
    static Zone local();
    // A named IANA zone ("Asia/Shanghai"); an unknown name raises ArgumentError "Unknown time zone: NAME".
    static Zone named(const QString &ianaId);
    static std::optional<Zone> tryNamed(const QString &ianaId);
    // The zone of a setting: named when the text is non-empty, else local.
    static Zone fromSetting(const QString &ianaIdOrEmpty);

    Kind kind() const { return m_kind; }
    bool isUtc() const { return m_kind == Kind::Utc; }
    bool isLocal() const { return m_kind == Kind::Local; }
    // "UTC", the device zone's IANA id, or the named id.
    QString name() const;
    int offsetSecondsAt(qint64 epochMicros) const;

    // The device's zone, replaceable by tests (an empty id restores the system zone).
    static void setLocalZoneId(const QByteArray &ianaId);
    static QString localZoneId();

    friend bool operator==(const Zone &a, const Zone &b) { return a.m_kind == b.m_kind && a.m_id == b.m_id; }

private:
    Kind m_kind = Kind::Utc;
    QByteArray m_id;
    QTimeZone m_tz;
};

// An instant (epoch microseconds) seen in a zone. Civil fields are those of the zone.
class DateTime
{
public:
    DateTime() = default; // the epoch, UTC

    // ArgumentError outside kMaxDateTimeMicros, here and in every step below.
    static DateTime fromEpochMicros(qint64 micros, const Zone &zone = Zone::utc());
    static DateTime fromEpochMillis(qint64 millis, const Zone &zone = Zone::utc());
    // The instant of a wall-clock time in a zone. Fields out of range carry over (month 13 is January
    // of the next year, minute 60 the next hour). A time in a daylight-saving gap moves forward by the
    // gap; a time that occurs twice takes the earlier instant.
    static DateTime fromCivil(const Zone &zone, int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0, int microsecond = 0);
    static DateTime fromCivil(const Zone &zone, const CivilDate &date, qint64 microsOfDay = 0);
    // The current time (the injectable clock) in a zone.
    static DateTime now(const Zone &zone);

    qint64 epochMicros() const { return m_micros; }
    // Milliseconds since the epoch, rounded down.
    qint64 epochMillis() const;
    const Zone &zone() const { return m_zone; }
    bool isUtc() const { return m_zone.isUtc(); }
    int offsetSeconds() const { return m_zone.offsetSecondsAt(m_micros); }

    CivilDate date() const;
    int year() const { return date().year; }
    int month() const { return date().month; }
    int day() const { return date().day; }
    int weekday() const { return date().weekday(); }
    qint64 microsOfDay() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const;

    DateTime inZone(const Zone &zone) const { return fromEpochMicros(m_micros, zone); }
    DateTime toUtc() const { return inZone(Zone::utc()); }
    DateTime toLocal() const { return inZone(Zone::local()); }

    DateTime add(Duration d) const { return addMicros(d.count()); }
    DateTime addMicros(qint64 us) const;
    // The same wall-clock time `days` calendar days later in the zone (never 24-hour steps).
    DateTime addDays(qint64 days) const;
    // 00:00 of this date-time's day in its zone, and 00:00 of the next day: the day is [start, next).
    DateTime startOfDay() const;
    DateTime startOfNextDay() const;

    // ISO 8601 text; see DESIGN.md: UTC ends in "Z", a named zone carries its offset ("+08:00"),
    // the device's local zone carries no designator.
    QString toIsoString() const;
    // Reads an ISO 8601 date or date-time of a supported year. With "Z" or an offset the result is that instant
    // in UTC; without a designator it is a wall-clock time of the device's local zone. FormatError otherwise
    // ("Invalid date format"; YearOutOfRangeError for a date of another year).
    static DateTime parseIso(const QString &text);
    static std::optional<DateTime> tryParseIso(const QString &text);

    bool isBefore(const DateTime &o) const { return m_micros < o.m_micros; }
    bool isAfter(const DateTime &o) const { return m_micros > o.m_micros; }
    bool isAtSameMomentAs(const DateTime &o) const { return m_micros == o.m_micros; }
    // Equal when the instant and the zone are the same.
    friend bool operator==(const DateTime &a, const DateTime &b)
    {
        return a.m_micros == b.m_micros && a.m_zone == b.m_zone;
    }
    friend bool operator<(const DateTime &a, const DateTime &b) { return a.m_micros < b.m_micros; }

    // ArgumentError when the two lie further apart than a Duration holds.
    Duration difference(const DateTime &other) const;

private:
    qint64 localMicros() const;
    qint64 m_micros = 0;
    Zone m_zone;
};

size_t qHash(const DateTime &dt, size_t seed = 0);

} // namespace zmk
