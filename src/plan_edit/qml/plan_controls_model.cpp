/*
 * Passes the plan's off switch, counters and condition lists between QML and the plan draft. Reads
 * go through model(), which falls back to a fresh plan when there is no draft; writes go through
 * draft() and do nothing in that case. Nothing is stored here, so the draft stays the one source
 * of the values.
 */
#include "plan_controls_model.h"

namespace zmk {

QVariant counterValue(const std::optional<qint64> &value)
{
    // A stored 0 goes out as the number 0; only a missing value becomes undefined.
    return value ? QVariant(*value) : QVariant();
}

std::optional<qint64> counterStep(const QVariant &step)
{
    // QML's undefined arrives as an invalid QVariant and its null as a null one, so both tests are
    // needed. A step of 0 passes as a number and is not a reset.
    if (!step.isValid() || step.isNull())
        return std::nullopt;
    return step.toLongLong();
}

QVariant PlanControlsModel::maxCount() const
{
    return counterValue(model().maxCount);
}

QVariant PlanControlsModel::sleep() const
{
    return counterValue(model().sleep);
}

QStringList PlanControlsModel::delayIf() const
{
    return model().delayIf.value_or(QStringList());
}

QStringList PlanControlsModel::startIf() const
{
    return model().startIf.value_or(QStringList());
}

QStringList PlanControlsModel::stopIf() const
{
    return model().stopIf.value_or(QStringList());
}

QStringList PlanControlsModel::delIf() const
{
    return model().delIf.value_or(QStringList());
}

void PlanControlsModel::toggleOff()
{
    if (PlanModelDraftNotifier *holder = draft())
        holder->toggleOff();
}

void PlanControlsModel::stepMaxCount(const QVariant &step)
{
    if (PlanModelDraftNotifier *holder = draft())
        holder->stepMaxCount(counterStep(step));
}

void PlanControlsModel::stepSleep(const QVariant &step)
{
    if (PlanModelDraftNotifier *holder = draft())
        holder->stepSleep(counterStep(step));
}

namespace {

struct ConditionOps
{
    const char *key;
    void (PlanModelDraftNotifier::*add)(const QString &);
    void (PlanModelDraftNotifier::*remove)(const QString &);
};

// Each row ties a key to its add and remove operations, so a further list needs only a row here.
const ConditionOps kConditionOps[] = {
    {"delay_if", &PlanModelDraftNotifier::addDelayIf, &PlanModelDraftNotifier::removeDelayIf},
    {"start_if", &PlanModelDraftNotifier::addStartIf, &PlanModelDraftNotifier::removeStartIf},
    {"stop_if", &PlanModelDraftNotifier::addStopIf, &PlanModelDraftNotifier::removeStopIf},
    {"del_if", &PlanModelDraftNotifier::addDelIf, &PlanModelDraftNotifier::removeDelIf},
};

const ConditionOps *opsOf(const QString &list)
{
    for (const ConditionOps &ops : kConditionOps)
        if (list == QLatin1String(ops.key))
            return &ops;
    // An unknown key gives null, and the add or remove is then silently skipped.
    return nullptr;
}

} // namespace

void PlanControlsModel::addCondition(const QString &list, const QString &text)
{
    PlanModelDraftNotifier *holder = draft();
    // The outer parentheses are required, because a call binds tighter than ->*.
    if (const ConditionOps *ops = opsOf(list); holder && ops)
        (holder->*ops->add)(text);
}

void PlanControlsModel::removeCondition(const QString &list, const QString &text)
{
    PlanModelDraftNotifier *holder = draft();
    if (const ConditionOps *ops = opsOf(list); holder && ops)
        (holder->*ops->remove)(text);
}

} // namespace zmk
