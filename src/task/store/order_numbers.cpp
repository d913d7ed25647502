/*
 * Derives order numbers from the neighbours of the target place, for a new day item and for a plan
 * dragged within its list.
 */
#include "task/store/order_numbers.h"

#include "database/dao.h"
#include "database/row_filters.h"
#include "platform/errors.h"

#include <algorithm>

namespace zmk {

namespace {

bool isOpen(const TaskWrapper &item)
{
    return item.isPTask() || !item.asTask()->task.done;
}

} // namespace

SeqPosition seqAfterLast(const QList<TaskWrapper> &items)
{
    if (items.isEmpty())
        return {kFirstDaySeq, false};
    const auto open = std::find_if(items.begin(), items.end(), isOpen);
    // After the last item, the ceiling of appended numbers asks for renumbering once there is no room.
    if (open == items.end())
        return seqBetween(items.last().seq(), std::nullopt);
    QList<qint64> seqs;
    seqs.reserve(items.size());
    for (const TaskWrapper &item : items)
        seqs << item.seq();
    // With done items at 10 and 20 and an open one at 40, the index is 2: the gap between 20 and
    // 40.
    return seqAtInsertPosition(seqs, open - items.begin());
}

void reorderItem(db::AppDatabase &db, const QList<Plan> &plans, qsizetype from, qsizetype to,
                 std::optional<qint64> start)
{
    if (from < 0 || from >= plans.size() || to < 0 || to >= plans.size())
        throw ArgumentError(QStringLiteral("Plan position out of range"));
    if (from == to)
        return;
    QList<qint64> seqs;
    seqs.reserve(plans.size());
    for (const Plan &plan : plans)
        seqs << plan.seq;
    // The index counts in the list that still holds the moved plan. In A, B, C, D, moving A to 2
    // gives index 3 (between C and D); moving D to 1 gives index 1 (between A and B).
    const SeqPosition position = seqAtInsertPosition(seqs, from < to ? to + 1 : to, start);
    db.transaction([&] {
        db::PlanInfosCompanion values;
        values.seq = position.seq;
        db.update(db::asLocalWrite(values), db::uuidIs(plans[from].uuid));
        if (position.renumber)
            db.planDao().renumberPlans();
    });
}

} // namespace zmk
