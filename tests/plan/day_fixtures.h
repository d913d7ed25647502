#pragma once

// Tasks, plans and wrappers of one day, built in a line each for the day planner's tests.

#include "../model/record_test_helpers.h"
#include "plan/plan.h"
#include "plan/task_wrapper.h"

#include <QStringList>
#include <chrono>
#include <optional>

namespace zmk::test {

// The zone of every time in these tests, so that minutes of the day do not depend on the machine.
inline Zone dayZone()
{
    return Zone::named(QStringLiteral("Asia/Tokyo"));
}

inline DateTime at(int hour, int minute = 0)
{
    return DateTime::fromCivil(dayZone(), 2024, 3, 5, hour, minute);
}

inline std::chrono::minutes minutes(int m)
{
    return std::chrono::minutes(m);
}

// A task named by its content; the setters return the task so that a test reads as one line.
struct TaskOf
{
    Task task;

    explicit TaskOf(const char *content) { task.content = QString::fromUtf8(content); }
    TaskOf &id(uint8_t b)
    {
        task.uuid = idOf(b);
        return *this;
    }
    TaskOf &plan(uint8_t b)
    {
        task.planPk = idOf(b);
        return *this;
    }
    TaskOf &parent(uint8_t b)
    {
        task.link.parentId = idOf(b);
        return *this;
    }
    TaskOf &start(int hour, int minute = 0)
    {
        task.startTime = at(hour, minute);
        return *this;
    }
    TaskOf &takes(int m)
    {
        StyleModel s = task.style.value_or(StyleModel());
        s.timeTaken = minutes(m);
        task.style = s;
        return *this;
    }
    TaskOf &banner()
    {
        StyleModel s = task.style.value_or(StyleModel());
        s.showInBanner = true;
        task.style = s;
        return *this;
    }
    TaskOf &tags(QStringList t)
    {
        task.tag = std::move(t);
        return *this;
    }
    TaskOf &deleted()
    {
        task.deleted = true;
        return *this;
    }
    operator Task() const { return task; }
    TaskWrapper wrap() const { return TaskWrapper::task(task.seq, task); }
};

// A plan with the id `b` and the time text `at`.
inline Plan planWithAt(uint8_t b, const char *at)
{
    Plan p = Plan::create(PlanModel::create());
    p.uuid = idOf(b);
    p.model.at = QString::fromUtf8(at);
    return p;
}

inline QStringList contents(const QList<Task> &tasks)
{
    QStringList out;
    for (const Task &t : tasks)
        out << t.content;
    return out;
}

inline QStringList contents(const QList<TaskWrapper> &items)
{
    QStringList out;
    for (const TaskWrapper &w : items)
        out << w.content();
    return out;
}

} // namespace zmk::test
