#pragma once

// The rules of a day item's list row (TaskListRow.qml): what it reads of the item, its colours, title and
// subtitle, its leading control, its slide-aside panes and context menu, and the store operation behind each
// action. The QML row only lays these out.

#include "model/date_time.h"
#include "model/duration.h"
#include "model/record.h"
#include "model/uuid.h"
#include "task/task_actions.h"

#include <QList>
#include <QString>
#include <optional>

namespace zmk {

class TaskWrapper;

// What the row shows of its item, read once per build.
struct TaskRowFacts
{
    DayItemKind kind = DayItemKind::task;
    Uuid uuid;
    // The parent item (none without one; the zero id is none).
    std::optional<Uuid> parentId;
    // A potential task is never done.
    bool done = false;
    // Deleted, or (a potential task) abandoned.
    bool gone = false;
    // A stored task whose sync status is conflict.
    bool inConflict = false;
    // The style (the plan rule's for a potential task) hides the item.
    bool hidden = false;
    std::optional<quint32> color;
    std::optional<QString> timezone;
    std::optional<DateTime> ownStart;
    std::optional<DateTime> inferTime;
    // A stored task with a notification id.
    bool reminderScheduled = false;
    qsizetype subCount = 0;
    std::optional<Duration> totalTimeTaken;
    // The item's summary line (its content with its chosen sub-items).
    QString summaryLine;
    ZMK_RECORD(TaskRowFacts, kind, uuid, parentId, done, gone, inConflict, hidden, color, timezone, ownStart, inferTime,
               reminderScheduled, subCount, totalTimeTaken, summaryLine)

    bool isPotential() const { return kind == DayItemKind::potentialTask; }
    bool hasParent() const { return parentId.has_value(); }
    // The own start time, else the inferred time.
    std::optional<DateTime> timeOrInferred() const { return ownStart ? ownStart : inferTime; }

    // StateError when the item has no uuid yet.
    static TaskRowFacts of(const TaskWrapper &item, const QString &summaryLine);
};

// --- colours (32-bit ARGB) ---

// The theme colours behind a row: text and card, each with its second colour for a done item.
struct RowThemeColors
{
    quint32 text = 0xFF000000;
    quint32 doneText = 0xFF757575;
    quint32 card = 0xFFFFFFFF;
    quint32 doneCard = 0xFFEEEEEE;
    ZMK_RECORD(RowThemeColors, text, doneText, card, doneCard)
};

// The relative luminance of a colour, 0 (black) to 1 (white), from its linearised sRGB channels.
double colorLuminance(quint32 argb);
// The colour with its alpha replaced by `opacity` (0 to 1).
quint32 withOpacity(quint32 argb, double opacity);
// Text and icons: the theme's text colour without an item colour; on a light item colour black at 87 %, on a
// dark one white (70 % when done).
quint32 rowForeground(const TaskRowFacts &facts, const RowThemeColors &theme);
// The card: the item colour (or the theme's card colour) at 1 for a task, 0.85 (0.6 with the theme colour) for
// a potential task, halved when done; a done item without colour takes the theme's second card colour.
quint32 rowBackground(const TaskRowFacts &facts, const RowThemeColors &theme);

// --- texts ---

// The summary line, or its first line followed by "…" when it holds a line break.
QString rowTitle(const QString &summaryLine);

// The parts of the subtitle line, left to right; the QML row adds the icons and the "Sub Tasks" text.
struct TaskRowSubtitle
{
    // The positive total time taken, compact ("1h30m").
    std::optional<QString> timeTaken;
    // The own start time, struck through, when a later inferred time replaces it ("08:00").
    std::optional<QString> struckStart;
    // The time shown ("08:30").
    std::optional<QString> time;
    // The time carries the alarm-clock icon (a reminder is scheduled) instead of the clock.
    bool alarmIcon = false;
    // The number of sub-items; 0 shows no count.
    qsizetype subCount = 0;
    ZMK_RECORD(TaskRowSubtitle, timeTaken, struckStart, time, alarmIcon, subCount)
};

// None when the item has neither time taken, nor a time, nor sub-items.
std::optional<TaskRowSubtitle> rowSubtitle(const TaskRowFacts &facts);

// --- the leading control ---

ZMK_ENUM(RowLeading, none, selectionCircle, countdownBadge, doneControl)
// The done control's icon: checked (done), an empty circle (no start time) or the ring marker of a timed task.
ZMK_ENUM(DoneIcon, checked, emptyCircle, ringMarker)

// `countdownActive`: the task's countdown exists and is neither unused nor ended.
RowLeading rowLeading(const TaskRowFacts &facts, bool selectionMode, bool hideControls, bool countdownActive);
DoneIcon rowDoneIcon(const TaskRowFacts &facts);

// --- actions ---

ZMK_ENUM(RowAction, abandon, cancel, copy, materialize, restore, deleteForever, today, tomorrow, nextDay)

// The day the view shows: a calendar day, or the undated tasks.
struct ShownDay
{
    std::optional<DateTime> date;
    bool unspecified = false;
    ZMK_RECORD(ShownDay, date, unspecified)
};

// The start pane's one action (size factor 0.25); none for a done, gone or nested item. A task's action moves
// it: "Today" while the view shows the undated tasks or a day before today (today in the item's zone), else
// "Tomorrow" on today and "Next Day" on a later day.
std::optional<RowAction> rowStartAction(const TaskRowFacts &facts, const ShownDay &shown, const DateTime &todayOfItem);
// The current time in the item's zone (the device's zone for a floating item or an unknown zone).
DateTime nowOfItem(const TaskRowFacts &facts);

struct RowPane
{
    QList<RowAction> actions;
    double sizeFactor = 0;
    ZMK_RECORD(RowPane, actions, sizeFactor)
};

inline constexpr double rowStartPaneSizeFactor = 0.25;
RowPane rowEndPane(const TaskRowFacts &facts);
// The context menu: never the move action nor "Materialize".
QList<RowAction> rowMenuActions(const TaskRowFacts &facts);

// The potential task of an item; StateError "Not a PTask" for a stored task.
const PTask &requirePTask(const TaskWrapper &item);

// Starts the store operation of an action on the item. A move reads the shown day now: "Today" moves to the
// current time in the item's zone, "Tomorrow" and "Next Day" to the next calendar day after the shown day.
void runRowAction(RowAction action, const TaskWrapper &item, TaskActions &actions, const ShownDay &shown);

} // namespace zmk
