#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The entries of the select dialog that match its search: the items whose label, lower-cased,
// contains the lower-cased query, in their given order. An empty query shows all.
class SelectItemsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The labels of the items to choose from, one per item.
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY labelsChanged)
    // The search text as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, SourceIndexRole };

    explicit SelectItemsModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &labels);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    // The index in `labels` of a shown row.
    Q_INVOKABLE int sourceIndex(int row) const;

Q_SIGNALS:
    void labelsChanged();
    void queryChanged();
    void countChanged();

private:
    void refilter();

    QStringList m_labels;
    QString m_query;
    QList<int> m_shown;
};

} // namespace zmk
