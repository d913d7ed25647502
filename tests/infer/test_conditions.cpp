// Dependency rules and the condition and steering members of a plan over several days.

#include "engine_helpers.h"

#include <gtest/gtest.h>

namespace zmk::infer::test {
namespace {

using S = PlanStatus;

std::string plan(const std::string &trigger, const std::string &extra = "")
{
    return R"({"trigger":[)" + trigger + R"(],"at":null,"off":false)" + (extra.empty() ? "" : "," + extra) + "}";
}

const char *kEveryDay = R"({"pattern":"DateRP","every":"day"})";

// Days of the reply, merged as the client does, for plans sent in this order.
std::vector<std::vector<PlanState>> run(const std::vector<std::string> &plans, const std::string &start, int days)
{
    std::string list;
    for (const std::string &p : plans)
        list += (list.empty() ? "" : ",") + p;
    const std::string body = R"({"version":"jsonv1","plans":[)" + list + R"(],"range":{"start_from":")" + start +
                             R"(T00:00:00+08:00","last_for_days":)" + std::to_string(days) +
                             R"(},"timezone":"Asia/Shanghai"})";
    const Json reply = inferReply(requestOf(body));
    std::vector<std::vector<PlanState>> out;
    EXPECT_TRUE(mergeReply(reply, int(plans.size()), out)) << reply.dump();
    return out;
}

// The days (1-based day of May 2024 when the range starts on 1 May) on which plan `p` outputs.
std::vector<int> outputs(const std::vector<std::vector<PlanState>> &days, size_t p, int firstDay = 1)
{
    std::vector<int> out;
    for (size_t d = 0; d < days.size(); ++d)
        if (days[d][p].status == S::shouldOutput || days[d][p].status == S::delayOutput)
            out.push_back(firstDay + int(d));
    return out;
}

// 10 May 2024 is a Friday.
const std::string kExam = plan(R"({"pattern":"DateRP","every":"2024-05-10"})", R"("tag":["exam"])");

TEST(DependP, FiresAroundTheTaggedPlansOutputAndChains)
{
    const std::vector<std::string> plans = {
        plan(R"({"pattern":"DependP","if":"review","after":"1d"})"),                      // 0: chain
        plan(R"({"pattern":"DependP","if":"exam","after":"2d"})", R"("tag":["review"])"), // 1
        plan(R"({"pattern":"DependP","if":"exam","before":"3d"})"),                       // 2
        plan(R"({"pattern":"DependP","if":"exam"})"),                                     // 3: same day
        plan(R"({"pattern":"DependP","if":"exam","before":"Mon"})"),                      // 4
        plan(R"({"pattern":"DependP","if":"exam","after":"2Mon"})"),                      // 5
        kExam,                                                                            // 6
        plan(R"({"pattern":"DependP","if":"nobody"})"),                                   // 7
    };
    const auto days = run(plans, "2024-05-01", 31);
    EXPECT_EQ(outputs(days, 6), std::vector<int>{10});
    EXPECT_EQ(outputs(days, 1), std::vector<int>{12});
    EXPECT_EQ(outputs(days, 0), std::vector<int>{13});
    EXPECT_EQ(outputs(days, 2), std::vector<int>{7});
    EXPECT_EQ(outputs(days, 3), std::vector<int>{10});
    EXPECT_EQ(outputs(days, 4), std::vector<int>{6});
    EXPECT_EQ(outputs(days, 5), std::vector<int>{20});
    EXPECT_TRUE(outputs(days, 7).empty());
}

TEST(DependP, SeesOutputsBeforeAndAfterTheRequestedDays)
{
    const std::vector<std::string> plans = {
        kExam,
        plan(R"({"pattern":"DependP","if":"exam","after":"2d"})"),
        plan(R"({"pattern":"DependP","if":"exam","before":"3d"})"),
    };
    // The exam lies before the range: the rule after it still fires on the 12th.
    EXPECT_EQ(outputs(run(plans, "2024-05-11", 3), 1, 11), std::vector<int>{12});
    // The exam lies after the range: the rule before it fires on the 7th.
    EXPECT_EQ(outputs(run(plans, "2024-05-05", 3), 2, 5), std::vector<int>{7});
}

TEST(Except, ATagHoldsOnTheDaysItsPlanOutputs)
{
    const std::vector<std::string> plans = {
        plan(kEveryDay, R"("except":["travel"])"),
        plan(R"({"pattern":"DateRP","every":"Sat"})", R"("tag":["travel"])"),
    };
    // 4 May is a Saturday.
    EXPECT_EQ(outputs(run(plans, "2024-05-01", 5), 0), (std::vector<int>{1, 2, 3, 5}));
}

TEST(DelIf, DeletesThePlanOnTheDayItHolds)
{
    const auto days = run({plan(kEveryDay, R"("del_if":["2024-05-03"])")}, "2024-05-01", 5);
    EXPECT_EQ(outputs(days, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(days[2][0].status, S::beenHandled);
    EXPECT_TRUE(days[2][0].needDel.value_or(false));
    EXPECT_TRUE(days[4][0].needDel.value_or(false));
}

TEST(StartStop, SwitchActiveAndWriteIt)
{
    // 1 May is a Wednesday: inactive until Monday the 6th, stopped on Friday the 10th, started again on
    // Monday the 13th.
    const auto days = run({plan(kEveryDay, R"("start_if":["Mon"],"stop_if":["Fri"])")}, "2024-05-01", 14);
    EXPECT_EQ(outputs(days, 0), (std::vector<int>{6, 7, 8, 9, 13, 14}));
    EXPECT_FALSE(days[4][0].diff.has_value());
    EXPECT_EQ(dumpJson(*days[5][0].diff), QStringLiteral(R"({"active":true})"));
    EXPECT_EQ(dumpJson(*days[9][0].diff), QStringLiteral(R"({"active":false})"));
    EXPECT_EQ(dumpJson(*days[12][0].diff), QStringLiteral(R"({"active":true})"));

    // A plan already started keeps going until it is stopped.
    const auto started =
        run({plan(kEveryDay, R"("start_if":["Mon"],"stop_if":["Fri"],"active":true)")}, "2024-05-01", 3);
    EXPECT_EQ(outputs(started, 0), (std::vector<int>{1, 2}));
    // "active" false without a start condition: the plan stays inactive.
    EXPECT_TRUE(outputs(run({plan(kEveryDay, R"("active":false)")}, "2024-05-01", 3), 0).empty());
}

TEST(Sleep, SkipsThatManyFiringsAndCountsDown)
{
    const auto days =
        run({plan(R"({"pattern":"DateRP","every":["Wed","Fri"]})", R"("sleep":2,"max_count":5)")}, "2024-05-01", 10);
    // Wednesday 1st and Friday 3rd are slept through; Wednesday 8th and Friday 10th output.
    EXPECT_EQ(outputs(days, 0), (std::vector<int>{8, 10}));
    EXPECT_EQ(dumpJson(*days[0][0].diff), QStringLiteral(R"({"sleep":1})"));
    EXPECT_EQ(dumpJson(*days[2][0].diff), QStringLiteral(R"({"sleep":null})"));
    EXPECT_EQ(dumpJson(*days[9][0].diff), QStringLiteral(R"({"sleep":null,"max_count":3})"));
}

TEST(DelayIf, HoldsTheOutputUntilADayWithoutDelay)
{
    const std::string weekly = plan(R"({"pattern":"DateRP","every":"Mon"})", R"("delay_if":["Mon","Tues"])");
    // Monday the 6th fires into a delay that lasts until Wednesday the 8th.
    const auto days = run({weekly}, "2024-05-06", 3);
    EXPECT_EQ(days[0][0].status, S::shouldDelay);
    EXPECT_EQ(days[1][0].status, S::shouldDelay);
    EXPECT_EQ(days[2][0].status, S::delayOutput);
    // Starting on the Tuesday, the Monday before is still waiting.
    const auto later = run({weekly}, "2024-05-07", 2);
    EXPECT_EQ(later[0][0].status, S::shouldDelay);
    EXPECT_EQ(later[1][0].status, S::delayOutput);
    // A tag delays too.
    const auto tagged = run({plan(kEveryDay, R"("delay_if":["exam"],"max_count":9)"), kExam}, "2024-05-10", 2);
    EXPECT_EQ(tagged[0][0].status, S::shouldDelay);
    EXPECT_EQ(tagged[1][0].status, S::delayOutput);
    EXPECT_EQ(dumpJson(*tagged[1][0].diff), QStringLiteral(R"({"max_count":8})"));
}

TEST(DynCheckP, CannotRunWithoutTheNetwork)
{
    const auto days =
        run({plan(R"({"pattern":"DynCheckP","ask":{"about":"github_release","that":{"repo":"a/b"},"last_value":""}})")},
            "2024-05-01", 2);
    EXPECT_EQ(days[1][0].status, S::catchException);
    EXPECT_EQ(days[1][0].code, kCodeCheckUnavailable);
    EXPECT_EQ(days[1][0].content,
              QStringLiteral("The check \"github_release\" could not run: this engine has no network access"));
}

} // namespace
} // namespace zmk::infer::test
