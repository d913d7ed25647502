/*
 * Checks the functions that put a day's tasks in order, by comparing the contents of the returned
 * list with the expected sequence. Tasks are ordered by time, by "after" and "before" relations to
 * tags, by nearness to an "about" time, and with banners first; nesting of sub-tasks is tested by
 * itself. Relations and "about" times come from the plans, matched to tasks by plan id. The last
 * test chains four steps, each working on the order that the one before left.
 */
#include "day_fixtures.h"
#include "plan/day_order.h"
#include "print.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

// The same zone as dayZone() in the fixtures, so that "about 12:00" in a plan and times built with
// at() lie on one clock.
const std::optional<QString> kZone = QStringLiteral("Asia/Tokyo");

} // namespace

TEST(DayOrder, SubTasksFollowTheirParent)
{
    // parent() names the parent's plan id: parent 1 means P, whose plan is 1. No task here has
    // plan 9, so the orphan counts as a top task and keeps its place.
    const QList<Task> tasks = {TaskOf("child of P").plan(2).parent(1), TaskOf("Q").plan(3), TaskOf("P").plan(1),
                               TaskOf("grandchild").plan(4).parent(2), TaskOf("orphan").plan(5).parent(9)};
    EXPECT_EQ(contents(nestSubTasks(tasks)), QStringList({"Q", "P", "child of P", "grandchild", "orphan"}));
    EXPECT_TRUE(nestSubTasks({}).isEmpty());

    // Parents in a loop come last, each visited once.
    const QList<Task> loop = {TaskOf("L1").plan(1).parent(2), TaskOf("L2").plan(2).parent(1), TaskOf("R").plan(3)};
    EXPECT_EQ(contents(nestSubTasks(loop)), QStringList({"R", "L1", "L2"}));
}

TEST(DayOrder, SortByTimeKeepsUntimedTasksWithTheTimedOneBefore)
{
    // U2 travels with T1, the timed task it stands behind, and so ends up last. U1 has no timed
    // task before it and stays in front.
    const QList<Task> tasks = {TaskOf("U1"), TaskOf("T1").start(10), TaskOf("U2"), TaskOf("T2").start(8)};
    EXPECT_EQ(contents(sortTasksByTime(tasks)), QStringList({"U1", "T2", "T1", "U2"}));

    // A child plan's task without time follows its parent's task wherever the parent's time puts it; equal
    // times keep their order.
    const QList<Task> family = {TaskOf("P").plan(1).start(10), TaskOf("Q").plan(2).start(9),
                                TaskOf("C").plan(3).parent(1), TaskOf("R").plan(4).start(9)};
    // C stands behind Q in the given list but goes with its parent P to 10:00.
    EXPECT_EQ(contents(sortTasksByTime(family)), QStringList({"Q", "R", "P", "C"}));

    // Times are compared as instants, whatever zone they are seen in.
    Task utc = TaskOf("utc 01:30");
    utc.startTime = DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 1, 30); // 10:30 in Tokyo
    EXPECT_EQ(contents(sortTasksByTime({utc, TaskOf("10:00").start(10)})), QStringList({"10:00", "utc 01:30"}));
}

TEST(DayOrder, DependenciesTable)
{
    struct Case
    {
        const char *name;
        QList<Task> tasks;
        QList<Plan> plans;
        QStringList expected;
    };
    // The plan id links a task to its relation, and a tag names the anchor. In the loop, A waits
    // for B, and B's wait for A is dropped, so B comes first. With two carriers of x, T0 goes
    // behind T2 and not T5. A task that is itself the first carrier of its tag has nothing to wait
    // for. "AFTER_k" shows that case and an underscore make no difference.
    const QList<Case> cases = {
        {"after and before one tag",
         {TaskOf("B").plan(2), TaskOf("C").plan(3), TaskOf("A").plan(1).tags({"breakfast"})},
         {planWithAt(2, "after breakfast"), planWithAt(3, "before breakfast")},
         {"C", "A", "B"}},
        {"an unknown tag keeps its place",
         {TaskOf("X"), TaskOf("L").plan(1), TaskOf("Y")},
         {planWithAt(1, "after lunch")},
         {"X", "L", "Y"}},
        {"the first carrier of a tag is the anchor",
         {TaskOf("T0").plan(1), TaskOf("T1"), TaskOf("T2").tags({"x"}), TaskOf("T3"), TaskOf("T4"),
          TaskOf("T5").tags({"x"})},
         {planWithAt(1, "after x")},
         {"T1", "T2", "T0", "T3", "T4", "T5"}},
        {"a loop is broken at the node that closes it",
         {TaskOf("A").plan(1).tags({"a"}), TaskOf("B").plan(2).tags({"b"})},
         {planWithAt(1, "after b"), planWithAt(2, "after a")},
         {"B", "A"}},
        {"a task after its own tag stays in index order",
         {TaskOf("Y").tags({"y"}), TaskOf("A").plan(1).tags({"x"}), TaskOf("C").tags({"x"})},
         {planWithAt(1, "after x")},
         {"Y", "A", "C"}},
        {"several after one anchor keep their order",
         {TaskOf("D1").plan(1), TaskOf("D2").plan(2), TaskOf("K").tags({"k"}), TaskOf("E").plan(3)},
         {planWithAt(1, "after k"), planWithAt(2, "AFTER_k"), planWithAt(3, "before k")},
         {"E", "K", "D1", "D2"}},
        {"a chain of relations",
         {TaskOf("3").plan(3).tags({"c"}), TaskOf("2").plan(2).tags({"b"}), TaskOf("1").tags({"a"})},
         {planWithAt(3, "after b"), planWithAt(2, "after a")},
         {"1", "2", "3"}},
        {"a clock time is no relation",
         {TaskOf("A").plan(1), TaskOf("B").tags({"x"})},
         {planWithAt(1, "07:00")},
         {"A", "B"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(contents(orderTasksByDependencies(c.tasks, c.plans)), c.expected) << c.name;
    EXPECT_TRUE(orderTasksByDependencies({}, {planWithAt(1, "after x")}).isEmpty());
}

TEST(DayOrder, AboutTimedTasksGoToTheNearestBoundary)
{
    const DateTime day = at(0);
    // Boundaries: 09:00 before Y, 11:30 before Z, 13:00 at the end.
    const Task x = TaskOf("X").start(8).takes(60);
    // Y and Z have no start, so they run on from X, which ends at 09:00: 150 minutes lead to 11:30
    // and 90 more to 13:00.
    const Task y = TaskOf("Y").takes(150);
    const Task z = TaskOf("Z").plan(2).takes(90);
    const Task m = TaskOf("M").plan(1);
    const QList<Plan> plans = {planWithAt(1, "about 12:00"), planWithAt(2, "07:00")};
    // 12:00 is 30 minutes from the boundary before Z, 60 from the end and 180 from the one before
    // Y.
    EXPECT_EQ(contents(placeAboutTimedTasks(day, {m, x, y, z}, plans, std::nullopt, kZone)),
              QStringList({"X", "Y", "M", "Z"}));

    // A task placed after another is no boundary: the end is nearest then.
    const QList<Plan> zAfter = {planWithAt(1, "about 12:00"), planWithAt(2, "after y")};
    EXPECT_EQ(contents(placeAboutTimedTasks(day, {m, x, y, z}, zAfter, std::nullopt, kZone)),
              QStringList({"X", "Y", "Z", "M"}));

    // The named times of the day's tables count too.
    const QList<Plan> dusk = {planWithAt(1, "about sunset"), planWithAt(2, "07:00")};
    // 09:10 is 10 minutes from the boundary at 09:00, so M goes before Y.
    EXPECT_EQ(contents(placeAboutTimedTasks(day, {m, x, y, z}, dusk, js(R"({"sunset":"09:10"})"), kZone)),
              QStringList({"X", "M", "Y", "Z"}));

    // No plans, or no "about" time: nothing moves.
    EXPECT_EQ(contents(placeAboutTimedTasks(day, {m, x, y, z}, {}, std::nullopt, kZone)),
              QStringList({"M", "X", "Y", "Z"}));
    EXPECT_EQ(contents(placeAboutTimedTasks(day, {m, x}, {planWithAt(1, "12:00")}, std::nullopt, kZone)),
              QStringList({"M", "X"}));
}

TEST(DayOrder, BannerTasksFirst)
{
    // Both groups keep their own order: B before D, a before c.
    EXPECT_EQ(contents(bannerTasksFirst({TaskOf("a"), TaskOf("B").banner(), TaskOf("c"), TaskOf("D").banner()})),
              QStringList({"B", "D", "a", "c"}));
    EXPECT_TRUE(bannerTasksFirst({}).isEmpty());
}

TEST(DayOrder, TheFourStepsOnlyReorder)
{
    const QList<Task> tasks = {TaskOf("lunch").plan(1).start(12).takes(45).tags({"lunch"}),
                               TaskOf("walk").plan(2).takes(20),
                               TaskOf("news").plan(3).start(6).banner(),
                               TaskOf("tea").plan(4).takes(10),
                               TaskOf("wake").plan(5).start(7).takes(30),
                               TaskOf("stretch").plan(6).parent(5).takes(5)};
    const QList<Plan> plans = {planWithAt(1, "12:00"),       planWithAt(2, "after lunch"), planWithAt(3, "06:00"),
                               planWithAt(4, "about 08:00"), planWithAt(5, "07:00"),       planWithAt(6, "")};
    // tea and walk have neither time nor parent, so they follow the timed task given before them,
    // news and lunch. stretch follows its parent wake.
    QList<Task> out = sortTasksByTime(tasks);
    EXPECT_EQ(contents(out), QStringList({"news", "tea", "wake", "stretch", "lunch", "walk"}));
    out = orderTasksByDependencies(out, plans);
    EXPECT_EQ(contents(out), QStringList({"news", "tea", "wake", "stretch", "lunch", "walk"}));
    // wake ends at 07:30 and stretch at 07:35, 25 minutes short of 08:00, so tea moves from behind
    // news to behind stretch.
    out = placeAboutTimedTasks(at(0), out, plans, std::nullopt, kZone);
    EXPECT_EQ(contents(out), QStringList({"news", "wake", "stretch", "tea", "lunch", "walk"}));
    out = bannerTasksFirst(out);
    EXPECT_EQ(contents(out), QStringList({"news", "wake", "stretch", "tea", "lunch", "walk"}));
    // Sorted copies are equal just when no task was lost, added or doubled on the way.
    QStringList sorted = contents(out);
    QStringList given = contents(tasks);
    sorted.sort();
    given.sort();
    EXPECT_EQ(sorted, given);
}
