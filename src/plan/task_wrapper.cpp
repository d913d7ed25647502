/*
 * Gives the two kinds of day item one interface and works out when items start and in what order
 * they stand. The accessors read the held variant, and itemTiming reduces a wrapper to the few
 * values the time chain needs. inferredTimes walks such timings once, carrying the end of one item
 * to the next. mergeTimedOrder runs that chain over the unanchored items and slots the anchored
 * ones in by minute of day. placeTimedIndependentTasks takes its anchors from the tasks' own start
 * times, goes through mergeFixedAndAboutOrder and returns the same items reordered.
 */
#include "plan/task_wrapper.h"

#include "platform/errors.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace zmk {

TaskWrapper TaskWrapper::pTask(qint64 seq, PTask pTask, Plan plan, std::optional<QList<TaskWrapper>> subs,
                               std::optional<DateTime> inferTime)
{
    return WrappedPTask{seq, std::move(pTask), std::move(plan), std::move(subs), std::move(inferTime)};
}

TaskWrapper TaskWrapper::task(qint64 seq, Task task, std::optional<QList<TaskWrapper>> subs,
                              std::optional<DateTime> inferTime)
{
    return WrappedTask{seq, std::move(task), std::move(subs), std::move(inferTime)};
}

TaskWrapper TaskWrapper::copyWithSubs(std::optional<QList<TaskWrapper>> newSubs) const
{
    return copyWith([&](auto &r) { r.subs = std::move(newSubs); });
}

qint64 TaskWrapper::seq() const
{
    return std::visit([](const auto &r) { return r.seq; }, m_value);
}

const std::optional<QList<TaskWrapper>> &TaskWrapper::subs() const
{
    // The written return type keeps this a reference; a deduced one would copy the list into a
    // temporary and leave the caller with a dangling reference. The reference lives no longer than
    // the wrapper.
    return std::visit([](const auto &r) -> const std::optional<QList<TaskWrapper>> & { return r.subs; }, m_value);
}

const std::optional<DateTime> &TaskWrapper::inferTime() const
{
    return std::visit([](const auto &r) -> const std::optional<DateTime> & { return r.inferTime; }, m_value);
}

std::optional<Uuid> TaskWrapper::planKey() const
{
    if (const WrappedPTask *p = asPTask())
        return idOrNone(p->pTask.planPk);
    return idOrNone(asTask()->task.planPk);
}

std::optional<Uuid> TaskWrapper::parentId() const
{
    if (const WrappedPTask *p = asPTask())
        return p->pTask.link ? idOrNone(p->pTask.link->parentId) : std::nullopt;
    return idOrNone(asTask()->task.link.parentId);
}

std::optional<DateTime> TaskWrapper::startTime() const
{
    if (const WrappedPTask *p = asPTask())
        return p->pTask.startTime;
    return asTask()->task.startTime;
}

std::optional<StyleModel> TaskWrapper::style() const
{
    if (const WrappedPTask *p = asPTask())
        return p->plan.model.style;
    return asTask()->task.style;
}

bool TaskWrapper::removed() const
{
    if (const WrappedPTask *p = asPTask())
        return p->pTask.deleted || p->pTask.abandoned;
    return asTask()->task.deleted;
}

Uuid TaskWrapper::uuid() const
{
    const std::optional<Uuid> &id = isPTask() ? asPTask()->pTask.uuid : asTask()->task.uuid;
    if (!id)
        throw StateError(QStringLiteral("The item has no uuid yet"));
    return *id;
}

QString TaskWrapper::content() const
{
    return isPTask() ? asPTask()->pTask.content : asTask()->task.content;
}

bool TaskWrapper::showsInBanner() const
{
    const std::optional<StyleModel> s = style();
    return s && s->showInBanner.value_or(false);
}

namespace {

std::optional<Duration> positiveTimeTaken(const std::optional<StyleModel> &style)
{
    if (style && style->timeTaken && style->timeTaken->count() > 0)
        return style->timeTaken;
    return std::nullopt;
}

} // namespace

std::optional<Duration> TaskWrapper::totalTimeTaken() const
{
    // A style time of zero counts as not set and falls through to the sub-items. Two subs of 10
    // and 20 minutes then give 30 minutes; their own sub-items are not looked at, because only
    // each sub's style is read.
    if (const std::optional<Duration> own = positiveTimeTaken(style()))
        return own;
    const std::optional<QList<TaskWrapper>> &items = subs();
    if (!items)
        return std::nullopt;
    Duration sum{0};
    for (const TaskWrapper &sub : *items)
        if (const std::optional<Duration> t = positiveTimeTaken(sub.style()))
            sum += *t;
    return sum.count() > 0 ? std::optional<Duration>(sum) : std::nullopt;
}

std::optional<DateTime> TaskWrapper::timeOrInferred() const
{
    const std::optional<DateTime> start = startTime();
    return start ? start : inferTime();
}

QString TaskWrapper::toString() const
{
    // The variant's own text is "WrappedPTask(seq: …)"; the union shows itself as "TaskWrapper.pTask(seq: …)".
    return std::visit(
        [&](const auto &r) {
            using R = std::decay_t<decltype(r)>;
            const QString own = r.toString();
            return QStringLiteral("TaskWrapper.") + (isPTask() ? QStringLiteral("pTask") : QStringLiteral("task")) +
                   own.mid(qsizetype(std::strlen(R::recordName())));
        },
        m_value);
}

int minuteOfDay(const DateTime &dt)
{
    return dt.hour() * 60 + dt.minute();
}

ItemTiming itemTiming(const TaskWrapper &item)
{
    return {item.startTime(), item.totalTimeTaken(), item.removed() || item.hasParent() || item.showsInBanner(),
            item.inferTime()};
}

// Keeps one end time while walking the list. With A at 08:00 for 30 minutes, B without a start for
// 15 minutes and C at 10:00 without a duration, B gets 08:30, C gets 08:45 in spite of its own
// start, and the end carried on from C is 10:00.
QList<std::optional<DateTime>> inferredTimes(const QList<ItemTiming> &items)
{
    QList<std::optional<DateTime>> out(items.size());
    std::optional<DateTime> previousEnd;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ItemTiming &item = items[i];
        out[i] = item.inferTime;
        if (item.passedOver)
            continue;
        std::optional<DateTime> end;
        if (item.start)
            end = item.taken ? item.start->add(*item.taken) : *item.start;
        else if (previousEnd && item.taken)
            end = previousEnd->add(*item.taken);
        // Must run before previousEnd is replaced, since an item needs the end before it and not
        // its own. With no known end before it, the item keeps the time it came with.
        if (previousEnd)
            out[i] = previousEnd;
        previousEnd = std::move(end);
    }
    return out;
}

QList<TaskWrapper> inferWrapperTimes(const QList<TaskWrapper> &items)
{
    QList<ItemTiming> timings;
    timings.reserve(items.size());
    for (const TaskWrapper &item : items)
        timings.append(itemTiming(item));
    const QList<std::optional<DateTime>> times = inferredTimes(timings);
    QList<TaskWrapper> out;
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (times[i] != items[i].inferTime())
            out.append(items[i].copyWith([&](auto &r) { r.inferTime = times[i]; }));
        else
            out.append(items[i]);
    }
    return out;
}

// Returns a permutation of 0 to n - 1. Anchored items are taken out, the chain is computed over
// the rest as if they were not there, and each anchor then goes to a slot: slot j is before the
// rest item at position j, slot rest.size() is the end. Only minutes of the day are compared, not
// dates.
QList<qsizetype> mergeTimedOrder(const QList<ItemTiming> &items, const QList<OrderAnchor> &anchors,
                                 const std::function<bool(qsizetype, qsizetype)> &excluded)
{
    const qsizetype n = items.size();
    QList<qsizetype> identity(n);
    for (qsizetype i = 0; i < n; ++i)
        identity[i] = i;
    if (anchors.isEmpty() || n <= 1)
        return identity;

    // One anchor per item, and only for items of the list: the result is always a reordering.
    QList<OrderAnchor> placed;
    QList<bool> anchored(n, false);
    for (const OrderAnchor &a : anchors) {
        if (a.index >= 0 && a.index < n && !anchored[a.index]) {
            anchored[a.index] = true;
            placed.append(a);
        }
    }
    QList<qsizetype> rest;
    QList<ItemTiming> restItems;
    for (qsizetype i = 0; i < n; ++i) {
        if (!anchored[i]) {
            rest.append(i);
            restItems.append(items[i]);
        }
    }
    if (rest.isEmpty())
        return identity;
    const QList<std::optional<DateTime>> inferred = inferredTimes(restItems);

    // Boundaries with a time: before item j (the end of the item before it), and the end of the list.
    struct Candidate
    {
        qsizetype slot;
        int minute;
    };
    QList<Candidate> candidates;
    // The first of the rest has no end before it, so it offers a boundary only when it came with
    // an inferred time.
    for (qsizetype j = 0; j < rest.size(); ++j)
        if (inferred[j] && !excluded(j, rest[j]))
            candidates.append({j, minuteOfDay(*inferred[j])});
    const ItemTiming &last = restItems.last();
    if (const std::optional<DateTime> lastTime = last.start ? last.start : inferred.last()) {
        int minute = minuteOfDay(*lastTime);
        // Minutes are added without wrapping at midnight, so a last item at 23:30 that takes 60
        // minutes puts the end at 1410 + 60 = 1470. This end boundary is not put to `excluded`.
        if (last.taken)
            minute += int(std::chrono::duration_cast<std::chrono::minutes>(*last.taken).count());
        candidates.append({rest.size(), minute});
    }
    // Without a timed boundary there is nothing to measure against, and the first() calls below
    // need at least one candidate.
    if (candidates.isEmpty())
        return identity;
    int latest = candidates.first().minute;
    for (const Candidate &c : candidates)
        latest = std::max(latest, c.minute);

    // Sorting first lets anchors that share a slot be appended in time order, with the index
    // deciding equal minutes.
    std::stable_sort(placed.begin(), placed.end(), [](const OrderAnchor &a, const OrderAnchor &b) {
        return a.minute != b.minute ? a.minute < b.minute : a.index < b.index;
    });
    QHash<qsizetype, QList<qsizetype>> slotItems;
    QList<qsizetype> slotOrder;
    for (const OrderAnchor &a : placed) {
        qsizetype slot = rest.size();
        // With A at 08:00 and B at 09:00, each 30 minutes long, the boundaries are 510 before B
        // and 570 at the end. An anchor at 540 is 30 away from both and takes 510, so it lands
        // before B; one at 600 is past the latest and goes to the end.
        if (a.minute <= latest) {
            const Candidate *best = &candidates.first();
            for (const Candidate &c : candidates) {
                const int d = std::abs(c.minute - a.minute);
                const int bestD = std::abs(best->minute - a.minute);
                if (d < bestD || (d == bestD && c.minute < best->minute))
                    best = &c;
            }
            slot = best->slot;
        }
        if (!slotItems.contains(slot))
            slotOrder.append(slot);
        slotItems[slot].append(a.index);
    }

    QList<qsizetype> out;
    out.reserve(n);
    QSet<qsizetype> written;
    // A slot without anchors yields an empty list from value(), which, unlike operator[], adds no
    // entry to the hash. `written` keeps a slot's items from being output twice.
    const auto writeSlot = [&](qsizetype slot) {
        if (written.contains(slot))
            return;
        written.insert(slot);
        out.append(slotItems.value(slot));
    };
    for (qsizetype l = 0; l < rest.size(); ++l) {
        writeSlot(l);
        out.append(rest[l]);
    }
    writeSlot(rest.size());
    for (qsizetype slot : slotOrder)
        writeSlot(slot);
    return out;
}

QList<qsizetype> mergeFixedAndAboutOrder(const OrderExclusion &excluded, const QList<TaskWrapper> &items,
                                         const QList<OrderAnchor> &anchors)
{
    QList<ItemTiming> timings;
    timings.reserve(items.size());
    for (const TaskWrapper &item : items)
        timings.append(itemTiming(item));
    return mergeTimedOrder(timings, anchors,
                           [&](qsizetype position, qsizetype index) { return excluded(position, items[index]); });
}

QList<TaskWrapper> placeTimedIndependentTasks(const QList<TaskWrapper> &items)
{
    if (items.size() <= 1)
        return items;
    QList<OrderAnchor> anchors;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TaskWrapper &w = items[i];
        if (!w.isPTask() && !w.planKey() && !w.hasParent())
            if (const std::optional<DateTime> start = w.startTime())
                anchors.append({i, minuteOfDay(*start)});
    }
    if (anchors.isEmpty())
        return items;
    // Sub-items may not serve as reference points here, and the test above already keeps them from
    // being anchors.
    const QList<qsizetype> order =
        mergeFixedAndAboutOrder([](qsizetype, const TaskWrapper &w) { return w.hasParent(); }, items, anchors);
    QList<TaskWrapper> out;
    out.reserve(items.size());
    for (qsizetype i : order)
        out.append(items[i]);
    return out;
}

} // namespace zmk
