#pragma once

// A plan as the program keeps it: one definition plus its identity, order number, links, category,
// zone, pack origin and sync fields. Stored as a row of the plans table (database/plan_rows.h).

#include "model/date_time.h"
#include "model/link_model.h"
#include "model/record.h"
#include "model/sync_model.h"
#include "model/task.h"
#include "model/uuid.h"
#include "plan/plan_model.h"
#include "plan/plan_state.h"
#include "platform/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// What Plan::create takes besides the definition; everything left out has its default.
struct PlanCreateOptions
{
    std::optional<Uuid> uuid;
    qint64 seq = 0;
    std::optional<Uuid> parentId;
    std::optional<Uuid> progressId;
    // Only kept with a progress id; `planned` when a progress id comes without one.
    std::optional<PgReason> pgReason;
    std::optional<Uuid> category;
    QString packPlanPath;
    std::optional<DateTime> createdAt;
    bool enableSync = true;
};

// The description shown for a stored plan whose definition cannot be read.
const QString &unreadablePlanDesc();
// The definition such a plan shows: PlanModel::create with the description above.
const PlanModel &unreadablePlanModel();

struct Plan
{
    PlanModel model;
    Uuid uuid;
    qint64 seq = 0;
    // The parent plan (a sub-plan has one) and the progress record the plan feeds.
    LinkModel link;
    bool deleted = false;
    std::optional<DateTime> updatedAt;
    DateTime createdAt = zeroInstant();
    std::optional<Uuid> category;
    // The zone the plan's times are meant in.
    std::optional<QString> timezone;
    // The plan's origin in a plan pack ("<package version>#<id>"), empty when none.
    QString packPlanPath;
    SyncModel sync;
    // Filled by list queries.
    std::optional<qint64> numberOfSubs;
    // Filled by tree queries.
    std::optional<QList<Plan>> subs;
    // The stored definition text when it could not be read: the plan then shows unreadablePlanModel(),
    // and the row writer keeps this text instead of storing the placeholder over it (unless the
    // definition has been replaced since).
    std::optional<QString> unreadableJson;
    ZMK_RECORD(Plan, model, uuid, seq, link, deleted, updatedAt, createdAt, category, timezone, packPlanPath, sync,
               numberOfSubs, subs, unreadableJson)

    // January 1 of year 0, 00:00 UTC: the creation time of a plan made without one.
    static const DateTime &zeroInstant();

    // A new record: the zero uuid (the database gives the row its own), not deleted, sync version 0,
    // pending, no last modifier; no update time, zone, count or list of sub-plans.
    static Plan create(PlanModel model, PlanCreateOptions options = {});

    bool isUnreadable() const { return unreadableJson.has_value(); }
    bool isPackPlan() const { return !packPlanPath.isEmpty(); }
    // Whether the row writer stores the stored text of an unreadable definition (the placeholder was
    // not replaced) rather than the definition's own JSON.
    bool keepsUnreadableJson() const;
    // The text of the plans table's "json" column for this plan.
    QString definitionJsonText() const;

    // "model", "uuid", "seq", "link", "deleted", "updatedAt", "createdAt", "category", "timezone",
    // "pack_plan_path", "sync", "numberOfSubs", "subs", in this order; null where absent.
    Json toJson() const;

    // A copy whose sub-plans are `subs` and whose count of sub-plans is their number.
    Plan withSubs(QList<Plan> subs) const;

    // A new, unsaved task of `day` made from this plan: the plan as its plan, the plan's order number, its
    // description text as content, its "at" resolved on the day (in the plan's zone, else in `zone`; no start time
    // when it does not resolve without the day's named times), the plan's zone, style, assignment and tags, the
    // plan's progress link without its parent, and its sync flag.
    Task toTaskOn(const DateTime &day, const std::optional<QString> &zone) const;

    // A copy whose definition is this plan's merged with the one rendered from its pack template:
    // the template's id and triggers (before the plan's own), its description, tags, assignment and
    // comment where the plan's are empty or default, its optional members where the plan lacks them;
    // `off`, `sleep` and `maxCount` always the plan's. An unreadable plan is returned unchanged, so
    // the merge never ends up stored over its original text.
    Plan withTemplateModel(const PlanModel &rendered) const;

    // A copy with the day state's diff merged into the definition (key by key: null removes a key,
    // "trigger" is rebuilt position by position, "_" keeping the trigger there and null dropping it) and
    // deleted when the state asks for it. A pack plan ignores "trigger" and "desc"; an unreadable plan
    // keeps its definition. A merge that is no definition fails with the definition reader's error.
    Plan applyDayState(const PlanState &state) const;
    // A copy whose list description shows its next item, after a day that produced the plan's task; no
    // value for a pack plan, another status or a description that is no list.
    std::optional<Plan> advanceRotation(const PlanState &state) const;
};

// A new plan made from a task ("Create Plan"): the task's content as description, a copy of its tags, its start
// time as "at" in the form "HH:MM" (seconds dropped; none without a start time), its style and assignment; the
// task's order number and sync flag; no parent, progress link, category or zone, and the zero uuid (the store gives
// the plan its own).
Plan toPlan(const Task &task);

// The plans a generated day changes, with their changes applied: for each plan (paired with the state at
// the same position) whose state is not beenHandled or has changes, the day state applied and the
// rotation advanced. ArgumentError when the lists differ in length.
QList<Plan> plansUpdatedByDayStates(const QList<Plan> &plans, const QList<PlanState> &states);

inline void to_json(Json &j, const Plan &v)
{
    j = v.toJson();
}

// A sub-plan and the order number it is to be stored with.
struct ChildSeqUpdate
{
    Plan plan;
    qint64 seq = 0;
    ZMK_RECORD(ChildSeqUpdate, plan, seq)
};

// The new order numbers that put every plan's sub-plans right after it and before the next plan outside
// its tree, for the plans in list order (by seq). Sub-plans already in order get nothing; a sub-plan
// whose parent is not listed is never renumbered.
QList<ChildSeqUpdate> childPlanSeqUpdates(const QList<Plan> &plans);

} // namespace zmk
