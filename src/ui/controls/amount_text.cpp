#include "amount_text.h"

#include <cmath>

namespace zmk {

qint64 intAmountOfText(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

double floatAmountOfText(const QString &text)
{
    QString plain = text.trimmed();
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
    return {seconds / 3600, seconds % 3600 / 60, seconds % 60};
}

qint64 durationOfFieldTexts(const QString &hours, const QString &minutes, const QString &seconds)
{
    return (intAmountOfText(hours) * 3600 + intAmountOfText(minutes) * 60 + intAmountOfText(seconds)) * 1000;
}

QStringList AmountText::durationTexts(double millis) const
{
    const DurationFieldParts parts = durationFieldParts(qint64(millis));
    return {QString::number(parts.hours), QString::number(parts.minutes), QString::number(parts.seconds)};
}

} // namespace zmk
