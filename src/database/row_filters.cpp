/*
 * Builds the conditions that pick stored rows by id, parent, plan, state or calendar day. Ids are
 * turned into bytes first, because that is how the columns hold them. The day filter works in two
 * steps: a date and a zone become a text and a range of instants, and these are then matched
 * against floating and absolute rows in different ways.
 */
#include "database/row_filters.h"

#include "database/schema.h"
#include "model/enums.h"
#include "model/record.h"
#include "plan/day_time.h"

namespace zmk::db {

using sql::SqlValue;

namespace {

// Rows of a date text with no zone: the program writes plan states and day records without one.
Where ofDayWithoutZone(const QString &dateText)
{
    return Where::equals(QStringLiteral("date"), dateText) && Where::equals(QStringLiteral("timezone"), QString());
}

} // namespace

// Keeps the order and any duplicates of `uuids`; an empty list stays empty, which Where::isIn
// turns into a condition no row meets.
QList<SqlValue> storedUuids(const QList<Uuid> &uuids)
{
    QList<SqlValue> out;
    out.reserve(uuids.size());
    for (const Uuid &u : uuids)
        out << u.toBytes();
    return out;
}

Where uuidIs(const Uuid &uuid)
{
    return Where::equals(QStringLiteral("uuid"), uuid.toBytes());
}

Where uuidIn(const QList<Uuid> &uuids)
{
    return Where::isIn(QStringLiteral("uuid"), storedUuids(uuids));
}

Where parentIs(const Uuid &parent)
{
    return Where::equals(QStringLiteral("parent_id"), parent.toBytes());
}

Where parentIn(const QList<Uuid> &parents)
{
    return Where::isIn(QStringLiteral("parent_id"), storedUuids(parents));
}

Where planIn(const QList<Uuid> &plans)
{
    return Where::isIn(QStringLiteral("plan_pk"), storedUuids(plans));
}

Where uuidOrParentIs(const Uuid &uuid)
{
    return uuidIs(uuid) || parentIs(uuid);
}

Where planStatesOfDay(const QString &dateText)
{
    return ofDayWithoutZone(dateText);
}

Where dayRecordOf(const QString &dateText)
{
    return ofDayWithoutZone(dateText);
}

Where conflictedRows()
{
    return Where::equals(QStringLiteral("sync_status"), enumName(SyncStatus::conflict)) &&
           Where::equals(QStringLiteral("deleted"), false);
}

Where liveClippingsOf(const Uuid &category)
{
    return Where::equals(QStringLiteral("category_id"), category.toBytes()) &&
           Where::equals(QStringLiteral("deleted"), false);
}

Where deviceRowOf(const QString &identity)
{
    return Where::equals(QStringLiteral("identity"), identity);
}

TaskDay TaskDay::of(const DateTime &date, const std::optional<QString> &zone)
{
    const CivilDate civil = date.date();
    // Only the calendar date is carried into the zone, not the instant: 23:00 on 5 March stays 5
    // March whatever the target zone.
    const DateTime midnight = DateTime::fromCivil(zoneFromName(zone), civil).startOfDay();
    // The end is found through the calendar, not by adding 24 hours. In America/New_York, 10 March
    // 2024 runs from 05:00 UTC to 04:00 UTC the next day, 82,800,000 ms.
    return {civil.toText(), midnight.epochMillis(), midnight.startOfNextDay().epochMillis()};
}

QString qualifiedColumn(const QString &table, const QString &column)
{
    // Table and column are quoted apart; quoting "table.column" as a whole would name a single
    // column.
    return table.isEmpty() ? quoteIdentifier(column)
                           : quoteIdentifier(table) + QLatin1Char('.') + quoteIdentifier(column);
}

// The eight values follow the `?` marks from left to right, so text and list must change together.
// The test `<> 0` matters for the day whose range includes instant 0: without it, that day would
// also collect the zoned rows without a time, whatever their date text.
Where taskDayFilter(const TaskDay &day, const QString &table)
{
    const QString timeType = qualifiedColumn(table, QStringLiteral("time_type"));
    const QString localDate = qualifiedColumn(table, QStringLiteral("local_date"));
    const QString startAt = qualifiedColumn(table, QStringLiteral("start_at_utc"));
    // An absolute row at 0 has no instant of its own (a zoned date without a time): its date text
    // places it, as it does a floating row.
    return {
        QStringLiteral("(%1 = ? AND %2 = ?) OR (%1 = ? AND ((%3 <> ? AND %3 >= ? AND %3 < ?) OR (%3 = ? AND %2 = ?)))")
            .arg(timeType, localDate, startAt),
        {QStringLiteral("floating"), day.dateText, QStringLiteral("absolute"), 0, day.start, day.end, 0, day.dateText}};
}

// Both tests are needed: an absolute row with no date text but with an instant still belongs to a
// day.
Where undatedTaskFilter(const QString &table)
{
    return {QStringLiteral("%1 = ? AND %2 = ?")
                .arg(qualifiedColumn(table, QStringLiteral("local_date")),
                     qualifiedColumn(table, QStringLiteral("start_at_utc"))),
            {QStringLiteral(""), 0}};
}

Where taskDayFilter(const DateTime &date, const std::optional<QString> &zone, const QString &table)
{
    return taskDayFilter(TaskDay::of(date, zone), table);
}

} // namespace zmk::db
