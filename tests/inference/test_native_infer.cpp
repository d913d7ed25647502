/*
 * Checks the steps around the native library's part in a day's inference: stored plans and the
 * day's states become the input of a call, the bridge makes the call, and the positions it returns
 * are laid over the day as new outputs. Positions, not ids, tie flags, plans and states together,
 * so all three must keep one order.
 */
#include "inference/native_infer.h"

#include "model/record_test_helpers.h"
#include "plan/print.h"
#include "service/native_bridge.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;
using zmk::test::js;

namespace {

// Code 7 and the text mark a state as the server's, so a test can tell one left alone from one
// made new.
PlanState stateOf(PlanStatus status)
{
    PlanState s;
    s.status = status;
    s.code = 7;
    s.content = QStringLiteral("from the server");
    return s;
}

InferencePlanView stored(uint8_t id, std::optional<Uuid> parent, bool withTrigger, bool off = false)
{
    LinkModel link;
    link.parentId = parent;
    Json model = js(R"({"desc":"p","trigger":[],"tag":[],"off":false})");
    model["off"] = off;
    if (withTrigger)
        model["trigger"] = js(R"([{"pattern":"DateRP"}])");
    return {idOf(id), link, PlanModel::fromJson(model)};
}

} // namespace

TEST(NativeInfer, PlansAndFlagsOfADay)
{
    // A null id as parent counts as no parent: std::nullopt is expected, not the text of a null
    // id.
    EXPECT_EQ(nativeInferPlanOf(stored(1, Uuid(), true)),
              (NativeInferPlan{idOf(1).toCanonicalText(), std::nullopt, false, false}));
    EXPECT_EQ(nativeInferPlanOf(stored(2, idOf(1), false, true)),
              (NativeInferPlan{idOf(2).toCanonicalText(), idOf(1).toCanonicalText(), true, true}));

    const NewState day{QStringLiteral("d"),
                       {stateOf(PlanStatus::beenHandled), stateOf(PlanStatus::shouldOutput),
                        stateOf(PlanStatus::shouldDelay), stateOf(PlanStatus::delayOutput),
                        stateOf(PlanStatus::catchException)},
                       std::nullopt};
    // Of these five statuses, just shouldOutput and delayOutput raise the flag.
    EXPECT_EQ(nativeOutputFlags(day), (QList<bool>{false, true, false, true, false}));
}

TEST(NativeInfer, SwitchedStatesBecomeFreshOutputs)
{
    const NewState day{
        QStringLiteral("d"),
        {stateOf(PlanStatus::shouldOutput), stateOf(PlanStatus::beenHandled), stateOf(PlanStatus::shouldDelay)},
        js(R"({"t":1})")};
    PlanState output;
    output.status = PlanStatus::shouldOutput;
    // Position 2 is the last of the three states; 9 lies past the end and is passed over without
    // an error.
    const NewState switched = withNativeOutputs(day, QList<quint32>{2, 9});
    EXPECT_EQ(switched.planStates[2], output);
    EXPECT_EQ(switched.planStates[2].content, QString());
    EXPECT_EQ(switched.planStates.mid(0, 2), day.planStates.mid(0, 2));
    EXPECT_EQ(switched.tables, day.tables);
    EXPECT_EQ(withNativeOutputs(day, std::nullopt), day);
    EXPECT_EQ(withNativeOutputs(day, QList<quint32>{}), day);
}

TEST(NativeInfer, CallsTheLibraryThroughTheBridge)
{
    NativeBridge bridge;
    EXPECT_THROW(test::waitFor(nativeInferCall({true}, {NativeInferPlan{}}, bridge)), StateError);

    bridge.init({QStringLiteral(ZMK_TEST_INFER_CORE)});
    const QList<NativeInferPlan> plans{nativeInferPlanOf(stored(1, std::nullopt, true)),
                                       nativeInferPlanOf(stored(2, idOf(1), true)),
                                       nativeInferPlanOf(stored(3, idOf(1), false))};
    // Positions count from zero: 2 is the plan with id 3, the child without a trigger. With only
    // the second flag set the answer is std::nullopt, not an empty list.
    EXPECT_EQ(test::waitFor(nativeInferCall({true, false, false}, plans, bridge)), QList<quint32>{2});
    EXPECT_EQ(test::waitFor(nativeInferCall({false, true, false}, plans, bridge)), std::nullopt);
}
