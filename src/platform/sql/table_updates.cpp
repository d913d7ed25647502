/*
 * Gathers reported table changes in one set per open transaction level and passes them to the
 * watchers whose tables they touch. Committing an inner level merges its set into the level around
 * it, and committing the outermost one delivers the result. Delivery runs through a queue, so a
 * nested announcement waits until the current round of watchers has finished.
 */
#include "platform/sql/table_updates.h"

#include <QDebug>
#include <exception>

namespace zmk::sql {

void TableUpdateHub::announce(const TableUpdate &update)
{
    // The common case, many writes to one table in a transaction, costs a comparison each. The table names
    // are mostly those of the schema, one text each: the same text is the same table.
    if (!m_levels.isEmpty()) {
        if (m_lastAddedDepth == m_levels.size() && m_lastAdded.kind == update.kind &&
            ((m_lastAdded.table.constData() == update.table.constData() &&
              m_lastAdded.table.size() == update.table.size()) ||
             m_lastAdded.table == update.table))
            return;
        m_levels.last().insert(update);
        m_lastAdded = update;
        m_lastAddedDepth = m_levels.size();
        return;
    }
    deliver(TableUpdates{update});
}

void TableUpdateHub::announce(const TableUpdates &updates)
{
    if (updates.isEmpty())
        return;
    if (!m_levels.isEmpty()) {
        m_levels.last().unite(updates);
        return;
    }
    deliver(updates);
}

int TableUpdateHub::addWatcher(QSet<QString> tables, Watcher watcher)
{
    // Ids count upwards and the map is sorted by id, so watchers run in the order they were added.
    const int id = m_nextId++;
    m_watchers.emplace(id, Entry{std::move(tables), std::move(watcher)});
    return id;
}

void TableUpdateHub::removeWatcher(int id)
{
    m_watchers.erase(id);
}

void TableUpdateHub::transactionBegan(int depth)
{
    // Without this, an update noted at depth 2 before a rollback would pass for one already held
    // by the next, empty level 2 and be lost.
    forgetLastAdded();
    // Leaves exactly `depth` levels with a fresh innermost one: with three open and depth 2, two
    // are dropped and an empty one is added.
    while (m_levels.size() >= depth)
        m_levels.removeLast();
    while (m_levels.size() < depth)
        m_levels.append(TableUpdates());
}

void TableUpdateHub::transactionCommitted(int depth)
{
    forgetLastAdded();
    if (m_levels.size() < depth)
        return;
    // The level is taken out before delivery, so at depth 1 a watcher that announces finds no open
    // level and its update is queued.
    TableUpdates done = m_levels.takeAt(depth - 1);
    while (m_levels.size() >= depth)
        m_levels.removeLast();
    if (depth > 1)
        m_levels.last().unite(done);
    else
        deliver(done);
}

void TableUpdateHub::transactionRolledBack(int depth)
{
    forgetLastAdded();
    while (m_levels.size() >= depth && !m_levels.isEmpty())
        m_levels.removeLast();
}

void TableUpdateHub::deliver(const TableUpdates &updates)
{
    if (updates.isEmpty())
        return;
    m_queue.append(updates);
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_queue.isEmpty()) {
        const TableUpdates widened = m_widen ? m_widen(m_queue.takeFirst()) : m_queue.takeFirst();
        QSet<QString> tables;
        for (const TableUpdate &u : widened)
            tables.insert(u.table);
        // A watcher may add or remove watchers: walk the ids known now and skip removed ones.
        QList<int> ids;
        // Matched anew for each queued set, so a watcher added during one round can receive the
        // next.
        for (const auto &[id, entry] : m_watchers)
            if (entry.tables.intersects(tables))
                ids << id;
        for (int id : ids) {
            const auto it = m_watchers.find(id);
            if (it == m_watchers.end())
                continue;
            // A copy, because a watcher that removes itself would otherwise destroy the function
            // while it runs.
            const Watcher watcher = it->second.watcher;
            try {
                watcher(widened);
            } catch (const std::exception &e) {
                qWarning("A table watcher failed: %s", e.what());
            } catch (...) {
                qWarning("A table watcher failed");
            }
        }
    }
    m_delivering = false;
}

} // namespace zmk::sql
