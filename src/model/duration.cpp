#include "model/duration.h"

#include "platform/errors.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace zmk {

namespace {
constexpr qint64 kSecond = 1000000;
constexpr qint64 kHour = 3600 * kSecond;
} // namespace

namespace {

// Whole hours (not split into days), minutes and seconds of a non-negative number of microseconds.
struct ClockParts
{
    quint64 hours;
    int minutes;
    int seconds;
};

ClockParts clockParts(quint64 micros)
{
    const quint64 totalSeconds = micros / quint64(kSecond);
    return {totalSeconds / 3600, int((totalSeconds / 60) % 60), int(totalSeconds % 60)};
}

// The magnitude in unsigned arithmetic, so that the minimum value cannot overflow.
quint64 magnitude(qint64 v)
{
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

} // namespace

QString durationToText(Duration d)
{
    const qint64 us = d.count();
    const ClockParts p = clockParts(magnitude(us));
    return (us < 0 ? QStringLiteral("-") : QString()) + QString::number(p.hours) + QLatin1Char(':') +
           QStringLiteral("%1").arg(p.minutes, 2, 10, QLatin1Char('0')) + QLatin1Char(':') +
           QStringLiteral("%1").arg(p.seconds, 2, 10, QLatin1Char('0'));
}

QString formatDurationCompact(Duration d)
{
    // The sign is that of the whole milliseconds, so that less than a millisecond below zero reads "0s".
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    const ClockParts p = clockParts(magnitude(ms) * 1000);
    QString text = ms < 0 ? QStringLiteral("-") : QString();
    const QString h = QString::number(p.hours);
    const QString m = QString::number(p.minutes);
    const QString s = QString::number(p.seconds);
    if (p.hours > 0) {
        if (p.minutes == 0)
            return text + h + QLatin1Char('h');
        if (p.seconds == 0)
            return text + h + QLatin1Char('h') + m + QLatin1Char('m');
        return text + h + QLatin1Char('h') + m + QLatin1Char('m') + s + QLatin1Char('s');
    }
    if (p.minutes == 0)
        return text + s + QLatin1Char('s');
    if (p.seconds == 0)
        return text + m + QStringLiteral("min");
    return text + m + QLatin1Char('m') + s + QLatin1Char('s');
}

std::optional<QString> durationToText(const std::optional<Duration> &d)
{
    if (!d)
        return std::nullopt;
    return durationToText(*d);
}

std::optional<double> parseFreeDuration(const QString &text)
{
    // \z anchors at the true end: "$" would also match before a final line break.
    static const QRegularExpression signRe(QStringLiteral("^\\s*(?<sign>[+|-])?\\s*(?<unsigned>.*)\\z"));
    const auto signMatch = signRe.match(text);
    if (!signMatch.hasMatch())
        return std::nullopt;
    const int factor = signMatch.captured(QStringLiteral("sign")) == QLatin1String("-") ? -1 : 1;
    const QString rest = signMatch.captured(QStringLiteral("unsigned"));

    static const QList<QRegularExpression> formats = [] {
        const QString weeks = QStringLiteral("(?<weeks>[\\d.]+)\\s*(?:w|wks?|weeks?)");
        const QString days = QStringLiteral("(?<days>[\\d.]+)\\s*(?:d|dys?|days?)");
        const QString hours = QStringLiteral("(?<hours>[\\d.]+)\\s*(?:h|hrs?|hours?)");
        const QString mins = QStringLiteral("(?<mins>[\\d.]+)\\s*(?:m|(mins?)|(minutes?))");
        const QString secs = QStringLiteral("(?<secs>[\\d.]+)\\s*(?:s|secs?|seconds?)");
        auto sep = [](const QString &b) { return QStringLiteral("(?:%1\\s*(?:[,/]\\s*)?)?").arg(b); };
        auto opt = [](const QString &b) { return QStringLiteral("(?:%1)?").arg(b); };
        const QString secClock = QStringLiteral(":(?<secs>\\d+(?:\\.\\d+)?)");
        const QString minClock = QStringLiteral("(?<mins>\\d+):(?<secs>\\d+(?:\\.\\d+)?)");
        const QString hourClock = QStringLiteral("(?<hours>\\d+):(?<mins>\\d+):(?<secs>\\d+(?:\\.\\d+)?)");
        const QString dayClock = QStringLiteral("(?<days>\\d+):(?<hours>\\d+):(?<mins>\\d+):(?<secs>\\d+(?:\\.\\d+)?)");
        const QStringList sources = {
            sep(weeks) + QStringLiteral("\\s*") + sep(days) + QStringLiteral("\\s*") + sep(hours) +
                QStringLiteral("\\s*") + sep(mins) + QStringLiteral("\\s*") + opt(secs),
            minClock,
            sep(weeks) + QStringLiteral("\\s*") + sep(days) + QStringLiteral("\\s*") + hourClock,
            dayClock,
            secClock,
        };
        QList<QRegularExpression> out;
        for (const QString &s : sources)
            out << QRegularExpression(QStringLiteral("^\\s*") + s + QStringLiteral("\\s*\\z"),
                                      QRegularExpression::CaseInsensitiveOption);
        return out;
    }();

    static const QStringList groupNames = {QStringLiteral("weeks"), QStringLiteral("days"), QStringLiteral("hours"),
                                           QStringLiteral("mins"), QStringLiteral("secs")};
    static const qint64 factors[] = {604800, 86400, 3600, 60, 1};
    static const QRegularExpression integerRe(QStringLiteral("\\A\\d+\\z"));
    static const QRegularExpression realRe(QStringLiteral("\\A(?:\\d+\\.?\\d*|\\.\\d+)\\z"));

    for (const QRegularExpression &re : formats) {
        const auto m = re.match(rest);
        if (!m.hasMatch() || m.capturedLength(0) == 0)
            continue;
        struct Kept
        {
            int index;
            QString text;
        };
        QList<Kept> kept;
        const QStringList names = re.namedCaptureGroups();
        for (int i = 0; i < groupNames.size(); ++i) {
            if (!names.contains(groupNames[i]))
                continue;
            const QString v = m.captured(groupNames[i]);
            if (!v.isEmpty())
                kept.append({i, v});
        }
        if (kept.isEmpty())
            continue;
        bool allIntegers = true;
        for (const Kept &k : kept) {
            if (!integerRe.match(k.text).hasMatch())
                allIntegers = false;
            // A value such as ".." or "1.2.3" is not a number: not a duration.
            if (!realRe.match(k.text).hasMatch())
                return std::nullopt;
        }
        if (allIntegers) {
            // Integer arithmetic, as a real only at the end; very long digit runs saturate into reals.
            double sum = 0;
            for (const Kept &k : kept)
                sum += k.text.toDouble() * double(factors[k.index]);
            return sum * factor;
        }
        const Kept *secs = nullptr;
        for (const Kept &k : kept)
            if (k.index == 4)
                secs = &k;
        double sum = 0;
        if (!secs || integerRe.match(secs->text).hasMatch()) {
            for (const Kept &k : kept)
                if (k.index != 4)
                    sum += k.text.toDouble() * double(factors[k.index]);
            if (secs)
                sum += secs->text.toDouble();
        } else {
            for (const Kept &k : kept)
                sum += k.text.toDouble() * double(factors[k.index]);
        }
        return sum * factor;
    }
    return std::nullopt;
}

namespace {

// Reads `count` runs of ASCII digits, each of at least one digit, parted by the characters of `separators`
// in turn and followed by nothing: each run's value and length. False for any other text. The stored forms
// of durations are of this shape, so they are read without regular expressions.
bool readDigitGroups(const QString &text, const char *separators, int count, double *values, qsizetype *lengths)
{
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (c == end || c->unicode() != char16_t(separators[i - 1]))
                return false;
            ++c;
        }
        const QChar *start = c;
        double value = 0;
        for (; c != end && c->unicode() >= '0' && c->unicode() <= '9'; ++c)
            value = value * 10 + (c->unicode() - '0');
        if (c == start)
            return false;
        values[i] = value;
        lengths[i] = c - start;
    }
    return c == end;
}

// The clock form "H:M:S.F", the fraction read as millionths after padding it to six digits on the right.
struct ClockFields
{
    double hours = 0, minutes = 0, seconds = 0, fraction = 0;
};

std::optional<ClockFields> clockFields(const QString &text)
{
    double v[4];
    qsizetype n[4];
    if (!readDigitGroups(text, "::.", 4, v, n))
        return std::nullopt;
    for (qsizetype digits = n[3]; digits < 6; ++digits)
        v[3] *= 10;
    return ClockFields{v[0], v[1], v[2], v[3]};
}

// The seconds of the form "H:MM:SS" that durations are stored in, as parseFreeDuration reads that form.
std::optional<double> storedClockSeconds(const QString &text)
{
    double v[3];
    qsizetype n[3];
    if (!readDigitGroups(text, "::", 3, v, n))
        return std::nullopt;
    return v[0] * 3600.0 + v[1] * 60.0 + v[2];
}

} // namespace

std::optional<Duration> parseDurationText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    std::optional<qint64> micros;
    if (const std::optional<ClockFields> clock = clockFields(text)) {
        const double total = clock->hours * double(kHour) + clock->minutes * 60.0 * double(kSecond) +
                             clock->seconds * double(kSecond) + clock->fraction;
        micros = total >= double(24 * kHour) ? 24 * kHour : qint64(total);
    } else {
        std::optional<double> seconds = storedClockSeconds(text);
        if (!seconds)
            seconds = parseFreeDuration(text);
        if (!seconds || std::isnan(*seconds) || *seconds <= 0)
            return std::nullopt;
        const double rounded = std::round(*seconds);
        micros = rounded >= 24.0 * 3600.0 ? 24 * kHour : qint64(rounded) * kSecond;
    }
    if (*micros >= 24 * kHour)
        micros = 24 * kHour;
    return Duration(*micros);
}

Duration parseIsoDuration(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("PT(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        throw FormatError(QStringLiteral("Invalid ISO 8601 duration: ") + text, text);
    // No part has a cap of its own: any sum that fits a duration (64-bit microseconds) is read, and one beyond it is
    // refused rather than wrapped.
    const auto outOfRange = [&] {
        return FormatError(QStringLiteral("ISO 8601 duration out of range: ") + text, text);
    };
    constexpr __int128 most = std::numeric_limits<qint64>::max();
    const auto part = [&](int i) -> __int128 {
        __int128 v = 0;
        for (const QChar c : m.capturedView(i)) {
            v = v * 10 + (c.unicode() - '0');
            if (v > most)
                throw outOfRange();
        }
        return v;
    };
    const __int128 total = part(1) * kHour + part(2) * 60 * kSecond + part(3) * kSecond;
    if (total > most)
        throw outOfRange();
    return Duration(qint64(total));
}

Duration durationFromMillis(qint64 millis)
{
    qint64 micros = 0;
    if (__builtin_mul_overflow(millis, qint64(1000), &micros))
        return millis < 0 ? Duration::min() : Duration::max();
    return Duration(micros);
}

std::optional<Duration> durationFromJson(const Json &value)
{
    if (value.is_number_integer()) {
        // More seconds than a duration holds is no duration.
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        qint64 micros = 0;
        if (__builtin_mul_overflow(value.get<qint64>(), kSecond, &micros))
            return std::nullopt;
        return Duration(micros);
    }
    if (!value.is_string())
        return std::nullopt;
    const QString text = jsonToQString(value);
    if (text.startsWith(QLatin1Char('P'))) {
        try {
            return parseIsoDuration(text);
        } catch (const FormatError &) {
            // Not ISO after all: read it as duration text.
        }
    }
    return parseDurationText(text);
}

} // namespace zmk
