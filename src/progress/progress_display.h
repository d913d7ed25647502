#pragma once

// How the progress screens show an account and its logs: the account's status (behind, ahead, saved, over budget),
// its balance and total texts, the words and lines of its log entries, and the reorder step of the account list.

#include "model/date_time.h"
#include "model/progress.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

class ProgressRepository;

// Whether the balance of the account's mode is below zero: times, the duration in whole milliseconds (truncated
// toward zero), the whole number or the decimal (absent ones count as 0; a decimal that is not a number is not
// negative).
bool progressIsNegative(const ProgressDebtModel &account);
// Whether the account needs attention: a negative balance counting down (reverse), a balance of zero or more
// counting up (forward).
bool progressIsWarning(const ProgressDebtModel &account);
// The status word in the UI language: "Behind" / "Ahead" for reverse, "Saved" / "Over Budget" for forward.
QString progressStatusText(ProgressDebtDirection direction, bool negative);
// The status word of the account.
QString progressStatusText(const ProgressDebtModel &account);

// The balance of the account's mode with its sign: times, the compact duration, the whole number ("0" when
// absent) or the decimal with one decimal place ("0.0" when absent). No unit.
QString progressValueText(const ProgressDebtModel &account);
// The balance text without a leading "-".
QString progressUnsignedValueText(const ProgressDebtModel &account);
// The total completed of the account's mode, written like the balance. No unit.
QString progressTotalText(const ProgressDebtModel &account);

// The word of a log reason in the UI language ("Manual Adjust", "Balance Transfer", …).
QString progressLogReasonText(ProgressLogReason reason);
// The icon of a log reason: the name of its picture in the progress pages' icons ("timer", "delete", …).
QString progressLogReasonIcon(ProgressLogReason reason);
// When the log was written, in `zone`: "YYYY-MM-DD HH:MM:SS".
QString progressLogTimeText(const TaskPgrLogModel &log, const Zone &zone);
// The log's delta of the mode with its sign ("+30min", "-1", "+2.5km"); the plain zero of the mode without a sign.
QString progressLogDeltaText(const TaskPgrLogModel &log, ProgressDebtMode mode, const std::optional<QString> &unit);
// "Manual Adjust: +30min (2025-03-07 21:15:00)".
QString progressLogLine(const TaskPgrLogModel &log, ProgressDebtMode mode, const std::optional<QString> &unit,
                        const Zone &zone);

// The gap a card dropped at `newIndex` (its index after the move) leaves in the list as shown before the move.
qsizetype progressMoveGap(qsizetype oldIndex, qsizetype newIndex);
// Moves the account at `oldIndex` of the shown list to `newIndex`: its new order number lies between its new
// neighbours; when no gap is left every account, in the trash or not, is renumbered. Nothing for an index outside
// the list, an unmoved card or an account without uuid.
void moveProgressAccount(ProgressRepository &repository, const QList<ProgressDebtModel> &shown, qsizetype oldIndex,
                         qsizetype newIndex);

} // namespace zmk
