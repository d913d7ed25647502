#pragma once

#include "plan/plan.h"

#include <QMetaType>
#include <QVariant>
#include <optional>

namespace zmk {

// A plan as it travels through QML (a list model's role, a card's `plan`): QVariant needs a type it can make empty.
struct PlanValue
{
    std::optional<Plan> plan;

    static QVariant wrap(const Plan &plan) { return QVariant::fromValue(PlanValue{plan}); }
    // The plan a QVariant holds; none for anything else.
    static std::optional<Plan> from(const QVariant &value)
    {
        if (!value.canConvert<PlanValue>())
            return std::nullopt;
        return value.value<PlanValue>().plan;
    }
    friend bool operator==(const PlanValue &a, const PlanValue &b) { return a.plan == b.plan; }
};

} // namespace zmk

Q_DECLARE_METATYPE(zmk::PlanValue)
