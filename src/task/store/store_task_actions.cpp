/*
 * Defers the task store's operations to the event loop, so a control that triggers one has
 * finished its own handling before the store changes. The public methods copy their arguments into
 * a closure and hand it to later(), which queues it and turns an exception into a message for the
 * report. Results of the store's calls, such as the uuid of a copy, are dropped.
 */
#include "task/store/store_task_actions.h"

#include "platform/stream.h"

namespace zmk {

void StoreTaskActions::later(std::function<void(TaskStore &)> operation)
{
    QMetaObject::invokeMethod(
        this,
        [this, operation = std::move(operation)] {
            // The caller has long returned when this runs, so the exception has to be caught here
            // and not around later().
            try {
                operation(m_store);
            } catch (const std::exception &) {
                if (m_report)
                    m_report(describeError(std::current_exception()));
            }
        },
        Qt::QueuedConnection);
}

void StoreTaskActions::toggleTaskDone(const TaskWrapper &item)
{
    later([item](TaskStore &store) { store.toggleTaskDone(item); });
}

void StoreTaskActions::deleteTask(DayItemKind kind, const Uuid &uuid)
{
    later([kind, uuid](TaskStore &store) { store.deleteTask(kind, uuid); });
}

void StoreTaskActions::flagPTask(const Uuid &uuid)
{
    later([uuid](TaskStore &store) { store.flagPTask(uuid); });
}

void StoreTaskActions::restoreTask(DayItemKind kind, const Uuid &uuid)
{
    later([kind, uuid](TaskStore &store) { store.restoreTask(kind, uuid); });
}

void StoreTaskActions::deleteTaskForever(const Uuid &uuid)
{
    later([uuid](TaskStore &store) { store.deleteTaskForever(uuid); });
}

void StoreTaskActions::moveTaskToDate(const TaskWrapper &item, const DateTime &date)
{
    later([item, date](TaskStore &store) { store.moveItemToDate(item, date); });
}

void StoreTaskActions::materializePTask(const PTask &pTask, const Plan &plan)
{
    later([pTask, plan](TaskStore &store) { store.materializePTask(pTask, plan); });
}

void StoreTaskActions::copyTask(const Uuid &uuid)
{
    later([uuid](TaskStore &store) { store.copyTask(uuid); });
}

} // namespace zmk
