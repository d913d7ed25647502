// The journal page's "Export Journal" and "Select Date" on a recording screen port, over a real database file.

#include "journal_fixture.h"
#include "platform/recording_screen_port.h"
#include "progress/journal_actions.h"
#include "support/wait.h"

#include <QMetaObject>
#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

class JournalActions : public JournalTest
{
protected:
    // Leaving out the days stands for a journal that has not loaded yet. The settings go in as a
    // function, not as a value.
    QCoro::Task<void> exportJournal(std::optional<JournalDays> days = std::nullopt)
    {
        return exportTasksToClipboard(
            QPointer<ScreenPort>(&m_port), *m_db, [] { return tokyoSettings(); }, std::move(days));
    }
    // Builds the answer of the range dialog: a map with the two days as text, counted from today.
    static QVariantMap range(int from, int to)
    {
        return {{QStringLiteral("start"), day(from).toText()}, {QStringLiteral("end"), day(to).toText()}};
    }

    RecordingScreenPort m_port;
};

} // namespace

TEST_F(JournalActions, BeforeTheJournalHasLoadedBothChoicesOfferTheFixedBounds)
{
    // A QCoro task starts running at the call and stops at the first wait, so the question is
    // already on the port before the test waits for anything.
    QCoro::Task<void> exporting = exportJournal();
    QVariantMap asked = m_port.lastQuestion();
    EXPECT_EQ(asked.value("kind"), "dateRange");
    EXPECT_EQ(asked.value("earliest"), "2020-01-01");
    EXPECT_EQ(asked.value("latest"), "2050-01-01");
    EXPECT_EQ(asked.value("initialStart"), "");
    // An invalid variant is the answer of a dismissed dialog. It lets the flow end, so the wait
    // below can return.
    m_port.answerNext(QVariant());
    test::waitFor(std::move(exporting));

    QCoro::Task<std::optional<CivilDate>> selecting = selectJournalDate(&m_port, std::nullopt, day(-3));
    asked = m_port.lastQuestion();
    EXPECT_EQ(asked.value("kind"), "date");
    EXPECT_EQ(asked.value("initialDate"), day(-3).toText());
    EXPECT_EQ(asked.value("firstDate"), "2020-01-01");
    EXPECT_EQ(asked.value("lastDate"), "2050-01-01");
    m_port.answerNext(QStringLiteral("2031-05-06"));
    EXPECT_EQ(test::waitFor(std::move(selecting)), (CivilDate{2031, 5, 6}));
}

TEST_F(JournalActions, ALoadedJournalBoundsTheChoicesByItsDays)
{
    addTask(-10);
    addTask(5);
    // The chosen day lies before the earliest task day, so it widens the lower bound: -20 and not
    // -10. The upper bound is the last task day, 5.
    const std::shared_ptr<JournalModel> model = open(day(-20));
    QCoro::Task<std::optional<CivilDate>> selecting = selectJournalDate(&m_port, model->days(), day(-20));
    EXPECT_EQ(m_port.lastQuestion().value("firstDate"), day(-20).toText());
    EXPECT_EQ(m_port.lastQuestion().value("lastDate"), day(5).toText());
    // Dismissed: no day.
    m_port.answerNext(QVariant());
    EXPECT_EQ(test::waitFor(std::move(selecting)), std::nullopt);

    QCoro::Task<void> exporting = exportJournal(model->days());
    EXPECT_EQ(m_port.lastQuestion().value("earliest"), day(-20).toText());
    EXPECT_EQ(m_port.lastQuestion().value("latest"), day(5).toText());
    m_port.answerNext(QVariant());
    test::waitFor(std::move(exporting));
}

TEST_F(JournalActions, TheDaysOfTheRangeAreCopiedUnderTheirDates)
{
    addTask(-3, QStringLiteral("Walk"));
    addTask(-1, QStringLiteral("Read"));
    addTask(-1, QStringLiteral("Swim"), true);
    addTask(2, QStringLiteral("Outside the range"));
    QCoro::Task<void> exporting = exportJournal();
    m_port.answerNext(range(-4, 0));
    test::waitFor(std::move(exporting));
    // Day 0 is 2026-01-10, so -3 and -1 are the 7th and the 9th. The blank after the last
    // separator of each day is cut, which turns "Walk, " into "Walk,", while the one inside the
    // second day stays.
    EXPECT_EQ(m_port.clipboard().text(), QStringLiteral("2026-01-07\nWalk,\n2026-01-09\nRead, \n\nSwim,"));
    EXPECT_EQ(m_port.messages(), QStringList{"Tasks copied to clipboard"});
}

// With the settings' separator a line break (typed as backslash-n), each day's text is one line.
TEST_F(JournalActions, TwoDaysOfOneLineEachGiveFourLines)
{
    addTask(-2, QStringLiteral("Walk"));
    addTask(0, QStringLiteral("Read"));
    const auto lineBreaks = [] {
        SettingsModel s = tokyoSettings();
        // The string holds two characters, a backslash and an n. The export turns them into a real
        // line break, and the one that ends each day's text is cut with the other trailing blanks.
        s.separator = QStringLiteral("\\n");
        return s;
    };
    QCoro::Task<void> exporting =
        exportTasksToClipboard(QPointer<ScreenPort>(&m_port), *m_db, lineBreaks, std::nullopt);
    // Both ends of the picked range count: day 0 is the end and its task is expected in the copy.
    m_port.answerNext(range(-2, 0));
    test::waitFor(std::move(exporting));
    EXPECT_EQ(m_port.clipboard().text().split(QLatin1Char('\n')),
              QStringList({"2026-01-08", "Walk", "2026-01-10", "Read"}));
}

TEST_F(JournalActions, ARangeWithoutTasksLeavesTheClipboardAlone)
{
    addTask(-10, QStringLiteral("Walk"));
    // A known text is put there first, so that overwriting it, even with an empty string, would
    // show.
    m_port.clipboard().setText(QStringLiteral("before"));
    QCoro::Task<void> exporting = exportJournal();
    m_port.answerNext(range(-5, 0));
    test::waitFor(std::move(exporting));
    EXPECT_EQ(m_port.clipboard().text(), "before");
    EXPECT_EQ(m_port.messages(), QStringList{"No tasks to export"});
}

TEST_F(JournalActions, ADismissedRangeDialogCopiesNothing)
{
    addTask(0, QStringLiteral("Walk"));
    QCoro::Task<void> exporting = exportJournal();
    m_port.answerNext(QVariant());
    test::waitFor(std::move(exporting));
    EXPECT_EQ(m_port.clipboard().text(), "");
    EXPECT_TRUE(m_port.messages().isEmpty());
}

// The page goes while the days are being read (a long range hands the loop turns): nothing is copied or shown.
TEST_F(JournalActions, APageClosedWhileTheTextsLoadShowsNothing)
{
    for (int d = -60; d <= 0; ++d)
        addTask(d, QStringLiteral("Day %1").arg(d));
    int dayReads = 0;
    // Counts the statements that name this table as a measure of how many days have been read so
    // far.
    m_db->setStatementObserver([&](const QString &sql) {
        if (sql.contains(QStringLiteral("\"global_orders\"")))
            ++dayReads;
    });
    QCoro::Task<void> exporting = exportJournal();
    m_port.answerNext(range(-60, 0));
    // Stays at -1 if the queued call never runs, and then the check for more than 0 fails.
    int readsAtClose = -1;
    // After the flow has resumed (it was queued first) and read its first days.
    QMetaObject::invokeMethod(
        &m_port,
        [&] {
            readsAtClose = dayReads;
            m_port.setShown(false);
        },
        Qt::QueuedConnection);
    test::waitFor(std::move(exporting));
    // The observer holds a reference to the local counter, so it is taken off before the counter
    // goes out of scope.
    m_db->setStatementObserver({});
    // The two bounds show that the page closed midway: at least one read was done, but fewer than
    // the 61 days from -60 to 0. Without them the test could pass with a close that came before
    // the first read or after the last.
    EXPECT_GT(readsAtClose, 0);
    EXPECT_LT(readsAtClose, 61);
    EXPECT_EQ(m_port.clipboard().text(), "");
    EXPECT_TRUE(m_port.messages().isEmpty());
}

TEST_F(JournalActions, APageGoneBeforeTheDateIsPickedOpensNothing)
{
    QCoro::Task<std::optional<CivilDate>> selecting = selectJournalDate(&m_port, std::nullopt, today());
    // No answer is queued, so closing the page has to end the waiting question by itself;
    // otherwise the wait below would have nothing to wait for.
    m_port.setShown(false);
    EXPECT_EQ(test::waitFor(std::move(selecting)), std::nullopt);
}
