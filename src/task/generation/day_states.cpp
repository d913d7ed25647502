/*
 * Gathers the active plans, repairs their sub-plan order, passes parent tags down, and asks the
 * inference client for one state per remaining plan. The native pass then gets output flags taken
 * from those states and tree nodes made from the same plans, and its outputs are merged back into
 * the state. Plans, views, nodes and states are matched by position, so the list must not be
 * reordered or filtered once the views are built.
 */
#include "task/generation/day_states.h"

#include "database/app_database.h"
#include "database/day_repositories.h"
#include "database/plan_categories.h"
#include "database/plan_repository.h"
#include "database/plan_selection.h"
#include "inference/plan_infer_service.h"
#include "pack/pack_categories.h"
#include "platform/logger.h"
#include "service/native_bridge.h"

#include <QHash>
#include <QSet>

namespace zmk {

namespace {

// The plans as stored, without the pack plans: those hold only their counters and take part as rendered
// from their pack.
QList<Plan> ownPlans(QList<Plan> plans)
{
    // Removed here so that a pack plan does not appear twice, once as its bare row and once as
    // rendered.
    plans.removeIf([](const Plan &plan) { return plan.isPackPlan(); });
    return plans;
}

} // namespace

QList<Plan> loadActivePlans(db::AppDatabase &db)
{
    db::PlanRepository &plans = db::PlanRepository::of(db);
    QList<Plan> out = ownPlans(plans.plansOfCategoryWithSubCounts(std::nullopt));
    for (const PlanCatg &category : db::PlanCategoryRepository::of(db).listCategories()) {
        if (category.closed)
            continue;
        QList<Plan> group = ownPlans(plans.plansOfCategoryWithSubCounts(category.uuid));
        if (category.planPack) {
            group += refreshPackCategoryPlans(db, category);
            // Rendered plans were appended at the end, so the group needs sorting again; being
            // stable, the sort keeps stored plans ahead of rendered ones with an equal order
            // number.
            std::stable_sort(group.begin(), group.end(),
                             [](const Plan &a, const Plan &b) { return db::comparePlansBySeq(a, b) < 0; });
        }
        out += group;
    }
    return out;
}

QList<Plan> withParentTags(const QList<Plan> &plans)
{
    QHash<Uuid, QStringList> ownTags;
    // Own tags are collected before any merging, so a grandchild does not inherit twice over. With
    // A tagged x, its child B tagged y and B's child C tagged z, B gets x, y and C gets y, z.
    for (const Plan &plan : plans)
        ownTags.insert(plan.uuid, plan.model.tag);
    QList<Plan> out;
    out.reserve(plans.size());
    for (Plan plan : plans) {
        if (plan.link.hasParent()) {
            const auto parent = ownTags.constFind(*plan.link.parentId);
            // A parent outside the list, such as one in a closed category, passes nothing on and
            // the plan keeps its tags as they are.
            if (parent != ownTags.cend()) {
                QStringList merged;
                QSet<QString> seen;
                for (const QString &tag : *parent + plan.model.tag) {
                    if (!seen.contains(tag)) {
                        seen.insert(tag);
                        merged << tag;
                    }
                }
                plan.model.tag = merged;
            }
        }
        out << plan;
    }
    return out;
}

QList<NativeInferPlan> planTreeNodes(const QList<Plan> &plans)
{
    QList<NativeInferPlan> out;
    out.reserve(plans.size());
    for (const Plan &plan : plans)
        out << nativeInferPlanOf(InferencePlanView{plan.uuid, plan.link, plan.model});
    return out;
}

QCoro::Task<std::optional<PlansOfDay>> fetchTaskOfDate(DayPlanner planner, DateTime date, db::AppDatabase &db,
                                                       Logger *logger)
{
    QList<Plan> plans = loadActivePlans(db);
    if (plans.isEmpty())
        co_return std::nullopt;

    const QList<ChildSeqUpdate> repairs = childPlanSeqUpdates(plans);
    if (!repairs.isEmpty()) {
        db::PlanRepository &repository = db::PlanRepository::of(db);
        // One transaction, so the siblings are renumbered together or not at all.
        db.transaction([&] {
            for (const ChildSeqUpdate &repair : repairs)
                repository.setSeq(repair.plan.uuid, repair.seq);
        });
        // Loaded again because the plans in memory still have the old order numbers and the old
        // order.
        plans = loadActivePlans(db);
    }

    // A plan with neither triggers nor sub-plans (nor a parent's triggers to ride on) has nothing to evaluate.
    // The tags pass down first, from every plan loaded.
    plans = db::selectPlansForEvaluation(withParentTags(plans));
    if (plans.isEmpty())
        co_return std::nullopt;

    const DateTime startFrom = db::EventsInDayRepository::of(db).startFrom(planner.settings.timezone);
    if (logger) {
        // Counts both ends and serves the log only: a date 48 hours after startFrom gives 2 + 1 =
        // 3.
        const qint64 days = (date.epochMillis() - startFrom.epochMillis()) / (24LL * 3600 * 1000) + 1;
        logger->info(QStringLiteral("fetchTaskOfDate: startFrom=%1, lastForDays=%2, planCount=%3")
                         .arg(startFrom.toIsoString())
                         .arg(days)
                         .arg(plans.size()));
    }

    QList<InferencePlanView> views;
    views.reserve(plans.size());
    for (const Plan &plan : plans)
        views << InferencePlanView{plan.uuid, plan.link, plan.model};
    // Checked only once some plan needs evaluating, so a day with nothing to ask works without a
    // client.
    if (!planner.client)
        throw StateError(QStringLiteral("No plan inference client"));
    NewState state = co_await planner.client->infer(views, startFrom, date);

    const QList<bool> flags = nativeOutputFlags(state);
    const QList<NativeInferPlan> nodes = planTreeNodes(plans);
    // One await per statement: GCC 12 miscompiles an await inside a conditional expression.
    std::optional<QList<quint32>> outputs;
    // The call without a bridge argument falls back to the process-wide one.
    if (planner.bridge)
        outputs = co_await nativeInferCall(flags, nodes, *planner.bridge);
    else
        outputs = co_await nativeInferCall(flags, nodes);
    PlansOfDay result{plans, withNativeOutputs(state, outputs)};
    co_return result;
}

} // namespace zmk
