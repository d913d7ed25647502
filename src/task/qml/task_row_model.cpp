/*
 * Turns one item of the day's list into what a row shows, and passes the row's gestures on to the
 * day's task actions. setItem works out the facts and the subtitle once; the getters read them,
 * and the signals tell QML when to read again. A change of item, selection mode or hidden controls
 * ends in followCountdown, which subscribes anew and then settles the leading control. The shown
 * day, the selection, the actions and the failure reports are shared through DayItemsContext.
 */
#include "task_row_model.h"

#include "day_item_value.h"
#include "day_items_context.h"
#include "task/countdown/countdown_service.h"
#include "task/day_summary.h"

namespace zmk {

namespace {

// QML gets the actions as enum names and hands one of them back to trigger, which turns it into
// the value again.
QStringList actionNames(const QList<RowAction> &actions)
{
    QStringList names;
    for (RowAction a : actions)
        names << enumName(a);
    return names;
}

} // namespace

TaskRowModel::TaskRowModel(QObject *parent) : QObject(parent)
{
    DayItemsContext *context = DayItemsContext::instance();
    // The start action depends on the shown day, so a change of day has to make QML read the
    // actions again even though the item stays the same.
    connect(context, &DayItemsContext::shownDayChanged, this, &TaskRowModel::actionsChanged);
}

TaskRowModel::~TaskRowModel()
{
    // The countdown listeners capture this row, so they must be gone before it is. A row destroyed
    // in selection mode also gives back the hold that setSelectionMode took.
    dropCountdown();
    if (m_selectionMode)
        DayItemsContext::instance()->releaseSelection();
}

void TaskRowModel::setItem(const QVariant &item)
{
    m_item = item;
    m_wrapper = DayItemValue::from(item);
    // Cleared before anything new is worked out, so an item that yields no wrapper leaves nothing
    // of the previous task on the row.
    m_facts.reset();
    m_subtitle.reset();
    if (m_wrapper) {
        try {
            m_facts = TaskRowFacts::of(*m_wrapper, summaryLine(*m_wrapper));
            m_subtitle = rowSubtitle(*m_facts);
        } catch (const std::exception &e) {
            m_wrapper.reset();
            DayItemsContext::instance()->reportFailure(QStringLiteral("row"), e);
        }
    }
    Q_EMIT itemChanged();
    Q_EMIT colorsChanged();
    Q_EMIT actionsChanged();
    followCountdown();
}

void TaskRowModel::setSelectionMode(bool on)
{
    // Keeps retain and release paired: setting true twice takes one hold, which matches the single
    // release on leaving the mode or in the destructor.
    if (on == m_selectionMode)
        return;
    m_selectionMode = on;
    if (on)
        DayItemsContext::instance()->retainSelection();
    else
        DayItemsContext::instance()->releaseSelection();
    Q_EMIT flagsChanged();
    Q_EMIT actionsChanged();
    followCountdown();
}

void TaskRowModel::setHideControls(bool on)
{
    if (on == m_hideControls)
        return;
    m_hideControls = on;
    Q_EMIT flagsChanged();
    Q_EMIT actionsChanged();
    followCountdown();
}

void TaskRowModel::setTheme(QColor &member, const QColor &value)
{
    if (member == value)
        return;
    // Writes through the reference into whichever colour field the caller passed. The row's own
    // colours are mixed from the theme, so they are announced as well.
    member = value;
    Q_EMIT themeChanged();
    Q_EMIT colorsChanged();
}

// --- the countdown behind the leading control ---

void TaskRowModel::dropCountdown()
{
    if (m_countdown)
        m_countdown->removeListener(m_countdownListener);
    m_countdown.reset();
    // The service is not owned here and may have ended or been replaced since the row subscribed.
    // Its listener is removed only while it is still the current instance; otherwise the pointer
    // is just forgotten.
    if (m_service && CountdownService::tryInstance() == m_service)
        m_service->removeListener(m_serviceListener);
    m_service = nullptr;
}

void TaskRowModel::followCountdown()
{
    // Starting from nothing makes repeated calls harmless: the row never holds two listeners on a
    // service or a countdown.
    dropCountdown();
    // A potential task has no countdown lookup, and with selection on or controls hidden the row
    // does not follow one either.
    const bool asksCountdown = m_facts && !m_facts->isPotential() && !m_selectionMode && !m_hideControls;
    if (asksCountdown) {
        try {
            CountdownService &service = CountdownService::instance();
            m_service = &service;
            // Queued because followCountdown removes the very listener that is being called.
            // Running it on a later loop turn leaves the service's notification undisturbed, and
            // Qt drops the call if the row is destroyed first.
            m_serviceListener = service.addListener([this] {
                // The task gained or lost its active timer.
                QMetaObject::invokeMethod(this, &TaskRowModel::followCountdown, Qt::QueuedConnection);
            });
            m_countdown = service.getCountdown(m_facts->uuid);
            if (m_countdown)
                m_countdownListener = m_countdown->addListener([this] { refreshLeading(); });
        } catch (const std::exception &e) {
            // After a failure m_countdown is still null, so the leading control is chosen as for a
            // task without an active timer.
            DayItemsContext::instance()->reportFailure(QStringLiteral("countdown of row"), e);
        }
    }
    refreshLeading();
}

void TaskRowModel::refreshLeading()
{
    const bool active = m_countdown && m_countdown->isActive();
    const RowLeading leading =
        m_facts ? rowLeading(*m_facts, m_selectionMode, m_hideControls, active) : RowLeading::none;
    // The countdown may notify often; QML hears of it only when the choice of leading control
    // really changes.
    if (leading == m_leading)
        return;
    m_leading = leading;
    Q_EMIT leadingChanged();
}

// --- what the row shows ---

QString TaskRowModel::uuid() const
{
    return m_facts ? m_facts->uuid.toUrlText() : QString();
}

QString TaskRowModel::title() const
{
    return m_facts ? rowTitle(m_facts->summaryLine) : QString();
}

RowThemeColors TaskRowModel::theme() const
{
    return {m_textColor.rgba(), m_doneTextColor.rgba(), m_cardColor.rgba(), m_doneCardColor.rgba()};
}

QColor TaskRowModel::foreground() const
{
    return m_facts ? QColor::fromRgba(rowForeground(*m_facts, theme())) : m_textColor;
}

QColor TaskRowModel::background() const
{
    return m_facts ? QColor::fromRgba(rowBackground(*m_facts, theme())) : m_cardColor;
}

QString TaskRowModel::timeTakenText() const
{
    return m_subtitle ? m_subtitle->timeTaken.value_or(QString()) : QString();
}

QString TaskRowModel::struckStartText() const
{
    return m_subtitle ? m_subtitle->struckStart.value_or(QString()) : QString();
}

QString TaskRowModel::timeText() const
{
    return m_subtitle ? m_subtitle->time.value_or(QString()) : QString();
}

QString TaskRowModel::leading() const
{
    return enumName(m_leading);
}

QString TaskRowModel::doneIcon() const
{
    return m_facts ? enumName(rowDoneIcon(*m_facts)) : QString();
}

QString TaskRowModel::startAction() const
{
    if (!m_facts || m_selectionMode || m_hideControls)
        return {};
    // The shown day and the current moment both enter the choice, so it is made on each read and
    // not stored with the facts in setItem.
    const std::optional<RowAction> action =
        rowStartAction(*m_facts, DayItemsContext::instance()->shownDay(), nowOfItem(*m_facts));
    return action ? enumName(*action) : QString();
}

QStringList TaskRowModel::endActions() const
{
    if (!m_facts || m_selectionMode || m_hideControls)
        return {};
    return actionNames(rowEndPane(*m_facts).actions);
}

double TaskRowModel::endSizeFactor() const
{
    return m_facts ? rowEndPane(*m_facts).sizeFactor : 0;
}

QStringList TaskRowModel::menuActions() const
{
    // Hidden controls do not empty the menu, unlike the start and end actions; only selection mode
    // does.
    if (!m_facts || m_selectionMode)
        return {};
    return actionNames(rowMenuActions(*m_facts));
}

QString TaskRowModel::editLocation() const
{
    if (!m_facts)
        return {};
    // These are the patterns registerTaskRoutes binds: an id text of abc gives /task/abc/edit for
    // a stored task and /ptask/abc/edit for a potential one.
    const QString kind = m_facts->isPotential() ? QStringLiteral("/ptask/") : QStringLiteral("/task/");
    return kind + m_facts->uuid.toUrlText() + QStringLiteral("/edit");
}

// --- actions ---

void TaskRowModel::trigger(const QString &action)
{
    DayItemsContext *context = DayItemsContext::instance();
    // Exceptions stop here, since the caller is QML and cannot catch them; the context reports
    // them under the action's name.
    try {
        if (!m_wrapper)
            throw StateError(QStringLiteral("The row has no item"));
        const RowAction which = enumFromName<RowAction>(action);
        TaskActions *actions = context->actions();
        if (!actions)
            throw StateError(QStringLiteral("No task store"));
        // A copy: an action that writes at once makes the day's list arrive anew, which replaces this row's item.
        const TaskWrapper item = *m_wrapper;
        runRowAction(which, item, *actions, context->shownDay());
    } catch (const std::exception &e) {
        context->reportFailure(action, e);
    }
}

void TaskRowModel::toggleDone()
{
    DayItemsContext *context = DayItemsContext::instance();
    try {
        if (!m_wrapper)
            throw StateError(QStringLiteral("The row has no item"));
        TaskActions *actions = context->actions();
        if (!actions)
            throw StateError(QStringLiteral("No task store"));
        // Copied for the same reason as in trigger: the write can lead to setItem replacing
        // m_wrapper while the call still reads the item.
        const TaskWrapper item = *m_wrapper;
        actions->toggleTaskDone(item);
    } catch (const std::exception &e) {
        context->reportFailure(QStringLiteral("toggleTaskDone"), e);
    }
}

void TaskRowModel::toggleSelected()
{
    // The selection is kept in the context under the id's text, so a row without facts has nothing
    // to toggle.
    if (m_facts)
        DayItemsContext::instance()->toggleSelected(uuid());
}

void TaskRowModel::openEditor()
{
    if (m_facts)
        DayItemsContext::instance()->open(editLocation());
}

} // namespace zmk
