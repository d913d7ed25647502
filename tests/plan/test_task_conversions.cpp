// Tasks made from plans ("Create Task for Today") and plans made from tasks ("Create Plan").
#include "plan/plan.h"
#include "plan/plan_copy.h"

#include "../model/record_test_helpers.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;

namespace {

// Builds a plan whose optional values are all set to recognizable ones, so a test can tell which
// of them reach the task. The ids are distinct: 1 is the plan itself, 7 its parent and 8 its
// account. The uuid and the zone are set after create, because they are not part of the arguments
// used here.
Plan planAt(std::optional<QString> at, std::optional<QString> zone)
{
    PlanCreateArgs rule;
    rule.desc = toJson(QStringLiteral("Stretch"));
    rule.at = std::move(at);
    rule.tag = {QStringLiteral("health")};
    rule.style = StyleModel().copyWith([](StyleModel &s) { s.color = 0xFF3366CC; });
    rule.assign.to = AssignTarget::machine;
    Plan plan = Plan::create(PlanModel::create(rule), {.seq = 640,
                                                       .parentId = idOf(7),
                                                       .progressId = idOf(8),
                                                       .pgReason = PgReason::planned,
                                                       .enableSync = false});
    plan.uuid = idOf(1);
    plan.timezone = std::move(zone);
    return plan;
}

} // namespace

// Sets the local zone to Berlin so that the expected times do not depend on the machine. The
// setting outlives a single test, so TearDown clears it again for those that follow.
class TaskConversions : public ::testing::Test
{
protected:
    void SetUp() override { Zone::setLocalZoneId("Europe/Berlin"); }
    void TearDown() override { Zone::setLocalZoneId({}); }
};

TEST_F(TaskConversions, APlansTaskOfADayIsMeantInThePlansZoneElseInTheGivenOne)
{
    // Late in the evening on purpose: 22:00 in Berlin is already 06:00 on March 6 in Tokyo. The
    // expected start is still 09:30 on March 5 in Tokyo, or 00:30 UTC, so the calendar date is
    // taken as written in day and not converted to the plan's zone first. In New York 09:30 is
    // 14:30 UTC on that date.
    const DateTime day = DateTime::fromCivil(Zone::named(QStringLiteral("Europe/Berlin")), 2026, 3, 5, 22, 0);
    struct Case
    {
        const char *name;
        std::optional<QString> planZone;
        std::optional<QString> givenZone;
        qint64 expectedUtcMillis;
    };
    const QList<Case> cases = {
        {"the plan's zone", QStringLiteral("Asia/Tokyo"), QStringLiteral("Europe/Berlin"),
         DateTime::fromCivil(Zone::utc(), 2026, 3, 5, 0, 30).epochMillis()},
        {"the given zone", std::nullopt, QStringLiteral("America/New_York"),
         DateTime::fromCivil(Zone::utc(), 2026, 3, 5, 14, 30).epochMillis()},
    };
    for (const Case &c : cases) {
        const Task task = planAt(QStringLiteral("09:30"), c.planZone).toTaskOn(day, c.givenZone);
        ASSERT_TRUE(task.startTime) << c.name;
        EXPECT_EQ(task.startTime->epochMillis(), c.expectedUtcMillis) << c.name;
        // The given zone helps to compute the start but is not stored in the task; a plan without
        // a zone gives a task without one.
        EXPECT_EQ(task.timezone, c.planZone) << c.name;
        EXPECT_EQ(task.date, day) << c.name;
    }

    const Task task = planAt(QStringLiteral("09:30"), std::nullopt).toTaskOn(day, std::nullopt);
    EXPECT_EQ(task.planPk, idOf(1));
    EXPECT_EQ(task.seq, 640);
    EXPECT_EQ(task.content, QStringLiteral("Stretch"));
    EXPECT_EQ(task.tag, QStringList{"health"});
    EXPECT_EQ(task.style->color, 0xFF3366CCu);
    EXPECT_EQ(task.assign.to, AssignTarget::machine);
    // The plan's account and reason, never its parent (a plan, not a task).
    EXPECT_EQ(task.link, (LinkModel{std::nullopt, idOf(8), PgReason::planned}));
    EXPECT_FALSE(task.sync.enableSync);
    // The new task has no id of its own; its tie to the plan is planPk.
    EXPECT_EQ(task.uuid, std::nullopt);
}

TEST_F(TaskConversions, APlanWithoutATimeOrWithANamedOneGivesATaskWithoutStart)
{
    const DateTime day = DateTime::fromCivil(Zone::local(), 2026, 3, 5);
    EXPECT_EQ(planAt(std::nullopt, std::nullopt).toTaskOn(day, std::nullopt).startTime, std::nullopt);
    // A named time such as sunrise is no clock time, so the start stays empty instead of being
    // estimated.
    EXPECT_EQ(planAt(QStringLiteral("sunrise"), std::nullopt).toTaskOn(day, std::nullopt).startTime, std::nullopt);
}

TEST_F(TaskConversions, APlanFromATaskDropsTheSecondsAndKeepsNoLinks)
{
    Task task = Task::create(DateTime::fromCivil(Zone::local(), 2026, 3, 5),
                             {.planPk = idOf(3),
                              .content = QStringLiteral("Run"),
                              .startTime = DateTime::fromCivil(Zone::local(), 2026, 3, 5, 7, 5, 9),
                              .timezone = QStringLiteral("Asia/Tokyo"),
                              .seq = 77,
                              .tag = {QStringLiteral("a")},
                              .parentId = idOf(4),
                              .progressId = idOf(5),
                              .enableSync = false});
    task.uuid = idOf(9);
    const Plan plan = toPlan(task);
    // The time is read in the local zone, not in the task's own: 07:05:09 in Berlin gives 07:05,
    // while the same moment in Tokyo would be 15:05. This fits the plan's empty timezone, checked
    // below.
    EXPECT_EQ(plan.model.at, QStringLiteral("07:05"));
    EXPECT_EQ(plan.model.descText(), QStringLiteral("Run"));
    EXPECT_EQ(plan.model.tag, QStringList{"a"});
    EXPECT_EQ(plan.seq, 77);
    EXPECT_FALSE(plan.sync.enableSync);
    EXPECT_TRUE(plan.uuid.isZero());
    EXPECT_EQ(plan.link, LinkModel{});
    EXPECT_EQ(plan.category, std::nullopt);
    EXPECT_EQ(plan.timezone, std::nullopt);

    // Without a start there is no time to take over, so at stays absent.
    EXPECT_EQ(toPlan(Task::create(std::nullopt, {.content = QStringLiteral("x")})).model.at, std::nullopt);
}

TEST_F(TaskConversions, ThePlanAsEditedTakesTheDraftAndItsLinks)
{
    Plan stored = planAt(QStringLiteral("09:30"), std::nullopt);
    stored.link = LinkModel{};
    stored.category = idOf(50);
    PlanModelDraftNotifier state = PlanModelDraftNotifier::fromPlan(stored);
    state.setAt(QStringLiteral("10:00"));
    state.setCategory(idOf(51));
    // A reason without an account, to show that toPlan drops it.
    state.setLink(LinkModel{std::nullopt, std::nullopt, PgReason::proposed});

    // Without a parent: the chosen category; a reason only beside an account.
    Plan edited = state.toPlan(idOf(99));
    EXPECT_EQ(edited.model.at, QStringLiteral("10:00"));
    // The category passed as an argument is ignored as long as there is no parent.
    EXPECT_EQ(edited.category, idOf(51));
    EXPECT_EQ(edited.link, LinkModel{});
    EXPECT_EQ(edited.uuid, stored.uuid);
    EXPECT_EQ(edited.seq, stored.seq);

    // With a parent: the category given, none without one.
    state.setLink(LinkModel{idOf(60), idOf(61), PgReason::proposed});
    // With a parent the roles are reversed: the argument decides, and the 51 chosen in the editor
    // is not used. Leaving the argument out therefore gives no category at all.
    EXPECT_EQ(state.toPlan(idOf(99)).category, idOf(99));
    EXPECT_EQ(state.toPlan().category, std::nullopt);
    EXPECT_EQ(state.toPlan().link, (LinkModel{idOf(60), idOf(61), PgReason::proposed}));
}
