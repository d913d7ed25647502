/*
 * Holds the day list's decisions as functions over the items, and the two writes that follow from
 * a drag or a bulk delete. The layout splits the items into banner and regular ones and keeps the
 * visible rows as indexes into the regular list, so the hidden items keep their places there. For
 * a drag, reorderSeq turns the two row positions into an order number, and reorderDayItem stores
 * it and asks for a renumbering when the place calls for one. The bulk delete treats stored tasks
 * first and potential tasks after them.
 */
#include "task/myday/day_list_rules.h"

#include "database/dao.h"
#include "database/record_rows.h"
#include "database/row_filters.h"
#include "database/schema.h"
#include "inference/plan_infer_service.h"
#include "task/day_list.h"
#include "task/task_providers.h"

#include <algorithm>

namespace zmk {

DayListLayout DayListLayout::of(const QList<TaskWrapper> &items, const SearchModel &filter,
                                const SettingsModel &settings, bool dated)
{
    DayListLayout layout;
    for (const TaskWrapper &item : items)
        (item.showsInBanner() ? layout.banner : layout.regular).append(item);
    // Any active filter takes the rows off the timeline, while only a query makes the list plain.
    layout.timeline = dated && !filter.isActive() && settings.timelinePosition != TimelinePosition::none;
    for (qsizetype i = 0; i < layout.regular.size(); ++i)
        if (filter.showHidden || isShownItem(layout.regular[i]))
            layout.rows.append(i);
    layout.plainList = filter.hasQuery();
    layout.filterBar = filter.isActive();
    return layout;
}

DayListLayout DayListLayout::forSelection(const QList<TaskWrapper> &items)
{
    DayListLayout layout;
    layout.regular = items;
    for (qsizetype i = 0; i < items.size(); ++i)
        layout.rows.append(i);
    layout.plainList = true;
    return layout;
}

QList<TaskWrapper> DayListLayout::rowItems() const
{
    QList<TaskWrapper> out;
    out.reserve(rows.size());
    for (const qsizetype i : rows)
        out.append(regular[i]);
    return out;
}

qint64 DayListLayout::reorderStart() const
{
    return banner.isEmpty() ? 0 : banner.last().seq();
}

bool DayListLayout::bannerProposalsOnly() const
{
    // An empty banner also gives true, so a caller that needs at least one proposal must check for
    // that itself.
    return std::all_of(banner.begin(), banner.end(), [](const TaskWrapper &item) { return item.isPTask(); });
}

FirstViewScroll firstViewScroll(DayKind kind, const QList<TaskWrapper> &regular)
{
    switch (kind) {
    case DayKind::undated:
        return {};
    case DayKind::future:
        return {FirstViewScroll::Kind::none, 0, false};
    case DayKind::past:
        return {FirstViewScroll::Kind::end, 0, true};
    case DayKind::today:
        break;
    }
    // With 8 items or fewer the limit is zero or negative, so the loop does not run and nothing is
    // scrolled.
    const qsizetype limit = regular.size() - kDayRowsKeptBelow;
    qsizetype done = 0;
    while (done < limit && isDoneItem(regular[done]))
        ++done;
    // At least two leading done items are needed. With 20 items, the first 5 done, the limit is
    // 12, done is 5 and the offset is 4 * 88 - 44 = 308, which leaves half of the fourth row in
    // view.
    if (done - 1 > 0)
        return {FirstViewScroll::Kind::offset, double((done - 1) * kDayRowHeight - kDayRowHeight / 2), true};
    return {FirstViewScroll::Kind::none, 0, true};
}

DayListError classifyDayListError(const std::exception_ptr &error)
{
    try {
        // A null pointer must not be rethrown; it skips the handlers and ends as other with an
        // empty text.
        if (error)
            std::rethrow_exception(error);
    } catch (const InferRequestError &e) {
        // The time-out is tested before the network check, so it keeps its own kind whatever
        // isNetworkError answers for it.
        if (net::isTimeoutKind(e.kind()))
            return {DayListErrorKind::timeout, e.message()};
        if (isNetworkError(error))
            return {DayListErrorKind::network, e.message()};
        return {DayListErrorKind::other, e.message()};
    } catch (const Error &e) {
        return {DayListErrorKind::other, e.message()};
    } catch (const std::exception &e) {
        return {DayListErrorKind::other, QString::fromUtf8(e.what())};
    } catch (...) {
    }
    return {DayListErrorKind::other, QString()};
}

SeqPosition reorderSeq(const QList<TaskWrapper> &items, qsizetype from, qsizetype to, qint64 start)
{
    // The list still holds the moved item: a row moved down goes in after the item it lands on.
    const qsizetype insertion = from < to ? to + 1 : to;
    QList<qint64> seqs;
    seqs.reserve(items.size());
    for (const TaskWrapper &item : items)
        seqs.append(item.seq());
    return seqAtInsertPosition(seqs, insertion, start);
}

void reorderDayItem(db::AppDatabase &db, const QList<TaskWrapper> &items, qsizetype from, qsizetype to,
                    const std::optional<QString> &zone, qint64 start, const RenumberDay &renumber)
{
    if (from < 0 || from >= items.size() || to < 0 || to >= items.size() || from == to)
        return;
    // A copy: the write below makes the live day query deliver a new list, and the caller's list may be the one
    // that is replaced.
    const TaskWrapper moved = items[from];
    const SeqPosition place = reorderSeq(items, from, to, start);
    const Uuid uuid = moved.uuid();
    db.globalOrderDao().upsertSeq(moved.isPTask() ? db::OrderEntityType::pTask : db::OrderEntityType::task, uuid, place.seq);
    // Only the order number is written for a stored task; a proposal is also flagged as changed.
    if (moved.isPTask()) {
        db::PotentialTasksCompanion changed;
        changed.changed = true;
        db.update(changed, db::uuidIs(uuid));
    }
    // Renumbering comes after the new number is stored, so that it works from the order with the
    // moved item in place.
    if (place.renumber && renumber) {
        const std::optional<DateTime> day =
            moved.isPTask() ? std::optional<DateTime>(moved.asPTask()->pTask.whichDay) : moved.asTask()->task.date;
        renumber(day, zone);
    }
}

void deleteDayItems(db::AppDatabase &db, const QSet<Uuid> &uuids, const std::function<void(const Task &)> &beforeDelete)
{
    // One list is made from the set, so that both deletes work on the same ids.
    const QList<Uuid> list(uuids.begin(), uuids.end());
    db.transaction([&] {
        for (const Uuid &uuid : list) {
            // Each task is read and handed over before the marking, so beforeDelete sees it as it
            // was stored.
            const std::optional<db::TaskRowWithOrder> stored = db.taskDao().findWithOrder(uuid);
            if (stored && beforeDelete)
                beforeDelete(db::taskFromRow(stored->row, stored->seq));
        }
        db.taskDao().markDeletedWithChildren(list);
    });
    db.potentialTaskDao().markDeletedWithChildren(list);
}

} // namespace zmk
