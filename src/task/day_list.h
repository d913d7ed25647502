#pragma once

// The pieces every day list goes through before it is shown: its items are nested under their parents, given
// inferred times, narrowed by the list filter and their contents' time placeholders filled.
//
//   day views:        nestWrappersUnderParents → inferWrapperTimes → applySearchFilter(filter) → refreshWrapperTree
//   undated list:     the same without inferWrapperTimes
//   export, planner:  the same as the day views with the default filter

#include "model/search_model.h"
#include "plan/plan.h"
#include "plan/task_wrapper.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace zmk {

// ---- Tree items: what the nesting reads of an item --------------------------------------------------------------
// The zero id is no id, as everywhere.

std::optional<Uuid> treeIdOf(const TaskWrapper &item);
std::optional<Uuid> treeParentOf(const TaskWrapper &item);
TaskWrapper treeWithSubs(const TaskWrapper &item, QList<TaskWrapper> subs);

std::optional<Uuid> treeIdOf(const Plan &plan);
std::optional<Uuid> treeParentOf(const Plan &plan);
Plan treeWithSubs(const Plan &plan, QList<Plan> subs);

// Each item without a parent gets, as its sub-items, the items of the list whose parent it is (in list order); every
// item stays in the list where it was, those with a parent unchanged (so a grandchild is attached nowhere). The list
// itself when no item has a parent.
template<typename Item> QList<Item> nestWrappersUnderParents(const QList<Item> &items)
{
    QHash<Uuid, QList<Item>> children;
    for (const Item &item : items)
        if (const std::optional<Uuid> parent = treeParentOf(item))
            children[*parent].append(item);
    if (children.isEmpty())
        return items;
    QList<Item> out;
    out.reserve(items.size());
    for (const Item &item : items) {
        const std::optional<Uuid> id = treeIdOf(item);
        const auto group = id && !treeParentOf(item) ? children.constFind(*id) : children.constEnd();
        out.append(group != children.constEnd() ? treeWithSubs(item, *group) : item);
    }
    return out;
}

// ---- Per-item facts ---------------------------------------------------------------------------------------------

// A stored task that is done; a plan's proposal never is.
bool isDoneItem(const TaskWrapper &item);
// The item's style does not ask to hide it (no style counts as shown).
bool isShownItem(const TaskWrapper &item);
// The progress record the item feeds: a task's own link, for a proposal its plan's link.
std::optional<Uuid> progressOfItem(const TaskWrapper &item);
// A task's own tags, for a proposal its plan definition's.
QStringList tagsOfItem(const TaskWrapper &item);

// ---- Filtering and refreshing -----------------------------------------------------------------------------------

// Every word of `query` (split at each single blank, so that two blanks give an empty word, which matches anything)
// occurs in `text`, both lower-cased.
bool keywordMatch(const QString &text, const QString &query);

// The items the filter keeps, in order: of its plan, of its progress record, whose summary line matches its keyword,
// that carry one of its tags (exact text) and, unless it includes children, only those without a parent. The
// filter's includeDeleted and showHidden act elsewhere (the queries and the list screens).
QList<TaskWrapper> applySearchFilter(const QList<TaskWrapper> &items, const SearchModel &filter);

// Each item (and its sub-items, first) with its content's time placeholder filled from its own time, else its
// inferred time. An item is copied only when its content or its sub-items changed.
QList<TaskWrapper> refreshWrapperTree(const QList<TaskWrapper> &items);

// The list a day view shows: nested, timed (unless `inferTimes` is false: the undated list), filtered and refreshed.
QList<TaskWrapper> prepareDayList(const QList<TaskWrapper> &items, const SearchModel &filter, bool inferTimes = true);

} // namespace zmk
