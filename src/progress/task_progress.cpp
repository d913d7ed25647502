/*
 * Compares a task before and after an edit and records the difference through
 * recordProgressChange.
 */
#include "progress/task_progress.h"

#include "progress/progress_changes.h"

namespace zmk {

namespace {

std::optional<Uuid> linkedAccount(const Task &task)
{
    return task.link.hasProgress() ? task.link.progressId : std::nullopt;
}

} // namespace

Duration taskTimeTaken(const Task &task)
{
    return task.style && task.style->timeTaken ? *task.style->timeTaken : Duration::zero();
}

void recordTaskProgressChange(db::AppDatabase &db, const Task &stored, const Task &edited)
{
    const std::optional<Uuid> before = linkedAccount(stored);
    const std::optional<Uuid> after = linkedAccount(edited);
    const Duration oldTime = taskTimeTaken(stored);
    const Duration newTime = taskTimeTaken(edited);
    // One transaction holds both entries of a move, so a failure cannot leave the task's time on
    // neither account or on both. Moving a task from 30m on one account to 50m on another records
    // −30m and −1, then +50m and +1.
    db.transaction([&] {
        if (before != after) {
            if (before)
                recordProgressChange(db, *before, -oldTime, -1, ProgressLogReason::taskUnlink);
            if (after)
                recordProgressChange(db, *after, newTime, 1, ProgressLogReason::taskLink);
        } else if (after && oldTime != newTime) {
            // Only the difference is recorded: 30m edited to 50m adds 20m, and the count stays.
            recordProgressChange(db, *after, newTime - oldTime, 0, ProgressLogReason::taskDurationChanged);
        }
    });
}

} // namespace zmk
