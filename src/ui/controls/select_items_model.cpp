/*
 * Filters a list of labels by a search text without copying the labels: the visible rows are kept
 * as indexes into the full list. A change of labels or query rebuilds those indexes and resets the
 * model.
 */
#include "select_items_model.h"

namespace zmk {

int SelectItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant SelectItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const int source = m_shown[index.row()];
    // `value` gives an empty string when out of range: while labelsChanged is handled, the rows
    // still index the previous labels.
    if (role == LabelRole)
        return m_labels.value(source);
    if (role == SourceIndexRole)
        return source;
    return {};
}

QHash<int, QByteArray> SelectItemsModel::roleNames() const
{
    return {{LabelRole, "label"}, {SourceIndexRole, "sourceIndex"}};
}

void SelectItemsModel::setLabels(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    Q_EMIT labelsChanged();
    refilter();
}

void SelectItemsModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    refilter();
}

int SelectItemsModel::sourceIndex(int row) const
{
    return row >= 0 && row < m_shown.size() ? m_shown[row] : -1;
}

void SelectItemsModel::refilter()
{
    const QString needle = m_query.toLower();
    QList<int> shown;
    // Labels "Red", "Blue", "Green" with the query "RE" give the indexes 0 and 2, so row 1 maps to
    // source index 2.
    for (int i = 0; i < m_labels.size(); ++i)
        if (needle.isEmpty() || m_labels[i].toLower().contains(needle))
            shown << i;
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
    Q_EMIT countChanged();
}

} // namespace zmk
