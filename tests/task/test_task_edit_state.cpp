/*
 * Checks the edit states of tasks and virtual tasks and what saveTaskEdits writes from them. A
 * state keeps the stored record beside a draft; setters replace the draft and tell listeners only
 * when it differs. Saving compares the two, writes nothing when they are equal, and otherwise
 * passes the edit to a TaskEditStore. The store used here records its calls as text, so the tests
 * can check both the writes and their order, including the writes to direct children.
 */
#include "task/task_edit_state.h"

#include "../plan/day_fixtures.h"
#include "../plan/print.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

// Records each write as a line and answers the children it was given.
class RecordingEditStore final : public TaskEditStore
{
public:
    // The writes run between the two marks, so a call recorded outside "begin" and "commit" would
    // show that it was not part of the group.
    void writeTogether(const std::function<void()> &writes) override
    {
        calls << QStringLiteral("begin");
        writes();
        calls << QStringLiteral("commit");
    }
    void recordTaskProgressChange(const Task &stored, const Task &edited) override
    {
        calls << QStringLiteral("progress %1 -> %2").arg(stored.content, edited.content);
    }
    void updateTask(const Task &task) override
    {
        // The flags are printed as 0 or 1, which is the form the expected strings use.
        calls << QStringLiteral("updateTask %1 done=%2 deleted=%3 date=%4")
                     .arg(task.content)
                     .arg(task.done)
                     .arg(task.deleted)
                     .arg(task.date ? task.date->date().toText() : QStringLiteral("none"));
    }
    void updateTaskReminder(const Task &, const Task &edited) override { calls << "reminder " + edited.content; }
    // The prepared children are returned whatever the arguments are; the recorded line is what
    // shows that the right parent and flag were passed.
    QList<Task> childTasks(const Uuid &parent, bool includeDeleted) override
    {
        calls << QStringLiteral("childTasks %1 includeDeleted=%2").arg(parent.toUrlText()).arg(includeDeleted);
        return children;
    }
    void updatePTask(const PTask &pTask) override { calls << "updatePTask " + pTask.content; }

    QList<Task> children;
    QStringList calls;
};

Task storedTask()
{
    Task t = TaskOf("parent").id(1);
    // at(0) falls on 2024-03-05, the date seen in the expected lines.
    t.date = at(0);
    return t;
}

} // namespace

TEST(TaskEditState, SettersReplaceOneFieldAndTellOnlyOfChanges)
{
    TaskEditState state(storedTask());
    int told = 0;
    state.addListener([&](const Task &) { ++told; });

    // The stored content is already "parent", so this sets an equal draft.
    state.setContent(QStringLiteral("parent"));
    EXPECT_EQ(told, 0) << "an equal draft changes nothing";
    EXPECT_FALSE(state.isDirty());

    state.setContent(QStringLiteral("renamed"));
    state.setDone(true);
    state.setCompletedAt(at(10));
    state.setDate(at(0).addDays(1));
    state.setStartTime(at(9));
    // One call for each of the five setters above, as each changed its field.
    EXPECT_EQ(told, 5);
    EXPECT_TRUE(state.isDirty());
    EXPECT_EQ(state.draft().content, QStringLiteral("renamed"));
    EXPECT_EQ(state.draft().completedAt, at(10));
    EXPECT_EQ(state.draft().startTime, at(9));
    EXPECT_EQ(state.initial(), storedTask()) << "the stored task stays as loaded";

    // The optional date can be emptied again, which is different from leaving it unchanged.
    state.setDate(std::nullopt);
    EXPECT_EQ(state.draft().date, std::nullopt);
}

// The style is optional, so a style setter has to create one when it is missing, but only if there
// is a value to put in it.
TEST(TaskEditState, StyleSettersMakeAStyleOfOneField)
{
    TaskEditState state(storedTask());
    int told = 0;
    state.addListener([&](const Task &) { ++told; });
    state.setTimeTaken(std::nullopt);
    EXPECT_EQ(told, 0) << "neither a style nor a value";
    EXPECT_EQ(state.draft().style, std::nullopt);

    state.setTimeTaken(minutes(13));
    StyleModel onlyTime;
    onlyTime.timeTaken = minutes(13);
    EXPECT_EQ(state.draft().style, onlyTime);
    state.setTimeTaken(std::nullopt);
    // Clearing the last value does not remove the style: an empty StyleModel is not the same as
    // none.
    EXPECT_EQ(state.draft().style, StyleModel()) << "the style stays, without its time";

    TaskEditState reminder(storedTask());
    reminder.setReminder(true);
    StyleModel onlyReminder;
    onlyReminder.reminder = true;
    EXPECT_EQ(reminder.draft().style, onlyReminder);

    Task styled = storedTask();
    styled.style = StyleModel();
    styled.style->color = 0xFF00FF00;
    TaskEditState keeps(styled);
    keeps.setReminder(false);
    keeps.setTimeTaken(minutes(5));
    EXPECT_EQ(keeps.draft().style->color, 0xFF00FF00u) << "the other fields of an existing style stay";
    EXPECT_EQ(keeps.draft().style->reminder, false);
}

TEST(TaskEditState, FrameQuestionsAndCopyMode)
{
    Task t = storedTask();
    t.link.parentId = idOf(5);
    t.notificationId = 77;
    const TaskEditState state(t);
    EXPECT_EQ(state.kind(), EditorEntityKind::task);
    EXPECT_EQ(state.uuid(), idOf(1));
    EXPECT_FALSE(state.isDeleted());
    EXPECT_FALSE(state.isInConflict());
    EXPECT_TRUE(state.hasParent());
    EXPECT_TRUE(state.validationProblems().isEmpty());
    EXPECT_FALSE(state.isCopyMode());

    // The copy comes back through the base type and is owned by this pointer, so it must outlive
    // the plain pointer taken from it below.
    const std::unique_ptr<EntityEditState> copied = state.copyModeState();
    const auto *copy = dynamic_cast<const TaskEditState *>(copied.get());
    // The assertion ends the test here, as the next lines dereference the pointer.
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isCopyMode());
    // The source keeps its id 1, but the copy has none until it is stored as a new task.
    EXPECT_EQ(copy->uuid(), std::nullopt);
    EXPECT_EQ(copy->draft().notificationId, std::nullopt);
    EXPECT_EQ(copy->draft().content, t.content);

    // The conflict is the stored record's, whatever the draft says.
    Task conflicting = t;
    conflicting.sync.syncStatus = SyncStatus::conflict;
    EXPECT_TRUE(TaskEditState(conflicting).isInConflict());
}

// These three fields are the ones a save passes on to children, so an edit to another field must
// not report an effect on them.
TEST(TaskEditState, AffectsSubTasksOnlyThroughDateDoneOrDeleted)
{
    TaskEditState state(storedTask());
    state.setContent(QStringLiteral("other"));
    state.setStartTime(at(7));
    EXPECT_FALSE(state.affectsSubTasks());
    state.setDate(at(0).addDays(1));
    EXPECT_TRUE(state.affectsSubTasks());
    // Setting the original date again undoes the effect, since the draft is compared with the
    // stored task and not with the last edit.
    state.setDate(at(0));
    EXPECT_FALSE(state.affectsSubTasks()) << "the date compared by value";
    state.setDone(true);
    EXPECT_TRUE(state.affectsSubTasks());
}

TEST(SaveTaskEdits, ADraftEqualToTheStoredTaskSavesNothing)
{
    RecordingEditStore store;
    TaskEditState state(storedTask());
    // Two real changes that cancel out: what counts is the final draft, not whether a setter ran.
    state.setContent(QStringLiteral("changed"));
    state.setContent(QStringLiteral("parent"));
    saveTaskEdits(store, state);
    EXPECT_TRUE(store.calls.isEmpty());

    PTask p;
    p.uuid = idOf(2);
    p.content = QStringLiteral("virtual");
    // An untouched virtual task follows the same rule, through its own overload of saveTaskEdits.
    saveTaskEdits(store, PTaskEditState(p, planWithAt(9, "")));
    EXPECT_TRUE(store.calls.isEmpty());
}

TEST(SaveTaskEdits, ContentOnlyTouchesNoChild)
{
    RecordingEditStore store;
    // A child is on offer, so the missing childTasks line below proves that it was never asked
    // for.
    store.children = {TaskOf("child").id(3).parent(1)};
    TaskEditState state(storedTask());
    state.setContent(QStringLiteral("renamed"));
    saveTaskEdits(store, state);
    // The progress change is recorded before the task is updated, with both the stored and the
    // edited version; the reminder follows the update, still inside the group.
    EXPECT_EQ(store.calls, (QStringList{"begin", "progress parent -> renamed",
                                        "updateTask renamed done=0 deleted=0 date=2024-03-05", "reminder renamed",
                                        "commit"}));
}

// When done, date or deleted changes, the parent is written first and then its direct children,
// all in one group.
TEST(SaveTaskEdits, DoneCarriesToEveryDirectChildWithTheParentsDate)
{
    RecordingEditStore store;
    // The child is already deleted but must still receive the new done flag and date, which is why
    // the children are requested with includeDeleted.
    Task deletedChild = TaskOf("gone child").id(4).parent(1).deleted();
    store.children = {TaskOf("child").id(3).parent(1), deletedChild};
    TaskEditState state(storedTask());
    state.setDone(true);
    // Two days after 2024-03-05 gives the 2024-03-07 expected for the parent and both children.
    state.setDate(at(0).addDays(2));
    saveTaskEdits(store, state);
    EXPECT_EQ(store.calls,
              (QStringList{"begin", "progress parent -> parent", "updateTask parent done=1 deleted=0 date=2024-03-07",
                           "reminder parent", "childTasks " + idOf(1).toUrlText() + " includeDeleted=1",
                           "updateTask child done=1 deleted=0 date=2024-03-07",
                           "updateTask gone child done=1 deleted=1 date=2024-03-07", "commit"}))
        << "a child keeps its own deleted flag while the parent's did not change";
}

TEST(SaveTaskEdits, ADeletedParentDeletesItsChildren)
{
    RecordingEditStore store;
    store.children = {TaskOf("child").id(3).parent(1)};
    Task t = storedTask();
    TaskEditState state(t);
    state.setDraft(t.copyWith([](Task &d) { d.deleted = true; }));
    saveTaskEdits(store, state);
    // The entry before the last is the child's write, as "commit" closes the list. value() gives
    // an empty string for an index out of range, so a short list fails the check instead of
    // crashing.
    EXPECT_EQ(store.calls.value(store.calls.size() - 2),
              QStringLiteral("updateTask child done=0 deleted=1 date=2024-03-05"));
    EXPECT_EQ(store.calls.last(), QStringLiteral("commit"));
}

// A virtual task has no children to carry the edit to, so its save is one updatePTask call without
// the "begin" and "commit" marks.
TEST(SaveTaskEdits, AVirtualTaskWritesItsRowOnly)
{
    RecordingEditStore store;
    PTask p;
    p.uuid = idOf(2);
    p.content = QStringLiteral("virtual");
    PTaskEditState state(p, planWithAt(9, ""));
    state.setContent(QStringLiteral("edited"));
    state.setStartTime(at(8));
    EXPECT_EQ(state.kind(), EditorEntityKind::ptask);
    EXPECT_FALSE(state.isInConflict());
    EXPECT_EQ(state.style(), std::nullopt);
    EXPECT_EQ(state.plan().uuid, idOf(9));
    saveTaskEdits(store, state);
    // Both edits go out in this single write; the recorded line shows only the content.
    EXPECT_EQ(store.calls, QStringList{"updatePTask edited"});
}
