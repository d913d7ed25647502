#pragma once

// What the program sends to the inference engine and how its per-day answer is merged back: the inference form of
// a plan, the request body, which plans are sent, the merge of the reply, and two small helpers of the exchange.

#include "model/date_time.h"
#include "model/link_model.h"
#include "model/record.h"
#include "model/uuid.h"
#include "plan/plan_model.h"
#include "plan/plan_state.h"
#include "platform/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// The members of a stored plan that the inference needs: its id, its links (the parent plan) and its definition.
// Named as the stored plan record names them, which takes this role once it exists.
struct InferencePlanView
{
    Uuid uuid;
    LinkModel link;
    PlanModel model;
    ZMK_RECORD(InferencePlanView, uuid, link, model)
};

// A plan's inference form: its definition without what the engine does not read (description, index, pack number,
// style, assignment and comment stay at their defaults).
struct InferPlan
{
    PlanModel rule;
    ZMK_RECORD(InferPlan, rule)

    static InferPlan fromModel(const PlanModel &model);
    bool hasTriggers() const { return !rule.trigger.isEmpty(); }
    // "trigger" (null keys removed), "at", "off", then the present members (PlanModel::toInferJson).
    Json toJson() const { return rule.toInferJson(); }
};

// A place on earth, sent as [latitude, longitude].
struct GeoLocation
{
    double latitude = 0;
    double longitude = 0;
    ZMK_RECORD(GeoLocation, latitude, longitude)
};

// The request settings an inference service carries, taken from the settings when the client is made.
struct InferServiceSettings
{
    QString apiVersion = QStringLiteral("jsonv1"); // the protocol version text sent as "version"
    QString timezone;                              // the settings' time-zone name
    std::optional<GeoLocation> location;           // both coordinates, or none
    ZMK_RECORD(InferServiceSettings, apiVersion, timezone, location)
};

// The plans to send and one flag per given plan, set for each plan left out (a plan without triggers).
struct PartitionedPlans
{
    QList<InferPlan> sent;
    QList<bool> skipped;
    ZMK_RECORD(PartitionedPlans, sent, skipped)
};

PartitionedPlans partitionPlansForInference(const QList<InferPlan> &plans);

struct PlanInferRequest
{
    // The request body, keys in the order "version", "plans", "refer", "range" {"start_from", "last_for_days"},
    // "timezone", "location", "with_states", "assemble_tasks", "depict_tasks", "with_table". A start in UTC is
    // written as its plain ISO text, any other with toIsoStringWithOffset.
    static Json toJson(const InferServiceSettings &settings, const QList<InferPlan> &plans, const DateTime &start,
                       qint64 days);
};

// One merged day per reply day, each with exactly one state per given plan: a skipped plan gets the handled state;
// a plan marked needDel on the previous merged day gets the handled state still marked needDel and takes no state
// from the reply; every other plan takes the reply day's next state. FormatError when a reply day does not hold
// exactly one state per plan it answers (fewer or more).
QList<NewState> mergeInferredStates(const QList<NewState> &replyDays, const QList<bool> &skipped);

// The ISO text without the fraction of a second, followed by the zone offset as "+HH:MM" or "-HH:MM" (also for UTC
// and the device's zone): 08:30 on 1 May 2024 eight hours ahead of UTC gives "2024-05-01T08:30:00+08:00".
QString toIsoStringWithOffset(const DateTime &dateTime);

} // namespace zmk
