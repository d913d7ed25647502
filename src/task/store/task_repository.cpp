/*
 * Reads and writes rows of independent_tasks together with their order rows in global_orders.
 * Inserts go through insertOne, which writes both rows, while updates touch the task row alone.
 * Reads differ in where the order number comes from: findByUuid takes the task's own,
 * findByUuidWithSeq and dayTaskWrappers prefer the order row's. The earliest date is found
 * separately for floating tasks, stored as date text, and absolute ones, stored as UTC instants,
 * and the two are then compared as calendar dates.
 */
#include "task/store/task_repository.h"

#include "database/dao.h"
#include "database/record_rows.h"
#include "database/row_filters.h"
#include "database/row_mapping.h"
#include "plan/day_time.h"
#include "platform/errors.h"

namespace zmk {

using db::Where;
using sql::SqlValue;

// Writes two rows without opening a transaction, so callers wrap it in one; otherwise a failure of
// the second write would leave a task without its order row. The uuid is taken from the companion
// because both rows must carry the same new one.
Uuid TaskRepository::insertOne(const Task &task)
{
    const db::IndependentTasksCompanion values = db::buildTaskInsertCompanion(task);
    const Uuid uuid = values.uuid.value();
    m_db.insert(values);
    m_db.globalOrderDao().addOrder(db::OrderEntityType::task, uuid, task.seq);
    return uuid;
}

Uuid TaskRepository::insertTask(const Task &task)
{
    return m_db.transaction([&] { return insertOne(task); });
}

QList<Uuid> TaskRepository::insertTasks(const QList<Task> &tasks)
{
    return m_db.transaction([&] {
        QList<Uuid> uuids;
        uuids.reserve(tasks.size());
        for (const Task &task : tasks)
            uuids << insertOne(task);
        return uuids;
    });
}

void TaskRepository::updateTask(const Task &task)
{
    // Built before the uuid is dereferenced: a task without one makes this call throw, so the next
    // line can rely on it.
    const db::IndependentTasksCompanion values = db::taskUpdateCompanion(task);
    m_db.update(values, db::uuidIs(*task.uuid));
}

std::optional<Task> TaskRepository::findByUuid(const Uuid &uuid)
{
    const QList<db::IndependentTask> rows = m_db.selectRows<db::IndependentTask>(db::uuidIs(uuid));
    if (rows.isEmpty())
        return std::nullopt;
    return db::taskFromRow(rows.first());
}

std::optional<Task> TaskRepository::findByUuidWithSeq(const Uuid &uuid)
{
    const std::optional<db::TaskRowWithOrder> found = m_db.taskDao().findWithOrder(uuid);
    if (!found)
        return std::nullopt;
    return db::taskFromRow(found->row, found->seq);
}

void TaskRepository::setNotificationId(const Uuid &uuid, std::optional<qint64> notificationId)
{
    // Columns not set in the companion keep their stored values, so this cannot overwrite an edit
    // made to the task in the meantime.
    db::IndependentTasksCompanion values;
    values.notificationId = notificationId;
    values.updatedAt = db::currentTimeMillis();
    m_db.update(values, db::uuidIs(uuid));
}

QList<TaskWrapper> TaskRepository::dayTaskWrappers(const std::optional<DateTime> &date,
                                                   const std::optional<QString> &zone, bool includeDeleted)
{
    const QString &tasks = db::independentTasksTable().name;
    const QString &orders = db::globalOrdersTable().name;
    Where where = date ? db::taskDayFilter(*date, zone, tasks) : db::undatedTaskFilter(tasks);
    if (!includeDeleted)
        where = where && Where{db::qualifiedColumn(tasks, QStringLiteral("deleted")) + QStringLiteral(" = 0"), {}};
    const QString orderSeq = db::qualifiedColumn(orders, QStringLiteral("seq"));
    const QString seqKey = db::columnKey(orders, QStringLiteral("seq"));
    // The entity type is tested in the join and not in WHERE, where it would throw out tasks that
    // have no order row. Their joined number is NULL, which SQLite sorts first in ascending order.
    // Equal numbers fall back to rowid, which keeps the order stable between reads.
    const QString sql = QStringLiteral("SELECT %1, %2 AS %3 FROM %4 LEFT OUTER JOIN %5 ON %6 = %7 AND %8 = ? WHERE %9 "
                                       "ORDER BY %2 ASC, %4.rowid ASC")
                            .arg(m_db.independentTasks().selectColumns(), orderSeq, db::quoteIdentifier(seqKey),
                                 db::quoteIdentifier(tasks), db::quoteIdentifier(orders),
                                 db::qualifiedColumn(orders, QStringLiteral("entity_uuid")),
                                 db::qualifiedColumn(tasks, QStringLiteral("uuid")),
                                 db::qualifiedColumn(orders, QStringLiteral("entity_type")), where.sql);
    QList<TaskWrapper> out;
    // The arguments follow the placeholders in the text: the join's entity type comes first, then
    // those of the day filter.
    for (const sql::SqlRow &row : m_db.select(sql, QList<SqlValue>{enumName(db::OrderEntityType::task)} + where.args)) {
        const db::IndependentTask task = db::readRow<db::IndependentTask>(row, tasks);
        // The order number is required in its table: NULL here means no order row joined.
        const qint64 seq = row.read<std::optional<qint64>>(seqKey).value_or(task.seq);
        out << TaskWrapper::task(seq, db::taskFromRow(task, seq));
    }
    return out;
}

namespace {

// A floating task's date text: three whole numbers joined by "-"; none for any other shape.
std::optional<CivilDate> dateOfText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    int fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = parts[i].toInt(&ok);
        if (!ok)
            throw FormatError(QStringLiteral("Invalid date text: ") + text);
    }
    // Whole numbers that form no calendar date count as none: "2024-02-30" passes the parsing
    // above and ends here.
    if (!CivilDate::isValid(fields[0], fields[1], fields[2]))
        return std::nullopt;
    return CivilDate{fields[0], fields[1], fields[2]};
}

} // namespace

std::optional<CivilDate> TaskRepository::earliestTaskDate(const QString &zoneName)
{
    sql::Connection &connection = m_db.connection();
    // min() compares these dates as text, which matches calendar order for zero-padded parts:
    // "2024-02-01" sorts before "2024-10-01". Without a matching row it gives NULL.
    const SqlValue smallestText = connection.selectValue(
        QStringLiteral("SELECT min(\"local_date\") FROM \"independent_tasks\" WHERE \"time_type\" = ? AND "
                       "\"deleted\" = 0 AND \"local_date\" <> ?"),
        {QStringLiteral("floating"), QStringLiteral("")});
    const SqlValue smallestInstant = connection.selectValue(
        QStringLiteral("SELECT min(\"start_at_utc\") FROM \"independent_tasks\" WHERE \"time_type\" = ? AND "
                       "\"deleted\" = 0 AND \"start_at_utc\" > 0"),
        {QStringLiteral("absolute")});
    const std::optional<CivilDate> floating = smallestText.isNull() ? std::nullopt : dateOfText(smallestText.toText());
    // The day of an instant depends on the zone: 1704067200000 is 1 January 2024 in UTC but still
    // 31 December 2023 in New York.
    std::optional<CivilDate> absolute;
    if (!smallestInstant.isNull())
        absolute = zonedFromEpochMillis(Zone::fromSetting(zoneName), smallestInstant.toInt64()).date();
    if (absolute && (!floating || *absolute < *floating))
        return absolute;
    return floating;
}

} // namespace zmk
