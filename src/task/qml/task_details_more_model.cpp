/*
 * Joins the editor's current draft with two things from the scope: the shortcut list and the names
 * of known sync devices. refresh() rebuilds the detail rows when the draft, the editor or the
 * scope changes, while a new shortcut list only replaces the cached ids and signals. The kind of
 * editor, stored task or virtual task, decides which properties have content.
 */
#include "task_details_more_model.h"

#include "model/task.h"
#include "service/sync/sync_providers.h"
#include "state/engine_scope.h"
#include "task/shortcuts/shortcut_providers.h"
#include "task/task_edit_state.h"

#include <QQmlEngine>

namespace zmk {

namespace {

const TaskEditState *taskStateOf(const EntityEditModel *editor)
{
    // Null covers three cases at once: no editor, an editor already destroyed (m_editor is a
    // QPointer) and an editor of another kind. Callers therefore need a single test.
    return editor ? dynamic_cast<const TaskEditState *>(&editor->editState()) : nullptr;
}

const PTaskEditState *pTaskStateOf(const EntityEditModel *editor)
{
    return editor ? dynamic_cast<const PTaskEditState *>(&editor->editState()) : nullptr;
}

std::optional<DateTime> localTime(const std::optional<DateTime> &time)
{
    return time ? std::optional<DateTime>(time->toLocal()) : std::nullopt;
}

} // namespace

QList<DetailRow> taskDetailsRows(const Task &task, const QList<SyncDevice> &devices)
{
    // A clipping's "More" has the same rows: the two times in plain form, then the sync rows.
    return clippingDetailsRows(localTime(task.updatedAt), localTime(task.createdAt), syncInfoOf(task.sync), devices);
}

TaskDetailsMoreModel::TaskDetailsMoreModel(QObject *parent) : QObject(parent) {}

TaskDetailsMoreModel::~TaskDetailsMoreModel()
{
    m_shortcuts = {};
}

void TaskDetailsMoreModel::componentComplete()
{
    // A scope given earlier through attach() is kept; the engine's scope is only the fallback.
    if (!m_scope) {
        if (ProviderContainer *scope = engineScope(qmlEngine(this)))
            attach(*scope);
    }
}

void TaskDetailsMoreModel::attach(ProviderContainer &scope)
{
    m_scope = &scope;
    m_shortcuts = m_scope->listen(
        taskShortcutsProvider,
        [this](const QList<Task> &tasks) {
            // The list is received whole each time, so the ids are rebuilt rather than patched.
            // Tasks without a uuid cannot be matched to the draft and are left out.
            m_shortcutIds.clear();
            for (const Task &task : tasks) {
                if (task.uuid)
                    m_shortcutIds << *task.uuid;
            }
            Q_EMIT changed();
        },
        true);
    // An editor set before the scope had its rows built without device names, so they are built
    // again now.
    refresh();
}

void TaskDetailsMoreModel::setEditor(EntityEditModel *editor)
{
    if (editor == m_editor)
        return;
    // Without this the former editor's draft changes would keep calling refresh(). The default
    // connection of the first call is harmless to disconnect.
    disconnect(m_draftChanges);
    m_editor = editor;
    if (m_editor)
        m_draftChanges = connect(m_editor, &EntityEditModel::editStateChanged, this, &TaskDetailsMoreModel::refresh);
    Q_EMIT editorChanged();
    refresh();
}

bool TaskDetailsMoreModel::showPreset() const
{
    const TaskEditState *state = taskStateOf(m_editor);
    // A copy is not yet a stored task, so its page offers no switch even if the draft carries a
    // uuid.
    return state && state->draft().uuid && !state->isCopyMode();
}

bool TaskDetailsMoreModel::preset() const
{
    const TaskEditState *state = taskStateOf(m_editor);
    return state && state->draft().uuid && m_shortcutIds.contains(*state->draft().uuid);
}

QString TaskDetailsMoreModel::whichDay() const
{
    const PTaskEditState *state = pTaskStateOf(m_editor);
    return state ? state->draft().whichDay.date().toText() : QString();
}

void TaskDetailsMoreModel::setPreset(bool on)
{
    const TaskEditState *state = taskStateOf(m_editor);
    // Comparing with preset() keeps a repeated click from adding a shortcut twice or removing one
    // that is not there. The cached ids are not changed here; they follow when the provider's
    // listener runs.
    if (!m_scope || !state || !state->draft().uuid || on == preset())
        return;
    TaskShortcutsListNotifier &shortcuts = *m_scope->notifier(taskShortcutsProvider);
    if (on)
        shortcuts.add(*state->draft().uuid);
    else
        shortcuts.remove(*state->draft().uuid);
}

void TaskDetailsMoreModel::refresh()
{
    const TaskEditState *state = taskStateOf(m_editor);
    // The last modifier is named by the sync account's devices this device knows; an unknown one shows its id.
    QList<SyncDevice> devices;
    if (m_scope)
        for (const sync::Client &client : knownSyncDevices(*m_scope))
            devices.append(SyncDevice{client.clientId, client.name});
    m_rows.setRows(state ? taskDetailsRows(state->draft(), devices) : QList<DetailRow>{});
    Q_EMIT changed();
}

} // namespace zmk
