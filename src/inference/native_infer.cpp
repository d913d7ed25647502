/*
 * Prepares a day's states and plans for the native library and writes its answer back into the
 * day. Everything goes by position: flag i and an answered index i both mean the day's state i, so
 * flags and plans must be passed in the day's order.
 */
#include "inference/native_infer.h"

#include "service/native_bridge.h"

namespace zmk {

NativeInferPlan nativeInferPlanOf(const InferencePlanView &plan)
{
    NativeInferPlan out;
    out.id = plan.uuid.toCanonicalText();
    // Without a parent, parentId keeps its default.
    if (plan.link.hasParent())
        out.parentId = plan.link.parentId->toCanonicalText();
    out.off = plan.model.off;
    out.noTriggers = plan.model.trigger.isEmpty();
    return out;
}

QList<bool> nativeOutputFlags(const NewState &day)
{
    QList<bool> flags;
    flags.reserve(day.planStates.size());
    for (const PlanState &state : day.planStates)
        flags << (state.status == PlanStatus::shouldOutput || state.status == PlanStatus::delayOutput);
    return flags;
}

QCoro::Task<std::optional<QList<quint32>>> nativeInferCall(QList<bool> flags, QList<NativeInferPlan> plans)
{
    co_return co_await nativeInferCall(std::move(flags), std::move(plans), NativeBridge::instance());
}

QCoro::Task<std::optional<QList<quint32>>> nativeInferCall(QList<bool> flags, QList<NativeInferPlan> plans,
                                                           NativeBridge &bridge)
{
    QList<OutputFlag> outputs;
    outputs.reserve(flags.size());
    for (bool flag : flags)
        outputs << OutputFlag{flag};
    co_return co_await bridge.expandOutputs(std::move(outputs), std::move(plans));
}

NewState withNativeOutputs(const NewState &day, const std::optional<QList<quint32>> &indices)
{
    // No answer differs from an empty list only in form: both give back the day as it was.
    if (!indices)
        return day;
    NewState out = day;
    for (quint32 i : *indices) {
        if (qsizetype(i) >= out.planStates.size())
            continue;
        // The whole state is replaced, so a needDel mark or content it had is lost. Indices {1, 5}
        // on a day of three states change only the second.
        PlanState output;
        output.status = PlanStatus::shouldOutput;
        out.planStates[qsizetype(i)] = output;
    }
    return out;
}

} // namespace zmk
