/*
 * Turns requests about tasks, proposals, plans, order rows and devices into SQL on one
 * AppDatabase. The order of tasks and proposals lives in global_orders, tied to an entity by type
 * and uuid, so removals here delete the order rows first, while the entities can still be found.
 * Writes that take several statements run in one transaction. Companions hold the columns to
 * write: a field left unset stays as stored, while an assigned empty optional clears the column.
 * Values are bound, and their list must follow the order of the question marks in the text.
 */
#include "database/dao.h"

#include "database/app_database.h"
#include "database/plan_rows.h"
#include "database/record_rows.h"
#include "model/date_helpers.h"
#include "model/seq.h"
#include "plan/day_time.h"

#include <QHash>

namespace zmk::db {

using sql::SqlValue;
using sql::UpdateKind;

namespace {

// Reads column 0 of each row, so a query handed to this must select the uuid first.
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
    // The text is a prefix that both statements below share. Its placeholders are those of `roots`
    // and stand ahead of whatever follows, which is why roots.args comes first in both argument
    // lists.
    const QString subtree = QStringLiteral("WITH RECURSIVE subtree(uuid) AS (SELECT \"uuid\" FROM %1 WHERE %2 "
                                           "UNION SELECT child.\"uuid\" FROM %1 AS child JOIN subtree ON "
                                           "child.\"parent_id\" = subtree.uuid) ")
                                .arg(name, roots.sql);
    // Both statements work out the subtree afresh from the table. The order rows must go first:
    // once the table's rows are gone the subtree is empty and their order rows would stay behind.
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
    // The comparison is strict: a row last changed exactly at the cutoff is kept.
    return Where::equals(QStringLiteral("deleted"), true) && Where::less(QStringLiteral("updated_at"), cutoff);
}

// The trash clean-up of a task-like table: removes the rows that are themselves marked deleted and older than
// `cutoff`, with their order rows. A row below them that stays (a live sub-task restored on its own, or one
// deleted later) is moved to the top level with `orphaned`, in the same transaction, so nothing is lost and
// nothing points at a removed parent. The rows are picked by subqueries, so any number of them fits in one
// statement. Returns how many rows were removed.
template<typename Row, typename Companion>
int purgeOldDeleted(AppDatabase &db, const TableDecl &table, OrderEntityType entityType, qint64 cutoff,
                    const Companion &orphaned)
{
    const Where old = deletedBefore(cutoff);
    const QString oldRows =
        QStringLiteral("(SELECT \"uuid\" FROM %1 WHERE %2)").arg(quoteIdentifier(table.name), old.sql);
    return db.transaction([&] {
        // Counted ahead of the removal, in the same transaction, so the number returned is that of
        // the rows deleted below; with none found, nothing is written at all.
        const qint64 found =
            db.connection()
                .selectValue(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoteIdentifier(table.name), old.sql),
                             old.args)
                .toInt64();
        if (found == 0)
            return 0;
        // The entity type leads the arguments here, because its placeholder stands before the
        // subquery's. This and the next step look up the old rows by subquery, so both must run
        // before those rows are deleted.
        db.customStatement(
            QStringLiteral("DELETE FROM \"global_orders\" WHERE \"entity_type\" = ? AND \"entity_uuid\" IN ") + oldRows,
            QList<SqlValue>{enumName(entityType)} + old.args, {{globalOrdersTable().name, UpdateKind::Delete}});
        // Rows that are old themselves are left out of the move. With a fresh updated_at written
        // to it, a deleted child of a deleted parent would no longer count as older than the
        // cutoff, and the delete below would miss it.
        db.update(orphaned, Where{QStringLiteral("\"parent_id\" IN ") + oldRows, old.args} && !old);
        db.deleteWhere<Row>(old);
        return int(found);
    });
}

} // namespace

// Reads rows of `table` together with the seq of their order row. The outer join keeps a row that
// has no order row; its order seq is then NULL, which SQLite sorts first, and the row's own seq
// decides among equals.
RowSelect selectWithOrderRows(const TableInfo &table, OrderEntityType entityType, const Where &where)
{
    const QString &rows = table.sqlName();
    const QString &orders = globalOrdersTable().name;
    // The entity type is tested in the join condition and not in WHERE, where it would drop the
    // rows without an order row. It therefore also comes before the arguments of `where`.
    const QString sql =
        QStringLiteral("SELECT %1, %2 AS %3 FROM %4 LEFT OUTER JOIN %5 ON %6 = %7 AND %8 = ? WHERE %9 "
                       "ORDER BY %2 ASC, %10 ASC")
            .arg(table.selectColumns(), qualifiedColumn(orders, QStringLiteral("seq")),
                 quoteIdentifier(columnKey(orders, QStringLiteral("seq"))), quoteIdentifier(rows),
                 quoteIdentifier(orders), qualifiedColumn(orders, QStringLiteral("entity_uuid")),
                 qualifiedColumn(rows, QStringLiteral("uuid")), qualifiedColumn(orders, QStringLiteral("entity_type")),
                 where.sql, qualifiedColumn(rows, QStringLiteral("seq")));
    // The last member names both tables the query reads, the joined order table included.
    return {sql, QList<SqlValue>{enumName(entityType)} + where.args, {rows, orders}};
}

// --- tasks ---------------------------------------------------------------------------------------

void TaskDao::notifyTasksInserted()
{
    // Writes nothing itself: it announces an insert into the task table to whoever follows that
    // table's updates.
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
    // The order row's seq wins; the task's own column stands in when there is no order row.
    return TaskRowWithOrder{*row, order ? order->seq : row->seq};
}

void TaskDao::setParentTask(const Uuid &task, const std::optional<Uuid> &parent)
{
    // An empty `parent` is still assigned, so it is written and moves the task to the top level;
    // it does not mean "leave the parent alone".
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
    // Takes the tasks with everything below them, whether marked deleted or not. purgeDeleted, in
    // contrast, keeps live sub-tasks and moves them to the top.
    return purgeWithSubtree(m_db, independentTasksTable(), OrderEntityType::task, uuidIn(uuids));
}

int TaskDao::purgeDeleted(qint64 cutoff)
{
    IndependentTasksCompanion orphaned;
    // The typed empty optional is a value to store: it clears parent_id. Left unset, the field
    // would not be part of the update.
    orphaned.parentId = std::optional<Uuid>();
    return purgeOldDeleted<IndependentTask>(m_db, independentTasksTable(), OrderEntityType::task, cutoff,
                                            asLocalWrite(orphaned));
}

std::optional<std::pair<QString, Uuid>> TaskDao::earliestDeletedRecord()
{
    // The return type is spelled out because the lambda returns both nullopt and a pair, from
    // which no common type could be deduced.
    return m_db.transaction([&]() -> std::optional<std::pair<QString, Uuid>> {
        // Rows with enable_sync off are passed over, even when they were deleted earlier. Among
        // the rest the one with the smallest updated_at is taken.
        const QList<sql::SqlRow> rows =
            m_db.select(QStringLiteral("SELECT uuid FROM independent_tasks WHERE deleted = 1 AND enable_sync = 1 "
                                       "ORDER BY updated_at ASC LIMIT 1"));
        if (rows.isEmpty())
            return std::nullopt;
        // The first member is a fixed record name, which differs from the SQL table name
        // independent_tasks.
        return std::pair<QString, Uuid>(QStringLiteral("independentTasks"),
                                        Uuid::fromBytes(rows.first().at(0).toBlob()));
    });
}

// Gives the direct children; deeper levels need a call for each child.
QList<Task> TaskDao::childTasks(const Uuid &parent, bool includeDeleted)
{
    Where where = parentIs(parent);
    if (!includeDeleted)
        where = where && Where::equals(QStringLiteral("deleted"), false);
    return readableTasks(m_db, m_db.selectRows<IndependentTask>(where));
}

void TaskDao::markDeleted(const Uuid &uuid)
{
    IndependentTasksCompanion values;
    values.deleted = true;
    // One statement covers the task and its direct children, so no transaction is opened. Rows
    // further down keep their own flag.
    m_db.update(asLocalWrite(values), uuidOrParentIs(uuid));
}

void TaskDao::markDeletedWithChildren(const QList<Uuid> &uuids)
{
    if (uuids.isEmpty())
        return;
    IndependentTasksCompanion values;
    values.deleted = true;
    // The two updates stand or fall together; otherwise a failure between them could leave deleted
    // parents with live children.
    m_db.transaction([&] {
        m_db.update(asLocalWrite(values), uuidIn(uuids));
        m_db.update(asLocalWrite(values), parentIn(uuids));
    });
}

// Brings back the task and its direct children. A child that had been deleted on its own before
// its parent comes back too, since the update does not look at when or how it was marked.
void TaskDao::markRestored(const Uuid &uuid)
{
    IndependentTasksCompanion values;
    values.deleted = false;
    m_db.transaction([&] {
        m_db.update(asLocalWrite(values), uuidIs(uuid));
        m_db.update(asLocalWrite(values), parentIs(uuid));
    });
}

namespace {

// The zone of a task row's times: its own, else `fallback`; a name this device does not know, or
// none, is the device's zone, as the insert places such a task.
Zone rowZone(const std::optional<QString> &own, const std::optional<QString> &fallback)
{
    // `fallback` is used for a missing or empty name, not for an unknown one: a row whose own name
    // cannot be resolved goes straight to the device's zone. Both branches are references to the
    // arguments, so nothing is copied.
    const std::optional<QString> &name = own && !own->isEmpty() ? own : fallback;
    if (!name || name->isEmpty())
        return Zone::local();
    return Zone::tryNamed(*name).value_or(Zone::local());
}

// The time of day as microseconds since midnight, to the whole second. Placing the clock on the
// first day of the epoch in UTC makes the epoch value equal to that count: 09:30:00 gives 34,200
// seconds, so 34,200,000,000.
qint64 clockMicros(const DateTime &t)
{
    return DateTime::fromCivil(Zone::utc(), 1970, 1, 1, t.hour(), t.minute(), t.second()).epochMicros();
}

// The clock time of a row's clock text: midnight when it has none or it does not read.
qint64 storedClockMicros(const std::optional<QString> &text)
{
    const std::optional<DateTime> clock = parseClockTime(text);
    return clock ? clockMicros(*clock) : 0;
}

// The values that move one task row to `day` (none: no date); none when the row stays as it is.
std::optional<IndependentTasksCompanion> movedRow(const IndependentTask &row, const std::optional<CivilDate> &day,
                                                  const std::optional<QString> &zone)
{
    IndependentTasksCompanion values;
    const std::optional<QString> dateText = day ? std::optional<QString>(day->toText()) : std::nullopt;
    // A row that is not "absolute" follows the device's zone, so `zone` and the row's own zone
    // name play no part. Its clock comes from the text in localTime, and without a day its start
    // becomes 0, the mark for no instant.
    if (row.timeType != QLatin1String("absolute")) {
        values.localDate = dateText;
        values.startAtUtc =
            day ? DateTime::fromCivil(Zone::local(), *day, storedClockMicros(row.localTime)).epochMillis() : 0;
        return values;
    }
    if (!day) {
        // Without its instant and its date text a zoned task is undated: both go.
        if (row.startAtUtc == 0 && (!row.localDate || row.localDate->isEmpty()))
            return std::nullopt;
        values.startAtUtc = 0;
        values.localDate = std::optional<QString>();
        return values;
    }
    const Zone zoneOfRow = rowZone(row.timezone, zone);
    values.localDate = dateText;
    // A stored instant is the source of the clock, read in the row's zone, and the same clock is
    // then placed on the new day. For a zone at UTC+8, 01:30 UTC reads as 09:30 and stays 09:30
    // after the move. Adding multiples of 24 hours instead would shift the clock across a daylight
    // saving change. The clock text is rewritten to match.
    if (row.startAtUtc != 0) {
        const DateTime clock = DateTime::fromEpochMillis(row.startAtUtc, zoneOfRow);
        values.startAtUtc = DateTime::fromCivil(zoneOfRow, *day, clockMicros(clock)).epochMillis();
        values.localTime = std::optional<QString>(formatTimeOfDay(clock));
    } else {
        // With no instant the clock text is all there is to go by; it is left as stored, and a
        // missing one puts the start at midnight.
        values.startAtUtc = DateTime::fromCivil(zoneOfRow, *day, storedClockMicros(row.localTime)).epochMillis();
    }
    return values;
}

} // namespace

void TaskDao::moveToDate(const QList<Uuid> &uuids, const std::optional<DateTime> &date,
                         const std::optional<QString> &zone)
{
    if (uuids.isEmpty())
        return;
    // Just the calendar day of `date` counts, as read in the zone `date` carries; its time of day
    // is ignored and each row keeps its own clock.
    const std::optional<CivilDate> day = date ? std::optional<CivilDate>(date->date()) : std::nullopt;
    m_db.transaction([&] {
        // Rows are read and written in one transaction, one update per row because the new start
        // depends on each row's clock and zone. A uuid without a row is passed over.
        for (const IndependentTask &row : m_db.selectRows<IndependentTask>(uuidIn(uuids))) {
            if (const std::optional<IndependentTasksCompanion> values = movedRow(row, day, zone))
                m_db.update(asLocalWrite(*values), uuidIs(row.uuid));
        }
    });
}

// Gives the order rows of one day, or of the undated tasks, new seq values while keeping their
// present sequence. Tasks and proposals of a day share one numbering, so both are picked by a
// single query; the undated case covers tasks alone.
void TaskDao::renumberDay(const std::optional<DateTime> &date, const std::optional<QString> &zone)
{
    const QString task = QStringLiteral("t");
    const QString pTask = QStringLiteral("p");
    QString sql;
    // The first placeholder in either query is the entity type in the task join, so this argument
    // is common to both.
    QList<SqlValue> args{enumName(OrderEntityType::task)};
    if (date) {
        const TaskDay day = TaskDay::of(*date, zone);
        const Where ofTask = taskDayFilter(day, task);
        const Where ofPTask = taskDayFilter(day, pTask);
        // Each outer join tests the type of the order row, so it can match a task or a proposal
        // but not both. WHERE then drops order rows that found neither, or whose entity lies on
        // another day. Equal seq values fall back to rowid, which keeps the result repeatable.
        sql = QStringLiteral("SELECT o.\"uuid\" FROM \"global_orders\" AS o "
                             "LEFT OUTER JOIN \"independent_tasks\" AS t ON o.\"entity_type\" = ? AND "
                             "t.\"uuid\" = o.\"entity_uuid\" "
                             "LEFT OUTER JOIN \"potential_tasks\" AS p ON o.\"entity_type\" = ? AND "
                             "p.\"uuid\" = o.\"entity_uuid\" "
                             "WHERE (t.\"uuid\" IS NOT NULL AND (%1)) OR (p.\"uuid\" IS NOT NULL AND (%2)) "
                             "ORDER BY o.\"seq\" ASC, o.rowid ASC")
                  .arg(ofTask.sql, ofPTask.sql);
        // Follows the placeholders: proposal join, task filter, proposal filter.
        args << enumName(OrderEntityType::pTask) << ofTask.args << ofPTask.args;
    } else {
        const Where undated = undatedTaskFilter(task);
        sql = QStringLiteral("SELECT o.\"uuid\" FROM \"global_orders\" AS o "
                             "INNER JOIN \"independent_tasks\" AS t ON o.\"entity_type\" = ? AND "
                             "t.\"uuid\" = o.\"entity_uuid\" WHERE %1 ORDER BY o.\"seq\" ASC, o.rowid ASC")
                  .arg(undated.sql);
        args << undated.args;
    }
    m_db.transaction([&] {
        // These are the uuids of the order rows themselves, not of the tasks they point to, which
        // is what the update below matches on. Reading inside the transaction keeps the sequence
        // and the new numbers in step.
        const QList<Uuid> orders = uuidsOf(m_db.select(sql, args));
        const QList<qint64> seqs = spreadSeqs(orders.size(), {.jitter = 16});
        for (qsizetype i = 0; i < orders.size(); ++i) {
            GlobalOrdersCompanion values;
            values.seq = seqs[i];
            m_db.update(asLocalWrite(values), uuidIs(orders[i]));
        }
    });
}

// Both joins are inner ones: a proposal without an order row, or whose plan is gone, does not
// appear. selectWithOrderRows differs here, as it keeps rows that have no order row.
RowSelect potentialTaskItemsQuery(AppDatabase &db, const Where &where)
{
    const QString &tasks = potentialTasksTable().name;
    const QString &orders = globalOrdersTable().name;
    const QString &plans = planInfosTable().name;
    // The first arg call fills places 1 to 11, the second 12 and 13. The filter goes in last, so a
    // percent sign followed by a digit inside it is not taken for a place to fill.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3 AS %4 FROM %5 INNER JOIN %6 ON %7 = ? AND %8 = %9 "
                       "INNER JOIN %10 ON %11 = %12 WHERE %13 ORDER BY %3 ASC, %5.rowid ASC")
            .arg(db.potentialTasks().selectColumns(), db.planInfos().selectColumns(),
                 qualifiedColumn(orders, QStringLiteral("seq")),
                 quoteIdentifier(columnKey(orders, QStringLiteral("seq"))), quoteIdentifier(orders),
                 quoteIdentifier(tasks), qualifiedColumn(orders, QStringLiteral("entity_type")),
                 qualifiedColumn(tasks, QStringLiteral("uuid")), qualifiedColumn(orders, QStringLiteral("entity_uuid")),
                 quoteIdentifier(plans), qualifiedColumn(plans, QStringLiteral("uuid")))
            .arg(qualifiedColumn(tasks, QStringLiteral("plan_pk")), where.sql);
    return {sql, QList<SqlValue>{enumName(OrderEntityType::pTask)} + where.args, {orders, tasks, plans}};
}

// Splits each joined row into its proposal and its plan by table name. The seq is read under the
// same column key that potentialTaskItemsQuery gives it as an alias, so the two must change
// together, and it goes into both the wrapper and the proposal.
QList<TaskWrapper> potentialTaskItems(const QList<sql::SqlRow> &rows)
{
    const QString &orders = globalOrdersTable().name;
    QList<TaskWrapper> out;
    out.reserve(rows.size());
    for (const sql::SqlRow &row : rows) {
        const qint64 seq = row.read<qint64>(columnKey(orders, QStringLiteral("seq")));
        out << TaskWrapper::pTask(seq, ptaskFromRow(readRow<PotentialTask>(row, potentialTasksTable().name), seq),
                                  toPlan(readRow<PlanInfo>(row, planInfosTable().name)));
    }
    return out;
}

// The columns carry the table name because this filter is used in a join with plan_infos, which
// has a deleted column too; a bare name would be ambiguous. A proposal is live when it is neither
// deleted nor abandoned.
Where livePotentialTask()
{
    const QString &tasks = potentialTasksTable().name;
    return {QStringLiteral("%1 = ? AND %2 = ?")
                .arg(qualifiedColumn(tasks, QStringLiteral("deleted")), qualifiedColumn(tasks, QStringLiteral("abandoned"))),
            {false, false}};
}

QList<TaskWrapper> TaskDao::potentialTaskWrappersOfDay(const DateTime &date, const std::optional<QString> &zone,
                                                       bool includeDeleted)
{
    Where where = taskDayFilter(date, zone, potentialTasksTable().name);
    // Asking for deleted proposals brings in the abandoned ones as well, since one condition
    // covers both flags.
    if (!includeDeleted)
        where = where && livePotentialTask();
    const RowSelect query = potentialTaskItemsQuery(m_db, where);
    return potentialTaskItems(m_db.select(query.sql, query.args));
}

// --- potential tasks -----------------------------------------------------------------------------

QList<PTask> PotentialTaskDao::listForDay(const DateTime &date, const std::optional<QString> &zone)
{
    // Neither flag is tested: deleted and abandoned proposals of the day are listed along with the
    // live ones.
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
        // The uuids are collected first because an order row does not carry the day. Both deletes
        // then work from the same list, so they cover the same proposals.
        const QList<Uuid> uuids = selectUuids(m_db, potentialTasksTable(), day);
        if (uuids.isEmpty())
            return;
        m_db.globalOrderDao().deleteForEntities(OrderEntityType::pTask, uuids);
        m_db.deleteWhere<PotentialTask>(uuidIn(uuids));
    });
}

int PotentialTaskDao::purgeDeleted(qint64 cutoff)
{
    PotentialTasksCompanion orphaned;
    orphaned.parentId = std::optional<Uuid>();
    // The change time is set by hand, as this companion does not pass through asLocalWrite the way
    // the task version does.
    orphaned.updatedAt = currentTimeMillis();
    return purgeOldDeleted<PotentialTask>(m_db, potentialTasksTable(), OrderEntityType::pTask, cutoff, orphaned);
}

std::optional<PTask> PotentialTaskDao::findPTask(const Uuid &uuid)
{
    // global_orders has a uuid column of its own, so in the joined query the name must be
    // qualified.
    const Where where{qualifiedColumn(potentialTasksTable().name, QStringLiteral("uuid")) + QStringLiteral(" = ?"),
                      {uuid.toBytes()}};
    const RowSelect query = selectWithOrderRows(m_db.potentialTasks(), OrderEntityType::pTask, where);
    const QList<sql::SqlRow> rows = m_db.select(query.sql, query.args);
    if (rows.isEmpty())
        return std::nullopt;
    return readPotentialTaskWithOrder(rows.first());
}

// Lists the direct children by the seq in their own row, without looking at order rows, and
// includes those marked deleted or abandoned.
QList<PTask> PotentialTaskDao::pTasksOf(const Uuid &parent)
{
    QList<PTask> out;
    for (const PotentialTask &row :
         m_db.selectRows<PotentialTask>(parentIs(parent), QStringLiteral("\"seq\" ASC, rowid ASC")))
        out << ptaskFromRow(row);
    return out;
}

namespace {

// The start of each user edit to a proposal below. The `changed` mark is what overlayChangedPTask
// looks for: without it, a task rebuilt from its plan would ignore the stored proposal and its
// deleted flag.
PotentialTasksCompanion changedPTask()
{
    PotentialTasksCompanion values;
    values.changed = true;
    values.updatedAt = currentTimeMillis();
    return values;
}

} // namespace

// Sets `abandoned` and leaves `deleted` as it was; markDeleted does the reverse. Either flag is
// enough to fail livePotentialTask. The direct children are marked in the same statement.
void PotentialTaskDao::softDelete(const Uuid &uuid)
{
    PotentialTasksCompanion values = changedPTask();
    values.abandoned = true;
    m_db.update(values, uuidOrParentIs(uuid));
}

void PotentialTaskDao::markDeleted(const Uuid &uuid)
{
    PotentialTasksCompanion values = changedPTask();
    values.deleted = true;
    m_db.update(values, uuidOrParentIs(uuid));
}

void PotentialTaskDao::markDeletedWithChildren(const QList<Uuid> &uuids)
{
    if (uuids.isEmpty())
        return;
    PotentialTasksCompanion values = changedPTask();
    values.deleted = true;
    m_db.transaction([&] {
        m_db.update(values, uuidIn(uuids));
        m_db.update(values, parentIn(uuids));
    });
}

void PotentialTaskDao::markRestored(const Uuid &uuid)
{
    PotentialTasksCompanion values = changedPTask();
    values.deleted = false;
    // Both flags are cleared, because a proposal may have been hidden by either one and counts as
    // live only with both off. It stays marked as changed, so the restored state also holds when
    // the day is built again.
    values.abandoned = false;
    m_db.transaction([&] {
        m_db.update(values, uuidIs(uuid));
        m_db.update(values, parentIs(uuid));
    });
}

// --- plans ---------------------------------------------------------------------------------------

QList<Plan> PlanDao::listPlans(const std::optional<Uuid> &parent, bool includeDeleted)
{
    // No parent and the zero id both ask for the top level, which is stored as NULL and so needs
    // IS NULL instead of an equality test.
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

// Sets the flag in either direction on the named plans and their direct sub-plans. Plans further
// down are reached only if they or their parents are in the list.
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
    // This filter selects by the plan a row belongs to, and serves both the proposals and the day
    // states.
    const Where ofPlans = planIn(uuids);
    // Works from the dependent rows inward: order rows, found through the proposals and so before
    // them, then proposals, day states and last the plans. Rows in independent_tasks are not
    // touched.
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
        // Sub-plans that are not being purged move to the top level. With A above B above C,
        // purging A and B clears the parent of C and leaves B alone, since it is removed next.
        m_db.update(asLocalWrite(orphaned), parentIn(uuids) && !uuidIn(uuids));
        m_db.deleteWhere<PlanInfo>(uuidIn(uuids));
    });
}

// Numbers the whole table as one sequence, across all parents and with deleted plans included.
// Siblings keep their order, because the new values rise in the order of the old ones, with rowid
// settling ties.
void PlanDao::renumberPlans()
{
    m_db.transaction([&] {
        const QList<Uuid> plans =
            uuidsOf(m_db.select(QStringLiteral("SELECT \"uuid\" FROM \"plan_infos\" ORDER BY \"seq\" ASC, rowid ASC")));
        const QList<qint64> seqs = spreadSeqs(plans.size(), {.jitter = 16});
        for (qsizetype i = 0; i < plans.size(); ++i) {
            PlanInfosCompanion values;
            values.seq = seqs[i];
            m_db.update(asLocalWrite(values), uuidIs(plans[i]));
        }
    });
}

// --- plan states ---------------------------------------------------------------------------------

void PlanStateDao::saveStatesForDay(const DateTime &date, const QList<Plan> &plans, const QList<PlanState> &states)
{
    // Checked before the transaction opens, so a mismatch throws while the day's stored states are
    // still untouched.
    if (plans.size() != states.size())
        throw ArgumentError(QStringLiteral("plans 和 stateList 长度必须一致"));
    const QString dateText = formatLocalDate(date);
    m_db.transaction([&] {
        // Replaces the day as a whole: a plan missing from the list loses its state for that day,
        // and empty lists clear it.
        m_db.deleteWhere<PlanStateInDay>(planStatesOfDay(dateText));
        // After the delete the day holds only the rows written here, whose ids the inserts give: a plan
        // named twice updates its own row without reading it back.
        QHash<Uuid, qint64> written;
        written.reserve(plans.size());
        for (qsizetype i = 0; i < plans.size(); ++i) {
            const PlanStateInDaysCompanion values = planStateForPlanDay(dateText, plans[i].uuid, states[i]);
            const auto stored = written.constFind(plans[i].uuid);
            // The last state given for a plan is the one that remains. Plans A, B, A with states
            // x, y, z insert rows for A and B, then overwrite the row of A with z.
            if (stored == written.cend())
                written.insert(plans[i].uuid, m_db.insert(values));
            else
                m_db.update(values, Where::equals(QStringLiteral("id"), *stored));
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

// Builds an order row under a fresh random uuid, with syncing switched on explicitly. addOrder and
// upsertSeq both insert what this returns.
GlobalOrdersCompanion newOrderRow(OrderEntityType entityType, const Uuid &entityUuid, qint64 seq)
{
    GlobalOrdersCompanion values = GlobalOrdersCompanion::forInsert(Uuid::randomV4(), entityType, entityUuid, seq);
    values.enableSync = true;
    return asLocalWrite(values);
}

// A plain insert for an entity that has no order row yet; upsertSeq is the one to use when there
// may be one.
void GlobalOrderDao::addOrder(OrderEntityType entityType, const Uuid &entityUuid, qint64 seq)
{
    m_db.insert(newOrderRow(entityType, entityUuid, seq));
}

// Creates the order row or moves the existing one. On a conflict the values of `moved` are
// applied, so the stored row keeps its uuid and the new random one is dropped. SQLite accepts this
// conflict target only with a unique index over the two columns.
void GlobalOrderDao::upsertSeq(OrderEntityType entityType, const Uuid &entityUuid, qint64 seq)
{
    GlobalOrdersCompanion moved;
    moved.seq = seq;
    m_db.insertOnConflictUpdate(newOrderRow(entityType, entityUuid, seq), asLocalWrite(moved),
                                {QStringLiteral("entity_type"), QStringLiteral("entity_uuid")});
}

void GlobalOrderDao::deleteForEntities(OrderEntityType entityType, const QList<Uuid> &uuids)
{
    if (uuids.isEmpty())
        return;
    // The type is matched along with the uuid, so order rows of the other entity type stay even if
    // they carry the same uuid.
    m_db.deleteWhere<GlobalOrder>(Where::equals(QStringLiteral("entity_type"), enumName(entityType)) &&
                                  Where::isIn(QStringLiteral("entity_uuid"), storedUuids(uuids)));
}

// An order row is an orphan when neither join finds its entity. The type is part of each join, so
// a row typed as a task but carrying a proposal's uuid is removed too. Entities merely marked
// deleted still exist and keep their order rows.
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

// Updates the row with this identity and creates none: without such a row nothing is stored.
void ServerDao::setLastDownloadAt(const QString &identity, qint64 value)
{
    DevicesCompanion values;
    values.lastDownloadAt = std::optional<qint64>(value);
    m_db.update(values, deviceRowOf(identity));
}

void ServerDao::setLastUploadAt(const QString &identity, qint64 value)
{
    DevicesCompanion values;
    values.lastUploadAt = std::optional<qint64>(value);
    m_db.update(values, deviceRowOf(identity));
}

namespace {

// Values of the identity column in the device table. An empty identity is used as well, for a row
// that was once "me".
const QString meIdentity = QStringLiteral("me");
const QString clientIdentity = QStringLiteral("client");
const QString syncServerIdentity = QStringLiteral("syncServer");

Where appIdIs(const QString &appId)
{
    return Where::equals(QStringLiteral("app_id"), sql::SqlValue(appId));
}

} // namespace

// An empty app id stands for this device's own row. The server cursor methods below read it
// differently, as the "syncServer" row.
Where ServerDao::rowOfAppId(const QString &appId)
{
    return appId.isEmpty() ? deviceRowOf(meIdentity) : appIdIs(appId);
}

void ServerDao::setDownloadCursor(qint64 value, const QString &appId)
{
    DevicesCompanion values;
    values.lastDownloadAt = std::optional<qint64>(value);
    m_db.update(values, rowOfAppId(appId));
}

// The overload is chosen by argument order: text first means an identity, number first means an
// app id, where empty selects the "me" row.
void ServerDao::setLastUploadAt(qint64 value, const QString &appId)
{
    DevicesCompanion values;
    values.lastUploadAt = std::optional<qint64>(value);
    m_db.update(values, rowOfAppId(appId));
}

// The empty case is settled here, before setDownloadCursor could apply its own meaning and write
// the cursor to the "me" row.
void ServerDao::setServerDownloadCursor(qint64 cursor, const QString &appId)
{
    if (appId.isEmpty())
        setLastDownloadAt(syncServerIdentity, cursor);
    else
        setDownloadCursor(cursor, appId);
}

void ServerDao::setServerUploadCursor(qint64 cursor, const QString &appId)
{
    // The two calls reach different overloads: the first matches the identity column, the second
    // the app id.
    if (appId.isEmpty())
        setLastUploadAt(syncServerIdentity, cursor);
    else
        setLastUploadAt(cursor, appId);
}

std::optional<Device> ServerDao::findMe()
{
    // Sorted by id, so if several rows were marked "me" the oldest id would be returned.
    const QList<Device> rows = m_db.selectRows<Device>(deviceRowOf(meIdentity), QStringLiteral("id"));
    return rows.isEmpty() ? std::nullopt : std::optional<Device>(rows.first());
}

void ServerDao::saveClientId(const QString &clientId)
{
    m_db.transaction([&] {
        if (m_db.selectRows<Device>(appIdIs(clientId)).isEmpty()) {
            // The former own row is kept but loses its mark, so that one row at most is "me". This
            // has to come before the insert, or the new row would be blanked with it.
            DevicesCompanion formerMe;
            formerMe.identity = QString();
            m_db.update(formerMe, deviceRowOf(meIdentity));
            DevicesCompanion me;
            me.appId = clientId;
            me.identity = meIdentity;
            me.name = QString();
            me.uri = QString();
            m_db.insert(me);
        } else {
            DevicesCompanion blank;
            blank.name = QString();
            blank.uri = QString();
            m_db.update(blank, appIdIs(clientId));
        }
    });
}

// Lists the clients and this device itself, by id. The "syncServer" row and rows with a blank
// identity are left out.
QList<Device> ServerDao::listClientRows()
{
    return m_db.selectRows<Device>(
        Where::isIn(QStringLiteral("identity"), {sql::SqlValue(clientIdentity), sql::SqlValue(meIdentity)}),
        QStringLiteral("id"));
}

void ServerDao::upsertClients(const QList<std::pair<QString, QString>> &clientsIdAndName)
{
    // By a lookup, not ON CONFLICT: files from before version 82 have no unique app id.
    m_db.transaction([&] {
        const std::optional<Device> me = findMe();
        for (const auto &[id, name] : clientsIdAndName) {
            // This device's own row is skipped, so a list that names it cannot change the stored
            // name.
            if (me && me->appId == id)
                continue;
            // The lookup sees rows inserted earlier in this loop: an id listed twice is inserted
            // once and then renamed to the later name. An existing row keeps its identity,
            // whatever that is.
            if (m_db.selectRows<Device>(appIdIs(id)).isEmpty()) {
                DevicesCompanion row;
                row.appId = id;
                row.name = name;
                row.identity = clientIdentity;
                m_db.insert(row);
            } else {
                DevicesCompanion renamed;
                renamed.name = name;
                m_db.update(renamed, appIdIs(id));
            }
        }
    });
}

// Afterwards findMe returns nothing, and the cursor setters that take an empty app id to mean this
// device have no row to update until a new one is saved.
void ServerDao::deleteMe()
{
    m_db.deleteWhere<Device>(deviceRowOf(meIdentity));
}

// Matches by app id whatever the identity, so it also removes this device's own row when given its
// id.
void ServerDao::deleteClientRow(const QString &clientId)
{
    m_db.deleteWhere<Device>(appIdIs(clientId));
}

} // namespace zmk::db
