#pragma once

// The edit states of the task editors and their saving: `TaskEditState` for a stored task (the task edit page,
// the countdown panel's "Complete"), `PTaskEditState` for a plan's virtual task (its details page).

#include "model/entity_edit_state.h"
#include "model/task.h"
#include "plan/plan.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

namespace db {
class AppDatabase;
}

// The draft of a stored task. Every setter replaces one field on a copy of the draft; listeners hear of it only
// when the draft changed.
class TaskEditState : public EntityEditDraft<Task>
{
public:
    explicit TaskEditState(Task task, bool isCopy = false) : EntityEditDraft<Task>(std::move(task), isCopy) {}

    void setContent(const QString &content);
    void setDone(bool done);
    void setCompletedAt(const std::optional<DateTime> &completedAt);
    void setDate(const std::optional<DateTime> &date);
    void setStartTime(const std::optional<DateTime> &startTime);
    // A draft without a style gets one holding only the time taken; with neither a style nor a value nothing
    // happens.
    void setTimeTaken(const std::optional<Duration> &timeTaken);
    // A draft without a style gets one holding only the reminder flag.
    void setReminder(bool reminder);

    // --- what the editor frame asks of every edit state ---
    // A task has no field that can be invalid: always empty.
    QStringList validationProblems() const override { return {}; }
    // A stored task may be copied; a copy that is not stored yet may not be copied again.
    bool canCopy() const override { return draft().uuid.has_value() && !isCopy(); }
    EditorEntityKind kind() const override { return EditorEntityKind::task; }
    std::optional<Uuid> uuid() const override { return draft().uuid; }
    bool isDeleted() const override { return draft().deleted; }
    bool isInConflict() const override { return initial().sync.syncStatus == SyncStatus::conflict; }
    bool hasParent() const override { return draft().link.hasParent(); }
    std::optional<StyleModel> style() const override { return draft().style; }
    void setStyle(const std::optional<StyleModel> &style) override;
    // The edit state of the copy page: a TaskEditState of a copy of the current draft (copyOfTask) in copy mode.
    std::unique_ptr<EntityEditState> copyModeState() const override;

    // Saving must carry the date, done or deleted flag on to the sub-tasks: one of them differs from the task
    // as it was loaded.
    bool affectsSubTasks() const;
};

// The draft of a plan's virtual task, with the plan it came from. A virtual task has no style of its own and is
// never in conflict (it is not synced).
class PTaskEditState : public EntityEditDraft<PTask>
{
public:
    PTaskEditState(PTask pTask, Plan plan, bool isCopy = false)
        : EntityEditDraft<PTask>(std::move(pTask), isCopy), m_plan(std::move(plan))
    {}

    const Plan &plan() const { return m_plan; }

    void setContent(const QString &content);
    void setStartTime(const std::optional<DateTime> &startTime);

    QStringList validationProblems() const override { return {}; }
    // A virtual task is never copied (the store refuses its draft), so its page offers no "Copy".
    bool canCopy() const override { return false; }
    // A PTaskEditState of the copy (PTaskDraftNotifier::copyOf) in copy mode.
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::ptask; }
    std::optional<Uuid> uuid() const override { return draft().uuid; }
    bool isDeleted() const override { return draft().deleted; }
    bool isInConflict() const override { return false; }
    bool hasParent() const override { return draft().link && draft().link->hasParent(); }

private:
    Plan m_plan;
};

// The writes that saving an edit state makes; the task store implements them over the database.
class TaskEditStore
{
public:
    virtual ~TaskEditStore() = default;
    // Runs `writes` in one transaction: a failure leaves every row as it was; the reminders they schedule or
    // cancel follow only after the commit.
    virtual void writeTogether(const std::function<void()> &writes) = 0;
    // Keeps the progress logs in step with a changed progress link or time taken.
    virtual void recordTaskProgressChange(const Task &stored, const Task &edited) = 0;
    virtual void updateTask(const Task &task) = 0;
    // Brings the task's notification in line with the edit (done, reminder, date, start time, content).
    virtual void updateTaskReminder(const Task &stored, const Task &edited) = 0;
    // The direct child tasks of a task, deleted ones too when asked.
    virtual QList<Task> childTasks(const Uuid &parent, bool includeDeleted) = 0;
    // PTaskRepository::updatePTask.
    virtual void updatePTask(const PTask &pTask) = 0;
};

// Saves a stored task's edits: nothing when not dirty; else, in one transaction (writeTogether), the progress
// change, the task, its reminder, and, when affectsSubTasks, every direct child (deleted ones too) with the draft's
// date and done flag (and deleted flag when that changed), one after another: a failure on the way stores none of
// them and leaves the progress logs and the reminder as they were. Returns once every write is done.
void saveTaskEdits(TaskEditStore &store, const TaskEditState &state);
// Saves a virtual task's edits: nothing when not dirty, else its row.
void saveTaskEdits(TaskEditStore &store, const PTaskEditState &state);

// "Sync duration to plan" of the task editor: the time taken of the task as edited (none clears it) becomes the time
// taken in the style of its plan; only the plan's style is written. Nothing for a task without a plan (false);
// StateError "Plan not found" when its plan is no longer stored.
bool syncDurationToPlan(db::AppDatabase &db, const Task &task);

} // namespace zmk
