#pragma once

// The texts of the amount fields ("Adjust Total Completed" and the fields of other editors that type a number):
// what a typed text counts as, and the texts a field starts with. Text that is not a number counts as 0, never as
// an error; the decimal fields also read a comma as the decimal point.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

// The largest amount the integer and duration sheets answer, either way: 2^53 - 1, the largest integer the page
// carries exactly (as a JavaScript number) and, as milliseconds, within what the program's durations
// (microseconds in 64 bits) hold. A typed amount beyond it is refused in the sheet instead of wrapping.
inline constexpr qint64 kMaxSheetAmount = (qint64(1) << 53) - 1;

// The text as a signed integer (surrounding blanks ignored); 0 when it is not one.
qint64 intAmountOfText(const QString &text);
// The integer sheet's answer: intAmountOfText, none when it lies beyond kMaxSheetAmount either way.
std::optional<qint64> sheetIntOfText(const QString &text);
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
// integer (0 when it is not one); parts outside 0-59 and negative results are taken as they add up. None when the
// total lies beyond kMaxSheetAmount milliseconds either way (the parts are added without wrapping).
std::optional<qint64> durationOfFieldTexts(const QString &hours, const QString &minutes, const QString &seconds);

// The same for QML ("AmountText").
class AmountText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The integer sheet's answer; null when it is refused (sheetIntOfText).
    Q_INVOKABLE QVariant intOf(const QString &text) const;
    Q_INVOKABLE double floatOf(const QString &text) const { return floatAmountOfText(text); }
    Q_INVOKABLE QString floatText(double value) const { return floatAmountText(value); }
    Q_INVOKABLE QString intText(double value) const { return QString::number(qint64(value)); }
    // The three field texts of a duration in milliseconds.
    Q_INVOKABLE QStringList durationTexts(double millis) const;
    // The duration fields' answer in milliseconds; null when it is refused (durationOfFieldTexts).
    Q_INVOKABLE QVariant durationOf(const QString &hours, const QString &minutes, const QString &seconds) const;
};

} // namespace zmk
