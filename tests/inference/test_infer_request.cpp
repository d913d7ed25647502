/*
 * Checks both ends of an inference exchange without a server: the JSON body built from plans,
 * settings and a start time, and the merging of the answered days back onto the caller's plans.
 * Partitioning links the two: it picks the plans to send and returns one skipped flag per plan,
 * and the merge needs such flags to put each state in its place. The helpers build plans from JSON
 * and states whose content follows from their code, so a state that lands on the wrong plan shows
 * up in the comparison.
 */
#include "inference/infer_request.h"

#include "model/record_test_helpers.h"
#include "plan/print.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::errorOf;
using zmk::test::js;

namespace {

PlanModel model(const char *json)
{
    return PlanModel::fromJson(js(json));
}

// The content is derived from the code, "c3" for 3, so states with different codes differ in their
// text too.
PlanState state(PlanStatus status, qint64 code = 0, std::optional<bool> needDel = std::nullopt)
{
    PlanState s;
    s.status = status;
    s.code = code;
    s.needDel = needDel;
    s.content = QStringLiteral("c%1").arg(code);
    return s;
}

// The tables are the same for each day, so days built here differ only in date and states.
NewState replyDay(const char *date, QList<PlanState> states)
{
    return NewState{QString::fromUtf8(date), std::move(states), js(R"({"sunset":"18:00"})")};
}

// What the merge puts in for a plan on the days after the one that marked it: handled, with the
// mark repeated, and without the code or content of the marked day.
PlanState carriedNeedDel()
{
    PlanState s = PlanState::handled();
    s.needDel = true;
    return s;
}

} // namespace

TEST(InferRequest, BodyKeepsKeyOrderSkipsTriggerlessPlansAndDropsNulls)
{
    const QList<InferPlan> plans{
        InferPlan::fromModel(model(R"({"desc":"Run","trigger":[{"pattern":"DateRP","every":["Mon"]}],"tag":["sport"],
            "off":false,"at":"07:00","except":"2024-05-03","max_count":3,"comment":"not sent"})")),
        InferPlan::fromModel(model(R"({"desc":"Note","trigger":[],"tag":[],"off":false})")),
        InferPlan::fromModel(model(R"({"desc":"Read","trigger":[{"pattern":"DependP","if":"sport","from":null}],
            "tag":[],"off":true,"delay_if":["rain"],"active":true})")),
    };
    // The flags keep the order and length of the full list, while `sent` closes the gap: "Read" is
    // plan 2 here but second in the request.
    const PartitionedPlans parts = partitionPlansForInference(plans);
    EXPECT_EQ(parts.skipped, (QList<bool>{false, true, false}));
    ASSERT_EQ(parts.sent.size(), 2);

    const InferServiceSettings settings{QStringLiteral("jsonv1"), QStringLiteral("Asia/Shanghai"),
                                        GeoLocation{31.25, 121.5}};
    const DateTime start =
        DateTime::fromCivil(Zone::named(QStringLiteral("Asia/Shanghai")), 2024, 5, 1, 8, 30, 15, 250);
    // The dumped text is compared, not the parsed value, so a change in key order fails too. The
    // one-item list ["Mon"] goes out as plain "Mon", and the 250 milliseconds of the start are
    // left out.
    EXPECT_EQ(
        dumpJson(PlanInferRequest::toJson(settings, parts.sent, start, 4)),
        QStringLiteral(R"({"version":"jsonv1","plans":[)"
                       // A one-date "except" goes as a list (a trigger keeps its own JSON form); an absent "from" is
                       // left out; no "tag" when there is none.
                       R"({"trigger":[{"pattern":"DateRP","every":"Mon"}],"at":"07:00","off":false,"tag":["sport"],)"
                       R"("except":["2024-05-03"],"max_count":3},)"
                       R"({"trigger":[{"pattern":"DependP","if":"sport"}],"at":null,"off":true,"delay_if":["rain"],)"
                       R"("active":true}],)"
                       R"("refer":{},"range":{"start_from":"2024-05-01T08:30:15+08:00","last_for_days":4},)"
                       R"("timezone":"Asia/Shanghai","location":[31.25,121.5],"with_states":true,)"
                       R"("assemble_tasks":false,"depict_tasks":false,"with_table":true})"));
}

TEST(InferRequest, StartTextIsPlainIsoInUtcAndCarriesTheOffsetOtherwise)
{
    const InferServiceSettings settings{QStringLiteral("jsonv1"), QStringLiteral("UTC"), std::nullopt};
    // The form of the text follows the zone of the start time, not the one in the settings. These
    // name UTC throughout, yet the New York start gets its own offset. A missing location is sent
    // as null.
    const auto startFrom = [&](const DateTime &start) {
        const Json body = PlanInferRequest::toJson(settings, {}, start, 1);
        EXPECT_TRUE(body["location"].is_null());
        return jsonToQString(body["range"]["start_from"]);
    };
    // The UTC form ends in Z and keeps the milliseconds. The offset form below cuts them off
    // without rounding, so 999 ms does not make it 09:05:01.
    EXPECT_EQ(startFrom(DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 10, 0, 0, 123)),
              QStringLiteral("2024-03-05T10:00:00.123Z"));
    // This setting is shared by the whole process and has to be in place before Zone::local() is
    // called.
    Zone::setLocalZoneId("America/New_York");
    EXPECT_EQ(startFrom(DateTime::fromCivil(Zone::local(), 2024, 1, 15, 9, 5, 0, 999)),
              QStringLiteral("2024-01-15T09:05:00-05:00"));
    // Takes the zone set above back, as it would otherwise stay in force for tests that run later
    // in this process.
    Zone::setLocalZoneId({});
}

TEST(InferRequest, IsoTextWithOffset)
{
    struct Case
    {
        DateTime at;
        const char *text;
    };
    // Covers offsets that are not whole hours, on both sides of UTC. UTC itself is written +00:00
    // here, not Z as in the start text of a request.
    const Case cases[] = {
        {DateTime::fromCivil(Zone::named(QStringLiteral("Asia/Shanghai")), 2024, 5, 1, 8, 30),
         "2024-05-01T08:30:00+08:00"},
        {DateTime::fromCivil(Zone::named(QStringLiteral("Asia/Kolkata")), 2024, 5, 1, 0, 0, 0, 500),
         "2024-05-01T00:00:00+05:30"},
        {DateTime::fromCivil(Zone::named(QStringLiteral("America/St_Johns")), 2024, 1, 2, 23, 59, 59),
         "2024-01-02T23:59:59-03:30"},
        {DateTime::fromCivil(Zone::utc(), 2024, 2, 29, 12), "2024-02-29T12:00:00+00:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toIsoStringWithOffset(c.at), QString::fromUtf8(c.text));
}

TEST(InferRequest, InferenceFormLeavesTheDescriptionBehind)
{
    const PlanModel full = model(R"({"desc":["a","b"],"index":2,"id":7,"trigger":[{"pattern":"DateRP"}],"tag":["t"],
        "off":false,"sleep":2,"style":{"hide":true},"comment":"why"})");
    const InferPlan plan = InferPlan::fromModel(full);
    EXPECT_EQ(plan.toJson(), full.toInferJson());
    // Plans that differ only in description, comment and style must compare equal in this form.
    // The changed sleep further down shows that a field which is sent still tells them apart.
    EXPECT_EQ(plan, InferPlan::fromModel(full.copyWith([](PlanModel &m) {
                  m.desc = "other";
                  m.comment = QStringLiteral("other");
                  m.style = absent;
              })));
    EXPECT_NE(plan, InferPlan::fromModel(full.copyWith([](PlanModel &m) { m.sleep = 3; })));
}

TEST(InferRequest, MergeAlignsSkippedPlansAndCarriesNeedDelForward)
{
    // Three plans, the second without triggers. The first is marked needDel on day 0 of a three-day answer, so
    // days 1 and 2 of the answer hold one state fewer.
    const QList<NewState> reply{
        replyDay("d0", {state(PlanStatus::shouldOutput, 1, true), state(PlanStatus::shouldDelay, 2)}),
        replyDay("d1", {state(PlanStatus::delayOutput, 3)}),
        replyDay("d2", {state(PlanStatus::catchException, 4)}),
    };
    // Day 0 assigns its two states to plans 0 and 2. Plan 0 then drops out, so the single state of
    // days 1 and 2 goes to plan 2.
    const QList<NewState> merged = mergeInferredStates(reply, {false, true, false});
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[0], replyDay("d0", {state(PlanStatus::shouldOutput, 1, true), PlanState::handled(),
                                         state(PlanStatus::shouldDelay, 2)}));
    EXPECT_EQ(merged[1], replyDay("d1", {carriedNeedDel(), PlanState::handled(), state(PlanStatus::delayOutput, 3)}));
    EXPECT_EQ(merged[2],
              replyDay("d2", {carriedNeedDel(), PlanState::handled(), state(PlanStatus::catchException, 4)}));
}

// The number expected for a day is the plans sent, less those marked needDel on earlier days. The
// mark counts from the next day on: with `gone` and `out`, day 0 still holds two states and day 1
// holds one.
TEST(InferRequest, MergeFailsUnlessEachDayHoldsOneStatePerAnsweredPlan)
{
    const PlanState out = state(PlanStatus::shouldOutput, 1);
    const PlanState gone = state(PlanStatus::shouldOutput, 1, true);
    struct Case
    {
        const char *name;
        QList<NewState> reply;
        QList<bool> skipped;
        QString message; // empty: merged
    };
    const QList<Case> cases{
        {"too few on a later day", {replyDay("d0", {out, out}), replyDay("d1", {out})}, {false, false},
         QStringLiteral("Inference reply day 1 holds 1 plan states for 2 plans")},
        // One state too many would shift every later plan onto its neighbour's state.
        {"too many on the first day", {replyDay("d0", {out, out, out})}, {false, true, false},
         QStringLiteral("Inference reply day 0 holds 3 plan states for 2 plans")},
        {"a state for a plan marked needDel", {replyDay("d0", {gone, out}), replyDay("d1", {out, out})},
         {false, false}, QStringLiteral("Inference reply day 1 holds 2 plan states for 1 plans")},
        {"one per answered plan", {replyDay("d0", {gone, out}), replyDay("d1", {out})}, {false, false}, {}},
        {"no day at all", {}, {false}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.message.isEmpty()) {
            // An empty reply merges into an empty list. It is the text reader that fails on an
            // answer without days.
            EXPECT_EQ(mergeInferredStates(c.reply, c.skipped).size(), c.reply.size());
            continue;
        }
        EXPECT_EQ(errorOf<FormatError>([&] { mergeInferredStates(c.reply, c.skipped); }), c.message);
    }
}

