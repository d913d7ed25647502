// The day rule of the task-like tables, the potential-task conversion and the day's list of
// potential tasks.

#include "dao_fixture.h"
#include "database/record_rows.h"

#include <QRegularExpression>

using namespace zmk;
using namespace zmk::db;

namespace {

// Gives the epoch milliseconds of a civil time in the named zone, so one date has another instant
// in another zone: midnight on 5 March 2024 in Asia/Shanghai is 16:00 UTC on 4 March.
qint64 millisAt(const char *zone, int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return DateTime::fromCivil(Zone::named(QString::fromLatin1(zone)), y, m, d, h, min, s, ms).epochMillis();
}

// A date in UTC, though the tests ask for days of other zones. The day rule takes its year, month
// and day, not its instant.
const DateTime march5 = DateTime::fromCivil(Zone::utc(), 2024, 3, 5);

struct DayCase
{
    const char *name;
    RowTime time;
    bool inDay;
};

} // namespace

class DayFilter : public DaoTest
{
protected:
    // Writes each case as a task and as a potential task, and compares the rows of the day.
    void expectDay(const QList<DayCase> &cases, const DateTime &date, const std::optional<QString> &zone)
    {
        QSet<Uuid> expected;
        for (qsizetype i = 0; i < cases.size(); ++i) {
            // The uuid comes from the index alone, so the checking loop below must build it in the
            // same way to find its case again.
            const Uuid uuid = id(char('a' + i));
            addTask(uuid, cases[i].time);
            addPTask(uuid, cases[i].time);
            if (cases[i].inDay)
                expected.insert(uuid);
        }
        // One filter serves both tables, so the columns it names must exist in both of them.
        const Where day = taskDayFilter(date, zone);
        const QSet<Uuid> tasks = uuidsWhere<IndependentTask>(day);
        const QSet<Uuid> proposals = uuidsWhere<PotentialTask>(day);
        // The rows are checked one at a time instead of comparing whole sets, so that a failure
        // prints the name of its case.
        for (qsizetype i = 0; i < cases.size(); ++i) {
            const Uuid uuid = id(char('a' + i));
            EXPECT_EQ(tasks.contains(uuid), cases[i].inDay) << "task: " << cases[i].name;
            EXPECT_EQ(proposals.contains(uuid), cases[i].inDay) << "potential task: " << cases[i].name;
        }
        // The count reads the tasks alone. It equals the number of cases in the day because the
        // test rows are unfinished; a finished row added here would break the equation.
        EXPECT_EQ(m_db->taskDao().countUnfinishedOfDay(date, zone), expected.size());
    }
};

// A floating row belongs to the day by its date text. An absolute row belongs if start <= instant
// < end, and one whose instant is 0 falls back to its date text, or to no day without one.
TEST_F(DayFilter, FloatingRowsByDateTextAbsoluteRowsByInstants)
{
    const QString sh = QStringLiteral("Asia/Shanghai");
    const qint64 start = millisAt("Asia/Shanghai", 2024, 3, 5);
    const qint64 end = millisAt("Asia/Shanghai", 2024, 3, 6);
    // Five of the eleven rows are in the day. The first one's instant lies 86400000 ms, a whole
    // day, too early and is ignored because the row is floating; the last one has the right text
    // but an instant an hour past the end.
    expectDay(
        {
            {"floating on the day, whatever its instant",
             {QStringLiteral("floating"), start - 86400000, QStringLiteral("2024-03-05"), std::nullopt, sh},
             true},
            {"floating on the next day", floatingOn(QStringLiteral("2024-03-06"), QStringLiteral("00:00:00")), false},
            {"absolute at 00:00:00.000", absoluteAt(start, sh), true},
            {"absolute a millisecond before", absoluteAt(start - 1, sh), false},
            {"absolute at 23:59:59.000", absoluteAt(millisAt("Asia/Shanghai", 2024, 3, 5, 23, 59, 59), sh), true},
            {"absolute at 23:59:59.500", absoluteAt(millisAt("Asia/Shanghai", 2024, 3, 5, 23, 59, 59, 500), sh), true},
            {"absolute at the next midnight", absoluteAt(end, sh), false},
            {"absolute at 0 dated the day", absoluteAt(0, sh, QStringLiteral("2024-03-05")), true},
            {"absolute at 0 dated the next day", absoluteAt(0, sh, QStringLiteral("2024-03-06")), false},
            {"absolute at 0 without a date", absoluteAt(0, sh), false},
            {"absolute with the day's text but an instant elsewhere",
             absoluteAt(end + 3600000, sh, QStringLiteral("2024-03-05")), false},
        },
        march5, sh);
}

// Berlin's clocks jump from 02:00 to 03:00 on this date, so the day runs from 23:00 UTC on 30
// March to 22:00 UTC on 31 March.
TEST_F(DayFilter, SpringForwardDayHasTwentyThreeHours)
{
    const QString berlin = QStringLiteral("Europe/Berlin");
    const DateTime date = DateTime::fromCivil(Zone::utc(), 2024, 3, 31);
    const TaskDay day = TaskDay::of(date, berlin);
    EXPECT_EQ(day.dateText, "2024-03-31");
    EXPECT_EQ(day.start, DateTime::fromCivil(Zone::utc(), 2024, 3, 30, 23).epochMillis());
    EXPECT_EQ(day.end - day.start, 23 * 3600000LL);
    // The third row lies one millisecond short of 24 hours after the start, which is already
    // 00:59:59.999 on 1 April. An end computed as start plus 24 hours would take it in.
    expectDay(
        {
            {"23:30 on the short day", absoluteAt(millisAt("Europe/Berlin", 2024, 3, 31, 23, 30), berlin), true},
            {"00:00 of the next day", absoluteAt(day.end, berlin), false},
            {"24 hours after the start", absoluteAt(day.start + 24 * 3600000LL - 1, berlin), false},
        },
        date, berlin);
}

// The day starts at offset +2 and ends at +1, from 22:00 UTC on 26 October to 23:00 UTC on 27
// October. Its 23:30 comes 24.5 hours after the start, so a fixed length of 24 hours would lose
// it.
TEST_F(DayFilter, FallBackDayHasTwentyFiveHours)
{
    const QString berlin = QStringLiteral("Europe/Berlin");
    const DateTime date = DateTime::fromCivil(Zone::utc(), 2024, 10, 27);
    const TaskDay day = TaskDay::of(date, berlin);
    EXPECT_EQ(day.end - day.start, 25 * 3600000LL);
    expectDay(
        {
            {"23:30 on the long day", absoluteAt(millisAt("Europe/Berlin", 2024, 10, 27, 23, 30), berlin), true},
            {"00:00 of the next day", absoluteAt(day.end, berlin), false},
        },
        date, berlin);
}

TEST_F(DayFilter, WithoutAZoneTheDeviceZoneCounts)
{
    Zone::setLocalZoneId("America/New_York");
    // The rows carry Tokyo while the day is asked for in New York. The millisecond before the
    // start is still 5 March in Tokyo, yet it must be left out: the zone of the question decides,
    // not the row's.
    const QString any = QStringLiteral("Asia/Tokyo");
    // 5 March 2024 in New York runs from 05:00 UTC.
    const qint64 start = DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 5).epochMillis();
    expectDay({{"the first instant", absoluteAt(start, any), true}, {"one before", absoluteAt(start - 1, any), false}},
              march5, std::nullopt);
    // An empty zone text counts as no zone and gives the device's day too.
    EXPECT_EQ(TaskDay::of(march5, QString()).start, start);
    // The local zone is shared by the whole process, so it is reset here to keep later tests from
    // running in New York.
    Zone::setLocalZoneId({});
}

TEST_F(DayFilter, TheDateIsReadInItsOwnZone)
{
    // 23:00 UTC on 5 March is already 6 March in Tokyo; the day asked for is the date as given.
    const DateTime late = DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 23);
    EXPECT_EQ(TaskDay::of(late, QStringLiteral("Asia/Tokyo")).dateText, "2024-03-05");
    // The same instant carried into Tokyo reads 08:00 on 6 March, so now the date as given is the
    // 6th.
    EXPECT_EQ(
        TaskDay::of(late.inZone(Zone::named(QStringLiteral("Asia/Tokyo"))), QStringLiteral("Asia/Tokyo")).dateText,
        "2024-03-06");
}

TEST_F(DayFilter, EveryValueIsBound)
{
    const Where day = taskDayFilter(march5, QStringLiteral("Asia/Shanghai"), QStringLiteral("potential_tasks"));
    // A date, number or text written into the SQL would bring a digit or a single quote with it.
    // The table name passed above has neither, so it cannot trip the check.
    EXPECT_FALSE(day.sql.contains(QRegularExpression(QStringLiteral("[0-9']")))) << day.sql.toStdString();
    EXPECT_EQ(day.args.size(), day.sql.count(QLatin1Char('?')));
}

TEST_F(DayFilter, AnUnknownZoneIsAnArgumentError)
{
    // The zone is resolved while the filter is built, so the error comes before a query is run.
    EXPECT_THROW(taskDayFilter(march5, QStringLiteral("Mars/Olympus")), ArgumentError);
}

// --- potential-task conversion ----------------------------------------------------------------------

class PTaskConversion : public ::testing::Test
{
protected:
    // Berlin as the device's zone differs from the Tokyo of the rows, so a reading in the wrong
    // zone shows up as another instant.
    void SetUp() override { Zone::setLocalZoneId("Europe/Berlin"); }
    void TearDown() override { Zone::setLocalZoneId({}); }

    // Copies the time columns and fills the rest with fixed values. The field test below relies on
    // the number 3, the content and the changed flag.
    static PotentialTask row(const RowTime &time)
    {
        PotentialTask r;
        r.timezone = time.timezone;
        r.timeType = time.timeType;
        r.startAtUtc = time.startAtUtc;
        r.localDate = time.localDate;
        r.localTime = time.localTime;
        r.uuid = Uuid::fromBytes(QByteArray(16, 'u'));
        r.planPk = Uuid::fromBytes(QByteArray(16, 'p'));
        r.seq = 3;
        r.content = QStringLiteral("Walk");
        r.changed = true;
        return r;
    }
};

TEST_F(PTaskConversion, TheDayAndStartOfEachKindOfRow)
{
    const Zone tokyo = Zone::named(QStringLiteral("Asia/Tokyo"));
    const QString tk = QStringLiteral("Asia/Tokyo");
    struct Case
    {
        const char *name;
        RowTime time;
        DateTime whichDay;
        std::optional<DateTime> startTime;
    };
    // In the first case the day is the instant itself, 09:30 in Tokyo or 00:30 UTC, while the
    // start keeps just the clock reading, 09:30 in Berlin or 08:30 UTC. The instants 12345 and 999
    // are ignored, one for lack of a zone and one because the row is floating.
    const QList<Case> cases{
        {"absolute with an instant: the instant in its zone",
         absoluteAt(DateTime::fromCivil(tokyo, 2024, 3, 5, 9, 30).epochMillis(), tk),
         DateTime::fromCivil(tokyo, 2024, 3, 5, 9, 30), DateTime::fromCivil(Zone::local(), 2024, 3, 5, 9, 30)},
        {"absolute at 0: its texts in its zone",
         {QStringLiteral("absolute"), 0, QStringLiteral("2024-03-05"), QStringLiteral("07:00:00"), tk},
         DateTime::fromCivil(tokyo, 2024, 3, 5, 7),
         DateTime::fromCivil(Zone::local(), 2024, 3, 5, 7)},
        {"absolute without a zone: its texts in local time",
         {QStringLiteral("absolute"), 12345, QStringLiteral("2024-03-05"), QStringLiteral("07:00:00"), std::nullopt},
         DateTime::fromCivil(Zone::local(), 2024, 3, 5, 7),
         DateTime::fromCivil(Zone::local(), 2024, 3, 5, 7)},
        {"floating with a stored zone: read without it",
         {QStringLiteral("floating"), 999, QStringLiteral("2024-03-05"), QStringLiteral("08:00:00"), tk},
         DateTime::fromCivil(Zone::local(), 2024, 3, 5, 8),
         DateTime::fromCivil(Zone::local(), 2024, 3, 5, 8)},
        {"no date and no time",
         {QStringLiteral("floating"), 0, std::nullopt, std::nullopt, std::nullopt},
         placeholderInstant(),
         std::nullopt},
        {"a date without a time: its midnight, no start", floatingOn(QStringLiteral("2024-03-05")),
         DateTime::fromCivil(Zone::local(), 2024, 3, 5), std::nullopt},
        {"a time without a date: the start on 1 January of year 0",
         {QStringLiteral("floating"), 0, std::nullopt, QStringLiteral("06:15:00"), std::nullopt},
         placeholderInstant(),
         DateTime::fromCivil(Zone::local(), 0, 1, 1, 6, 15)},
    };
    for (const Case &c : cases) {
        const PTask t = ptaskFromRow(row(c.time));
        EXPECT_EQ(t.whichDay, c.whichDay) << c.name;
        EXPECT_EQ(t.startTime, c.startTime) << c.name;
        // The stored zone comes back unchanged even where the reading ignored it.
        EXPECT_EQ(t.timezone, c.time.timezone) << c.name;
    }
}

TEST_F(PTaskConversion, FieldsLinkAndOrderNumber)
{
    PotentialTask r = row(floatingOn(QStringLiteral("2024-03-05")));
    r.deleted = true;
    r.abandoned = true;
    const PTask plain = ptaskFromRow(r);
    EXPECT_EQ(plain.uuid, r.uuid);
    EXPECT_EQ(plain.planPk, r.planPk);
    EXPECT_EQ(plain.content, "Walk");
    EXPECT_TRUE(plain.deleted && plain.abandoned && plain.changed);
    EXPECT_EQ(plain.seq, 3);
    // A row without a parent has no link at all, not a link with empty fields.
    EXPECT_EQ(plain.link, std::nullopt);

    r.parentId = Uuid::fromBytes(QByteArray(16, 'q'));
    const PTask child = ptaskFromRow(r, 7);
    // The number given as second argument, 7, wins over the row's own 3.
    EXPECT_EQ(child.seq, 7);
    EXPECT_EQ(child.link, (LinkModel{r.parentId, std::nullopt, std::nullopt}));
}

TEST_F(PTaskConversion, StoredRowsThatCannotBePlacedStillRead)
{
    // A zone this device does not know reads as the device's zone; the row keeps its name.
    const PTask unknown = ptaskFromRow(row(absoluteAt(86400000, QStringLiteral("Mars/Olympus"))));
    // 86400000 ms is midnight UTC on 2 January 1970, read here as 01:00 in Berlin.
    EXPECT_EQ(unknown.whichDay, DateTime::fromEpochMillis(86400000, Zone::local()));
    EXPECT_EQ(unknown.timezone, "Mars/Olympus");
    // An instant beyond the range of dates reads as its end.
    const PTask far = ptaskFromRow(row(absoluteAt(std::numeric_limits<qint64>::max(), QStringLiteral("Asia/Tokyo"))));
    // The conversion must not throw on such a row, so the test asks loosely for a far year instead
    // of an exact instant.
    EXPECT_GT(far.whichDay.year(), 270000);
    // Texts that do not read count as absent.
    const PTask garbled = ptaskFromRow(
        row({QStringLiteral("floating"), 0, QStringLiteral("5 March"), QStringLiteral("soon"), std::nullopt}));
    // The result is the same as for a row with no date and no time.
    EXPECT_EQ(garbled.whichDay, placeholderInstant());
    EXPECT_EQ(garbled.startTime, std::nullopt);
}

// --- the day's list -----------------------------------------------------------------------------------

TEST_F(DayFilter, ListForDayOrdersByOrderRowThenOwnNumber)
{
    const QString day = QStringLiteral("2024-03-05");
    addPTask(id('a'), floatingOn(day), 3);
    addOrder(OrderEntityType::pTask, id('a'), 7);
    addPTask(id('b'), floatingOn(day), 5);
    addPTask(id('c'), floatingOn(day), 9);
    addOrder(OrderEntityType::pTask, id('c'), 2);
    addPTask(id('d'), floatingOn(day), 1);
    // An order row of a task with the same uuid is not the potential task's.
    addOrder(OrderEntityType::task, id('d'), 100);
    // Written by hand to set the two flags. The day's list keeps deleted and abandoned rows, and
    // the number 8 fixes where this one must appear.
    PotentialTasksCompanion gone = ptaskValues(id('e'), floatingOn(day), 8);
    gone.deleted = true;
    gone.abandoned = true;
    m_db->insert(gone);
    // With the number 0 this row would head the list if the next day slipped through.
    addPTask(id('f'), floatingOn(QStringLiteral("2024-03-06")), 0);

    const QList<PTask> list = m_db->potentialTaskDao().listForDay(march5, std::nullopt);
    QList<Uuid> order;
    QList<qint64> seqs;
    for (const PTask &t : list) {
        order << *t.uuid;
        seqs << t.seq;
    }
    // Rows without an order row come first by their own numbers, 1, 5 and 8. Then come c and a by
    // their order rows, 2 and 7, which replace their own 9 and 3 in the records as well.
    EXPECT_EQ(order, (QList<Uuid>{id('d'), id('b'), id('e'), id('c'), id('a')}));
    EXPECT_EQ(seqs, (QList<qint64>{1, 5, 8, 2, 7}));
    EXPECT_TRUE(list[2].deleted && list[2].abandoned);
}

TEST_F(DayFilter, ListForDayIsEmptyForADayWithoutProposals)
{
    addPTask(id('a'), floatingOn(QStringLiteral("2024-03-06")));
    EXPECT_TRUE(m_db->potentialTaskDao().listForDay(march5, QStringLiteral("Asia/Tokyo")).isEmpty());
}
