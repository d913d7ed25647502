#pragma once

#include "task/store/task_store.h"
#include "task/task_actions.h"

#include <QObject>
#include <QString>
#include <functional>

namespace zmk {

// The day item controls' actions over the task store. Each call returns at once and runs its operation on
// the event loop; a failure goes to the report (the caller shows it), never back to the control. Operations
// not yet run when this object goes are dropped.
class StoreTaskActions final : public QObject, public TaskActions
{
public:
    using FailureReport = std::function<void(const QString &message)>;

    // `store` must outlive this object.
    StoreTaskActions(TaskStore &store, FailureReport report) : m_store(store), m_report(std::move(report)) {}

    void toggleTaskDone(const TaskWrapper &item) override;
    void deleteTask(DayItemKind kind, const Uuid &uuid) override;
    void flagPTask(const Uuid &uuid) override;
    void restoreTask(DayItemKind kind, const Uuid &uuid) override;
    void deleteTaskForever(const Uuid &uuid) override;
    void moveTaskToDate(const TaskWrapper &item, const DateTime &date) override;
    void materializePTask(const PTask &pTask, const Plan &plan) override;
    void copyTask(const Uuid &uuid) override;

private:
    void later(std::function<void(TaskStore &)> operation);

    TaskStore &m_store;
    FailureReport m_report;
};

} // namespace zmk
