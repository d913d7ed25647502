/*
 * Keeps a list of task uuids in the preferences store and resolves it to tasks through a
 * TaskFinder. An addition or removal reads the stored list afresh, writes it back whole and then
 * adjusts the in-memory cache, so the cache can be dropped without losing a shortcut. Look-ups
 * prune uuids whose task is no longer found. The notifier sends its changes through a queue and
 * calls the rebuild function after each one.
 */
#include "task/shortcuts/task_shortcuts.h"

#include "platform/logger.h"
#include "platform/preferences.h"

namespace zmk {

TaskShortcutRepository::TaskShortcutRepository(PreferencesStore &store, TaskFinder &tasks, SyncedKeySetup setup)
    : m_store(store), m_tasks(tasks), m_setup(setup)
{}

QList<Uuid> TaskShortcutRepository::loadShortcuts() const
{
    const QStringList texts = m_store.getStringList(taskShortcutsKey).value_or(QStringList());
    QList<Uuid> out;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        try {
            out << Uuid::fromUrlText(texts[i]);
        } catch (const std::exception &e) {
            if (m_setup.logger)
                m_setup.logger->warning(QStringLiteral("Skipped an unreadable task shortcut (entry %1 of %2): %3")
                                            .arg(i + 1)
                                            .arg(texts.size())
                                            .arg(QString::fromUtf8(e.what())),
                                        QStringLiteral("shortcuts"));
        }
    }
    return out;
}

void TaskShortcutRepository::saveShortcuts(const QList<Uuid> &shortcuts)
{
    QStringList texts;
    for (const Uuid &id : shortcuts)
        texts << id.toUrlText();
    m_store.setStringList(taskShortcutsKey, texts);
    if (m_setup.synced)
        m_setup.synced->markChanged(taskShortcutsKey);
}

void TaskShortcutRepository::addShortcut(const Uuid &taskUuid)
{
    QList<Uuid> shortcuts = loadShortcuts();
    if (shortcuts.contains(taskUuid))
        return;
    shortcuts << taskUuid;
    saveShortcuts(shortcuts);
    // Without a cache there is nothing to keep in step: the next read loads every shortcut, this one too.
    // (A cache made of this task alone would hide the others until the next load.)
    if (!m_cache)
        return;
    // A task that is not found stays in the stored list but out of the cache; the next loadTasks
    // removes it.
    if (const std::optional<Task> task = m_tasks.findTaskByUuid(taskUuid))
        *m_cache << *task;
}

void TaskShortcutRepository::removeShortcut(const Uuid &taskUuid)
{
    QList<Uuid> shortcuts = loadShortcuts();
    shortcuts.removeAll(taskUuid);
    saveShortcuts(shortcuts);
    if (m_cache)
        m_cache->removeIf([&](const Task &t) { return t.uuid == taskUuid; });
}

QList<Task> TaskShortcutRepository::shortcutTasks()
{
    if (!m_cache)
        m_cache = loadTasks();
    return *m_cache;
}

QList<Task> TaskShortcutRepository::loadTasks()
{
    QList<Task> out;
    // The loop walks its own list, so removeShortcut can rewrite the stored one meanwhile. With A,
    // B and C stored and B gone, the store ends as A, C.
    for (const Uuid &id : loadShortcuts()) {
        if (std::optional<Task> task = m_tasks.findTaskByUuid(id))
            out << *task;
        else
            removeShortcut(id);
    }
    return out;
}

std::optional<Task> TaskShortcutRepository::findShortcutTask(const Uuid &taskUuid)
{
    std::optional<Task> task = m_tasks.findTaskByUuid(taskUuid);
    if (!task)
        removeShortcut(taskUuid);
    return task;
}

TaskShortcutsNotifier::TaskShortcutsNotifier(TaskShortcutRepository &repository, std::function<void()> rebuild)
    : m_repository(repository), m_rebuild(std::move(rebuild))
{}

void TaskShortcutsNotifier::add(const Uuid &taskUuid)
{
    // Captured by value, because a change asked for during another one runs after this call has
    // returned.
    apply([this, taskUuid] { m_repository.addShortcut(taskUuid); });
}

void TaskShortcutsNotifier::remove(const Uuid &taskUuid)
{
    apply([this, taskUuid] { m_repository.removeShortcut(taskUuid); });
}

void TaskShortcutsNotifier::apply(std::function<void()> change)
{
    // A change asked for while another is applied (from a listener of the rebuild) waits for it, so that
    // each change reads the list the earlier one wrote.
    m_waiting.enqueue(std::move(change));
    if (m_applying)
        return;
    m_applying = true;
    try {
        while (!m_waiting.isEmpty()) {
            // The change leaves the queue before it runs, so one asked for by it or by the rebuild
            // is queued behind it and picked up by this same loop.
            m_waiting.dequeue()();
            if (m_rebuild)
                m_rebuild();
        }
    } catch (...) {
        // Waiting changes are given up with the failed one. Were the flag left set, later calls
        // would queue their change and return without running it.
        m_waiting.clear();
        m_applying = false;
        throw;
    }
    m_applying = false;
}

} // namespace zmk
