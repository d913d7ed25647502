/*
 * Gathers what the nesting, the filter and the summary text need to know of an item, and chains
 * the steps that make a shown list. The tree overloads serve the nesting template of the header,
 * for wrapped items as well as for plans. The filter reads an item's plan, progress, tags and
 * summary line, so it relies on the nesting having run before it. No step keeps state: each takes
 * a list and returns another.
 */
#include "task/day_list.h"

#include "plan/display_content.h"
#include "task/day_summary.h"

#include <algorithm>

namespace zmk {

std::optional<Uuid> treeIdOf(const TaskWrapper &item)
{
    // An item that is not a proposal is taken to hold a stored task, so asTask() is dereferenced
    // without a test.
    return idOrNone(item.isPTask() ? item.asPTask()->pTask.uuid : item.asTask()->task.uuid);
}

std::optional<Uuid> treeParentOf(const TaskWrapper &item)
{
    return item.parentId();
}

TaskWrapper treeWithSubs(const TaskWrapper &item, QList<TaskWrapper> subs)
{
    return item.copyWithSubs(std::move(subs));
}

std::optional<Uuid> treeIdOf(const Plan &plan)
{
    return idOrNone(plan.uuid);
}

std::optional<Uuid> treeParentOf(const Plan &plan)
{
    return idOrNone(plan.link.parentId);
}

Plan treeWithSubs(const Plan &plan, QList<Plan> subs)
{
    return plan.withSubs(std::move(subs));
}

bool isDoneItem(const TaskWrapper &item)
{
    // asTask() gives null for a proposal, which makes the answer false.
    const WrappedTask *task = item.asTask();
    return task && task->task.done;
}

bool isShownItem(const TaskWrapper &item)
{
    const std::optional<StyleModel> style = item.style();
    return !(style && style->hide.value_or(false));
}

std::optional<Uuid> progressOfItem(const TaskWrapper &item)
{
    if (const WrappedPTask *p = item.asPTask())
        return idOrNone(p->plan.link.progressId);
    return idOrNone(item.asTask()->task.link.progressId);
}

QStringList tagsOfItem(const TaskWrapper &item)
{
    if (const WrappedPTask *p = item.asPTask())
        return p->plan.model.tag;
    return item.asTask()->task.tag;
}

bool keywordMatch(const QString &text, const QString &query)
{
    const QString haystack = text.toLower();
    // The order of the words does not matter and parts of words count: "milk buy" matches "Buy
    // oatmilk".
    for (const QString &word : query.split(QLatin1Char(' ')))
        if (!haystack.contains(word.toLower()))
            return false;
    return true;
}

QList<TaskWrapper> applySearchFilter(const QList<TaskWrapper> &items, const SearchModel &filter)
{
    const std::optional<Uuid> plan = idOrNone(filter.planPk);
    const std::optional<Uuid> progress = idOrNone(filter.pgrId);
    // An empty keyword or tag list switches its condition off. Without this, an empty tag list
    // would drop every item, as none_of over nothing is true.
    const bool byKeyword = filter.keyword && !filter.keyword->isEmpty();
    const bool byTags = filter.tags && !filter.tags->isEmpty();
    QList<TaskWrapper> out;
    for (const TaskWrapper &item : items) {
        if (plan && item.planKey() != plan)
            continue;
        // An item without a progress record gives nullopt, which differs from the wanted id, so it
        // is dropped.
        if (progress && progressOfItem(item) != progress)
            continue;
        // The summary line contains the chosen sub-items, so a parent stays when only an open
        // child's text matches.
        if (byKeyword && !keywordMatch(summaryLine(item), *filter.keyword))
            continue;
        if (byTags) {
            const QStringList tags = tagsOfItem(item);
            if (std::none_of(filter.tags->cbegin(), filter.tags->cend(),
                             [&](const QString &tag) { return tags.contains(tag); }))
                continue;
        }
        // Nesting leaves children in the list besides attaching them to their parents; this
        // removes the separate entries.
        if (!filter.includeChildren && item.hasParent())
            continue;
        out.append(item);
    }
    return out;
}

namespace {

QList<TaskWrapper> refreshItems(const QList<TaskWrapper> &items, bool &changed);

// The item refreshed; `changed` tells whether it differs from the one given.
TaskWrapper refreshItem(const TaskWrapper &item, bool &changed)
{
    // A flag of its own, because `changed` may already be true from an earlier sibling and would
    // force a needless copy here.
    bool subsChanged = false;
    std::optional<QList<TaskWrapper>> subs = item.subs();
    if (subs)
        subs = refreshItems(*subs, subsChanged);
    const std::optional<DateTime> at = item.timeOrInferred();
    const QString shown =
        item.isPTask() ? displayContent(item.asPTask()->pTask, at) : displayContent(item.asTask()->task, at);
    const bool contentChanged = shown != item.content();
    if (!contentChanged && !subsChanged)
        return item;
    changed = true;
    // The generic lambda is compiled for both kinds of item, hence the compile-time choice between
    // pTask and task.
    return item.copyWith([&](auto &r) {
        r.subs = subs;
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, WrappedPTask>)
            r.pTask.content = shown;
        else
            r.task.content = shown;
    });
}

QList<TaskWrapper> refreshItems(const QList<TaskWrapper> &items, bool &changed)
{
    QList<TaskWrapper> out;
    out.reserve(items.size());
    for (const TaskWrapper &item : items)
        out.append(refreshItem(item, changed));
    return out;
}

} // namespace

QList<TaskWrapper> refreshWrapperTree(const QList<TaskWrapper> &items)
{
    bool changed = false;
    return refreshItems(items, changed);
}

QList<TaskWrapper> prepareDayList(const QList<TaskWrapper> &items, const SearchModel &filter, bool inferTimes)
{
    // The order matters: times are inferred while the items to be filtered out are still present,
    // the keyword sees contents with their placeholders unfilled, and the refresh reads the
    // inferred times.
    QList<TaskWrapper> nested = nestWrappersUnderParents(items);
    if (inferTimes)
        nested = inferWrapperTimes(nested);
    return refreshWrapperTree(applySearchFilter(nested, filter));
}

} // namespace zmk
