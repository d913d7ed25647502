/*
 * Tests the wrapper that lets a PTask with its plan and an ordinary task be handled as one kind of
 * list item, and the functions that order and time such lists. The first tests cover the
 * accessors, copying and equality of single items. The later ones pass whole lists through the
 * inference of start times and through two ways of placing items at time boundaries. A boundary's
 * time is the end of what comes before it, so durations and list order together decide the
 * results.
 */
#include "day_fixtures.h"
#include "model/date_helpers.h"
#include "plan/task_wrapper.h"
#include "print.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

TaskWrapper withSubs(const TaskOf &item, QList<TaskWrapper> subs)
{
    return item.wrap().copyWithSubs(std::move(subs));
}

// The id and the 09:00 start are fixed, so two calls with equal arguments give equal values, which
// the equality and hash checks rely on.
PTask pTaskOf(const char *content, uint8_t planId)
{
    PTask p;
    p.uuid = idOf(40);
    p.planPk = idOf(planId);
    p.content = QString::fromUtf8(content);
    p.startTime = at(9);
    return p;
}

// Turns the inferred times into short texts, with "-" for an item that has none, so a whole list
// can be compared at once.
QStringList inferred(const QList<TaskWrapper> &items)
{
    QStringList out;
    for (const TaskWrapper &w : items)
        out << (w.inferTime() ? formatHourMinute(*w.inferTime()) : QStringLiteral("-"));
    return out;
}

} // namespace

TEST(TaskWrapper, VariantsAndTheirAccessors)
{
    Plan plan = planWithAt(7, "09:00");
    plan.model.style = StyleModel();
    plan.model.style->showInBanner = true;
    PTask proposed = pTaskOf("proposed", 7);
    // An abandoned PTask has to count as removed.
    proposed.abandoned = true;
    proposed.link = LinkModel{idOf(8), std::nullopt, std::nullopt};
    const TaskWrapper p = TaskWrapper::pTask(3, proposed, plan);
    const TaskWrapper t = TaskOf("own").id(41).plan(9).start(10).takes(5).wrap();

    EXPECT_TRUE(p.isPTask());
    EXPECT_EQ(p.planKey(), idOf(7));
    EXPECT_EQ(p.parentId(), idOf(8));
    EXPECT_EQ(p.startTime(), at(9));
    // A PTask takes its style, and with it the banner setting, from its plan.
    EXPECT_EQ(p.style(), plan.model.style);
    EXPECT_TRUE(p.showsInBanner());
    EXPECT_TRUE(p.removed());
    EXPECT_EQ(p.uuid(), idOf(40));
    EXPECT_EQ(p.content(), QStringLiteral("proposed"));

    EXPECT_FALSE(t.isPTask());
    EXPECT_EQ(t.planKey(), idOf(9));
    EXPECT_EQ(t.parentId(), std::nullopt);
    EXPECT_FALSE(t.removed());
    EXPECT_EQ(t.style()->timeTaken, minutes(5));
    EXPECT_EQ(t.uuid(), idOf(41));
    // Reading the id of an item that has none throws instead of returning a zero id.
    EXPECT_EQ(zmk::test::errorOf<StateError>([] { TaskOf("no id").wrap().uuid(); }),
              QStringLiteral("The item has no uuid yet"));

    // The zero id is no plan and no parent.
    Task zero = TaskOf("zero");
    zero.planPk = Uuid();
    zero.link.parentId = Uuid();
    EXPECT_EQ(TaskWrapper::task(0, zero).planKey(), std::nullopt);
    EXPECT_FALSE(TaskWrapper::task(0, zero).hasParent());

    int seen = 0;
    // The return value tells whether the callback ran. For the plain task below it must not run,
    // so seen keeps its 3.
    EXPECT_TRUE(
        p.whenPTask([&](qint64 seq, const PTask &, const Plan &, const auto &, const auto &) { seen = int(seq); }));
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(t.whenPTask([&](auto...) { seen = -1; }));
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(p.when([](qint64, const PTask &, const Plan &, const auto &, const auto &) { return 1; },
                     [](qint64, const Task &, const auto &, const auto &) { return 2; }),
              1);
}

TEST(TaskWrapper, RecordKitAndTextForms)
{
    const TaskWrapper p = TaskWrapper::pTask(3, pTaskOf("x", 7), planWithAt(7, "09:00"));
    const TaskWrapper t = TaskOf("x").wrap();
    EXPECT_TRUE(p.toString().startsWith(QStringLiteral("TaskWrapper.pTask(seq: 3, pTask: PTask(")));
    EXPECT_TRUE(t.toString().startsWith(QStringLiteral("TaskWrapper.task(seq: 0, task: Task(")));
    EXPECT_TRUE(t.toString().endsWith(QStringLiteral(", subs: null, inferTime: null)")));
    EXPECT_EQ(p, TaskWrapper::pTask(3, pTaskOf("x", 7), planWithAt(7, "09:00")));
    EXPECT_EQ(qHash(p), qHash(TaskWrapper::pTask(3, pTaskOf("x", 7), planWithAt(7, "09:00"))));
    EXPECT_NE(p, p.copyWith([](auto &r) { r.seq = 4; }));
    // An empty list of sub-items is not the same as none, so this copy differs from its source.
    EXPECT_NE(t, t.copyWithSubs(QList<TaskWrapper>()));
    EXPECT_NE(t, t.copyWith([](auto &r) { r.inferTime = at(8); }));

    // A copy keeps its variant; sub-items and the inferred time can be cleared.
    const TaskWrapper full = p.copyWith([&](auto &r) {
        r.subs = QList<TaskWrapper>{t};
        r.inferTime = at(8);
    });
    EXPECT_TRUE(full.isPTask());
    EXPECT_EQ(full.subs()->size(), 1);
    // Clearing both members must lead back to exactly the value that full was made from.
    EXPECT_EQ(full.copyWith([](auto &r) {
        r.subs = absent;
        r.inferTime = absent;
    }),
              p);
}

TEST(TaskWrapper, TotalTimeTaken)
{
    EXPECT_EQ(TaskOf("own").takes(30).wrap().totalTimeTaken(), minutes(30));
    EXPECT_EQ(TaskOf("none").wrap().totalTimeTaken(), std::nullopt);
    EXPECT_EQ(TaskOf("zero").takes(0).wrap().totalTimeTaken(), std::nullopt);
    // Only the direct sub-items count, and only their positive times.
    const TaskWrapper nested = withSubs(TaskOf("sub").takes(0), {TaskOf("c").takes(100).wrap()});
    // Of the three sub-items a gives 10 minutes, while b and nested have no positive time of their
    // own. The 100 minutes one level below nested are not counted, so the sum is 10 and not 110.
    EXPECT_EQ(withSubs(TaskOf("parent").takes(0), {TaskOf("a").takes(10).wrap(), TaskOf("b").takes(0).wrap(), nested})
                  .totalTimeTaken(),
              minutes(10));
    // With nothing to add up the result is absent, not zero minutes.
    EXPECT_EQ(withSubs(TaskOf("empty"), {}).totalTimeTaken(), std::nullopt);
    EXPECT_EQ(withSubs(TaskOf("zeros"), {TaskOf("a").takes(0).wrap()}).totalTimeTaken(), std::nullopt);
    // A positive time of the parent's own replaces the sum and is not added to it: 5, not 15.
    EXPECT_EQ(withSubs(TaskOf("own wins").takes(5), {TaskOf("a").takes(10).wrap()}).totalTimeTaken(), minutes(5));
}

TEST(TaskWrapper, TimeOrInferred)
{
    EXPECT_EQ(TaskOf("a").start(7).wrap().copyWith([](auto &r) { r.inferTime = at(6); }).timeOrInferred(), at(7));
    EXPECT_EQ(TaskOf("a").wrap().copyWith([](auto &r) { r.inferTime = at(6); }).timeOrInferred(), at(6));
    EXPECT_EQ(TaskOf("a").wrap().timeOrInferred(), std::nullopt);
}

TEST(TaskWrapper, InferredTimesFollowTheChain)
{
    const QList<TaskWrapper> items = {TaskOf("A").start(8).takes(30).wrap(), TaskOf("B").takes(15).wrap(),
                                      TaskOf("C").wrap(), TaskOf("D").wrap()};
    // A ends at 08:00 + 30 minutes, which is B's time, and B ends 15 minutes later, which is C's.
    // C has no duration and no start of its own, so the chain breaks and D gets nothing.
    EXPECT_EQ(inferred(inferWrapperTimes(items)), QStringList({"-", "08:30", "08:45", "-"}));
    EXPECT_TRUE(inferWrapperTimes({}).isEmpty());

    // Sub-items, banner items and removed items are passed over; the chain goes on behind them.
    const QList<TaskWrapper> passed = {TaskOf("A").start(8).takes(30).wrap(), TaskOf("sub").parent(1).takes(60).wrap(),
                                       TaskOf("banner").banner().takes(60).wrap(),
                                       TaskOf("gone").deleted().takes(60).wrap(), TaskOf("B").takes(15).wrap()};
    EXPECT_EQ(inferred(inferWrapperTimes(passed)), QStringList({"-", "-", "-", "-", "08:30"}));

    // An item with its own start also gets the end before it, and its own start sets the next end.
    const QList<TaskWrapper> restart = {TaskOf("A").start(8).takes(30).wrap(), TaskOf("B").start(10).wrap(),
                                        TaskOf("C").takes(5).wrap()};
    // B has a start but no duration, so it ends where it starts and C gets 10:00. The 08:30
    // inferred for B does not override its own start.
    EXPECT_EQ(inferred(inferWrapperTimes(restart)), QStringList({"-", "08:30", "10:00"}));
}

TEST(TaskWrapper, OwnTimedTasksGoToTheNearestBoundary)
{
    // The plan ids keep these three in place. Without one, A would be a timed task of its own and
    // could be moved as well.
    const TaskOf a = TaskOf("A").plan(1).start(9).takes(60);
    const TaskOf b = TaskOf("B").plan(2).takes(60);
    const TaskOf c = TaskOf("C").plan(3);
    // Boundaries: 10:00 before B, 11:00 before C, 11:00 at the end.
    EXPECT_EQ(contents(placeTimedIndependentTasks({a.wrap(), b.wrap(), c.wrap(), TaskOf("T").start(10, 20).wrap()})),
              QStringList({"A", "T", "B", "C"}));
    // The boundary before the first item has no time: 07:00 also goes before B.
    EXPECT_EQ(contents(placeTimedIndependentTasks({a.wrap(), b.wrap(), c.wrap(), TaskOf("E").start(7).wrap()})),
              QStringList({"A", "E", "B", "C"}));
    // Sub-tasks and tasks of a plan are never placed; one item or none stays as it is.
    const QList<TaskWrapper> unplaced = {a.wrap(), TaskOf("S").parent(1).start(7).wrap(), b.wrap()};
    EXPECT_EQ(placeTimedIndependentTasks(unplaced), unplaced);
    EXPECT_EQ(contents(placeTimedIndependentTasks({TaskOf("T").start(7).wrap()})), QStringList{"T"});
}

TEST(TaskWrapper, MergeOfAnchorsTable)
{
    // Tells the merge which items to leave out as boundaries; this one leaves out none.
    const auto none = [](qsizetype, const TaskWrapper &) { return false; };
    struct Case
    {
        const char *name;
        QList<TaskWrapper> items;
        // Pairs of an item's index and the minute of the day it is drawn to, so 23 * 60 + 30
        // stands for 23:30.
        QList<OrderAnchor> anchors;
        // Indexes into items in their new order, not the items themselves.
        QList<qsizetype> expected;
    };
    // Boundaries 18:00 before Y and 18:00 at the end.
    const QList<TaskWrapper> evening = {TaskOf("late").wrap(), TaskOf("X").start(17).takes(60).wrap(),
                                        TaskOf("Y").wrap()};
    // Boundaries 09:00 before Y, 10:00 before Z and 10:00 at the end.
    const QList<TaskWrapper> morning = {TaskOf("X").start(8).takes(60).wrap(), TaskOf("Y").takes(60).wrap(),
                                        TaskOf("Z").wrap(), TaskOf("anchor").wrap()};
    // In the tie, 09:30 is 30 minutes from both 09:00 and 10:00, and the earlier boundary puts
    // item 3 before Y. If every item is anchored or no boundary has a time, there is nothing to
    // measure against and the order stays, even where the minutes alone would swap the items. With
    // equal minutes the lower index comes first, whatever the order of the anchors passed in.
    const QList<Case> cases = {
        {"later than every boundary goes to the end", evening, {{0, 23 * 60 + 30}}, {1, 2, 0}},
        {"a tie takes the earlier boundary", morning, {{3, 9 * 60 + 30}}, {0, 3, 1, 2}},
        {"no anchors", morning, {}, {0, 1, 2, 3}},
        {"every item anchored", {morning[0], morning[1]}, {{0, 600}, {1, 500}}, {0, 1}},
        {"no boundary with a time", {TaskOf("a").wrap(), TaskOf("b").wrap(), TaskOf("c").wrap()}, {{2, 60}}, {0, 1, 2}},
        {"anchors in order of minute, then index", morning, {{3, 9 * 60}, {2, 9 * 60}}, {0, 2, 3, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mergeFixedAndAboutOrder(none, c.items, c.anchors), c.expected) << c.name;

    // An excluded item is no boundary: the anchor goes to the next nearest one.
    const auto notY = [](qsizetype, const TaskWrapper &w) { return w.content() == QStringLiteral("Y"); };
    // With Y left out the 09:00 boundary is gone, so the item that went before Y in the tie above
    // now goes before Z at 10:00.
    EXPECT_EQ(mergeFixedAndAboutOrder(notY, morning, {{3, 9 * 60 + 30}}), (QList<qsizetype>{0, 1, 3, 2}));
}
