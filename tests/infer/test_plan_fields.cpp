// The plan members the engine reads (off, except, match, max_count, the one-time "on" dates) and what
// they write into the states' diff and need_del over a request of several days.

#include "engine_helpers.h"

#include <gtest/gtest.h>

namespace zmk::infer::test {
namespace {

// Builds request texts from small plan fragments, runs them through requestOf and inferReply, and
// checks the states that come back day by day. Most tests take the path from plan and body to
// merged, which turns the reply into a table indexed by day and then by plan; a few read the
// reply's JSON directly or call the engine without a request. The text is joined without escaping,
// so plans must be comma-separated JSON objects, and zone a complete JSON value with its own
// quotes, which lets a caller pass null.
std::string body(const std::string &plans, const std::string &start, int days,
                 const std::string &zone = "\"Asia/Shanghai\"")
{
    return R"({"version":"jsonv1","plans":[)" + plans + R"(],"refer":{},"range":{"start_from":")" + start +
           R"(","last_for_days":)" + std::to_string(days) + R"(},"timezone":)" + zone +
           R"(,"location":null,"with_states":true,"assemble_tasks":false,"depict_tasks":false,"with_table":true})";
}

// Left without its closing brace so that plan() can append members before closing the object.
const char *kDaily = R"({"trigger":[{"pattern":"DateRP","every":"day"}],"at":null,"off":false)";

// The extra text is one or more JSON members without a leading comma; the comma is added only when
// there is something to append, since a trailing one would make the JSON invalid.
std::string plan(const std::string &extra = "")
{
    return std::string(kDaily) + (extra.empty() ? "" : "," + extra) + "}";
}

// planCount must equal the number of plans in the request text, as the merge uses it to line the
// states up by plan.
std::vector<std::vector<PlanState>> merged(const std::string &requestBody, int planCount)
{
    const Json reply = inferReply(requestOf(requestBody));
    std::vector<std::vector<PlanState>> out;
    // ASSERT can't be used here because it returns without a value, so a failed merge is recorded
    // together with the whole reply.
    EXPECT_TRUE(mergeReply(reply, planCount, out)) << reply.dump();
    return out;
}

TEST(MaxCount, CountsDownInTheDiffAndEndsWithNeedDel)
{
    const auto days = merged(body(plan(R"("max_count":3)") + "," + plan(), "2024-05-01T08:00:00+08:00", 5), 2);
    // Stops the test before the indexing below if days are missing.
    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(days[0][0].status, PlanStatus::shouldOutput);
    EXPECT_EQ(dumpJson(*days[0][0].diff), QStringLiteral(R"({"max_count":2})"));
    EXPECT_EQ(dumpJson(*days[1][0].diff), QStringLiteral(R"({"max_count":1})"));
    EXPECT_EQ(days[2][0].status, PlanStatus::shouldOutput);
    // The third output uses up the last count, so the same state asks both for output and for
    // deletion: 3 goes to 2, then 1, then need_del.
    EXPECT_TRUE(days[2][0].needDel.value_or(false));
    // Once used up, the plan stays silent and keeps its deletion mark on the later days, so a
    // client that reads only one of them still learns of it.
    for (int d = 3; d < 5; ++d) {
        EXPECT_EQ(days[d][0].status, PlanStatus::beenHandled);
        EXPECT_TRUE(days[d][0].needDel.value_or(false));
        // The other plan keeps its own states, aligned after the merge.
        EXPECT_EQ(days[d][1].status, PlanStatus::shouldOutput);
        EXPECT_FALSE(days[d][1].needDel.has_value());
    }
}

TEST(MaxCount, TheDiffOfADayHoldsEverythingSinceTheStart)
{
    // Only the target day's state is written back, so a day without output still carries the count
    // used up on the days before it.
    const std::string mondays =
        R"({"trigger":[{"pattern":"DateRP","every":"Mon"}],"at":null,"off":false,"max_count":5})";
    // 2024-05-06 is a Monday, so only day 0 fires, taking 5 to 4; day 2 is a Wednesday with no
    // output but the same diff.
    const auto days = merged(body(mondays, "2024-05-06T00:00:00+08:00", 3), 1);
    EXPECT_EQ(days[0][0].status, PlanStatus::shouldOutput);
    EXPECT_EQ(days[2][0].status, PlanStatus::beenHandled);
    EXPECT_EQ(dumpJson(*days[2][0].diff), QStringLiteral(R"({"max_count":4})"));
}

TEST(MaxCount, OneLeftOutputsOnceAndIsDeleted)
{
    const auto days = merged(body(plan(R"("max_count":1)"), "2024-05-01T00:00:00+08:00", 2), 1);
    EXPECT_EQ(days[0][0].status, PlanStatus::shouldOutput);
    EXPECT_TRUE(days[0][0].needDel.value_or(false));
    // With no count left to write back, the deletion mark stands alone.
    EXPECT_FALSE(days[0][0].diff.has_value());
}

TEST(OnDates, EachItemIsUsedUpThroughTheTriggerDiff)
{
    const std::string once = R"({"trigger":[{"pattern":"DateRP","every":["Sat"]},)"
                             R"({"pattern":"DateRP","on":["Fri","Mon"]}],"at":null,"off":false})";
    // 2024-05-01 is a Wednesday: Friday the 3rd, Saturday the 4th, Monday the 6th.
    const auto days = merged(body(once, "2024-05-01T00:00:00+08:00", 8), 1);
    EXPECT_EQ(days[2][0].status, PlanStatus::shouldOutput);
    // Entries in the diff keep the triggers' positions: "_" stands for the weekly rule, which is
    // unchanged, and the second entry has lost Fri. A single remaining item is written as a plain
    // string, not a list.
    EXPECT_EQ(dumpJson(*days[2][0].diff), QStringLiteral(R"({"trigger":["_",{"pattern":"DateRP","on":"Mon"}]})"));
    EXPECT_EQ(days[3][0].status, PlanStatus::shouldOutput); // Saturday, the weekly rule
    EXPECT_EQ(days[5][0].status, PlanStatus::shouldOutput);
    // The used-up rule is dropped; the plan lives on through its weekly rule.
    EXPECT_EQ(dumpJson(*days[5][0].diff), QStringLiteral(R"({"trigger":["_",null]})"));
    EXPECT_FALSE(days[5][0].needDel.has_value());
    EXPECT_EQ(days[6][0].status, PlanStatus::beenHandled);
}

// Day 2 is 3 May. Unlike the case above, no other trigger is left to keep the plan going, so using
// the date deletes the plan, and the mark is still there on day 4.
TEST(OnDates, APlanWhoseLastDateIsUsedIsDeleted)
{
    const std::string once = R"({"trigger":[{"pattern":"DateRP","on":"5-3"}],"at":"09:00","off":false})";
    const auto days = merged(body(once, "2024-05-01T00:00:00+08:00", 5), 1);
    EXPECT_EQ(days[2][0].status, PlanStatus::shouldOutput);
    EXPECT_TRUE(days[2][0].needDel.value_or(false));
    EXPECT_TRUE(days[4][0].needDel.value_or(false));
}

TEST(Off, NeverOutputsAndChangesNothing)
{
    // The max_count is there so that a trigger evaluated by mistake would have something to count
    // down.
    const std::string off = R"({"trigger":[{"pattern":"DateRP","every":"day"}],"at":null,"off":true,"max_count":2})";
    const auto days = merged(body(off, "2024-05-01T00:00:00+08:00", 3), 1);
    for (const auto &day : days) {
        // Compares with the plain handled state as a whole, not just its status.
        EXPECT_EQ(day[0], PlanState::handled());
    }
}

TEST(Except, DateItemsSuppressOutputWithoutUsingItUp)
{
    const auto days =
        merged(body(plan(R"("except":["Sat","Sun","5-1"],"max_count":10)"), "2024-05-01T00:00:00+08:00", 7), 1);
    // From Wednesday 1 May: the 1st is excluded by date, the 4th and 5th as Saturday and Sunday,
    // and the other four days fire.
    const PlanStatus expected[] = {PlanStatus::beenHandled, PlanStatus::shouldOutput, PlanStatus::shouldOutput,
                                   PlanStatus::beenHandled, PlanStatus::beenHandled,  PlanStatus::shouldOutput,
                                   PlanStatus::shouldOutput};
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(days[size_t(d)][0].status, expected[d]) << d;
    // Seven days but four outputs, so 10 becomes 6; counting the suppressed days would give 3.
    EXPECT_EQ(dumpJson(*days[6][0].diff), QStringLiteral(R"({"max_count":6})"));
}

TEST(Match, AllNeedsEveryTriggerAnyNeedsOne)
{
    const std::string rules =
        R"({"pattern":"DateRP","every":"Mon"},{"pattern":"AdvancedRP","every":"month","on":"1d"})";
    const PlanModel all = planWith(rules, R"("match":"all")");
    const PlanModel any = planWith(rules, R"("match":"any")");
    const PlanModel byDefault = planWith(rules);
    // Under "all" a day must be both a Monday and the first of a month, which in 2024 happens
    // three times.
    EXPECT_EQ(outputDays(all, 2024).join(u' ').toStdString(), "01-01 04-01 07-01");
    // The same three days would be counted twice by adding 53 Mondays and 12 firsts, so they are
    // taken off: 62.
    EXPECT_EQ(outputDays(any, 2024).size(), 53 + 12 - 3);
    EXPECT_EQ(outputDays(byDefault, 2024), outputDays(any, 2024));
}

TEST(InvalidPlan, IsReportedAsAnExceptionWithItsProblems)
{
    const PlanModel bad = planWith(R"({"pattern":"AdvancedRP","every":"0w"})", R"("sleep":0)");
    const Engine engine({bad});
    const InferResult r = engine.run({2024, 1, 1}, 2);
    // Reads the second day, so the problem has to be reported beyond the first day of the run as
    // well.
    const PlanState s = r.planState(1, 0);
    EXPECT_EQ(s.status, PlanStatus::catchException);
    EXPECT_EQ(s.code, kCodeInvalidPlan);
    // Both problems appear in one text, joined by a semicolon, and the only trigger is called
    // trigger[1], so triggers are numbered from 1.
    EXPECT_EQ(s.content, QStringLiteral("This plan cannot be evaluated: sleep must be a positive number; "
                                        "trigger[1]: \"every\" must be a valid period value"));
}

TEST(Days, ADaylightSavingChangeNeitherSkipsNorRepeatsADay)
{
    const Json reply = inferReply(requestOf(body(plan(), "2024-03-10T03:30:00.000Z", 3, "\"America/New_York\"")));
    ASSERT_EQ(reply.size(), 3u);
    // 03:30 UTC is 22:30 of the 9th in New York; clocks move forward early on the 10th.
    EXPECT_EQ(reply[0]["date"], "2024-03-09T00:00:00-05:00");
    // The 10th has only 23 hours. Adding 24 hours to its midnight would land on 01:00 of the 11th,
    // so days must be stepped by calendar date, each with the offset valid at its own midnight.
    EXPECT_EQ(reply[1]["date"], "2024-03-10T00:00:00-05:00");
    EXPECT_EQ(reply[2]["date"], "2024-03-11T00:00:00-04:00");
    for (const Json &day : reply)
        EXPECT_EQ(day["plan_states"][0]["status"], 1);
}

TEST(Days, TheAutumnChangeAndAStartWithoutZone)
{
    const Json london = inferReply(requestOf(body(plan(), "2024-10-26T12:00:00+01:00", 3, "\"Europe/London\"")));
    // Clocks go back during the 27th, so that day still begins at +01:00 and lasts 25 hours; the
    // new offset first shows on the 28th.
    EXPECT_EQ(london[1]["date"], "2024-10-27T00:00:00+01:00");
    EXPECT_EQ(london[2]["date"], "2024-10-28T00:00:00+00:00");
    // No zone named: the start's own offset counts the days.
    const Json fixed = inferReply(requestOf(body(plan(), "2024-05-01T23:30:00-07:00", 2, "null")));
    // This start is already 2 May in UTC, so counting days in UTC would give the wrong first date.
    EXPECT_EQ(fixed[0]["date"], "2024-05-01T00:00:00-07:00");
    EXPECT_EQ(fixed[1]["date"], "2024-05-02T00:00:00-07:00");
}

TEST(Reply, ListsOneStatePerPlanInOrderWithTheStateKeys)
{
    const Json reply = inferReply(requestOf(body(plan() + "," + plan(), "2024-05-01T00:00:00+08:00", 1)));
    ASSERT_EQ(reply[0]["plan_states"].size(), 2u);
    const Json &s = reply[0]["plan_states"][0];
    // Collected in iteration order and compared as a list, so the order of the keys is checked
    // too; a JSON type that sorts its keys would put "code" first.
    std::vector<std::string> keys;
    for (auto it = s.begin(); it != s.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"status", "need_del", "diff", "code", "content"}));
    EXPECT_TRUE(reply[0]["tables"].is_object());
}

} // namespace
} // namespace zmk::infer::test
