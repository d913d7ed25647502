/*
 * Turns a day's plans and their states into an ordered, numbered list of unsaved tasks.
 * buildTasksOfDay pairs plans and states by index and lets taskFromPlanState make a task, or
 * nothing, from each pair. Text comes from a clipping category or from the rule's template. The
 * list then passes through the ordering steps, each working on the result of the one before, and
 * gets its numbers last.
 */
#include "task/generation/day_tasks.h"

#include "model/seq.h"
#include "plan/day_order.h"
#include "plan/day_time.h"
#include "platform/errors.h"
#include "platform/template/rendering.h"

#include <algorithm>

namespace zmk {

namespace {

// Makes an empty zone name and a missing one the same, so callers need a single test.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

const Json &emptyValues()
{
    // Kept for the whole run so that a reference to it can stand in for missing tables, without
    // building or copying an object for each plan.
    static const Json values = Json::object();
    return values;
}

// The fields every task of a plan carries, whatever its state.
TaskCreateOptions planTaskOptions(const Plan &plan)
{
    TaskCreateOptions o;
    o.planPk = plan.uuid;
    // A provisional number: buildTasksOfDay overwrites it once the final order is known.
    o.seq = plan.seq;
    o.timezone = nonEmpty(plan.timezone);
    o.tag = plan.model.tag;
    o.parentId = plan.link.parentId;
    o.progressId = plan.link.progressId;
    o.pgReason = plan.link.pgReason;
    return o;
}

} // namespace

std::optional<Clipping> pickClipping(const ClippingRepository &store, const Uuid &category, std::optional<qint64> index)
{
    const qint64 count = store.countOfCategory(category);
    if (count <= 0)
        return std::nullopt;
    // The index counts from 1 and wraps. With 3 clippings, index 3 gives position 2, index 4 gives
    // 0 again, and index 0 or none gives 0. The check above keeps the divisor from being zero.
    const qint64 position = index && *index >= 1 ? (*index - 1) % count : 0;
    return store.clippingAt(category, position);
}

QString descFromClippingCategory(const Plan &plan, db::AppDatabase &db, const SourceRef &source)
{
    QString text;
    const std::optional<ClippingCatg> category = ClippingCatgRepository::of(db).findByUuid(source.id);
    if (!category || category->deleted) {
        text = QStringLiteral("Clipping category not found: ") + source.name;
    } else {
        const std::optional<Clipping> picked = pickClipping(ClippingRepository::of(db), source.id, plan.model.index);
        text = picked ? picked->content : QStringLiteral("Clipping category is empty: ") + source.name;
    }
    // The two fallback messages pass through the format as well, so they appear wherever the
    // clipping's content would have.
    if (const std::optional<QString> format = plan.model.descFormat())
        return renderTemplateOrText(*format, Json{{"content", toJson(text)}});
    return text;
}

std::optional<Task> taskFromPlanState(const Plan &plan, const DateTime &date, const PlanState &state,
                                      const std::optional<Json> &tables, const std::optional<QString> &timezone,
                                      db::AppDatabase &db)
{
    TaskCreateOptions options = planTaskOptions(plan);
    switch (state.status) {
    case PlanStatus::beenHandled:
    case PlanStatus::shouldDelay:
        return std::nullopt;
    case PlanStatus::catchException:
        options.content = state.content;
        break;
    case PlanStatus::shouldOutput:
    case PlanStatus::delayOutput: {
        const PlanModel &rule = plan.model;
        options.style = rule.style;
        options.assign = rule.assign;
        // A clipping source takes precedence: the rule's own text is rendered only when there is
        // none.
        if (const std::optional<SourceRef> source = rule.descSource())
            options.content = descFromClippingCategory(plan, db, *source);
        else
            options.content = renderTemplateOrText(rule.descText(), tables ? *tables : emptyValues());
        // An empty plan zone falls back to the settings' zone. That fallback serves only to
        // resolve the start time; the task itself still carries no zone.
        const std::optional<QString> zone = nonEmpty(plan.timezone) ? plan.timezone : timezone;
        options.startTime = resolveAtTime(date, rule.at, tables, zone);
        break;
    }
    }
    return Task::create(date, std::move(options));
}

DayTasks buildTasksOfDay(const std::optional<QString> &timezone, const QList<Plan> &plans, db::AppDatabase &db,
                         const NewState &state, const DateTime &date)
{
    // Checked before any task is built, because the loop reads planStates at each plan's index.
    if (plans.size() != state.planStates.size())
        throw ArgumentError(QStringLiteral("Expected one day state per plan, got %1 for %2 plans")
                                .arg(state.planStates.size())
                                .arg(plans.size()));
    QList<Task> tasks;
    tasks.reserve(plans.size());
    for (qsizetype i = 0; i < plans.size(); ++i) {
        std::optional<Task> task = taskFromPlanState(plans[i], date, state.planStates[i], state.tables, timezone, db);
        if (!task)
            continue;
        if (task->style && task->style->showInBanner == true)
            task->done = true;
        tasks.append(std::move(*task));
    }

    tasks = sortTasksByTime(tasks);
    tasks = orderTasksByDependencies(tasks, plans);
    tasks = placeAboutTimedTasks(date, tasks, plans, state.tables, timezone);
    tasks = bannerTasksFirst(tasks);
    // Dropped only after ordering, so these tasks still take part in the steps that place others
    // relative to them.
    tasks.removeIf([](const Task &t) { return !t.isAssigned(); });

    // Numbered after the drop, so there is one number for each task that remains.
    const QList<qint64> seqs = spacedSeqValues(tasks.size(), 0, kDayTaskSeqJitter);
    for (qsizetype k = 0; k < tasks.size(); ++k)
        tasks[k].seq = seqs[k];
    // The states are returned whole and still match the plans by index. They do not match the
    // tasks, which were filtered and reordered.
    return DayTasks{std::move(tasks), state.planStates};
}

} // namespace zmk
