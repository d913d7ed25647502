#pragma once

// The table objects of the database (one per table, optionally under an alias) and the rules by
// which a change of one table also wakes the watchers of the tables that depend on it.

#include "database/integrity.h"
#include "database/row_mapping.h"
#include "platform/sql/table_updates.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

namespace zmk::db {

class AppDatabase;

// One table of a database, under its own name or an alias ("excluded" in the update part of an
// upsert, a join alias). Copies are cheap and share the column map.
class TableInfo
{
public:
    TableInfo(AppDatabase *db, const TableDecl &decl, std::optional<QString> alias = std::nullopt);

    AppDatabase *database() const { return m_db; }
    const TableDecl &decl() const { return *m_decl; }
    const QString &sqlName() const { return m_decl->name; }
    const std::optional<QString> &alias() const { return m_alias; }
    // The alias when one is set, else the SQL name.
    const QString &aliasedName() const { return m_alias ? *m_alias : m_decl->name; }

    const QList<ColumnDecl> &columns() const { return m_decl->columns; }
    // Column name → column, built once per table and kept.
    const QHash<QString, const ColumnDecl *> &columnMap() const;
    QSet<QString> primaryKey() const;
    QList<QSet<QString>> uniqueKeys() const;

    // The select list of this table in a joined query: each column as "aliased.column".
    QString selectColumns() const;

    // Same table under the same aliased name.
    friend bool operator==(const TableInfo &a, const TableInfo &b)
    {
        return a.m_decl == b.m_decl && a.aliasedName() == b.aliasedName();
    }
    friend size_t qHash(const TableInfo &t, size_t seed = 0)
    {
        return qHash(t.aliasedName(), seed) ^ qHash(t.sqlName(), seed + 1);
    }

private:
    AppDatabase *m_db;
    const TableDecl *m_decl;
    std::optional<QString> m_alias;
};

// The table object of the row record `Row`.
template<typename Row> class Table : public TableInfo
{
public:
    using RowType = Row;
    using Companion = typename TableOf<Row>::CompanionType;

    explicit Table(AppDatabase *db, std::optional<QString> alias = std::nullopt)
        : TableInfo(db, TableOf<Row>::table(), std::move(alias))
    {}

    Table withAlias(const QString &alias) const { return Table(database(), alias); }

    // The row record of a result row; with a prefix its columns are read as "prefix.column".
    Row map(const sql::SqlRow &row, const QString &prefix = {}) const { return readRow<Row>(row, prefix); }
    // This table's record in a joined result row (under the aliased name), none when the join
    // matched no row.
    std::optional<Row> mapJoined(const sql::SqlRow &row) const { return readJoinedRow<Row>(row, aliasedName()); }
    // The mapping as a function value, for mapping a list of rows in one pass.
    std::function<Row(const sql::SqlRow &)> mapper() const
    {
        return [](const sql::SqlRow &row) { return readRow<Row>(row); };
    }

    QList<ValueFailure> verifyValues(const Companion &values, bool inserting = false) const
    {
        return db::verifyValues(values, inserting);
    }
    QList<ValueFailure> verifyValues(const Row &row, bool inserting = false) const
    {
        return db::verifyValues(row, inserting);
    }
};

// Widens reported updates by the schema's propagation rules: a delete of a referenced table also
// reports the tables whose rows its ON DELETE clauses would change. Rules do not chain across
// kinds (a pack delete reports a category update, which matches no rule).
sql::TableUpdates widenTableUpdates(const sql::TableUpdates &updates);

} // namespace zmk::db
