#pragma once

// The "Sub Tasks" section of the task pages (SubTaskList.qml): the live direct children of a stored task or of a
// plan's virtual task (subTasksProvider), by their order rows, as rows of TaskListRow. Nothing is shown while the
// list loads, after it failed, or when it is empty. A dragged child is stored in its new place with
// reorderDayItem, the parent's number as the lower bound; the day is renumbered when no gap is left.

#include "platform/reactive/async_value.h"
#include "plan/task_wrapper.h"
#include "ui/controls/provider_list_model.h"

#include <QtQml/qqmlregistration.h>
#include <functional>

namespace zmk {

// The height of the list of `count` rows of `rowHeight`: their sum, at most 360 (longer lists scroll).
int subListHeight(int count, int rowHeight);

// Tells `counted` the number of the item's listed children (subTasksProvider; 0 while loading or failed), now and
// after every change, for as long as the subscription lives.
ProviderSubscription<AsyncValue<QList<TaskWrapper>>> watchSubItemCount(ProviderContainer &scope, bool isPlanTask,
                                                                       const Uuid &parent,
                                                                       std::function<void(int)> counted);

class SubTaskListModel : public ScopedListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The parent is a plan's virtual task (its children are virtual tasks) or a stored task.
    Q_PROPERTY(bool isPlanTask READ isPlanTask WRITE setIsPlanTask NOTIFY parentChanged)
    // The parent's id as URL text.
    Q_PROPERTY(QString parentUuid READ parentUuid WRITE setParentUuid NOTIFY parentChanged)
    // The parent's order number: the lower bound of the children's new numbers.
    Q_PROPERTY(double parentSeq READ parentSeq WRITE setParentSeq NOTIFY parentChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // 56 per row, at most 360.
    Q_PROPERTY(int listHeight READ listHeight NOTIFY countChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, UuidRole };

    explicit SubTaskListModel(QObject *parent = nullptr);
    ~SubTaskListModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isPlanTask() const { return m_isPlanTask; }
    void setIsPlanTask(bool value);
    QString parentUuid() const { return m_parentUuid; }
    void setParentUuid(const QString &uuid);
    double parentSeq() const { return double(m_parentSeq); }
    void setParentSeq(double seq);
    int count() const { return int(m_items.size()); }
    int listHeight() const { return subListHeight(count(), 56); }

    // Stores the child at `from` in the place `to` of the list as shown.
    Q_INVOKABLE void moveRow(int from, int to);

Q_SIGNALS:
    void parentChanged();
    void countChanged();

protected:
    void subscribe(ProviderContainer &scope) override { watch(); }
    int rows() const override { return int(m_items.size()); }

private:
    void watch();
    void show(const AsyncValue<QList<TaskWrapper>> &list);

    bool m_isPlanTask = false;
    QString m_parentUuid;
    qint64 m_parentSeq = 0;
    QList<TaskWrapper> m_items;
    ProviderSubscription<AsyncValue<QList<TaskWrapper>>> m_list;
};

} // namespace zmk
