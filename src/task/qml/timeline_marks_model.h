#pragma once

#include "plan/task_wrapper.h"
#include "task/timeline_marks.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The timeline marks of a day's items, one row per item in list order, for the rails beside the rows
// (TimelineRail.qml). The marks are computed from the items, the current time and the free-time settings
// whenever one of them is given anew.
class TimelineMarksModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The day items (DayItemValue), in list order.
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(bool showFreeTime READ showFreeTime WRITE setShowFreeTime NOTIFY itemsChanged)
    Q_PROPERTY(int minFreeMinutes READ minFreeMinutes WRITE setMinFreeMinutes NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    // Moves on with every computation, so that a binding over get() follows the marks:
    // `mark: marks.revision, marks.get(index)`.
    Q_PROPERTY(int revision READ revision NOTIFY itemsChanged)

public:
    enum Role {
        BeforeRole = Qt::UserRole + 1,
        AfterRole,
        KindRole,
        // Where now falls, 0 to 1; negative for no dot.
        NowRole,
        FirstRole,
        LastRole,
        // The line's gradient: a list of { position, paint } with paint "transparent", "normal", "warning" or
        // "blended".
        StopsRole,
        // The dot's paint: "warning" or "blended".
        DotPaintRole,
        PotentialRole,
        DoneRole,
        UuidRole,
    };

    explicit TimelineMarksModel(QObject *parent = nullptr);

    QVariantList items() const { return m_items; }
    void setItems(const QVariantList &items);
    // The items straight from C++ (the day list's model).
    void setWrappers(const QList<TaskWrapper> &items);
    bool showFreeTime() const { return m_showFreeTime; }
    void setShowFreeTime(bool show);
    int minFreeMinutes() const { return m_minFreeMinutes; }
    void setMinFreeMinutes(int minutes);
    int count() const { return int(m_marks.size()); }
    int revision() const { return m_revision; }

    // Computes the marks again at the current time (a list calls it from a timer so that the dot of now moves on).
    Q_INVOKABLE void recompute();
    // The row `row` as a map of its roles (by role name).
    Q_INVOKABLE QVariantMap get(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void itemsChanged();

private:
    QVariantList m_items;
    QList<TaskWrapper> m_wrappers;
    QList<TaskTimelineStyle> m_marks;
    bool m_showFreeTime = true;
    int m_minFreeMinutes = 30;
    int m_revision = 0;
};

} // namespace zmk
