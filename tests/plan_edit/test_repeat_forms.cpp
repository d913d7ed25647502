/*
 * Feeds tables of plain values to the functions behind the repeat editor and compares the wheels,
 * labels and positions they return. A repeat count carries two meanings for monthly plans: a
 * positive count is an interval in months, while 0 down to -11 names a month from January to
 * December, and the wheel, label and sentence tests all rest on this. Months and days of a date
 * count from zero, whereas the number of a day position counts from one. The tests keep no state
 * between them apart from the English names, which are built once.
 */
#include "plan_edit/repeat_forms.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

using K = TriggerEditorKind;
using L = SentenceLanguage;

// Built on the first call and shared by reference afterwards, so the wheel checks do not build the
// names again each time.
const DateLocaleNames &englishNames()
{
    static const DateLocaleNames names = buildDateLocaleNames(QStringLiteral("en"));
    return names;
}

} // namespace

TEST(RepeatForms, CountWheels)
{
    const QStringList daily = countItems(K::daily, daymode::on, englishNames());
    EXPECT_EQ(daily.size(), 99);
    EXPECT_EQ(daily.first(), "1");
    EXPECT_EQ(daily.last(), "99");

    // The monthly wheel: the months from December back to January, then the counts.
    const QStringList monthly = countItems(K::monthly, daymode::on, englishNames());
    // The months take indexes 0 to 11 and the counts 12 to 110.
    EXPECT_EQ(monthly.size(), 12 + 99);
    EXPECT_EQ(monthly[0], "Dec");
    EXPECT_EQ(monthly[11], "Jan");
    EXPECT_EQ(monthly[12], "1");
    // A monthly repeat by date has nothing to choose, so its wheel is a single fixed item.
    EXPECT_EQ(countItems(K::monthly, daymode::date, englishNames()), QStringList{"1"});

    struct Case
    {
        K kind;
        int mode;
        qint64 count;
        int index;
    };
    // On the daily wheel the index is the count minus one: 99 gives 98. On the monthly wheel it is
    // the count plus 11, so -11 gives 0, 0 gives 11, 1 gives 12 and 99 gives 110. Counts off the
    // wheel land by kind: daily 150 stops at the last item, 98, and monthly 500 at 110, but yearly
    // 150 goes to the first item and weekly 0 to the last. By date, any count gives 0.
    const Case cases[] = {
        {K::daily, daymode::on, 1, 0},       {K::daily, daymode::on, 99, 98},     {K::daily, daymode::on, 150, 98},
        {K::weekly, daymode::on, 0, 98},     {K::yearly, daymode::on, 5, 4},      {K::yearly, daymode::on, 150, 0},
        {K::monthly, daymode::on, 0, 11},    {K::monthly, daymode::on, 1, 12},    {K::monthly, daymode::on, -11, 0},
        {K::monthly, daymode::last, 99, 110}, {K::monthly, daymode::on, 500, 110}, {K::monthly, daymode::date, 7, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(countIndex(c.kind, c.mode, c.count), c.index) << enumName(c.kind).toStdString() << " " << c.count;

    // The way back adds one on the daily wheel, 4 to 5, and takes 11 off on the monthly wheel, 13
    // to 2.
    EXPECT_EQ(countAtIndex(K::daily, daymode::on, 4), 5);
    EXPECT_EQ(countAtIndex(K::monthly, daymode::on, 11), 0);  // January
    EXPECT_EQ(countAtIndex(K::monthly, daymode::on, 0), -11); // December
    EXPECT_EQ(countAtIndex(K::monthly, daymode::on, 13), 2);
    // The single item of the date mode yields no count, so the caller has nothing to store when it
    // is picked.
    EXPECT_EQ(countAtIndex(K::monthly, daymode::date, 0), std::nullopt);
}

TEST(RepeatForms, CountUnitLabelsInFourLanguages)
{
    struct Case
    {
        K kind;
        qint64 n;
        const char *en, *zh, *ja, *es;
    };
    // The Japanese label contains the number itself, while the others name the unit alone. English
    // and Spanish change the word from 2 upwards and Chinese never does. Monthly 0 and -3 stand
    // for January and April, not for a number of months, so their label is empty in each language.
    const Case cases[] = {
        {K::daily, 1, "day", "天", "1日", "día"},
        {K::daily, 3, "days", "天", "3日", "días"},
        {K::weekly, 1, "week", "周", "1週間", "semana"},
        {K::weekly, 2, "weeks", "周", "2週間", "semanas"},
        {K::monthly, 1, "month", "个月", "1ヶ月", "mes"},
        {K::monthly, 4, "months", "个月", "4ヶ月", "meses"},
        {K::monthly, 0, "", "", "", ""},
        {K::monthly, -3, "", "", "", ""},
        {K::yearly, 1, "year", "年", "1年", "año"},
        {K::yearly, 2, "years", "年", "2年", "años"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(countUnitLabel(c.kind, c.n, L::english), QString::fromUtf8(c.en));
        EXPECT_EQ(countUnitLabel(c.kind, c.n, L::chinese), QString::fromUtf8(c.zh));
        EXPECT_EQ(countUnitLabel(c.kind, c.n, L::japanese), QString::fromUtf8(c.ja));
        EXPECT_EQ(countUnitLabel(c.kind, c.n, L::spanish), QString::fromUtf8(c.es));
    }
}

TEST(RepeatForms, EveryDayTextsInFourLanguages)
{
    struct Case
    {
        bool month;
        qint64 n;
        const char *locale;
        L language;
        const char *text;
    };
    // The first member chooses between months and years. With months, a count of zero or less
    // names a month by its distance from January: -2 is March. With 1 the sentence covers every
    // month or year; from 2 on, only the first one of each interval has its days filled. The year
    // rows use positive counts only, since a year has no named form.
    const Case cases[] = {
        {true, 1, "en", L::english, "every month, every day"},
        {true, 2, "en", L::english, "every 2 months: every day of the first month"},
        {true, -2, "en", L::english, "every day of March"},
        {true, 0, "en", L::english, "every day of January"},
        {true, 1, "zh", L::chinese, "每个月的每一天"},
        {true, 3, "zh", L::chinese, "每 3 个月里首月的每一天"},
        {true, -2, "zh", L::chinese, "每个三月的每一天"},
        {true, 1, "ja", L::japanese, "毎月、毎日"},
        {true, 2, "ja", L::japanese, "2ヶ月ごとの最初の月は毎日"},
        {true, -2, "ja", L::japanese, "3月の毎日"},
        {true, 1, "es", L::spanish, "cada mes, todos los días"},
        {true, 2, "es", L::spanish, "cada 2 meses: todos los días del primer mes"},
        {true, -2, "es", L::spanish, "todos los días de marzo"},
        {false, 1, "en", L::english, "every year, every day"},
        {false, 2, "en", L::english, "every 2 years: every day of the first year"},
        {false, 1, "zh", L::chinese, "每年的每一天"},
        {false, 2, "zh", L::chinese, "每 2 年里首年的每一天"},
        {false, 1, "ja", L::japanese, "毎年、毎日"},
        {false, 2, "ja", L::japanese, "2年ごとの最初の年は毎日"},
        {false, 1, "es", L::spanish, "cada año, todos los días"},
        {false, 2, "es", L::spanish, "cada 2 años: todos los días del primer año"},
    };
    // The names are built for each row, as the rows mix locales. A row's locale and language must
    // match, or a month name would appear in the wrong language within the sentence.
    for (const Case &c : cases)
        EXPECT_EQ(everyDayText(c.month, c.n, c.language, buildDateLocaleNames(QString::fromLatin1(c.locale))),
                  QString::fromUtf8(c.text))
            << c.locale << " " << c.n;
}

TEST(RepeatForms, DayChipsBeginWithSunday)
{
    // The chips start with Sunday but weekdays are counted from Monday as 0, so the weekday is
    // (chip + 6) modulo 7: chip 0 gives 6, chip 1 gives 0 and chip 6 gives 5.
    EXPECT_EQ(weekdayOfChip(0), 6);
    EXPECT_EQ(weekdayOfChip(1), 0);
    EXPECT_EQ(weekdayOfChip(6), 5);
}

TEST(RepeatForms, DayPositionModesAndBounds)
{
    EXPECT_EQ(dayPositionModes(DayPositionKind::whatIf), (QList<int>{0, 1, -1}));
    // The order is that of the choices on screen, not of the mode values, so a position in this
    // list must not be taken for a mode: here date, 2, comes first.
    EXPECT_EQ(dayPositionModes(DayPositionKind::month), (QList<int>{2, 1, -1, 3}));
    EXPECT_EQ(dayPositionModeIndex(DayPositionKind::year, daymode::everyDay), 3);
    // A mode that is not in the list falls back to the first choice.
    EXPECT_EQ(dayPositionModeIndex(DayPositionKind::year, 7), 0);

    struct Case
    {
        DayPositionKind kind;
        const char *unit;
        qint64 limit;
    };
    // Only the exact unit "day" gets the limit for days; "days" and "daily" are treated like a
    // weekday. A month has up to 31 days and at most five of one weekday. A leap year has 366
    // days, which is 52 weeks and two days, so a weekday can occur 53 times.
    const Case cases[] = {
        {DayPositionKind::month, "day", 31},    {DayPositionKind::month, "Mon", 5},
        {DayPositionKind::month, "days", 5},    {DayPositionKind::year, "day", 366},
        {DayPositionKind::year, "Sun", 53},     {DayPositionKind::year, "daily", 53},
        {DayPositionKind::whatIf, "day", 99},   {DayPositionKind::whatIf, "Fri", 15},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dayPositionNumberLimit(c.kind, QString::fromLatin1(c.unit)), c.limit) << c.unit;

    using S = DayPositionShows;
    // Mode 0 of a condition has no position to enter, so neither number nor unit is shown.
    EXPECT_EQ(dayPositionShows(DayPositionKind::whatIf, 0), S::nothing);
    EXPECT_EQ(dayPositionShows(DayPositionKind::whatIf, -1), S::numberAndUnit);
    EXPECT_EQ(dayPositionShows(DayPositionKind::month, daymode::everyDay), S::everyDayText);
    // By date, a month needs only the day, while a year needs the month with it.
    EXPECT_EQ(dayPositionShows(DayPositionKind::month, daymode::date), S::dayOnly);
    EXPECT_EQ(dayPositionShows(DayPositionKind::year, daymode::date), S::monthAndDay);
    EXPECT_EQ(dayPositionShows(DayPositionKind::year, daymode::last), S::numberAndUnit);

    EXPECT_EQ(dayPositionUnits().first(), "day");
    EXPECT_EQ(dayPositionUnitIndex(QStringLiteral("Thur")), 4);
    // Only the short names are known. Anything else falls back to index 0, which is also the place
    // of "day".
    EXPECT_EQ(dayPositionUnitIndex(QStringLiteral("Monday")), 0);
}

TEST(RepeatForms, DayPositionModeChanges)
{
    using C = DayPositionChange;
    const auto day = QStringLiteral("day");
    // The month is empty for monthly rows, and a condition has neither month nor day. The expected
    // change lists unit, number, month, day and the new mode; an empty member means that the form
    // keeps what it has.
    struct Case
    {
        const char *what;
        DayPositionKind kind;
        int from, to;
        const char *unit;
        qint64 number;
        std::optional<qint64> month, dayIndex;
        C change;
    };
    // Dates and day numbers are converted in a year of 365 days. 1 March is 31 + 28 + 1 = 60 and
    // 31 December is 365; backwards, 59 is 28 February, written as month 1 and day 27. Numbers
    // beyond the end are cut to the last day: 366 becomes 31 December, and day 40 of a month
    // becomes the 31st, index 30. Leaving the date mode also sets the unit to "day", so the former
    // "Mon" with 3 turns into day 15.
    const Case cases[] = {
        {"yearly Date 1 March to on", DayPositionKind::year, 2, 1, "day", 1, 2, 0, C{day, 60, {}, {}, 1}},
        {"yearly Date 31 December to on", DayPositionKind::year, 2, 1, "day", 1, 11, 30, C{day, 365, {}, {}, 1}},
        {"monthly Date 15th to on", DayPositionKind::month, 2, 1, "Mon", 3, {}, 14, C{day, 15, {}, {}, 1}},
        {"yearly on day 366 to Date", DayPositionKind::year, 1, 2, "day", 366, 0, 0, C{{}, {}, 11, 30, 2}},
        {"yearly on day 60 to Date", DayPositionKind::year, 1, 2, "day", 60, 0, 0, C{{}, {}, 2, 0, 2}},
        {"yearly on day 59 to Date", DayPositionKind::year, 1, 2, "day", 59, 0, 0, C{{}, {}, 1, 27, 2}},
        {"monthly on day 40 to Date", DayPositionKind::month, 1, 2, "day", 40, {}, 3, C{{}, {}, {}, 30, 2}},
        // A weekday unit keeps the day and the month.
        {"yearly on a weekday to Date", DayPositionKind::year, 1, 2, "Mon", 3, 4, 9, C{{}, {}, {}, {}, 2}},
        {"monthly on a weekday to Date", DayPositionKind::month, 1, 2, "Fri", 2, {}, 9, C{{}, {}, {}, {}, 2}},
        // "daily" of the every-day mode becomes "day".
        {"every day to on", DayPositionKind::month, 3, 1, "daily", 1, {}, 0, C{day, {}, {}, {}, 1}},
        {"every day to last", DayPositionKind::year, 3, -1, "daily", 1, 0, 0, C{day, {}, {}, {}, -1}},
        {"every day to Date", DayPositionKind::year, 3, 2, "daily", 1, 0, 0, C{{}, {}, {}, {}, 2}},
        {"on to last", DayPositionKind::month, 1, -1, "day", 4, {}, 0, C{{}, {}, {}, {}, -1}},
        {"condition after to before", DayPositionKind::whatIf, 1, -1, "Mon", 2, {}, {}, C{{}, {}, {}, {}, -1}},
    };
    // The whole change is compared, so a member that should have stayed empty but was filled fails
    // too.
    for (const Case &c : cases)
        EXPECT_EQ(dayPositionModeChange(c.kind, c.from, c.to, QString::fromLatin1(c.unit), c.number, c.month,
                                        c.dayIndex),
                  c.change)
            << c.what;
}
