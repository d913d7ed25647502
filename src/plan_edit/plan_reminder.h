#pragma once

// Why a plan's reminder cannot fire: a reminder needs a definite time of day, which "about …" and "after/before a
// tag" start times do not give.

#include "plan/plan_model.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

struct ReminderWarning
{
    QString title;
    QStringList reasons;
};

// Only when the rule's style asks for a reminder and its start time is approximate or an order relation: "This plan
// will not remind you because:" with "Start time is not a specific time" (in the interface's language).
std::optional<ReminderWarning> reminderWarning(const PlanModel &model);

} // namespace zmk
