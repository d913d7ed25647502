#pragma once

#include "model/date_time.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The "Select Date Range" dialog: a start and an end inside [earliest, latest], each field's picker
// bounded by the other date, and four quick ranges that end on the latest date.
class DateRangeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The allowed range ("YYYY-MM-DD"); the latest date is also the reference day of the quick ranges.
    Q_PROPERTY(QString earliest READ earliest WRITE setEarliest NOTIFY changed)
    Q_PROPERTY(QString latest READ latest WRITE setLatest NOTIFY changed)
    Q_PROPERTY(QString start READ start NOTIFY changed)
    Q_PROPERTY(QString end READ end NOTIFY changed)

public:
    enum QuickRange { ThisWeek, Last7Days, ThisMonth, Last30Days };
    Q_ENUM(QuickRange)

    explicit DateRangeState(QObject *parent = nullptr);

    QString earliest() const;
    QString latest() const;
    void setEarliest(const QString &date);
    void setLatest(const QString &date);
    QString start() const;
    QString end() const;

    // Opening: the given range, or the latest date for a side that is not given.
    Q_INVOKABLE void open(const QString &initialStart, const QString &initialEnd);
    // What the picked day of a field changes (the pickers are bounded, so start never passes end).
    Q_INVOKABLE void setStart(const QString &date);
    Q_INVOKABLE void setEnd(const QString &date);
    Q_INVOKABLE void choose(int range);

    CivilDate startDate() const { return m_start; }
    CivilDate endDate() const { return m_end; }

Q_SIGNALS:
    void changed();

private:
    CivilDate m_earliest{1970, 1, 1};
    CivilDate m_latest{2100, 12, 31};
    CivilDate m_start{2100, 12, 31};
    CivilDate m_end{2100, 12, 31};
};

} // namespace zmk
