/*
 * Edits the parent, account and reason of a draft's link and works out which items may become a
 * parent. Each edit reads the current link, passes it through linkOf() or withProgress(), which
 * keep the rule that a reason needs an account, and hands the result to the storeLink() overload
 * of its state type. The candidate lists share one filter, which walks up the parents with
 * isBelow(). The lookups for that walk are hashes filled from nested lists, and two of them can be
 * chained.
 */
#include "task/relationship.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace zmk {

namespace {

// The link of a parent, an account and a reason, or none when it has neither parent nor account.
std::optional<LinkModel> linkOf(const std::optional<Uuid> &parent, const std::optional<Uuid> &progress,
                                std::optional<PgReason> reason)
{
    if (!parent && !progress)
        return std::nullopt;
    // The reason is dropped here when there is no account, so callers may pass one regardless.
    return LinkModel{parent, progress, progress ? reason : std::nullopt};
}

// The link with a new account: the reason kept (the usual one when there is none), none without an account.
std::optional<LinkModel> withProgress(const std::optional<Uuid> &parent, const std::optional<Uuid> &progress,
                                      std::optional<PgReason> reason, PgReason usual)
{
    // With an account and no reason, a usual reason of planned gives planned, while an existing
    // reason wins over it. Without an account both are ignored.
    return linkOf(parent, progress, progress ? std::optional<PgReason>(reason.value_or(usual)) : std::nullopt);
}

void storeLink(TaskEditState &state, const std::optional<LinkModel> &link)
{
    state.setDraft(state.draft().copyWith([&](Task &t) { t.link = link.value_or(LinkModel{}); }));
}

void storeLink(PTaskEditState &state, const std::optional<LinkModel> &link)
{
    // Unlike the other two overloads, this one stores an absent link as none, which lets
    // progressOf() and reasonOf() turn to the plan.
    state.setDraft(state.draft().copyWith([&](PTask &t) { t.link = link; }));
}

void storeLink(PlanModelDraftNotifier &state, const std::optional<LinkModel> &link)
{
    state.setLink(link.value_or(LinkModel{}));
}

// Reads the draft's own link alone; the plan's parent is not used as a substitute.
std::optional<Uuid> ownParentOf(const PTaskEditState &state)
{
    return state.draft().link ? idOrNone(state.draft().link->parentId) : std::nullopt;
}

// Keeps the list's order and drops items without an id. With A above B above C, editing B leaves
// A, since B is the edited item and C is below it. Without an edited id, every item that has an id
// stays.
template<typename Item>
QList<Item> leaveOutEditedAndBelow(const QList<Item> &items, const std::optional<Uuid> &edited,
                                   const ParentLookup &parentOf, const std::function<std::optional<Uuid>(const Item &)> &idOf)
{
    const std::optional<Uuid> editedId = idOrNone(edited);
    QList<Item> out;
    for (const Item &item : items) {
        const std::optional<Uuid> id = idOf(item);
        if (!id)
            continue;
        if (editedId && (*id == *editedId || isBelow(*id, *editedId, parentOf)))
            continue;
        out << item;
    }
    return out;
}

// An item at the top is entered too, with none as its parent. The parent comes from the item's own
// field, not from the nesting, and an id met twice keeps the entry inserted last.
void addListedParents(QHash<Uuid, std::optional<Uuid>> &parents, const QList<TaskWrapper> &items)
{
    for (const TaskWrapper &item : items) {
        if (const std::optional<Uuid> id = idOrNone(item.isPTask() ? item.asPTask()->pTask.uuid
                                                                  : item.asTask()->task.uuid))
            parents.insert(*id, item.parentId());
        if (item.subs())
            addListedParents(parents, *item.subs());
    }
}

void addListedParents(QHash<Uuid, std::optional<Uuid>> &parents, const QList<Plan> &plans)
{
    for (const Plan &plan : plans) {
        if (!plan.uuid.isZero())
            parents.insert(plan.uuid, idOrNone(plan.link.parentId));
        if (plan.subs)
            addListedParents(parents, *plan.subs);
    }
}

using ListedParents = QHash<Uuid, std::optional<Uuid>>;

} // namespace

// ---- The progress account and its reason ----

void setProgress(TaskEditState &state, const std::optional<Uuid> &progress)
{
    const LinkModel &link = state.draft().link;
    storeLink(state, withProgress(idOrNone(link.parentId), idOrNone(progress), link.pgReason, PgReason::proposed));
}

void setProgress(PTaskEditState &state, const std::optional<Uuid> &progress)
{
    // reasonOf() may answer with the plan's reason, so a new account on a virtual task takes that
    // one before the usual reason is tried.
    storeLink(state, withProgress(ownParentOf(state), idOrNone(progress), reasonOf(state), PgReason::proposed));
}

void setProgress(PlanModelDraftNotifier &state, const std::optional<Uuid> &progress)
{
    const LinkModel &link = state.link();
    storeLink(state, withProgress(idOrNone(link.parentId), idOrNone(progress), link.pgReason, PgReason::planned));
}

void setProgressReason(TaskEditState &state, PgReason reason)
{
    const LinkModel &link = state.draft().link;
    storeLink(state, linkOf(idOrNone(link.parentId), idOrNone(link.progressId), reason));
}

void setProgressReason(PTaskEditState &state, PgReason reason)
{
    // progressOf() may answer with the plan's account. That account is then written into the
    // draft's own link, because a reason can't be stored without one.
    storeLink(state, linkOf(ownParentOf(state), progressOf(state), reason));
}

void setProgressReason(PlanModelDraftNotifier &state, PgReason reason)
{
    const LinkModel &link = state.link();
    storeLink(state, linkOf(idOrNone(link.parentId), idOrNone(link.progressId), reason));
}

std::optional<Uuid> progressOf(const PTaskEditState &state)
{
    const std::optional<LinkModel> &own = state.draft().link;
    if (own && own->hasProgress())
        return own->progressId;
    return idOrNone(state.plan().link.progressId);
}

// Falls back separately from progressOf(): a draft with its own account but no reason shows that
// account with the plan's reason.
std::optional<PgReason> reasonOf(const PTaskEditState &state)
{
    const std::optional<LinkModel> &own = state.draft().link;
    if (own && own->pgReason)
        return own->pgReason;
    return state.plan().link.pgReason;
}

// ---- The parent ----

void setParent(TaskEditState &state, const std::optional<Uuid> &parent)
{
    const LinkModel &link = state.draft().link;
    // Goes through withProgress() rather than linkOf(), so a parent edit also gives an account
    // without a reason the usual one.
    storeLink(state, withProgress(idOrNone(parent), idOrNone(link.progressId), link.pgReason, PgReason::proposed));
}

void setParent(PlanModelDraftNotifier &state, const std::optional<Uuid> &parent)
{
    const LinkModel &link = state.link();
    storeLink(state, withProgress(idOrNone(parent), idOrNone(link.progressId), link.pgReason, PgReason::planned));
}

// The item itself is not compared with the ancestor at the start, which is why the candidate
// filter tests equality separately. An empty lookup answers false.
bool isBelow(const Uuid &item, const Uuid &ancestor, const ParentLookup &parentOf)
{
    QSet<Uuid> seen{item};
    std::optional<Uuid> parent = parentOf ? idOrNone(parentOf(item)) : std::nullopt;
    // With C under B under A, asking for A from C visits B, then A, and answers true. If B were
    // stored under C instead, the walk would meet C again in `seen` and stop with false.
    while (parent) {
        if (*parent == ancestor)
            return true;
        if (seen.contains(*parent))
            return false;
        seen.insert(*parent);
        parent = idOrNone(parentOf(*parent));
    }
    return false;
}

QList<Task> parentTaskCandidates(const QList<TaskWrapper> &items, const std::optional<Uuid> &edited,
                                 const ParentLookup &parentOf)
{
    QList<Task> tasks;
    // asTask() gives null for a plan proposal, which drops it. Sub-items are not descended into,
    // so only the list's own entries are offered.
    for (const TaskWrapper &item : items)
        if (const WrappedTask *task = item.asTask())
            tasks << task->task;
    return leaveOutEditedAndBelow<Task>(tasks, edited, parentOf,
                                        [](const Task &task) { return idOrNone(task.uuid); });
}

QList<Plan> parentPlanCandidates(const QList<Plan> &plans, const std::optional<Uuid> &edited,
                                 const ParentLookup &parentOf)
{
    return leaveOutEditedAndBelow<Plan>(plans, edited, parentOf,
                                        [](const Plan &plan) { return idOrNone(plan.uuid); });
}

ParentLookup parentsListedIn(const QList<TaskWrapper> &items)
{
    // Shared ownership lets the returned lookup outlive this call, with its copies using one hash.
    // It is a snapshot: later changes to the list don't reach it. An unlisted id gives the default
    // value, none.
    auto listed = std::make_shared<ListedParents>();
    addListedParents(*listed, items);
    return [listed](const Uuid &id) { return listed->value(id); };
}

ParentLookup parentsListedIn(const QList<Plan> &plans)
{
    auto listed = std::make_shared<ListedParents>();
    addListedParents(*listed, plans);
    return [listed](const Uuid &id) { return listed->value(id); };
}

// `first` is called without a test and must hold a function, while `second` may be empty. None or
// the zero id from `first` passes the question on to `second`.
ParentLookup parentLookupWithFallback(ParentLookup first, ParentLookup second)
{
    return [first = std::move(first), second = std::move(second)](const Uuid &id) -> std::optional<Uuid> {
        if (std::optional<Uuid> parent = idOrNone(first(id)))
            return parent;
        return second ? idOrNone(second(id)) : std::nullopt;
    };
}

} // namespace zmk
