#pragma once

// The inference engine's answer for one day: the state of every plan and the day's named values.

#include "model/record.h"
#include "platform/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

ZMK_ENUM(PlanStatus, beenHandled, shouldOutput, shouldDelay, delayOutput, catchException)

// The integer each status is exchanged and stored as (engine replies, the day-state table). The codes are
// fixed: beenHandled 0, shouldOutput 1, shouldDelay 2, delayOutput 3, catchException 4.
int planStatusCode(PlanStatus status);
// The status of an integer code; ArgumentError "Invalid PlanStatus value: <value>" for anything else.
PlanStatus planStatusFromCode(const Json &code);

struct PlanState
{
    PlanStatus status = PlanStatus::beenHandled;
    std::optional<bool> needDel;
    std::optional<Json> diff;
    qint64 code = 0;
    QString content;
    ZMK_RECORD(PlanState, status, needDel, diff, code, content)

    // Nothing to do for the plan on this day.
    static PlanState handled() { return {}; }

    // Whether the state asks something of the stored plan: a deletion, a non-empty diff or a non-zero code.
    bool hasChanges() const;

    // "status" by code, "need_del" and "diff" optional, "code" and "content" required.
    static PlanState fromJson(const Json &value);
    // "status" (the code), "need_del", "diff", "code", "content"; null where absent.
    Json toJson() const;
};

struct NewState
{
    QString date;
    QList<PlanState> planStates;
    std::optional<Json> tables;
    ZMK_RECORD(NewState, date, planStates, tables)

    // "date" and "plan_states" required, "tables" an object or null.
    static NewState fromJson(const Json &value);
    // "date", "plan_states", "tables" (null when absent).
    Json toJson() const;
};

} // namespace zmk
