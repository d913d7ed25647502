/*
 * Turns typed amounts into numbers and back, first as plain functions and then as the QML
 * singleton that wraps them. Both sheet answers build on intAmountOfText(), so unreadable text
 * becomes 0 before the range check.
 */
#include "amount_text.h"

#include <cmath>

namespace zmk {

qint64 intAmountOfText(const QString &text)
{
    bool ok = false;
    // Empty text, "2.5" and a number beyond 64 bits all clear ok and count as 0.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

std::optional<qint64> sheetIntOfText(const QString &text)
{
    const qint64 value = intAmountOfText(text);
    if (value > kMaxSheetAmount || value < -kMaxSheetAmount)
        return std::nullopt;
    return value;
}

double floatAmountOfText(const QString &text)
{
    QString plain = text.trimmed();
    // "2,5" becomes "2.5", while "1,234.5" becomes "1.234.5", which does not parse and gives 0.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString floatAmountText(double value)
{
    return QString::number(value, 'f', 1);
}

DurationFieldParts durationFieldParts(qint64 millis)
{
    const qint64 seconds = millis / 1000;
    // 3,725,999 ms is 3725 whole seconds, which gives 1, 2 and 5.
    return {seconds / 3600, seconds % 3600 / 60, seconds % 60};
}

std::optional<qint64> durationOfFieldTexts(const QString &hours, const QString &minutes, const QString &seconds)
{
    // Each part fits 64 bits, so the sum of their milliseconds fits 128.
    const __int128 millis =
        (__int128(intAmountOfText(hours)) * 3600 + __int128(intAmountOfText(minutes)) * 60 + intAmountOfText(seconds)) *
        1000;
    if (millis > kMaxSheetAmount || millis < -kMaxSheetAmount)
        return std::nullopt;
    return qint64(millis);
}

QVariant AmountText::intOf(const QString &text) const
{
    const std::optional<qint64> value = sheetIntOfText(text);
    // A null QVariant made from nullptr reaches QML as null, where an empty QVariant would be
    // undefined. The double is exact because the range check keeps the value within 2^53 - 1.
    return value ? QVariant(double(*value)) : QVariant::fromValue(nullptr);
}

QVariant AmountText::durationOf(const QString &hours, const QString &minutes, const QString &seconds) const
{
    const std::optional<qint64> millis = durationOfFieldTexts(hours, minutes, seconds);
    return millis ? QVariant(double(*millis)) : QVariant::fromValue(nullptr);
}

QStringList AmountText::durationTexts(double millis) const
{
    const DurationFieldParts parts = durationFieldParts(qint64(millis));
    return {QString::number(parts.hours), QString::number(parts.minutes), QString::number(parts.seconds)};
}

} // namespace zmk
