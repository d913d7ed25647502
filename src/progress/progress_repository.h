#pragma once

#include "database/app_database.h"
#include "model/progress.h"
#include "model/record.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "progress/progress_values.h"

#include <QList>
#include <optional>

namespace zmk {

// At most this many accounts are live (not in the trash) at once.
inline constexpr int maxLiveProgressAccounts = 10;

// Raised when an eleventh live account would come into being (adding, copying or restoring one).
class ProgressLimitExceededException : public StateError
{
public:
    ProgressLimitExceededException() : StateError(QStringLiteral("ProgressLimitExceededException: exceeded limit")) {}
};

// The insert values of an account: a new random uuid (the record's own is ignored), every field of the record,
// the mode and direction as their stored texts, its enable-sync flag, sync status pending and an empty
// last-modified-by; the creation and update times and the version are left to the column defaults. A whole
// number of 0 is stored as NULL, the form of an account that never had one (both read as 0).
db::TaskProgressSituationsCompanion progressInsertValues(const ProgressDebtModel &account, const Uuid &uuid);
// The account's own fields for an update: of name, desc, mode, direction, seq and deleted those in which `edited`
// differs from `loaded` (the value the editor started from), with the update time now, sync status pending and an
// empty last-modified-by. Never the uuid, unit, enable-sync flag, balance or totals. A field the user left alone is
// not written, so a move or a trash done elsewhere meanwhile stays.
db::TaskProgressSituationsCompanion progressUpdateValues(const ProgressDebtModel &loaded,
                                                         const ProgressDebtModel &edited);

// The totals a write sets; an absent one keeps its stored value.
struct ProgressTotals
{
    std::optional<qint64> durationSum;
    std::optional<qint64> intSum;
    std::optional<qint64> timesSum;
    std::optional<double> floatSum;
    ZMK_RECORD(ProgressTotals, durationSum, intSum, timesSum, floatSum)

    bool isEmpty() const { return !durationSum && !intSum && !timesSum && !floatSum; }
};

// The data-access object of the progress accounts (task_progress_situations) and their logs (task_progress_logs).
// It holds only the database; every write selects its row by uuid, sets the update time to now and marks the row
// pending for sync. A write that selects an unknown uuid changes nothing and reports nothing.
class ProgressRepository
{
public:
    explicit ProgressRepository(db::AppDatabase &db) : m_db(db) {}
    db::AppDatabase &database() const { return m_db; }

    // --- accounts -----------------------------------------------------------------------------

    // The accounts by ascending `seq` (accounts of one `seq` in the order they were stored); unless
    // `includeDeleted`, only live ones.
    QList<ProgressDebtModel> accounts(bool includeDeleted);
    // The same list, live: emitted at once and again after every committed change of the accounts that alters it.
    Stream<QList<ProgressDebtModel>> watchAccounts(bool includeDeleted);
    // The live accounts by `seq`.
    QList<ProgressDebtModel> listAccounts() { return accounts(false); }
    // The account with that uuid, in the trash or not.
    std::optional<ProgressDebtModel> findByUuid(const Uuid &uuid);
    // The accounts the sync server refused as conflicting (sync status conflict) and not deleted, in the table's own
    // order: the sync dashboard's list of accounts to resolve.
    QList<ProgressDebtModel> listConflicted();

    // Stores the account under a new uuid and returns it. The count of live accounts and the insert share one
    // transaction; with ten live accounts it raises ProgressLimitExceededException and writes nothing.
    Uuid addAccount(const ProgressDebtModel &account);
    // Takes the account out of the trash, under the same limit as addAccount.
    void restoreAccount(const Uuid &uuid);
    // Moves the account to the trash; its logs stay.
    void deleteAccount(const Uuid &uuid);
    // Deletes the account and its logs in one transaction (nothing in the file deletes the logs by itself).
    void purgeAccount(const Uuid &uuid);
    // Writes the own fields in which `edited` differs from `loaded` (progressUpdateValues) into the account of
    // `edited`'s uuid; nothing when it has no uuid or no field differs.
    void updateAccount(const ProgressDebtModel &loaded, const ProgressDebtModel &edited);
    // Overwrites the totals given; the others and the balance stay. Nothing when none is given.
    void setTotals(const Uuid &uuid, const ProgressTotals &totals);
    // The order number of one account (a move in the list).
    void setAccountSeq(const Uuid &uuid, qint64 seq);
    // Gives every account, in the trash or not, a new evenly spaced order number in its current order, in one
    // transaction; used when a move finds no gap left. Nothing happens without accounts.
    void renumberAccounts();

    // --- logs ---------------------------------------------------------------------------------

    // Applies a change to the chosen readings of the account and writes its log, in one transaction (a savepoint
    // inside the caller's): the balance (duration, times, and the whole number and decimal where a delta is
    // given, an absent one counting as 0) and the totals (an absent delta adds 0). The log always carries the
    // full deltas given (the duration in whole milliseconds, truncated) and the account's enable-sync flag, so that
    // the logs of an account kept on this device stay here too. StateError when the account does not exist; then
    // nothing is written. Returns the log's uuid.
    Uuid addLogInTransaction(ProgressTargets targets, const Uuid &progressId, const ProgressChange &change,
                             ProgressLogReason reason);
    // Every log of the account, newest first.
    QList<TaskPgrLogModel> logsOfAccount(const Uuid &progressId);
    // The account's logs created at or after `sinceMillis`, newest first, followed by the three newest before it.
    QList<TaskPgrLogModel> recentLogs(const Uuid &progressId, qint64 sinceMillis);

private:
    // ProgressLimitExceededException when no further account may be live.
    void ensureRoomForLiveAccount();
    // Update values with the update time now and sync status pending.
    static db::TaskProgressSituationsCompanion touched();
    int updateAccountRow(const db::TaskProgressSituationsCompanion &values, const Uuid &uuid);

    db::AppDatabase &m_db;
};

} // namespace zmk
