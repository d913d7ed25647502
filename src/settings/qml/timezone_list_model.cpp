/*
 * Serves the zone names as a flat list model that keeps the full list beside the shown one. A new
 * search text rebuilds the shown list from the full one, and a new current zone only refreshes the
 * marks.
 */
#include "settings/qml/timezone_list_model.h"

#include "settings/settings_draft.h"

#include <QTimeZone>

namespace zmk {

TimezoneListModel::TimezoneListModel(QObject *parent) : QAbstractListModel(parent), m_zones(databaseZones())
{
    // refilter() runs only when the search text changes, so the unfiltered list has to be put in
    // place here.
    m_shown = m_zones;
}

const QStringList &TimezoneListModel::databaseZones()
{
    // Built on the first call and shared by later ones, so the database is listed once per run.
    static const QStringList zones = [] {
        QStringList names;
        for (const QByteArray &id : QTimeZone::availableTimeZoneIds())
            names << QString::fromUtf8(id);
        return names;
    }();
    return zones;
}

int TimezoneListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant TimezoneListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const QString &name = m_shown.at(index.row());
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return name;
    case SelectedRole:
        return name == m_current;
    default:
        return {};
    }
}

QHash<int, QByteArray> TimezoneListModel::roleNames() const
{
    return {{NameRole, "name"}, {SelectedRole, "selected"}};
}

void TimezoneListModel::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    refilter();
    Q_EMIT searchChanged();
}

void TimezoneListModel::setCurrent(const QString &current)
{
    if (current == m_current)
        return;
    m_current = current;
    // Both the old and the new row change their mark, so the whole range is announced; an empty
    // list has no last row to name.
    if (!m_shown.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1), {SelectedRole});
    Q_EMIT currentChanged();
}

QString TimezoneListModel::nameAt(int row) const
{
    return row >= 0 && row < m_shown.size() ? m_shown.at(row) : QString();
}

void TimezoneListModel::refilter()
{
    beginResetModel();
    m_shown = filterZoneNames(m_zones, m_search);
    endResetModel();
    Q_EMIT countChanged();
}

} // namespace zmk
