#include "task_edit_model.h"

#include "platform/errors.h"
#include "platform/reactive/provider.h"
#include "state/providers.h"
#include "task/store/task_store.h"

namespace zmk {

TaskEditModel::TaskEditModel(Task task, bool isCopy, QObject *parent)
    : EntityEditModel(std::make_unique<TaskEditState>(std::move(task), isCopy), parent)
{
    connect(this, &EntityEditModel::editStateChanged, this, &TaskEditModel::draftChanged);
}

double TaskEditModel::timeTakenMs() const
{
    const std::optional<StyleModel> &style = state().draft().style;
    if (!style || !style->timeTaken)
        return -1;
    return double(style->timeTaken->count()) / 1000.0;
}

QCoro::Task<void> TaskEditModel::saveRecord()
{
    if (!state().isCopyMode()) {
        co_await EntityEditModel::saveRecord();
        co_return;
    }
    if (!m_scope)
        throw StateError(QStringLiteral("The task editor has no database"));
    TaskStore(*m_scope->read(appDatabaseProvider)).duplicateTask(state());
}

} // namespace zmk
