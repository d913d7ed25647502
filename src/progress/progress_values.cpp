/*
 * Turns the quantities of a progress account into numbers and display text. The display mode picks
 * one of the four quantities, and the functions that read, build or format a value make the same
 * four-way choice, so a new mode has to be added to each of them. Values travel as double: an
 * amount or a log yields its reading, sums are made on whole amounts, and the formatting functions
 * round only at the end. Nothing here keeps state.
 */
#include "progress/progress_values.h"

#include "model/duration.h"

#include <cmath>

namespace zmk {

namespace {

// The cast cuts toward zero, so 1999 microseconds give 1 and -1999 give -1.
qint64 wholeMillis(Duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// The log filter's kind of the quantity a mode counts.
ProgressValueKind valueKindOf(ProgressDebtMode mode)
{
    switch (mode) {
    case ProgressDebtMode::count:
        return ProgressValueKind::times;
    case ProgressDebtMode::customInt:
        return ProgressValueKind::integer;
    case ProgressDebtMode::customFloat:
        return ProgressValueKind::decimal;
    case ProgressDebtMode::time:
        // Time leaves the switch for the return below, which also catches a value outside the
        // listed cases.
        break;
    }
    return ProgressValueKind::duration;
}

QString unitText(const std::optional<QString> &unit)
{
    return unit.value_or(QString());
}

} // namespace

ProgressTargets reasonTargets(ProgressLogReason reason)
{
    // The braces fill totals first and balance second, so {true, false} leaves the balance
    // untouched.
    if (reason == ProgressLogReason::planned)
        return {true, false};
    if (reason == ProgressLogReason::transfer)
        return {false, true};
    return {true, true};
}

ProgressAmount ProgressAmount::plus(const ProgressAmount &other) const
{
    return {duration + other.duration, times + other.times, intAmount + other.intAmount,
            floatAmount + other.floatAmount};
}

ProgressAmount ProgressAmount::minus(const ProgressAmount &other) const
{
    return {duration - other.duration, times - other.times, intAmount - other.intAmount,
            floatAmount - other.floatAmount};
}

ProgressAmount ProgressAmount::ofBalance(const ProgressDebtModel &account)
{
    return {account.duration, account.times, account.intValue, account.floatValue.value_or(0.0)};
}

double ProgressAmount::valueFor(ProgressDebtMode mode) const
{
    switch (mode) {
    case ProgressDebtMode::count:
        return double(times);
    case ProgressDebtMode::customInt:
        return double(intAmount);
    case ProgressDebtMode::customFloat:
        return floatAmount;
    case ProgressDebtMode::time:
        break;
    }
    return double(wholeMillis(duration));
}

// Reverse of valueFor() for one mode: in count mode 2.5 gives times 3 and -2.5 gives -3, while the
// other three quantities stay 0 and add nothing in plus() or minus().
ProgressAmount ProgressAmount::fromValue(ProgressDebtMode mode, double value)
{
    ProgressAmount amount;
    switch (mode) {
    case ProgressDebtMode::count:
        amount.times = std::llround(value);
        break;
    case ProgressDebtMode::customInt:
        amount.intAmount = std::llround(value);
        break;
    case ProgressDebtMode::customFloat:
        amount.floatAmount = value;
        break;
    case ProgressDebtMode::time:
        amount.duration = std::chrono::milliseconds(std::llround(value));
        break;
    }
    return amount;
}

// Shares valueKindOf() with logsMatteringForMode(), so the test of a single log and the filtered
// list use the same kind for a mode.
bool logMattersForMode(const TaskPgrLogModel &log, ProgressDebtMode mode)
{
    return logHasValueKind(log, valueKindOf(mode));
}

QList<TaskPgrLogModel> logsMatteringForMode(const QList<TaskPgrLogModel> &logs, ProgressDebtMode mode)
{
    return filterLogsByValueKind(logs, valueKindOf(mode));
}

double progressValueOf(const TaskPgrLogModel &log, ProgressDebtMode mode)
{
    switch (mode) {
    case ProgressDebtMode::count:
        return double(log.delta4times);
    case ProgressDebtMode::customInt:
        return double(log.delta4int.value_or(0));
    case ProgressDebtMode::customFloat:
        return log.delta4float.value_or(0.0);
    case ProgressDebtMode::time:
        break;
    }
    return double(wholeMillis(log.delta4duration));
}

// With the unit "km", 12.34 becomes "12.3km" in decimal mode and "12km" in whole-number mode; an
// absent unit adds nothing. Count and time ignore the unit.
QString formatProgressValue(ProgressDebtMode mode, const std::optional<QString> &unit, double value)
{
    switch (mode) {
    case ProgressDebtMode::count:
        return QString::number(std::llround(value));
    case ProgressDebtMode::customInt:
        return QString::number(std::llround(value)) + unitText(unit);
    case ProgressDebtMode::customFloat:
        return QString::number(value, 'f', 1) + unitText(unit);
    case ProgressDebtMode::time:
        break;
    }
    return formatDurationCompact(std::chrono::milliseconds(std::llround(value)));
}

QString formatProgressAmount(const ProgressAmount &amount, ProgressDebtMode mode, const std::optional<QString> &unit)
{
    return formatProgressValue(mode, unit, amount.valueFor(mode));
}

QString formatProgressChange(const ProgressAmount &amount, ProgressDebtMode mode, const std::optional<QString> &unit)
{
    const double value = amount.valueFor(mode);
    if (value == 0)
        return formatProgressAmount(amount, mode, unit);
    // The sign is written here and the number formatted from its absolute value, so a count of -3
    // reads "-3" and not "--3".
    return (value > 0 ? QStringLiteral("+") : QStringLiteral("-")) + formatProgressValue(mode, unit, std::abs(value));
}

// 7 March gives "03-07"; the base 10 and the fill character '0' do the padding.
QString formatMonthDay(const CivilDate &date)
{
    return QStringLiteral("%1-%2").arg(date.month, 2, 10, QLatin1Char('0')).arg(date.day, 2, 10, QLatin1Char('0'));
}

} // namespace zmk
