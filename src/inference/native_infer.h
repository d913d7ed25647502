#pragma once

// The second step of a day's inference: the native library names further plans that output on the day.

#include "inference/infer_request.h"
#include "plan/plan_state.h"
#include "service/native_codec.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace zmk {

class NativeBridge;

// One plan as the native library sees it: the bridge's wire record (id and parent id as canonical texts, the off
// flag, whether the definition has no triggers).
using NativeInferPlan = PlanNode;

NativeInferPlan nativeInferPlanOf(const InferencePlanView &plan);

// One flag per plan state of the day: true for shouldOutput and delayOutput.
QList<bool> nativeOutputFlags(const NewState &day);

// Asks the native library (through the process-wide bridge unless another is given) which further states must
// output: indices into the plan order, or none. StateError when the bridge was not initialised.
QCoro::Task<std::optional<QList<quint32>>> nativeInferCall(QList<bool> flags, QList<NativeInferPlan> plans);
QCoro::Task<std::optional<QList<quint32>>> nativeInferCall(QList<bool> flags, QList<NativeInferPlan> plans,
                                                           NativeBridge &bridge);

// The day with the state at each given index replaced by a fresh shouldOutput state (code 0, content ""); indices
// outside the day's states are ignored, and no answer leaves the day unchanged.
NewState withNativeOutputs(const NewState &day, const std::optional<QList<quint32>> &indices);

} // namespace zmk
