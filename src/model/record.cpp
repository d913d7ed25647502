/*
 * Renders reals, durations and JSON values as readable text, splits comma-separated name lists,
 * and throws the errors for enumeration names that are unknown or absent. jsonText calls itself
 * for nested lists and maps and hands reals to realText, so they look the same at every depth.
 */
#include "model/record.h"

namespace zmk::rec {

QString realText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // 3 gives "3.0"; from 1e21 on, a whole real falls through to the exponent form below instead
    // of a long run of digits.
    if (d == std::floor(d) && std::fabs(d) < 1e21) {
        // Whole reals keep their ".0", so they read as reals.
        return QString::number(d, 'f', 0) + QStringLiteral(".0");
    }
    return QString::number(d, 'g', 17).contains(QLatin1Char('e')) ? QString::number(d, 'g', 17)
                                                                  : QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString durationText(Duration d)
{
    // H:MM:SS.ffffff, hours unpadded, with a sign for negative values.
    const qint64 us = d.count();
    const bool negative = us < 0;
    // The sign is removed in unsigned arithmetic because negating the smallest qint64 would
    // overflow.
    const quint64 a = negative ? quint64(0) - quint64(us) : quint64(us);
    // 3723000045 microseconds give 1 hour, 2 minutes, 3 seconds and 45 microseconds, printed as
    // "1:02:03.000045". Hours are not reduced to days, so 25 hours print as 25.
    const quint64 h = a / 3600000000ULL;
    const int m = int((a / 60000000ULL) % 60);
    const int s = int((a / 1000000ULL) % 60);
    const int f = int(a % 1000000ULL);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(h) + QLatin1Char(':') +
           QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + QLatin1Char(':') +
           QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')) + QLatin1Char('.') +
           QStringLiteral("%1").arg(f, 6, 10, QLatin1Char('0'));
}

QString jsonText(const Json &v)
{
    switch (v.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::string:
        // Text goes out without quotes or escapes, so the string "1" and the number 1 look alike;
        // the result is for reading, not for parsing back.
        return utf8Text(v.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_float:
        return realText(v.get<double>());
    case Json::value_t::array: {
        QStringList parts;
        for (const auto &e : v)
            parts << jsonText(e);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
        QStringList parts;
        for (auto it = v.begin(); it != v.end(); ++it)
            parts << utf8Text(it.key()) + QStringLiteral(": ") + jsonText(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
        // Integers, signed or unsigned, end up here and are written by the library.
        return QString::fromStdString(v.dump());
    }
}

QStringList splitFieldNames(const char *names)
{
    QStringList out;
    for (const QString &part : QString::fromLatin1(names).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString n = part.trimmed();
        // Allow "name = value" in enumerations.
        const qsizetype eq = n.indexOf(QLatin1Char('='));
        // Only the name before the sign is kept: "a, b = 2" gives "a" and "b".
        if (eq >= 0)
            n = n.left(eq).trimmed();
        out << n;
    }
    return out;
}

void throwUnknownEnumName(const QString &name, const QStringList &accepted)
{
    throw ArgumentError(QLatin1Char('`') + name + QStringLiteral("` is not one of the supported values: ") +
                        accepted.join(QStringLiteral(", ")));
}

void throwMissingEnumName(const QStringList &accepted)
{
    throw ArgumentError(QStringLiteral("A value must be provided. Supported values: ") +
                        accepted.join(QStringLiteral(", ")));
}

} // namespace zmk::rec
