#pragma once

// Moving an amount of the balance from one account to another of the same mode: the data side of the transfer
// flow (its dialogs come with the account page). A transfer moves balances only, never totals.

#include "database/app_database.h"
#include "model/progress.h"
#include "model/record.h"

#include <optional>

namespace zmk {

class ProgressRepository;

// The amount being moved; the flow fills only the field of the source's mode.
struct TransferAmount
{
    std::optional<Duration> duration;
    std::optional<double> floatAmount;
    std::optional<qint64> intAmount;
    std::optional<qint64> times;
    ZMK_RECORD(TransferAmount, duration, floatAmount, intAmount, times)
};

enum class TransferSide { source, target };

// The sign an amount is applied with: +1 for a forward source and a reverse target, −1 for a reverse source and
// a forward target.
int transferSign(TransferSide side, ProgressDebtDirection direction);

// A copy of the account whose balance field of its mode moved by sign × the amount (an absent whole number or
// decimal counting as 0). ArgumentError "<mode> 模式转移时，对应的变化量不能为 null" when the amount lacks the mode's
// field.
ProgressDebtModel applyTransferAmount(const ProgressDebtModel &account, const TransferAmount &amount, int sign);

// Whether moving the whole balance brings the source back to zero: its balance for the mode is below 0 for a
// forward account, above 0 for a reverse one.
bool transferAllAvailable(const ProgressDebtModel &source);
// The absolute value of the source's balance in its mode's field (an absent decimal stays absent).
TransferAmount transferAllAmount(const ProgressDebtModel &source);
// Whether the mode's field of the amount is 0 (a zero-length duration).
bool isZeroTransfer(ProgressDebtMode mode, const TransferAmount &amount);

// The two accounts after the transfer, each moved with its own sign.
struct TransferAfterStates
{
    ProgressDebtModel source;
    ProgressDebtModel target;
    ZMK_RECORD(TransferAfterStates, source, target)
};
TransferAfterStates transferAfterStates(const ProgressDebtModel &source, const ProgressDebtModel &target,
                                        const TransferAmount &amount);

// Records a `transfer` change (balance only) that brings the stored account to the after-state: the differences
// after − stored of the duration, times, whole number (absent when 0) and decimal (absent when both sides are
// absent). Nothing when the after-state has no uuid or the account is gone.
void writeTransferLog(ProgressRepository &repository, const ProgressDebtModel &after);
// Writes both transfer logs in one transaction, the source's first; a failure undoes both.
void applyBalanceTransfer(db::AppDatabase &db, const ProgressDebtModel &sourceAfter,
                          const ProgressDebtModel &targetAfter);

} // namespace zmk
