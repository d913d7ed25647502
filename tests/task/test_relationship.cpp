// The link edits of the relationship section and the parent choice, for a task, a plan's virtual task and a plan.
#include "task/relationship.h"

#include "../model/record_test_helpers.h"
#include "support/record_printing.h"

#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::idOf;

namespace {

const Uuid kParent = idOf(1);
const Uuid kAccount = idOf(2);
const Uuid kPlanAccount = idOf(3);
const Uuid kOther = idOf(4);

// The order is parent, account, reason; the expected values below rely on it.
LinkModel link(std::optional<Uuid> parent, std::optional<Uuid> progress, std::optional<PgReason> reason)
{
    return LinkModel{parent, progress, reason};
}

Task taskWith(LinkModel l)
{
    Task t = Task::create(std::nullopt, {.content = QStringLiteral("task")});
    t.uuid = idOf(10);
    // The link is assigned after create(), so a test can start from a combination such as a parent
    // with a reason but no account.
    t.link = l;
    return t;
}

// The default id is the one pTaskWith stores as planPk, which ties a virtual task to its plan.
Plan planWith(LinkModel l, const Uuid &uuid = idOf(20))
{
    Plan p = Plan::create(PlanModel::create());
    p.uuid = uuid;
    p.link = l;
    return p;
}

// An empty own link means the virtual task stores none, which differs from storing an empty
// LinkModel. The plan's link then supplies the values.
PTaskEditState pTaskWith(std::optional<LinkModel> own, LinkModel ofPlan = {})
{
    PTask p;
    p.uuid = idOf(30);
    p.planPk = idOf(20);
    p.link = own;
    return PTaskEditState(p, planWith(ofPlan));
}

const std::optional<Uuid> none = std::nullopt;
const std::optional<PgReason> noReason = std::nullopt;

} // namespace

// setProgress keeps the parent and an existing reason, fills a missing reason with the item's
// usual one, and drops the reason together with the account.
TEST(LinkEdits, AnAccountForATask)
{
    struct Case
    {
        const char *name;
        LinkModel before;
        std::optional<Uuid> account;
        LinkModel after;
    };
    const QList<Case> cases = {
        {"a new account takes the task's usual reason", {}, kAccount, link(none, kAccount, PgReason::proposed)},
        {"a reason already there stays", link(none, kOther, PgReason::planned), kAccount,
         link(none, kAccount, PgReason::planned)},
        {"clearing under a parent keeps the parent and drops the reason", link(kParent, kAccount, PgReason::planned),
         none, link(kParent, none, noReason)},
        {"clearing without a parent leaves the empty link", link(none, kAccount, PgReason::planned), none, {}},
        {"the zero id is no account", {}, Uuid(), {}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh state, so no link carries over from the case before.
        TaskEditState state(taskWith(c.before));
        setProgress(state, c.account);
        EXPECT_EQ(state.draft().link, c.after) << c.name;
    }
}

TEST(LinkEdits, AnAccountForAVirtualTask)
{
    // A virtual task takes the same default reason as a task, proposed, when neither it nor its
    // plan has one.
    PTaskEditState noLink = pTaskWith(std::nullopt);
    setProgress(noLink, kAccount);
    EXPECT_EQ(noLink.draft().link, link(none, kAccount, PgReason::proposed));
    // Cleared without a parent: no link at all.
    setProgress(noLink, none);
    EXPECT_EQ(noLink.draft().link, std::nullopt);

    // Without a reason of its own the plan's reason is the item's.
    PTaskEditState planned = pTaskWith(std::nullopt, link(none, kPlanAccount, PgReason::planned));
    // The account is read through to the plan while the item has no link of its own.
    EXPECT_EQ(progressOf(planned), kPlanAccount);
    setProgress(planned, kAccount);
    // The first edit writes an own link, and the reason copied into it is the plan's, not the
    // default proposed.
    EXPECT_EQ(planned.draft().link, link(none, kAccount, PgReason::planned));

    PTaskEditState child = pTaskWith(link(kParent, kAccount, PgReason::proposed));
    setProgress(child, none);
    // The parent still has to be stored, so the link stays and only its account and reason go.
    EXPECT_EQ(child.draft().link, link(kParent, none, noReason));
}

TEST(LinkEdits, AnAccountForAPlan)
{
    PlanModelDraftNotifier state = PlanModelDraftNotifier::fromPlan(planWith({}));
    setProgress(state, kAccount);
    // A plan's usual reason is planned, where a task gets proposed.
    EXPECT_EQ(state.link(), link(none, kAccount, PgReason::planned));
    setProgress(state, none);
    // A plan ends with an empty LinkModel here, while a virtual task in the same position ends
    // with no link at all.
    EXPECT_EQ(state.link(), LinkModel{});

    PlanModelDraftNotifier child = PlanModelDraftNotifier::fromPlan(planWith(link(kParent, kAccount, noReason)));
    setProgress(child, kOther);
    // The account was there before but had no reason, so replacing it also fills the gap.
    EXPECT_EQ(child.link(), link(kParent, kOther, PgReason::planned));
}

// A reason has meaning only beside an account, so setProgressReason first looks for one, the
// item's own or its plan's.
TEST(LinkEdits, TheReasonBesideTheAccount)
{
    TaskEditState task(taskWith(link(none, kAccount, PgReason::proposed)));
    setProgressReason(task, PgReason::planned);
    EXPECT_EQ(task.draft().link, link(none, kAccount, PgReason::planned));

    // Without an account only the parent stays.
    TaskEditState child(taskWith(link(kParent, none, PgReason::planned)));
    setProgressReason(child, PgReason::proposed);
    EXPECT_EQ(child.draft().link, link(kParent, none, noReason));
    TaskEditState bare(taskWith({}));
    setProgressReason(bare, PgReason::planned);
    EXPECT_EQ(bare.draft().link, LinkModel{});

    // A virtual task's account may be its plan's.
    PTaskEditState pTask = pTaskWith(std::nullopt, link(none, kPlanAccount, PgReason::planned));
    setProgressReason(pTask, PgReason::proposed);
    // The plan's account is copied into the item's own link, because the new reason differs from
    // the plan's and must be stored next to an account.
    EXPECT_EQ(pTask.draft().link, link(none, kPlanAccount, PgReason::proposed));
    PTaskEditState noAccount = pTaskWith(std::nullopt);
    setProgressReason(noAccount, PgReason::planned);
    // With no account on either side the edit creates no link.
    EXPECT_EQ(noAccount.draft().link, std::nullopt);

    PlanModelDraftNotifier plan = PlanModelDraftNotifier::fromPlan(planWith(link(none, kAccount, PgReason::planned)));
    setProgressReason(plan, PgReason::proposed);
    EXPECT_EQ(plan.link(), link(none, kAccount, PgReason::proposed));
}

// setParent changes the parent and also settles the reason: none without an account, the usual one
// where an account lacks it.
TEST(LinkEdits, TheParent)
{
    TaskEditState task(taskWith({}));
    setParent(task, kParent);
    EXPECT_EQ(task.draft().link, link(kParent, none, noReason));
    setParent(task, none);
    EXPECT_EQ(task.draft().link, LinkModel{});

    // The account stays; a missing reason becomes the usual one.
    TaskEditState counted(taskWith(link(kParent, kAccount, noReason)));
    setParent(counted, none);
    EXPECT_EQ(counted.draft().link, link(none, kAccount, PgReason::proposed));

    PlanModelDraftNotifier plan = PlanModelDraftNotifier::fromPlan(planWith(link(none, kAccount, noReason)));
    int told = 0;
    plan.addListener([&](const PlanModel &) { ++told; });
    setParent(plan, kParent);
    EXPECT_EQ(plan.link(), link(kParent, kAccount, PgReason::planned));
    // The parent and the filled-in reason arrive as one change, so a listener never sees the link
    // half edited.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(plan.hasParent());
    setParent(plan, none);
    // The reason filled in by the earlier call stays after the parent is taken away.
    EXPECT_EQ(plan.link(), link(none, kAccount, PgReason::planned));
}

// A task may not be placed under itself or its own descendants, as that would close a loop. The
// walk upwards uses the listed items first and the stored parents where the list has no answer.
TEST(ParentCandidates, LeaveOutTheItemEverythingBelowItAndPlanItems)
{
    const Uuid edited = idOf(10);
    const auto task = [](uint8_t id, const char *content, std::optional<Uuid> parent = std::nullopt) {
        Task t = Task::create(std::nullopt, {.content = QString::fromUtf8(content), .parentId = parent});
        t.uuid = idOf(id);
        return TaskWrapper::task(id, t);
    };
    PTask proposal;
    proposal.uuid = idOf(60);
    proposal.content = QStringLiteral("proposal");
    const QList<TaskWrapper> items = {
        task(10, "edited"),
        task(11, "other"),
        // The edited task's sub-task, listed with "Show Children", and its own sub-task.
        task(12, "sub", edited),
        task(13, "grandchild", idOf(12)),
        TaskWrapper::pTask(5, proposal, Plan::create(PlanModel::create())),
        // Under a task the list does not show, which lies under the edited one.
        task(14, "below a hidden one", idOf(40)),
        task(15, "under other", idOf(11)),
    };
    // Stands for the stored parents and knows one link only: 40 lies under 10.
    const ParentLookup stored = [](const Uuid &id) -> std::optional<Uuid> {
        if (id == idOf(40))
            return idOf(10);
        return std::nullopt;
    };
    // Both sources are needed for task 14: the list gives its parent 40, which is not listed, and
    // the stored lookup then leads from 40 to the edited task 10.
    const ParentLookup lookup = parentLookupWithFallback(parentsListedIn(items), stored);
    QStringList names;
    for (const Task &t : parentTaskCandidates(items, edited, lookup))
        names << t.content;
    // Task 13 is dropped through 12 and then 10, while 15 stays because its chain ends at 11.
    EXPECT_EQ(names, (QStringList{"other", "under other"}));

    // A task not stored yet leaves out only the plan items.
    EXPECT_EQ(parentTaskCandidates(items, std::nullopt, lookup).size(), 6);
}

TEST(ParentCandidates, ALoopOfStoredParentsEndsTheWalk)
{
    // The two ids name each other as parent, so following them never reaches a top.
    const ParentLookup loop = [](const Uuid &id) -> std::optional<Uuid> {
        if (id == idOf(1))
            return idOf(2);
        if (id == idOf(2))
            return idOf(1);
        return std::nullopt;
    };
    // The walk from 1 goes to 2 and back to 1 without meeting 9; it has to notice the repeat or it
    // would run forever.
    EXPECT_FALSE(isBelow(idOf(1), idOf(9), loop));
    // The loop does not hide a real ancestor: 2 is found on the first step.
    EXPECT_TRUE(isBelow(idOf(1), idOf(2), loop));
}

TEST(ParentCandidates, APlansSubPlansAreLeftOut)
{
    const Uuid edited = idOf(20);
    Plan sub = planWith(link(edited, none, noReason), idOf(21));
    Plan parentWithSubs = planWith({}, edited).withSubs({sub});
    // The sub-plan is present twice, nested in its parent and as an entry of its own, and neither
    // may bring it into the result.
    const QList<Plan> plans = {parentWithSubs, planWith({}, idOf(22)), sub};
    QList<Uuid> ids;
    for (const Plan &p : parentPlanCandidates(plans, edited, parentsListedIn(plans)))
        ids << p.uuid;
    EXPECT_EQ(ids, QList<Uuid>{idOf(22)});
}
