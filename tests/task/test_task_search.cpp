// The task search on a real database file: the page query's conditions and order, and the notifier's paging.
#include "task/task_search.h"

#include "database/day_repositories.h"
#include "database/db_fixture.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

const QString kUtc = QStringLiteral("UTC");

// Each test fills the fixture's database through add and reads it back either with search, which
// runs the query directly, or through an AdvancedSearchNotifier, which adds the paging.
class TaskSearchTest : public DatabaseTest
{
protected:
    // A top-level task starting `minutes` after 2026-03-01 00:00 UTC (undated for a negative number).
    Uuid add(const QString &content, int minutes, qint64 seq = 0, const QStringList &tags = {},
             const std::function<void(Task &)> &change = {})
    {
        // Stays empty for a negative number, which is how a test gets an undated task.
        std::optional<DateTime> start;
        if (minutes >= 0)
            start = DateTime::fromCivil(Zone::named(kUtc), 2026, 3, 1).add(std::chrono::minutes(minutes));
        Task task = Task::create(start, {.content = content, .startTime = start, .timezone = kUtc, .seq = seq,
                                         .tag = tags});
        // Runs before the insert, so whatever it sets is stored with the task. It is empty by
        // default and must not be called then.
        if (change)
            change(task);
        // Hands back the stored id, so that a later task can name this one as its parent.
        return db::TaskRepository::of(*m_db).insertTask(task);
    }

    QStringList contents(const QList<TaskSearchRow> &rows)
    {
        QStringList out;
        for (const TaskSearchRow &row : rows)
            out << row.task.content;
        return out;
    }

    QStringList contents(const QList<TaskWrapper> &items)
    {
        QStringList out;
        for (const TaskWrapper &item : items)
            out << item.content();
        return out;
    }

    // Without a cursor this asks for the first page.
    QList<TaskSearchRow> search(const SearchModel &filter, const std::optional<SearchCursor> &after = std::nullopt)
    {
        return DatabaseTaskSearch(*m_db).searchTasks(after, filter);
    }

    static SearchModel keyword(const QString &k)
    {
        return SearchModel().copyWith([&](SearchModel &m) { m.keyword = k; });
    }
};

// Fails its next page, once, then asks the database again.
class FailingOnce final : public TaskSearchQuery
{
public:
    explicit FailingOnce(db::AppDatabase &db) : m_search(db) {}
    QList<TaskSearchRow> searchTasks(const std::optional<SearchCursor> &after, const SearchModel &filter) override
    {
        if (failNext) {
            // Cleared before the throw, since nothing after the throw would run; the next call
            // then reaches the database.
            failNext = false;
            throw StateError(QStringLiteral("database is locked"));
        }
        return m_search.searchTasks(after, filter);
    }
    bool failNext = false;

private:
    DatabaseTaskSearch m_search;
};

} // namespace

TEST_F(TaskSearchTest, TheKeywordIsTrimmedAndMatchedLiterally)
{
    // The texts come in near pairs: "100%" against "100" and "a_b" against "axb". "%" and "_" are
    // wildcards in an SQL LIKE pattern, so an unescaped keyword would find both of a pair.
    add(QStringLiteral("save 100% of it"), 10);
    add(QStringLiteral("save 100 of it"), 20);
    add(QStringLiteral("a_b"), 30);
    add(QStringLiteral("axb"), 40);
    add(QStringLiteral("back\\slash"), 50);

    // The spaces around the keyword must go, because the stored text has only one space on each
    // side of "100%".
    EXPECT_EQ(contents(search(keyword(QStringLiteral("  100%  ")))), QStringList{"save 100% of it"});
    EXPECT_EQ(contents(search(keyword(QStringLiteral("a_b")))), QStringList{"a_b"});
    EXPECT_EQ(contents(search(keyword(QStringLiteral("\\")))), QStringList{"back\\slash"});
    // Spaces alone leave nothing between the two "%": every task matches.
    EXPECT_EQ(search(keyword(QStringLiteral("   "))).size(), 5);
}

TEST_F(TaskSearchTest, ATagMatchesOnlyAWholeTagAndEveryTagMustMatch)
{
    // Holds the letter b inside a longer tag, so a search for "b" that compared parts of tags
    // would wrongly find it.
    add(QStringLiteral("bc only"), 10, 0, {"a", "bc"});
    add(QStringLiteral("b and a"), 20, 0, {"b", "a"});
    add(QStringLiteral("b alone"), 30, 0, {"b"});
    const auto tagged = [](QStringList tags) {
        return SearchModel().copyWith([&](SearchModel &m) { m.tags = tags; });
    };
    // Results come newest first: minute 30 stands before minute 20.
    EXPECT_EQ(contents(search(tagged({"b"}))), (QStringList{"b alone", "b and a"}));
    EXPECT_EQ(contents(search(tagged({"b", "a"}))), QStringList{"b and a"});
    // A percent sign in a tag is literal too; as a wildcard it would match the tagged tasks above.
    EXPECT_EQ(contents(search(tagged({"%"}))), QStringList{});
}

TEST_F(TaskSearchTest, TheFilterNarrowsByPlanAccountParentAndTrash)
{
    const Uuid plan = id('p');
    const Uuid account = id('g');
    // Inserted first because the child below needs its id.
    const Uuid parent = add(QStringLiteral("parent"), 10);
    add(QStringLiteral("child"), 20, 0, {}, [&](Task &t) { t.link.parentId = parent; });
    add(QStringLiteral("of plan"), 30, 0, {}, [&](Task &t) { t.planPk = plan; });
    add(QStringLiteral("counted"), 40, 0, {}, [&](Task &t) { t.link.progressId = account; });
    add(QStringLiteral("gone"), 50, 0, {}, [](Task &t) { t.deleted = true; });

    // Adds the deleted task to the result but still leaves out the child: the two switches work
    // independently.
    const SearchModel deleted = SearchModel().copyWith([](SearchModel &m) { m.includeDeleted = true; });
    EXPECT_EQ(contents(search(deleted)), (QStringList{"gone", "counted", "of plan", "parent"}));
    const SearchModel children = SearchModel().copyWith([](SearchModel &m) { m.includeChildren = true; });
    EXPECT_EQ(contents(search(children)), (QStringList{"counted", "of plan", "child", "parent"}));
    EXPECT_EQ(contents(search(SearchModel().copyWith([&](SearchModel &m) { m.planPk = plan; }))),
              QStringList{"of plan"});
    // The account is matched against the progress id of the task's link.
    EXPECT_EQ(contents(search(SearchModel().copyWith([&](SearchModel &m) { m.pgrId = account; }))),
              QStringList{"counted"});
}

TEST_F(TaskSearchTest, NewestFirstThenBySeqWithUndatedTasksLast)
{
    add(QStringLiteral("undated"), -1);
    add(QStringLiteral("early"), 10);
    // Both late tasks start at minute 90 and are inserted with the higher seq first, so insertion
    // order cannot produce the expected "late a" (2) before "late b" (5).
    add(QStringLiteral("late b"), 90, 5);
    add(QStringLiteral("late a"), 90, 2);
    // "early" contains no t and drops out; the undated task comes last although it was inserted
    // first.
    EXPECT_EQ(contents(search(keyword(QStringLiteral("t")))), (QStringList{"late a", "late b", "undated"}));
    EXPECT_EQ(contents(search(SearchModel().copyWith([](SearchModel &m) { m.includeDeleted = true; }))),
              (QStringList{"late a", "late b", "early", "undated"}));
}

TEST_F(TaskSearchTest, FortyFiveMatchesComeInThreePages)
{
    // Starts fall as the number rises, so with newest first "run 0" leads and "run 44" closes the
    // list.
    for (int i = 0; i < 45; ++i)
        add(QStringLiteral("run %1").arg(i), 1000 - i);
    // The newest task of all but no match: it would show up first if the keyword were not applied.
    add(QStringLiteral("walk"), 2000);
    DatabaseTaskSearch query(*m_db);
    AdvancedSearchNotifier notifier(query, keyword(QStringLiteral("run")));
    // The constructor has already loaded a page of 20; loadMore has not been called yet.
    EXPECT_EQ(notifier.state().items.size(), 20);
    EXPECT_TRUE(notifier.state().hasMore);
    EXPECT_EQ(notifier.state().items.first().content(), QStringLiteral("run 0"));
    // The page's items carry the number of their own row.
    EXPECT_EQ(notifier.state().items.first().seq(), 0);

    // Subscribed after the first page, so the list holds just the states that loadMore emits. It
    // is declared before the subscription and therefore outlives it.
    QList<SearchState> seen;
    auto sub = notifier.changes().subscribe([&](const SearchState &s) { seen << s; });
    notifier.loadMore();
    // The loading state first, then the longer list.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].isLoadingMore);
    EXPECT_EQ(seen[1].items.size(), 40);
    // Brings the last 5 of 45. A page shorter than 20 is enough to know that nothing follows.
    notifier.loadMore();
    EXPECT_EQ(notifier.state().items.size(), 45);
    EXPECT_FALSE(notifier.state().hasMore);
    EXPECT_EQ(notifier.state().items.last().content(), QStringLiteral("run 44"));
    // No more: "Load more" does nothing.
    const std::optional<SearchCursor> cursor = notifier.cursor();
    notifier.loadMore();
    EXPECT_EQ(notifier.cursor(), cursor);
    EXPECT_EQ(notifier.state().items.size(), 45);
}

TEST_F(TaskSearchTest, TasksSharingTheStartAndSeqOfAPagesLastAreNotSkipped)
{
    // Start and seq are equal for all 25, so the page break falls between rows that these two
    // cannot tell apart. A cursor made of them alone would lose the last five or repeat rows.
    for (int i = 0; i < 25; ++i)
        add(QStringLiteral("same %1").arg(i), 60, 7);
    DatabaseTaskSearch query(*m_db);
    AdvancedSearchNotifier notifier(query, keyword(QStringLiteral("same")));
    notifier.loadMore();
    const SearchState &state = notifier.state();
    ASSERT_EQ(state.items.size(), 25);
    // The count of 25 could also come from repeated rows; distinct ids rule that out.
    QSet<Uuid> distinct;
    for (const TaskWrapper &item : state.items)
        distinct.insert(item.uuid());
    EXPECT_EQ(distinct.size(), 25);
    EXPECT_FALSE(state.hasMore);
}

TEST_F(TaskSearchTest, ExactlyTwentyKeepMoreOnAndTheEmptyPageAfterTurnsItOffKeepingTheCursor)
{
    for (int i = 0; i < 20; ++i)
        add(QStringLiteral("read %1").arg(i), 100 + i);
    DatabaseTaskSearch query(*m_db);
    AdvancedSearchNotifier notifier(query, keyword(QStringLiteral("read")));
    // A full page cannot tell whether it was the last, so 20 of 20 still leaves more to load.
    EXPECT_TRUE(notifier.state().hasMore);
    const std::optional<SearchCursor> cursor = notifier.cursor();
    notifier.loadMore();
    EXPECT_FALSE(notifier.state().hasMore);
    EXPECT_EQ(notifier.state().items.size(), 20);
    // The empty page has no last row to take a new cursor from, so the old one stays.
    EXPECT_EQ(notifier.cursor(), cursor);
}

TEST_F(TaskSearchTest, AFilterThatAsksForNothingSearchesNothing)
{
    // A match is there to be found, so an empty result means that no search ran.
    add(QStringLiteral("one"), 10);
    DatabaseTaskSearch query(*m_db);
    // Showing hidden tasks changes how results are treated but is no condition by itself, so it
    // counts as asking for nothing, like the default filter.
    for (const SearchModel &filter : {SearchModel(), SearchModel().copyWith([](SearchModel &m) { m.showHidden = true; })}) {
        AdvancedSearchNotifier notifier(query, filter);
        EXPECT_TRUE(notifier.state().notInSearch);
        EXPECT_TRUE(notifier.state().items.isEmpty());
        EXPECT_FALSE(notifier.state().hasMore);
        // Must not run a first page through the back door; the cursor would then be set.
        notifier.loadMore();
        EXPECT_EQ(notifier.cursor(), std::nullopt);
    }
}

TEST_F(TaskSearchTest, AFailedFurtherPageKeepsTheItemsAndTheCursorAndShowsItsError)
{
    for (int i = 0; i < 30; ++i)
        add(QStringLiteral("task %1").arg(i), 500 - i);
    FailingOnce query(*m_db);
    AdvancedSearchNotifier notifier(query, keyword(QStringLiteral("task")));
    const std::optional<SearchCursor> cursor = notifier.cursor();
    // Set after the constructor has loaded its page, so the failure hits the second page.
    query.failNext = true;
    notifier.loadMore();
    // The loading flag has to be taken back on failure as well, and hasMore must stay on, so that
    // loadMore can be tried again.
    EXPECT_FALSE(notifier.state().isLoadingMore);
    EXPECT_EQ(notifier.state().items.size(), 20);
    EXPECT_TRUE(notifier.state().hasMore);
    EXPECT_EQ(notifier.state().loadMoreError, QStringLiteral("database is locked"));
    EXPECT_EQ(notifier.cursor(), cursor);
    // Trying again goes on where it stopped and clears the error.
    notifier.loadMore();
    // Looks at the seam: index 19 is the last row of the first page and index 20 the first row of
    // the retried one. Nothing is repeated or skipped there.
    EXPECT_EQ(contents(notifier.state().items).mid(19, 2), (QStringList{"task 19", "task 20"}));
    EXPECT_EQ(notifier.state().items.size(), 30);
    EXPECT_EQ(notifier.state().loadMoreError, std::nullopt);
}

TEST_F(TaskSearchTest, AFailedFirstPageFailsTheBuild)
{
    FailingOnce query(*m_db);
    query.failNext = true;
    // There is no earlier list to keep at this point, so the error leaves the constructor and no
    // notifier comes into being.
    EXPECT_THROW(AdvancedSearchNotifier(query, keyword(QStringLiteral("task"))), StateError);
}

TEST_F(TaskSearchTest, TheTotalTimeSumsTheItemsThatHaveOne)
{
    const auto taking = [](int minutes) {
        // Takes the number by value, because the returned function is called after the outer one
        // has ended.
        return [minutes](Task &t) { t.style = StyleModel().copyWith([&](StyleModel &s) {
                                        s.timeTaken = std::chrono::minutes(minutes);
                                    }); };
    };
    add(QStringLiteral("a"), 10, 0, {}, taking(30));
    add(QStringLiteral("b"), 20, 0, {}, taking(45));
    add(QStringLiteral("c"), 30);
    DatabaseTaskSearch query(*m_db);
    // Including deleted tasks gives the filter something to ask for, since a filter that asks for
    // nothing would not search.
    AdvancedSearchNotifier notifier(query, keyword(QString()).copyWith([](SearchModel &m) { m.includeDeleted = true; }));
    // 30 and 45 make 75; "c" has no time taken and adds nothing.
    EXPECT_EQ(notifier.state().totalTimeTaken(), std::chrono::minutes(75));
}
