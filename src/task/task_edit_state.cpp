/*
 * Changes edit drafts and writes them to the store. Each setter hands setDraft a changed copy of
 * the draft, while initial() keeps the loaded state, so saving can compare the two. For a stored
 * task that comparison decides whether anything is written, what the progress and reminder steps
 * see, and whether the direct children follow. A virtual task's save is a single row write, made
 * without writeTogether.
 */
#include "task/task_edit_state.h"

#include "database/plan_repository.h"
#include "plan/plan_copy.h"

namespace zmk {

void TaskEditState::setContent(const QString &content)
{
    setDraft(draft().copyWith([&](Task &t) { t.content = content; }));
}

void TaskEditState::setDone(bool done)
{
    setDraft(draft().copyWith([&](Task &t) { t.done = done; }));
}

void TaskEditState::setCompletedAt(const std::optional<DateTime> &completedAt)
{
    setDraft(draft().copyWith([&](Task &t) { t.completedAt = completedAt; }));
}

void TaskEditState::setDate(const std::optional<DateTime> &date)
{
    setDraft(draft().copyWith([&](Task &t) { t.date = date; }));
}

void TaskEditState::setStartTime(const std::optional<DateTime> &startTime)
{
    setDraft(draft().copyWith([&](Task &t) { t.startTime = startTime; }));
}

void TaskEditState::setTimeTaken(const std::optional<Duration> &timeTaken)
{
    // Without this return, clearing the time of a task that has no style would attach an empty
    // StyleModel to it.
    if (!draft().style && !timeTaken)
        return;
    setDraft(draft().copyWith([&](Task &t) {
        StyleModel style = t.style.value_or(StyleModel{});
        style.timeTaken = timeTaken;
        t.style = style;
    }));
}

void TaskEditState::setReminder(bool reminder)
{
    setDraft(draft().copyWith([&](Task &t) {
        // The existing style is copied first, so its other fields survive. Unlike setTimeTaken
        // there is no early return: even false gives a task without a style one.
        StyleModel style = t.style.value_or(StyleModel{});
        style.reminder = reminder;
        t.style = style;
    }));
}

void TaskEditState::setStyle(const std::optional<StyleModel> &style)
{
    setDraft(draft().copyWith([&](Task &t) { t.style = style; }));
}

std::unique_ptr<EntityEditState> TaskEditState::copyModeState() const
{
    return std::make_unique<TaskEditState>(copyOfTask(draft()), true);
}

bool TaskEditState::affectsSubTasks() const
{
    const Task &edited = draft();
    const Task &loaded = initial();
    // Compares end states, not edits: a task set done and then undone again leaves its children
    // alone.
    return !(edited.date == loaded.date) || edited.done != loaded.done || edited.deleted != loaded.deleted;
}

void PTaskEditState::setContent(const QString &content)
{
    setDraft(draft().copyWith([&](PTask &t) { t.content = content; }));
}

void PTaskEditState::setStartTime(const std::optional<DateTime> &startTime)
{
    setDraft(draft().copyWith([&](PTask &t) { t.startTime = startTime; }));
}

std::unique_ptr<EntityEditState> PTaskEditState::copyModeState() const
{
    const PTaskDraftNotifier copy = PTaskDraftNotifier::copyOf(PTaskDraftNotifier(draft(), m_plan));
    return std::make_unique<PTaskEditState>(copy.draft(), m_plan, true);
}

void saveTaskEdits(TaskEditStore &store, const TaskEditState &state)
{
    if (!state.isDirty())
        return;
    const Task &stored = state.initial();
    const Task &edited = state.draft();
    store.writeTogether([&] {
        store.recordTaskProgressChange(stored, edited);
        store.updateTask(edited);
        store.updateTaskReminder(stored, edited);
        // Leaves only the lambda, so the writes above still commit. Without a uuid there is no
        // parent to look children up by.
        if (!state.affectsSubTasks() || !edited.uuid)
            return;
        // Date and done are written to each child even when just one of them changed, but deleted
        // is not: if only the date moves, a child that was deleted on its own gets the new date
        // and stays deleted.
        const bool deletedChanged = edited.deleted != stored.deleted;
        for (const Task &child : store.childTasks(*edited.uuid, true)) {
            store.updateTask(child.copyWith([&](Task &c) {
                c.date = edited.date;
                c.done = edited.done;
                if (deletedChanged)
                    c.deleted = edited.deleted;
            }));
        }
    });
}

void saveTaskEdits(TaskEditStore &store, const PTaskEditState &state)
{
    if (state.isDirty())
        store.updatePTask(state.draft());
}

bool syncDurationToPlan(db::AppDatabase &db, const Task &task)
{
    if (!task.planPk)
        return false;
    // A task without a style counts as having no time taken, so it clears the plan's value too and
    // still returns true.
    db::PlanRepository::of(db).setPlanTimeTaken(*task.planPk, task.style ? task.style->timeTaken : std::nullopt);
    return true;
}

} // namespace zmk
