#pragma once

#include "model/date_time.h"

#include <QAbstractListModel>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The days of one month as a grid of six weeks, Monday first: each cell knows whether it belongs to
// the month, may be picked (inside the bounds), is the selected day or today.
class MonthGridModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of a date picker")
public:
    enum Role { DateRole = Qt::UserRole + 1, DayRole, InMonthRole, EnabledRole, SelectedRole, TodayRole };
    struct Cell
    {
        CivilDate date;
        bool inMonth = false;
        bool enabled = false;
        bool selected = false;
        bool today = false;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setCells(std::vector<Cell> cells);
    const std::vector<Cell> &cells() const { return m_cells; }

private:
    std::vector<Cell> m_cells;
};

// The state of the date picker: a selected day that never leaves [firstDate, lastDate], and the
// month on show, which can only be moved to months that hold a day inside the bounds.
class DatePickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The first and last day that may be picked ("YYYY-MM-DD"); empty for no bound.
    Q_PROPERTY(QString firstDate READ firstDate WRITE setFirstDate NOTIFY boundsChanged)
    Q_PROPERTY(QString lastDate READ lastDate WRITE setLastDate NOTIFY boundsChanged)
    // The selected day, always inside the bounds.
    Q_PROPERTY(QString selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    // The month on show.
    Q_PROPERTY(int shownYear READ shownYear NOTIFY shownMonthChanged)
    Q_PROPERTY(int shownMonth READ shownMonth NOTIFY shownMonthChanged)
    // "March 2025" in the current language.
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY shownMonthChanged)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames CONSTANT)
    Q_PROPERTY(bool canShowPrevious READ canShowPrevious NOTIFY shownMonthChanged)
    Q_PROPERTY(bool canShowNext READ canShowNext NOTIFY shownMonthChanged)
    Q_PROPERTY(zmk::MonthGridModel *days READ days CONSTANT)

public:
    explicit DatePickerState(QObject *parent = nullptr);

    QString firstDate() const;
    QString lastDate() const;
    QString selectedDate() const;
    void setFirstDate(const QString &date);
    void setLastDate(const QString &date);
    void setSelectedDate(const QString &date);
    int shownYear() const { return m_shownYear; }
    int shownMonth() const { return m_shownMonth; }
    QString monthTitle() const;
    QStringList weekdayNames() const;
    bool canShowPrevious() const;
    bool canShowNext() const;
    MonthGridModel *days() { return &m_days; }

    // Whether a day may be picked.
    Q_INVOKABLE bool isSelectable(const QString &date) const;
    // Picks a day; false (nothing changes) for a day outside the bounds or not a date.
    Q_INVOKABLE bool select(const QString &date);
    Q_INVOKABLE void showPrevious();
    Q_INVOKABLE void showNext();

Q_SIGNALS:
    void boundsChanged();
    void selectedDateChanged();
    void shownMonthChanged();

private:
    bool inBounds(const CivilDate &date) const;
    CivilDate clamp(const CivilDate &date) const;
    void showMonthOf(const CivilDate &date);
    void moveShown(int months);
    void rebuildDays();

    std::optional<CivilDate> m_first;
    std::optional<CivilDate> m_last;
    CivilDate m_selected;
    int m_shownYear = 2000;
    int m_shownMonth = 1;
    MonthGridModel m_days;
};

} // namespace zmk
