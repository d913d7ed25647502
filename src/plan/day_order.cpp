/*
 * Works out new orders for a day's tasks as lists of positions and copies the tasks out only at
 * the end; the banner split alone copies directly. Sub-task nesting and the "after"/"before"
 * relations both become trees of positions, flattened by the same depth-first visit. Sorting by
 * time starts from the nested order and moves whole groups, and the "about" placement hands
 * anchors and timings to mergeTimedOrder and gets positions back. Tasks find their plans through a
 * uuid index built anew in each call, so no state outlives a call.
 */
#include "plan/day_order.h"

#include "plan/day_time.h"
#include "plan/task_wrapper.h"
#include "plan/time_spec.h"

#include <QHash>
#include <algorithm>

namespace zmk {

namespace {

std::optional<Uuid> planKeyOf(const Task &t)
{
    return idOrNone(t.planPk);
}

std::optional<Uuid> parentKeyOf(const Task &t)
{
    return t.link.hasParent() ? t.link.parentId : std::nullopt;
}

// Plan uuid → plan; a later plan with the same uuid replaces an earlier one.
QHash<Uuid, const Plan *> planIndex(const QList<Plan> &plans)
{
    QHash<Uuid, const Plan *> index;
    index.reserve(plans.size());
    // The index holds addresses of the caller's list elements, not copies, so `plans` has to stay
    // alive and unmodified for as long as the index is used.
    for (const Plan &p : plans)
        index.insert(p.uuid, &p);
    return index;
}

bool inBanner(const Task &t)
{
    return t.style && t.style->showInBanner.value_or(false);
}

// Gives nullptr both for a task without a plan key and for a key that no plan in the list has;
// callers treat the two alike.
const Plan *planOf(const QHash<Uuid, const Plan *> &index, const Task &t)
{
    const std::optional<Uuid> key = planKeyOf(t);
    return key ? index.value(*key, nullptr) : nullptr;
}

// `order` must hold each position of `tasks` exactly once: a missing position would drop a task
// and a repeated one would duplicate it.
QList<Task> inOrder(const QList<Task> &tasks, const QList<qsizetype> &order)
{
    QList<Task> out;
    out.reserve(tasks.size());
    for (qsizetype i : order)
        out.append(tasks[i]);
    return out;
}

// Depth-first visits that append a node, before or after its children as `visit` decides; iterative, so
// that a long chain of tasks cannot exhaust the stack.
template<typename Children>
void visitTree(qsizetype root, QList<bool> &visited, QList<qsizetype> &out, const Children &before,
               const Children &after)
{
    // `next` is the position in the child list of the current stage, so a frame resumes where it
    // stopped once a child's subtree is finished.
    struct Frame
    {
        qsizetype node;
        int stage; // 0: before-children next, 1: after-children next
        qsizetype next;
    };
    if (visited[root])
        return;
    visited[root] = true;
    QList<Frame> stack{{root, 0, 0}};
    while (!stack.isEmpty()) {
        Frame &f = stack.last();
        const QList<qsizetype> &kids = f.stage == 0 ? before[f.node] : after[f.node];
        if (f.next < kids.size()) {
            // `next` moves on before the child is pushed, because append may reallocate the stack
            // and leave `f` dangling; nothing may use `f` between the push and the next turn of
            // the loop.
            const qsizetype child = kids[f.next++];
            if (!visited[child]) {
                // Marked when pushed rather than when appended, so a loop leading back to a node
                // still on the stack cannot push it a second time.
                visited[child] = true;
                stack.append({child, 0, 0});
            }
            continue;
        }
        if (f.stage == 0) {
            // The node itself goes out between its two child lists, and resetting `next` starts
            // the second list from its beginning.
            out.append(f.node);
            f.stage = 1;
            f.next = 0;
            continue;
        }
        stack.removeLast();
    }
}

} // namespace

namespace {

// The positions of the tasks in nested order.
QList<qsizetype> nestedOrder(const QList<Task> &tasks)
{
    const qsizetype n = tasks.size();
    QHash<Uuid, qsizetype> parentIndex;
    // When several tasks share a plan key the last one wins, and sub-tasks of that key all gather
    // under it.
    for (qsizetype i = 0; i < n; ++i)
        if (const std::optional<Uuid> key = planKeyOf(tasks[i]))
            parentIndex.insert(*key, i);

    QList<QList<qsizetype>> children(n);
    QList<bool> isRoot(n, true);
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<Uuid> parent = parentKeyOf(tasks[i]);
        if (!parent)
            continue;
        const auto it = parentIndex.constFind(*parent);
        if (it == parentIndex.cend())
            continue;
        // Children are collected in list order, which keeps siblings in their given order: with C
        // a sub-task of A, the list A, B, C becomes positions 0, 2, 1. A task naming its own key
        // as parent ends up as its own child and is no root.
        children[*it].append(i);
        isRoot[i] = false;
    }

    // visitTree indexes both lists by node, so the unused "before" side still needs one empty list
    // for each task.
    const QList<QList<qsizetype>> none(n);
    QList<bool> visited(n, false);
    QList<qsizetype> order;
    order.reserve(n);
    // A task comes before its sub-tasks: every node is appended before its children are visited.
    for (qsizetype i = 0; i < n; ++i)
        if (isRoot[i])
            visitTree(i, visited, order, none, children);
    // Tasks in a loop of parents have no root above them and are still unvisited here. If A and B
    // name each other, the visit from the earlier one appends both, so neither is lost.
    for (qsizetype i = 0; i < n; ++i)
        visitTree(i, visited, order, none, children);
    return order;
}

} // namespace

QList<Task> nestSubTasks(const QList<Task> &tasks)
{
    if (tasks.isEmpty())
        return tasks;
    return inOrder(tasks, nestedOrder(tasks));
}

QList<Task> sortTasksByTime(const QList<Task> &tasks)
{
    if (tasks.isEmpty())
        return tasks;
    const QList<qsizetype> nested = nestedOrder(tasks);
    const auto startOf = [&](qsizetype k) -> const std::optional<DateTime> & { return tasks[nested[k]].startTime; };
    qsizetype i = 0;
    QList<qsizetype> order;
    order.reserve(nested.size());
    while (i < nested.size() && !startOf(i))
        order.append(nested[i++]);

    // A timed task and the untimed ones behind it, as the half-open range [from, to) of nested
    // positions. For note, A 10:00, a1, B 09:00 the groups are [1, 3) and [3, 4), and the result
    // is note, B, A, a1. A sub-task with its own time opens its own group and can therefore leave
    // its parent.
    struct Group
    {
        qint64 start;
        qsizetype from;
        qsizetype to;
    };
    QList<Group> groups;
    while (i < nested.size()) {
        Group g{startOf(i)->epochMicros(), i, i + 1};
        while (g.to < nested.size() && !startOf(g.to))
            ++g.to;
        groups.append(g);
        i = g.to;
    }
    // Stability matters for equal starts, which keep their nested order.
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.start < b.start; });
    for (const Group &g : groups)
        for (qsizetype k = g.from; k < g.to; ++k)
            order.append(nested[k]);
    return inOrder(tasks, order);
}

QList<Task> orderTasksByDependencies(const QList<Task> &tasks, const QList<Plan> &plans)
{
    if (tasks.isEmpty())
        return tasks;
    const qsizetype n = tasks.size();
    const QHash<Uuid, const Plan *> plansByUuid = planIndex(plans);

    // Nodes are in index order by construction.
    QList<std::optional<QString>> after(n);
    QList<std::optional<QString>> before(n);
    for (qsizetype j = 0; j < n; ++j) {
        const Plan *plan = planOf(plansByUuid, tasks[j]);
        if (!plan)
            continue;
        // A plan has one "at" text, so a node gets at most one of the two relations; later steps
        // rely on this when they test only one side.
        if (const std::optional<OrderSpec> spec = parseOrderSpec(plan->model.at)) {
            if (spec->relation == OrderRelation::after)
                after[j] = spec->tag;
            else
                before[j] = spec->tag;
        }
    }

    // Tag → the first node that carries it.
    QHash<QString, qsizetype> tagIndex;
    for (qsizetype j = 0; j < n; ++j)
        for (const QString &tag : tasks[j].tag)
            if (!tagIndex.contains(tag))
                tagIndex.insert(tag, j);

    // The node each task is placed against, or -1 for a task that keeps its own place. A relation
    // to an unknown tag is cleared first, so its task counts as free.
    QList<qsizetype> anchor(n, -1);
    for (qsizetype j = 0; j < n; ++j) {
        if (after[j] && !tagIndex.contains(*after[j]))
            after[j].reset();
        if (before[j] && !tagIndex.contains(*before[j]))
            before[j].reset();
        if (after[j])
            anchor[j] = tagIndex.value(*after[j]);
        else if (before[j])
            anchor[j] = tagIndex.value(*before[j]);
    }

    // Breaking loops: the node whose anchor closes a loop loses its relation.
    QList<bool> settled(n, false);
    QList<bool> onPath(n, false);
    QList<qsizetype> path;
    // Each node has at most one anchor, so following anchors gives a single chain. It ends at a
    // free node, at a node settled by an earlier chain, or at a node already on this path, which
    // means a loop.
    for (qsizetype start = 0; start < n; ++start) {
        if (settled[start])
            continue;
        path.clear();
        path.append(start);
        onPath[start] = true;
        while (true) {
            const qsizetype last = path.last();
            const qsizetype next = anchor[last];
            if (next < 0 || settled[next])
                break;
            // If 0 goes after 1 and 1 after 0, the walk from 0 reaches 1 and finds 0 on the path,
            // so 1 becomes free and the order is 1, 0. A task anchored to a tag it carries itself
            // is caught here too.
            if (onPath[next]) {
                after[last].reset();
                before[last].reset();
                anchor[last] = -1;
                break;
            }
            path.append(next);
            onPath[next] = true;
        }
        for (qsizetype node : path) {
            settled[node] = true;
            onPath[node] = false;
        }
    }

    QList<QList<qsizetype>> afterChildren(n);
    QList<QList<qsizetype>> beforeChildren(n);
    for (qsizetype j = 0; j < n; ++j) {
        if (anchor[j] < 0)
            continue;
        if (after[j])
            afterChildren[anchor[j]].append(j);
        else
            beforeChildren[anchor[j]].append(j);
    }

    QList<bool> visited(n, false);
    QList<qsizetype> order;
    order.reserve(n);
    // Starting from the free nodes keeps those in list order, each with its dependants around it.
    // With task 0 "before x", task 1 carrying x and task 2 "after x", only 1 is free and the visit
    // gives 0, 1, 2.
    for (qsizetype j = 0; j < n; ++j)
        if (anchor[j] < 0)
            visitTree(j, visited, order, beforeChildren, afterChildren);
    for (qsizetype j = 0; j < n; ++j)
        visitTree(j, visited, order, beforeChildren, afterChildren);
    return inOrder(tasks, order);
}

QList<Task> placeAboutTimedTasks(const DateTime &day, const QList<Task> &tasks, const QList<Plan> &plans,
                                 const std::optional<Json> &tables, const std::optional<QString> &timezone)
{
    if (tasks.isEmpty() || plans.isEmpty())
        return tasks;
    const QHash<Uuid, const Plan *> plansByUuid = planIndex(plans);
    QList<OrderAnchor> anchors;
    for (qsizetype j = 0; j < tasks.size(); ++j)
        if (const Plan *plan = planOf(plansByUuid, tasks[j]))
            if (const std::optional<DateTime> t = resolveAboutTime(day, plan->model.at, tables, timezone))
                anchors.append({j, minuteOfDay(*t)});
    if (anchors.isEmpty())
        return tasks;

    // The tasks stand as task items of no sub-items; only what the placement reads of them is taken.
    QList<ItemTiming> timings;
    timings.reserve(tasks.size());
    for (const Task &t : tasks) {
        std::optional<Duration> taken;
        // A taken time of zero or less is passed on as no taken time.
        if (t.style && t.style->timeTaken && t.style->timeTaken->count() > 0)
            taken = t.style->timeTaken;
        // One entry for each task, in list order, so that a position in `timings` is also a
        // position in `tasks`; `excluded` and inOrder depend on that.
        timings.append({t.startTime, taken, t.deleted || parentKeyOf(t) || inBanner(t), std::nullopt});
    }
    // Only the second argument, the position, is used. An "after" task is told by its plan's text
    // again, as the relations found in orderTasksByDependencies are not kept.
    const auto excluded = [&](qsizetype, qsizetype index) {
        const Task &t = tasks[index];
        if (parentKeyOf(t))
            return true;
        const Plan *plan = planOf(plansByUuid, t);
        const std::optional<OrderSpec> spec = plan ? parseOrderSpec(plan->model.at) : std::nullopt;
        return spec && spec->relation == OrderRelation::after;
    };
    return inOrder(tasks, mergeTimedOrder(timings, anchors, excluded));
}

QList<Task> bannerTasksFirst(const QList<Task> &tasks)
{
    if (tasks.isEmpty())
        return tasks;
    // The two passes test opposite conditions, so each task is copied exactly once and both parts
    // keep their order.
    QList<Task> out;
    out.reserve(tasks.size());
    for (const Task &t : tasks)
        if (inBanner(t))
            out.append(t);
    for (const Task &t : tasks)
        if (!inBanner(t))
            out.append(t);
    return out;
}

} // namespace zmk
