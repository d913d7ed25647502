/*
 * Implements the column and key lookups of a table object and the widening of reported table
 * changes. A TableInfo holds two pointers and an optional alias, and its answers come from the
 * TableDecl it points to. widenTableUpdates works apart from those objects, applying a fixed list
 * of rules until nothing new turns up.
 */
#include "database/tables.h"

namespace zmk::db {

using sql::TableUpdate;
using sql::TableUpdates;
using sql::UpdateKind;

namespace {

struct PropagationRule
{
    TableUpdate when;
    TableUpdate alsoReport;
};

const QList<PropagationRule> &propagationRules()
{
    static const QList<PropagationRule> rules{
        {{QStringLiteral("plan_packages"), UpdateKind::Delete},
         {QStringLiteral("plan_categories"), UpdateKind::Update}},
        {{QStringLiteral("plan_categories"), UpdateKind::Delete}, {QStringLiteral("plan_infos"), UpdateKind::Update}},
        {{QStringLiteral("plan_infos"), UpdateKind::Delete},
         {QStringLiteral("plan_state_in_days"), UpdateKind::Delete}},
        {{QStringLiteral("plan_infos"), UpdateKind::Delete}, {QStringLiteral("potential_tasks"), UpdateKind::Delete}},
        {{QStringLiteral("task_progress_situations"), UpdateKind::Delete},
         {QStringLiteral("task_progress_logs"), UpdateKind::Delete}},
        {{QStringLiteral("clipping_categories"), UpdateKind::Delete},
         {QStringLiteral("clipping_items"), UpdateKind::Update}},
    };
    return rules;
}

} // namespace

TableUpdates widenTableUpdates(const TableUpdates &updates)
{
    // A worklist: updates brought in by a rule are matched against the rules themselves, and the
    // check against `result` ends the loop even if rules form a cycle. A delete of plan_infos ends
    // as three entries, itself and the deletes of plan_state_in_days and potential_tasks.
    QList<TableUpdate> pending(updates.cbegin(), updates.cend());
    TableUpdates result;
    while (!pending.isEmpty()) {
        const TableUpdate update = pending.takeLast();
        result.insert(update);
        for (const PropagationRule &rule : propagationRules())
            if (rule.when == update && !result.contains(rule.alsoReport))
                pending.append(rule.alsoReport);
    }
    return result;
}

// Keeps the address of `decl`, which must outlive this object and its copies.
TableInfo::TableInfo(AppDatabase *db, const TableDecl &decl, std::optional<QString> alias)
    : m_db(db), m_decl(&decl), m_alias(std::move(alias))
{}

const QHash<QString, const ColumnDecl *> &TableInfo::columnMap() const
{
    // Keyed by the address of the declaration, so `m_decl` must be one that allTables() lists; an
    // equal copy would not be found.
    static const QHash<const TableDecl *, QHash<QString, const ColumnDecl *>> maps = [] {
        QHash<const TableDecl *, QHash<QString, const ColumnDecl *>> out;
        for (const TableDecl *t : allTables())
            for (const ColumnDecl &c : t->columns)
                out[t].insert(c.name, &c);
        return out;
    }();
    return *maps.constFind(m_decl);
}

QSet<QString> TableInfo::primaryKey() const
{
    // A declared key wins; without one the first auto-increment column stands in, and a table with
    // neither gives an empty set.
    if (!m_decl->primaryKey.isEmpty())
        return QSet<QString>(m_decl->primaryKey.cbegin(), m_decl->primaryKey.cend());
    for (const ColumnDecl &c : m_decl->columns)
        if (c.autoIncrement)
            return {c.name};
    return {};
}

QList<QSet<QString>> TableInfo::uniqueKeys() const
{
    QList<QSet<QString>> keys;
    for (const QStringList &key : m_decl->uniqueKeys)
        keys << QSet<QString>(key.cbegin(), key.cend());
    return keys;
}

QString TableInfo::selectColumns() const
{
    // The aliased name is part of each output name, so that same-named columns of joined tables
    // stay apart.
    QStringList parts;
    const QString table = quoteIdentifier(aliasedName());
    for (const ColumnDecl &c : m_decl->columns)
        parts << table + QLatin1Char('.') + quoteIdentifier(c.name) + QStringLiteral(" AS ") +
                     quoteIdentifier(columnKey(aliasedName(), c.name));
    return parts.join(QStringLiteral(", "));
}

} // namespace zmk::db
