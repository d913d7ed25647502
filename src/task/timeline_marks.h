#pragma once

// The day timeline beside the day list: for every item, in list order (never reordered), how much of it
// the items listed before and after it overlap, whether it stands in the wrong order, the free time
// around it and where "now" falls on it. The rail that draws one mark lives in QML (TimelineRail.qml);
// the colours of its line come from railLineStops.

#include "model/date_time.h"
#include "model/duration.h"
#include "model/record.h"

#include <QList>
#include <optional>

namespace zmk {

class TaskWrapper;

ZMK_ENUM(TimelineConflict, none, overlap, crossing, freeTime)

// The timeline's mark of one item: how its rail's line is drawn.
struct TaskTimelineStyle
{
    // overlap / crossing: the share (0 to 1) of the item that earlier-listed items overlap, 1 also when an
    // earlier-listed item belongs after it; the line's warning colour fades from the top down to here. freeTime: the
    // size of the free time before it (0, or 1/6 to 1/2).
    double topGradientRatio = 0;
    // The same towards the later-listed items, from the bottom up.
    double bottomGradientRatio = 0;
    TimelineConflict conflict = TimelineConflict::none;
    // Where now falls along the item, 0 (top) to 1 (bottom); none when not on this item.
    std::optional<double> currentTimeRatio;
    ZMK_RECORD(TaskTimelineStyle, topGradientRatio, bottomGradientRatio, conflict, currentTimeRatio)
};

// What the timeline reads of an item.
struct TimelineItem
{
    // The item's own start time (a stored task's or a plan proposal's); none when it has none.
    std::optional<DateTime> ownStart;
    // TaskWrapper::totalTimeTaken: none when zero.
    std::optional<Duration> timeTaken;
    // A plan proposal is never done.
    bool done = false;
    ZMK_RECORD(TimelineItem, ownStart, timeTaken, done)

    static TimelineItem of(const TaskWrapper &item);
};

// Which neighbours an overlap is measured against.
enum class TimelineLook { back, forward };

// The time taken, or 1 ms when it is absent or shorter than 1 µs.
Duration timelineSpanLength(const TimelineItem &item);

// The effective start of every item: its own start, else the end of the chain of items before it (an item
// with an own start begins a chain; none while no item before it had a start).
QList<std::optional<DateTime>> timelineEffectiveStarts(const QList<TimelineItem> &items);

// One mark per item; an empty list gives an empty list. `minFreeMinutes` of 480 or more marks no free time.
QList<TaskTimelineStyle> computeTimelineMarks(const QList<TimelineItem> &items, const DateTime &now, bool showFreeTime,
                                              qint64 minFreeMinutes);
QList<TaskTimelineStyle> computeTimelineMarks(const QList<TaskWrapper> &items, const DateTime &now, bool showFreeTime,
                                              qint64 minFreeMinutes);

// The share of A that B overlaps (0 to 1), or 1 when B stands on the wrong side of A; the fallbacks stand in
// for an absent own start.
double overlapFraction(const TimelineItem &a, const TimelineItem &b, const std::optional<DateTime> &fallbackStartB,
                       const std::optional<DateTime> &fallbackStartA, TimelineLook look);
// Whether A and B really share time (B needs a positive time taken).
bool itemsOverlap(const TimelineItem &a, const TimelineItem &b, const std::optional<DateTime> &fallbackStartA,
                  const std::optional<DateTime> &fallbackStartB);
// The `now` of every item: each item running at now; else the first that starts later (at its top); else the
// last item with a start (at its bottom).
QList<std::optional<double>> nowPositions(const QList<TimelineItem> &items,
                                          const QList<std::optional<DateTime>> &effectiveStarts, const DateTime &now);

// The time of day of x (hour, minute, second, millisecond, microsecond) is earlier than y's; dates not compared.
bool isEarlier(const DateTime &x, const DateTime &y);
// x and y lie on different calendar days (each read in its own zone).
bool isDifferentDay(const DateTime &x, const DateTime &y);

// --- the rail's line ---

// The paints of the rail's line: transparent, the normal colour, the warning colour, or the normal colour
// blended onto the page background.
ZMK_ENUM(RailPaint, transparent, normal, warning, blended)

struct RailStop
{
    double position = 0;
    RailPaint paint = RailPaint::normal;
    ZMK_RECORD(RailStop, position, paint)
};

// The vertical gradient of the line of one mark, top (0) to bottom (1); a single paint gives two equal stops.
QList<RailStop> railLineStops(const TaskTimelineStyle &mark);
// The paint of the "now" dot: the warning colour when the line uses it (overlap or crossing), else blended.
RailPaint railDotPaint(const TaskTimelineStyle &mark);

} // namespace zmk
