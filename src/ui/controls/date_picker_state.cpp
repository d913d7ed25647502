/*
 * Keeps a selected day, optional bounds and a shown month, and derives from them the 42 cells of
 * the month grid. Changes of the bounds and picks both end in setSelectedDate(), which clamps the
 * day, shows its month and rebuilds the grid. Browsing goes through moveShown(), which changes the
 * month and the grid but leaves the selection alone. The cells are computed values, so whatever
 * changes the selection, a bound or the shown month must be followed by rebuildDays().
 */
#include "date_picker_state.h"

#include "date_text.h"

#include <QLocale>

namespace zmk {

int MonthGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

QVariant MonthGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_cells.size()))
        return {};
    const Cell &c = m_cells[size_t(index.row())];
    switch (role) {
    case DateRole:
        return dateText(c.date);
    case DayRole:
        return c.date.day;
    case InMonthRole:
        return c.inMonth;
    case EnabledRole:
        return c.enabled;
    case SelectedRole:
        return c.selected;
    case TodayRole:
        return c.today;
    default:
        return {};
    }
}

QHash<int, QByteArray> MonthGridModel::roleNames() const
{
    return {{DateRole, "date"},       {DayRole, "day"},           {InMonthRole, "inMonth"},
            {EnabledRole, "enabled"}, {SelectedRole, "selected"}, {TodayRole, "today"}};
}

void MonthGridModel::setCells(std::vector<Cell> cells)
{
    // The picker always passes 42 cells, so only its first call resets the model. Later calls
    // report changed data, which lets views keep their delegates instead of creating them again.
    if (cells.size() == m_cells.size()) {
        m_cells = std::move(cells);
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    m_cells = std::move(cells);
    endResetModel();
}

DatePickerState::DatePickerState(QObject *parent) : QObject(parent), m_selected(today())
{
    m_shownYear = m_selected.year;
    m_shownMonth = m_selected.month;
    rebuildDays();
}

QString DatePickerState::firstDate() const
{
    return m_first ? dateText(*m_first) : QString();
}

QString DatePickerState::lastDate() const
{
    return m_last ? dateText(*m_last) : QString();
}

QString DatePickerState::selectedDate() const
{
    return dateText(m_selected);
}

bool DatePickerState::inBounds(const CivilDate &date) const
{
    return (!m_first || date >= *m_first) && (!m_last || date <= *m_last);
}

CivilDate DatePickerState::clamp(const CivilDate &date) const
{
    if (m_first && date < *m_first)
        return *m_first;
    if (m_last && date > *m_last)
        return *m_last;
    return date;
}

void DatePickerState::setFirstDate(const QString &date)
{
    // Empty text removes the bound, and so does text that is not a date.
    m_first = date.isEmpty() ? std::nullopt : parseControlDateText(date);
    Q_EMIT boundsChanged();
    // Setting the same day again clamps it to the new bound and rebuilds the cells, whose enabled
    // flags depend on the bounds.
    setSelectedDate(dateText(m_selected));
}

void DatePickerState::setLastDate(const QString &date)
{
    m_last = date.isEmpty() ? std::nullopt : parseControlDateText(date);
    Q_EMIT boundsChanged();
    setSelectedDate(dateText(m_selected));
}

void DatePickerState::setSelectedDate(const QString &date)
{
    // A day outside the bounds becomes the nearest bound, so the picker never starts on a day it
    // would not let the user pick.
    const CivilDate next = clamp(parseControlDateText(date).value_or(m_selected));
    // Only the signal depends on a real change. The month and the grid are refreshed either way,
    // so setting the day already selected brings its month back after browsing.
    const bool changed = next != m_selected;
    m_selected = next;
    showMonthOf(m_selected);
    rebuildDays();
    if (changed)
        Q_EMIT selectedDateChanged();
}

QString DatePickerState::monthTitle() const
{
    const QLocale locale;
    // Day 1 exists in every month, so the date is valid whichever day is selected.
    return locale.toString(QDate(m_shownYear, m_shownMonth, 1), QStringLiteral("MMMM yyyy"));
}

QStringList DatePickerState::weekdayNames() const
{
    const QLocale locale;
    QStringList names;
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        names << locale.standaloneDayName(d, QLocale::NarrowFormat);
    return names;
}

bool DatePickerState::canShowPrevious() const
{
    // The previous month holds a day to pick when its last day is not before the first bound.
    const CivilDate firstOfShown{m_shownYear, m_shownMonth, 1};
    // With March 2025 on show, a first bound of 2025-02-28 still allows going back, and 2025-03-01
    // does not.
    return !m_first || firstOfShown.addDays(-1) >= *m_first;
}

bool DatePickerState::canShowNext() const
{
    const CivilDate lastOfShown{m_shownYear, m_shownMonth, CivilDate::daysInMonth(m_shownYear, m_shownMonth)};
    // The mirror case: the next month can be shown when its first day is not after the last bound.
    return !m_last || lastOfShown.addDays(1) <= *m_last;
}

bool DatePickerState::isSelectable(const QString &date) const
{
    const auto parsed = parseControlDateText(date);
    return parsed && inBounds(*parsed);
}

bool DatePickerState::select(const QString &date)
{
    // The test comes first because setSelectedDate() would move a day outside the bounds to the
    // nearest bound instead of refusing it.
    if (!isSelectable(date))
        return false;
    setSelectedDate(date);
    return true;
}

// Leaves the grid as it was, so the caller has to run rebuildDays() afterwards.
void DatePickerState::showMonthOf(const CivilDate &date)
{
    if (date.year == m_shownYear && date.month == m_shownMonth)
        return;
    m_shownYear = date.year;
    m_shownMonth = date.month;
    Q_EMIT shownMonthChanged();
}

void DatePickerState::moveShown(int months)
{
    // Counting months from year 0 carries the year by itself: January 2025 moved by -1 is 24299,
    // which gives year 2024 and month 11 + 1 = 12.
    int index = m_shownYear * 12 + (m_shownMonth - 1) + months;
    m_shownYear = index / 12;
    m_shownMonth = index % 12 + 1;
    Q_EMIT shownMonthChanged();
    rebuildDays();
}

void DatePickerState::showPrevious()
{
    if (canShowPrevious())
        moveShown(-1);
}

void DatePickerState::showNext()
{
    if (canShowNext())
        moveShown(1);
}

void DatePickerState::rebuildDays()
{
    const CivilDate first{m_shownYear, m_shownMonth, 1};
    // Steps back to the Monday on or before the first. 1 March 2025 is a Saturday, weekday 6, so
    // the grid starts 5 days earlier, on 24 February.
    const CivilDate start = first.addDays(1 - first.weekday());
    const CivilDate now = today();
    std::vector<MonthGridModel::Cell> cells;
    // Six weeks fit every month: 31 days starting on a Sunday need 6 + 31 = 37 cells, more than
    // five weeks hold. The fixed size also keeps setCells() from resetting the model.
    cells.reserve(42);
    for (int i = 0; i < 42; ++i) {
        MonthGridModel::Cell c;
        c.date = start.addDays(i);
        c.inMonth = c.date.month == m_shownMonth;
        // Days of the neighbouring months are visible but cannot be picked, even when they lie
        // inside the bounds.
        c.enabled = c.inMonth && inBounds(c.date);
        c.selected = c.date == m_selected;
        c.today = c.date == now;
        cells.push_back(c);
    }
    m_days.setCells(std::move(cells));
}

} // namespace zmk
