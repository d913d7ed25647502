/*
 * Checks how the flat rows of a day become the list that is shown: children are hung under their
 * parents, times are inferred, a filter drops items, and placeholders in the texts are filled in.
 * Most tests feed a single step by hand and compare item texts, and the last one runs the steps
 * together through prepareDayList. The order matters: nesting leaves the children in the outer
 * list as well, and the default filter takes them out afterwards.
 */
#include "plan/day_fixtures.h"
#include "plan/print.h"
#include "task/day_list.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

// The plan goes in twice: planPk is the key stored in the proposal, and the wrapper also gets the
// plan itself, from which tags, style and progress are read below.
TaskWrapper proposal(const char *content, uint8_t id, const Plan &plan)
{
    PTask p;
    p.uuid = idOf(id);
    p.planPk = plan.uuid;
    p.content = QString::fromUtf8(content);
    return TaskWrapper::pTask(0, p, plan);
}

QStringList subContents(const TaskWrapper &item)
{
    // An item without a sub-list gives "-", while an empty sub-list would give an empty list, so
    // the two stay apart.
    return item.subs() ? contents(*item.subs()) : QStringList{QStringLiteral("-")};
}

// A plain function pointer takes only lambdas without captures.
SearchModel filterWith(void (*change)(SearchModel &))
{
    SearchModel f;
    change(f);
    return f;
}

} // namespace

TEST(DayList, NestingAttachesChildrenToTopLevelItemsOnly)
{
    const QList<TaskWrapper> items = {TaskOf("A").id(1).wrap(), TaskOf("B").id(2).parent(1).wrap(),
                                      TaskOf("C").id(3).wrap(), TaskOf("D").id(4).parent(2).wrap(),
                                      TaskOf("E").id(5).parent(1).wrap()};
    const QList<TaskWrapper> nested = nestWrappersUnderParents(items);
    // All five are still there in their old order: B and E now stand in A's sub-list too, but
    // nesting does not take them out of the outer list.
    EXPECT_EQ(contents(nested), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(subContents(nested[0]), (QStringList{"B", "E"}));
    // B has a parent: it stays as it was, so its own child D is attached nowhere.
    EXPECT_EQ(nested[1], items[1]);
    EXPECT_EQ(subContents(nested[2]), QStringList{"-"});

    // The default filter then keeps the top level only.
    EXPECT_EQ(contents(applySearchFilter(nested, SearchModel())), (QStringList{"A", "C"}));

    // Without any parent the list is returned as it is; the zero id is no parent.
    const QList<TaskWrapper> flat = {TaskOf("A").id(1).wrap(), TaskOf("Z").id(2).wrap()};
    EXPECT_EQ(nestWrappersUnderParents(flat), flat);
    Task zeroParent = TaskOf("Y").id(9);
    // The link is set here, but to the zero uuid, which has to end like no link at all.
    zeroParent.link.parentId = Uuid();
    EXPECT_FALSE(nestWrappersUnderParents(QList<TaskWrapper>{TaskWrapper::task(0, zeroParent)})[0].subs());
}

TEST(DayList, NestingWorksForPlansAndProposals)
{
    Plan parent = planWithAt(1, "09:00");
    Plan child = planWithAt(2, "10:00");
    child.link.parentId = parent.uuid;
    // For plans the children land in subs and their count in numberOfSubs.
    const QList<Plan> plans = nestWrappersUnderParents(QList<Plan>{parent, child});
    ASSERT_TRUE(plans[0].subs);
    EXPECT_EQ(plans[0].subs->size(), 1);
    EXPECT_EQ(plans[0].numberOfSubs, 1);
    EXPECT_EQ(plans[1], child);

    // A stored sub-task of a proposal goes under it like under a task.
    const QList<TaskWrapper> items = {proposal("walk", 30, parent), TaskOf("shoes").id(31).parent(30).wrap()};
    EXPECT_EQ(subContents(nestWrappersUnderParents(items)[0]), QStringList{"shoes"});
}

TEST(DayList, KeywordMatch)
{
    struct Case
    {
        const char *text;
        const char *query;
        bool matches;
    };
    // The query is split at blanks and each word has to be found, in whatever order and case:
    // "milk bread" fits "Buy Bread and MILK", while "milk eggs" fails because of eggs alone.
    const Case cases[] = {
        {"Buy Bread and MILK", "milk  bread", true}, // two blanks: the empty word matches anything
        {"Buy Bread and MILK", "milk bread", true},
        {"Buy Bread and MILK", "milk eggs", false},
        {"Buy Bread", "", true},
        {"", "x", false},
        {"Überweisung", "über", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keywordMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.query)), c.matches) << c.query;
}

TEST(DayList, FilterByPlanProgressKeywordTagsAndChildren)
{
    Plan walking = planWithAt(7, "09:00");
    // The proposal has no tags of its own, so health can only be found through its plan.
    walking.model.tag = {"health"};
    walking.link.progressId = idOf(70);
    Task linked = TaskOf("Read").id(2).plan(8).tags({"b"});
    linked.link.progressId = idOf(80);
    // The list is not nested, so "Read notes" is known as a child only by its link to item 2. The
    // default filter drops it for that link, and includeChildren lets it back in.
    const QList<TaskWrapper> items = {
        proposal("Walk", 1, walking),                                    // plan 7, progress 70, health
        TaskWrapper::task(0, linked),                                    // plan 8, progress 80, b
        TaskOf("Call mum").id(3).tags({"a", "c"}).wrap(),                // a, c
        TaskOf("Read notes").id(4).parent(2).plan(8).tags({"b"}).wrap(), // child
        TaskOf("Buy Bread and MILK").id(5).tags({"B"}).wrap(),           // B (not b)
    };
    struct Case
    {
        const char *name;
        void (*change)(SearchModel &);
        QStringList kept;
    };
    const Case cases[] = {
        {"default", [](SearchModel &) {}, {"Walk", "Read", "Call mum", "Buy Bread and MILK"}},
        {"plan", [](SearchModel &f) { f.planPk = idOf(8); }, {"Read"}},
        {"plan with children",
         [](SearchModel &f) {
             f.planPk = idOf(8);
             f.includeChildren = true;
         },
         {"Read", "Read notes"}},
        {"the zero plan is none",
         [](SearchModel &f) { f.planPk = Uuid(); },
         {"Walk", "Read", "Call mum", "Buy Bread and MILK"}},
        // A proposal feeds its plan's progress record.
        {"progress of a plan", [](SearchModel &f) { f.pgrId = idOf(70); }, {"Walk"}},
        {"progress of a task", [](SearchModel &f) { f.pgrId = idOf(80); }, {"Read"}},
        {"keyword", [](SearchModel &f) { f.keyword = "milk  bread"; }, {"Buy Bread and MILK"}},
        {"empty keyword", [](SearchModel &f) { f.keyword = ""; }, {"Walk", "Read", "Call mum", "Buy Bread and MILK"}},
        {"one of the tags",
         [](SearchModel &f) {
             // One shared tag is enough, and the result keeps the order of the items, not of the
             // tags. "Buy Bread and MILK" stays out because B and b are different tags.
             f.tags = QStringList{"b", "a"};
         },
         {"Read", "Call mum"}},
        {"tags of a plan", [](SearchModel &f) { f.tags = QStringList{"health"}; }, {"Walk"}},
        {"empty tags",
         [](SearchModel &f) { f.tags = QStringList(); },
         {"Walk", "Read", "Call mum", "Buy Bread and MILK"}},
        {"keyword and tag",
         [](SearchModel &f) {
             // The criteria have to hold together. The letters "read" also occur in "Buy Bread and
             // MILK", yet its tag B keeps it out however the keyword is matched.
             f.keyword = "read";
             f.tags = QStringList{"b"};
             f.includeChildren = true;
         },
         {"Read", "Read notes"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(contents(applySearchFilter(items, filterWith(c.change))), c.kept) << c.name;
}

TEST(DayList, KeywordMatchesTheSummaryLineWithItsOpenSubItems)
{
    // The word milk is only in the child. The parent is kept because the keyword is tried on its
    // summary line, so nesting has to come before filtering.
    const QList<TaskWrapper> nested = nestWrappersUnderParents(
        QList<TaskWrapper>{TaskOf("Shopping").id(1).wrap(), TaskOf("milk").id(2).parent(1).wrap()});
    SearchModel f;
    f.keyword = "milk";
    EXPECT_EQ(contents(applySearchFilter(nested, f)), QStringList{"Shopping"});
}

TEST(DayList, PerItemFacts)
{
    Plan hiddenPlan = planWithAt(7, "09:00");
    hiddenPlan.model.style = StyleModel{};
    hiddenPlan.model.style->hide = true;
    Task done = TaskOf("done").id(1);
    done.done = true;
    Task hidden = TaskOf("hidden").id(2);
    hidden.style = StyleModel{};
    hidden.style->hide = true;
    EXPECT_TRUE(isDoneItem(TaskWrapper::task(0, done)));
    EXPECT_FALSE(isDoneItem(TaskOf("open").wrap()));
    EXPECT_FALSE(isDoneItem(proposal("p", 3, hiddenPlan))); // a proposal never counts as done
    EXPECT_TRUE(isShownItem(TaskOf("no style").wrap()));
    EXPECT_FALSE(isShownItem(TaskWrapper::task(0, hidden)));
    EXPECT_FALSE(isShownItem(proposal("p", 3, hiddenPlan))); // the plan's style
}

TEST(DayList, RefreshFillsTheTimeOfEachContentWithoutChangingTheStoredOne)
{
    Task call = TaskOf("Call at {{ at }}").id(1);
    // The last argument is an inferred time, 14:00, held by the wrapper while the task has no
    // start. The next item has its own start, and either kind of time can fill the placeholder.
    const TaskWrapper inferred = TaskWrapper::task(0, call, std::nullopt, at(14));
    const TaskWrapper own = TaskOf("Lunch {{at}}").id(2).start(12, 30).wrap();
    const TaskWrapper plain = TaskOf("Plain").id(3).wrap();
    const TaskWrapper parent = TaskOf("Parent").id(4).wrap().copyWithSubs(QList<TaskWrapper>{inferred});

    const QList<TaskWrapper> refreshed = refreshWrapperTree({inferred, own, plain, parent});
    EXPECT_EQ(contents(refreshed), (QStringList{"Call at 14:00", "Lunch 12:30", "Plain", "Parent"}));
    EXPECT_EQ(call.content, "Call at {{ at }}");
    EXPECT_EQ(refreshed[2], plain); // nothing changed: the item itself
    // The refresh goes down into sub-lists: Parent's own text stays, but its child's changes.
    EXPECT_EQ(subContents(refreshed[3]), QStringList{"Call at 14:00"});
    // Without any time the placeholder stays.
    EXPECT_EQ(refreshWrapperTree({TaskWrapper::task(0, call)})[0].content(), "Call at {{ at }}");
}

TEST(DayList, TheDayPipelineNestsTimesFiltersAndRefreshes)
{
    // Breakfast starts at 08:00 and takes 30 minutes, so Mail, which has no start, is given 08:30.
    const QList<TaskWrapper> rows = {TaskOf("Breakfast").id(1).start(8).takes(30).wrap(),
                                     TaskOf("Mail at {{at}}").id(2).takes(15).wrap(),
                                     TaskOf("Reply at {{at}}").id(3).parent(2).wrap()};
    const QList<TaskWrapper> day = prepareDayList(rows, SearchModel());
    EXPECT_EQ(contents(day), (QStringList{"Breakfast", "Mail at 08:30"}));
    // The child keeps no inferred time (sub-items are passed over), so its placeholder stays.
    EXPECT_EQ(subContents(day[1]), QStringList{"Reply at {{at}}"});
    // The undated list infers no times.
    EXPECT_EQ(contents(prepareDayList(rows, SearchModel(), false)), (QStringList{"Breakfast", "Mail at {{at}}"}));
}
