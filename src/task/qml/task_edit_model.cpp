#include "task_edit_model.h"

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

} // namespace zmk
