/*
 * Works out the marks of the day timeline and the paints that draw them. Each item first gets an
 * effective start, chained from the items before it when it has none of its own. One pass then
 * compares each item with those listed before it and a second with those listed after it, each
 * reading flags it has already settled for the neighbours. The results become an overlap, crossing
 * or free-time mark, which the rail functions turn into gradient stops and a dot paint. Nothing is
 * kept between calls.
 */
#include "task/timeline_marks.h"

#include "model/date_helpers.h"
#include "plan/day_time.h"
#include "plan/task_wrapper.h"

#include <algorithm>

namespace zmk {

namespace {

constexpr Duration oneMicro{1};
constexpr qint64 longestFreeMinutes = 480;
constexpr double smallestFreeSize = 1.0 / 6.0;
constexpr double largestFreeSize = 0.5;

bool hasPositiveTime(const std::optional<Duration> &d)
{
    return d && *d >= oneMicro;
}

std::optional<DateTime> startOr(const TimelineItem &item, const std::optional<DateTime> &fallback)
{
    return item.ownStart ? item.ownStart : fallback;
}

std::optional<DateTime> endOf(const std::optional<DateTime> &start, const TimelineItem &item)
{
    if (!start)
        return std::nullopt;
    return start->add(timelineSpanLength(item));
}

// The order test of two instants on one calendar day: back, B's start lies after A's reference time of day;
// forward, B's reference lies before A's start.
double orderFraction(const DateTime &sB, const DateTime &e, const DateTime &f, const DateTime &sA, TimelineLook look)
{
    // Equal times of day are in order and give 0. Looking back from an untimed A at 10:00, a B at
    // 11:00 the same day gives 1.
    if (look == TimelineLook::back)
        return compareTimeOfDay(sB, e) > 0 && !isDifferentDay(sB, e) ? 1 : 0;
    return isEarlier(f, sA) && !isDifferentDay(f, sA) ? 1 : 0;
}

// The size of a free gap of `gapMinutes`: none below the minimum (or for no gap at all), then growing from 1/6
// at the minimum to 1/2 at eight hours.
double freeSize(qint64 gapMinutes, qint64 minMinutes)
{
    if (gapMinutes < minMinutes || gapMinutes <= 0)
        return 0;
    const double grown =
        double(std::min(gapMinutes, longestFreeMinutes) - minMinutes) / double(longestFreeMinutes - minMinutes);
    return smallestFreeSize + grown * (largestFreeSize - smallestFreeSize);
}

qint64 wholeMinutes(Duration d)
{
    // The cast drops the started minute, so a gap of 29 min 59 s counts as 29 and misses a minimum
    // of 30.
    return std::chrono::duration_cast<std::chrono::minutes>(d).count();
}

} // namespace

TimelineItem TimelineItem::of(const TaskWrapper &item)
{
    TimelineItem facts;
    facts.ownStart = item.startTime();
    facts.timeTaken = item.totalTimeTaken();
    facts.done = !item.isPTask() && item.asTask()->task.done;
    return facts;
}

Duration timelineSpanLength(const TimelineItem &item)
{
    // Never zero, because nowPositions divides by this length.
    return hasPositiveTime(item.timeTaken) ? *item.timeTaken : Duration(std::chrono::milliseconds(1));
}

QList<std::optional<DateTime>> timelineEffectiveStarts(const QList<TimelineItem> &items)
{
    QList<std::optional<DateTime>> starts;
    starts.reserve(items.size());
    // The end of the chain so far; an own start restarts it, even at an earlier time. An item at
    // 09:00 for 30 minutes, then two without a start, the first taking 45 minutes, get 09:00,
    // 09:30 and 10:15.
    std::optional<DateTime> runningEnd;
    for (const TimelineItem &item : items) {
        if (item.ownStart) {
            starts.append(item.ownStart);
            runningEnd = item.ownStart->add(timelineSpanLength(item));
        } else {
            starts.append(runningEnd);
            if (runningEnd)
                runningEnd = runningEnd->add(timelineSpanLength(item));
        }
    }
    return starts;
}

// The fallback for B comes before the one for A here, while itemsOverlap takes A's first. Both
// have the same type, so a swap would compile unnoticed.
double overlapFraction(const TimelineItem &a, const TimelineItem &b, const std::optional<DateTime> &fallbackStartB,
                       const std::optional<DateTime> &fallbackStartA, TimelineLook look)
{
    const std::optional<DateTime> sA = startOr(a, fallbackStartA);
    const std::optional<DateTime> sB = startOr(b, fallbackStartB);
    // A done A gets no share of its own, but a done B still counts against its neighbours.
    if (!sA || !sB || a.done)
        return 0;
    const bool aTimed = hasPositiveTime(a.timeTaken);
    const bool bTimed = hasPositiveTime(b.timeTaken);
    if (!aTimed && !bTimed)
        return orderFraction(*sB, *sA, *sB, *sA, look);
    // An untimed A is a single instant: inside a B of 09:00 to 10:00, 09:30 is wholly covered and
    // gives 1. At either edge of B only the order test decides.
    if (!aTimed) {
        const DateTime f = sB->add(*b.timeTaken);
        if (sB->isBefore(*sA) && f.isAfter(*sA))
            return 1;
        return orderFraction(*sB, *sA, f, *sA, look);
    }
    const DateTime e = sA->add(*a.timeTaken);
    // An untimed B covers nothing of A. At 09:30 within an A of 09:00 to 10:00 it gives 0 in both
    // directions, and it counts only beyond A's end (back) or before A's start (forward).
    if (!bTimed)
        return orderFraction(*sB, e, *sB, *sA, look);
    const DateTime l = sB->add(*b.timeTaken);
    // The shared time is measured against A's length, not B's: A 09:00 to 10:00 with B 09:45 to
    // 10:30 shares 15 of 60 minutes, 0.25.
    const qint64 overlap = std::min(e, l).epochMicros() - std::max(*sA, *sB).epochMicros();
    if (overlap > 0)
        return std::clamp(double(overlap) / double(a.timeTaken->count()), 0.0, 1.0);
    // Both are timed and share nothing, so only a wrong order is left to find. Touching counts
    // here: looking back, a B that starts exactly when A ends gives 1.
    if (look == TimelineLook::back)
        return !sB->isBefore(e) && !isDifferentDay(*sB, e) ? 1 : 0;
    return !l.isAfter(*sA) && !isDifferentDay(l, *sA) ? 1 : 0;
}

bool itemsOverlap(const TimelineItem &a, const TimelineItem &b, const std::optional<DateTime> &fallbackStartA,
                  const std::optional<DateTime> &fallbackStartB)
{
    const std::optional<DateTime> sA = startOr(a, fallbackStartA);
    const std::optional<DateTime> sB = startOr(b, fallbackStartB);
    if (!sA || !sB || !hasPositiveTime(b.timeTaken))
        return false;
    const DateTime eB = sB->add(*b.timeTaken);
    if (!hasPositiveTime(a.timeTaken))
        return sB->isBefore(*sA) && eB.isAfter(*sA);
    // Both comparisons are strict, so items that merely touch do not overlap. This is how the
    // callers tell a full overlap from a wrong order, since overlapFraction gives 1 for both.
    return sA->add(*a.timeTaken).isAfter(*sB) && sA->isBefore(eB);
}

QList<std::optional<double>> nowPositions(const QList<TimelineItem> &items,
                                          const QList<std::optional<DateTime>> &effectiveStarts, const DateTime &now)
{
    QList<std::optional<double>> positions(items.size());
    const qint64 t = now.epochMicros();
    bool any = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!effectiveStarts[i])
            continue;
        const qint64 s = effectiveStarts[i]->epochMicros();
        const qint64 span = timelineSpanLength(items[i]).count();
        // Both ends are included, so at 10:00 an item ending then gets 1 and one starting then
        // gets 0.
        if (s <= t && t <= s + span) {
            positions[i] = std::clamp(double(t - s) / double(span), 0.0, 1.0);
            any = true;
        }
    }
    if (any)
        return positions;
    // Now falls in a gap or before the first start. The first match in list order is taken, which
    // need not be the earliest in time.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (effectiveStarts[i] && effectiveStarts[i]->epochMicros() > t) {
            positions[i] = 0.0;
            return positions;
        }
    }
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (effectiveStarts[i]) {
            positions[i] = 1.0;
            break;
        }
    }
    return positions;
}

QList<TaskTimelineStyle> computeTimelineMarks(const QList<TimelineItem> &items, const DateTime &now, bool showFreeTime,
                                              qint64 minFreeMinutes)
{
    const qsizetype n = items.size();
    const QList<std::optional<DateTime>> starts = timelineEffectiveStarts(items);
    const QList<std::optional<double>> nowAt = nowPositions(items, starts, now);

    QList<double> before(n, 0), after(n, 0);
    QList<bool> crossedBefore(n, false), crossedAfter(n, false);

    // Walks from the nearest earlier-listed item upwards, keeping the largest share. Going down
    // the list means crossedBefore[l] is already final when a later item reads it.
    for (qsizetype j = 0; j < n; ++j) {
        double u = 0;
        bool crossed = false;
        for (qsizetype l = j - 1; l >= 0; --l) {
            const double v = overlapFraction(items[j], items[l], starts[l], starts[j], TimelineLook::back);
            u = std::max(u, v);
            if (v == 0)
                break;
            if (v >= 1) {
                // A full share without common time means B is in the wrong order, so the walk ends
                // with `crossed` still false.
                if (!itemsOverlap(items[j], items[l], starts[j], starts[l]))
                    break;
                crossed = true;
            }
            if (u >= 1)
                break;
            // After a partial share, a neighbour that starts earlier in the day ends the walk,
            // unless it was itself fully overlapped by an item above it; that item may reach this
            // one too.
            if (starts[l] && starts[j] && isEarlier(*starts[l], *starts[j]) && !crossedBefore[l])
                break;
        }
        before[j] = u;
        crossedBefore[j] = crossed;
    }

    // The mirror of the pass above, run from the end so that crossedAfter[l] is settled first.
    // Here a neighbour that ends later in the day ends the walk, unless it is itself fully
    // overlapped from below.
    for (qsizetype j = n - 1; j >= 0; --j) {
        double u = 0;
        bool crossed = false;
        const std::optional<DateTime> endJ = endOf(starts[j], items[j]);
        for (qsizetype l = j + 1; l < n; ++l) {
            const double v = overlapFraction(items[j], items[l], starts[l], starts[j], TimelineLook::forward);
            u = std::max(u, v);
            if (v == 0)
                break;
            if (v >= 1) {
                if (!itemsOverlap(items[j], items[l], starts[j], starts[l]))
                    break;
                crossed = true;
            }
            if (u >= 1)
                break;
            if (endJ && starts[l] && compareTimeOfDay(*endOf(starts[l], items[l]), *endJ) > 0 && !crossedAfter[l])
                break;
        }
        after[j] = u;
        crossedAfter[j] = crossed;
    }

    QList<TaskTimelineStyle> marks;
    marks.reserve(n);
    const bool freeTimeShown = showFreeTime && minFreeMinutes < longestFreeMinutes;
    for (qsizetype j = 0; j < n; ++j) {
        TaskTimelineStyle mark;
        mark.currentTimeRatio = nowAt[j];
        double freeBefore = 0, freeAfter = 0;
        // Free time is marked only on an item that is not done and has no conflict on either side.
        // An item without an effective start has no gap to measure.
        if (freeTimeShown && !items[j].done && before[j] == 0 && after[j] == 0 && starts[j]) {
            if (j > 0 && starts[j - 1])
                freeBefore =
                    freeSize(wholeMinutes(starts[j]->difference(*endOf(starts[j - 1], items[j - 1]))), minFreeMinutes);
            if (j + 1 < n && starts[j + 1])
                freeAfter =
                    freeSize(wholeMinutes(starts[j + 1]->difference(*endOf(starts[j], items[j]))), minFreeMinutes);
        }
        if (before[j] != 0 || after[j] != 0) {
            // A share below 1 is always real common time; a share of 1 is so only with the crossed
            // flag. If either side really overlaps, the mark is `overlap`, even when the other is
            // only out of order.
            const bool overlapsBefore = before[j] > 0 && (before[j] < 1 || crossedBefore[j]);
            const bool overlapsAfter = after[j] > 0 && (after[j] < 1 || crossedAfter[j]);
            mark.conflict = overlapsBefore || overlapsAfter ? TimelineConflict::overlap : TimelineConflict::crossing;
            mark.topGradientRatio = before[j];
            mark.bottomGradientRatio = after[j];
        } else if (freeBefore > 0 || freeAfter > 0) {
            mark.conflict = TimelineConflict::freeTime;
            mark.topGradientRatio = freeBefore;
            mark.bottomGradientRatio = freeAfter;
        }
        marks.append(mark);
    }
    return marks;
}

QList<TaskTimelineStyle> computeTimelineMarks(const QList<TaskWrapper> &items, const DateTime &now, bool showFreeTime,
                                              qint64 minFreeMinutes)
{
    QList<TimelineItem> facts;
    facts.reserve(items.size());
    for (const TaskWrapper &item : items)
        facts.append(TimelineItem::of(item));
    return computeTimelineMarks(facts, now, showFreeTime, minFreeMinutes);
}

bool isEarlier(const DateTime &x, const DateTime &y)
{
    return compareTimeOfDay(x, y) < 0;
}

bool isDifferentDay(const DateTime &x, const DateTime &y)
{
    return !isSameDate(x, y);
}

QList<RailStop> railLineStops(const TaskTimelineStyle &mark)
{
    const auto solid = [](RailPaint paint) { return QList<RailStop>{{0, paint}, {1, paint}}; };
    // Fades from `edge` at the ends to `body` at the given fractions.
    const auto faded = [](double top, double bottom, RailPaint edge, RailPaint body) {
        // The fades are measured inwards from each end: top 0.25 and bottom 0.5 give edge at 0,
        // body at 0.25, body at 0.5 and edge at 1.
        QList<RailStop> stops;
        if (top > 0)
            stops << RailStop{0, edge} << RailStop{top, body};
        else
            stops << RailStop{0, body};
        if (bottom > 0)
            stops << RailStop{1 - bottom, body} << RailStop{1, edge};
        else
            stops << RailStop{1, body};
        return stops;
    };
    // Has to come before the sum test: free time of 1/2 on both sides adds up to 1 and would
    // otherwise be drawn as solid warning.
    if (mark.conflict == TimelineConflict::freeTime)
        return faded(mark.topGradientRatio, mark.bottomGradientRatio, RailPaint::transparent, RailPaint::normal);
    // The two fades would meet or cross: 0.6 and 0.5 would put the stop at 0.6 ahead of one at
    // 0.5, so the whole line takes the warning paint.
    if (mark.topGradientRatio + mark.bottomGradientRatio >= 1)
        return solid(RailPaint::warning);
    if (mark.topGradientRatio != 0 || mark.bottomGradientRatio != 0)
        return faded(mark.topGradientRatio, mark.bottomGradientRatio, RailPaint::warning, RailPaint::normal);
    return solid(RailPaint::blended);
}

RailPaint railDotPaint(const TaskTimelineStyle &mark)
{
    return mark.conflict == TimelineConflict::overlap || mark.conflict == TimelineConflict::crossing
               ? RailPaint::warning
               : RailPaint::blended;
}

} // namespace zmk
