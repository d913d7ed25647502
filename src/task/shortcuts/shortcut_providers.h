#pragma once

// The providers of the task shortcuts ("As preset task"): the repository over the scope's preferences store and
// database, and the list of shortcut tasks that the task pages and the new item sheet watch. Both are kept while
// the scope lives. The list is built again after each add and remove of its notifier and after sync applied a
// change of the stored list (the application root clears the repository's cache and invalidates the list).

#include "model/task.h"
#include "platform/reactive/provider.h"
#include "task/shortcuts/task_shortcuts.h"

#include <QList>
#include <memory>

namespace zmk {

// The shortcut repository on the scope's preferences store, finding tasks in the scope's database (through the
// task store); the key is marked changed for sync. Kept.
extern const Provider<std::shared_ptr<TaskShortcutRepository>> taskShortcutRepositoryProvider;

// The list's notifier: its value is the repository's cached shortcut tasks; `add` and `remove` change the stored
// list through TaskShortcutsNotifier, which builds the list again.
class TaskShortcutsListNotifier final : public Notifier<QList<Task>>
{
public:
    QList<Task> build() override;
    void add(const Uuid &taskUuid);
    void remove(const Uuid &taskUuid);

private:
    std::shared_ptr<TaskShortcutRepository> m_repository;
    std::unique_ptr<TaskShortcutsNotifier> m_logic;
};

// The shortcut tasks, in the order they were added. Kept.
extern const NotifierProvider<TaskShortcutsListNotifier> taskShortcutsProvider;

// After sync applied a change of the synced preferences: the repository forgets its cache and the list is built
// again from the store.
void reloadTaskShortcuts(ProviderContainer &scope);

} // namespace zmk
