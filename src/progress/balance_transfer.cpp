/*
 * Shifts an amount between two balances, with each account's direction deciding which way it
 * moves. transferSign turns side and direction into +1 or −1. applyTransferAmount uses that sign
 * to work out the states after the transfer in memory, while transferChange uses it to build the
 * delta that writeTransferLog stores. Both pick the field by mode and throw when the amount lacks
 * it. applyBalanceTransfer is the entry that writes, with both logs inside one transaction.
 */
#include "progress/balance_transfer.h"

#include "platform/errors.h"
#include "progress/progress_repository.h"

#include <cmath>

namespace zmk {

namespace {

[[noreturn]] void throwMissingAmount(ProgressDebtMode mode)
{
    throw ArgumentError(enumName(mode) + QStringLiteral(" 模式转移时，对应的变化量不能为 null"));
}

// Returns a reference into the caller's optional, so the amount must outlive its use. Throwing
// keeps an amount filled for another mode from passing as zero.
template<typename T> const T &amountField(const std::optional<T> &field, ProgressDebtMode mode)
{
    if (!field)
        throwMissingAmount(mode);
    return *field;
}

} // namespace

int transferSign(TransferSide side, ProgressDebtDirection direction)
{
    const bool forward = direction == ProgressDebtDirection::forward;
    // True when side and direction agree, as for a forward source or a reverse target. Two
    // accounts of the same direction therefore get opposite signs, and two of opposite directions
    // the same sign.
    return (side == TransferSide::source) == forward ? 1 : -1;
}

ProgressDebtModel applyTransferAmount(const ProgressDebtModel &account, const TransferAmount &amount, int sign)
{
    ProgressDebtModel after = account;
    switch (account.mode) {
    case ProgressDebtMode::count:
        after.times = account.times + sign * amountField(amount.times, account.mode);
        break;
    case ProgressDebtMode::time:
        after.duration = account.duration + amountField(amount.duration, account.mode) * sign;
        break;
    case ProgressDebtMode::customInt:
        after.intValue = account.intValue + sign * amountField(amount.intAmount, account.mode);
        break;
    case ProgressDebtMode::customFloat:
        // An absent decimal starts from 0: with sign −1 and an amount of 2.5 it becomes −2.5.
        after.floatValue = account.floatValue.value_or(0.0) + sign * amountField(amount.floatAmount, account.mode);
        break;
    }
    return after;
}

bool transferAllAvailable(const ProgressDebtModel &source)
{
    const double value = ProgressAmount::ofBalance(source).valueFor(source.mode);
    // Mirrors transferSign for a source: a forward balance of −5 moves by +5 to 0, while a forward
    // +5 would move on to 10. A zero balance gives false in both directions.
    return source.direction == ProgressDebtDirection::forward ? value < 0 : value > 0;
}

// Gives a magnitude, so −5 and 5 both yield 5; the direction comes in later through transferSign.
// It does not check transferAllAvailable itself.
TransferAmount transferAllAmount(const ProgressDebtModel &source)
{
    TransferAmount amount;
    switch (source.mode) {
    case ProgressDebtMode::count:
        amount.times = std::abs(source.times);
        break;
    case ProgressDebtMode::time:
        amount.duration = source.duration < Duration::zero() ? -source.duration : source.duration;
        break;
    case ProgressDebtMode::customInt:
        amount.intAmount = std::abs(source.intValue);
        break;
    case ProgressDebtMode::customFloat:
        if (source.floatValue)
            amount.floatAmount = std::abs(*source.floatValue);
        break;
    }
    return amount;
}

bool isZeroTransfer(ProgressDebtMode mode, const TransferAmount &amount)
{
    switch (mode) {
    case ProgressDebtMode::count:
        // An empty optional does not equal 0, so an amount without the mode's field is not
        // reported as zero here; applying it throws instead.
        return amount.times == qint64(0);
    case ProgressDebtMode::time:
        return amount.duration == Duration::zero();
    case ProgressDebtMode::customInt:
        return amount.intAmount == qint64(0);
    case ProgressDebtMode::customFloat:
        return amount.floatAmount == 0.0;
    }
    return false;
}

TransferAfterStates transferAfterStates(const ProgressDebtModel &source, const ProgressDebtModel &target,
                                        const TransferAmount &amount)
{
    return {applyTransferAmount(source, amount, transferSign(TransferSide::source, source.direction)),
            applyTransferAmount(target, amount, transferSign(TransferSide::target, target.direction))};
}

ProgressChange transferChange(ProgressDebtMode mode, const TransferAmount &amount, int sign)
{
    ProgressChange change;
    switch (mode) {
    case ProgressDebtMode::count:
        change.times = sign * amountField(amount.times, mode);
        break;
    case ProgressDebtMode::time:
        change.duration = amountField(amount.duration, mode) * sign;
        break;
    case ProgressDebtMode::customInt:
        // A zero delta would turn a stored absent whole number into a stored 0.
        if (const qint64 delta = sign * amountField(amount.intAmount, mode); delta != 0)
            change.intDelta = delta;
        break;
    case ProgressDebtMode::customFloat:
        change.floatDelta = sign * amountField(amount.floatAmount, mode);
        break;
    }
    return change;
}

void writeTransferLog(ProgressRepository &repository, const ProgressDebtModel &account, const TransferAmount &amount,
                      int sign)
{
    // Checked before transferChange, so a skipped account raises no error about its amount, and
    // the other account's log is still written.
    if (account.uuid.isZero() || !repository.findByUuid(account.uuid))
        return;
    repository.addLogInTransaction(reasonTargets(ProgressLogReason::transfer), account.uuid,
                                   transferChange(account.mode, amount, sign), ProgressLogReason::transfer);
}

void applyBalanceTransfer(db::AppDatabase &db, const ProgressDebtModel &source, const ProgressDebtModel &target,
                          const TransferAmount &amount)
{
    // Each log reads the field of its own account's mode, so a stored target of another mode makes
    // the second call throw if only the source's field is filled.
    ProgressRepository repository(db);
    db.transaction([&] {
        writeTransferLog(repository, source, amount, transferSign(TransferSide::source, source.direction));
        writeTransferLog(repository, target, amount, transferSign(TransferSide::target, target.direction));
    });
}

} // namespace zmk
