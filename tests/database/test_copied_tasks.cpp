// The steps of the day's materialisation: a changed stored proposal over the rebuilt task, and the
// nesting of stored copies under the copies of their parents.

#include "dao_fixture.h"
#include "database/copied_tasks.h"

using namespace zmk;
using namespace zmk::db;

namespace {

Uuid uid(char b)
{
    return Uuid::fromBytes(QByteArray(16, b));
}

// Content, start time, seq and the deleted flag differ from those of storedProposal, so a test can
// tell from each of them which side won.
Task builtTask(char plan, std::optional<Uuid> parentPlan = std::nullopt)
{
    Task t;
    t.planPk = uid(plan);
    t.link.parentId = parentPlan;
    t.content = QStringLiteral("built");
    t.startTime = DateTime::fromCivil(Zone::utc(), 0, 1, 1, 8);
    t.seq = 100;
    return t;
}

// The start time is left unset on purpose: an overlay that copies the proposal's time must then
// clear the 08:00 of the built task.
PTask storedProposal(char plan, bool changed)
{
    PTask p;
    p.planPk = uid(plan);
    p.changed = changed;
    p.content = QStringLiteral("edited");
    p.seq = 7;
    p.deleted = true;
    return p;
}

} // namespace

TEST(OverlayChangedPTask, AChangedProposalWinsOverTheBuiltTask)
{
    const Task built = builtTask('a');
    const Task overlaid = overlayChangedPTask(built, {{uid('a'), storedProposal('a', true)}});
    EXPECT_EQ(overlaid.content, "edited");
    EXPECT_EQ(overlaid.startTime, std::nullopt);
    EXPECT_EQ(overlaid.seq, 7);
    EXPECT_TRUE(overlaid.deleted);
    // With these four fields put back, the result must equal the built task again. This catches an
    // overlay that also alters something else, such as the plan or the parent link.
    EXPECT_EQ(overlaid.copyWith([&](Task &t) {
        t.content = built.content;
        t.startTime = built.startTime;
        t.seq = built.seq;
        t.deleted = built.deleted;
    }),
              built);
}

// Three ways to get no overlay: the proposal is unchanged, it belongs to another plan, or the task
// has no plan to look up.
TEST(OverlayChangedPTask, AnUnchangedOrMissingProposalLeavesTheTask)
{
    const Task built = builtTask('a');
    EXPECT_EQ(overlayChangedPTask(built, {{uid('a'), storedProposal('a', false)}}), built);
    EXPECT_EQ(overlayChangedPTask(built, {{uid('b'), storedProposal('b', true)}}), built);
    Task planless = built;
    planless.planPk = std::nullopt;
    EXPECT_EQ(overlayChangedPTask(planless, {{uid('a'), storedProposal('a', true)}}), planless);
}

TEST(RelinkCopiedParents, EachChildGetsItsParentsCopyOrNone)
{
    // a is the top; b under a; c under a plan that made no task today; d under b.
    const QList<Task> built{builtTask('a'), builtTask('b', uid('a')), builtTask('c', uid('x')),
                            builtTask('d', uid('b'))};
    // Copies pair with built tasks by position, so a is stored as 1, b as 2, c as 3 and d as 4.
    const QList<Uuid> copies{uid('1'), uid('2'), uid('3'), uid('4')};
    QList<std::pair<Uuid, std::optional<Uuid>>> calls;
    relinkCopiedParents(planTaskLinks(built), copies, [&](const Uuid &copy, const std::optional<Uuid> &parent) {
        calls.append({copy, parent});
    });
    // Task a has no parent, so no call is made for it. The parent of b is plan a, whose copy is 1;
    // plan x is not in the list, so c gets none; the parent of d is b, whose copy is 2.
    const QList<std::pair<Uuid, std::optional<Uuid>>> expected{
        {uid('2'), uid('1')}, {uid('3'), std::nullopt}, {uid('4'), uid('2')}};
    EXPECT_EQ(calls, expected);
}

TEST(RelinkCopiedParents, TheZeroParentIsNoParentAndLengthsMustAgree)
{
    int calls = 0;
    relinkCopiedParents({CopyLink{uid('a'), Uuid()}}, {uid('1')}, [&](const Uuid &, const auto &) { ++calls; });
    EXPECT_EQ(calls, 0);
    // One link against no copies: the lists are matched by position, so a difference in length is
    // refused rather than cut to the shorter one.
    EXPECT_THROW(relinkCopiedParents({CopyLink{uid('a'), std::nullopt}}, {}, [](const Uuid &, const auto &) {}),
                 ArgumentError);
}

class RelinkCopiedTask : public DaoTest
{
};

TEST_F(RelinkCopiedTask, NestsTheStoredCopyUnderItsParentsCopy)
{
    const RowTime day = floatingOn(QStringLiteral("2024-03-05"));
    IndependentTasksCompanion child = taskValues(id('2'), day);
    child.parentId = id('a'); // the parent plan's uuid, as the built task carries it
    m_db->insert(taskValues(id('1'), day));
    m_db->insert(child);
    relinkCopiedTask(*m_db, id('2'), id('1'));
    EXPECT_EQ(m_db->selectRows<IndependentTask>(uuidIs(id('2'))).first().parentId, id('1'));
    // No parent copy means the stored parent is cleared, not left at its former value.
    relinkCopiedTask(*m_db, id('2'), std::nullopt);
    EXPECT_EQ(m_db->selectRows<IndependentTask>(uuidIs(id('2'))).first().parentId, std::nullopt);
}
