/*
 * Converts the engine's answer for a day between JSON and records. NewState reads and writes its
 * list through PlanState, which translates its status through one code table. A bad element
 * throws, so no partly read answer is returned.
 */
#include "plan/plan_state.h"
#include "plan/read_helpers.h"

namespace zmk {

namespace {

struct StatusCode
{
    PlanStatus status;
    int code;
};

// Both directions search this table, so they agree. A status without a row would be written as 0
// and read back as beenHandled.
constexpr StatusCode kStatusCodes[] = {
    {PlanStatus::beenHandled, 0}, {PlanStatus::shouldOutput, 1},   {PlanStatus::shouldDelay, 2},
    {PlanStatus::delayOutput, 3}, {PlanStatus::catchException, 4},
};

} // namespace

int planStatusCode(PlanStatus status)
{
    for (const auto &sc : kStatusCodes)
        if (sc.status == status)
            return sc.code;
    return 0;
}

PlanStatus planStatusFromCode(const Json &code)
{
    // Texts, booleans and fractional numbers are refused, even "1" or 1.0. Comparing as Json
    // avoids narrowing a large number to int, which could turn it into a valid code.
    if (code.is_number_integer()) {
        for (const auto &sc : kStatusCodes)
            if (code == Json(sc.code))
                return sc.status;
    }
    throw ArgumentError(QStringLiteral("Invalid PlanStatus value: ") + jsonValueText(code));
}

PlanState PlanState::fromJson(const Json &value)
{
    const JsonFields f(value, "PlanState");
    PlanState s;
    const Json *status = f.find("status");
    // A missing status is passed on as null and so fails with the ArgumentError for an invalid
    // value.
    s.status = planStatusFromCode(status ? *status : Json(nullptr));
    s.needDel = f.optionalBool("need_del");
    if (const Json *diff = f.optionalMap("diff"))
        s.diff = *diff;
    s.code = f.requiredInteger("code");
    s.content = f.requiredText("content");
    return s;
}

Json PlanState::toJson() const
{
    Json out = Json::object();
    out["status"] = planStatusCode(status);
    out["need_del"] = optionalToJson(needDel);
    out["diff"] = diff ? *diff : Json(nullptr);
    out["code"] = code;
    out["content"] = zmk::toJson(content);
    return out;
}

NewState NewState::fromJson(const Json &value)
{
    const JsonFields f(value, "NewState");
    NewState s;
    s.date = f.requiredText("date");
    for (const Json &item : requiredList(f, "plan_states"))
        s.planStates << PlanState::fromJson(item);
    if (const Json *tables = f.optionalMap("tables"))
        s.tables = *tables;
    return s;
}

Json NewState::toJson() const
{
    Json out = Json::object();
    out["date"] = zmk::toJson(date);
    Json states = Json::array();
    for (const PlanState &s : planStates)
        states.push_back(s.toJson());
    out["plan_states"] = std::move(states);
    out["tables"] = tables ? *tables : Json(nullptr);
    return out;
}

// The status itself has no say: shouldOutput with no deletion, no diff and code 0 gives false. A
// negative code counts as a change.
bool PlanState::hasChanges() const
{
    return needDel.value_or(false) || (diff && !diff->empty()) || code != 0;
}

} // namespace zmk
