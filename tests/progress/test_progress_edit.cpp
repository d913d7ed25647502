/*
 * Checks the draft behind the account page, the arithmetic of moving a balance from one account to
 * another, and how both are stored. ProgressEditState keeps the account as it was opened beside an
 * edited draft, and saving writes the difference between the two instead of the whole draft. That
 * lets changes recorded in the meantime survive, which several tests provoke by writing between
 * opening and saving. The first tests work on models in memory; those of ProgressSave use the
 * fixture's database and check rows, logs and, in places, the UPDATE statements sent.
 */
#include "progress/balance_transfer.h"
#include "progress/progress_edit_state.h"
#include "progress_fixture.h"

#include <cmath>

using namespace zmk;
using namespace zmk::db;
using namespace std::chrono;

namespace {

// The identifier is fixed, so two calls with the same mode give equal accounts. Balances and
// totals stay at their defaults.
ProgressDebtModel accountOf(ProgressDebtMode mode)
{
    ProgressDebtModel a;
    a.uuid = Uuid::fromBytes(QByteArray(16, 'a'));
    a.mode = mode;
    return a;
}

} // namespace

// The draft operations of the account page, per mode: each changes one field of the draft.
TEST(ProgressEditState, OperationsChangeOneFieldEach)
{
    // Each case pairs an operation with the same change made by hand on the model. The name is
    // there for the failure messages.
    struct Case
    {
        const char *name;
        std::function<void(ProgressEditState &)> edit;
        std::function<void(ProgressDebtModel &)> expected;
    };
    // The start account is in time mode with the default direction, so setMode(count) and
    // switchDirection are real changes. The amounts are applied whatever the mode is: addTimes
    // works on this time account too. For the duration total, 9'000'000'750 µs are 9'000'000.75
    // ms, of which 9'000'000 are kept.
    const QList<Case> cases{
        {"addTimes", [](auto &s) { s.addTimes(3); }, [](auto &m) { m.times = 3; }},
        {"subtractTimes", [](auto &s) { s.subtractTimes(2); }, [](auto &m) { m.times = -2; }},
        {"addDuration", [](auto &s) { s.addDuration(minutes(5)); }, [](auto &m) { m.duration = minutes(5); }},
        {"subtractDuration", [](auto &s) { s.subtractDuration(seconds(30)); },
         [](auto &m) { m.duration = -seconds(30); }},
        // An absent whole number or decimal counts as 0.
        {"addInt", [](auto &s) { s.addInt(4); }, [](auto &m) { m.intValue = 4; }},
        {"subtractInt", [](auto &s) { s.subtractInt(4); }, [](auto &m) { m.intValue = -4; }},
        {"addFloat", [](auto &s) { s.addFloat(1.5); }, [](auto &m) { m.floatValue = 1.5; }},
        {"subtractFloat", [](auto &s) { s.subtractFloat(0.5); }, [](auto &m) { m.floatValue = -0.5; }},
        {"setTimesSum", [](auto &s) { s.setTimesSum(10); }, [](auto &m) { m.timesSum = 10; }},
        // Whole milliseconds.
        {"setDurationSum", [](auto &s) { s.setDurationSum(microseconds(9'000'000'750)); },
         [](auto &m) { m.durationSum = 9'000'000; }},
        {"setIntSum", [](auto &s) { s.setIntSum(-7); }, [](auto &m) { m.intSum = -7; }},
        {"setFloatSum", [](auto &s) { s.setFloatSum(2.5); }, [](auto &m) { m.floatSum = 2.5; }},
        {"setMode", [](auto &s) { s.setMode(ProgressDebtMode::count); }, [](auto &m) { m.mode = ProgressDebtMode::count; }},
        {"switchDirection", [](auto &s) { s.switchDirection(); },
         [](auto &m) { m.direction = ProgressDebtDirection::forward; }},
        {"setName", [](auto &s) { s.setName("Run"); }, [](auto &m) { m.name = "Run"; }},
        {"setDesc", [](auto &s) { s.setDesc("daily"); }, [](auto &m) { m.desc = "daily"; }},
    };
    for (const Case &c : cases) {
        // A fresh state per case, so that no edit builds on the one before.
        const ProgressDebtModel start = accountOf(ProgressDebtMode::time);
        ProgressEditState state(start);
        int told = 0;
        state.addChangeListener([&] { ++told; });
        c.edit(state);
        // Comparing the whole draft, and not just the edited field, is what proves that nothing
        // else changed.
        EXPECT_EQ(state.draft(), start.copyWith(c.expected)) << c.name;
        // The opened account must stay as it was, since saving compares the draft with it.
        EXPECT_EQ(state.initial(), start) << c.name;
        EXPECT_TRUE(state.isDirty()) << c.name;
        // One operation tells its listeners exactly once.
        EXPECT_EQ(told, 1) << c.name;
    }

    // On present values the amounts add up; the direction switches back.
    ProgressDebtModel present = accountOf(ProgressDebtMode::customFloat);
    present.floatValue = 1.0;
    present.intValue = 2;
    present.direction = ProgressDebtDirection::forward;
    ProgressEditState state(present);
    // 1.0 + 0.5 = 1.5 and 2 - 5 = -3. The whole number changes although the account is in decimal
    // mode.
    state.addFloat(0.5);
    state.subtractInt(5);
    state.switchDirection();
    EXPECT_EQ(state.draft().floatValue, 1.5);
    EXPECT_EQ(state.draft().intValue, -3);
    EXPECT_EQ(state.draft().direction, ProgressDebtDirection::reverse);

    // A decimal total that is not a number always counts as a changed total.
    ProgressEditState nan(present);
    nan.setFloatSum(std::nan(""));
    // NaN is unequal even to itself, so comparing the two totals reports a difference.
    // changedTotals has one optional per total, and the count total, which nobody touched, stays
    // empty.
    EXPECT_TRUE(accountTotalsChanged(nan.initial(), nan.draft()));
    EXPECT_TRUE(changedTotals(nan.initial(), nan.draft()).floatSum.has_value());
    EXPECT_FALSE(changedTotals(nan.initial(), nan.draft()).timesSum.has_value());
}

TEST(ProgressEditState, WhatTheEditorFrameAsks)
{
    ProgressDebtModel a = accountOf(ProgressDebtMode::count);
    // The flags are set on the model alone; the state answers from the account it was given,
    // without a database.
    a.deleted = true;
    a.sync.syncStatus = SyncStatus::conflict;
    ProgressEditState state(a);
    EXPECT_EQ(state.kind(), EditorEntityKind::progress);
    EXPECT_EQ(state.uuid(), a.uuid);
    EXPECT_TRUE(state.isDeleted());
    EXPECT_TRUE(state.isInConflict());
    // Neither the trash nor a conflict stops an account from being copied.
    EXPECT_TRUE(state.canCopy());
    EXPECT_FALSE(state.isCopyMode());
    EXPECT_TRUE(state.validationProblems().isEmpty());
    EXPECT_TRUE(state.copyModeState()->isCopyMode());
    // An account without an identifier gives an empty optional, not a blank identifier that could
    // be taken for a real one.
    EXPECT_EQ(ProgressEditState(ProgressDebtModel()).uuid(), std::nullopt);
}

// The after-states of a transfer by mode, with each account's sign.
TEST(ProgressTransfer, AfterStatesPerModeAndDirection)
{
    // The source starts at 5 and the target at 1 (minutes in time mode), and 2 are moved. A
    // reverse account loses as source and gains as target: 5 - 2 = 3 and 1 + 2 = 3. For a forward
    // account both signs turn: 5 + 2 = 7 and 1 - 2 = -1.
    struct Case
    {
        ProgressDebtMode mode;
        TransferAmount amount;
        ProgressDebtDirection sourceDirection, targetDirection;
        double sourceAfter, targetAfter;
    };
    using D = ProgressDebtDirection;
    // The same amount is given in every unit, so one value serves all modes; the last member is
    // the count.
    const TransferAmount two{minutes(2), 2.0, 2, 2};
    const QList<Case> cases{
        {ProgressDebtMode::count, two, D::reverse, D::reverse, 3, 3},
        {ProgressDebtMode::count, two, D::reverse, D::forward, 3, -1},
        {ProgressDebtMode::count, two, D::forward, D::reverse, 7, 3},
        {ProgressDebtMode::time, two, D::reverse, D::forward, 3 * 60000, -60000},
        {ProgressDebtMode::customInt, two, D::forward, D::forward, 7, -1},
        {ProgressDebtMode::customFloat, two, D::reverse, D::reverse, 3, 3},
    };
    for (const Case &c : cases) {
        ProgressDebtModel source = accountOf(c.mode);
        source.direction = c.sourceDirection;
        ProgressDebtModel target = accountOf(c.mode);
        target.direction = c.targetDirection;
        // Time amounts are given in milliseconds here, so five minutes are 5 * 60000 = 300000.
        const ProgressAmount five = ProgressAmount::fromValue(c.mode, c.mode == ProgressDebtMode::time ? 5 * 60000 : 5);
        const ProgressAmount one = ProgressAmount::fromValue(c.mode, c.mode == ProgressDebtMode::time ? 60000 : 1);
        // All four balances are copied, whichever the mode, so that the loop needs no branch per
        // mode.
        source.times = five.times;
        source.duration = five.duration;
        source.intValue = five.intAmount;
        source.floatValue = five.floatAmount;
        target.times = one.times;
        target.duration = one.duration;
        target.intValue = one.intAmount;
        target.floatValue = one.floatAmount;
        const TransferAfterStates after = transferAfterStates(source, target, c.amount);
        // valueFor returns the balance of the given mode as one number, which lets durations,
        // whole numbers and decimals share the expected columns.
        EXPECT_EQ(ProgressAmount::ofBalance(after.source).valueFor(c.mode), c.sourceAfter) << enumName(c.mode).toStdString();
        EXPECT_EQ(ProgressAmount::ofBalance(after.target).valueFor(c.mode), c.targetAfter) << enumName(c.mode).toStdString();
    }
}

class ProgressSave : public ProgressTest
{
protected:
    // The UPDATE statements on the accounts while `body` runs.
    QStringList accountUpdates(const std::function<void()> &body)
    {
        QStringList updates;
        // The observer sees the text of the statements as they are sent. Filtering on the verb and
        // the table leaves out the inserts of log rows and writes to other tables.
        m_db->setStatementObserver([&](const QString &sql) {
            if (sql.startsWith("UPDATE") && sql.contains("task_progress_situations"))
                updates << sql;
        });
        body();
        // The observer refers to the local list, so it must be removed before this function
        // returns; a later statement would otherwise write into a list that is gone.
        m_db->setStatementObserver({});
        return updates;
    }
};

TEST_F(ProgressSave, PlusOnceStoresOneManualAdjustAndNoTotalsStep)
{
    const ProgressDebtModel a = addAccount("Push-ups", ProgressDebtMode::count);
    // The state is opened on the stored row, as saving compares against what the page was opened
    // with.
    ProgressEditState state(stored(a.uuid));
    state.addTimes(1);
    const QStringList updates = accountUpdates([&] { saveEditedAccount(*m_db, state); });
    // One write of the account: the change's own.
    EXPECT_EQ(updates.size(), 1) << updates.join("\n").toStdString();
    const QList<TaskPgrLogModel> logs = repo().logsOfAccount(a.uuid);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.first().reason, ProgressLogReason::manualAdjust);
    EXPECT_EQ(logs.first().delta4times, 1);
    EXPECT_EQ(stored(a.uuid).times, 1);
    // No total was set by hand, yet it grows from 0 to 1: recording the change raises the balance
    // and the total together.
    EXPECT_EQ(stored(a.uuid).timesSum, 1);
}

TEST_F(ProgressSave, AnExplicitTotalWinsOverThePlus)
{
    const ProgressDebtModel a = addAccount("Push-ups", ProgressDebtMode::count);
    ProgressEditState state(stored(a.uuid));
    // The total is set before the plus, so the plus could have made it 11. The typed 10 is stored
    // as it is, while the balance still takes the 1.
    state.setTimesSum(10);
    state.addTimes(1);
    saveEditedAccount(*m_db, state);
    EXPECT_EQ(stored(a.uuid).timesSum, 10);
    EXPECT_EQ(stored(a.uuid).times, 1);
}

TEST_F(ProgressSave, AModeSwitchStoresOnlyTheMode)
{
    const ProgressDebtModel a = addAccount("Reading", ProgressDebtMode::time);
    // Both amounts are recorded, 20 minutes and 3 times, so the account already has a count
    // balance when its mode is switched.
    recordProgressChange(*m_db, a.uuid, minutes(20), 3, ProgressLogReason::manualAdjust);
    const ProgressDebtModel before = stored(a.uuid);
    ProgressEditState state(before);
    state.setMode(ProgressDebtMode::count);
    const QStringList updates = accountUpdates([&] { saveEditedAccount(*m_db, state); });
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates.first().contains("\"mode\""));
    // The quotes belong to the search text: without them, a column whose name merely contains one
    // of these words would match as well.
    for (const char *column : {"\"name\"", "\"desc\"", "\"direction\"", "\"seq\"", "\"deleted\"", "\"times\""})
        EXPECT_FALSE(updates.first().contains(column)) << column;
    // The count balance and total are those stored before.
    const ProgressDebtModel after = stored(a.uuid);
    EXPECT_EQ(after.mode, ProgressDebtMode::count);
    EXPECT_EQ(after.times, 3);
    EXPECT_EQ(after.timesSum, 3);
    EXPECT_EQ(after.durationSum, before.durationSum);
    // The one log is that of the set-up; switching the mode records none.
    EXPECT_EQ(repo().logsOfAccount(a.uuid).size(), 1);
}

TEST_F(ProgressSave, ADescriptionEditRunsTheOwnFieldsStepAlone)
{
    const ProgressDebtModel a = addAccount("Reading", ProgressDebtMode::time);
    ProgressEditState state(stored(a.uuid));
    state.setDesc("twenty pages a day");
    const QStringList updates = accountUpdates([&] { saveEditedAccount(*m_db, state); });
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates.first().contains("\"desc\""));
    // Both spellings are looked for, so that a total column is found whichever way its name is
    // written.
    EXPECT_FALSE(updates.first().contains("Sum"));
    EXPECT_FALSE(updates.first().contains("_sum"));
    // A change of text leaves no trace in the history, which holds changes of amounts.
    EXPECT_EQ(count("task_progress_logs"), 0);
    EXPECT_EQ(stored(a.uuid).desc, "twenty pages a day");
}

TEST_F(ProgressSave, TotalsAddedWhileThePageIsOpenStay)
{
    const ProgressDebtModel a = addAccount("Reading", ProgressDebtMode::time);
    ProgressEditState state(stored(a.uuid));
    // A task linked to the account while the page is open adds to its totals.
    recordProgressChange(*m_db, a.uuid, minutes(45), 1, ProgressLogReason::planned);
    // The draft still holds the totals from before the planned change. Writing it back as a whole
    // would reset 45 minutes to 0; only the changed name may be stored.
    state.setName("Reading books");
    saveEditedAccount(*m_db, state);
    EXPECT_EQ(stored(a.uuid).name, "Reading books");
    EXPECT_EQ(stored(a.uuid).durationSum, 45 * 60000);
    EXPECT_EQ(stored(a.uuid).timesSum, 1);

    // Setting one total keeps what tasks added to the others.
    ProgressEditState second(stored(a.uuid).copyWith([](ProgressDebtModel &m) { m.durationSum = 0; }));
    second.setTimesSum(5);
    saveEditedAccount(*m_db, second);
    EXPECT_EQ(stored(a.uuid).timesSum, 5);
    EXPECT_EQ(stored(a.uuid).durationSum, 45 * 60000);
}

TEST_F(ProgressSave, TransferKeepsAChangeRecordedBetweenConfirmationAndWrite)
{
    ProgressRepository r = repo();
    const ProgressDebtModel source = addAccount("source", ProgressDebtMode::count);
    recordProgressChange(*m_db, source.uuid, {}, 5, ProgressLogReason::manualAdjust);
    const ProgressDebtModel reverseTarget = addAccount("reverse", ProgressDebtMode::count);
    const ProgressDebtModel forward = addAccount("forward", ProgressDebtMode::count);
    // updateAccount takes the account before and after the change. The target is read again below,
    // because forward still holds the old direction.
    r.updateAccount(forward, forward.copyWith([](ProgressDebtModel &m) { m.direction = ProgressDebtDirection::forward; }));
    const ProgressDebtModel forwardTarget = stored(forward.uuid);

    const ProgressDebtModel shown = stored(source.uuid);
    ASSERT_TRUE(transferAllAvailable(shown));
    // The amount is fixed from the account as it was shown: all 5.
    const TransferAmount all = transferAllAmount(shown);
    applyBalanceTransfer(*m_db, shown, forwardTarget, all);
    EXPECT_EQ(stored(source.uuid).times, 0);
    // A forward target takes the transfer with a minus: 0 - 5 = -5.
    EXPECT_EQ(stored(forwardTarget.uuid).times, -5);
    // Totals never move.
    EXPECT_EQ(stored(source.uuid).timesSum, 5);
    EXPECT_EQ(stored(forwardTarget.uuid).timesSum, 0);

    // Again from 0, with a task adding 2 after the confirmation.
    recordProgressChange(*m_db, source.uuid, {}, 5, ProgressLogReason::manualAdjust);
    const ProgressDebtModel confirmed = stored(source.uuid);
    recordProgressChange(*m_db, source.uuid, {}, 2, ProgressLogReason::taskCopied);
    // Stored is 5 + 2 = 7 by now, while the confirmed account still says 5. The transfer subtracts
    // its amount from the stored balance, 7 - 5 = 2. Writing the computed after-state of 0 would
    // lose the 2.
    applyBalanceTransfer(*m_db, confirmed, reverseTarget, transferAllAmount(confirmed));
    EXPECT_EQ(stored(source.uuid).times, 2);
    EXPECT_EQ(stored(reverseTarget.uuid).times, 5);
    // Logs come newest first, so the transfer stands before the change of 2 recorded ahead of it.
    EXPECT_EQ(r.logsOfAccount(source.uuid).first().delta4times, -5);
    EXPECT_EQ(r.logsOfAccount(reverseTarget.uuid).first().reason, ProgressLogReason::transfer);
}

TEST_F(ProgressSave, LogsTakeTheirAccountsSyncFlag)
{
    ProgressRepository r = repo();
    const Uuid local = createProgressAccount(r, "Local", ProgressDebtMode::count, false);
    const Uuid synced = createProgressAccount(r, "Synced", ProgressDebtMode::count, true);
    recordProgressChange(*m_db, local, {}, 1, ProgressLogReason::manualAdjust);
    recordProgressChange(*m_db, synced, {}, 1, ProgressLogReason::manualAdjust);
    // A transfer between a local and a synced account writes a log on each side, and each must
    // follow its own account, not the other one.
    applyBalanceTransfer(*m_db, stored(synced), stored(local), TransferAmount{{}, {}, {}, 1});
    for (const TaskProgressLog &log : logRows(local))
        EXPECT_FALSE(log.enableSync);
    for (const TaskProgressLog &log : logRows(synced))
        EXPECT_TRUE(log.enableSync);
    // The change and the transfer. It also shows that the loop over the local logs had rows to
    // check.
    EXPECT_EQ(logRows(local).size(), 2);
}

TEST_F(ProgressSave, ASecondConnectionCannotAddBetweenTheCountAndTheInsert)
{
    ProgressRepository r = repo();
    // Nine accounts leave one place free below the limit of ten, the place both connections want.
    for (int i = 0; i < 9; ++i)
        createProgressAccount(r, QString("A%1").arg(i), ProgressDebtMode::count, true);
    std::unique_ptr<AppDatabase> other = AppDatabase::withPath(m_dir.filePath("zelmarik.db"));
    // The lock is held by this same thread, so waiting longer could never help; a short timeout
    // makes the second connection give up quickly.
    other->connection().setBusyTimeout(50);
    ProgressRepository otherRepository(*other);

    // The first connection counts nine and, before it inserts, the second one tries to add the tenth.
    m_db->transaction([&] {
        ASSERT_EQ(r.listAccounts().size(), 9);
        // The first connection has only read so far, so it is its open transaction that keeps the
        // other writer out. Were this insert to succeed, the count of nine would be outdated and
        // the next insert would make eleven.
        EXPECT_ANY_THROW(createProgressAccount(otherRepository, "From elsewhere", ProgressDebtMode::count, true));
        createProgressAccount(r, "Tenth", ProgressDebtMode::count, true);
    });
    EXPECT_EQ(r.listAccounts().size(), 10);
    EXPECT_EQ(otherRepository.listAccounts().size(), 10);
    // Nothing is locked any more, so this refusal comes from the limit itself, and the second
    // connection counts the row added by the first.
    EXPECT_THROW(createProgressAccount(otherRepository, "Eleventh", ProgressDebtMode::count, true),
                 ProgressLimitExceededException);
    EXPECT_EQ(r.listAccounts().size(), 10);
}
