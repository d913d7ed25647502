// The day texts of a range and the export text that joins them, on a real database file.

#include "journal_fixture.h"
#include "support/wait.h"
#include "task/day_texts.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

class DayTexts : public JournalTest
{
protected:
    QMap<CivilDate, QString> collect(int from, int to, std::optional<SearchModel> filter = std::nullopt)
    {
        // The exporter is a local that the coroutine works on, so the wait has to finish before
        // this function returns.
        const TaskTextExporter exporter(*m_db, tokyoSettings());
        return zmk::test::waitFor(exporter.collectByDay(day(from), day(to), std::move(filter)));
    }
};

} // namespace

TEST_F(DayTexts, EachDayWithTasksHasItsSummary)
{
    addTask(-2, QStringLiteral("Plan the week"));
    addTask(-2, QStringLiteral("Gym"), true);
    addTask(0, QStringLiteral("Walk"));
    const Uuid gone = addTask(1, QStringLiteral("Deleted"));
    // Day 1 now holds only a deleted task, so it must be missing from the keys below.
    m_db->taskDao().markDeleted(gone);
    addTask(3, QStringLiteral("Outside"));

    const QMap<CivilDate, QString> texts = collect(-5, 3);
    // The end day is exclusive: the task on day 3 is left out of a range that ends at 3.
    EXPECT_EQ(texts.keys(), (QList<CivilDate>{day(-2), day(0)}));
    // Each task's text is followed by the separator, the last one too, and a blank line parts two
    // tasks.
    EXPECT_EQ(texts.value(day(-2)), QStringLiteral("Plan the week, \n\nGym, "));
    EXPECT_EQ(texts.value(day(0)), QStringLiteral("Walk, "));

    // The filter narrows each day, and its deleted flag brings the deleted tasks of the days with tasks back.
    SearchModel keyword;
    keyword.keyword = QStringLiteral("gym");
    EXPECT_EQ(collect(-5, 3, keyword).value(day(-2)), QStringLiteral("Gym, "));
    EXPECT_EQ(collect(-5, 3, keyword).value(day(0)), QString());
    // A day whose tasks are all filtered out keeps its key with an empty text. The value check
    // above can't show that, because a missing key also gives an empty string.
    EXPECT_TRUE(collect(-5, 3, keyword).contains(day(0)));

    EXPECT_TRUE(collect(4, 40).isEmpty());
    // Day 0 has a task, but a range that starts and ends on the same day covers nothing.
    EXPECT_TRUE(collect(0, 0).isEmpty());
}

// A long range hands the event loop turns and still gives every day.
TEST_F(DayTexts, ALongRangeGivesEveryDay)
{
    for (int d = -60; d < 0; d += 2)
        addTask(d, QStringLiteral("Day %1").arg(d));
    const QMap<CivilDate, QString> texts = collect(-60, 0);
    EXPECT_EQ(texts.size(), 30);
    EXPECT_EQ(texts.value(day(-4)), QStringLiteral("Day -4, "));
}

TEST(JournalExportText, TheDaysUnderTheirDates)
{
    const CivilDate a{2026, 1, 3}, b{2026, 1, 5}, c{2026, 1, 6}, d{2026, 1, 9};
    struct Case
    {
        const char *name;
        QMap<CivilDate, QString> texts;
        CivilDate start, end;
        QString expected;
    };
    // Unlike the collected range, the end date is included here: the first case ends on b and
    // still prints it. Trailing blanks of a day are cut before the join, so "Read  \n" gives
    // "Read".
    const Case cases[] = {
        {"two days of one line each: four lines",
         {{a, "Walk"}, {b, "Read\n"}},
         a,
         b,
         "2026-01-03\nWalk\n2026-01-05\nRead"},
        {"blank days are left out, inner lines and leading blanks stay",
         {{a, "  \n"}, {b, "  Walk\n\nRead  \n"}, {c, ""}},
         a,
         c,
         "2026-01-05\n  Walk\n\nRead"},
        {"only days of the range", {{a, "Walk"}, {b, "Read"}, {d, "Swim"}}, b, c, "2026-01-05\nRead"},
        {"nothing to export", {{a, " "}}, a, d, ""},
    };
    for (const Case &x : cases)
        EXPECT_EQ(journalExportText(x.texts, x.start, x.end), x.expected) << x.name;
}
