/*
 * Supplies the setters behind the account page's fields, which reach the draft through edit.
 * Balances and totals are independent here: adding to a balance does not raise the matching total,
 * and replacing a total does not shift the balance. The uuid is taken from the initial state and
 * not from the draft, so an edit cannot change which account the state stands for.
 */
#include "progress/progress_edit_state.h"

#include <chrono>

namespace zmk {

void ProgressEditState::setName(const QString &name)
{
    edit([&](ProgressDebtModel &m) { m.name = name; });
}

void ProgressEditState::setDesc(const QString &desc)
{
    edit([&](ProgressDebtModel &m) { m.desc = desc; });
}

void ProgressEditState::setMode(ProgressDebtMode mode)
{
    edit([&](ProgressDebtModel &m) { m.mode = mode; });
}

void ProgressEditState::setDirection(ProgressDebtDirection direction)
{
    edit([&](ProgressDebtModel &m) { m.direction = direction; });
}

void ProgressEditState::switchDirection()
{
    // Reads the current draft, not the initial state, so a second call undoes the first.
    setDirection(draft().direction == ProgressDebtDirection::forward ? ProgressDebtDirection::reverse
                                                                     : ProgressDebtDirection::forward);
}

void ProgressEditState::addTimes(qint64 amount)
{
    edit([&](ProgressDebtModel &m) { m.times += amount; });
}

void ProgressEditState::subtractTimes(qint64 amount)
{
    edit([&](ProgressDebtModel &m) { m.times -= amount; });
}

void ProgressEditState::addDuration(Duration amount)
{
    edit([&](ProgressDebtModel &m) { m.duration += amount; });
}

void ProgressEditState::subtractDuration(Duration amount)
{
    edit([&](ProgressDebtModel &m) { m.duration -= amount; });
}

void ProgressEditState::addInt(qint64 amount)
{
    edit([&](ProgressDebtModel &m) { m.intValue += amount; });
}

void ProgressEditState::subtractInt(qint64 amount)
{
    edit([&](ProgressDebtModel &m) { m.intValue -= amount; });
}

void ProgressEditState::addFloat(double amount)
{
    // An absent decimal becomes present with the first step: absent plus 2.5 gives 2.5, and even
    // adding 0 leaves 0.0 in place of absent.
    edit([&](ProgressDebtModel &m) { m.floatValue = m.floatValue.value_or(0.0) + amount; });
}

void ProgressEditState::subtractFloat(double amount)
{
    edit([&](ProgressDebtModel &m) { m.floatValue = m.floatValue.value_or(0.0) - amount; });
}

void ProgressEditState::setTimesSum(qint64 total)
{
    edit([&](ProgressDebtModel &m) { m.timesSum = total; });
}

void ProgressEditState::setDurationSum(Duration total)
{
    edit([&](ProgressDebtModel &m) {
        // The total is kept as a bare millisecond count, while the balance is a Duration, hence
        // the conversion here and none in addDuration.
        m.durationSum = std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
    });
}

void ProgressEditState::setIntSum(qint64 total)
{
    edit([&](ProgressDebtModel &m) { m.intSum = total; });
}

void ProgressEditState::setFloatSum(double total)
{
    edit([&](ProgressDebtModel &m) { m.floatSum = total; });
}

std::unique_ptr<EntityEditState> ProgressEditState::copyModeState() const
{
    // The caller owns the new state; this one is const here and keeps its own draft.
    return std::make_unique<ProgressEditState>(copyProgressDraft(*this).draft(), true);
}

std::optional<Uuid> ProgressEditState::uuid() const
{
    // Callers get an empty optional for an account without an id and need not test for the zero
    // uuid themselves.
    if (initial().uuid.isZero())
        return std::nullopt;
    return initial().uuid;
}

} // namespace zmk
