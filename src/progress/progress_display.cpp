/*
 * Turns accounts and log entries into the texts and icon names the progress screens show, and
 * carries out a drag in the account list. For an account, the mode decides which field is read, so
 * the sign, the balance text and the total text all depend on it. The status word builds on the
 * sign, and a log line is joined from the reason, delta and time texts. The move at the end
 * differs from the rest in that it writes, through the repository, and it relies on the shown list
 * being in its state before the drag.
 */
#include "progress/progress_display.h"

#include "model/duration.h"
#include "model/seq.h"
#include "progress/progress_repository.h"
#include "progress/progress_values.h"

#include <QCoreApplication>
#include <chrono>
#include <cmath>

namespace zmk {

namespace {

// The cast drops the fraction instead of rounding: -1.9 ms gives -1, and -0.4 ms gives 0, which
// progressIsNegative then does not count as negative.
qint64 wholeMillis(Duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// The 'f' format never switches to an exponent, so 1234567 gives "1234567.0", and the decimal
// separator is a point whatever the UI language.
QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

// The balance or total of the mode as text.
QString amountText(ProgressDebtMode mode, qint64 times, Duration duration, qint64 whole, double decimal)
{
    // The time case breaks out instead of returning, so the compact duration after the switch also
    // serves a value outside the enumerators and no path ends without a text.
    switch (mode) {
    case ProgressDebtMode::count:
        return QString::number(times);
    case ProgressDebtMode::customInt:
        return QString::number(whole);
    case ProgressDebtMode::customFloat:
        return oneDecimal(decimal);
    case ProgressDebtMode::time:
        break;
    }
    return formatDurationCompact(duration);
}

} // namespace

// Fields of the other modes have no say: an account in count mode with times 3 and a duration of
// -1 h is not negative.
bool progressIsNegative(const ProgressDebtModel &account)
{
    switch (account.mode) {
    case ProgressDebtMode::count:
        return account.times < 0;
    case ProgressDebtMode::customInt:
        return account.intValue < 0;
    case ProgressDebtMode::customFloat:
        // A NaN compares false, so it is not negative.
        return account.floatValue.value_or(0.0) < 0;
    case ProgressDebtMode::time:
        break;
    }
    return wholeMillis(account.duration) < 0;
}

bool progressIsWarning(const ProgressDebtModel &account)
{
    // Zero counts as not negative, so a balance of exactly 0 warns on a forward account and does
    // not warn on a reverse one.
    const bool negative = progressIsNegative(account);
    return account.direction == ProgressDebtDirection::forward ? !negative : negative;
}

// The context "ProgressStatus" and the English text together form the key of a translation;
// changing either one here loses the translated word until the translation files follow.
QString progressStatusText(ProgressDebtDirection direction, bool negative)
{
    if (direction == ProgressDebtDirection::forward)
        return negative ? QCoreApplication::translate("ProgressStatus", "Saved")
                        : QCoreApplication::translate("ProgressStatus", "Over Budget");
    return negative ? QCoreApplication::translate("ProgressStatus", "Behind")
                    : QCoreApplication::translate("ProgressStatus", "Ahead");
}

QString progressStatusText(const ProgressDebtModel &account)
{
    return progressStatusText(account.direction, progressIsNegative(account));
}

QString progressValueText(const ProgressDebtModel &account)
{
    return amountText(account.mode, account.times, account.duration, account.intValue,
                      account.floatValue.value_or(0.0));
}

QString progressUnsignedValueText(const ProgressDebtModel &account)
{
    // The sign is cut from the finished text, so no case per mode is needed: times -3 gives "-3"
    // and then "3". A minus further inside the text would stay.
    const QString text = progressValueText(account);
    return text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
}

QString progressTotalText(const ProgressDebtModel &account)
{
    // durationSum is a bare count of milliseconds, unlike the balance, which is already a
    // Duration; it needs the chrono wrapper to get its unit before it converts.
    return amountText(account.mode, account.timesSum, std::chrono::milliseconds(account.durationSum), account.intSum,
                      account.floatSum);
}

QString progressLogReasonText(ProgressLogReason reason)
{
    // There is no default label, so a compiler that checks enum switches can point out a reason
    // added later. Until it has a case, such a reason falls through to the "Manual Adjust" after
    // the switch.
    switch (reason) {
    case ProgressLogReason::taskDurationChanged:
        return QCoreApplication::translate("ProgressLog", "Task Duration Changed");
    case ProgressLogReason::taskDeleted:
        return QCoreApplication::translate("ProgressLog", "Task Deleted");
    case ProgressLogReason::taskCopied:
        return QCoreApplication::translate("ProgressLog", "Task Copied");
    case ProgressLogReason::taskRestored:
        return QCoreApplication::translate("ProgressLog", "Task Restored");
    case ProgressLogReason::taskLink:
        return QCoreApplication::translate("ProgressLog", "Task Linked");
    case ProgressLogReason::taskUnlink:
        return QCoreApplication::translate("ProgressLog", "Task Unlinked");
    case ProgressLogReason::manualAdjust:
        return QCoreApplication::translate("ProgressLog", "Manual Adjust");
    case ProgressLogReason::revert:
        return QCoreApplication::translate("ProgressLog", "Revert");
    case ProgressLogReason::transfer:
        return QCoreApplication::translate("ProgressLog", "Balance Transfer");
    case ProgressLogReason::planned:
        return QCoreApplication::translate("ProgressLog", "Planned");
    case ProgressLogReason::proposed:
        return QCoreApplication::translate("ProgressLog", "Proposed");
    }
    return QCoreApplication::translate("ProgressLog", "Manual Adjust");
}

// Runs parallel to progressLogReasonText: a new reason needs a case in both. The fallback matches
// too, giving the manual adjust icon beside the manual adjust word.
QString progressLogReasonIcon(ProgressLogReason reason)
{
    switch (reason) {
    case ProgressLogReason::taskDurationChanged:
        return QStringLiteral("timer");
    case ProgressLogReason::taskDeleted:
        return QStringLiteral("delete");
    case ProgressLogReason::taskCopied:
        return QStringLiteral("copy");
    case ProgressLogReason::taskRestored:
        return QStringLiteral("restore");
    case ProgressLogReason::taskLink:
        return QStringLiteral("link");
    case ProgressLogReason::taskUnlink:
        return QStringLiteral("link_off");
    case ProgressLogReason::manualAdjust:
        return QStringLiteral("edit");
    case ProgressLogReason::revert:
        return QStringLiteral("undo");
    case ProgressLogReason::transfer:
        return QStringLiteral("swap_horiz");
    case ProgressLogReason::planned:
        return QStringLiteral("event_note");
    case ProgressLogReason::proposed:
        return QStringLiteral("edit_note");
    }
    return QStringLiteral("edit");
}

QString progressLogTimeText(const TaskPgrLogModel &log, const Zone &zone)
{
    // One instant can fall on different dates in different zones, so date and time are both read
    // from the same zoned value.
    const DateTime at = DateTime::fromEpochMillis(log.createdAt, zone);
    const CivilDate day = at.date();
    // Every arg call fills the lowest marker still left, so the calls must stay in the order year
    // to second. The zero padding keeps the width fixed: 7 March 2025, 9:05:00 becomes "2025-03-07
    // 09:05:00".
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(day.year, 4, 10, QLatin1Char('0'))
        .arg(day.month, 2, 10, QLatin1Char('0'))
        .arg(day.day, 2, 10, QLatin1Char('0'))
        .arg(at.hour(), 2, 10, QLatin1Char('0'))
        .arg(at.minute(), 2, 10, QLatin1Char('0'))
        .arg(at.second(), 2, 10, QLatin1Char('0'));
}

QString progressLogDeltaText(const TaskPgrLogModel &log, ProgressDebtMode mode, const std::optional<QString> &unit)
{
    // The fields are filled by position: duration, times, whole number, decimal. A log without a
    // whole or decimal delta counts as a change of 0 there.
    const ProgressAmount amount{log.delta4duration, log.delta4times, log.delta4int.value_or(0),
                                log.delta4float.value_or(0.0)};
    return formatProgressChange(amount, mode, unit);
}

QString progressLogLine(const TaskPgrLogModel &log, ProgressDebtMode mode, const std::optional<QString> &unit,
                        const Zone &zone)
{
    // Joined with + and not through arg markers, so a unit containing something like "%1" comes
    // out as it is.
    return progressLogReasonText(log.reason) + QStringLiteral(": ") + progressLogDeltaText(log, mode, unit) +
           QStringLiteral(" (") + progressLogTimeText(log, zone) + QStringLiteral(")");
}

qsizetype progressMoveGap(qsizetype oldIndex, qsizetype newIndex)
{
    // A card moved down leaves its old place above the target, which shifts the gap by one. In A B
    // C D, moving A from 0 to 2 gives B C A D, and in the old list that is gap 3, between C and D.
    // Moving D from 3 to 1 gives gap 1, between A and B, without a shift.
    return oldIndex < newIndex ? newIndex + 1 : newIndex;
}

void moveProgressAccount(ProgressRepository &repository, const QList<ProgressDebtModel> &shown, qsizetype oldIndex,
                         qsizetype newIndex)
{
    // Must come before at(), which requires an index inside the list. An empty list ends here as
    // well, since no index is below a size of 0.
    if (oldIndex == newIndex || oldIndex < 0 || newIndex < 0 || oldIndex >= shown.size() || newIndex >= shown.size())
        return;
    const ProgressDebtModel &moved = shown.at(oldIndex);
    if (moved.uuid.isZero())
        return;
    // The moved account's own number stays in the list, because progressMoveGap counts positions
    // in the list before the move.
    QList<qint64> seqs;
    seqs.reserve(shown.size());
    for (const ProgressDebtModel &account : shown)
        seqs << account.seq;
    const SeqPosition position = seqAtInsertPosition(seqs, progressMoveGap(oldIndex, newIndex));
    // The new number is stored before any renumbering: renumberAccounts reads the accounts back in
    // their stored order, so the other way round it would spread the old order.
    repository.setAccountSeq(moved.uuid, position.seq);
    if (position.renumber)
        repository.renumberAccounts();
}

} // namespace zmk
