#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <map>

namespace zmk::sql {

enum class UpdateKind { Insert, Update, Delete };

// A change of one table: (SQL table name, kind).
struct TableUpdate
{
    QString table;
    UpdateKind kind = UpdateKind::Update;

    friend bool operator==(const TableUpdate &a, const TableUpdate &b)
    {
        return a.kind == b.kind && a.table == b.table;
    }
};

inline size_t qHash(const TableUpdate &u, size_t seed = 0)
{
    return ::qHash(u.table, seed) ^ (size_t(u.kind) * 0x9e3779b97f4a7c15ULL);
}

using TableUpdates = QSet<TableUpdate>;

// Told of the transaction levels of a connection: a level is the outermost transaction (depth
// 1) or a savepoint inside it.
class TransactionListener
{
public:
    virtual ~TransactionListener() = default;
    // A level was opened; `depth` is its depth.
    virtual void transactionBegan(int depth) = 0;
    // The level at `depth` was committed (depth 1: the whole transaction is in the file).
    virtual void transactionCommitted(int depth) = 0;
    // The level at `depth` was rolled back.
    virtual void transactionRolledBack(int depth) = 0;
};

// Collects the table updates that writes report and hands them to the watchers of the tables.
// Outside a transaction an update is delivered at once. Inside one it waits for the commit of the
// outermost level and is delivered once with everything else of that transaction; the updates of
// a level that is rolled back (a savepoint or the whole transaction) are dropped.
//
// Before delivery the set is widened by `widen` (the propagation rules of the schema). A watcher
// reads a set of tables and is called once per delivery that names one of them. Delivery is
// synchronous; updates reported while watchers run (a watcher's listener wrote) are delivered
// right after, in order.
class TableUpdateHub : public TransactionListener
{
public:
    using Widen = std::function<TableUpdates(const TableUpdates &)>;
    using Watcher = std::function<void(const TableUpdates &)>;

    explicit TableUpdateHub(Widen widen = {}) : m_widen(std::move(widen)) {}

    void announce(const TableUpdates &updates);
    void announce(const TableUpdate &update);

    // Registers a watcher of `tables`; returns the id that removes it.
    int addWatcher(QSet<QString> tables, Watcher watcher);
    void removeWatcher(int id);
    int watcherCount() const { return int(m_watchers.size()); }

    void transactionBegan(int depth) override;
    void transactionCommitted(int depth) override;
    void transactionRolledBack(int depth) override;

private:
    void deliver(const TableUpdates &updates);
    // Forgets the last update added to the open level: the levels have changed.
    void forgetLastAdded() { m_lastAddedDepth = 0; }

    struct Entry
    {
        QSet<QString> tables;
        Watcher watcher;
    };

    Widen m_widen;
    // The updates of each open level, outermost first.
    QList<TableUpdates> m_levels;
    // The update last added to the innermost level, at depth m_lastAddedDepth (0: none). A bulk write reports
    // the same update row after row; it is in the set already and need not be hashed again.
    TableUpdate m_lastAdded;
    qsizetype m_lastAddedDepth = 0;
    std::map<int, Entry> m_watchers;
    int m_nextId = 1;
    bool m_delivering = false;
    QList<TableUpdates> m_queue;
};

} // namespace zmk::sql
