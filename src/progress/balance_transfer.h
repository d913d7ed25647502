#pragma once

// Moving an amount of the balance from one account to another of the same mode: the data side of the transfer
// flow (its dialogs come with the account page). A transfer moves balances only, never totals.

#include "database/app_database.h"
#include "model/progress.h"
#include "model/record.h"
#include "progress/progress_values.h"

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

// The change a transfer makes to an account of `mode`: sign × the amount in the mode's field (the whole-number
// delta absent when 0), nothing else. ArgumentError as applyTransferAmount when the amount lacks the mode's field.
ProgressChange transferChange(ProgressDebtMode mode, const TransferAmount &amount, int sign);

// Records a `transfer` change (balance only) of sign × the amount on the account, in the mode of the account as the
// flow read it. Nothing when the account has no uuid or is gone. The delta is the transfer alone, not a difference
// to the stored row: a change recorded after the flow read the account (a task completed in the background, a
// sync) stays, and the log holds only what was moved.
void writeTransferLog(ProgressRepository &repository, const ProgressDebtModel &account, const TransferAmount &amount,
                      int sign);
// Moves the amount from the source to the target: both transfer logs in one transaction, the source's first, each
// with its account's sign (transferSign); a failure undoes both.
void applyBalanceTransfer(db::AppDatabase &db, const ProgressDebtModel &source, const ProgressDebtModel &target,
                          const TransferAmount &amount);

} // namespace zmk
