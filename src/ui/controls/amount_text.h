#pragma once

// The texts of the amount fields ("Adjust Total Completed" and the fields of other editors that type a number):
// what a typed text counts as, and the texts a field starts with. Text that is not a number counts as 0, never as
// an error; the decimal fields also read a comma as the decimal point.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The text as a signed integer (surrounding blanks ignored); 0 when it is not one.
qint64 intAmountOfText(const QString &text);
// The text as a decimal number ("2.5" or "2,5"; surrounding blanks ignored); 0.0 when it is not a finite number.
double floatAmountOfText(const QString &text);
// The value with exactly one decimal ("2.5", "-0.3").
QString floatAmountText(double value);

// A duration split into the three fields, each truncated toward zero: whole hours, the whole minutes left after
// them and the whole seconds left after those (parts below a second dropped). A negative duration gives parts with
// a minus sign that add up again (-90 s is 0, -1, -30).
struct DurationFieldParts
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
};
DurationFieldParts durationFieldParts(qint64 millis);
// The three field texts as a duration in milliseconds: hours × 3600 + minutes × 60 + seconds seconds, each text an
// integer (0 when it is not one); parts outside 0-59 and negative results are taken as they add up.
qint64 durationOfFieldTexts(const QString &hours, const QString &minutes, const QString &seconds);

// The same for QML ("AmountText").
class AmountText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE double intOf(const QString &text) const { return double(intAmountOfText(text)); }
    Q_INVOKABLE double floatOf(const QString &text) const { return floatAmountOfText(text); }
    Q_INVOKABLE QString floatText(double value) const { return floatAmountText(value); }
    Q_INVOKABLE QString intText(double value) const { return QString::number(qint64(value)); }
    // The three field texts of a duration in milliseconds.
    Q_INVOKABLE QStringList durationTexts(double millis) const;
    Q_INVOKABLE double durationOf(const QString &hours, const QString &minutes, const QString &seconds) const
    {
        return double(durationOfFieldTexts(hours, minutes, seconds));
    }
};

} // namespace zmk
