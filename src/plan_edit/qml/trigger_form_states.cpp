/*
 * Holds the values behind the simple trigger forms and moves them to and from the editor's draft.
 * A form derives its values once per editor, when it is complete and has one; afterwards the
 * choose methods check the index, set the value and call changed, which refreshes the rows and
 * stores the values in the draft. The sentence is read from the draft, so it follows the editor's
 * draftChanged. The position forms share one base that keeps mode, number, unit, month and day
 * consistent.
 */
#include "trigger_form_states.h"

#include "plan/trigger.h"
#include "state/engine_scope.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace zmk {

// ---- TriggerFormState ----

TriggerFormState::TriggerFormState(QObject *parent) : QObject(parent) {}

void TriggerFormState::setEditor(TriggerEditorState *editor)
{
    if (editor == m_editor)
        return;
    // Otherwise the earlier editor's edits would go on raising sentenceChanged here.
    disconnect(m_draftConnection);
    m_editor = editor;
    // Lets start derive the values again, from the new editor's draft.
    m_started = false;
    if (m_editor)
        m_draftConnection =
            connect(m_editor, &TriggerEditorState::draftChanged, this, &TriggerFormState::sentenceChanged);
    Q_EMIT editorChanged();
    start();
}

void TriggerFormState::componentComplete()
{
    m_complete = true;
    if (!m_context.attached())
        if (ProviderContainer *scope = engineScope(qmlEngine(this)))
            attach(*scope);
    // The editor may be set before or after completion; setEditor calls start too, and whichever
    // comes second does the work.
    start();
}

void TriggerFormState::attach(ProviderContainer &scope)
{
    // New names or a new language change only what is shown, so the rows and texts are refreshed
    // and nothing is stored in the draft.
    m_context.attach(scope, [this] {
        updateCountItems();
        valuesUpdated();
        Q_EMIT contextChanged();
        Q_EMIT sentenceChanged();
        Q_EMIT valuesChanged();
    });
}

void TriggerFormState::updateCountItems()
{
    const QStringList items =
        kind() == TriggerEditorKind::whatIf ? QStringList() : zmk::countItems(kind(), countMode(), m_context.names());
    if (items == m_countItems)
        return;
    m_countItems = items;
    Q_EMIT countItemsChanged();
}

void TriggerFormState::start()
{
    // The values are derived once, when the form is first shown with its dialog.
    if (!m_complete || m_started || !m_editor)
        return;
    m_started = true;
    derive(m_editor->notifier());
    updateCountItems();
    valuesUpdated();
    Q_EMIT valuesChanged();
    Q_EMIT sentenceChanged();
}

// To be called after the values are set, since store writes them as they stand. The sentence is
// not announced here; that comes with the editor's draftChanged.
void TriggerFormState::changed()
{
    updateCountItems();
    valuesUpdated();
    Q_EMIT valuesChanged();
    if (m_editor)
        store(m_editor->notifier());
}

QString TriggerFormState::sentence() const
{
    if (!m_editor)
        return {};
    return m_editor->notifier().describeTrigger(kind(), m_context.language(), m_context.names(), m_context.today());
}

QString TriggerFormState::fromDate() const
{
    if (!m_editor)
        return {};
    const std::optional<QString> &from = m_editor->notifier().draft().from();
    if (!from)
        return {};
    // A start text that cannot be parsed as a date reads as empty, like a missing one.
    const std::optional<CivilDate> date = parseCivilDateText(*from);
    return date ? date->toText() : QString();
}

int TriggerFormState::countIndex() const
{
    // The qualifier reaches the free function; unqualified, the name would find this method.
    return zmk::countIndex(kind(), countMode(), count());
}

QString TriggerFormState::countUnit() const
{
    if (kind() == TriggerEditorKind::whatIf)
        return {};
    return countUnitLabel(kind(), count(), m_context.language());
}

void TriggerFormState::chooseCount(int index)
{
    if (kind() == TriggerEditorKind::whatIf || index < 0 || index >= m_countItems.size())
        return;
    // The row's index is turned into a count for the current mode. Choosing the count already set
    // ends here, so the draft is not stored again.
    const std::optional<qint64> next = countAtIndex(kind(), countMode(), index);
    if (!next || *next == count())
        return;
    setCount(*next);
    changed();
}

void TriggerFormState::pickFrom(const QString &date)
{
    if (!m_editor)
        return;
    // An empty date removes the start from the draft.
    m_editor->notifier().setFrom(date.isEmpty() ? std::nullopt : CivilDate::fromText(date));
}

// ---- WeeklyFormState ----

QVariantList WeeklyFormState::dayChips() const
{
    QVariantList chips;
    for (int chip = 0; chip < 7; ++chip) {
        // Chips are in display order, while the names and the selected days are indexed by
        // weekday, so each access goes through this mapping. A list that is too short gives an
        // empty label or an unselected chip.
        const int weekday = weekdayOfChip(chip);
        chips << QVariantMap{{QStringLiteral("label"), context().names().shortestWeekdays.value(weekday)},
                             {QStringLiteral("selected"), m_values.days.value(weekday)}};
    }
    return chips;
}

void WeeklyFormState::toggleDay(int chip, bool selected)
{
    if (chip < 0 || chip > 6)
        return;
    const int weekday = weekdayOfChip(chip);
    // A list without exactly seven entries is replaced by seven unselected days, which makes the
    // index below valid.
    if (m_values.days.size() != 7)
        m_values.days = QList<bool>(7, false);
    if (m_values.days[weekday] == selected)
        return;
    m_values.days[weekday] = selected;
    changed();
}

// ---- PositionFormState ----

QVariantList PositionFormState::modes() const
{
    QVariantList out;
    for (int mode : dayPositionModes(dayKind()))
        out << mode;
    return out;
}

int PositionFormState::numberIndex() const
{
    const qint64 limit = numberLimit();
    // Rows start at 0 and numbers at 1: with a limit of 5, number 3 gives index 2, 9 gives 4 and 0
    // gives 0.
    return int(std::clamp<qint64>(number(), 1, limit) - 1);
}

QStringList PositionFormState::weekdayNames() const
{
    return context().names().shortWeekdays;
}

void PositionFormState::valuesUpdated()
{
    // The items are the numbers from 1 to the limit, so their count alone tells whether they are
    // out of date.
    if (m_numberItems.size() != numberLimit()) {
        m_numberItems.clear();
        for (qint64 n = 1; n <= numberLimit(); ++n)
            m_numberItems << QString::number(n);
        Q_EMIT numberItemsChanged();
    }
    // A number beyond the row's limit (a weekday unit after "day") is shown as the limit and set to it once the
    // current frame is done.
    if (number() <= numberLimit() || m_clampPending)
        return;
    // Keeps a single correction queued however often the values are updated before it runs.
    m_clampPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_clampPending = false;
            // Limit, number and mode are read again, because they may have changed since the call
            // was queued. The number is left alone in a mode that does not show number and unit.
            const qint64 limit = numberLimit();
            if (number() > limit && dayPositionShows(dayKind(), mode()) == DayPositionShows::numberAndUnit) {
                setNumber(limit);
                changed();
            }
        },
        Qt::QueuedConnection);
}

void PositionFormState::chooseMode(int index)
{
    // The index counts within the modes offered for this kind of form and is not the mode itself.
    const QList<int> offered = dayPositionModes(dayKind());
    if (index < 0 || index >= offered.size() || offered[index] == mode())
        return;
    const bool dated = dayKind() != DayPositionKind::whatIf;
    // Worked out in full before a setter runs, so it sees the old mode and values. The month is
    // passed only for the yearly kind, and the day for the kinds other than whatIf.
    const DayPositionChange change =
        dayPositionModeChange(dayKind(), mode(), offered[index], m_rowUnit, number(),
                              dayKind() == DayPositionKind::year ? std::optional<qint64>(month()) : std::nullopt,
                              dated ? std::optional<qint64>(day()) : std::nullopt);
    // A part the change leaves empty keeps its present value. The single call to changed at the
    // end stores the new mode and its values together.
    if (change.unit) {
        m_rowUnit = *change.unit;
        setUnit(*change.unit);
    }
    if (change.number)
        setNumber(*change.number);
    if (change.monthIndex)
        setMonth(*change.monthIndex);
    if (change.dayIndex)
        setDay(*change.dayIndex);
    setMode(change.mode);
    changed();
}

void PositionFormState::chooseNumber(int index)
{
    // Index 0 stands for number 1, hence the addition here and below.
    if (index < 0 || index >= numberLimit() || index + 1 == number())
        return;
    setNumber(index + 1);
    changed();
}

void PositionFormState::chooseUnit(int index)
{
    const QStringList &units = dayPositionUnits();
    // Compared with the unit the row shows, which m_rowUnit holds apart from the form's own
    // values.
    if (index < 0 || index >= units.size() || units[index] == m_rowUnit)
        return;
    m_rowUnit = units[index];
    setUnit(m_rowUnit);
    changed();
}

void PositionFormState::chooseMonth(int index)
{
    // Months are kept from 0 to 11, so the index is stored as it is.
    if (index < 0 || index > 11 || index == month())
        return;
    setMonth(index);
    changed();
}

void PositionFormState::chooseDay(int index)
{
    // The day is also kept as its index, 0 to 30, without the addition that chooseNumber makes.
    if (index < 0 || index > 30 || index == day())
        return;
    setDay(index);
    changed();
}

// ---- The three position forms ----

void MonthlyFormState::derive(const TriggerDraftNotifier &notifier)
{
    m_values = notifier.monthlyState();
    // The row's unit must start from the derived values, since chooseUnit and chooseMode work from
    // it.
    m_rowUnit = m_values.unit;
}

QString MonthlyFormState::everyDayText() const
{
    if (m_values.mode != daymode::everyDay)
        return {};
    return zmk::everyDayText(true, m_values.count, context().language(), context().names());
}

void YearlyFormState::derive(const TriggerDraftNotifier &notifier)
{
    m_values = notifier.yearlyState();
    m_rowUnit = m_values.unit;
}

QString YearlyFormState::everyDayText() const
{
    if (m_values.mode != daymode::everyDay)
        return {};
    // The first argument tells the two forms apart: false here, true in the monthly form.
    return zmk::everyDayText(false, m_values.count, context().language(), context().names());
}

void ConditionFormState::derive(const TriggerDraftNotifier &notifier)
{
    m_values = notifier.conditionState();
    m_rowUnit = m_values.unit;
}

void ConditionFormState::setCondition(const QString &condition)
{
    // An unchanged text returns early, so it causes no store.
    if (condition == m_values.condition)
        return;
    m_values.condition = condition;
    changed();
}

} // namespace zmk
