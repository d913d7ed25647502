/*
 * Turns plans into the body of an inference request and lines the day-by-day answer up with the
 * plans again. Partitioning drops the plans that have no triggers but keeps a flag for every given
 * plan, and the merge uses those flags to put each answered state back in its plan's place. Plans
 * and states are matched by position alone, so the plan order must not change between the
 * partition and the merge.
 */
#include "inference/infer_request.h"

#include "plan/read_helpers.h"
#include "platform/errors.h"

#include <cstdlib>

namespace zmk {

InferPlan InferPlan::fromModel(const PlanModel &model)
{
    const PlanModel defaults = PlanModel::create();
    PlanModel rule = model;
    // Works by exception on a full copy: a member added to PlanModel stays in the inference form
    // unless it is reset here as well.
    rule.desc = defaults.desc;
    rule.index = defaults.index;
    rule.id = defaults.id;
    rule.style = defaults.style;
    rule.assign = defaults.assign;
    rule.comment = defaults.comment;
    return InferPlan{rule};
}

PartitionedPlans partitionPlansForInference(const QList<InferPlan> &plans)
{
    PartitionedPlans out;
    for (const InferPlan &plan : plans) {
        const bool skip = !plan.hasTriggers();
        // The flag is added for sent plans too, so an index into skipped is an index into the
        // given plans. Triggers on the first and third of three plans give {false, true, false}
        // and two plans in sent.
        out.skipped << skip;
        if (!skip)
            out.sent << plan;
    }
    return out;
}

Json PlanInferRequest::toJson(const InferServiceSettings &settings, const QList<InferPlan> &plans,
                              const DateTime &start, qint64 days)
{
    Json body = Json::object();
    body["version"] = zmk::toJson(settings.apiVersion);
    Json items = Json::array();
    for (const InferPlan &plan : plans)
        items.push_back(plan.toJson());
    body["plans"] = std::move(items);
    body["refer"] = Json::object();
    Json range = Json::object();
    range["start_from"] = zmk::toJson(start.isUtc() ? start.toIsoString() : toIsoStringWithOffset(start));
    range["last_for_days"] = days;
    body["range"] = std::move(range);
    body["timezone"] = zmk::toJson(settings.timezone);
    // Without a location the key is still written, with an explicit null.
    body["location"] =
        settings.location ? Json::array({settings.location->latitude, settings.location->longitude}) : Json(nullptr);
    body["with_states"] = true;
    body["assemble_tasks"] = false;
    body["depict_tasks"] = false;
    body["with_table"] = true;
    return body;
}

namespace {

// The number of plans a reply day answers: the plans sent, less those marked needDel on the previous merged day.
qsizetype answeredPlans(const QList<bool> &skipped, const NewState *previous)
{
    // The previous day must be a merged one, with a state for every given plan; a raw reply day is
    // shorter and p would point at the wrong state or past its end.
    qsizetype n = 0;
    for (qsizetype p = 0; p < skipped.size(); ++p)
        if (!skipped[p] && !(previous && previous->planStates[p].needDel.value_or(false)))
            ++n;
    return n;
}

} // namespace

QList<NewState> mergeInferredStates(const QList<NewState> &replyDays, const QList<bool> &skipped)
{
    QList<NewState> merged;
    merged.reserve(replyDays.size());
    for (qsizetype d = 0; d < replyDays.size(); ++d) {
        const NewState &reply = replyDays[d];
        // Each state belongs to the plan at its place: a day with more states than the plans it answers would
        // give the later plans the wrong ones, so a day must hold exactly one state per answered plan.
        const qsizetype expected = answeredPlans(skipped, d == 0 ? nullptr : &merged[d - 1]);
        if (reply.planStates.size() != expected)
            throw FormatError(QStringLiteral("Inference reply day %1 holds %2 plan states for %3 plans")
                                  .arg(d)
                                  .arg(reply.planStates.size())
                                  .arg(expected));
        NewState day{reply.date, {}, reply.tables};
        day.planStates.reserve(skipped.size());
        // p walks the given plans and k the states of the reply. With skipped {false, true, false}
        // and a first reply day {A, B} the merged day is A, handled, B. The two branches that
        // leave k alone must match the conditions in answeredPlans, or the size check above no
        // longer guarantees that k stays in range.
        qsizetype k = 0;
        for (qsizetype p = 0; p < skipped.size(); ++p) {
            if (skipped[p]) {
                day.planStates << PlanState::handled();
                continue;
            }
            if (d > 0 && merged[d - 1].planStates[p].needDel.value_or(false)) {
                PlanState carried = PlanState::handled();
                // Each day looks only one day back, so the mark has to be set again to last: a
                // plan marked on day 0 is left out of the expected count on day 1, day 2 and so
                // on.
                carried.needDel = true;
                day.planStates << carried;
                continue;
            }
            day.planStates << reply.planStates[k++];
        }
        merged << day;
    }
    return merged;
}

QString toIsoStringWithOffset(const DateTime &dateTime)
{
    const QString iso = dateTime.toIsoString();
    const qsizetype dot = iso.indexOf(QLatin1Char('.'));
    const int offset = dateTime.offsetSeconds();
    // The sign is taken from the offset itself, not from the hours, so -1800 seconds gives
    // "-00:30"; -12600 seconds is 210 minutes and gives "-03:30".
    const int minutes = std::abs(offset) / 60;
    return (dot < 0 ? iso : iso.left(dot)) + (offset >= 0 ? QLatin1Char('+') : QLatin1Char('-')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zmk
