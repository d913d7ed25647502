#pragma once

// The one item type of the day views and of the day ordering: a task a plan proposes for the day (with
// its plan) or one of the user's own tasks, with its order number, its sub-items and the time at which it
// would start if it followed the item before it.

#include "model/date_time.h"
#include "model/duration.h"
#include "model/record.h"
#include "model/style_model.h"
#include "model/task.h"
#include "plan/plan.h"

#include <QList>
#include <functional>
#include <optional>
#include <variant>

namespace zmk {

class TaskWrapper;

// The `pTask` variant.
struct WrappedPTask
{
    qint64 seq = 0;
    PTask pTask;
    Plan plan;
    std::optional<QList<TaskWrapper>> subs;
    std::optional<DateTime> inferTime;
    ZMK_RECORD(WrappedPTask, seq, pTask, plan, subs, inferTime)
};

// The `task` variant.
struct WrappedTask
{
    qint64 seq = 0;
    Task task;
    std::optional<QList<TaskWrapper>> subs;
    std::optional<DateTime> inferTime;
    ZMK_RECORD(WrappedTask, seq, task, subs, inferTime)
};

// A closed union of the two variants: two wrappers are equal only when they are of the same variant with
// equal fields.
class TaskWrapper
{
public:
    using Value = std::variant<WrappedPTask, WrappedTask>;

    TaskWrapper(WrappedPTask v) : m_value(std::move(v)) {}
    TaskWrapper(WrappedTask v) : m_value(std::move(v)) {}

    static TaskWrapper pTask(qint64 seq, PTask pTask, Plan plan, std::optional<QList<TaskWrapper>> subs = std::nullopt,
                             std::optional<DateTime> inferTime = std::nullopt);
    static TaskWrapper task(qint64 seq, Task task, std::optional<QList<TaskWrapper>> subs = std::nullopt,
                            std::optional<DateTime> inferTime = std::nullopt);

    const Value &value() const { return m_value; }
    bool isPTask() const { return m_value.index() == 0; }
    const WrappedPTask *asPTask() const { return std::get_if<WrappedPTask>(&m_value); }
    const WrappedTask *asTask() const { return std::get_if<WrappedTask>(&m_value); }

    // Runs the action of this wrapper's variant with its fields: (seq, pTask, plan, subs, inferTime) or
    // (seq, task, subs, inferTime).
    template<typename FPTask, typename FTask> decltype(auto) when(FPTask &&pTask, FTask &&task) const
    {
        if (const WrappedPTask *p = asPTask())
            return pTask(p->seq, p->pTask, p->plan, p->subs, p->inferTime);
        const WrappedTask &t = std::get<WrappedTask>(m_value);
        return task(t.seq, t.task, t.subs, t.inferTime);
    }
    // Runs the action only for the `pTask` variant; whether it ran.
    template<typename F> bool whenPTask(F &&action) const
    {
        const WrappedPTask *p = asPTask();
        if (p)
            action(p->seq, p->pTask, p->plan, p->subs, p->inferTime);
        return p != nullptr;
    }

    // A copy with the fields that `change` sets on its variant's record (given as `auto &`, so it may set
    // the fields both variants have: seq, subs, inferTime).
    template<typename F> TaskWrapper copyWith(F &&change) const
    {
        TaskWrapper copy = *this;
        std::visit(change, copy.m_value);
        return copy;
    }
    // A copy, in the same variant, with other sub-items (or none).
    TaskWrapper copyWithSubs(std::optional<QList<TaskWrapper>> subs) const;

    qint64 seq() const;
    const std::optional<QList<TaskWrapper>> &subs() const;
    const std::optional<DateTime> &inferTime() const;

    // The plan that produced the item; no value for a task of no plan (or of the zero id).
    std::optional<Uuid> planKey() const;
    // The parent item's id from the link; no value without one (the zero id is no parent).
    std::optional<Uuid> parentId() const;
    bool hasParent() const { return parentId().has_value(); }
    std::optional<DateTime> startTime() const;
    // The plan's style for a proposed task, the task's own for a task.
    std::optional<StyleModel> style() const;
    // Deleted, or (a proposed task) abandoned.
    bool removed() const;
    // The item's id; StateError when it has none yet.
    Uuid uuid() const;
    QString content() const;
    bool showsInBanner() const;

    // The style's time taken when longer than zero; else the sum of the direct sub-items' times taken that
    // are longer than zero, none when that is zero or there are no sub-items.
    std::optional<Duration> totalTimeTaken() const;
    // The start time, else the inferred time.
    std::optional<DateTime> timeOrInferred() const;

    // "TaskWrapper.pTask(seq: …, pTask: …, plan: …, subs: …, inferTime: …)"
    QString toString() const;

    friend bool operator==(const TaskWrapper &, const TaskWrapper &) = default;
    friend size_t qHash(const TaskWrapper &w, size_t seed = 0) { return std::hash<Value>{}(w.m_value) ^ seed; }

private:
    Value m_value;
};

// Hour × 60 + minute in the date-time's own zone.
int minuteOfDay(const DateTime &dt);

// The items with the times at which each would start after the one before it: an item with a start time,
// or one that follows an item whose end is known, takes the end before it as inferTime; removed items,
// sub-items and banner items are passed over and keep the chain; an item without end breaks it.
QList<TaskWrapper> inferWrapperTimes(const QList<TaskWrapper> &items);

// A wanted place: the item at `index` wants to start at `minute` of the day.
struct OrderAnchor
{
    qsizetype index = 0;
    int minute = 0;
    ZMK_RECORD(OrderAnchor, index, minute)
};

// (position among the other items, item): whether the item may not serve as a reference point.
using OrderExclusion = std::function<bool(qsizetype, const TaskWrapper &)>;

// What the time placement reads of an item, so that lists of other item types are placed without
// wrapping each item.
struct ItemTiming
{
    std::optional<DateTime> start;
    // totalTimeTaken
    std::optional<Duration> taken;
    // Removed, a sub-item or in the banner: passed over by the chain of inferred times.
    bool passedOver = false;
    // The inferred time the item already has, kept where the chain gives it none.
    std::optional<DateTime> inferTime;
    ZMK_RECORD(ItemTiming, start, taken, passedOver, inferTime)
};
ItemTiming itemTiming(const TaskWrapper &item);

// The inferred time of each item: the end of the chain of items before it, as inferWrapperTimes gives it.
QList<std::optional<DateTime>> inferredTimes(const QList<ItemTiming> &items);

// mergeFixedAndAboutOrder over timings; `excluded` gets (position among the other items, index in `items`).
QList<qsizetype> mergeTimedOrder(const QList<ItemTiming> &items, const QList<OrderAnchor> &anchors,
                                 const std::function<bool(qsizetype, qsizetype)> &excluded);

// The new order (indexes into `items`) that puts each anchored item at the boundary between the other
// items whose inferred time is nearest to its minute (the earlier boundary on a tie, the end when it is
// later than every boundary); the other items keep their order.
QList<qsizetype> mergeFixedAndAboutOrder(const OrderExclusion &excluded, const QList<TaskWrapper> &items,
                                         const QList<OrderAnchor> &anchors);

// The user's own timed tasks (no plan, no parent, a start time) moved among the others by their time of day.
QList<TaskWrapper> placeTimedIndependentTasks(const QList<TaskWrapper> &items);

} // namespace zmk
