/*
 * Shows the children of one parent item as a live list and stores a dragged row's new place.
 * Changing the kind or id of the parent, or receiving the scope, runs watch(), which replaces the
 * subscription; its values reach show(), which swaps the rows. moveRow() does not touch the rows
 * itself: it writes to the database, and the new order comes back through the subscription.
 */
#include "sub_task_list_model.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "platform/errors.h"
#include "state/providers.h"
#include "task/myday/day_list_rules.h"
#include "task/qml/day_item_value.h"
#include "task/task_providers.h"

#include <algorithm>

namespace zmk {

int subListHeight(int count, int rowHeight)
{
    // With rows of 56, three rows give 168 and six give 336, while seven would be 392 and are cut
    // to 360.
    return std::clamp(count * rowHeight, 0, 360);
}

ProviderSubscription<AsyncValue<QList<TaskWrapper>>> watchSubItemCount(ProviderContainer &scope, bool isPlanTask,
                                                                       const Uuid &parent,
                                                                       std::function<void(int)> counted)
{
    return scope.listen(
        subTasksProvider({isPlanTask, parent}),
        [counted = std::move(counted)](const AsyncValue<QList<TaskWrapper>> &list) {
            counted(list.hasData() ? int(list.requireValue().size()) : 0);
        },
        true);
}

SubTaskListModel::SubTaskListModel(QObject *parent) : ScopedListModel(parent) {}

SubTaskListModel::~SubTaskListModel()
{
    // Ends the listening while the other members still exist, so that no value can reach show() on
    // a partly destroyed model.
    m_list = {};
}

void SubTaskListModel::setIsPlanTask(bool value)
{
    if (value == m_isPlanTask)
        return;
    m_isPlanTask = value;
    Q_EMIT parentChanged();
    watch();
}

void SubTaskListModel::setParentUuid(const QString &uuid)
{
    if (uuid == m_parentUuid)
        return;
    m_parentUuid = uuid;
    Q_EMIT parentChanged();
    watch();
}

void SubTaskListModel::setParentSeq(double seq)
{
    // The number arrives as a double from QML and is compared after truncation, so 12.7 equals a
    // stored 12 and sends no signal.
    if (qint64(seq) == m_parentSeq)
        return;
    m_parentSeq = qint64(seq);
    Q_EMIT parentChanged();
}

void SubTaskListModel::watch()
{
    // The old subscription goes first; otherwise the former parent's list could still fill the
    // rows after an early return below.
    m_list = {};
    std::optional<Uuid> parent;
    try {
        if (!m_parentUuid.isEmpty())
            parent = Uuid::fromUrlText(m_parentUuid);
    } catch (const Error &) {
    }
    // An id that cannot be read, an empty id and a scope not yet given all end here, and the
    // loading value clears the rows of the former parent.
    if (!scope() || !parent) {
        show(AsyncValue<QList<TaskWrapper>>::loading());
        return;
    }
    m_list = scope()->listen(
        subTasksProvider({m_isPlanTask, *parent}),
        [this](const AsyncValue<QList<TaskWrapper>> &list) { show(list); }, true);
}

void SubTaskListModel::show(const AsyncValue<QList<TaskWrapper>> &list)
{
    // Loading and failing show nothing, as an empty list does.
    const QList<TaskWrapper> items = list.hasData() ? list.requireValue() : QList<TaskWrapper>{};
    // Compared before m_items is replaced. A pure reorder resets the rows but sends no
    // countChanged, so the height bound to it is left alone.
    const bool counted = items.size() != m_items.size();
    beginResetModel();
    m_items = items;
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
}

QVariant SubTaskListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const TaskWrapper &item = m_items[index.row()];
    switch (role) {
    case ItemRole:
        return DayItemValue::wrap(item);
    case UuidRole:
        return item.uuid().toUrlText();
    default:
        return {};
    }
}

QHash<int, QByteArray> SubTaskListModel::roleNames() const
{
    return {{ItemRole, "item"}, {UuidRole, "uuid"}};
}

void SubTaskListModel::moveRow(int from, int to)
{
    if (!scope())
        return;
    db::AppDatabase &database = *scope()->read(appDatabaseProvider);
    const std::optional<QString> zone = scope()->read(settingsProvider).timezone;
    // A copy: the write hands the watched list its new value, which replaces m_items.
    const QList<TaskWrapper> shown = m_items;
    reorderDayItem(database, shown, from, to, zone, m_parentSeq,
                   [&database](const std::optional<DateTime> &day, const std::optional<QString> &dayZone) {
                       database.taskDao().renumberDay(day, dayZone);
                   });
}

} // namespace zmk
