/*
 * Connects the editor frame's record actions to the task store. Each action gets its database
 * through database() and, where it needs the stored row, its id through storedUuid(). Both throw
 * inside a coroutine, so the StateError reaches the caller that awaits the action. The copy action
 * makes a second editor on the same scope and waits for its page to close.
 */
#include "task_edit_model.h"

#include "platform/errors.h"
#include "platform/reactive/provider.h"
#include "state/providers.h"
#include "task/store/task_store.h"

#include <QPointer>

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
    // The duration counts microseconds: 90,000,000 for a minute and a half becomes 90,000
    // milliseconds.
    return double(style->timeTaken->count()) / 1000.0;
}

db::AppDatabase &TaskEditModel::database() const
{
    if (!m_scope)
        throw StateError(QStringLiteral("The task editor has no database"));
    return *m_scope->read(appDatabaseProvider);
}

Uuid TaskEditModel::storedUuid() const
{
    if (!state().draft().uuid)
        throw StateError(QStringLiteral("Task id cannot be null when updating"));
    return *state().draft().uuid;
}

QCoro::Task<void> TaskEditModel::saveRecord()
{
    TaskStore store(database());
    if (state().isCopyMode())
        store.duplicateTask(state());
    else
        saveTaskEdits(store, state());
    co_return;
}

QCoro::Task<void> TaskEditModel::deleteRecord()
{
    TaskStore(database()).deleteTask(DayItemKind::task, storedUuid());
    co_return;
}

QCoro::Task<void> TaskEditModel::restoreRecord()
{
    TaskStore(database()).restoreTask(DayItemKind::task, storedUuid());
    co_return;
}

QCoro::Task<void> TaskEditModel::deleteRecordForever()
{
    TaskStore(database()).deleteTaskForever(storedUuid());
    co_return;
}

QCoro::Task<bool> TaskEditModel::copyRecord(ScreenPort &port)
{
    if (!state().canCopy() || !m_scope)
        co_return false;
    const std::unique_ptr<EntityEditState> copyState = state().copyModeState();
    // The copy is a child of this editor and can be destroyed with it while the other page is
    // open, hence the QPointer. Code after the await must not use members of this editor for the
    // same reason.
    QPointer<TaskEditModel> copy = new TaskEditModel(static_cast<TaskEditState &>(*copyState).draft(), true, this);
    copy->attach(*m_scope);
    const QString name = QStringLiteral("taskEdit");
    const QVariantMap parameters{{QStringLiteral("taskPk"), storedUuid().toUrlText()}};
    const QVariant extra = QVariant::fromValue<QObject *>(copy.data());
    const QVariant result = co_await port.pushNamedForResult(name, parameters, extra);
    if (copy)
        copy->deleteLater();
    // Only a real boolean true means saved; a page closed without a result gives an invalid
    // QVariant, which counts as false.
    co_return result.typeId() == QMetaType::Bool && result.toBool();
}

} // namespace zmk
