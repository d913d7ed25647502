#pragma once

// The quantities of a progress account as the progress screens read, combine and write them.

#include "model/date_time.h"
#include "model/progress.h"
#include "model/record.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// Which readings of an account a logged change moves.
struct ProgressTargets
{
    bool totals = true;
    bool balance = true;
    ZMK_RECORD(ProgressTargets, totals, balance)
};

// `planned` moves the totals only, `transfer` the balance only, every other reason (`revert` included) both.
// Used wherever logs are applied or summed.
ProgressTargets reasonTargets(ProgressLogReason reason);

// The deltas of one logged change. The whole-number and decimal deltas are absent when the change does not
// concern them (task-based changes never carry them).
struct ProgressChange
{
    Duration duration{0};
    qint64 times = 0;
    std::optional<qint64> intDelta;
    std::optional<double> floatDelta;
    ZMK_RECORD(ProgressChange, duration, times, intDelta, floatDelta)
};

// An amount of the four quantities an account keeps.
struct ProgressAmount
{
    Duration duration{0};
    qint64 times = 0;
    qint64 intAmount = 0;
    double floatAmount = 0;
    ZMK_RECORD(ProgressAmount, duration, times, intAmount, floatAmount)

    ProgressAmount plus(const ProgressAmount &other) const;
    ProgressAmount minus(const ProgressAmount &other) const;

    // The account's balance: its duration, times, whole number (0 when absent) and decimal (0.0 when absent).
    static ProgressAmount ofBalance(const ProgressDebtModel &account);
    // The quantity the mode counts: times, the duration in whole milliseconds, the whole number or the decimal.
    double valueFor(ProgressDebtMode mode) const;
    // An amount with only the mode's quantity set; integers are rounded to the nearest, halves away from zero.
    static ProgressAmount fromValue(ProgressDebtMode mode, double value);
};

// Whether the log changed what the mode counts: a non-zero times delta (count), duration delta (time),
// whole-number delta (present and not 0) or decimal delta (present and not 0.0).
bool logMattersForMode(const TaskPgrLogModel &log, ProgressDebtMode mode);
// The logs that matter for the mode, in their order.
QList<TaskPgrLogModel> logsMatteringForMode(const QList<TaskPgrLogModel> &logs, ProgressDebtMode mode);
// The mode's delta of the log: times, the duration in whole milliseconds, the whole number or the decimal
// (an absent one is 0).
double progressValueOf(const TaskPgrLogModel &log, ProgressDebtMode mode);

// A value of the mode as text: count as a rounded integer; time as the compact duration text of the rounded
// milliseconds; whole number rounded and decimal with one decimal place, each followed directly by the unit.
QString formatProgressValue(ProgressDebtMode mode, const std::optional<QString> &unit, double value);
QString formatProgressAmount(const ProgressAmount &amount, ProgressDebtMode mode, const std::optional<QString> &unit);
// As formatProgressAmount, with "+" before a positive and "-" before a negative value; a zero value has no sign.
QString formatProgressChange(const ProgressAmount &amount, ProgressDebtMode mode, const std::optional<QString> &unit);

// "MM-DD", both padded to two digits; no year.
QString formatMonthDay(const CivilDate &date);

} // namespace zmk
