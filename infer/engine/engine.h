#pragma once

// The reference inference engine: evaluates plans over a range of days and answers, per day, the state of
// every plan. It is stateless per request: whatever a plan must remember from one day to the next leaves
// it in the `diff` of its states (see infer/README.md for every rule).

#include "infer/engine/day_facts.h"
#include "infer/engine/request.h"
#include "infer/engine/rules.h"
#include "plan/plan_model.h"
#include "plan/plan_state.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace zmk::infer {

// The fixed codes the engine puts into a state's "code".
inline constexpr int kCodeNone = 0;
inline constexpr int kCodeInvalidPlan = 1;
inline constexpr int kCodeCheckUnavailable = 2;

// One plan's state on one day, kept small: texts and diffs live once in the result and are referred to.
struct StateRef
{
    PlanStatus status = PlanStatus::beenHandled;
    bool needDel = false;
    // Marked for deletion on an earlier day of the request: the reply lists no state for the plan.
    bool omitted = false;
    int32_t code = kCodeNone;
    int32_t diff = -1;    // index into InferResult::diffs
    int32_t content = -1; // index into InferResult::contents
};

struct InferResult;

// A plan's changes since the start of the request, kept compact; the reply writes it as the state's diff.
struct PlanDiff
{
    int32_t trigger = -1; // index into InferResult::triggerLists
    std::optional<bool> active;
    bool sleepChanged = false;
    std::optional<int64_t> sleep; // absent with sleepChanged: the key is removed (null)
    std::optional<int64_t> maxCount;

    Json toJson(const InferResult &result) const;
};

struct InferResult
{
    int planCount = 0;
    int days = 0;
    std::vector<DayFacts> dayFacts;
    std::vector<StateRef> states; // day-major: states[day * planCount + plan]
    std::vector<PlanDiff> diffs;
    std::vector<Json> triggerLists;
    QStringList contents;

    const StateRef &at(int day, int plan) const { return states[size_t(day) * size_t(planCount) + size_t(plan)]; }
    // The state as the reply writes it.
    PlanState planState(int day, int plan) const;
};

struct CompiledPlan;

// The plans of a request compiled once; `run` evaluates them over any range of days.
class Engine
{
public:
    explicit Engine(const QList<PlanModel> &plans);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    int planCount() const { return int(m_plans.size()); }
    // RequestError when the plans name lunar dates or solar terms and the days looked at (the range with
    // the days before and after it that the rules need) leave the years the calendar is reckoned for.
    InferResult run(const CivilDate &start, int days) const;

private:
    std::vector<std::unique_ptr<CompiledPlan>> m_plans;
    QStringList m_contents;
    int32_t m_tagCount = 0;
    int64_t m_lookBack = 0;
    int64_t m_lookAhead = 0;
    bool m_usesLunar = false;
    bool m_usesSolarTerms = false;
};

// The facts of `days` consecutive days from `start`, with their solar terms and lunar dates when asked.
std::vector<DayFacts> dayFactsOf(const CivilDate &start, int days, bool lunar = false, bool solarTerms = false);

// "2024-03-10T00:00:00-05:00": the start of a day in the request's zone.
QString dayStartText(const CivilDate &date, const DayZone &zone);

// The named times of a day at the request's place: dawn, sunrise, sunset and dusk of the day, of the next
// day ("tomorrow_…") and of the day before ("yesterday_…"), as local clock texts. A time the sun does not
// reach that day (polar day or night) is left out. `days` counts from 1970-01-01.
Json dayTables(const InferRequest &request, int64_t days);

// The whole answer to a request as a document (for callers in this process; the server writes the same
// text with ReplyWriter): one object per day with "date", "plan_states" and "tables". A plan marked for
// deletion on one day is left out of the lists of the later days, as the client's merge expects.
Json inferReply(const InferRequest &request);

} // namespace zmk::infer
