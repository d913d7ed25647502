#pragma once

#include "model/task.h"
#include "model/uuid.h"
#include "task/countdown/synced_key_marker.h"

#include <QList>
#include <QQueue>
#include <functional>
#include <optional>

namespace zmk {

class PreferencesStore;

// Looks a stored task up by uuid, with its order number; none when it is not stored (deleted for good).
// The task store implements it.
class TaskFinder
{
public:
    virtual ~TaskFinder() = default;
    virtual std::optional<Task> findTaskByUuid(const Uuid &taskUuid) = 0;
};

// The tasks the user keeps as templates for new ones ("As preset task"): a list of task uuids in URL
// text, in the order they were added, under the synced key "zmkTaskShortcuts", with a cache of the tasks.
// Every write marks the key changed for sync. Shortcuts whose tasks are gone are dropped from the store
// the next time the tasks are loaded.
class TaskShortcutRepository
{
public:
    TaskShortcutRepository(PreferencesStore &store, TaskFinder &tasks, SyncedKeySetup setup = {});

    // The stored uuids (an absent key: none). An entry that is not a uuid is skipped and reported; the
    // next write leaves it out.
    QList<Uuid> loadShortcuts() const;
    // Writes the uuids, then marks the key changed.
    void saveShortcuts(const QList<Uuid> &shortcuts);
    // Appends the task unless it is already a shortcut (then nothing is written), and its stored task to
    // the cache when there is one.
    void addShortcut(const Uuid &taskUuid);
    // Removes every entry of the task and writes the list (also when there was none), and drops the task
    // from the cache.
    void removeShortcut(const Uuid &taskUuid);
    // The cached shortcut tasks, loaded first when there is no cache.
    QList<Task> shortcutTasks();
    // The stored shortcuts' tasks in stored order; a shortcut whose task is gone is removed.
    QList<Task> loadTasks();
    // A shortcut's task for use; none, and the shortcut removed, when the task is gone.
    std::optional<Task> findShortcutTask(const Uuid &taskUuid);
    // Drops the cache (after sync wrote the key).
    void clearCache() { m_cache.reset(); }
    bool hasCache() const { return m_cache.has_value(); }

private:
    PreferencesStore &m_store;
    TaskFinder &m_tasks;
    SyncedKeySetup m_setup;
    std::optional<QList<Task>> m_cache;
};

// The logic of the shortcuts' asynchronous notifier: its value is built from the repository's cached
// tasks, and each change goes through the repository and then asks for a rebuild. Changes are applied
// one after the other, in the order they were asked for.
class TaskShortcutsNotifier
{
public:
    // `rebuild` invalidates the notifier's provider, which builds its value again.
    TaskShortcutsNotifier(TaskShortcutRepository &repository, std::function<void()> rebuild);

    QList<Task> build() { return m_repository.shortcutTasks(); }
    void add(const Uuid &taskUuid);
    void remove(const Uuid &taskUuid);

private:
    void apply(std::function<void()> change);

    TaskShortcutRepository &m_repository;
    std::function<void()> m_rebuild;
    QQueue<std::function<void()>> m_waiting;
    bool m_applying = false;
};

} // namespace zmk
