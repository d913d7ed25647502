/*
 * Builds new progress accounts, copies edited ones and saves an edited account, leaving storage to
 * ProgressRepository and recordProgressChange. A save compares the draft with the account as
 * loaded in three groups: balance, totals and own fields. A group that differs is written, in that
 * order and within one transaction. The balance goes in as a difference, the totals and own fields
 * as values.
 */
#include "progress/progress_accounts.h"

#include "model/seq.h"
#include "progress/progress_changes.h"
#include "progress/progress_repository.h"

#include <cmath>

namespace zmk {

ProgressDebtModel newProgressAccount(const QString &name, ProgressDebtMode mode, bool enableSync, qint64 seq)
{
    // Fields not assigned here keep the model's defaults, which supply the zero balance and
    // totals, so changing a default there changes new accounts too.
    ProgressDebtModel account;
    account.name = name;
    account.mode = mode;
    account.direction = ProgressDebtDirection::reverse;
    account.seq = seq;
    account.sync = SyncModel{0, SyncStatus::pending, QString(), enableSync};
    return account;
}

qint64 nextAccountSeq(const QList<ProgressDebtModel> &liveAccounts)
{
    // Only the last element is looked at, so the list must come in ascending `seq` order.
    const qint64 last = liveAccounts.isEmpty() ? 1 : liveAccounts.last().seq;
    return seqBetween(last, std::nullopt).seq;
}

Uuid createProgressAccount(ProgressRepository &repository, const QString &name, ProgressDebtMode mode, bool enableSync)
{
    return repository.database().transaction([&] {
        const qint64 seq = nextAccountSeq(repository.listAccounts());
        return repository.addAccount(newProgressAccount(name, mode, enableSync, seq));
    });
}

bool copyAccount(ProgressRepository &repository, const ProgressDraftNotifier &draft)
{
    repository.addAccount(draft.draft());
    return true;
}

bool accountValuesChanged(const ProgressDebtModel &initial, const ProgressDebtModel &draft)
{
    return initial.duration != draft.duration || initial.times != draft.times || initial.intValue != draft.intValue ||
           !rec::equal(initial.floatValue, draft.floatValue);
}

bool accountTotalsChanged(const ProgressDebtModel &initial, const ProgressDebtModel &draft)
{
    // NaN is unequal even to itself, so a NaN total in the draft is reported although the user may
    // not have touched it.
    return initial.intSum != draft.intSum || std::isnan(draft.floatSum) || initial.floatSum != draft.floatSum ||
           initial.durationSum != draft.durationSum || initial.timesSum != draft.timesSum;
}

bool accountBasicFieldsChanged(const ProgressDebtModel &initial, const ProgressDebtModel &draft)
{
    return initial.name != draft.name || initial.desc != draft.desc || initial.unit != draft.unit ||
           initial.mode != draft.mode || initial.direction != draft.direction || initial.seq != draft.seq ||
           initial.deleted != draft.deleted;
}

ProgressChange accountBalanceDelta(const ProgressDebtModel &initial, const ProgressDebtModel &draft)
{
    ProgressChange change;
    change.duration = draft.duration - initial.duration;
    change.times = draft.times - initial.times;
    if (const qint64 d = draft.intValue - initial.intValue; d != 0)
        change.intDelta = d;
    // An absent side counts as 0.0: absent to 2.5 gives +2.5, and 2.5 to absent gives -2.5. Two
    // equal decimals give a present delta of 0.0, unlike the whole number above.
    if (initial.floatValue || draft.floatValue)
        change.floatDelta = draft.floatValue.value_or(0.0) - initial.floatValue.value_or(0.0);
    return change;
}

ProgressTotals changedTotals(const ProgressDebtModel &loaded, const ProgressDebtModel &edited)
{
    ProgressTotals totals;
    if (edited.durationSum != loaded.durationSum)
        totals.durationSum = edited.durationSum;
    if (edited.intSum != loaded.intSum)
        totals.intSum = edited.intSum;
    if (edited.timesSum != loaded.timesSum)
        totals.timesSum = edited.timesSum;
    if (std::isnan(edited.floatSum) || edited.floatSum != loaded.floatSum)
        totals.floatSum = edited.floatSum;
    return totals;
}

void saveEditedAccount(db::AppDatabase &db, const ProgressDraftNotifier &draft)
{
    const ProgressDebtModel &initial = draft.initial();
    const ProgressDebtModel &edited = draft.draft();
    ProgressRepository repository(db);
    db.transaction([&] {
        // Recording the difference keeps what others added since the page loaded: with 10 loaded,
        // 15 edited and 12 stored by now, the account ends at 12 + 5 = 17.
        if (accountValuesChanged(initial, edited)) {
            const ProgressChange delta = accountBalanceDelta(initial, edited);
            recordProgressChange(db, initial.uuid, delta.duration, delta.times, ProgressLogReason::manualAdjust,
                                 delta.floatDelta, delta.intDelta);
        }
        // After the change above, so that totals the user set in the same edit win over what it added.
        if (accountTotalsChanged(initial, edited))
            repository.setTotals(initial.uuid, changedTotals(initial, edited));
        // The uuid comes from the loaded account, so the update addresses that account whatever
        // uuid the draft carries.
        if (accountBasicFieldsChanged(initial, edited))
            repository.updateAccount(initial, edited.copyWith([&](ProgressDebtModel &m) { m.uuid = initial.uuid; }));
    });
}

} // namespace zmk
