/*
 * Checks how the items of a day are marked on a timeline: overlaps, wrong order, free time between
 * neighbours and where the current time falls. A parameter table runs whole item lists through
 * computeTimelineMarks and compares the marks as short texts. Further tests take the steps one at
 * a time, from the effective starts that untimed items inherit and the overlap of two items to the
 * colour stops of the rail line. Item order matters throughout, because marks compare an item with
 * its neighbours in the list as given, not sorted by time.
 */
#include "task/timeline_marks.h"

#include "../plan/day_fixtures.h"
#include "../plan/print.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

// An item of the day at `hour:minute` (hour < 0: no own start) taking `takes` minutes (0: none).
TimelineItem item(int hour, int minute, int takes = 0, bool done = false)
{
    // Fields that are not asked for stay unset: no own start is different from midnight, and no
    // time taken is different from a known length.
    TimelineItem i;
    if (hour >= 0)
        i.ownStart = at(hour, minute);
    if (takes > 0)
        i.timeTaken = minutes(takes);
    i.done = done;
    return i;
}

// Has no own start, so its place on the timeline can come only from the items before it or from a
// fallback start.
TimelineItem untimed(int takes = 0)
{
    return item(-1, 0, takes);
}

// A mark written as "kind before after [now]".
QString text(const TaskTimelineStyle &m)
{
    // Four significant digits keep 1/6 readable as 0.1667, while whole values print as plain 0 and
    // 1.
    QString s = enumName(m.conflict) +
                QStringLiteral(" %1 %2").arg(m.topGradientRatio, 0, 'g', 4).arg(m.bottomGradientRatio, 0, 'g', 4);
    // The dot is written only when the mark has one, so an expected text without "now" also checks
    // that the item carries no dot.
    if (m.currentTimeRatio)
        s += QStringLiteral(" now %1").arg(*m.currentTimeRatio, 0, 'g', 4);
    return s;
}

QStringList texts(const QList<TaskTimelineStyle> &marks)
{
    QStringList out;
    for (const TaskTimelineStyle &m : marks)
        out << text(m);
    return out;
}

// One row of the table: a list of items, the settings it is marked with and a text for each
// resulting mark.
struct MarksCase
{
    const char *name;
    // In list order, which may go against the clock; that is what the crossing case relies on.
    QList<TimelineItem> items;
    // Places the dot on one timed item. At 10:15 an item from 10:00 to 10:30 gets 0.5. Before
    // everything the first later item gets 0, at its top, and after everything the last timed item
    // gets 1, at its bottom. A list without any start gets no dot.
    DateTime now;
    bool showFreeTime;
    // In minutes, and the limit itself counts: with 30, a gap from 10:00 to 10:30 is free time and
    // one to 10:29 is not. The smallest gap is drawn as 1/6 and one of eight hours or more as 1/2,
    // so a nine hour gap also gives 0.5. A minimum of 480 leaves no room between the two ends and
    // turns free time off.
    qint64 minFree;
    // The first number belongs to the side facing the item before, the second to the side facing
    // the item after. For 09:00-10:00 followed by 09:30-10:30, 30 of 60 minutes are shared, so the
    // first item gets 0.5 after it and the second 0.5 before it. Two items in the wrong order get
    // a full 1 on the sides that face each other.
    QStringList expected;
};

// Before and after every item of the test day.
const DateTime early = DateTime::fromCivil(dayZone(), 2024, 3, 5, 5, 0);
const DateTime late = DateTime::fromCivil(dayZone(), 2024, 3, 5, 23, 0);

} // namespace

class TimelineMarksTable : public ::testing::TestWithParam<MarksCase>
{
};

TEST_P(TimelineMarksTable, Marks)
{
    const MarksCase &c = GetParam();
    // The case name is streamed along, so a failure tells which row of the table it came from.
    EXPECT_EQ(texts(computeTimelineMarks(c.items, c.now, c.showFreeTime, c.minFree)), c.expected) << c.name;
}

// 1/6 is 0.1667 and 1/2 is 0.5 at four digits.
INSTANTIATE_TEST_SUITE_P(
    Edges, TimelineMarksTable,
    ::testing::Values(MarksCase{"no items", {}, early, true, 30, {}},
                      MarksCase{"items without any time: no starts, no dot",
                                {untimed(), untimed(30)},
                                early,
                                true,
                                30,
                                {"none 0 0", "none 0 0"}},
                      MarksCase{"09:00 for 60 min, then 09:30 for 60 min",
                                {item(9, 0, 60), item(9, 30, 60)},
                                late,
                                false,
                                30,
                                {"overlap 0 0.5", "overlap 0.5 0 now 1"}},
                      MarksCase{"10:00 listed before 09:00, neither with time taken",
                                {item(10, 0), item(9, 0)},
                                late,
                                false,
                                30,
                                {"crossing 0 1", "crossing 1 0 now 1"}},
                      MarksCase{"30 min inferred at 11:00 after 09:00-11:00, next at 12:00",
                                {item(9, 0, 120), untimed(30), item(12, 0)},
                                late,
                                true,
                                30,
                                {"none 0 0", "freeTime 0 0.1667", "freeTime 0.1667 0 now 1"}},
                      MarksCase{"eight hours of free time or more is the largest",
                                {item(6, 0, 60), item(16, 0, 30)},
                                early,
                                true,
                                30,
                                {"freeTime 0 0.5 now 0", "freeTime 0.5 0"}},
                      MarksCase{"a gap just below the minimum is no free time",
                                {item(9, 0, 60), item(10, 29, 30)},
                                early,
                                true,
                                30,
                                {"none 0 0 now 0", "none 0 0"}},
                      MarksCase{"a gap of the minimum is the smallest free time",
                                {item(9, 0, 60), item(10, 30, 30)},
                                early,
                                true,
                                30,
                                {"freeTime 0 0.1667 now 0", "freeTime 0.1667 0"}},
                      MarksCase{"no free time when it is not shown, or when the minimum is eight hours",
                                {item(6, 0, 60), item(16, 0, 30)},
                                early,
                                true,
                                480,
                                {"none 0 0 now 0", "none 0 0"}},
                      MarksCase{"a done item keeps no overlap of its own; its neighbour still overlaps it",
                                {item(9, 0, 60, true), item(9, 30, 60)},
                                late,
                                true,
                                30,
                                {"none 0 0", "overlap 0.5 0 now 1"}},
                      MarksCase{"now inside an item", {item(10, 0, 30)}, at(10, 15), true, 30, {"none 0 0 now 0.5"}},
                      MarksCase{"now before every item: the first later item at its top",
                                {untimed(), item(9, 0, 30), item(11, 0, 30)},
                                at(8, 0),
                                false,
                                30,
                                {"none 0 0", "none 0 0 now 0", "none 0 0"}},
                      MarksCase{"now after the last item: the last timed item at its bottom",
                                {item(9, 0, 30), item(11, 0, 30), untimed()},
                                late,
                                false,
                                30,
                                {"none 0 0", "none 0 0", "none 0 0 now 1"}}));

TEST(TimelineMarks, EffectiveStartsFollowTheChainOfTheItemsBefore)
{
    // The chain runs like this: 09:00 plus 60 minutes puts the third item at 10:00, its 30 minutes
    // put the fourth at 10:30, and the own start of 08:00 then resets it for the last. The leading
    // item has a length but no start to count from, so it stays empty.
    const QList<std::optional<DateTime>> starts =
        timelineEffectiveStarts({untimed(10), item(9, 0, 60), untimed(30), untimed(), item(8, 0), untimed(15)});
    // Stops the test on a wrong size, since the lines below index the list and would read past its
    // end.
    ASSERT_EQ(starts.size(), 6);
    EXPECT_EQ(starts[0], std::nullopt) << "nothing before it had a start";
    EXPECT_EQ(starts[1], at(9, 0));
    EXPECT_EQ(starts[2], at(10, 0));
    EXPECT_EQ(starts[3], at(10, 30));
    EXPECT_EQ(starts[4], at(8, 0)) << "an own start begins a new chain";
    EXPECT_EQ(*starts[5], at(8, 0).add(std::chrono::milliseconds(1))) << "an item without time taken spans 1 ms";
}

TEST(TimelineMarks, ItemsOnAnotherCalendarDayGetNoOrderMarks)
{
    // 23:00 followed by 00:30: by time of day the second belongs first, but it lies on the next day.
    TimelineItem evening = item(23, 0);
    // Built by hand because item places its start on the test day, and this one has to lie a day
    // later.
    TimelineItem afterMidnight;
    afterMidnight.ownStart = at(0, 30).addDays(1);
    // The dot sits on the first item because the time passed in lies before both of them.
    EXPECT_EQ(texts(computeTimelineMarks({evening, afterMidnight}, early, false, 30)),
              (QStringList{"none 0 0 now 0", "none 0 0"}));
    // The same times on one day stand in the wrong order.
    EXPECT_EQ(texts(computeTimelineMarks({evening, item(0, 30)}, early, false, 30)),
              (QStringList{"crossing 0 1 now 0", "crossing 1 0"}));
    // Zones across midnight: 08:00 in Tokyo on 6 March is 23:00 UTC on 5 March, a time of day after 22:00 UTC
    // on 5 March but on another calendar day in its own zone.
    TimelineItem utcEvening;
    utcEvening.ownStart = DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 22, 0);
    TimelineItem tokyoMorning;
    tokyoMorning.ownStart = DateTime::fromCivil(dayZone(), 2024, 3, 6, 8, 0);
    // Asked from either side, a neighbour on another calendar day gives 0 and never a wrong order.
    EXPECT_EQ(overlapFraction(utcEvening, tokyoMorning, std::nullopt, std::nullopt, TimelineLook::forward), 0);
    EXPECT_EQ(overlapFraction(tokyoMorning, utcEvening, std::nullopt, std::nullopt, TimelineLook::back), 0);
}

// The result is the share of the first item, A, that B covers. The two optional times are fallback
// starts for A and B, and the look says whether B is listed after A (forward) or before it (back).
// Items that merely touch still give 1 when their list order contradicts their times.
TEST(TimelineMarks, OverlapFractionCases)
{
    // A without time taken lying inside B.
    EXPECT_EQ(overlapFraction(item(9, 30), item(9, 0, 60), std::nullopt, std::nullopt, TimelineLook::back), 1);
    // A of 60 min half covered by B.
    EXPECT_DOUBLE_EQ(
        overlapFraction(item(9, 0, 60), item(9, 30, 60), std::nullopt, std::nullopt, TimelineLook::forward), 0.5);
    // An earlier-listed B that starts when A ends belongs after A.
    EXPECT_EQ(overlapFraction(item(9, 0, 60), item(10, 0, 30), std::nullopt, std::nullopt, TimelineLook::back), 1);
    // A later-listed B that ends when A starts belongs before A.
    EXPECT_EQ(overlapFraction(item(10, 0, 60), item(9, 0, 60), std::nullopt, std::nullopt, TimelineLook::forward), 1);
    // Fallback starts stand in for absent own starts; none at all gives 0.
    EXPECT_DOUBLE_EQ(overlapFraction(untimed(60), untimed(60), at(9, 30), at(9, 0), TimelineLook::forward), 0.5);
    // B has a start, but A has neither an own one nor a fallback, so there is nothing to compare
    // and the answer is 0.
    EXPECT_EQ(overlapFraction(untimed(60), item(9, 0, 60), std::nullopt, std::nullopt, TimelineLook::back), 0);
    // A done item overlaps nothing.
    EXPECT_EQ(overlapFraction(item(9, 0, 60, true), item(9, 30, 60), std::nullopt, std::nullopt, TimelineLook::forward),
              0);

    // The test is not symmetric: A may be a mere point in time, as here 09:30 inside 09:00-10:00,
    // while B has to have a length.
    EXPECT_TRUE(itemsOverlap(item(9, 30), item(9, 0, 60), std::nullopt, std::nullopt));
    EXPECT_FALSE(itemsOverlap(item(9, 0, 60), item(9, 30), std::nullopt, std::nullopt)) << "B needs a time taken";
    // Touching is not overlapping: A ends at 10:00, exactly where B starts. One minute more, in
    // the next line, makes it an overlap.
    EXPECT_FALSE(itemsOverlap(item(9, 0, 60), item(10, 0, 60), std::nullopt, std::nullopt));
    EXPECT_TRUE(itemsOverlap(item(9, 0, 61), item(10, 0, 60), std::nullopt, std::nullopt));
}

TEST(TimelineMarks, TimeOfDayAndDayHelpers)
{
    // The second time lies four years earlier as an instant, yet 08:00 still counts as earlier
    // than 09:00: the date is left out of the comparison.
    EXPECT_TRUE(isEarlier(at(8, 0), DateTime::fromCivil(dayZone(), 2020, 1, 1, 9, 0)));
    // Equal times are not earlier, so two items at the same time are not taken to be in the wrong
    // order by this check.
    EXPECT_FALSE(isEarlier(at(9, 0), at(9, 0)));
    // The comparison goes down to single microseconds and does not stop at the minute.
    EXPECT_TRUE(isEarlier(at(9, 0), at(9, 0).add(std::chrono::microseconds(1))));
    EXPECT_FALSE(isDifferentDay(at(0, 0), at(23, 59)));
    EXPECT_TRUE(isDifferentDay(at(0, 0), at(0, 0).addDays(1)));
}

TEST(TimelineMarks, RailLineStops)
{
    using P = RailPaint;
    // Writes each stop as its position and paint. The style is built without a current time,
    // because the line does not need one here.
    const auto stops = [](TimelineConflict kind, double before, double after) {
        QStringList out;
        for (const RailStop &s : railLineStops(TaskTimelineStyle{before, after, kind, std::nullopt}))
            out << QStringLiteral("%1 %2").arg(s.position).arg(enumName(s.paint));
        return out;
    };
    EXPECT_EQ(stops(TimelineConflict::none, 0, 0), (QStringList{"0 blended", "1 blended"}));
    // A crossing warns along the whole line, whatever its two ratios are in this case.
    EXPECT_EQ(stops(TimelineConflict::crossing, 1, 0), (QStringList{"0 warning", "1 warning"}));
    // The two overlaps of 0.5 meet in the middle and leave no normal stretch, so the line is
    // reduced to two warning stops.
    EXPECT_EQ(stops(TimelineConflict::overlap, 0.5, 0.5), (QStringList{"0 warning", "1 warning"}));
    // The warning at the top ends at the ratio itself, 0.25, and the rest is normal.
    EXPECT_EQ(stops(TimelineConflict::overlap, 0.25, 0), (QStringList{"0 warning", "0.25 normal", "1 normal"}));
    // A ratio for the lower side is measured from the bottom, so its stop lies at 1 minus the
    // ratio.
    EXPECT_EQ(stops(TimelineConflict::overlap, 0, 0.5), (QStringList{"0 normal", "0.5 normal", "1 warning"}));
    // Both sides at once: the upper stop is at 0.5 and the lower at 1 - 0.25 = 0.75. Free time
    // fades to transparent at the ends instead of warning.
    EXPECT_EQ(stops(TimelineConflict::freeTime, 0.5, 0.25),
              (QStringList{"0 transparent", "0.5 normal", "0.75 normal", "1 transparent"}));
    // Free time does not colour the dot, whereas a crossing gives it the warning paint.
    EXPECT_EQ(railDotPaint(TaskTimelineStyle{0, 0, TimelineConflict::freeTime, 0.5}), P::blended);
    EXPECT_EQ(railDotPaint(TaskTimelineStyle{1, 0, TimelineConflict::crossing, 0.5}), P::warning);
}

TEST(TimelineMarks, FromDayItems)
{
    // The same times as the table's overlap case, this time as wrapped tasks, so the marks must
    // come out equal if start and time taken are read from them correctly.
    const QList<TaskWrapper> items = {TaskOf("a").id(1).start(9).takes(60).wrap(),
                                      TaskOf("b").id(2).start(9, 30).takes(60).wrap()};
    EXPECT_EQ(texts(computeTimelineMarks(items, late, true, 30)),
              (QStringList{"overlap 0 0.5", "overlap 0.5 0 now 1"}));
}

TEST(TimelineMarks, TheStyleOfAnItemReadsAsItsFourFields)
{
    const TaskTimelineStyle style{0.5, 0, TimelineConflict::overlap, 1.0};
    // Whole numbers keep one decimal, as in 0.0 and 1.0, and the conflict is written with its type
    // name in front.
    EXPECT_EQ(style.toString(), QStringLiteral("TaskTimelineStyle(topGradientRatio: 0.5, bottomGradientRatio: 0.0, "
                                               "conflict: TimelineConflict.overlap, currentTimeRatio: 1.0)"));
    // A default style has no conflict and zero ratios, and its absent current time is written as
    // null.
    EXPECT_EQ(TaskTimelineStyle().toString(),
              QStringLiteral("TaskTimelineStyle(topGradientRatio: 0.0, bottomGradientRatio: 0.0, "
                             "conflict: TimelineConflict.none, currentTimeRatio: null)"));
    // Hashes a second, separately built object with the same fields: equal values must hash alike,
    // or QHash and QSet could not find them.
    EXPECT_EQ(qHash(style), qHash(TaskTimelineStyle{0.5, 0, TimelineConflict::overlap, 1.0}));
}
