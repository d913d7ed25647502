#pragma once

// Shared helpers of the engine tests: plans written as JSON, the days a plan fires on, and the reply merged by
// the client's own merge, so that the tests read the engine's answers the way the application does.

#include "infer/engine/engine.h"
#include "infer/engine/request.h"
#include "inference/infer_request.h"
#include "plan/plan_state.h"

#include <gtest/gtest.h>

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

// The reply read and merged by the client's own merge (mergeInferredStates, every plan sent), into
// merged[day][plan]. Returns false, with the client's reason as a test failure, for a reply the client
// refuses.
inline bool mergeReply(const Json &reply, int planCount, std::vector<std::vector<PlanState>> &merged)
{
    merged.clear();
    try {
        QList<NewState> days;
        for (const Json &day : reply)
            days << NewState::fromJson(day);
        for (const NewState &day : mergeInferredStates(days, QList<bool>(planCount, false)))
            merged.emplace_back(day.planStates.cbegin(), day.planStates.cend());
        return true;
    } catch (const Error &e) {
        ADD_FAILURE() << e.message().toStdString();
        return false;
    }
}

} // namespace zmk::infer::test
