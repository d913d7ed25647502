#pragma once

// A task store stand-in that writes every operation a day item control starts as one line of text, for the
// C++ and the Qt Quick tests of the rows and the panel.

#include "model/date_helpers.h"
#include "plan/plan.h"
#include "plan/task_wrapper.h"
#include "task/task_actions.h"

#include <QStringList>

namespace zmk::test {

class RecordingTaskActions final : public TaskActions
{
public:
    void toggleTaskDone(const TaskWrapper &item) override { add("toggleTaskDone", item.uuid()); }
    void deleteTask(DayItemKind kind, const Uuid &uuid) override { add("deleteTask " + enumName(kind), uuid); }
    void flagPTask(const Uuid &uuid) override { add("flagPTask", uuid); }
    void restoreTask(DayItemKind kind, const Uuid &uuid) override { add("restoreTask " + enumName(kind), uuid); }
    void deleteTaskForever(const Uuid &uuid) override { add("deleteTaskForever", uuid); }
    void moveTaskToDate(const TaskWrapper &item, const DateTime &date) override
    {
        add("moveTaskToDate " + formatLocalDate(date), item.uuid());
    }
    void materializePTask(const PTask &pTask, const Plan &plan) override
    {
        add("materializePTask plan " + plan.uuid.toUrlText(), *pTask.uuid);
    }
    void copyTask(const Uuid &uuid) override { add("copyTask", uuid); }

    // "operation [argument] <uuid as URL text>", in call order.
    QStringList calls;

private:
    void add(const QString &what, const Uuid &uuid) { calls << what + QLatin1Char(' ') + uuid.toUrlText(); }
};

} // namespace zmk::test
