/*
 * Checks the rules that decide how a task's row looks and what it offers, and that a chosen action
 * reaches the store. Most tests feed a TaskRowFacts to one rule and compare the answer; the facts
 * are either read out of a TaskWrapper or built by hand with the few fields a case needs. Colours
 * and subtitles run as parameter tables, while the other rules stand in plain tests. The last two
 * tests install a fake clock, run actions against a recording store and compare the calls it wrote
 * down as text.
 */
#include "task/task_row.h"

#include "../plan/day_fixtures.h"
#include "../plan/print.h"
#include "platform/clock.h"
#include "recording_task_actions.h"

#include <gtest/gtest.h>

using namespace zmk;
using namespace zmk::test;

namespace {

constexpr quint32 amber = 0xFFFFC107;  // light: luminance above 0.5
constexpr quint32 indigo = 0xFF3F51B5; // dark

// Sets neither a style nor a link, so a test that needs a link adds it and one that needs a style
// gives it to the plan.
PTask pTaskOf(uint8_t id, const char *content = "proposed")
{
    PTask p;
    p.uuid = idOf(id);
    // Must stay the id that planOf gives its plan; the materialize call in ActionsReachTheStore is
    // expected to name this same id.
    p.planPk = idOf(90);
    p.content = QString::fromUtf8(content);
    p.whichDay = at(0);
    return p;
}

// The style goes on the plan's model, which is where the facts of a potential task take their
// colour and hidden flag from.
Plan planOf(std::optional<StyleModel> style = std::nullopt)
{
    Plan plan = planWithAt(90, "09:00");
    plan.model.style = style;
    return plan;
}

TaskWrapper proposal(PTask p, std::optional<StyleModel> style = std::nullopt)
{
    return TaskWrapper::pTask(p.seq, std::move(p), planOf(std::move(style)));
}

TaskRowFacts factsOf(const TaskWrapper &item)
{
    return TaskRowFacts::of(item, item.content());
}

// Starts from default facts with just an id, then lets the caller change single fields, so that
// each case names what it depends on.
TaskRowFacts taskFacts(std::function<void(TaskRowFacts &)> change = {})
{
    TaskRowFacts f;
    f.uuid = idOf(1);
    // The default argument is an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (change)
        change(f);
    return f;
}

// Builds on taskFacts and sets the kind before the caller's change runs, so a change sees a
// potential task. Capturing by reference is fine because taskFacts runs the lambda before it
// returns.
TaskRowFacts pTaskFacts(std::function<void(TaskRowFacts &)> change = {})
{
    return taskFacts([&](TaskRowFacts &f) {
        f.kind = DayItemKind::potentialTask;
        if (change)
            change(f);
    });
}

QStringList names(const QList<RowAction> &actions)
{
    QStringList out;
    for (RowAction a : actions)
        out << enumName(a);
    return out;
}

// Writes an absent action as "-", so that "no action" and a wrong action both show up readably in
// a failed comparison.
QString nameOf(const std::optional<RowAction> &action)
{
    return action ? enumName(*action) : QStringLiteral("-");
}

} // namespace

TEST(TaskRow, FactsOfATaskAndOfAPotentialTask)
{
    Task task = TaskOf("own").id(1).parent(7).start(8).takes(25);
    task.done = true;
    // A notification id is what makes the facts report a scheduled reminder.
    task.notificationId = 12;
    task.sync.syncStatus = SyncStatus::conflict;
    task.timezone = QStringLiteral("Asia/Tokyo");
    task.style->color = amber;
    task.style->hide = true;
    // The inferred start of 09:00 differs from the own start of 08:00, so facts that mixed the two
    // up would fail below. The single wrapped child gives the sub-item count of 1.
    const TaskRowFacts t = factsOf(TaskWrapper::task(0, task, QList<TaskWrapper>{TaskOf("s").id(2).wrap()}, at(9)));
    EXPECT_EQ(t.kind, DayItemKind::task);
    EXPECT_EQ(t.parentId, idOf(7));
    EXPECT_TRUE(t.done && t.inConflict && t.hidden && t.reminderScheduled);
    EXPECT_EQ(t.color, amber);
    EXPECT_EQ(t.subCount, 1);
    EXPECT_EQ(t.ownStart, at(8));
    EXPECT_EQ(t.inferTime, at(9));
    EXPECT_EQ(t.totalTimeTaken, minutes(25));

    PTask p = pTaskOf(3);
    p.abandoned = true;
    // The link is present but its parent id is the zero id. Taken for a real parent it would cost
    // the row its start action, as the StartPane test shows for rows with a parent.
    p.link = LinkModel{Uuid(), std::nullopt, std::nullopt};
    StyleModel planStyle;
    planStyle.hide = true;
    planStyle.color = indigo;
    const TaskRowFacts f = factsOf(proposal(p, planStyle));
    EXPECT_EQ(f.kind, DayItemKind::potentialTask);
    EXPECT_TRUE(f.gone) << "abandoned";
    EXPECT_FALSE(f.done || f.inConflict || f.reminderScheduled);
    EXPECT_EQ(f.parentId, std::nullopt) << "the zero id is no parent";
    EXPECT_TRUE(f.hidden) << "the plan rule's style";
    EXPECT_EQ(f.color, indigo);
}

// One row of the colour table. Both expected colours are written as 0xAARRGGBB, so a faded colour
// differs from its full one in the first two digits alone.
struct ColorCase
{
    const char *name;
    TaskRowFacts facts;
    quint32 foreground;
    quint32 background;
};

class TaskRowColors : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(TaskRowColors, ForegroundAndBackground)
{
    const ColorCase &c = GetParam();
    // Four different values, so that a rule picking the wrong theme colour cannot pass. In order
    // they are the text, the text of a done row, the background and the background of a done row.
    const RowThemeColors theme{0xFF111111, 0xFF777777, 0xFFFAFAFA, 0xFFE0E0E0};
    // Compared as base 16 text, because a failure then prints digits that can be read against the
    // table.
    EXPECT_EQ(QString::number(rowForeground(c.facts, theme), 16), QString::number(c.foreground, 16)) << c.name;
    EXPECT_EQ(QString::number(rowBackground(c.facts, theme), 16), QString::number(c.background, 16)) << c.name;
}

// Opacity 0.87 is alpha 0xDE, 0.7 is 0xB3, 0.85 is 0xD9, 0.6 is 0x99, 0.5 is 0x80, 0.425 is 0x6C, 0.3 is 0x4D.
INSTANTIATE_TEST_SUITE_P(
    Rules, TaskRowColors,
    ::testing::Values(
        ColorCase{"task without colour", taskFacts(), 0xFF111111, 0xFFFAFAFA},
        ColorCase{"done task without colour", taskFacts([](auto &f) { f.done = true; }), 0xFF777777, 0x80E0E0E0},
        ColorCase{"potential task without colour", pTaskFacts(), 0xFF111111, 0x99FAFAFA},
        ColorCase{"light colour", taskFacts([](auto &f) { f.color = amber; }), 0xDE000000, 0xFFFFC107},
        ColorCase{"dark colour", taskFacts([](auto &f) { f.color = indigo; }), 0xFFFFFFFF, 0xFF3F51B5},
        ColorCase{"done on a dark colour", taskFacts([](auto &f) {
                      // The two fields act together: the dark colour chooses white text, and done
                      // then fades that text to 0.7 and the background to 0.5, leaving the colour
                      // digits 3F51B5 as they were.
                      f.color = indigo;
                      f.done = true;
                  }),
                  0xB3FFFFFF, 0x803F51B5},
        ColorCase{"potential task on a colour", pTaskFacts([](auto &f) { f.color = amber; }), 0xDE000000, 0xD9FFC107}));

TEST(TaskRow, Luminance)
{
    EXPECT_DOUBLE_EQ(colorLuminance(0xFF000000), 0);
    EXPECT_DOUBLE_EQ(colorLuminance(0xFFFFFFFF), 1);
    // The two sample colours lie on either side of 0.5, and the colour table expects black text on
    // the first and white text on the second.
    EXPECT_GT(colorLuminance(amber), 0.5);
    EXPECT_LT(colorLuminance(indigo), 0.5);
    // The old alpha 0x12 is replaced and not scaled: 0.5 of 255 is 127.5, rounded to 128, which is
    // 0x80. Scaling 0x12 would have given 0x09.
    EXPECT_EQ(withOpacity(0x12345678, 0.5), 0x80345678u);
}

TEST(TaskRow, TitleShowsTheFirstLineOfASummaryOfSeveral)
{
    EXPECT_EQ(rowTitle(QStringLiteral("Read")), QStringLiteral("Read"));
    EXPECT_EQ(rowTitle(QStringLiteral("Read\nchapter two\nthree")), QStringLiteral("Read…"));
    // The carriage return has to go together with the line feed, or it would stand in the title
    // just before the ellipsis.
    EXPECT_EQ(rowTitle(QStringLiteral("Windows\r\nline")), QStringLiteral("Windows…"));
    // An empty summary stays empty and gets no ellipsis, since no further line was cut off.
    EXPECT_EQ(rowTitle(QString()), QString());
}

struct SubtitleCase
{
    const char *name;
    TaskRowFacts facts;
    // "taken | struck | time | alarm | subs", or "-" for no subtitle.
    const char *expected;
};

namespace {

// Joins the five parts in a fixed order and leaves an empty slot for an absent one, so the
// position of a text tells which part it is. A sub-item count of 0 is written as an empty slot
// too.
QString subtitleText(const std::optional<TaskRowSubtitle> &s)
{
    if (!s)
        return QStringLiteral("-");
    return QStringList{s->timeTaken.value_or(QString()), s->struckStart.value_or(QString()),
                       s->time.value_or(QString()), s->alarmIcon ? QStringLiteral("alarm") : QString(),
                       s->subCount ? QString::number(s->subCount) : QString()}
        .join(QStringLiteral(" | "));
}

} // namespace

class TaskRowSubtitles : public ::testing::TestWithParam<SubtitleCase>
{
};

TEST_P(TaskRowSubtitles, Parts)
{
    EXPECT_EQ(subtitleText(rowSubtitle(GetParam().facts)), QString::fromUtf8(GetParam().expected)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TaskRowSubtitles,
    ::testing::Values(SubtitleCase{"nothing to show", taskFacts(), "-"},
                      SubtitleCase{"own start 08:00 before a later inferred 08:30", taskFacts([](auto &f) {
                                       // The inferred time is later than the own start, so 08:00
                                       // is struck through and 08:30 becomes the time shown.
                                       f.ownStart = at(8);
                                       f.inferTime = at(8, 30);
                                   }),
                                   " | 08:00 | 08:30 |  | "},
                      SubtitleCase{"done: the own start alone", taskFacts([](auto &f) {
                                       // Same times as the case before, but a done row drops the
                                       // inferred time and shows its own start unstruck.
                                       f.ownStart = at(8);
                                       f.inferTime = at(8, 30);
                                       f.done = true;
                                   }),
                                   " |  | 08:00 |  | "},
                      SubtitleCase{"inferred earlier than the own start", taskFacts([](auto &f) {
                                       // An inferred time before the own start does not replace
                                       // it: 07:45 is ignored and 08:00 stays.
                                       f.ownStart = at(8);
                                       f.inferTime = at(7, 45);
                                   }),
                                   " |  | 08:00 |  | "},
                      SubtitleCase{"inferred time only, with a reminder", taskFacts([](auto &f) {
                                       // With no own start there is nothing to strike, so the
                                       // inferred time is shown by itself.
                                       f.inferTime = at(10, 5);
                                       f.reminderScheduled = true;
                                   }),
                                   " |  | 10:05 | alarm | "},
                      SubtitleCase{"time taken", taskFacts([](auto &f) { f.totalTimeTaken = minutes(90); }),
                                   "1h30m |  |  |  | "},
                      SubtitleCase{"sub-items without time or time taken: only the count",
                                   taskFacts([](auto &f) { f.subCount = 2; }), " |  |  |  | 2"}));

TEST(TaskRow, LeadingControl)
{
    const TaskRowFacts task = taskFacts();
    // After the facts come three flags: selecting, controls hidden, countdown running. Here the
    // last two are set, and hiding wins over the countdown.
    EXPECT_EQ(rowLeading(task, false, true, true), RowLeading::none) << "hidden controls";
    EXPECT_EQ(rowLeading(task, true, false, false), RowLeading::selectionCircle);
    EXPECT_EQ(rowLeading(pTaskFacts(), true, false, false), RowLeading::selectionCircle);
    EXPECT_EQ(rowLeading(pTaskFacts(), false, false, false), RowLeading::none) << "never a done control";
    EXPECT_EQ(rowLeading(task, false, false, true), RowLeading::countdownBadge);
    EXPECT_EQ(rowLeading(task, false, false, false), RowLeading::doneControl);

    EXPECT_EQ(rowDoneIcon(task), DoneIcon::emptyCircle);
    // An own start turns the empty circle of an open task into a ring marker.
    EXPECT_EQ(rowDoneIcon(taskFacts([](auto &f) { f.ownStart = at(9); })), DoneIcon::ringMarker);
    EXPECT_EQ(rowDoneIcon(taskFacts([](auto &f) { f.done = true; })), DoneIcon::checked);
}

TEST(TaskRow, StartPane)
{
    // Noon, while the shown days below begin at midnight: the rule has to compare calendar days,
    // since as instants today's shown day would already lie in the past.
    const DateTime today = at(12);
    const ShownDay yesterday{at(0).addDays(-1), false};
    const ShownDay shownToday{at(0), false};
    const ShownDay later{at(0).addDays(3), false};
    const ShownDay undated{std::nullopt, true};
    const TaskRowFacts task = taskFacts();

    EXPECT_EQ(nameOf(rowStartAction(task, yesterday, today)), QStringLiteral("today"));
    EXPECT_EQ(nameOf(rowStartAction(task, undated, today)), QStringLiteral("today"));
    EXPECT_EQ(nameOf(rowStartAction(task, ShownDay{at(0), true}, today)), QStringLiteral("today"))
        << "the undated view wins over a day";
    // A row shown today moves on to tomorrow, one shown on an earlier day is brought to today, and
    // one on a later day goes to the day after the one shown.
    EXPECT_EQ(nameOf(rowStartAction(task, shownToday, today)), QStringLiteral("tomorrow"));
    EXPECT_EQ(nameOf(rowStartAction(task, later, today)), QStringLiteral("nextDay"));
    EXPECT_EQ(nameOf(rowStartAction(pTaskFacts(), shownToday, today)), QStringLiteral("abandon"));

    // Done, gone and child rows get no start action. The gone and child cases are repeated for a
    // potential task, because its "abandon" is chosen by another branch than the day moves.
    EXPECT_EQ(nameOf(rowStartAction(taskFacts([](auto &f) { f.done = true; }), shownToday, today)), "-");
    EXPECT_EQ(nameOf(rowStartAction(taskFacts([](auto &f) { f.gone = true; }), shownToday, today)), "-");
    EXPECT_EQ(nameOf(rowStartAction(pTaskFacts([](auto &f) { f.gone = true; }), shownToday, today)), "-");
    EXPECT_EQ(nameOf(rowStartAction(taskFacts([](auto &f) { f.parentId = idOf(9); }), shownToday, today)), "-");
    EXPECT_EQ(nameOf(rowStartAction(pTaskFacts([](auto &f) { f.parentId = idOf(9); }), shownToday, today)), "-");
}

// The pane and the menu are separate lists and differ in order and content: an open task has
// "abandon" first in the pane but last in the menu, and a potential task offers "materialize" in
// the pane alone.
TEST(TaskRow, EndPaneAndMenuPerItem)
{
    const auto gone = [](TaskRowFacts &f) { f.gone = true; };
    struct Case
    {
        TaskRowFacts facts;
        QStringList pane;
        double factor;
        QStringList menu;
    };
    // A gone potential task can be restored but not deleted forever, which leaves one action and
    // half the width of the gone task's pane, 0.25 against 0.5.
    const QList<Case> cases = {
        {taskFacts(gone), {"deleteForever", "restore"}, 0.5, {"deleteForever", "restore"}},
        {pTaskFacts(gone), {"restore"}, 0.25, {"restore"}},
        {taskFacts(), {"abandon", "copy"}, 0.4, {"copy", "abandon"}},
        {pTaskFacts(), {"cancel", "materialize"}, 0.4, {"cancel", "abandon"}},
    };
    for (const Case &c : cases) {
        const RowPane pane = rowEndPane(c.facts);
        EXPECT_EQ(names(pane.actions), c.pane) << c.facts.toString().toStdString();
        EXPECT_DOUBLE_EQ(pane.sizeFactor, c.factor);
        EXPECT_EQ(names(rowMenuActions(c.facts)), c.menu);
    }
}

TEST(TaskRow, ActionsReachTheStore)
{
    FakeClock clock(at(12).epochMicros());
    // Declared after the clock, so it is destroyed first, while the clock it was given still
    // exists.
    ScopedClock scoped(clock);
    RecordingTaskActions store;
    const TaskWrapper task = TaskOf("own").id(1).wrap();
    PTask p = pTaskOf(2);
    const TaskWrapper proposed = proposal(p);
    // Two days after the clock's day on purpose: nextDay counts from the shown day, so 7 March
    // leads to 8 March. Counting from the clock's 5 March would give 6 March.
    const ShownDay shown{at(0).addDays(2), false};

    runRowAction(RowAction::abandon, task, store, shown);
    runRowAction(RowAction::abandon, proposed, store, shown);
    runRowAction(RowAction::cancel, proposed, store, shown);
    runRowAction(RowAction::copy, task, store, shown);
    runRowAction(RowAction::materialize, proposed, store, shown);
    runRowAction(RowAction::restore, proposed, store, shown);
    runRowAction(RowAction::deleteForever, task, store, shown);
    runRowAction(RowAction::nextDay, task, store, shown);
    const QString t = idOf(1).toUrlText();
    const QString pt = idOf(2).toUrlText();
    // One comparison of the whole list checks the routing, the order and that each action made
    // exactly one call. Abandon reaches deleteTask for both kinds, with the kind passed along,
    // whereas cancel flags the potential task.
    EXPECT_EQ(store.calls, (QStringList{"deleteTask task " + t, "deleteTask potentialTask " + pt, "flagPTask " + pt,
                                        "copyTask " + t, "materializePTask plan " + idOf(90).toUrlText() + " " + pt,
                                        "restoreTask potentialTask " + pt, "deleteTaskForever " + t,
                                        "moveTaskToDate 2024-03-08 " + t}));

    EXPECT_EQ(errorOf<StateError>([&] { runRowAction(RowAction::materialize, task, store, shown); }),
              QStringLiteral("Not a PTask"));
}

TEST(TaskRow, TodayMovesToTheCurrentDayOfTheItemsZone)
{
    // 20:00 UTC on 5 March is already 6 March in Tokyo.
    FakeClock clock(DateTime::fromCivil(Zone::utc(), 2024, 3, 5, 20, 0).epochMicros());
    ScopedClock scoped(clock);
    RecordingTaskActions store;
    Task task = TaskOf("zoned").id(1);
    task.timezone = QStringLiteral("Asia/Tokyo");
    // The shown day, 4 March, plays no part in the target: "today" is taken from the clock, read
    // in the task's own zone.
    runRowAction(RowAction::today, TaskWrapper::task(0, task), store, ShownDay{at(0).addDays(-1), false});
    EXPECT_EQ(store.calls, QStringList{"moveTaskToDate 2024-03-06 " + idOf(1).toUrlText()});

    // The start action compares the shown day with today in the item's zone: 6 March is today there.
    const TaskRowFacts facts = factsOf(TaskWrapper::task(0, task));
    EXPECT_EQ(formatLocalDate(nowOfItem(facts)), QStringLiteral("2024-03-06"));
    const ShownDay sixth{DateTime::fromCivil(dayZone(), 2024, 3, 6), false};
    // Measured against the UTC date, 5 March, the sixth would be a later day and the answer would
    // be "nextDay".
    EXPECT_EQ(nameOf(rowStartAction(facts, sixth, nowOfItem(facts))), QStringLiteral("tomorrow"));
}
