/*
 * Turns a day item into plain facts and decides from them how its row looks and what it offers.
 * TaskRowFacts::of reads the item once; the functions for colours, texts, leading control and
 * actions then work on those facts and change nothing. Only runRowAction reaches the store, and it
 * takes the item itself, because the store operations need its id, kind or potential task. The
 * order of the checks matters throughout: an earlier condition wins over the later ones.
 */
#include "task/task_row.h"

#include "model/date_helpers.h"
#include "plan/task_wrapper.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>

namespace zmk {

TaskRowFacts TaskRowFacts::of(const TaskWrapper &item, const QString &summaryLine)
{
    TaskRowFacts facts;
    facts.uuid = item.uuid();
    facts.parentId = item.parentId();
    facts.gone = item.removed();
    const std::optional<StyleModel> style = item.style();
    // An item without a style, or with a style that leaves hide unset, counts as visible.
    facts.hidden = style && style->hide.value_or(false);
    facts.color = style ? style->color : std::nullopt;
    facts.ownStart = item.startTime();
    facts.inferTime = item.inferTime();
    facts.subCount = item.subs() ? item.subs()->size() : 0;
    facts.totalTimeTaken = item.totalTimeTaken();
    facts.summaryLine = summaryLine;
    // For a potential task, done, inConflict and reminderScheduled keep their false defaults. The
    // other branch dereferences asTask() unchecked and so relies on an item being one of exactly
    // two kinds.
    if (const WrappedPTask *p = item.asPTask()) {
        facts.kind = DayItemKind::potentialTask;
        facts.timezone = p->pTask.timezone;
    } else {
        const Task &task = item.asTask()->task;
        facts.kind = DayItemKind::task;
        facts.done = task.done;
        facts.inConflict = task.sync.syncStatus == SyncStatus::conflict;
        facts.timezone = task.timezone;
        facts.reminderScheduled = task.notificationId.has_value();
    }
    return facts;
}

// --- colours ---

namespace {

// Undoes the sRGB curve for one channel of 0 to 255. Channel 10 (0.0392) is the last on the
// straight part; channel 128 (0.502) takes the power branch and gives about 0.216, well below
// half.
double linearChannel(quint32 channel)
{
    const double c = double(channel) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr quint32 black = 0xFF000000;
constexpr quint32 white = 0xFFFFFFFF;

} // namespace

// The alpha byte is ignored. Pure green gives 0.7152 and counts as light in rowForeground, pure
// red gives 0.2126 and counts as dark.
double colorLuminance(quint32 argb)
{
    return 0.2126 * linearChannel((argb >> 16) & 0xFF) + 0.7152 * linearChannel((argb >> 8) & 0xFF) +
           0.0722 * linearChannel(argb & 0xFF);
}

quint32 withOpacity(quint32 argb, double opacity)
{
    // The clamp keeps the value within one byte, so the shift cannot lose bits. An opacity of 0.87
    // gives 221.85, rounded to 222, so black becomes 0xDE000000.
    const auto alpha = quint32(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
    return (alpha << 24) | (argb & 0x00FFFFFF);
}

quint32 rowForeground(const TaskRowFacts &facts, const RowThemeColors &theme)
{
    if (!facts.color)
        return facts.done ? theme.doneText : theme.text;
    // Judged by the item's own colour, not by the faded card rowBackground makes of it. On a light
    // colour a done item looks the same as an open one.
    if (colorLuminance(*facts.color) > 0.5)
        return withOpacity(black, 0.87);
    return facts.done ? withOpacity(white, 0.7) : white;
}

quint32 rowBackground(const TaskRowFacts &facts, const RowThemeColors &theme)
{
    const double halved = facts.done ? 0.5 : 1.0;
    // The opacity replaces the colour's own alpha and is not multiplied with it: a done task with
    // a colour gets 0.5, which is alpha 128.
    if (facts.color)
        return withOpacity(*facts.color, (facts.isPotential() ? 0.85 : 1.0) * halved);
    const double opacity = facts.isPotential() ? 0.6 : 1.0;
    return facts.done ? withOpacity(theme.doneCard, opacity * halved) : withOpacity(theme.card, opacity);
}

// --- texts ---

QString rowTitle(const QString &summaryLine)
{
    const qsizetype lineBreak = summaryLine.indexOf(QLatin1Char('\n'));
    if (lineBreak < 0)
        return summaryLine;
    QString first = summaryLine.left(lineBreak);
    // Handles Windows line ends: "a\r\nb" becomes "a…" with no stray carriage return.
    if (first.endsWith(QLatin1Char('\r')))
        first.chop(1);
    return first + QStringLiteral("…");
}

std::optional<TaskRowSubtitle> rowSubtitle(const TaskRowFacts &facts)
{
    TaskRowSubtitle line;
    if (facts.totalTimeTaken && facts.totalTimeTaken->count() > 0)
        line.timeTaken = formatDurationCompact(*facts.totalTimeTaken);
    if (const std::optional<DateTime> time = facts.timeOrInferred()) {
        line.alarmIcon = facts.reminderScheduled;
        // Compares minutes of the day: a start of 08:00 (480) with an inferred 08:30 (510) strikes
        // out the first and shows the second. An equal or earlier inferred time, or a done item,
        // leaves the own start as the only time.
        const bool inferredLater = facts.ownStart && facts.inferTime && !facts.done &&
                                   minuteOfDay(*facts.inferTime) > minuteOfDay(*facts.ownStart);
        if (inferredLater) {
            line.struckStart = formatHourMinute(*facts.ownStart);
            line.time = formatHourMinute(*facts.inferTime);
        } else {
            line.time = formatHourMinute(*time);
        }
    }
    line.subCount = facts.subCount;
    // The alarm flag needs no test here, since it is set only together with a time.
    if (!line.timeTaken && !line.time && line.subCount == 0)
        return std::nullopt;
    return line;
}

// --- the leading control ---

RowLeading rowLeading(const TaskRowFacts &facts, bool selectionMode, bool hideControls, bool countdownActive)
{
    // Hidden controls win even in selection mode. Selection comes before the test for potential
    // tasks, so these can be selected although they have no done control.
    if (hideControls)
        return RowLeading::none;
    if (selectionMode)
        return RowLeading::selectionCircle;
    if (facts.isPotential())
        return RowLeading::none;
    return countdownActive ? RowLeading::countdownBadge : RowLeading::doneControl;
}

DoneIcon rowDoneIcon(const TaskRowFacts &facts)
{
    if (facts.done)
        return DoneIcon::checked;
    return facts.ownStart ? DoneIcon::ringMarker : DoneIcon::emptyCircle;
}

// --- actions ---

DateTime nowOfItem(const TaskRowFacts &facts)
{
    const QString zone = facts.timezone.value_or(QString());
    // The name is tested before use, so a missing, empty or unknown zone ends at the empty name,
    // the device's zone.
    if (!zone.isEmpty() && Zone::tryNamed(zone))
        return nowInZone(zone);
    return nowInZone(QString());
}

std::optional<RowAction> rowStartAction(const TaskRowFacts &facts, const ShownDay &shown, const DateTime &todayOfItem)
{
    if (facts.done || facts.gone || facts.hasParent())
        return std::nullopt;
    if (facts.isPotential())
        return RowAction::abandon;
    // A missing date is treated like the undated view, which also makes the dereference below
    // valid. With today the 10th, a shown 9th gives today, the 10th tomorrow and the 12th nextDay.
    if (shown.unspecified || !shown.date)
        return RowAction::today;
    const CivilDate day = shown.date->date();
    const CivilDate today = todayOfItem.date();
    if (day < today)
        return RowAction::today;
    return day == today ? RowAction::tomorrow : RowAction::nextDay;
}

RowPane rowEndPane(const TaskRowFacts &facts)
{
    if (facts.gone) {
        if (facts.isPotential())
            return {{RowAction::restore}, 0.25};
        return {{RowAction::deleteForever, RowAction::restore}, 0.5};
    }
    if (facts.isPotential())
        return {{RowAction::cancel, RowAction::materialize}, 0.4};
    return {{RowAction::abandon, RowAction::copy}, 0.4};
}

QList<RowAction> rowMenuActions(const TaskRowFacts &facts)
{
    if (facts.gone) {
        if (facts.isPotential())
            return {RowAction::restore};
        return {RowAction::deleteForever, RowAction::restore};
    }
    // Nested potential tasks get no start action and the end pane lacks abandon, so this menu is
    // where they can still be abandoned.
    if (facts.isPotential())
        return {RowAction::cancel, RowAction::abandon};
    return {RowAction::copy, RowAction::abandon};
}

const PTask &requirePTask(const TaskWrapper &item)
{
    if (const WrappedPTask *p = item.asPTask())
        return p->pTask;
    throw StateError(QStringLiteral("Not a PTask"));
}

void runRowAction(RowAction action, const TaskWrapper &item, TaskActions &actions, const ShownDay &shown)
{
    const DayItemKind kind = item.isPTask() ? DayItemKind::potentialTask : DayItemKind::task;
    switch (action) {
    case RowAction::abandon:
        actions.deleteTask(kind, item.uuid());
        return;
    case RowAction::cancel:
        actions.flagPTask(item.uuid());
        return;
    case RowAction::copy:
        actions.copyTask(item.uuid());
        return;
    case RowAction::materialize: {
        // Must come before asPTask() is dereferenced: for a stored task it throws, and nothing is
        // sent to the store.
        const PTask &pTask = requirePTask(item);
        actions.materializePTask(pTask, item.asPTask()->plan);
        return;
    }
    case RowAction::restore:
        actions.restoreTask(kind, item.uuid());
        return;
    case RowAction::deleteForever:
        actions.deleteTaskForever(item.uuid());
        return;
    case RowAction::today:
        // Only the time zone of these facts is used, so an empty summary line will do.
        actions.moveTaskToDate(item, nowOfItem(TaskRowFacts::of(item, QString())));
        return;
    case RowAction::tomorrow:
    case RowAction::nextDay:
        // Both actions count from the shown day, not from today: with the 12th shown, the item
        // goes to the 13th even if today is the 10th. Without a shown day nothing is moved.
        if (!shown.date)
            throw StateError(QStringLiteral("No day is shown"));
        actions.moveTaskToDate(item, shown.date->addDays(1));
        return;
    }
}

} // namespace zmk
