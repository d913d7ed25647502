/*
 * Stores tasks and reads them back, finds the days that have any, orders a day's timed tasks and
 * keeps the day records. Each inserted task gets an order row beside it; the day queries join the
 * two again, so a day's order comes from global_orders, with the task's own number as fallback.
 * The row list, the wrapped list and the live list of a day all build on one query, so their
 * filters agree. Day records follow their own path: a record is found or created, flagged once its
 * plans are generated, and the newest flagged date later decides where the next evaluation starts.
 */
#include "database/day_repositories.h"

#include "database/app_database.h"
#include "database/plan_rows.h"
#include "database/record_rows.h"
#include "model/date_helpers.h"
#include "model/seq.h"
#include "plan/day_time.h"
#include "platform/errors.h"

#include <QSet>
#include <algorithm>

namespace zmk::db {

using sql::SqlValue;

namespace {

TaskRowWithOrder readTaskWithOrder(const sql::SqlRow &row)
{
    const IndependentTask task = readRow<IndependentTask>(row, independentTasksTable().name);
    // The order number is required in its table, so NULL here means no order row joined.
    const std::optional<qint64> order =
        row.read<std::optional<qint64>>(columnKey(globalOrdersTable().name, QStringLiteral("seq")));
    return TaskRowWithOrder{task, order.value_or(task.seq)};
}

} // namespace

// A row that readableTaskFromRow gives no task for is dropped, so the result can be shorter than
// the input and positions must not be matched between the two lists. The order number goes into
// both the task and its wrapper, which keeps them in agreement.
QList<TaskWrapper> mapTaskWrappers(AppDatabase &db, const QList<TaskRowWithOrder> &rows)
{
    QList<TaskWrapper> items;
    items.reserve(rows.size());
    for (const TaskRowWithOrder &r : rows)
        if (std::optional<Task> task = readableTaskFromRow(db, r.row, r.seq))
            items.append(TaskWrapper::task(r.seq, std::move(*task)));
    return items;
}

// --- stored tasks --------------------------------------------------------------------------------

TaskRepository &TaskRepository::of(AppDatabase &db)
{
    return db.attached<TaskRepository>();
}

namespace {

// Needs an open transaction from the caller: the task and its order row are two inserts, and a
// failure of the second has to undo the first. The uuid is taken from the insert values, so the
// order row and the returned id name exactly the row just written.
Uuid insertWithOrder(AppDatabase &db, const Task &task)
{
    const IndependentTasksCompanion values = buildTaskInsertCompanion(task);
    const Uuid uuid = values.uuid.value();
    db.insert(values);
    db.globalOrderDao().addOrder(OrderEntityType::task, uuid, task.seq);
    return uuid;
}

// A floating task's date text: three whole numbers joined by "-"; none for any other shape.
std::optional<CivilDate> dateOfText(const QString &text)
{
    // A wrong number of parts or an impossible date gives none, but a part that is no whole number
    // throws: "2026-3" and "2026-2-30" give none, "2026-x-1" throws FormatError.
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
    if (!CivilDate::isValid(fields[0], fields[1], fields[2]))
        return std::nullopt;
    return CivilDate{fields[0], fields[1], fields[2]};
}

} // namespace

Uuid TaskRepository::insertTask(const Task &task)
{
    return m_db.transaction([&] { return insertWithOrder(m_db, task); });
}

// One transaction covers the whole list, so a single failing task leaves none of them stored. The
// ids come back in the order of the tasks, and an empty list gives an empty one.
QList<Uuid> TaskRepository::insertTasks(const QList<Task> &tasks)
{
    return m_db.transaction([&] {
        QList<Uuid> uuids;
        uuids.reserve(tasks.size());
        for (const Task &task : tasks)
            uuids << insertWithOrder(m_db, task);
        return uuids;
    });
}

// The task must carry a uuid, since that selects the row. Its order row is not written here, so a
// day list goes on sorting by the number in global_orders whatever seq this task holds.
void TaskRepository::updateTask(const Task &task)
{
    const IndependentTasksCompanion values = taskUpdateCompanion(task);
    m_db.update(values, uuidIs(*task.uuid));
}

// Looks up no order row; a caller that needs the number a day list sorts by uses
// findByUuidWithSeq. Neither of the two filters on the deleted mark here.
std::optional<Task> TaskRepository::findByUuid(const Uuid &uuid) const
{
    const QList<IndependentTask> rows = m_db.selectRows<IndependentTask>(uuidIs(uuid));
    if (rows.isEmpty())
        return std::nullopt;
    return taskFromRow(rows.first());
}

QList<Task> TaskRepository::listConflicted() const
{
    return readableTasks(m_db, m_db.selectRows<IndependentTask>(conflictedRows(), QStringLiteral("rowid")));
}

std::optional<Task> TaskRepository::findByUuidWithSeq(const Uuid &uuid) const
{
    const std::optional<TaskRowWithOrder> found = m_db.taskDao().findWithOrder(uuid);
    if (!found)
        return std::nullopt;
    return taskFromRow(found->row, found->seq);
}

void TaskRepository::setNotificationId(const Uuid &uuid, std::optional<qint64> notificationId)
{
    // Filled by hand instead of through asLocalWrite: the change time moves, but sync_status and
    // last_modified_by are not set, so this write alone does not mark the task pending.
    IndependentTasksCompanion values;
    values.notificationId = notificationId;
    values.updatedAt = currentTimeMillis();
    m_db.update(values, uuidIs(uuid));
}

std::optional<CivilDate> TaskRepository::earliestTaskDate(const QString &zoneName) const
{
    sql::Connection &connection = m_db.connection();
    // The smallest text is the earliest date as long as the texts are zero-padded. Over no rows
    // min gives NULL, which becomes "no floating date" below.
    const SqlValue smallestText = connection.selectValue(
        QStringLiteral("SELECT min(\"local_date\") FROM \"independent_tasks\" WHERE \"time_type\" = ? AND "
                       "\"deleted\" = 0 AND \"local_date\" <> ?"),
        {QStringLiteral("floating"), QStringLiteral("")});
    // An instant of 0 means the task has none. Without the filter one such task would win the
    // minimum and be read as a day in 1970.
    const SqlValue smallestInstant = connection.selectValue(
        QStringLiteral("SELECT min(\"start_at_utc\") FROM \"independent_tasks\" WHERE \"time_type\" = ? AND "
                       "\"deleted\" = 0 AND \"start_at_utc\" > 0"),
        {QStringLiteral("absolute")});
    const std::optional<CivilDate> floating = smallestText.isNull() ? std::nullopt : dateOfText(smallestText.toText());
    std::optional<CivilDate> absolute;
    // The zone decides the day of an instant: 2026-03-04 23:30 UTC is 4 March in UTC but 5 March
    // at UTC+8.
    if (!smallestInstant.isNull())
        absolute = zonedFromEpochMillis(Zone::fromSetting(zoneName), smallestInstant.toInt64()).date();
    // With only one of the two dates present that one is returned, and with neither the result is
    // none. On a tie both name the same day, so it does not matter which is taken.
    if (absolute && (!floating || *absolute < *floating))
        return absolute;
    return floating;
}

namespace {

// The least value of `column` among the rows that `where` (with `args`) selects, from `from` on (after it unless
// `inclusive`) and before `until` when given; NULL when there is none. The column's index finds it.
SqlValue nextValue(sql::Connection &connection, const QString &column, const QString &where, QList<SqlValue> args,
                   const SqlValue &from, bool inclusive, const std::optional<SqlValue> &until)
{
    const QString quoted = quoteIdentifier(column);
    // The column and condition become part of the SQL text, so they must come from code and never
    // from input; values go through the question marks.
    QString sql = QStringLiteral("SELECT %1 FROM \"independent_tasks\" WHERE %2 AND %1 %3 ?")
                      .arg(quoted, where, inclusive ? QStringLiteral(">=") : QStringLiteral(">"));
    // Values are bound in the order of their question marks: those of `where` first, then the
    // start, then the end if there is one.
    args << from;
    if (until) {
        sql += QStringLiteral(" AND %1 < ?").arg(quoted);
        args << *until;
    }
    sql += QStringLiteral(" ORDER BY %1 LIMIT 1").arg(quoted);
    return connection.selectValue(sql, args);
}

// The next date text of a task that is not deleted and whose day its text decides (a floating one, or an absolute
// one without an instant).
std::optional<QString> nextDateText(sql::Connection &connection, const QString &after, bool inclusive,
                                    const std::optional<QString> &until)
{
    const SqlValue found = nextValue(
        connection, QStringLiteral("local_date"),
        QStringLiteral("\"deleted\" = 0 AND (\"time_type\" = ? OR (\"time_type\" = ? AND \"start_at_utc\" = 0)) AND "
                       "\"local_date\" <> ?"),
        {QStringLiteral("floating"), QStringLiteral("absolute"), QStringLiteral("")}, after, inclusive,
        until ? std::optional<SqlValue>(*until) : std::nullopt);
    return found.isNull() ? std::nullopt : std::optional<QString>(found.toText());
}

// The first instant (milliseconds) at or after `from` of an absolute task that is not deleted.
std::optional<qint64> nextInstant(sql::Connection &connection, qint64 from, const std::optional<qint64> &until)
{
    // The value 0 is excluded because it stands for "no instant"; a start at or before the epoch
    // would otherwise find it.
    const SqlValue found =
        nextValue(connection, QStringLiteral("start_at_utc"),
                  QStringLiteral("\"time_type\" = ? AND \"deleted\" = 0 AND \"start_at_utc\" <> 0"),
                  {QStringLiteral("absolute")}, from, true, until ? std::optional<SqlValue>(*until) : std::nullopt);
    return found.isNull() ? std::nullopt : std::optional<qint64>(found.toInt64());
}

} // namespace

QList<CivilDate> TaskRepository::daysWithTasks(const CivilDate &from, const std::optional<CivilDate> &until,
                                               const QString &zoneName, Logger *logger) const
{
    sql::Connection &connection = m_db.connection();
    const Zone zone = Zone::fromSetting(zoneName);
    QSet<CivilDate> days;

    const std::optional<QString> untilText = until ? std::optional<QString>(until->toText()) : std::nullopt;
    // Each step asks for a text strictly greater than the last, so many tasks on one date cost one
    // query and the loop must end. An unreadable text is skipped the same way, silently when there
    // is no logger.
    std::optional<QString> text = nextDateText(connection, from.toText(), true, untilText);
    while (text) {
        if (const std::optional<CivilDate> day = CivilDate::fromText(*text)) {
            // An unpadded text can sort among other days' texts; its date decides.
            if (*day >= from && (!until || *day < *until))
                days.insert(*day);
        } else if (logger)
            logger->warning(QStringLiteral("A task's date \"%1\" is no date; its day is left out").arg(*text),
                            QStringLiteral("journal"));
        text = nextDateText(connection, *text, false, untilText);
    }

    // The end is the 00:00 that opens `until` in this zone and is itself excluded, matching the
    // text half: from 1 March until 3 March covers the 1st and 2nd.
    const std::optional<qint64> untilInstant =
        until ? std::optional<qint64>(DateTime::fromCivil(zone, *until).epochMillis()) : std::nullopt;
    std::optional<qint64> instant =
        nextInstant(connection, DateTime::fromCivil(zone, from).epochMillis(), untilInstant);
    while (instant) {
        // With tasks at 09:00 and 18:00 on 5 March the first adds the day and the next search
        // starts at 6 March 00:00, so the second is never read.
        const DateTime at = zonedFromEpochMillis(zone, *instant);
        days.insert(at.date());
        // The rest of that day holds nothing new: go on from the next day's 00:00.
        instant = nextInstant(connection, at.startOfNextDay().epochMillis(), untilInstant);
    }

    // The set merges days found by both halves but has no order, hence the sort.
    QList<CivilDate> sorted(days.cbegin(), days.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// --- tasks of a day ------------------------------------------------------------------------------

RowSelect TaskRepository::dayTasksQuery(const std::optional<DateTime> &date, const std::optional<QString> &zone,
                                        bool includeDeleted) const
{
    const QString &tasks = independentTasksTable().name;
    // No date means the undated tasks, not all tasks. Columns are qualified by the table name
    // because the query joins the order rows.
    Where where = date ? taskDayFilter(*date, zone, tasks) : undatedTaskFilter(tasks);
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
    return mapTaskWrappers(m_db, dayTaskRows(date, zone, includeDeleted));
}

Stream<QList<TaskWrapper>> TaskRepository::watchDayTasks(const std::optional<DateTime> &date,
                                                         const std::optional<QString> &zone, bool includeDeleted) const
{
    // The query is built here only for its table names; each reload runs dayTasks afresh with the
    // copied arguments. The callback holds a plain pointer, so this repository must outlive the
    // stream.
    const TaskRepository *self = this;
    return m_db.watch<QList<TaskWrapper>>(
        dayTasksQuery(date, zone, includeDeleted).tables,
        [self, date, zone, includeDeleted] { return self->dayTasks(date, zone, includeDeleted); });
}

bool TaskRepository::hasOwnTasksOnDay(const DateTime &date, const std::optional<QString> &zone) const
{
    const QString &tasks = independentTasksTable().name;
    const Where day = taskDayFilter(date, zone, tasks);
    const QString planKey = qualifiedColumn(tasks, QStringLiteral("plan_pk"));
    // Every row without a readable plan key of its own counts (no key, another length, the zero id).
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE (%2) AND %3 = 0 AND NOT (%4 IS NOT NULL AND "
                                       "length(%4) = 16 AND %4 <> ?) LIMIT 1")
                            .arg(quoteIdentifier(tasks), day.sql, qualifiedColumn(tasks, QStringLiteral("deleted")),
                                 planKey);
    QList<SqlValue> args = day.args;
    args << QByteArray(16, '\0');
    return !m_db.connection().selectValue(sql, args).isNull();
}

// Returns true only when the order changed and new numbers were written. Reading and renumbering
// share one transaction, so the numbers fit the list that was read.
bool TaskRepository::placeDayTimedTasks(const DateTime &date, const std::optional<QString> &zone)
{
    return m_db.transaction([&] {
        // Only the user's own timed tasks move: a day of plan tasks alone keeps its order, and its tasks need not
        // be read.
        if (!hasOwnTasksOnDay(date, zone))
            return false;
        const QList<TaskWrapper> items = dayTasks(date, zone);
        if (items.size() < 2)
            return false;
        // The comparison below indexes this list by the positions of `items`, so it must hold at
        // least as many entries.
        const QList<TaskWrapper> placed = placeTimedIndependentTasks(items);
        bool same = true;
        for (qsizetype i = 0; i < items.size() && same; ++i)
            same = placed[i].uuid() == items[i].uuid();
        if (same)
            return false;
        // One moved task renumbers the whole list: if A, B, C becomes B, A, C, then C gets a new
        // number too and its order row turns pending. Tasks dropped as unreadable are not in the
        // list and keep their old numbers.
        const QList<qint64> seqs = spacedSeqValues(placed.size(), 0, kDayRenumberJitter);
        for (qsizetype i = 0; i < placed.size(); ++i) {
            const GlobalOrdersCompanion values = newOrderRow(OrderEntityType::task, placed[i].uuid(), seqs[i]);
            // An existing order row keeps its identity and gets the new number.
            GlobalOrdersCompanion renumbered;
            renumbered.seq = seqs[i];
            // A task without an order row gets the full new row. On a conflict over entity type
            // and uuid only the number and the local-write columns change, so the fresh uuid in
            // `values` is discarded.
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
    // Looking and inserting belong to one transaction, so no second record can slip in between the
    // two steps.
    return m_db.transaction([&] {
        if (std::optional<EventsInDayData> found = findDay(date))
            return *found;
        const EventsInDayCompanion values = newDayRecordValues(date);
        m_db.insert(values);
        // The row is read back so that the caller gets what the table holds, not just the values
        // sent. If it cannot be found, the throw also undoes the insert.
        const QList<EventsInDayData> rows = m_db.selectRows<EventsInDayData>(uuidIs(values.uuid.value()));
        if (rows.isEmpty())
            throw StateError(QStringLiteral("The new day record of %1 cannot be read back").arg(formatLocalDate(date)));
        return rows.first();
    });
}

void EventsInDayRepository::markPlanUpdated(const Uuid &uuid)
{
    // Only the flag and the local-write columns are set, which leaves the rest of the record alone
    // and queues it for sync. Both isPlanUpdatedOn and startFrom depend on this flag.
    EventsInDayCompanion values;
    values.planIsUpdated = true;
    m_db.update(asLocalWrite(values), uuidIs(uuid));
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
    // Only the newest flagged date is looked at. If it is unreadable or before the first starting
    // day, the answer is now, without trying an older record.
    const std::optional<CivilDate> latest = CivilDate::fromText(rows.first().at(0).toText());
    if (!latest || *latest < kFirstStartingDay)
        return now;
    // The day after the latest generated one, but no further back than three days: a device that was
    // not used for a while does not replay every day it missed.
    const DateTime nextDay = DateTime::fromCivil(now.zone(), *latest).addDays(1);
    const DateTime earliest = now.addDays(-3);
    // With now at 10 March 15:00, a latest day of 9 March gives 10 March 00:00, while 4 March
    // would give 5 March and is raised to 7 March 15:00. There is no upper limit: a latest day of
    // 10 March gives 11 March 00:00, which lies after now.
    return nextDay < earliest ? earliest : nextDay;
}

} // namespace zmk::db
