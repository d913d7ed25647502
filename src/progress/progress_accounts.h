#pragma once

// Creating, copying and saving progress accounts: the steps behind the add-account form and the account page.

#include "database/app_database.h"
#include "model/edit_draft.h"
#include "model/progress.h"
#include "progress/progress_repository.h"
#include "progress/progress_values.h"

namespace zmk {

// A new, unsaved account: the name and mode given, an empty description, no unit, zero balance (no whole number
// or decimal) and totals, direction reverse, not deleted, no times of creation or change, and sync version 0,
// pending, an empty last-modified-by and the given enable-sync flag.
ProgressDebtModel newProgressAccount(const QString &name, ProgressDebtMode mode, bool enableSync, qint64 seq);

// The order number of an account added after the live accounts: the last one's `seq` (1 without accounts) plus
// 1024, or the midpoint towards 2^32 when that would reach it. So the first account gets 1025.
qint64 nextAccountSeq(const QList<ProgressDebtModel> &liveAccounts);

// Stores a new account after the live ones and returns its uuid; the order number, the limit check and the insert
// share one transaction. ProgressLimitExceededException with ten live accounts.
Uuid createProgressAccount(ProgressRepository &repository, const QString &name, ProgressDebtMode mode, bool enableSync);

// The account page's copy: stores the account as currently edited under a new uuid, with every field kept
// (balance, totals, `seq`, deleted and enable-sync included) and without its logs. Returns true;
// ProgressLimitExceededException with ten live accounts.
bool copyAccount(ProgressRepository &repository, const ProgressDraftNotifier &draft);

// The comparisons of an edited account (draft) with the one the page loaded (initial).
// The balance: duration, times, whole number or decimal.
bool accountValuesChanged(const ProgressDebtModel &initial, const ProgressDebtModel &draft);
// The totals; a decimal total that is not a number always counts as changed.
bool accountTotalsChanged(const ProgressDebtModel &initial, const ProgressDebtModel &draft);
// Name, description, unit, mode, direction, `seq` or deleted.
bool accountBasicFieldsChanged(const ProgressDebtModel &initial, const ProgressDebtModel &draft);
// The balance differences draft − initial. The decimal delta is absent when both decimals are absent (else an
// absent side counts as 0.0); the whole-number delta is absent when it is 0, since the record holds an absent
// whole number as 0 and a zero delta would turn a stored absent one into a stored 0.
ProgressChange accountBalanceDelta(const ProgressDebtModel &initial, const ProgressDebtModel &draft);

// The totals of `edited` that differ from `loaded`; a decimal total that is not a number always counts.
ProgressTotals changedTotals(const ProgressDebtModel &loaded, const ProgressDebtModel &edited);

// Saves an edited account in one transaction, writing only what the user changed: a changed balance is recorded as
// a manualAdjust change by its difference (which moves the totals too); the totals the user set then overwrite the
// stored ones (so 10 stays 10 after "+1"), the others stay as stored; the own fields that differ are written last.
// Totals that tasks added while the page was open, and a move or trash done elsewhere, are kept.
void saveEditedAccount(db::AppDatabase &db, const ProgressDraftNotifier &draft);

} // namespace zmk
