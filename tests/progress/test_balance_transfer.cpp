/*
 * Checks how an amount is moved between two progress accounts, first as plain calculation and then
 * as writes to a real database. A sign taken from each account's side and direction turns a
 * positive amount into a change of the balance, and the same rule serves the preview and the
 * stored result. The database tests apply changes to the current rows rather than the passed
 * copies, look for one log on each side, and check that a failure halfway leaves no trace.
 */
#include "progress/balance_transfer.h"
#include "progress_fixture.h"

using namespace zmk;
using namespace zmk::db;
using namespace std::chrono;

namespace {

// An account in memory only, for the functions that calculate without a database.
ProgressDebtModel account(ProgressDebtMode mode, ProgressDebtDirection direction)
{
    ProgressDebtModel a;
    a.mode = mode;
    a.direction = direction;
    return a;
}

// Sets only the count and leaves the other amounts absent, which matters because an absent amount
// and a zero are treated differently.
TransferAmount ofTimes(qint64 times)
{
    TransferAmount a;
    a.times = times;
    return a;
}

} // namespace

class BalanceTransfer : public ProgressTest
{
protected:
    // A stored account of the mode and direction with the given count balance.
    ProgressDebtModel storedAccount(const QString &name, ProgressDebtDirection direction, qint64 times = 0)
    {
        const ProgressDebtModel a = addAccount(name, ProgressDebtMode::count);
        ProgressRepository r = repo();
        // The direction is changed first, then the balance is set through a logged change. With a
        // balance of 0 that step is left out, so such an account starts without logs and the log
        // counts below depend on it.
        r.updateAccount(a, a.copyWith([&](ProgressDebtModel &m) { m.direction = direction; }));
        if (times != 0)
            recordProgressChange(*m_db, a.uuid, {}, times, ProgressLogReason::manualAdjust);
        return stored(a.uuid);
    }
};

TEST_F(BalanceTransfer, SignsFollowEachAccountsDirection)
{
    // The two sides have opposite signs for the same direction. Between accounts of equal
    // direction one rises as the other falls; between a reverse source and a forward target both
    // fall.
    EXPECT_EQ(transferSign(TransferSide::source, ProgressDebtDirection::forward), 1);
    EXPECT_EQ(transferSign(TransferSide::source, ProgressDebtDirection::reverse), -1);
    EXPECT_EQ(transferSign(TransferSide::target, ProgressDebtDirection::forward), -1);
    EXPECT_EQ(transferSign(TransferSide::target, ProgressDebtDirection::reverse), 1);
}

TEST_F(BalanceTransfer, ApplyingMovesOnlyTheModesBalance)
{
    ProgressDebtModel a = account(ProgressDebtMode::count, ProgressDebtDirection::reverse);
    a.times = 5;
    a.duration = minutes(3);
    // The fields are duration, decimal, whole number and count. All are filled so that the checks
    // show that only the one of the account's mode is used.
    const TransferAmount all{minutes(1), 1.5, 2, 3};
    // The whole record is compared: the count goes from 5 to 2, and the 3 minutes stay although
    // the amount also holds a duration.
    EXPECT_EQ(applyTransferAmount(a, all, -1), a.copyWith([](ProgressDebtModel &m) { m.times = 2; }));
    a.mode = ProgressDebtMode::time;
    EXPECT_EQ(applyTransferAmount(a, all, 1).duration, minutes(4));
    a.mode = ProgressDebtMode::customInt;
    // The account has no whole number yet, which counts as 0: 0 - 2 = -2. The decimal below
    // likewise starts from 0.
    EXPECT_EQ(applyTransferAmount(a, all, -1).intValue, -2);
    a.mode = ProgressDebtMode::customFloat;
    EXPECT_EQ(applyTransferAmount(a, all, 1).floatValue, 1.5);

    // The mode is now customFloat but only a count is given. A missing amount is refused with an
    // error instead of being taken as zero, which would hide a caller's mistake.
    EXPECT_EQ(test::errorOf<ArgumentError>([&] { applyTransferAmount(a, ofTimes(3), 1); }),
              "customFloat 模式转移时，对应的变化量不能为 null");
}

TEST_F(BalanceTransfer, TransferAllOnlyWhenItBringsTheSourceToZero)
{
    ProgressDebtModel reverse = account(ProgressDebtMode::count, ProgressDebtDirection::reverse);
    reverse.times = 5;
    // A reverse source falls by the amount, so a positive balance can reach zero: 5 - 5 = 0.
    EXPECT_TRUE(transferAllAvailable(reverse));
    EXPECT_EQ(transferAllAmount(reverse), ofTimes(5));
    ProgressDebtModel forward =
        reverse.copyWith([](ProgressDebtModel &m) { m.direction = ProgressDebtDirection::forward; });
    // A forward source rises by the amount, so moving 5 would take it to 10. It can reach zero
    // only from below, as -4 does with an amount of 4.
    EXPECT_FALSE(transferAllAvailable(forward));
    forward.times = -4;
    EXPECT_TRUE(transferAllAvailable(forward));
    EXPECT_EQ(transferAllAmount(forward), ofTimes(4));

    // An absent whole number is 0: nothing to move.
    const ProgressDebtModel noInt = account(ProgressDebtMode::customInt, ProgressDebtDirection::reverse);
    EXPECT_FALSE(transferAllAvailable(noInt));
    ProgressDebtModel decimal = account(ProgressDebtMode::customFloat, ProgressDebtDirection::reverse);
    // With no decimal stored there is no amount either: the result has every field absent, not a
    // zero.
    EXPECT_EQ(transferAllAmount(decimal), TransferAmount());
    // The amount is the size of the balance without its sign, even here, where a reverse source
    // below zero could not be brought to zero by it. Whether moving everything is possible is a
    // separate question for transferAllAvailable.
    decimal.floatValue = -2.5;
    EXPECT_EQ(transferAllAmount(decimal), TransferAmount().copyWith([](TransferAmount &a) { a.floatAmount = 2.5; }));
    ProgressDebtModel time = account(ProgressDebtMode::time, ProgressDebtDirection::forward);
    time.duration = -minutes(20);
    EXPECT_EQ(transferAllAmount(time), TransferAmount().copyWith([](TransferAmount &a) { a.duration = minutes(20); }));

    // Only the field of the given mode decides, so each check fills just that one.
    EXPECT_TRUE(isZeroTransfer(ProgressDebtMode::count, ofTimes(0)));
    EXPECT_TRUE(isZeroTransfer(ProgressDebtMode::time,
                               TransferAmount().copyWith([](TransferAmount &a) { a.duration = Duration::zero(); })));
    EXPECT_FALSE(isZeroTransfer(ProgressDebtMode::customFloat,
                                TransferAmount().copyWith([](TransferAmount &a) { a.floatAmount = 0.1; })));
    EXPECT_TRUE(isZeroTransfer(ProgressDebtMode::customInt,
                               TransferAmount().copyWith([](TransferAmount &a) { a.intAmount = 0; })));
}

TEST_F(BalanceTransfer, MovingAllOfAReverseSource)
{
    const ProgressDebtModel source = storedAccount("source", ProgressDebtDirection::reverse, 5);
    const ProgressDebtModel reverseTarget = storedAccount("reverse", ProgressDebtDirection::reverse, 1);
    const ProgressDebtModel forwardTarget = storedAccount("forward", ProgressDebtDirection::forward, 1);
    ASSERT_TRUE(transferAllAvailable(source));
    const TransferAmount all = transferAllAmount(source);

    const TransferAfterStates toReverse = transferAfterStates(source, reverseTarget, all);
    // The source goes 5 - 5 = 0 and the reverse target 1 + 5 = 6. The forward target falls
    // instead: 1 - 5 = -4.
    EXPECT_EQ(toReverse.source.times, 0);
    EXPECT_EQ(toReverse.target.times, 6);
    EXPECT_EQ(transferAfterStates(source, forwardTarget, all).target.times, -4);

    // The states calculated above are now the expected values for the stored rows, so the preview
    // and the write are held to the same result.
    applyBalanceTransfer(*m_db, source, reverseTarget, all);
    for (const ProgressDebtModel &expected : {toReverse.source, toReverse.target}) {
        const ProgressDebtModel s = stored(expected.uuid);
        EXPECT_EQ(ProgressAmount::ofBalance(s), ProgressAmount::ofBalance(expected));
        // Totals never move.
        EXPECT_EQ(s.timesSum, expected.timesSum);
        EXPECT_EQ(s.durationSum + s.intSum, 0);
        // Logs come newest first: the source also has a manualAdjust log from its setup, and the
        // first one is the transfer.
        const TaskPgrLogModel log = repo().logsOfAccount(s.uuid).first();
        EXPECT_EQ(log.reason, ProgressLogReason::transfer);
        EXPECT_EQ(log.delta4int, std::nullopt);
        EXPECT_EQ(log.delta4float, std::nullopt);
    }
    EXPECT_EQ(repo().logsOfAccount(source.uuid).first().delta4times, -5);
    EXPECT_EQ(repo().logsOfAccount(reverseTarget.uuid).first().delta4times, 5);
}

TEST_F(BalanceTransfer, ALogHoldsOnlyTheTransferAndKeepsChangesMadeMeanwhile)
{
    const ProgressDebtModel source = storedAccount("source", ProgressDebtDirection::reverse, 5);
    const ProgressDebtModel reverseTarget = storedAccount("reverse", ProgressDebtDirection::reverse);
    const ProgressDebtModel forwardTarget = storedAccount("forward", ProgressDebtDirection::forward, 3);
    // A task completed on the source between the confirmation and the write: it stays.
    recordProgressChange(*m_db, source.uuid, {}, 10, ProgressLogReason::taskCopied);
    // The source passed in still says 5 while the row holds 15. Only the change of -2 is applied
    // to the row, giving 13; writing back the copy's balance would give 3 and lose the 10.
    applyBalanceTransfer(*m_db, source, reverseTarget, ofTimes(2));
    EXPECT_EQ(stored(source.uuid).times, 13);
    EXPECT_EQ(repo().logsOfAccount(source.uuid).first().delta4times, -2);
    EXPECT_EQ(stored(reverseTarget.uuid).times, 2);
    // A forward target falls by the amount.
    applyBalanceTransfer(*m_db, source, forwardTarget, ofTimes(5));
    // The target goes 3 - 5 = -2 and the source 13 - 5 = 8. Both balances fall, as a reverse
    // source and a forward target have the same sign.
    EXPECT_EQ(stored(forwardTarget.uuid).times, -2);
    EXPECT_EQ(stored(source.uuid).times, 8);

    // The other modes move their own field by sign × the amount.
    EXPECT_EQ(transferChange(ProgressDebtMode::time, TransferAmount{minutes(3), {}, {}, {}}, -1),
              (ProgressChange{-minutes(3), 0, std::nullopt, std::nullopt}));
    // The whole number is set and the decimal stays absent, so a log can tell a mode that was not
    // touched from a change of zero.
    EXPECT_EQ(transferChange(ProgressDebtMode::customInt, TransferAmount{{}, {}, 4, {}}, 1),
              (ProgressChange{Duration::zero(), 0, 4, std::nullopt}));
    EXPECT_EQ(transferChange(ProgressDebtMode::customFloat, TransferAmount{{}, 1.5, {}, {}}, -1),
              (ProgressChange{Duration::zero(), 0, std::nullopt, -1.5}));

    // A side without uuid, or gone, is skipped.
    const qint64 logs = count("task_progress_logs");
    // This target was stored with a balance of 0, so its only log is from the 2 moved above.
    // Purging it lowers the count by exactly one, and a write for either skipped side would break
    // that sum.
    repo().purgeAccount(reverseTarget.uuid);
    applyBalanceTransfer(*m_db, source.copyWith([](ProgressDebtModel &m) { m.uuid = Uuid(); }), reverseTarget,
                         ofTimes(1));
    EXPECT_EQ(count("task_progress_logs"), logs - 1); // the purged target's own log went with it
}

TEST_F(BalanceTransfer, AFailureUndoesBothSides)
{
    const ProgressDebtModel source = storedAccount("source", ProgressDebtDirection::reverse, 5);
    const ProgressDebtModel target = storedAccount("target", ProgressDebtDirection::reverse);
    // Taken after the setup, so it must be the same again once the failed transfer has been
    // undone.
    const qint64 logs = count("task_progress_logs");
    int inserts = 0;
    m_db->setStatementObserver([&](const QString &sql) {
        // The counter rises only for inserts into the log table, as the conditions before it stop
        // the evaluation otherwise. The first log goes in and the second throws, which puts the
        // failure between the two sides.
        if (sql.startsWith("INSERT") && sql.contains("task_progress_logs") && ++inserts == 2)
            throw StateError("disk full");
    });
    EXPECT_THROW(applyBalanceTransfer(*m_db, source, target, ofTimes(5)), StateError);
    // The observer refers to a local counter, so it is removed before the test body ends and
    // before the checks run more statements.
    m_db->setStatementObserver({});
    // Whole records are compared, so a balance, total or other field left over from the half-done
    // transfer would be noticed.
    EXPECT_EQ(stored(source.uuid), source);
    EXPECT_EQ(stored(target.uuid), target);
    EXPECT_EQ(count("task_progress_logs"), logs);
}
