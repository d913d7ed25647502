/*
 * Exercises the state objects and text helpers behind the input controls directly, without
 * building any user interface. The picker tests follow one pattern: set the bounds, open or
 * select, change a value, then read back the state and the outcome of a confirmation. The
 * remaining tests compare plain functions with tables of inputs and expected texts, rows or
 * numbers. Two tests hold a control's helper against the plan editor's own code, so that both
 * sides keep giving the same answer.
 */
#include "amount_text.h"

#include "date_picker_state.h"
#include "date_range_state.h"
#include "details_rows.h"
#include "form_tiles.h"
#include "limited_duration_state.h"
#include "select_items_model.h"
#include "time_word_picker_state.h"
#include "plan_edit/at_form.h"
#include "plan_edit/default_triggers.h"

#include <tuple>
#include "platform/clock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

// Reads the labels through the model's row count and label role, as a view would, so the list
// holds just the rows that pass the current query.
QStringList shownLabels(const SelectItemsModel &model)
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(); ++row)
        labels << model.data(model.index(row), SelectItemsModel::LabelRole).toString();
    return labels;
}

// Counts over the whole grid, including cells that belong to the neighbouring months. The cast is
// there because days() cannot be called on a const state.
int enabledDays(const DatePickerState &state)
{
    const auto &cells = const_cast<DatePickerState &>(state).days()->cells();
    return int(std::count_if(cells.begin(), cells.end(), [](const auto &c) { return c.enabled; }));
}

} // namespace

TEST(DatePickerState, SelectionStaysInsideTheBounds)
{
    DatePickerState state;
    state.setFirstDate(QStringLiteral("2025-03-05"));
    state.setLastDate(QStringLiteral("2025-04-10"));
    // The bounds are already in place here, so a date before them is moved to the nearest allowed
    // day instead of being kept or dropped.
    state.setSelectedDate(QStringLiteral("2025-01-01"));
    EXPECT_EQ(state.selectedDate(), QStringLiteral("2025-03-05")); // clamped to the first day

    // Unlike the setter above, select() does not clamp: it reports false for a day outside the
    // bounds and for text that is no date.
    EXPECT_FALSE(state.select(QStringLiteral("2025-03-04")));
    EXPECT_FALSE(state.select(QStringLiteral("2025-04-11")));
    EXPECT_FALSE(state.select(QStringLiteral("not a date")));
    // The last date itself can be picked, so the bounds are inclusive.
    EXPECT_TRUE(state.select(QStringLiteral("2025-04-10")));
    EXPECT_EQ(state.selectedDate(), QStringLiteral("2025-04-10"));
    EXPECT_TRUE(state.isSelectable(QStringLiteral("2025-03-05")));
    EXPECT_FALSE(state.isSelectable(QStringLiteral("2025-03-04")));
}

TEST(DatePickerState, MonthsTurnOnlyAsFarAsTheBoundsReach)
{
    DatePickerState state;
    state.setFirstDate(QStringLiteral("2025-03-05"));
    state.setLastDate(QStringLiteral("2025-04-10"));
    state.setSelectedDate(QStringLiteral("2025-03-20"));
    // The shown month follows the selected date.
    EXPECT_EQ(state.shownMonth(), 3);
    EXPECT_FALSE(state.canShowPrevious());
    EXPECT_TRUE(state.canShowNext());
    // The March grid runs to 6 April, and those April days lie within the bounds as well. A count
    // of 27 therefore also shows that days outside the shown month are not enabled.
    EXPECT_EQ(enabledDays(state), 27); // 5 … 31 March

    // Turning past a bound leaves the month as it is, so a caller need not ask canShowPrevious()
    // first.
    state.showPrevious();
    EXPECT_EQ(state.shownMonth(), 3);
    state.showNext();
    EXPECT_EQ(state.shownMonth(), 4);
    EXPECT_FALSE(state.canShowNext());
    EXPECT_EQ(enabledDays(state), 10); // 1 … 10 April
    state.showNext();
    EXPECT_EQ(state.shownMonth(), 4);
}

TEST(DatePickerState, GridStartsOnMondayWithSixWeeks)
{
    DatePickerState state;
    state.setSelectedDate(QStringLiteral("2025-03-10"));
    const auto &cells = state.days()->cells();
    // Six weeks of seven days. The assertion stops the test here on a wrong size, before front()
    // is read.
    ASSERT_EQ(cells.size(), 42u);
    EXPECT_EQ(cells.front().date, (CivilDate{2025, 2, 24})); // the Monday before 1 March (a Saturday)
    EXPECT_FALSE(cells.front().inMonth);
    const auto selected = std::find_if(cells.begin(), cells.end(), [](const auto &c) { return c.selected; });
    // Must hold before the iterator is dereferenced below; without a selected cell it would be the
    // end iterator.
    ASSERT_NE(selected, cells.end());
    EXPECT_EQ(selected->date, (CivilDate{2025, 3, 10}));
    EXPECT_EQ(state.weekdayNames().size(), 7);
    EXPECT_FALSE(state.monthTitle().isEmpty());
    // Without bounds every day of the month can be picked, and the months turn freely.
    EXPECT_EQ(enabledDays(state), 31);
    EXPECT_TRUE(state.canShowPrevious());
}

TEST(LimitedDurationState, MaximumRefusesAndExplains)
{
    LimitedDurationState state;
    // The maximum is given in seconds: 30 minutes are 1800.
    state.setMaximumSeconds(30 * 60);
    state.open(0);
    state.onWheel(0, 45, 0);
    EXPECT_EQ(state.errorText(), QString()); // no error before a refused confirmation
    EXPECT_FALSE(state.confirm());
    EXPECT_TRUE(state.error());
    EXPECT_EQ(state.errorText(), QStringLiteral("Cannot exceed 30min"));

    // Turning the wheel clears the error at once, without another confirmation. Exactly 30 minutes
    // then passes, so the maximum itself is allowed.
    state.onWheel(0, 30, 0);
    EXPECT_FALSE(state.error());
    EXPECT_EQ(state.errorText(), QString());
    EXPECT_TRUE(state.confirm());
    EXPECT_EQ(state.chosenSeconds(), 1800);
}

// The error flag and its text are separate: the flag stays set after a refused confirmation, while
// the text also depends on whether the current duration exceeds the maximum.
TEST(LimitedDurationState, ChipBackUnderTheMaximumHidesTheTextButKeepsTheError)
{
    LimitedDurationState state;
    state.setMaximumSeconds(40 * 60);
    state.open(45 * 60);
    EXPECT_FALSE(state.confirm());
    EXPECT_EQ(state.errorText(), QStringLiteral("Cannot exceed 40min"));
    // A chip does not reset the flag as the wheel does. With 15 minutes the text disappears, and
    // going back to 45 brings it up again without a new confirmation.
    state.chooseMinutes(15);
    EXPECT_TRUE(state.error());
    EXPECT_EQ(state.errorText(), QString());
    state.chooseMinutes(45);
    EXPECT_EQ(state.errorText(), QStringLiteral("Cannot exceed 40min"));
}

TEST(LimitedDurationState, OpeningSplitsTheDurationAndTheSecondsChip)
{
    LimitedDurationState state;
    state.open(3723); // 1 h 2 min 3 s
    EXPECT_EQ(state.hours(), 1);
    EXPECT_EQ(state.minutes(), 2);
    EXPECT_EQ(state.seconds(), 3);
    EXPECT_TRUE(state.showSecondsChip());
    // Dropping the 3 seconds leaves 3723 - 3 = 3720 and takes the chip away.
    state.clearSeconds();
    EXPECT_FALSE(state.showSecondsChip());
    EXPECT_EQ(state.chosenSeconds(), 3720);
    EXPECT_TRUE(state.confirm()); // no maximum
    // The chip replaces the 2 minutes and keeps the hour, which gives 1 h 30 min, or 5400 seconds.
    state.chooseMinutes(30);
    EXPECT_EQ(state.chosenSeconds(), 3600 + 1800);
}

TEST(TimeWordPickerState, WordsAndSelection)
{
    TimeWordPickerState state;
    // The arguments are the word, whether the offset is positive, and the offset's hours and
    // minutes.
    state.open(QStringLiteral("sunrise"), true, 0, 0);
    EXPECT_EQ(state.words(), TimeWordPickerState::timeWords());
    EXPECT_EQ(state.word(), QStringLiteral("sunrise"));
    EXPECT_EQ(state.wordIndex(), 1);

    // The blanks around the word are removed, and the word leads the list. A negative offset
    // selects the second sign, index 1.
    state.open(QStringLiteral("  noon "), false, 1, 30);
    EXPECT_EQ(state.words().first(), QStringLiteral("noon"));
    EXPECT_EQ(state.words().size(), 10);
    EXPECT_EQ(state.word(), QStringLiteral("noon"));
    EXPECT_EQ(state.signIndex(), 1);

    // An empty word takes the first word of the list.
    state.open(QString(), true, 0, 0);
    EXPECT_EQ(state.word(), QStringLiteral("dawn"));
    EXPECT_EQ(TimeWordPickerState::sampleTime(QStringLiteral("sunset")), QStringLiteral("18:08"));
}

TEST(TimeWordPickerState, ConfirmationLimitIs24Hours)
{
    TimeWordPickerState state;
    // Exactly 24 hours is still accepted; one more minute is the first refused offset.
    state.open(QStringLiteral("dusk"), true, 24, 0);
    EXPECT_TRUE(state.confirm());
    EXPECT_FALSE(state.errorVisible());

    state.setMinutes(1);
    EXPECT_FALSE(state.errorVisible()); // only after a refused confirmation
    EXPECT_FALSE(state.confirm());
    EXPECT_TRUE(state.errorVisible());
    // The error shows only while a refused confirmation and a failing offset come together, so
    // correcting the minutes hides it without confirming again.
    state.setMinutes(0);
    EXPECT_FALSE(state.errorVisible()); // the form passes again
    const QVariantMap result = state.result();
    EXPECT_EQ(result.value(QStringLiteral("word")).toString(), QStringLiteral("dusk"));
    EXPECT_EQ(result.value(QStringLiteral("hours")).toInt(), 24);
    EXPECT_EQ(result.value(QStringLiteral("positive")).toBool(), true);
}

// The start-time check of the plan editor and the time-word panel's own 24-hour check (the controls do not link the
// plan rules) refuse the same offsets.
TEST(TimeWordPickerState, RefusesTheOffsetsTheStartTimeCheckRefuses)
{
    struct Case
    {
        int hours;
        int minutes;
        bool passes;
    };
    // The rows sit on both sides of the limit. With 24 h 59 min the hours alone would pass, so the
    // minutes have to count.
    const Case cases[] = {{0, 0, true}, {23, 59, true}, {24, 0, true}, {24, 1, false}, {24, 59, false}};
    for (const Case &c : cases) {
        TimeSpec spec;
        spec.kind = TimeSpecKind::wordOffset;
        spec.word = QStringLiteral("sunset");
        spec.hours = c.hours;
        spec.minutes = c.minutes;
        const QStringList errors = AtForm::validate(spec);
        EXPECT_EQ(errors.isEmpty(), c.passes) << c.hours << "h" << c.minutes;
        if (!c.passes)
            EXPECT_EQ(errors, QStringList{QStringLiteral("at offset cannot exceed 24h")});

        // A new panel for each row keeps the error of one refused offset from reaching the next.
        TimeWordPickerState panel;
        panel.open(spec.word, true, c.hours, c.minutes);
        EXPECT_EQ(panel.confirm(), c.passes) << c.hours << "h" << c.minutes;
    }
}

TEST(AtForm, ClockPassesAndAnOrderNeedsItsTag)
{
    EXPECT_TRUE(AtForm::validate(parseTimeSpec(QStringLiteral("07:30"))).isEmpty());
    // A default-built spec passes too, so the form raises no error before anything has been
    // chosen.
    EXPECT_TRUE(AtForm::validate(TimeSpec{}).isEmpty());
    struct Case
    {
        const char *tag;
        bool passes;
    };
    // A tag made of blanks or a tab counts as missing, while blanks around a real tag do no harm.
    const Case cases[] = {{"", false}, {"   ", false}, {"\t", false}, {" lunch ", true}, {"a", true}};
    for (const Case &c : cases) {
        TimeSpec spec;
        spec.kind = TimeSpecKind::order;
        spec.relation = OrderRelation::before;
        spec.tag = QString::fromUtf8(c.tag);
        const QStringList errors = AtForm::validate(spec);
        EXPECT_EQ(errors.isEmpty(), c.passes) << c.tag;
        if (!c.passes)
            EXPECT_EQ(errors, QStringList{QStringLiteral("at requires a tag after \"after\" / \"before\"")});
    }
}

TEST(SelectItemsModel, SearchIgnoresCase)
{
    SelectItemsModel model;
    model.setLabels({QStringLiteral("xAbc"), QStringLiteral("ABD"), QStringLiteral("a-b"), QStringLiteral("Node")});
    EXPECT_EQ(shownLabels(model).size(), 4);
    // The query has to occur as one unbroken piece, in any position: "xAbc" matches in the middle,
    // whereas "a-b" does not match "ab".
    model.setQuery(QStringLiteral("ab"));
    EXPECT_EQ(shownLabels(model), (QStringList{QStringLiteral("xAbc"), QStringLiteral("ABD")}));
    EXPECT_EQ(model.sourceIndex(1), 1);
    model.setQuery(QStringLiteral("DE"));
    EXPECT_EQ(shownLabels(model), QStringList{QStringLiteral("Node")});
    // Rows are numbered after filtering, so a chosen row must be mapped back: "Node" is row 0 of
    // the result but index 3 of the labels.
    EXPECT_EQ(model.sourceIndex(0), 3);
    model.setQuery(QString());
    EXPECT_EQ(shownLabels(model).size(), 4);
}

TEST(DateRangeState, QuickRangesEndOnTheLatestDate)
{
    struct Case
    {
        const char *label;
        const char *earliest;
        const char *latest;
        DateRangeState::QuickRange range;
        const char *start;
    };
    // The ranges count both ends: 9 to 28 February is 20 days, and 10 in March make 30. The
    // earliest date cuts a range short, as the second row shows. Weeks start on Monday, so Sunday
    // 16 March still belongs to the week of the 10th.
    const Case cases[] = {
        {"last 30 days", "2020-01-01", "2025-03-10", DateRangeState::Last30Days, "2025-02-09"},
        {"last 30 days, earliest later", "2025-03-01", "2025-03-10", DateRangeState::Last30Days, "2025-03-01"},
        {"last 7 days", "2020-01-01", "2025-03-10", DateRangeState::Last7Days, "2025-03-04"},
        {"this month", "2020-01-01", "2025-03-10", DateRangeState::ThisMonth, "2025-03-01"},
        {"this week on a Monday", "2020-01-01", "2025-03-10", DateRangeState::ThisWeek, "2025-03-10"},
        {"this week on a Sunday", "2020-01-01", "2025-03-16", DateRangeState::ThisWeek, "2025-03-10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        DateRangeState state;
        state.setEarliest(QString::fromLatin1(c.earliest));
        state.setLatest(QString::fromLatin1(c.latest));
        // These dates match no expected result below, so an untouched range would not pass for a
        // chosen one.
        state.open(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"));
        state.choose(c.range);
        EXPECT_EQ(state.start(), QString::fromLatin1(c.start));
        EXPECT_EQ(state.end(), QString::fromLatin1(c.latest));
    }
}

TEST(DateRangeState, OpensOnTheGivenRangeOrTheLatestDate)
{
    DateRangeState state;
    state.setEarliest(QStringLiteral("2025-01-01"));
    state.setLatest(QStringLiteral("2025-03-10"));
    // With both ends empty the range is the single latest day. With just the end empty, as in the
    // next call, the given start is kept and the end becomes the latest date.
    state.open(QString(), QString());
    EXPECT_EQ(state.start(), QStringLiteral("2025-03-10"));
    EXPECT_EQ(state.end(), QStringLiteral("2025-03-10"));
    state.open(QStringLiteral("2025-02-01"), QString());
    EXPECT_EQ(state.start(), QStringLiteral("2025-02-01"));
    EXPECT_EQ(state.end(), QStringLiteral("2025-03-10"));
    state.setEnd(QStringLiteral("2025-02-20"));
    EXPECT_EQ(state.end(), QStringLiteral("2025-02-20"));
}

TEST(DetailsRows, SyncRows)
{
    const QList<SyncDevice> devices{{QStringLiteral("c1"), QStringLiteral("Laptop")}};
    SyncInfo off;
    off.enableSync = false;
    const auto offRows = syncInfoRows(off, devices);
    // The size is asserted, not merely expected, because the lines below index into the rows.
    ASSERT_EQ(offRows.size(), 1);
    // The label is a C string, so its characters are compared, not its address.
    EXPECT_STREQ(offRows[0].label, "Enable Sync");
    EXPECT_EQ(offRows[0].value, QStringLiteral("false"));

    SyncInfo on;
    on.version = 7;
    on.syncStatus = QStringLiteral("conflict");
    auto rows = syncInfoRows(on, devices);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value, QStringLiteral("7"));
    EXPECT_EQ(rows[1].value, QStringLiteral("conflict"));
    // Without a last modifier the row shows a fixed word, which is marked for translation. Device
    // names and identifiers are data and must not be translated, as the last check of this test
    // covers.
    EXPECT_EQ(rows[2].value, QStringLiteral("Local"));
    EXPECT_TRUE(rows[2].translateValue);

    // The value is looked up among the device identifiers, and the row shows that device's name.
    on.lastModifiedBy = QStringLiteral("c1");
    EXPECT_EQ(syncInfoRows(on, devices)[2].value, QStringLiteral("Laptop"));
    on.lastModifiedBy = QStringLiteral("c9"); // no such device: shown as it is
    EXPECT_EQ(syncInfoRows(on, devices)[2].value, QStringLiteral("c9"));
    EXPECT_FALSE(syncInfoRows(on, devices)[2].translateValue);
}

TEST(DetailsRows, PlanAndClippingSections)
{
    // The seconds and milliseconds are not zero, so the two time formats below can be told apart:
    // plan rows stop at the minute, clipping rows go down to the millisecond and end in Z.
    const DateTime updated = DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 9, 7, 30, 250);
    SyncInfo sync;
    auto plan = planDetailsRows(true, updated, std::nullopt, QStringLiteral("1.0.0#morning"), sync, {});
    // Four rows of the plan itself are followed by the three sync rows.
    ASSERT_EQ(plan.size(), 4 + 3);
    EXPECT_STREQ(plan[0].label, "Active");
    EXPECT_EQ(plan[0].value, QStringLiteral("true"));
    EXPECT_EQ(plan[1].value, QStringLiteral("2024-03-05 09:07"));
    EXPECT_EQ(plan[2].value, QStringLiteral("null"));
    EXPECT_EQ(plan[3].value, QStringLiteral("1.0.0#morning"));
    // A missing active flag and an empty source text drop their rows, leaving two times and three
    // sync rows. A missing time keeps its row instead and reads "null".
    EXPECT_EQ(planDetailsRows(std::nullopt, updated, updated, QString(), sync, {}).size(), 2 + 3);

    auto clipping = clippingDetailsRows(updated, std::nullopt, sync, {});
    ASSERT_EQ(clipping.size(), 2 + 3);
    EXPECT_EQ(clipping[0].value, QStringLiteral("2024-03-05 09:07:30.250Z"));
    EXPECT_EQ(clipping[1].value, QStringLiteral("null"));
}

TEST(FormTiles, FromDayTextFollowsTheUnit)
{
    struct Case
    {
        const char *date;
        const char *unit;
        const char *text;
    };
    // The text is shortened only if the date is the first day of its unit: 1 February stays whole
    // for a year but becomes "2025-02" for a month. Weeks and days keep the full date, and text
    // that is no date gives an empty result.
    const Case cases[] = {
        {"2025-01-01", "year", "2025"},        {"2025-02-01", "year", "2025-02-01"},
        {"2025-02-01", "month", "2025-02"},    {"2025-02-02", "month", "2025-02-02"},
        {"2025-01-01", "week", "2025-01-01"},  {"2025-01-01", "day", "2025-01-01"},
        {"", "year", ""},                      {"not a date", "day", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormTiles::fromDayText(QString::fromUtf8(c.date), QString::fromUtf8(c.unit)),
                  QString::fromUtf8(c.text))
            << c.date << " " << c.unit;
}

// The "From Day" field shows a trigger's from as the default yearly and monthly triggers write it.
TEST(FormTiles, FromDayTextIsTheFromOfTheDefaultTriggers)
{
    const CivilDate dates[] = {{2024, 3, 7}, {2025, 1, 1}, {2025, 12, 31}, {1999, 10, 15}};
    for (const CivilDate &d : dates) {
        // Each date is first moved to the start of its period, since other days are not shortened.
        // For 7 March 2024 the yearly text is "2024" and the monthly one "2024-03".
        const QString firstOfYear = CivilDate{d.year, 1, 1}.toText();
        const QString firstOfMonth = CivilDate{d.year, d.month, 1}.toText();
        EXPECT_EQ(FormTiles::fromDayText(firstOfYear, QStringLiteral("year")),
                  defaultDateTrigger(TriggerEditorKind::yearly, d).from())
            << d.toText().toStdString();
        EXPECT_EQ(FormTiles::fromDayText(firstOfMonth, QStringLiteral("month")),
                  defaultDateTrigger(TriggerEditorKind::monthly, d).from())
            << d.toText().toStdString();
    }
}

TEST(FormTiles, ReasonShownEnabledAndTurned)
{
    // The flag decides only while no reason is stored; the third check shows that a stored reason
    // wins over it.
    EXPECT_EQ(FormTiles::shownReason(QString(), true), QStringLiteral("planned"));
    EXPECT_EQ(FormTiles::shownReason(QString(), false), QStringLiteral("proposed"));
    EXPECT_EQ(FormTiles::shownReason(QStringLiteral("planned"), false), QStringLiteral("planned"));
    EXPECT_TRUE(FormTiles::reasonEnabled(true, false));
    EXPECT_TRUE(FormTiles::reasonEnabled(false, true));
    EXPECT_FALSE(FormTiles::reasonEnabled(false, false));
    EXPECT_EQ(FormTiles::nextReason(QStringLiteral("planned")), QStringLiteral("proposed"));
    EXPECT_EQ(FormTiles::nextReason(QStringLiteral("proposed")), QStringLiteral("planned"));
    // An empty reason turns into "planned", whatever word was shown in its place.
    EXPECT_EQ(FormTiles::nextReason(QString()), QStringLiteral("planned"));
}

TEST(FormTiles, AvatarLetterAndDuration)
{
    EXPECT_EQ(FormTiles::avatarLetter(QStringLiteral("zoe")), QStringLiteral("Z"));
    EXPECT_EQ(FormTiles::avatarLetter(QString()), QString());
    // Taking a single QChar here would cut a surrogate pair in half, so the size must be 2,
    // without the x that follows.
    EXPECT_EQ(FormTiles::avatarLetter(QString::fromUtf8("\xF0\x9D\x90\x80x")).size(), 2); // one character, two units
    // One user-perceived character, whatever its code points.
    const struct
    {
        QString name;
        QString letter;
    } graphemes[] = {
        // "Émile" written decomposed: E and a combining acute accent, upper-cased as one.
        {QStringLiteral("e\u0301mile"), QStringLiteral("E\u0301")},
        {QStringLiteral("E\u0301mile"), QStringLiteral("E\u0301")},
        // A flag: two regional indicators.
        {QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 Team"), QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7")},
        {QString::fromUtf8("\xE5\xBC\xA0\xE4\xB8\x89"), QString::fromUtf8("\xE5\xBC\xA0")},
        {QStringLiteral("\u00e9mile"), QStringLiteral("\u00c9")},
    };
    for (const auto &c : graphemes)
        EXPECT_EQ(FormTiles::avatarLetter(c.name), c.letter) << c.name.toStdString();
    // Parts that are zero are left out, so 45 seconds has neither hours nor minutes.
    EXPECT_EQ(FormTiles::durationText(5400), QStringLiteral("1h30m"));
    EXPECT_EQ(FormTiles::durationText(45), QStringLiteral("45s"));
}

// What the typed-amount fields count as: text that is not a number is 0, a comma is a decimal point.
TEST(AmountText, TypedTextsAndStartingTexts)
{
    // Blanks around the number and a plus sign are accepted. "2.5" gives 0 and is not cut to 2,
    // and the last text, one more than a qint64 can hold, gives 0 as well.
    const QList<std::pair<QString, qint64>> ints{
        {"12", 12}, {" -7 ", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"2.5", 0}, {"9223372036854775808", 0}};
    for (const auto &[text, value] : ints)
        EXPECT_EQ(intAmountOfText(text), value) << text.toStdString();
    // The words "nan" and "inf" need their own rows because number parsers commonly accept them;
    // here they count as 0.
    const QList<std::pair<QString, double>> floats{
        {"2.5", 2.5}, {"2,5", 2.5}, {" -0,3 ", -0.3}, {"abc", 0.0}, {"", 0.0}, {"nan", 0.0}, {"inf", 0.0}, {"7", 7.0}};
    for (const auto &[text, value] : floats)
        EXPECT_DOUBLE_EQ(floatAmountOfText(text), value) << text.toStdString();
    // A whole number keeps its ".0", so the text still reads as a decimal.
    EXPECT_EQ(floatAmountText(2.0), "2.0");
    EXPECT_EQ(floatAmountText(-0.3), "-0.3");

    // The duration fields: 1 h 90 min is 2 h 30 min; blanks and words count as 0.
    EXPECT_EQ(durationOfFieldTexts("1", "90", "0"), 9'000'000);
    EXPECT_EQ(durationOfFieldTexts(" 1 ", "abc", ""), 3'600'000);
    // Negative fields add up like positive ones: -60 s and -30 s make -90,000 ms.
    EXPECT_EQ(durationOfFieldTexts("0", "-1", "-30"), -90'000);
    // A total of -90 s opens as 0, -1, -30, which confirmed unchanged gives -90 s again.
    AmountText amounts;
    // Zero hours cannot carry a minus sign, so each non-zero part carries its own.
    EXPECT_EQ(amounts.durationTexts(-90'000), (QStringList{"0", "-1", "-30"}));
    // The remaining 999 ms have no field and are dropped, not rounded up to another second.
    EXPECT_EQ(amounts.durationTexts(9'000'999), (QStringList{"2", "30", "0"}));
    const QStringList texts = amounts.durationTexts(-90'000);
    EXPECT_EQ(amounts.durationOf(texts[0], texts[1], texts[2]).toDouble(), -90'000);
}

// Amounts beyond what the sheets carry exactly (2^53 - 1, as milliseconds for a duration) are refused, never wrapped.
TEST(AmountText, AmountsTooLargeToHoldAreRefused)
{
    const QString max = QStringLiteral("9223372036854775807");
    // The first two rows are neighbours around the limit: 2501999792 hours are
    // 9,007,199,251,200,000 ms and fit, while one hour more exceeds 2^53 - 1 by 59,009 ms. The
    // rows with far larger numbers would overflow a qint64 when turned into milliseconds, so the
    // range has to be checked before multiplying.
    const QList<std::tuple<QString, QString, QString, std::optional<qint64>>> durations{
        {"2501999792", "0", "0", qint64(2501999792) * 3'600'000},
        {"2501999793", "0", "0", std::nullopt},
        {"-2501999793", "0", "0", std::nullopt},
        {"10000000000000", "0", "0", std::nullopt},
        {max, max, max, std::nullopt},
        {"0", "0", max, std::nullopt},
        {"0", "150119987579", "0", qint64(150119987579) * 60'000},
    };
    for (const auto &[hours, minutes, seconds, millis] : durations)
        EXPECT_EQ(durationOfFieldTexts(hours, minutes, seconds), millis) << hours.toStdString();
    // A refused amount differs from a text that is no number: the first yields no value at all,
    // the second still counts as 0.
    const QList<std::pair<QString, std::optional<qint64>>> ints{{"9007199254740991", 9007199254740991},
                                                                {"-9007199254740991", -9007199254740991},
                                                                {"9007199254740992", std::nullopt},
                                                                {max, std::nullopt},
                                                                {"abc", 0}};
    for (const auto &[text, value] : ints)
        EXPECT_EQ(sheetIntOfText(text), value) << text.toStdString();
    // The pages see a refused amount as null.
    AmountText amounts;
    // The empty minutes and seconds count as 0, so the hours alone cause the refusal.
    EXPECT_TRUE(amounts.durationOf(QStringLiteral("10000000000000"), {}, {}).isNull());
    EXPECT_TRUE(amounts.intOf(max).isNull());
    EXPECT_EQ(amounts.intOf(QStringLiteral("12")).toDouble(), 12);
}
