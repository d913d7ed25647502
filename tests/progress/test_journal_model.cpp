// The journal's entries, the centred entry and the rows around it, its two loads and the day texts with their
// bounded retry, on a real database file.

#include "journal_fixture.h"

#include "database/day_repositories.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

// Gives the entries as short texts with days counted from today, such as "task -3" or "emptyRange
// 1..4", so that a whole journal can be compared as one list.
QStringList entriesOf(const JournalModel &model)
{
    return described(model.entries());
}

} // namespace

TEST(SortedDayList, LooksUpDaysInOrder)
{
    const CivilDate a{2026, 1, 1}, b{2026, 1, 5}, c{2026, 2, 1};
    // The input is unsorted and holds a twice. The list sorts it and drops the duplicate.
    const SortedDayList days({c, a, b, a});
    EXPECT_EQ(days.days(), (QList<CivilDate>{a, b, c}));
    EXPECT_TRUE(days.contains(b));
    EXPECT_FALSE(days.contains(CivilDate{2026, 1, 4}));
    EXPECT_EQ(days.firstAfter(a), b);
    // The day asked about need not be in the list. The search is strict, so asking with a day that
    // is in it gives the next one, as with a above.
    EXPECT_EQ(days.firstAfter(CivilDate{2026, 1, 3}), b);
    EXPECT_EQ(days.firstAfter(c), std::nullopt);
    EXPECT_EQ(SortedDayList().firstAfter(a), std::nullopt);
}

class JournalEntries : public JournalTest
{
};

// Each case: the days (from today) with tasks; the entries after the first load and after the past is merged.
TEST_F(JournalEntries, TheEntriesOfEachLoad)
{
    struct Case
    {
        const char *name;
        QList<int> taskDays;
        QStringList first;
        QStringList ready;
    };
    // Neighbouring days without tasks fold into one emptyRange, while today gets an entry of its
    // own even without tasks, as emptyDay. The terminal is dated the day after the last entry:
    // with a last task on day 5 it is 6, and with nothing after today it is 1. The first list
    // starts at today, since earlier days come only with the second load.
    const Case cases[] = {
        {"no tasks", {}, {"emptyDay 0", "terminal 1"}, {"emptyDay 0", "terminal 1"}},
        {"today only", {0}, {"task 0", "terminal 1"}, {"task 0", "terminal 1"}},
        {"ten days ago, three days ago, today and in five days",
         {-10, -3, 0, 5},
         {"task 0", "emptyRange 1..4", "task 5", "terminal 6"},
         {"task -10", "emptyRange -9..-4", "task -3", "emptyRange -2..-1", "task 0", "emptyRange 1..4", "task 5",
          "terminal 6"}},
        {"the day before today has tasks: no range between",
         {-1},
         {"emptyDay 0", "terminal 1"},
         {"task -1", "emptyDay 0", "terminal 1"}},
        {"every task in the future",
         {2, 3},
         {"emptyDay 0", "emptyRange 1..1", "task 2", "task 3", "terminal 4"},
         {"emptyDay 0", "emptyRange 1..1", "task 2", "task 3", "terminal 4"}},
    };
    for (const Case &c : cases) {
        // The cases share one database, so the tasks of the case before have to go first. An empty
        // condition matches every row.
        m_db->deleteWhere<db::IndependentTask>({});
        for (int d : c.taskDays)
            addTask(d);
        const std::shared_ptr<JournalModel> model = open();
        EXPECT_TRUE(model->loaded()) << c.name;
        EXPECT_FALSE(model->ready()) << c.name;
        EXPECT_EQ(entriesOf(*model), c.first) << c.name;
        EXPECT_EQ(model->startDay(), today()) << c.name;
        // Opening did the first load and left one job in the scheduler, the load of the past.
        // Running it is what makes the model ready.
        ASSERT_EQ(m_scheduler->runAll(), 1) << c.name;
        EXPECT_TRUE(model->ready()) << c.name;
        EXPECT_EQ(entriesOf(*model), c.ready) << c.name;
    }
}

TEST_F(JournalEntries, TheCentredEntryOfAChosenDay)
{
    for (int d : {-10, -3, 0, 5})
        addTask(d);
    const std::shared_ptr<JournalModel> model = open();
    m_scheduler->runAll();
    // -10, -9..-4, -3, -2..-1, 0, 1..4, 5, terminal 6
    struct Case
    {
        const char *name;
        int fromToday;
        int index;
    };
    const Case cases[] = {
        {"the first day", -10, 0},
        {"inside an empty range", -6, 1},
        {"the range's last day", -4, 1},
        {"today", 0, 4},
        {"a future range", 2, 5},
        {"the last task day", 5, 6},
        {"the terminal's day", 6, 7},
        {"after the terminal", 40, 7},
        {"two days before the first", -12, -2},
    };
    // A day inside a range gives the index of that range, and a day after the terminal gives the
    // terminal's. Before the first entry the result is negative and counts days, not entries: -12
    // is two days before -10, so -2.
    for (const Case &c : cases)
        EXPECT_EQ(model->indexOfDate(day(c.fromToday)), c.index) << c.name;
}

TEST_F(JournalEntries, EntriesAroundTheCentreAndTheRowsBeforeAndAfterIt)
{
    for (int d : {-10, -3, 0, 5})
        addTask(d);
    // Opened inside the past range -9..-4: before the past is merged the day lies before the first entry.
    const std::shared_ptr<JournalModel> model = open(day(-6));
    // The first entry is still today, and the chosen day is six days before it.
    EXPECT_EQ(model->selectedIndex(), -6);
    EXPECT_EQ(model->rowsBefore(), 1);
    // The first load gives four entries: task 0, the range 1..4, task 5 and terminal 6. From index
    // -6 the last of them, at index 3, is nine rows down, which is 4 + 6 - 1.
    EXPECT_EQ(model->rowsAfter(), 4 + 6 - 1);
    // The centre lies before the first entry, so it shows the start marker, dated the day before
    // that entry.
    EXPECT_EQ(describe(model->entryAt(0)), "startTerminal -1");
    EXPECT_EQ(describe(model->entryAt(6)), "task 0");

    m_scheduler->runAll();
    // The merge puts four entries in front of today, so the same chosen day now falls in the range
    // at index 1.
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_EQ(describe(model->entryAt(0)), "emptyRange -9..-4");
    // All earlier entries and the start marker, dated the day before the earliest task day.
    EXPECT_EQ(model->rowsBefore(), 2);
    EXPECT_EQ(describe(model->entryAt(-1)), "task -10");
    EXPECT_EQ(describe(model->entryAt(-2)), "startTerminal -11");
    // Eight entries in all, with the centre at index 1, leave six below it.
    EXPECT_EQ(model->rowsAfter(), 6);
    EXPECT_EQ(describe(model->entryAt(6)), "terminal 6");

    // Opened after the terminal's day: the terminal is centred, nothing below it.
    const std::shared_ptr<JournalModel> late = open(day(30));
    m_scheduler->runAll();
    EXPECT_EQ(describe(late->entryAt(0)), "terminal 6");
    EXPECT_EQ(late->rowsAfter(), 0);
    // The terminal is at index 7: seven entries above it and the start marker.
    EXPECT_EQ(late->rowsBefore(), 8);

    // Opened before the earliest task day: it stays before the first entry once ready.
    const std::shared_ptr<JournalModel> early = open(day(-20));
    m_scheduler->runAll();
    // Day -20 is ten days before the first entry at -10. Row 10 counted from the centre is
    // therefore index 0, the earliest task day.
    EXPECT_EQ(early->selectedIndex(), -10);
    EXPECT_EQ(early->rowsBefore(), 0);
    EXPECT_EQ(describe(early->entryAt(0)), "startTerminal -11");
    EXPECT_EQ(describe(early->entryAt(10)), "task -10");
}

TEST_F(JournalEntries, TheBoundsOfTheDateChoices)
{
    addTask(-10);
    addTask(5);
    // Built directly and not through open(), so that the bounds can be read before load() is
    // called.
    JournalModel model(*m_db, tokyoSettings(), SearchModel(), day(20), JournalOptions{m_scheduler, m_logger});
    EXPECT_EQ(model.dateBounds(), (DayRange{CivilDate{2020, 1, 1}, CivilDate{2050, 1, 1}}));
    model.load();
    // The earliest task day is already known after the first load, although the past has not been
    // merged. The upper bound is the chosen day, 20, because it lies after the last task day, 5.
    EXPECT_EQ(model.dateBounds(), (DayRange{day(-10), day(20)}));
}

TEST_F(JournalEntries, AFailedQueryOfThePastLeavesTheModelNotReady)
{
    addTask(-3);
    addTask(0);
    const std::shared_ptr<JournalModel> model = open();
    int told = 0;
    QObject::connect(model.get(), &JournalModel::changed, [&] { ++told; });
    m_db->setStatementObserver([](const QString &sql) {
        // Only the query of earlier days has this condition. Throwing from the observer makes that
        // statement fail as a database error would.
        if (sql.contains(QStringLiteral("\"local_date\" < ?")))
            throw StateError(QStringLiteral("disk I/O error"));
    });
    m_scheduler->runAll();
    m_db->setStatementObserver({});
    EXPECT_FALSE(model->ready());
    // What the first load gave stays usable: its entries are unchanged, with just the start marker
    // above them. The error does not leave the scheduled job, and no listener is told.
    EXPECT_EQ(model->rowsBefore(), 1);
    EXPECT_EQ(entriesOf(*model), QStringList({"task 0", "terminal 1"}));
    EXPECT_EQ(told, 0);
}

TEST_F(JournalEntries, AFailedFirstLoadIsThrown)
{
    SettingsModel settings = tokyoSettings();
    // A zone name that does not exist makes the first load fail. That error reaches the caller of
    // create, unlike a failure in the later load of the past.
    settings.timezone = QStringLiteral("Nowhere/Atlantis");
    EXPECT_THROW(JournalModel::create(*m_db, settings, SearchModel(), today(), JournalOptions{m_scheduler, m_logger}),
                 ArgumentError);
}

TEST_F(JournalEntries, ADisposedModelTellsNobody)
{
    addTask(-3);
    const std::shared_ptr<JournalModel> model = open();
    int told = 0;
    QObject::connect(model.get(), &JournalModel::changed, [&] { ++told; });
    model->dispose();
    // A rebuild after dispose still does its work, and the model becomes ready, but the signal
    // stays silent.
    model->rebuild();
    EXPECT_TRUE(model->ready());
    EXPECT_EQ(told, 0);
    // The past load scheduled before does nothing more.
    EXPECT_EQ(m_scheduler->runAll(), 1);
}

// ---- the day texts ----

class JournalTexts : public JournalTest
{
protected:
    // Makes the reading of the day's stored tasks fail (the database refuses the day's query), or work again. A
    // stored row that does not read would not do: the lists leave it out.
    void breakDay(int fromToday, bool broken)
    {
        // The observer is the only thing that breaks the day, so removing it is enough to make the
        // reading work again.
        if (!broken) {
            m_db->setStatementObserver({});
            return;
        }
        const SettingsModel settings = tokyoSettings();
        const DateTime date = DateTime::fromCivil(Zone::fromSetting(*settings.timezone), day(fromToday));
        db::TaskRepository &tasks = db::TaskRepository::of(*m_db);
        // The statements are compared by their full text, so they are built by the repository
        // itself with the zone of the settings. Both values of the last flag are covered, so the
        // reading fails whichever of them is used.
        const QStringList queries{tasks.dayTasksQuery(date, settings.timezone, false).sql,
                                  tasks.dayTasksQuery(date, settings.timezone, true).sql};
        // The list is captured by value because the observer stays in place after this function
        // has returned.
        m_db->setStatementObserver([queries](const QString &sql) {
            if (queries.contains(sql))
                throw StateError(QStringLiteral("disk I/O error"));
        });
    }
};

TEST_F(JournalTexts, ARowLoadsItsDayOnceWhenItIsFirstShown)
{
    addTask(-3, QStringLiteral("Write the report"));
    addTask(-3, QStringLiteral("Read"), true);
    addTask(0, QStringLiteral("Walk"));
    const std::shared_ptr<JournalModel> model = open(day(-3));
    // Day -3 is in the past, so it has no entry until the second load has run. The counter is
    // connected afterwards so that it does not count the signal of that load.
    m_scheduler->runAll();
    int told = 0;
    QObject::connect(model.get(), &JournalModel::changed, [&] { ++told; });

    ASSERT_EQ(describe(model->entryAt(0)), "task -3");
    // Pending also covers a text that nobody has asked for yet; the request itself comes two lines
    // later.
    EXPECT_TRUE(model->isSummaryPending(0));
    EXPECT_EQ(model->entryAt(0).summary, std::nullopt);
    model->requestSummary(0);
    // Loading, then loaded: the listeners heard both.
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(model->isSummaryPending(0));
    EXPECT_EQ(model->entryAt(0).summary, QStringLiteral("Write the report, \n\nRead, "));
    model->requestSummary(0);
    EXPECT_EQ(told, 2);

    // Rows that are no days with tasks have nothing to load.
    EXPECT_FALSE(model->isSummaryPending(1));
    // Seen from day -3, row 1 is the empty range -2..-1 and row -1 is the start marker. Row 2 is
    // today's task, which is still pending because each row loads only its own day.
    EXPECT_FALSE(model->isSummaryPending(-1));
    model->requestSummary(1);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(model->isSummaryPending(2));
}

TEST_F(JournalTexts, ADayWhoseTasksAreAllHiddenIsStoredEmptyAndNotLoadedAgain)
{
    Task hidden;
    hidden.content = QStringLiteral("Secret");
    hidden.date = DateTime::fromCivil(Zone::local(), today());
    StyleModel style;
    style.hide = true;
    hidden.style = style;
    db::TaskRepository::of(*m_db).insertTask(hidden);
    const std::shared_ptr<JournalModel> model = open();
    model->requestSummary(0);
    // An empty text is not the same as no text: the optional is set, which marks the day as
    // loaded. If it stayed unset, the row would be pending and would be loaded again each time it
    // is shown.
    EXPECT_EQ(model->entryAt(0).summary, QString());
    EXPECT_FALSE(model->isSummaryPending(0));

    // The filter's show-hidden flag shows it.
    SearchModel showHidden;
    showHidden.showHidden = true;
    const std::shared_ptr<JournalModel> shown = open(std::nullopt, showHidden);
    shown->requestSummary(0);
    EXPECT_EQ(shown->entryAt(0).summary, QStringLiteral("Secret, "));
}

TEST_F(JournalTexts, AFailingDayIsAskedForTwiceMoreThenShownAsFailed)
{
    addTask(0, QStringLiteral("Walk"));
    breakDay(0, true);
    const std::shared_ptr<JournalModel> model = open();
    // Runs the load of the past, so that from here on the pending jobs are retries only.
    m_scheduler->runAll();
    // The scheduler keeps the delays of all jobs it was given. Remembering the count lets the test
    // compare just those added by the retries.
    const std::size_t before = m_scheduler->delays().size();

    model->requestSummary(0);
    // Waiting for the retry after 1 s: still pending, and asking again starts nothing.
    EXPECT_TRUE(model->isSummaryPending(0));
    EXPECT_FALSE(model->isSummaryFailed(0));
    model->requestSummary(0);
    ASSERT_EQ(m_scheduler->pendingCount(), 1);
    // This is the second try. It fails like the first and schedules one more; the third, run
    // below, fails and schedules none.
    m_scheduler->runNext();
    ASSERT_EQ(m_scheduler->pendingCount(), 1);
    m_scheduler->runNext();
    EXPECT_EQ(m_scheduler->pendingCount(), 0);
    const std::vector<std::chrono::milliseconds> waits(m_scheduler->delays().begin() + before,
                                                       m_scheduler->delays().end());
    EXPECT_EQ(waits, journalSummaryRetryDelays);

    // The third failure: no more tries until the row is tapped.
    EXPECT_TRUE(model->isSummaryFailed(0));
    EXPECT_FALSE(model->isSummaryPending(0));
    // Asking for the text of a failed row does nothing, so a row that is shown again does not
    // start the retries anew. Only retrySummary does.
    model->requestSummary(0);
    EXPECT_EQ(m_scheduler->pendingCount(), 0);

    breakDay(0, false);
    model->retrySummary(0);
    EXPECT_FALSE(model->isSummaryFailed(0));
    EXPECT_EQ(model->entryAt(0).summary, QStringLiteral("Walk, "));
}

TEST_F(JournalTexts, ADayThatLoadsOnItsRetryNeedsNoMore)
{
    addTask(0, QStringLiteral("Walk"));
    breakDay(0, true);
    const std::shared_ptr<JournalModel> model = open();
    m_scheduler->runAll();
    model->requestSummary(0);
    // The day is repaired between the first failure and its retry, so the single job that is
    // waiting must succeed.
    breakDay(0, false);
    m_scheduler->runNext();
    EXPECT_EQ(model->entryAt(0).summary, QStringLiteral("Walk, "));
    EXPECT_EQ(m_scheduler->pendingCount(), 0);
}

TEST_F(JournalTexts, ATextThatArrivesAfterTheModelWentIsDropped)
{
    addTask(0, QStringLiteral("Walk"));
    breakDay(0, true);
    std::shared_ptr<JournalModel> model = open();
    model->requestSummary(0);
    // The scheduler was not run after the opening, so two jobs are left: the load of the past and
    // the first retry. Both still run, without a model to work on.
    model.reset();
    // The retry finds the model gone.
    EXPECT_EQ(m_scheduler->runAll(), 2);
}
