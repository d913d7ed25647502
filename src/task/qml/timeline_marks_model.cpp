/*
 * Turns a day's items into timeline marks and serves them as a list model. Items arrive as
 * QVariants or as wrappers, and each of the two setters refills the other form. Every change of
 * input ends in recompute(), which swaps the marks inside a model reset and then emits the one
 * notify signal. data() reads the mark and the wrapper at the same row, so it relies on one mark
 * per wrapper, in the same order.
 */
#include "timeline_marks_model.h"

#include "day_item_value.h"
#include "platform/clock.h"

namespace zmk {

TimelineMarksModel::TimelineMarksModel(QObject *parent) : QAbstractListModel(parent) {}

void TimelineMarksModel::setItems(const QVariantList &items)
{
    m_items = items;
    m_wrappers.clear();
    // Values that don't convert are skipped, so rows count the converted items: with three values
    // of which the second fails, row 1 is the third value.
    for (const QVariant &v : items)
        if (const std::optional<TaskWrapper> w = DayItemValue::from(v))
            m_wrappers << *w;
    recompute();
}

void TimelineMarksModel::setWrappers(const QList<TaskWrapper> &items)
{
    m_wrappers = items;
    m_items.clear();
    for (const TaskWrapper &w : items)
        m_items << DayItemValue::wrap(w);
    recompute();
}

void TimelineMarksModel::setShowFreeTime(bool show)
{
    if (show == m_showFreeTime)
        return;
    m_showFreeTime = show;
    recompute();
}

void TimelineMarksModel::setMinFreeMinutes(int minutes)
{
    if (minutes == m_minFreeMinutes)
        return;
    m_minFreeMinutes = minutes;
    recompute();
}

void TimelineMarksModel::recompute()
{
    beginResetModel();
    m_marks = computeTimelineMarks(m_wrappers, DateTime::now(Zone::local()), m_showFreeTime, m_minFreeMinutes);
    endResetModel();
    // Raised before the signal, so a binding that runs on itemsChanged already reads the new
    // revision.
    ++m_revision;
    Q_EMIT itemsChanged();
}

int TimelineMarksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_marks.size());
}

QVariant TimelineMarksModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_marks.size())
        return {};
    const TaskTimelineStyle &mark = m_marks[index.row()];
    const TaskWrapper &item = m_wrappers[index.row()];
    switch (role) {
    case BeforeRole:
        return mark.topGradientRatio;
    case AfterRole:
        return mark.bottomGradientRatio;
    case KindRole:
        return enumName(mark.conflict);
    case NowRole:
        return mark.currentTimeRatio.value_or(-1);
    case FirstRole:
        return index.row() == 0;
    case LastRole:
        return index.row() == m_marks.size() - 1;
    case StopsRole: {
        QVariantList stops;
        for (const RailStop &s : railLineStops(mark))
            stops << QVariantMap{{QStringLiteral("position"), s.position}, {QStringLiteral("paint"), enumName(s.paint)}};
        return stops;
    }
    case DotPaintRole:
        return enumName(railDotPaint(mark));
    case PotentialRole:
        return item.isPTask();
    case DoneRole:
        // The isPTask() test must come first: asTask() is dereferenced only when the item is no
        // plan proposal.
        return !item.isPTask() && item.asTask()->task.done;
    case UuidRole:
        // A uuid that throws gives an empty string, so the exception doesn't travel on into the
        // caller of data().
        try {
            return item.uuid().toUrlText();
        } catch (const std::exception &) {
            return QString();
        }
    default:
        return {};
    }
}

QHash<int, QByteArray> TimelineMarksModel::roleNames() const
{
    return {{BeforeRole, "before"},     {AfterRole, "after"},         {KindRole, "kind"},
            {NowRole, "now"},           {FirstRole, "first"},         {LastRole, "last"},
            {StopsRole, "stops"},       {DotPaintRole, "dotPaint"},   {PotentialRole, "potential"},
            {DoneRole, "done"},         {UuidRole, "uuid"}};
}

QVariantMap TimelineMarksModel::get(int row) const
{
    QVariantMap map;
    const QHash<int, QByteArray> names = roleNames();
    // For a row outside the model index() is invalid, so the map still has every role name, each
    // with an empty value.
    for (auto it = names.begin(); it != names.end(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
    return map;
}

} // namespace zmk
