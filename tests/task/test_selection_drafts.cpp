/*
 * Checks the small state holders behind selecting items, adding an item and editing a record. The
 * selection notifiers keep a set of ids, which isAllSelected compares with a list.
 * TempItemNotifier keeps one value that its setters change and reset() restores. The draft
 * notifiers keep a starting value beside the current draft, and the copy functions build a new
 * draft from one of the two. Setting an equal value on a TempItemNotifier or a TaskDraftNotifier
 * tells no listener.
 */
#include "model/edit_draft.h"
#include "task/selection.h"
#include "task/temp_item.h"

#include "../model/record_test_helpers.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;

TEST(Selection, ToggleAndToggleAll)
{
    SelectedTasksNotifier selected;
    selected.toggle(idOf(1));
    selected.toggle(idOf(2));
    EXPECT_EQ(selected.state(), (QSet<Uuid>{idOf(1), idOf(2)}));
    selected.toggle(idOf(1));
    EXPECT_EQ(selected.state(), (QSet<Uuid>{idOf(2)}));

    const QList<Uuid> three = {idOf(1), idOf(2), idOf(3)};
    // Two of three selected: all three become selected.
    selected.toggle(idOf(1));
    // A partly selected list is completed first; only a fully selected one is cleared.
    selected.toggleAll(three);
    EXPECT_EQ(selected.state(), (QSet<Uuid>{idOf(1), idOf(2), idOf(3)}));
    // All three selected: cleared.
    selected.toggleAll(three);
    EXPECT_TRUE(selected.state().isEmpty());

    // Three selected ids of which one is not listed: the counts match, but the list is not all selected.
    SelectedPlansNotifier plans;
    for (uint8_t i : {1, 2, 9})
        plans.toggle(idOf(i));
    EXPECT_FALSE(isAllSelected(three, plans.state()));
    plans.toggleAll(three);
    // The unlisted id 9 is gone: toggleAll leaves exactly the listed ids rather than adding to the
    // selection.
    EXPECT_EQ(plans.state(), (QSet<Uuid>{idOf(1), idOf(2), idOf(3)}));
    plans.clear();
    EXPECT_TRUE(plans.state().isEmpty());
}

TEST(Selection, AllSelected)
{
    // An empty list never counts as all selected, though no id in it is missing.
    EXPECT_FALSE(isAllSelected({}, {}));
    EXPECT_FALSE(isAllSelected({}, {idOf(1)}));
    // A selected id outside the list, here 3, does not matter.
    EXPECT_TRUE(isAllSelected({idOf(1), idOf(2)}, {idOf(1), idOf(2), idOf(3)}));
    // A list that holds one id twice and two selected ids: the count differs, every listed id is selected.
    EXPECT_TRUE(isAllSelected({idOf(1), idOf(1), idOf(2)}, {idOf(1), idOf(2)}));
    // Both sides hold two ids, but 4 is not selected, so comparing counts would give the wrong
    // answer.
    EXPECT_FALSE(isAllSelected({idOf(1), idOf(4)}, {idOf(1), idOf(2)}));
}

TEST(TempItem, FirstDraftsEditsAndReset)
{
    const TempItemState task = TempItemState::firstTaskDraft();
    // A task draft starts with a marker date, which keeps "not chosen yet" apart from "chosen to
    // have no date", the empty value. A plan draft starts with the empty value.
    EXPECT_EQ(task.selectedDate, TempItemState::unsetDateMarker());
    EXPECT_EQ(TempItemState::unsetDateMarker().toIsoString(), QStringLiteral("0000-01-01T00:00:00.000Z"));
    EXPECT_EQ(TempItemState::firstPlanDraft().selectedDate, std::nullopt);
    EXPECT_TRUE(task.enableSync);
    EXPECT_FALSE(task.reminder);

    TempItemNotifier notifier(task);
    int told = 0;
    auto sub = notifier.changes().subscribe([&](const TempItemState &) { ++told; });
    notifier.setContent(QStringLiteral("Read"));
    notifier.setTimeTaken(Duration(std::chrono::minutes(30)));
    // This counts as a change, because the draft held the marker and not an empty date.
    notifier.setSelectedDate(std::nullopt);
    notifier.setProgressId(idOf(4));
    notifier.setPgReason(PgReason::planned);
    notifier.setReminder(true);
    notifier.setEnableSync(false);
    notifier.setTimezone(QStringLiteral("Asia/Tokyo"));
    notifier.setCategoryUuid(idOf(2));
    notifier.setSelectedTime(DateTime::fromCivil(Zone::utc(), 2024, 1, 1, 9, 30));
    notifier.setContent(QStringLiteral("Read")); // unchanged: nobody is told
    // Ten setters changed something; the eleventh call repeated the content and was silent.
    EXPECT_EQ(told, 10);
    EXPECT_EQ(notifier.state().content, QStringLiteral("Read"));
    EXPECT_EQ(notifier.state().selectedDate, std::nullopt);
    EXPECT_TRUE(notifier.state().toString().startsWith(QStringLiteral(
        "TempItemState(content: Read, timeTaken: 0:30:00.000000, selectedTime: 2024-01-01T09:30:00.000Z, ")));
    notifier.reset();
    // reset() returns to the value given to the constructor, marker date included.
    EXPECT_EQ(notifier.state(), task);
}

TEST(TempItem, WithDate)
{
    const DateTime utc = DateTime::fromCivil(Zone::utc(), 2024, 1, 1, 9, 30, 15);
    // Only year, month and day are replaced; the zone and the time down to the seconds stay.
    EXPECT_EQ(withDate(utc, 2024, 6, 2), DateTime::fromCivil(Zone::utc(), 2024, 6, 2, 9, 30, 15));
    const DateTime local = DateTime::fromCivil(Zone::local(), 2024, 1, 1, 7, 5);
    EXPECT_EQ(withDate(local, 2025, 3, 4), DateTime::fromCivil(Zone::local(), 2025, 3, 4, 7, 5));
}

TEST(EditDrafts, SettingAnEqualDraftTellsNobody)
{
    Task task;
    task.content = QStringLiteral("a");
    TaskDraftNotifier draft(task);
    int told = 0;
    draft.addListener([&](const Task &) { ++told; });
    // The result says whether the draft changed, so an equal value gives false and no listener
    // runs.
    EXPECT_FALSE(draft.setDraft(task));
    EXPECT_FALSE(draft.hasChanges());
    EXPECT_TRUE(draft.setDraft(task.copyWith([](Task &t) { t.content = QStringLiteral("b"); })));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(draft.hasChanges());
    // The starting value is not touched by edits; hasChanges() depends on that.
    EXPECT_EQ(draft.initial(), task);
    EXPECT_FALSE(draft.isCopy());
}

// A copy must be saved as a new record, so identity, completion and reminder are cleared while
// content and tags are kept.
TEST(EditDrafts, TaskCopy)
{
    Task done;
    done.uuid = idOf(1);
    done.content = QStringLiteral("Run");
    done.seq = 5;
    done.done = true;
    done.completedAt = DateTime::fromCivil(Zone::utc(), 2024, 5, 1, 8, 0);
    done.updatedAt = DateTime::fromCivil(Zone::utc(), 2024, 5, 1, 8, 1);
    done.notificationId = 77;
    done.tag = {QStringLiteral("sport")};
    TaskDraftNotifier source(done);
    // Unsaved changes are part of the copy.
    source.setDraft(done.copyWith([](Task &t) { t.content = QStringLiteral("Run far"); }));

    const TaskDraftNotifier copy = copyTaskDraft(source);
    EXPECT_TRUE(copy.isCopy());
    // The copy starts from its own draft, so it has no unsaved changes although the source had
    // some.
    EXPECT_EQ(copy.draft(), copy.initial());
    const Task &t = copy.draft();
    EXPECT_EQ(t.uuid, std::nullopt);
    // The copy is numbered one after its source: 5 becomes 6.
    EXPECT_EQ(t.seq, 6);
    EXPECT_FALSE(t.done);
    EXPECT_EQ(t.completedAt, std::nullopt);
    EXPECT_EQ(t.updatedAt, std::nullopt);
    // The copy never shares the source's reminder.
    EXPECT_EQ(t.notificationId, std::nullopt);
    EXPECT_EQ(t.content, QStringLiteral("Run far"));
    EXPECT_EQ(t.tag, done.tag);
}

TEST(EditDrafts, ProgressAndPlanCategoryCopies)
{
    ProgressDebtModel progress;
    progress.uuid = idOf(3);
    progress.name = QStringLiteral("Reading");
    ProgressDraftNotifier progressDraft(progress);
    progressDraft.setDraft(progress.copyWith([](ProgressDebtModel &p) { p.name = QStringLiteral("Reading more"); }));
    const ProgressDraftNotifier progressCopy = copyProgressDraft(progressDraft);
    EXPECT_TRUE(progressCopy.isCopy());
    // This record's uuid is not optional, so the zero id marks a record without an identity, where
    // a task uses an empty value.
    EXPECT_TRUE(progressCopy.draft().uuid.isZero());
    EXPECT_EQ(progressCopy.draft().name, QStringLiteral("Reading more"));

    PlanCatg category;
    category.uuid = idOf(8);
    category.name = QStringLiteral("Home");
    PlanCatgDraftNotifier categoryDraft(category);
    categoryDraft.setDraft(category.copyWith([](PlanCatg &c) { c.name = QStringLiteral("Work"); }));
    // A plan category is copied from the value its editor started from.
    const PlanCatgDraftNotifier categoryCopy = copyPlanCatgDraft(categoryDraft);
    EXPECT_TRUE(categoryCopy.draft().uuid.isZero());
    // The unsaved name "Work" is left behind, unlike the progress copy above, which takes the
    // unsaved name.
    EXPECT_EQ(categoryCopy.draft().name, QStringLiteral("Home"));
}
