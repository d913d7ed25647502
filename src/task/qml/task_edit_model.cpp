#include "task_edit_model.h"

namespace zmk {

TaskEditModel::TaskEditModel(Task task, bool isCopy, QObject *parent)
    : QObject(parent), m_state(std::move(task), isCopy)
{
    m_listener = m_state.addListener([this](const Task &) { Q_EMIT draftChanged(); });
}

TaskEditModel::~TaskEditModel()
{
    m_state.removeListener(m_listener);
}

double TaskEditModel::timeTakenMs() const
{
    const std::optional<StyleModel> &style = m_state.draft().style;
    if (!style || !style->timeTaken)
        return -1;
    return double(style->timeTaken->count()) / 1000.0;
}

} // namespace zmk
