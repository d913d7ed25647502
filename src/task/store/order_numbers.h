#pragma once

// The order numbers (seq) of a day's items and of plans. A day's order is the seq of the items' order
// rows (global_orders), a plan's the seq of its own row. New numbers come from the neighbours
// (seqBetween); when two neighbours leave no room, the whole day, or every plan, is renumbered with
// evenly spaced numbers (spreadSeqs, jitter 16).

#include "database/app_database.h"
#include "model/seq.h"
#include "plan/plan.h"
#include "plan/task_wrapper.h"

#include <QList>
#include <optional>

namespace zmk {

// The number of an item of an empty list, and of a new item after its day was renumbered.
inline constexpr qint64 kFirstDaySeq = 128;

// The place of a new item in a day's list (in day order): just above the first item that is open (a
// potential task, or a task that is not done), so below the done tasks that lead the list; after the last
// item when every item is a done task. The renumber flag is set when the neighbours leave no room.
// kFirstDaySeq for an empty list.
SeqPosition seqAfterLast(const QList<TaskWrapper> &items);

// Moves plans[from] to position `to` of the displayed list of plans (the list includes it) and stores its
// new number; `start` is the number below the top of the list (a sub-plan list passes its parent's,
// none counts as 0). When there is no room, every plan is renumbered after the move. Nothing for
// from == to; ArgumentError for an index outside the list.
void reorderItem(db::AppDatabase &db, const QList<Plan> &plans, qsizetype from, qsizetype to,
                 std::optional<qint64> start = std::nullopt);

} // namespace zmk
