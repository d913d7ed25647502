#include "database/day_repositories.h"

#include "database/app_database.h"
#include "database/plan_rows.h"
#include "database/record_rows.h"
#include "model/date_helpers.h"
#include "model/seq.h"
#include "platform/errors.h"

namespace zmk::db {

using sql::SqlValue;

namespace {

// The undated tasks: neither a local date nor an instant.
Where undatedTasks(const QString &table)
{
    return {QStringLiteral("%1 = ? AND %2 = ?")
                .arg(qualifiedColumn(table, QStringLiteral("local_date")),
                     qualifiedColumn(table, QStringLiteral("start_at_utc"))),
            {QString(), 0}};
}

TaskRowWithOrder readTaskWithOrder(const sql::SqlRow &row)
{
    const IndependentTask task = readRow<IndependentTask>(row, independentTasksTable().name);
    // The order number is required in its table, so NULL here means no order row joined.
    const std::optional<qint64> order =
        row.read<std::optional<qint64>>(columnKey(globalOrdersTable().name, QStringLiteral("seq")));
    return TaskRowWithOrder{task, order.value_or(task.seq)};
}

} // namespace

QList<TaskWrapper> mapTaskWrappers(const QList<TaskRowWithOrder> &rows)
{
    QList<TaskWrapper> items;
    items.reserve(rows.size());
    for (const TaskRowWithOrder &r : rows)
        items.append(TaskWrapper::task(r.seq, taskFromRow(r.row, r.seq)));
    return items;
}

// --- tasks of a day ------------------------------------------------------------------------------

TaskRepository &TaskRepository::of(AppDatabase &db)
{
    return db.attached<TaskRepository>();
}

RowSelect TaskRepository::dayTasksQuery(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                        bool includeDeleted) const
{
    const QString &tasks = independentTasksTable().name;
    Where where = date ? taskDayFilter(*date, zone, tasks) : undatedTasks(tasks);
    if (!includeDeleted)
        where = where && Where{qualifiedColumn(tasks, QStringLiteral("deleted")) + QStringLiteral(" = ?"), {false}};
    return selectWithOrderRows(m_db.independentTasks(), OrderEntityType::task, where);
}

QList<TaskRowWithOrder> TaskRepository::dayTaskRows(const std::optional<DateTime> &date,
                                                    const std::optional<QString> &zone, bool includeDeleted) const
{
    const RowSelect query = dayTasksQuery(date, zone, includeDeleted);
    QList<TaskRowWithOrder> rows;
    for (const sql::SqlRow &row : m_db.select(query.sql, query.args))
        rows << readTaskWithOrder(row);
    return rows;
}

QList<TaskWrapper> TaskRepository::dayTasks(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                            bool includeDeleted) const
{
    return mapTaskWrappers(dayTaskRows(date, zone, includeDeleted));
}

Stream<QList<TaskWrapper>> TaskRepository::watchDayTasks(const std::optional<DateTime> &date,
                                                         const std::optional<QString> &zone, bool includeDeleted) const
{
    const TaskRepository *self = this;
    return m_db.watch<QList<TaskWrapper>>(
        dayTasksQuery(date, zone, includeDeleted).tables,
        [self, date, zone, includeDeleted] { return self->dayTasks(date, zone, includeDeleted); });
}

bool TaskRepository::placeDayTimedTasks(const DateTime &date, const std::optional<QString> &zone)
{
    return m_db.transaction([&] {
        const QList<TaskWrapper> items = dayTasks(date, zone);
        if (items.size() < 2)
            return false;
        const QList<TaskWrapper> placed = placeTimedIndependentTasks(items);
        bool same = true;
        for (qsizetype i = 0; i < items.size() && same; ++i)
            same = placed[i].uuid() == items[i].uuid();
        if (same)
            return false;
        const QList<qint64> seqs = spacedSeqValues(placed.size(), 0, kDayRenumberJitter);
        for (qsizetype i = 0; i < placed.size(); ++i) {
            GlobalOrdersCompanion values =
                GlobalOrdersCompanion::forInsert(Uuid::randomV4(), OrderEntityType::task, placed[i].uuid(), seqs[i]);
            values.syncStatus = SyncStatus::pending;
            values.lastModifiedBy = QString();
            values.enableSync = true;
            // An existing order row keeps its identity and gets the new number.
            GlobalOrdersCompanion renumbered;
            renumbered.seq = seqs[i];
            m_db.insertOnConflictUpdate(values, asLocalWrite(renumbered),
                                        {QStringLiteral("entity_type"), QStringLiteral("entity_uuid")});
        }
        return true;
    });
}

// --- day records ---------------------------------------------------------------------------------

namespace {

// Before this day a stored day record gives the inference no starting point: the evaluation then starts
// now.
constexpr CivilDate kFirstStartingDay{2026, 3, 1};

} // namespace

EventsInDayRepository &EventsInDayRepository::of(AppDatabase &db)
{
    return db.attached<EventsInDayRepository>();
}

std::optional<EventsInDayData> EventsInDayRepository::findDay(const DateTime &date) const
{
    const QList<EventsInDayData> rows = m_db.selectRows<EventsInDayData>(dayRecordOf(formatLocalDate(date)));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

EventsInDayData EventsInDayRepository::getOrCreateDay(const DateTime &date)
{
    return m_db.transaction([&] {
        if (std::optional<EventsInDayData> found = findDay(date))
            return *found;
        const EventsInDayCompanion values = newDayRecordValues(date);
        m_db.insert(values);
        const QList<EventsInDayData> rows = m_db.selectRows<EventsInDayData>(uuidIs(values.uuid.value()));
        if (rows.isEmpty())
            throw StateError(QStringLiteral("The new day record of %1 cannot be read back").arg(formatLocalDate(date)));
        return rows.first();
    });
}

void EventsInDayRepository::markPlanUpdated(const Uuid &uuid)
{
    EventsInDayCompanion values;
    values.planIsUpdated = true;
    values.syncStatus = SyncStatus::pending;
    m_db.update(values, uuidIs(uuid));
}

DateTime EventsInDayRepository::startFrom(const std::optional<QString> &zone) const
{
    const QString zoneName = zone.value_or(QString());
    const DateTime now = nowInZone(zoneName);
    const QList<sql::SqlRow> rows =
        m_db.select(QStringLiteral("SELECT \"date\" FROM \"events_in_day\" WHERE \"plan_is_updated\" = 1 AND "
                                   "\"timezone\" = '' ORDER BY \"date\" DESC LIMIT 1"));
    if (rows.isEmpty() || zoneName.isEmpty())
        return now;
    const std::optional<CivilDate> latest = CivilDate::fromText(rows.first().at(0).toText());
    if (!latest || *latest < kFirstStartingDay)
        return now;
    // The day after the latest generated one, but no further back than three days: a device that was
    // not used for a while does not replay every day it missed.
    const DateTime nextDay = DateTime::fromCivil(now.zone(), *latest).addDays(1);
    const DateTime earliest = now.addDays(-3);
    return nextDay < earliest ? earliest : nextDay;
}

} // namespace zmk::db
