/*
 * Tests the reminder setting first, then parses the start time, and returns translated text only
 * when the two conflict.
 */
#include "plan_edit/plan_reminder.h"

#include "plan/time_spec.h"

#include <QCoreApplication>

namespace zmk {

std::optional<ReminderWarning> reminderWarning(const PlanModel &model)
{
    // Comparing the optional with true treats a missing setting like false.
    if (!model.style || model.style->reminder != true)
        return std::nullopt;
    const TimeSpec spec = parseTimeSpec(model.at);
    if (spec.precision != TimeSpecPrecision::approx && spec.kind != TimeSpecKind::order)
        return std::nullopt;
    return ReminderWarning{
        QCoreApplication::translate("PlanReminderWarning", "This plan will not remind you because:"),
        {QCoreApplication::translate("PlanReminderWarning", "Start time is not a specific time")},
    };
}

} // namespace zmk
