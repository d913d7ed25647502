#pragma once

// Shared helpers of the engine tests: plans written as JSON, the days a plan fires on, and the client's
// merge of a reply, so that the tests read the engine's answers the way the application does.

#include "infer/engine/engine.h"
#include "infer/engine/request.h"
#include "plan/plan_state.h"

#include <QStringList>
#include <string>
#include <vector>

namespace zmk::infer::test {

inline Json json(const std::string &text)
{
    return Json::parse(text);
}

// A plan in its inference form with one trigger and the extra plan members given.
inline PlanModel planWith(const std::string &trigger, const std::string &extra = "")
{
    std::string text = "{\"trigger\":[" + trigger + "],\"at\":null,\"off\":false";
    if (!extra.empty())
        text += "," + extra;
    text += "}";
    return readInferPlan(json(text));
}

// The days of a year on which the plan outputs, as "MM-DD" texts.
inline QStringList outputDays(const PlanModel &plan, int year, int days = 0)
{
    const CivilDate start{year, 1, 1};
    const int n = days > 0 ? days : (CivilDate::isLeapYear(year) ? 366 : 365);
    const Engine engine({plan});
    const InferResult r = engine.run(start, n);
    QStringList out;
    for (int d = 0; d < n; ++d) {
        const PlanStatus s = r.at(d, 0).status;
        if (s == PlanStatus::shouldOutput || s == PlanStatus::delayOutput) {
            const CivilDate c = r.dayFacts[size_t(d)].date();
            out << (c.year == year ? QString() : QString::number(c.year) + u'-') +
                       QStringLiteral("%1-%2")
                           .arg(c.month, 2, 10, QLatin1Char('0'))
                           .arg(c.day, 2, 10, QLatin1Char('0'));
        }
    }
    return out;
}

inline InferRequest requestOf(const std::string &body)
{
    return readInferRequest(json(body));
}

// The client's merge: every day gets one state per sent plan; a plan marked need_del on a day takes no
// state from the reply on the later days. Fails (returns false) when a reply day has too few states.
inline bool mergeReply(const Json &reply, int planCount, std::vector<std::vector<PlanState>> &merged)
{
    merged.clear();
    for (std::size_t d = 0; d < reply.size(); ++d) {
        const Json &states = reply[d]["plan_states"];
        std::vector<PlanState> day;
        std::size_t k = 0;
        for (int p = 0; p < planCount; ++p) {
            if (d > 0 && merged[d - 1][size_t(p)].needDel.value_or(false)) {
                PlanState gone;
                gone.needDel = true;
                day.push_back(gone);
                continue;
            }
            if (k >= states.size())
                return false;
            day.push_back(PlanState::fromJson(states[k++]));
        }
        if (k != states.size())
            return false;
        merged.push_back(std::move(day));
    }
    return true;
}

} // namespace zmk::infer::test
