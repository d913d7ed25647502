#include "database/dao.h"

#include "database/app_database.h"
#include "database/plan_rows.h"
#include "database/record_rows.h"
#include "model/date_helpers.h"

namespace zmk::db {

using sql::SqlValue;
using sql::UpdateKind;

namespace {

QList<Uuid> uuidsOf(const QList<sql::SqlRow> &rows)
{
    QList<Uuid> out;
    out.reserve(rows.size());
    for (const sql::SqlRow &row : rows)
        out << uuidFromStored(row.at(0).toBlob());
    return out;
}

// The uuids of the rows of `table` that `where` selects.
QList<Uuid> selectUuids(AppDatabase &db, const TableDecl &table, const Where &where)
{
    return uuidsOf(db.select(QStringLiteral("SELECT \"uuid\" FROM ") + quoteIdentifier(table.name) +
                                 QStringLiteral(" WHERE ") + where.sql,
                             where.args));
}

// Removes the rows of a task-like table that `roots` selects, every row below them (children
// through parent_id, to any depth; UNION stops at a cycle) and the order rows of all of them.
// Returns how many rows of the table were removed.
int purgeWithSubtree(AppDatabase &db, const TableDecl &table, OrderEntityType entityType, const Where &roots)
{
    const QString name = quoteIdentifier(table.name);
    const QString subtree = QStringLiteral("WITH RECURSIVE subtree(uuid) AS (SELECT \"uuid\" FROM %1 WHERE %2 "
                                           "UNION SELECT child.\"uuid\" FROM %1 AS child JOIN subtree ON "
                                           "child.\"parent_id\" = subtree.uuid) ")
                                .arg(name, roots.sql);
    return db.transaction([&] {
        db.customStatement(subtree + QStringLiteral("DELETE FROM \"global_orders\" WHERE \"entity_type\" = ? AND "
                                                    "\"entity_uuid\" IN (SELECT uuid FROM subtree)"),
                           roots.args + QList<SqlValue>{enumName(entityType)},
                           {{globalOrdersTable().name, UpdateKind::Delete}});
        return db.customStatement(
            subtree + QStringLiteral("DELETE FROM %1 WHERE \"uuid\" IN (SELECT uuid FROM subtree)").arg(name),
            roots.args, {{table.name, UpdateKind::Delete}});
    });
}

// The rows marked deleted whose last change is older than `cutoff`.
Where deletedBefore(qint64 cutoff)
{
    return Where::equals(QStringLiteral("deleted"), true) && Where::less(QStringLiteral("updated_at"), cutoff);
}

} // namespace

RowSelect selectWithOrderRows(const TableInfo &table, OrderEntityType entityType, const Where &where)
{
    const QString &rows = table.sqlName();
    const QString &orders = globalOrdersTable().name;
    const QString sql =
        QStringLiteral("SELECT %1, %2 AS %3 FROM %4 LEFT OUTER JOIN %5 ON %6 = %7 AND %8 = ? WHERE %9 "
                       "ORDER BY %2 ASC, %10 ASC")
            .arg(table.selectColumns(), qualifiedColumn(orders, QStringLiteral("seq")),
                 quoteIdentifier(columnKey(orders, QStringLiteral("seq"))), quoteIdentifier(rows),
                 quoteIdentifier(orders), qualifiedColumn(orders, QStringLiteral("entity_uuid")),
                 qualifiedColumn(rows, QStringLiteral("uuid")), qualifiedColumn(orders, QStringLiteral("entity_type")),
                 where.sql, qualifiedColumn(rows, QStringLiteral("seq")));
    return {sql, QList<SqlValue>{enumName(entityType)} + where.args, {rows, orders}};
}

// --- tasks ---------------------------------------------------------------------------------------

void TaskDao::notifyTasksInserted()
{
    m_db.announceTableUpdates({{independentTasksTable().name, UpdateKind::Insert}});
}

std::optional<TaskRowWithOrder> TaskDao::findWithOrder(const Uuid &uuid) const
{
    const TaskDaoManagers m = managers();
    const std::optional<IndependentTask> row =
        m.independentTasks().filtered([&](const IndependentTasksFilters &f) { return f.uuid.equals(uuid); }).findOne();
    if (!row)
        return std::nullopt;
    const std::optional<GlobalOrder> order =
        m.globalOrders()
            .filtered([&](const GlobalOrdersFilters &f) {
                return f.entityType.equals(OrderEntityType::task) && f.entityUuid.equals(uuid);
            })
            .findOne();
    return TaskRowWithOrder{*row, order ? order->seq : row->seq};
}

void TaskDao::setParentTask(const Uuid &task, const std::optional<Uuid> &parent)
{
    IndependentTasksCompanion values;
    values.parentId = parent;
    m_db.update(asLocalWrite(values), uuidIs(task));
}

qint64 TaskDao::countUnfinishedOfDay(const DateTime &date, const std::optional<QString> &zone)
{
    const Where where = taskDayFilter(date, zone) && Where::equals(QStringLiteral("deleted"), false) &&
                        Where::equals(QStringLiteral("done"), false);
    return m_db.connection()
        .selectValue(QStringLiteral("SELECT count(*) FROM \"independent_tasks\" WHERE ") + where.sql, where.args)
        .toInt64();
}

int TaskDao::purgeTasks(const QList<Uuid> &uuids)
{
    if (uuids.isEmpty())
        return 0;
    return purgeWithSubtree(m_db, independentTasksTable(), OrderEntityType::task, uuidIn(uuids));
}

int TaskDao::purgeDeleted(qint64 cutoff)
{
    return purgeWithSubtree(m_db, independentTasksTable(), OrderEntityType::task, deletedBefore(cutoff));
}

// --- potential tasks -----------------------------------------------------------------------------

QList<PTask> PotentialTaskDao::listForDay(const DateTime &date, const std::optional<QString> &zone)
{
    const RowSelect query = selectWithOrderRows(m_db.potentialTasks(), OrderEntityType::pTask,
                                                taskDayFilter(date, zone, potentialTasksTable().name));
    QList<PTask> out;
    for (const sql::SqlRow &row : m_db.select(query.sql, query.args))
        out << readPotentialTaskWithOrder(row);
    return out;
}

void PotentialTaskDao::deleteForDay(const DateTime &date, const std::optional<QString> &zone)
{
    const Where day = taskDayFilter(date, zone);
    m_db.transaction([&] {
        const QList<Uuid> uuids = selectUuids(m_db, potentialTasksTable(), day);
        if (uuids.isEmpty())
            return;
        m_db.globalOrderDao().deleteForEntities(OrderEntityType::pTask, uuids);
        m_db.deleteWhere<PotentialTask>(uuidIn(uuids));
    });
}

int PotentialTaskDao::purgeDeleted(qint64 cutoff)
{
    return purgeWithSubtree(m_db, potentialTasksTable(), OrderEntityType::pTask, deletedBefore(cutoff));
}

// --- plans ---------------------------------------------------------------------------------------

QList<Plan> PlanDao::listPlans(const std::optional<Uuid> &parent, bool includeDeleted)
{
    Where where = parent && !parent->isZero() ? parentIs(*parent) : Where::isNull(QStringLiteral("parent_id"));
    if (!includeDeleted)
        where = where && Where::equals(QStringLiteral("deleted"), false);
    QList<Plan> out;
    for (const PlanInfo &row : m_db.selectRows<PlanInfo>(where, QStringLiteral("\"seq\" ASC")))
        out << toPlan(row);
    return out;
}

void PlanDao::softDeletePlans(const QList<Uuid> &uuids)
{
    setDeletedWithSubPlans(uuids, true);
}

void PlanDao::setDeletedWithSubPlans(const QList<Uuid> &uuids, bool deleted)
{
    if (uuids.isEmpty())
        return;
    m_db.transaction([&] {
        PlanInfosCompanion values;
        values.deleted = deleted;
        m_db.update(asLocalWrite(values), uuidIn(uuids));
        m_db.update(asLocalWrite(values), parentIn(uuids));
    });
}

void PlanDao::purgePlans(const QList<Uuid> &uuids)
{
    if (uuids.isEmpty())
        return;
    const Where ofPlans = planIn(uuids);
    m_db.transaction([&] {
        m_db.customStatement(
            QStringLiteral("DELETE FROM \"global_orders\" WHERE \"entity_type\" = ? AND \"entity_uuid\" IN "
                           "(SELECT \"uuid\" FROM \"potential_tasks\" WHERE %1)")
                .arg(ofPlans.sql),
            QList<SqlValue>{enumName(OrderEntityType::pTask)} + ofPlans.args,
            {{globalOrdersTable().name, UpdateKind::Delete}});
        m_db.deleteWhere<PotentialTask>(ofPlans);
        m_db.deleteWhere<PlanStateInDay>(ofPlans);
        PlanInfosCompanion orphaned;
        orphaned.parentId = std::optional<Uuid>();
        m_db.update(asLocalWrite(orphaned), parentIn(uuids) && !uuidIn(uuids));
        m_db.deleteWhere<PlanInfo>(uuidIn(uuids));
    });
}

// --- plan states ---------------------------------------------------------------------------------

void PlanStateDao::saveStatesForDay(const DateTime &date, const QList<Plan> &plans, const QList<PlanState> &states)
{
    if (plans.size() != states.size())
        throw ArgumentError(QStringLiteral("plans 和 stateList 长度必须一致"));
    const QString dateText = formatLocalDate(date);
    m_db.transaction([&] {
        m_db.deleteWhere<PlanStateInDay>(planStatesOfDay(dateText));
        for (qsizetype i = 0; i < plans.size(); ++i) {
            const PlanStateInDaysCompanion values = planStateForPlanDay(dateText, plans[i].uuid, states[i]);
            const QList<PlanStateInDay> stored =
                m_db.selectRows<PlanStateInDay>(planStateOfPlanOnDay(plans[i].uuid, dateText));
            if (stored.isEmpty())
                m_db.insert(values);
            else
                m_db.update(values, Where::equals(QStringLiteral("id"), stored.first().id));
        }
    });
}

// --- packs, order rows, logs, devices ------------------------------------------------------------

void PlanPackDao::softDelete(const Uuid &uuid)
{
    PlanPackagesCompanion values;
    values.deleted = true;
    m_db.update(asLocalWrite(values), uuidIs(uuid));
}

void GlobalOrderDao::deleteForEntities(OrderEntityType entityType, const QList<Uuid> &uuids)
{
    if (uuids.isEmpty())
        return;
    m_db.deleteWhere<GlobalOrder>(Where::equals(QStringLiteral("entity_type"), enumName(entityType)) &&
                                  Where::isIn(QStringLiteral("entity_uuid"), storedUuids(uuids)));
}

int GlobalOrderDao::purgeOrphans()
{
    return m_db.customStatement(
        QStringLiteral("DELETE FROM \"global_orders\" WHERE \"uuid\" IN (SELECT o.\"uuid\" FROM \"global_orders\" AS o "
                       "LEFT OUTER JOIN \"independent_tasks\" AS t ON t.\"uuid\" = o.\"entity_uuid\" AND "
                       "o.\"entity_type\" = ? LEFT OUTER JOIN \"potential_tasks\" AS p ON p.\"uuid\" = "
                       "o.\"entity_uuid\" AND o.\"entity_type\" = ? WHERE t.\"uuid\" IS NULL AND p.\"uuid\" IS NULL)"),
        {enumName(OrderEntityType::task), enumName(OrderEntityType::pTask)},
        {{globalOrdersTable().name, UpdateKind::Delete}});
}

int ProgressLogDao::purgeBefore(qint64 cutoff)
{
    return m_db.deleteWhere<TaskProgressLog>(Where::less(QStringLiteral("created_at"), cutoff));
}

void ServerDao::setLastDownloadAt(const QString &clientId, qint64 cursor)
{
    DevicesCompanion values;
    values.lastDownloadAt = std::optional<qint64>(cursor);
    m_db.update(values, deviceRowOf(clientId));
}

void ServerDao::setLastUploadAt(const QString &clientId, qint64 at)
{
    DevicesCompanion values;
    values.lastUploadAt = std::optional<qint64>(at);
    m_db.update(values, deviceRowOf(clientId));
}

} // namespace zmk::db
