/*
 * Checks progress accounts on a real database, from creation through ordering, totals, the trash
 * and purging to the saving of edited drafts. The tests change accounts through the repository and
 * the free functions built on it, then read them back either as a model or as the raw row.
 * Comparing whole rows also shows that columns outside a write kept their values. The clock moves
 * only when a test advances it, so update times are exact and an unwanted write would leave a new
 * one. Failures are caused by limits, by thrown errors or by a statement observer that refuses one
 * statement.
 */
#include "progress_fixture.h"

using namespace zmk;
using namespace zmk::db;
using namespace std::chrono;

namespace {

// The whole table as stored, to compare before and after a refused write.
QList<TaskProgressSituation> allRows(AppDatabase &db)
{
    // No condition selects every row, and the order by rowid makes two snapshots comparable as
    // lists.
    return db.selectRows<TaskProgressSituation>({}, "rowid");
}

} // namespace

class ProgressAccounts : public ProgressTest
{
};

TEST_F(ProgressAccounts, NewAccountDefaultsAndFirstOrderNumber)
{
    ProgressRepository r = repo();
    const Uuid uuid = createProgressAccount(r, "Reading", ProgressDebtMode::customInt, true);
    const ProgressDebtModel a = stored(uuid);
    EXPECT_EQ(a.name, "Reading");
    EXPECT_EQ(a.desc, "");
    EXPECT_EQ(a.mode, ProgressDebtMode::customInt);
    EXPECT_EQ(a.direction, ProgressDebtDirection::reverse);
    EXPECT_EQ(a.unit, std::nullopt);
    EXPECT_EQ(a.seq, 1025);
    EXPECT_FALSE(a.deleted);
    // The balance reads as zero although the row checked below holds no whole number and no
    // decimal: an unset value counts as nothing in the amount.
    EXPECT_EQ(ProgressAmount::ofBalance(a), ProgressAmount());
    EXPECT_EQ(a.intSum + a.durationSum + a.timesSum, 0);
    EXPECT_EQ(a.floatSum, 0.0);
    EXPECT_EQ(a.sync, (SyncModel{0, SyncStatus::pending, "", true}));
    EXPECT_EQ(a.createdAt, DateTime::fromEpochMillis(startMillis, Zone::local()));

    // Stored as the program's new accounts are: no whole number or decimal at all.
    const TaskProgressSituation row = storedRow(uuid);
    EXPECT_EQ(row.intValue, std::nullopt);
    EXPECT_EQ(row.floatValue, std::nullopt);
    EXPECT_EQ(row.mode, "custom_int");
    EXPECT_EQ(row.direction, "reverse");
    EXPECT_EQ(row.lastModifiedBy, "");
    EXPECT_EQ(row.version, 0);

    // The next one goes after the last live account.
    EXPECT_EQ(stored(createProgressAccount(r, "Second", ProgressDebtMode::time, false)).seq, 2049);
}

TEST_F(ProgressAccounts, OrderNumberNearTheCeilingTakesTheMidpoint)
{
    ProgressDebtModel last;
    last.seq = 4294966272; // 2^32 - 1024
    // Adding the usual 1024 would give 2^32 itself. The number halfway between the last one and
    // 2^32 is taken instead: 4294966272 + 512 = 4294966784.
    EXPECT_EQ(nextAccountSeq({last}), 4294966784);
    // Without accounts the numbering starts as if the last one were 1.
    EXPECT_EQ(nextAccountSeq({}), 1025);
}

TEST_F(ProgressAccounts, AtMostTenLiveAccountsWhateverIsInTheTrash)
{
    ProgressRepository r = repo();
    QList<Uuid> live;
    for (int i = 0; i < 10; ++i)
        live << createProgressAccount(r, QString("A%1").arg(i), ProgressDebtMode::count, true);
    // Two of them to the trash, and two new live ones.
    const Uuid trashed = live.takeLast();
    r.deleteAccount(trashed);
    r.deleteAccount(live.takeLast());
    live << createProgressAccount(r, "B1", ProgressDebtMode::count, true);
    live << createProgressAccount(r, "B2", ProgressDebtMode::count, true);
    ASSERT_EQ(r.listAccounts().size(), 10);
    // Ten accounts were made, two of them trashed and two added: ten are live and twelve are
    // stored. The limit must count the ten and not the twelve.
    ASSERT_EQ(count("task_progress_situations"), 12);

    // Creating, restoring and copying all add a live account, so each is refused at ten. One
    // comparison after the three attempts shows that none of them left a trace.
    const QList<TaskProgressSituation> before = allRows(*m_db);
    const QString limit = "ProgressLimitExceededException: exceeded limit";
    EXPECT_EQ(test::errorOf<ProgressLimitExceededException>(
                  [&] { createProgressAccount(r, "Eleventh", ProgressDebtMode::count, true); }),
              limit);
    EXPECT_EQ(test::errorOf<ProgressLimitExceededException>([&] { r.restoreAccount(trashed); }), limit);
    ProgressDraftNotifier draft(stored(live.first()));
    EXPECT_EQ(test::errorOf<ProgressLimitExceededException>([&] { copyAccount(r, draft); }), limit);
    EXPECT_EQ(allRows(*m_db), before);

    // Moving one to the trash makes room for exactly one more.
    r.deleteAccount(live.first());
    // The restored account takes the free place, so the count is ten again and the next creation
    // is refused.
    r.restoreAccount(trashed);
    EXPECT_FALSE(stored(trashed).deleted);
    EXPECT_THROW(createProgressAccount(r, "Eleventh", ProgressDebtMode::count, true), ProgressLimitExceededException);
}

TEST_F(ProgressAccounts, CopyKeepsEveryFieldButTheIdentityAndTheLogs)
{
    ProgressRepository r = repo();
    const ProgressDebtModel source = addAccount("Running", ProgressDebtMode::time);
    // Leaves a balance and totals to copy: 30 minutes, once, with a decimal of 1.5 and a whole
    // number of 4.
    recordProgressChange(*m_db, source.uuid, minutes(30), 1, ProgressLogReason::manualAdjust, 1.5, 4);
    const ProgressDebtModel loaded = stored(source.uuid);
    ProgressDraftNotifier draft(loaded);
    // The draft is edited but not saved. The copy is made from the draft, so the new name and
    // direction must appear in it.
    draft.setDraft(loaded.copyWith([](ProgressDebtModel &a) {
        a.name = "Running (copy)";
        a.direction = ProgressDebtDirection::forward;
    }));
    // Five seconds later, so the copy's creation time can be told from that of the source: it has
    // to be its own.
    m_clock.advanceMicros(5000000);
    EXPECT_TRUE(copyAccount(r, draft));

    const QList<ProgressDebtModel> all = r.listAccounts();
    ASSERT_EQ(all.size(), 2);
    // Picks the copy by its uuid, so the checks on its fields do not depend on the order of the
    // list.
    const ProgressDebtModel copy = all[0].uuid == source.uuid ? all[1] : all[0];
    EXPECT_NE(copy.uuid, source.uuid);
    EXPECT_EQ(copy.seq, source.seq);
    EXPECT_EQ(copy.name, "Running (copy)");
    EXPECT_EQ(copy.direction, ProgressDebtDirection::forward);
    EXPECT_EQ(ProgressAmount::ofBalance(copy), ProgressAmount::ofBalance(loaded));
    // 30 minutes in milliseconds; the totals are copied along with the balance.
    EXPECT_EQ(copy.durationSum, 1800000);
    EXPECT_EQ(copy.intValue, 4);
    EXPECT_EQ(copy.createdAt, DateTime::fromEpochMillis(startMillis + 5000, Zone::local()));
    // The copy starts without a history, although its totals come from changes that were logged
    // for the source.
    EXPECT_TRUE(r.logsOfAccount(copy.uuid).isEmpty());
    // Same order number: the two sort next to each other, the source first.
    EXPECT_EQ(all[0].uuid, source.uuid);
}

TEST_F(ProgressAccounts, PurgeDeletesTheLogsAndTrashKeepsThem)
{
    ProgressRepository r = repo();
    const ProgressDebtModel kept = addAccount("Kept");
    const ProgressDebtModel gone = addAccount("Gone");
    for (const ProgressDebtModel &a : {kept, gone})
        recordProgressChange(*m_db, a.uuid, {}, 1, ProgressLogReason::taskCopied);

    // Moving to the trash sets only a mark, so the log stays with its account.
    r.deleteAccount(kept.uuid);
    EXPECT_TRUE(stored(kept.uuid).deleted);
    EXPECT_EQ(r.logsOfAccount(kept.uuid).size(), 1);

    QStringList notices;
    // A query given as plain SQL names the tables it depends on, so that a write to them runs it
    // again. The first notice, "2", comes with the subscription.
    Subscription logs =
        m_db->watchSql("SELECT count(*) FROM task_progress_logs", {}, {"task_progress_logs"})
            .subscribe([&](const QList<sql::SqlRow> &rows) { notices << rows.first().at(0).toString(); });
    r.purgeAccount(gone.uuid);
    EXPECT_EQ(r.findByUuid(gone.uuid), std::nullopt);
    EXPECT_TRUE(r.logsOfAccount(gone.uuid).isEmpty());
    EXPECT_EQ(count("task_progress_logs"), 1);
    // The log list saw the delete once, after it was committed.
    EXPECT_EQ(notices, (QStringList{"2", "1"}));

    // An account in the trash can be purged too.
    r.purgeAccount(kept.uuid);
    EXPECT_EQ(count("task_progress_logs"), 0);
    EXPECT_EQ(count("task_progress_situations"), 0);
}

TEST_F(ProgressAccounts, OwnFieldsTotalsAndOrderWriteOnlyTheirColumns)
{
    ProgressRepository r = repo();
    const ProgressDebtModel a = addAccount("Books", ProgressDebtMode::customFloat);
    recordProgressChange(*m_db, a.uuid, seconds(10), 2, ProgressLogReason::manualAdjust, 0.5, 3);
    // Written straight into the row, so that the snapshot below holds a unit that the update could
    // overwrite.
    setColumns(a.uuid, [](auto &c) { c.unit = std::optional<QString>("pages"); });
    const TaskProgressSituation before = storedRow(a.uuid);

    m_clock.advanceMicros(1000000);
    const ProgressDebtModel loaded = stored(a.uuid);
    ProgressDebtModel edited = loaded;
    edited.name = "Novels";
    edited.desc = "fiction";
    edited.mode = ProgressDebtMode::count;
    edited.direction = ProgressDebtDirection::forward;
    edited.seq = 77;
    edited.unit = "chapters";
    // The times, the whole number total and the sync switch are not part of what updateAccount
    // writes. They are changed here to show that the row keeps its old values.
    edited.times = 99;
    edited.intSum = 1000;
    edited.sync.enableSync = false;
    r.updateAccount(loaded, edited);
    const TaskProgressSituation after = storedRow(a.uuid);
    // The expected row is the old one with the written columns replaced. Any other column that
    // moved would make the comparison fail.
    EXPECT_EQ(after, before.copyWith([&](TaskProgressSituation &row) {
        row.name = "Novels";
        row.desc = "fiction";
        row.mode = "count";
        row.direction = "forward";
        row.seq = 77;
        row.updatedAt = startMillis + 1000;
    }));

    // The order of the values is duration in milliseconds, whole number, times and decimal. The
    // clock has not moved since the update, so the update time stays equal.
    r.setTotals(a.uuid, {60000, 8, 9, 1.25});
    const TaskProgressSituation totals = storedRow(a.uuid);
    EXPECT_EQ(totals, after.copyWith([](TaskProgressSituation &row) {
        row.durationSum = 60000;
        row.intSum = 8;
        row.timesSum = 9;
        row.floatSum = 1.25;
    }));
    // Only the totals given are written.
    r.setTotals(a.uuid, ProgressTotals{.timesSum = 4});
    EXPECT_EQ(storedRow(a.uuid), totals.copyWith([](TaskProgressSituation &row) { row.timesSum = 4; }));
    // With no total given, the stored ones stay as they are.
    r.setTotals(a.uuid, {});
    EXPECT_EQ(storedRow(a.uuid).timesSum, 4);

    // Only the own fields that differ from the loaded value are written: a move and a trash done meanwhile stay.
    setColumns(a.uuid, [](auto &c) {
        c.seq = 500;
        c.deleted = true;
    });
    // Plays an editor that loaded the account before the move and the trashing: its copy still has
    // order number 77 and is not deleted, while the row has 500 and is.
    const ProgressDebtModel second = stored(a.uuid).copyWith([](ProgressDebtModel &m) {
        m.seq = 77;
        m.deleted = false;
    });
    // Loaded and edited value differ in the description alone. Writing all own fields would put 77
    // back and undo the move.
    r.updateAccount(second, second.copyWith([](ProgressDebtModel &m) { m.desc = "short stories"; }));
    EXPECT_EQ(stored(a.uuid).desc, "short stories");
    EXPECT_EQ(stored(a.uuid).seq, 500);
    EXPECT_TRUE(stored(a.uuid).deleted);
    r.setTotals(a.uuid, ProgressTotals{.timesSum = 9});

    r.setAccountSeq(a.uuid, 5);
    EXPECT_EQ(storedRow(a.uuid).seq, 5);

    // Without a uuid, or with an unknown one, nothing is written.
    const QList<TaskProgressSituation> rows = allRows(*m_db);
    r.updateAccount(loaded, edited.copyWith([](ProgressDebtModel &m) { m.uuid = Uuid(); }));
    r.updateAccount(loaded, edited.copyWith([&](ProgressDebtModel &m) { m.uuid = id('z'); }));
    // Nothing differs: nothing is written, not even the update time.
    m_clock.advanceMicros(1000000);
    // The clock was moved on first, so even a write that touched only the update time would show
    // in the comparison of the rows.
    r.updateAccount(stored(a.uuid), stored(a.uuid));
    r.setTotals(id('z'), {1, 1, 1, 1});
    r.deleteAccount(id('z'));
    EXPECT_EQ(allRows(*m_db), rows);
}

TEST_F(ProgressAccounts, WritesMarkTheRowPendingForSync)
{
    ProgressRepository r = repo();
    const ProgressDebtModel a = addAccount("Synced");
    // A known last writer, so that the loop can tell whether a write clears it.
    setColumns(a.uuid, [](auto &c) { c.lastModifiedBy = QString("dev"); });
    // The order matters for the first two: the restore undoes the trashing, so the later writes
    // work on a live account.
    const QList<std::function<void()>> writes{
        [&] { r.deleteAccount(a.uuid); },
        [&] { r.restoreAccount(a.uuid); },
        [&] { r.setTotals(a.uuid, {1, 2, 3, 4}); },
        [&] { r.setAccountSeq(a.uuid, 9); },
        [&] { recordProgressChange(*m_db, a.uuid, {}, 1, ProgressLogReason::manualAdjust); },
    };
    for (qsizetype i = 0; i < writes.size(); ++i) {
        // Each round starts from a row that counts as synced, with a clock one millisecond later.
        // Pending state and update time can then only come from the write of this round.
        setColumns(a.uuid, [](auto &c) { c.syncStatus = SyncStatus::applied; });
        m_clock.advanceMicros(1000);
        writes[i]();
        const TaskProgressSituation row = storedRow(a.uuid);
        EXPECT_EQ(row.syncStatus, SyncStatus::pending) << i;
        EXPECT_EQ(row.updatedAt, m_clock.nowMillis()) << i;
        // Only the own-fields update clears the last writer.
        EXPECT_EQ(row.lastModifiedBy, "dev") << i;
    }
    r.updateAccount(stored(a.uuid), stored(a.uuid).copyWith([](ProgressDebtModel &m) { m.name = "Renamed"; }));
    EXPECT_EQ(storedRow(a.uuid).lastModifiedBy, "");
}

TEST_F(ProgressAccounts, RenumberingSpreadsEveryAccountInItsOrder)
{
    ProgressRepository r = repo();
    QList<Uuid> order;
    for (int i = 0; i < 5; ++i)
        order << addAccount(QString("A%1").arg(i)).uuid;
    // The others are numbered from 1025 upwards, so 1 sorts before them all. The next line makes
    // the same move in the expected order.
    r.setAccountSeq(order[3], 1); // moved to the front
    order.move(3, 0);
    // An account in the trash is renumbered too and keeps its place. This is why the list is read
    // with the trash included.
    r.deleteAccount(order[2]);

    r.renumberAccounts();
    const QList<ProgressDebtModel> all = r.accounts(true);
    ASSERT_EQ(all.size(), 5);
    // For five accounts the range is divided by 5 + 1: 2^31 / 6 is about 357.9 million, 2^28 is
    // about 268.4 million, and 2^29 would be too large.
    const qint64 step = qint64(1) << 28; // the largest power of two not above 2^31 / 6
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].uuid, order[i]) << i;
        // The account at index i belongs at (i + 1) steps, so the third is near 805306368. The
        // number may differ from that by an even amount of at most 32.
        const qint64 offset = all[i].seq - (i + 1) * step;
        EXPECT_LE(std::abs(offset), 32) << i;
        EXPECT_EQ(offset % 2, 0) << i;
        EXPECT_EQ(all[i].sync.syncStatus, SyncStatus::pending);
    }
    EXPECT_TRUE(stored(order[2]).deleted);

    // Nothing to renumber: nothing happens.
    for (const Uuid &u : order)
        r.purgeAccount(u);
    r.renumberAccounts();
    EXPECT_EQ(count("task_progress_situations"), 0);
}

TEST_F(ProgressAccounts, LiveListEmitsAfterEachCommit)
{
    ProgressRepository r = repo();
    QList<QStringList> live;
    QList<int> withTrash;
    auto names = [](const QList<ProgressDebtModel> &list) {
        QStringList out;
        for (const ProgressDebtModel &a : list)
            out << a.name;
        return out;
    };
    Subscription s1 = r.watchAccounts(false).subscribe([&](const auto &list) { live << names(list); });
    Subscription s2 = r.watchAccounts(true).subscribe([&](const auto &list) { withTrash << int(list.size()); });
    // Subscribing gives the current state at once, here one empty list.
    EXPECT_EQ(live, (QList<QStringList>{{}}));

    const Uuid a = createProgressAccount(r, "A", ProgressDebtMode::count, true);
    const Uuid b = createProgressAccount(r, "B", ProgressDebtMode::count, true);
    EXPECT_EQ(live.last(), (QStringList{"A", "B"}));
    // The count is remembered because the number of lists sent during the two creations does not
    // matter; only what follows is measured.
    const qsizetype emitted = live.size();

    // Inside a transaction nothing is told; after the commit the list is told once.
    m_db->transaction([&] {
        // A was given 1025, so number 1 puts B in front of it. Together with the change recorded
        // next, the transaction holds several writes but must lead to a single notice.
        r.setAccountSeq(b, 1);
        recordProgressChange(*m_db, a, {}, 1, ProgressLogReason::manualAdjust);
        EXPECT_EQ(live.size(), emitted);
    });
    EXPECT_EQ(live.size(), emitted + 1);
    EXPECT_EQ(live.last(), (QStringList{"B", "A"}));

    // A rolled-back transaction tells nothing.
    EXPECT_THROW(m_db->transaction([&] {
        r.deleteAccount(a);
        // The error undoes the trashing and still reaches the caller. The list count stays where
        // it was after the commit above.
        throw StateError("stop");
    }),
                 StateError);
    EXPECT_EQ(live.size(), emitted + 1);

    r.deleteAccount(a);
    EXPECT_EQ(live.last(), (QStringList{"B"}));
    // The account in the trash leaves the live list, but the list with the trash still has both.
    EXPECT_EQ(withTrash.last(), 2);
}

TEST_F(ProgressAccounts, DraftComparisons)
{
    ProgressDebtModel i;
    i.uuid = id('a');
    i.floatSum = 1.0;
    // Applies one edit to a fresh copy of the account and gives three answers in this order:
    // whether the balance, the totals or the basic fields changed.
    auto changed = [&](auto edit) {
        ProgressDebtModel d = i;
        edit(d);
        return QList<bool>{accountValuesChanged(i, d), accountTotalsChanged(i, d), accountBasicFieldsChanged(i, d)};
    };
    EXPECT_EQ(changed([](ProgressDebtModel &) {}), (QList<bool>{false, false, false}));
    // The decimal was unset before. A set zero is a different value from an unset one, even though
    // the amount is the same.
    EXPECT_EQ(changed([](ProgressDebtModel &d) { d.floatValue = 0.0; }), (QList<bool>{true, false, false}));
    EXPECT_EQ(changed([](ProgressDebtModel &d) { d.times = 2; }), (QList<bool>{true, false, false}));
    EXPECT_EQ(changed([](ProgressDebtModel &d) { d.timesSum = 2; }), (QList<bool>{false, true, false}));
    // NaN compares as different from 1.0, so a total edited to it is noticed.
    EXPECT_EQ(changed([](ProgressDebtModel &d) { d.floatSum = std::nan(""); }), (QList<bool>{false, true, false}));
    EXPECT_EQ(changed([](ProgressDebtModel &d) { d.unit = "kg"; }), (QList<bool>{false, false, true}));
    EXPECT_EQ(changed([](ProgressDebtModel &d) { d.deleted = true; }), (QList<bool>{false, false, true}));
    // Sync settings and times are nobody's business here.
    EXPECT_EQ(changed([](ProgressDebtModel &d) { d.sync.enableSync = true; }), (QList<bool>{false, false, false}));

    ProgressDebtModel d = i;
    d.duration = seconds(-5);
    d.times = 3;
    // Going from unset to 0 is no difference in amount, so the delta leaves the whole number out.
    // With -2 below it is included.
    d.intValue = 0;
    EXPECT_EQ(accountBalanceDelta(i, d), (ProgressChange{seconds(-5), 3, std::nullopt, std::nullopt}));
    d.intValue = -2;
    d.floatValue = 1.5;
    EXPECT_EQ(accountBalanceDelta(i, d), (ProgressChange{seconds(-5), 3, -2, 1.5}));
}

TEST_F(ProgressAccounts, SavingAnEditedBalanceMovesTheTotalsUnlessTheyWereEdited)
{
    const ProgressDebtModel a = addAccount("Steps", ProgressDebtMode::count);
    recordProgressChange(*m_db, a.uuid, minutes(10), 5, ProgressLogReason::manualAdjust);

    // Only the balance: the totals move by the same differences, through one manualAdjust log.
    {
        // The stored balance is 10 minutes and 5 times. The edit to 4 minutes and 8 times gives
        // differences of -6 minutes and +3.
        ProgressDraftNotifier draft(stored(a.uuid));
        draft.setDraft(draft.draft().copyWith([](ProgressDebtModel &m) {
            m.times = 8;
            m.duration = minutes(4);
        }));
        saveEditedAccount(*m_db, draft);
        const ProgressDebtModel s = stored(a.uuid);
        EXPECT_EQ(s.times, 8);
        // The totals started equal to the balance and move by the same differences: 5 + 3 = 8
        // times, and 10 - 6 = 4 minutes, which is 240000 ms.
        EXPECT_EQ(s.timesSum, 8);
        EXPECT_EQ(s.duration, minutes(4));
        EXPECT_EQ(s.durationSum, 240000);
        // The newest log comes first. The one behind it belongs to the change recorded at the
        // start of the test.
        const TaskPgrLogModel log = repo().logsOfAccount(a.uuid).first();
        EXPECT_EQ(log.reason, ProgressLogReason::manualAdjust);
        EXPECT_EQ(log.delta4times, 3);
        EXPECT_EQ(log.delta4duration, -minutes(6));
        EXPECT_EQ(log.delta4int, std::nullopt);
    }
    // Balance and totals: the totals end exactly as edited.
    {
        ProgressDraftNotifier draft(stored(a.uuid));
        // The balance rises by 12, which alone would bring the total to 20. The edited total of
        // 100 must win, while the duration total, which was not edited, stays at 240000.
        draft.setDraft(draft.draft().copyWith([](ProgressDebtModel &m) {
            m.times = 20;
            m.timesSum = 100;
            m.name = "Walks";
        }));
        saveEditedAccount(*m_db, draft);
        const ProgressDebtModel s = stored(a.uuid);
        EXPECT_EQ(s.times, 20);
        EXPECT_EQ(s.timesSum, 100);
        EXPECT_EQ(s.durationSum, 240000);
        EXPECT_EQ(s.name, "Walks");
    }
    // Nothing changed: nothing written.
    const qint64 logs = count("task_progress_logs");
    const TaskProgressSituation row = storedRow(a.uuid);
    m_clock.advanceMicros(1000000);
    // The draft is saved as it was loaded. With the clock a second further on, an unchanged row
    // shows that not even the update time was written.
    saveEditedAccount(*m_db, ProgressDraftNotifier(stored(a.uuid)));
    EXPECT_EQ(count("task_progress_logs"), logs);
    EXPECT_EQ(storedRow(a.uuid), row);
}

TEST_F(ProgressAccounts, AFailedSaveWritesNothing)
{
    const ProgressDebtModel a = addAccount("Steps", ProgressDebtMode::count);
    const TaskProgressSituation row = storedRow(a.uuid);
    ProgressDraftNotifier draft(stored(a.uuid));
    draft.setDraft(draft.draft().copyWith([](ProgressDebtModel &m) {
        // The times are edited as well as the name, so the save has a balance change to record
        // before it reaches the own fields.
        m.times = 3;
        m.name = "Renamed";
    }));
    // The last step (the own fields) fails.
    m_db->setStatementObserver([](const QString &sql) {
        // The name column singles out the update of the own fields, so the earlier statements of
        // the save go through.
        if (sql.startsWith("UPDATE") && sql.contains("\"name\""))
            throw StateError("disk full");
    });
    EXPECT_THROW(saveEditedAccount(*m_db, draft), StateError);
    m_db->setStatementObserver({});
    // The balance change and its log had to be undone with the failed step. This holds only if the
    // whole save is one transaction.
    EXPECT_EQ(storedRow(a.uuid), row);
    EXPECT_EQ(count("task_progress_logs"), 0);
}
