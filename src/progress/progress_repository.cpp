/*
 * Reads and writes the accounts and their logs in the database. Edits of an account's own fields
 * go through progressUpdateValues, which picks out what differs, while a balance moves together
 * with a new log in addLogInTransaction. Other changes to an account row start from touched, which
 * marks the row as pending for sync. Steps that depend on each other, such as counting the live
 * accounts and inserting one more, run in one transaction.
 */
#include "progress/progress_repository.h"

#include "model/seq.h"

#include "database/record_rows.h"
#include "database/row_filters.h"
#include "platform/clock.h"
#include "platform/random.h"

#include <algorithm>

namespace zmk {

using db::TaskProgressLog;
using db::TaskProgressLogsCompanion;
using db::TaskProgressSituation;
using db::TaskProgressSituationsCompanion;
using db::Where;

namespace {

// The rowid settles ties, so accounts with equal numbers and logs of the same millisecond come
// back in a fixed order. renumberAccounts builds on the account order.
const QString seqOrder = QStringLiteral("\"seq\" ASC, rowid ASC");
const QString newestFirst = QStringLiteral("\"created_at\" DESC, rowid DESC");

Where logsOf(const Uuid &progressId)
{
    return Where::equals(QStringLiteral("progress_id"), progressId.toBytes());
}

// A free function and not a method, so that the callback of watchAccounts can call it after the
// repository is gone.
QList<ProgressDebtModel> selectAccounts(db::AppDatabase &db, bool includeDeleted)
{
    const Where where = includeDeleted ? Where() : Where::equals(QStringLiteral("deleted"), false);
    return db::recordsOf(db.selectRows<TaskProgressSituation>(where, seqOrder), db::progressDebtFromRow);
}

} // namespace

// The id comes from the parameter and account.uuid is not used, so a copy of a stored account gets
// a row of its own.
TaskProgressSituationsCompanion progressInsertValues(const ProgressDebtModel &account, const Uuid &uuid)
{
    TaskProgressSituationsCompanion values = TaskProgressSituationsCompanion::forInsert(
        uuid, account.name, account.desc,
        std::chrono::duration_cast<std::chrono::milliseconds>(account.duration).count(), account.times,
        db::progressModeToStored(account.mode), enumName(account.direction), account.seq, account.deleted);
    // A whole number of 0 is stored as null. addLogInTransaction counts null as 0, so both give
    // the same result when the next change is added.
    values.intValue = account.intValue == 0 ? std::nullopt : std::optional<qint64>(account.intValue);
    values.floatValue = account.floatValue;
    values.intSum = account.intSum;
    values.floatSum = account.floatSum;
    values.durationSum = account.durationSum;
    values.timesSum = account.timesSum;
    values.unit = account.unit;
    values.enableSync = account.sync.enableSync;
    return db::asLocalWrite(values);
}

// A column that stays unset is left out of the update, so a changed name does not overwrite a
// description written in the meantime. Balances and totals are not compared here; they have their
// own ways in addLogInTransaction and setTotals.
TaskProgressSituationsCompanion progressUpdateValues(const ProgressDebtModel &loaded, const ProgressDebtModel &edited)
{
    TaskProgressSituationsCompanion values;
    if (edited.name != loaded.name)
        values.name = edited.name;
    if (edited.desc != loaded.desc)
        values.desc = edited.desc;
    if (edited.mode != loaded.mode)
        values.mode = db::progressModeToStored(edited.mode);
    if (edited.direction != loaded.direction)
        values.direction = enumName(edited.direction);
    if (edited.seq != loaded.seq)
        values.seq = edited.seq;
    if (edited.deleted != loaded.deleted)
        values.deleted = edited.deleted;
    // Without a difference the values go back before asLocalWrite stamps them. updateAccount reads
    // the missing updatedAt as "nothing to write", so a field added to the comparisons above must
    // be added to this test as well.
    if (!values.name.present() && !values.desc.present() && !values.mode.present() && !values.direction.present() &&
        !values.seq.present() && !values.deleted.present())
        return values;
    return db::asLocalWrite(values);
}

QList<ProgressDebtModel> ProgressRepository::accounts(bool includeDeleted)
{
    return selectAccounts(m_db, includeDeleted);
}

Stream<QList<ProgressDebtModel>> ProgressRepository::watchAccounts(bool includeDeleted)
{
    // The stream outlives this object (repositories are made where needed): it holds the database only.
    db::AppDatabase &database = m_db;
    // The flag is captured by value because the callback runs again after this call has returned.
    return m_db.watch<QList<ProgressDebtModel>>(
        {db::taskProgressSituationsTable().name},
        [&database, includeDeleted] { return selectAccounts(database, includeDeleted); },
        db::WatchMode::DistinctResults);
}

std::optional<ProgressDebtModel> ProgressRepository::findByUuid(const Uuid &uuid)
{
    const QList<TaskProgressSituation> rows = m_db.selectRows<TaskProgressSituation>(db::uuidIs(uuid));
    if (rows.isEmpty())
        return std::nullopt;
    return db::progressDebtFromRow(rows.first());
}

QList<ProgressDebtModel> ProgressRepository::listConflicted()
{
    return db::recordsOf(m_db.selectRows<TaskProgressSituation>(db::conflictedRows(), QStringLiteral("rowid")),
                         db::progressDebtFromRow);
}

// Has to run before the account becomes live: one below the limit passes and the new account fills
// the last place, while at the limit it throws. Accounts in the trash do not count. A count query
// returns one row even for an empty table, so first() has a row to read.
void ProgressRepository::ensureRoomForLiveAccount()
{
    const qint64 live = m_db.select(QStringLiteral("SELECT count(*) AS n FROM task_progress_situations "
                                                   "WHERE \"deleted\" = ?"),
                                    {false})
                            .first()
                            .read<qint64>("n");
    if (live >= maxLiveProgressAccounts)
        throw ProgressLimitExceededException();
}

Uuid ProgressRepository::addAccount(const ProgressDebtModel &account)
{
    // Count and insert share the transaction, so no other write can take the last place in
    // between. When the limit throws, the insert is not reached.
    return m_db.transaction([&] {
        ensureRoomForLiveAccount();
        const Uuid uuid = Uuid::randomV4();
        m_db.insert(progressInsertValues(account, uuid));
        return uuid;
    });
}

TaskProgressSituationsCompanion ProgressRepository::touched()
{
    // A local write (updated_at now, pending) that keeps the last writer: only an edit of the record's own fields
    // clears it (progressUpdateValues).
    TaskProgressSituationsCompanion values;
    values.updatedAt = db::currentTimeMillis();
    values.syncStatus = SyncStatus::pending;
    return values;
}

int ProgressRepository::updateAccountRow(const TaskProgressSituationsCompanion &values, const Uuid &uuid)
{
    return m_db.update(values, db::uuidIs(uuid));
}

// Coming back from the trash makes the account live again, so it needs a free place just as a new
// one does.
void ProgressRepository::restoreAccount(const Uuid &uuid)
{
    m_db.transaction([&] {
        ensureRoomForLiveAccount();
        TaskProgressSituationsCompanion values = touched();
        values.deleted = false;
        updateAccountRow(values, uuid);
    });
}

// Sets a mark and leaves the row and its logs in place, which is what lets restoreAccount bring
// the account back with its history. No limit check is needed, as the number of live accounts does
// not grow.
void ProgressRepository::deleteAccount(const Uuid &uuid)
{
    TaskProgressSituationsCompanion values = touched();
    values.deleted = true;
    updateAccountRow(values, uuid);
}

void ProgressRepository::purgeAccount(const Uuid &uuid)
{
    // Logs and account go in one transaction, so neither is left behind without the other. Unlike
    // deleteAccount this removes the rows, and restoreAccount finds nothing afterwards.
    m_db.transaction([&] {
        m_db.deleteWhere<TaskProgressLog>(logsOf(uuid));
        m_db.deleteWhere<TaskProgressSituation>(db::uuidIs(uuid));
    });
}

void ProgressRepository::updateAccount(const ProgressDebtModel &loaded, const ProgressDebtModel &edited)
{
    if (edited.uuid.isZero())
        return;
    const TaskProgressSituationsCompanion values = progressUpdateValues(loaded, edited);
    // Saving an unchanged account ends here, which keeps its update time and sync status as they
    // were.
    if (values.updatedAt.present())
        updateAccountRow(values, edited.uuid);
}

void ProgressRepository::setTotals(const Uuid &uuid, const ProgressTotals &totals)
{
    // Leaving before touched keeps the row from being marked pending when there is nothing to set.
    // The tests below ask whether a total is given, not whether it is non-zero, so a total can be
    // set to 0.
    if (totals.isEmpty())
        return;
    TaskProgressSituationsCompanion values = touched();
    if (totals.durationSum)
        values.durationSum = *totals.durationSum;
    if (totals.intSum)
        values.intSum = *totals.intSum;
    if (totals.timesSum)
        values.timesSum = *totals.timesSum;
    if (totals.floatSum)
        values.floatSum = *totals.floatSum;
    updateAccountRow(values, uuid);
}

void ProgressRepository::setAccountSeq(const Uuid &uuid, qint64 seq)
{
    TaskProgressSituationsCompanion values = touched();
    values.seq = seq;
    updateAccountRow(values, uuid);
}

void ProgressRepository::renumberAccounts()
{
    m_db.transaction([&] {
        // The trash is read too, because its accounts share the numbering and a restored one
        // should come back at its place. The i-th account in the present order gets the i-th new
        // number, and the transaction keeps the list from being left half renumbered. Every
        // account is marked pending through setAccountSeq.
        const QList<ProgressDebtModel> all = accounts(true);
        const QList<qint64> seqs = spreadSeqs(all.size(), {.jitter = 32});
        for (qsizetype i = 0; i < all.size(); ++i)
            setAccountSeq(all[i].uuid, seqs[i]);
    });
}

// The log is written whatever the targets say; they decide what else moves. Take a balance of 60
// min, a total of 300 min and a change of +30 min: with both targets they become 90 and 330, with
// the balance alone 90 and 300, and with neither they stay while the log still records the 30 min.
Uuid ProgressRepository::addLogInTransaction(ProgressTargets targets, const Uuid &progressId,
                                             const ProgressChange &change, ProgressLogReason reason)
{
    return m_db.transaction([&] {
        const QList<TaskProgressSituation> rows = m_db.selectRows<TaskProgressSituation>(db::uuidIs(progressId));
        // Thrown before the first write, so no log can be stored for an account that does not
        // exist.
        if (rows.size() != 1)
            throw StateError(QStringLiteral("No progress account ") + progressId.toCanonicalText());
        const TaskProgressSituation &row = rows.first();
        // Balance, total and log all use this one truncated number, so taking the log back later
        // gives exactly the earlier reading.
        const qint64 durationMs = std::chrono::duration_cast<std::chrono::milliseconds>(change.duration).count();

        TaskProgressSituationsCompanion values = touched();
        // The stored values are set first and replaced below where a target applies, so the update
        // names these columns in either case. The totals further down follow the same pattern.
        values.duration = row.duration;
        values.times = row.times;
        values.intValue = row.intValue;
        values.floatValue = row.floatValue;
        if (targets.balance) {
            values.duration = row.duration + durationMs;
            values.times = row.times + change.times;
            // An absent delta leaves the stored value alone, even when that is null. A delta that
            // is present counts from 0 on null: null plus 5 gives 5.
            if (change.intDelta)
                values.intValue = std::optional<qint64>(row.intValue.value_or(0) + *change.intDelta);
            if (change.floatDelta)
                values.floatValue = std::optional<double>(row.floatValue.value_or(0.0) + *change.floatDelta);
        }
        values.durationSum = row.durationSum;
        values.timesSum = row.timesSum;
        values.intSum = row.intSum;
        values.floatSum = row.floatSum;
        if (targets.totals) {
            values.durationSum = row.durationSum + durationMs;
            values.timesSum = row.timesSum + change.times;
            values.intSum = row.intSum + change.intDelta.value_or(0);
            values.floatSum = row.floatSum + change.floatDelta.value_or(0.0);
        }
        updateAccountRow(values, progressId);

        const Uuid logId = Uuid::randomV4();
        TaskProgressLogsCompanion log =
            TaskProgressLogsCompanion::forInsert(logId, progressId, durationMs, enumName(reason));
        // An absent delta stays absent in the log, whereas the totals above add 0 for it.
        log.delta4int = change.intDelta;
        log.delta4float = change.floatDelta;
        log.delta4times = change.times;
        log.revertedLogId = std::optional<Uuid>();
        log.relatedTaskId = std::optional<Uuid>();
        // The log follows its account: one kept on this device keeps its logs here too.
        log.enableSync = row.enableSync;
        m_db.insert(db::asLocalWrite(log));
        return logId;
    });
}

QList<TaskPgrLogModel> ProgressRepository::logsOfAccount(const Uuid &progressId)
{
    return db::recordsOf(m_db.selectRows<TaskProgressLog>(logsOf(progressId), newestFirst), db::progressLogFromRow);
}

QList<TaskPgrLogModel> ProgressRepository::recentLogs(const Uuid &progressId, qint64 sinceMillis)
{
    // The two queries meet at sinceMillis, one with >= and one with <, so a log at that very
    // instant appears once. Five logs since then and ten older ones give 8 entries; with two older
    // ones it is 7.
    const Where since{QStringLiteral("\"created_at\" >= ?"), {sinceMillis}};
    QList<TaskPgrLogModel> out = db::recordsOf(
        m_db.selectRows<TaskProgressLog>(logsOf(progressId) && since, newestFirst), db::progressLogFromRow);
    // The placeholders are filled in order, first the account's id and then the instant. Appending
    // these rows after the later ones keeps the whole list newest first.
    const QList<sql::SqlRow> older =
        m_db.select(QStringLiteral("SELECT * FROM task_progress_logs WHERE \"progress_id\" = ? AND \"created_at\" < ? "
                                   "ORDER BY ") +
                        newestFirst + QStringLiteral(" LIMIT 3"),
                    {progressId.toBytes(), sinceMillis});
    for (const sql::SqlRow &row : older)
        out << db::progressLogFromRow(db::readRow<TaskProgressLog>(row));
    return out;
}

} // namespace zmk
