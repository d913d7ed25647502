#pragma once

// Table managers: immutable query descriptions over one table whose conditions are built column by
// column, without SQL text, and that yield row records. The program loads one task by its uuid
// through them (with its order row); every other read and write goes through the data-access
// objects.

#include "database/app_database.h"
#include "database/query.h"
#include "database/row_mapping.h"
#include "platform/errors.h"

#include <optional>
#include <utility>

namespace zmk::db {

// Conditions on one column of a table, comparing the column's stored form: a Uuid as its 16 bytes,
// an enumeration as its name.
template<typename T> class ColumnFilter
{
public:
    ColumnFilter(const TableDecl &table, const QString &column) : m_column(table.column(column))
    {
        if (!m_column)
            throw ArgumentError(QStringLiteral("No column %1 in %2").arg(column, table.name));
    }

    Where equals(const T &value) const { return Where::equals(m_column->name, fieldToStored(*m_column, value)); }

private:
    const ColumnDecl *m_column;
};

// The column conditions of the tasks that the program uses.
struct IndependentTasksFilters
{
    ColumnFilter<Uuid> uuid{independentTasksTable(), QStringLiteral("uuid")};
};

// The column conditions of the order rows that the program uses.
struct GlobalOrdersFilters
{
    ColumnFilter<OrderEntityType> entityType{globalOrdersTable(), QStringLiteral("entity_type")};
    ColumnFilter<Uuid> entityUuid{globalOrdersTable(), QStringLiteral("entity_uuid")};
};

// A selection of rows of one table. Every operation yields a new manager and leaves this one as it
// was.
template<typename Row, typename Filters> class TableManager
{
public:
    explicit TableManager(AppDatabase &db) : m_db(&db) {}

    // This manager's condition and the one `build` makes from the table's column conditions.
    template<typename F> TableManager filtered(F &&build) const
    {
        TableManager next = *this;
        next.m_where = m_where && std::forward<F>(build)(Filters{});
        return next;
    }

    const Where &condition() const { return m_where; }

    // The one row that the condition selects, or none. The conditions in use name a key, so two rows
    // would be a broken table: StateError "More than one row matches in <table>".
    std::optional<Row> findOne() const;

private:
    AppDatabase *m_db;
    Where m_where;
};

template<typename Row, typename Filters> std::optional<Row> TableManager<Row, Filters>::findOne() const
{
    const QList<Row> rows = m_db->selectRows<Row>(m_where);
    if (rows.size() > 1)
        throw StateError(QStringLiteral("More than one row matches in %1").arg(TableOf<Row>::table().name));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

using IndependentTasksTableManager = TableManager<IndependentTask, IndependentTasksFilters>;
using GlobalOrdersTableManager = TableManager<GlobalOrder, GlobalOrdersFilters>;

// The managers of the task data-access object; each call gives a new, unfiltered manager.
class TaskDaoManagers
{
public:
    explicit TaskDaoManagers(AppDatabase &db) : m_db(&db) {}

    IndependentTasksTableManager independentTasks() const { return IndependentTasksTableManager(*m_db); }
    GlobalOrdersTableManager globalOrders() const { return GlobalOrdersTableManager(*m_db); }

private:
    AppDatabase *m_db;
};

} // namespace zmk::db
