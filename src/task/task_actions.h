#pragma once

#include "model/date_time.h"
#include "model/record.h"
#include "model/task.h"
#include "model/uuid.h"

namespace zmk {

class TaskWrapper;
struct Plan;

// The two variants of a day item.
ZMK_ENUM(DayItemKind, task, potentialTask)

// The store operations that the day item controls (the row's done toggle, slide actions and context menu)
// start. Each returns at once: the work runs on the event loop without the caller waiting, a failure is the
// operation's own to report, and every change reaches the screen again through the lists' watches of the
// tables. The task store implements it; tests record the calls.
class TaskActions
{
public:
    virtual ~TaskActions() = default;

    // Flips a task's done state (and its sub-tasks'); nothing for a potential task.
    virtual void toggleTaskDone(const TaskWrapper &item) = 0;
    // A potential task is marked abandoned, a task deleted (with their direct sub-items).
    virtual void deleteTask(DayItemKind kind, const Uuid &uuid) = 0;
    // "Cancel" of a potential task: marks it and its potential sub-items deleted.
    virtual void flagPTask(const Uuid &uuid) = 0;
    virtual void restoreTask(DayItemKind kind, const Uuid &uuid) = 0;
    virtual void deleteTaskForever(const Uuid &uuid) = 0;
    // Gives a task (and its sub-tasks) the date of `date`; nothing for a potential task.
    virtual void moveTaskToDate(const TaskWrapper &item, const DateTime &date) = 0;
    // Stores a potential task and its potential sub-items as tasks.
    virtual void materializePTask(const PTask &pTask, const Plan &plan) = 0;
    // Stores a copy of the task named "Clone - " and its content.
    virtual void copyTask(const Uuid &uuid) = 0;
};

} // namespace zmk
