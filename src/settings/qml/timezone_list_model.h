#pragma once

// The zones of the time-zone dialog ("Select Timezone"): every zone name the time-zone database knows, in the
// database's own order, narrowed by the search text (any case, anywhere in the name), the current zone marked.

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class TimezoneListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The search text; empty shows every zone.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // The zone set now; its row is marked.
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, SelectedRole };
    Q_ENUM(Role)

    explicit TimezoneListModel(QObject *parent = nullptr);

    // The zone names of the time-zone database, in its order.
    static const QStringList &databaseZones();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString search() const { return m_search; }
    void setSearch(const QString &search);
    QString current() const { return m_current; }
    void setCurrent(const QString &current);

    // The zone of a row; empty outside the list.
    Q_INVOKABLE QString nameAt(int row) const;
    // The row of a zone; -1 when it is not shown.
    Q_INVOKABLE int rowOf(const QString &name) const { return int(m_shown.indexOf(name)); }

Q_SIGNALS:
    void searchChanged();
    void currentChanged();
    void countChanged();

private:
    void refilter();

    QStringList m_zones;
    QStringList m_shown;
    QString m_search;
    QString m_current;
};

} // namespace zmk
