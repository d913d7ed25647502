#include "database/day_records.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "database/plan_rows.h"
#include "database/row_filters.h"
#include "model/date_helpers.h"

namespace zmk::db {

EventsInDayRepository &EventsInDayRepository::of(AppDatabase &db)
{
    return db.attached<EventsInDayRepository>();
}

std::optional<EventsInDayData> EventsInDayRepository::findDay(const DateTime &date) const
{
    const QList<EventsInDayData> rows =
        m_db.selectRows<EventsInDayData>(Where::equals(QStringLiteral("date"), formatLocalDate(date)),
                                         QStringLiteral("rowid ASC"));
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
            throw StateError(QStringLiteral("The day record of %1 was not stored").arg(formatLocalDate(date)));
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
    if (!latest || *latest < CivilDate{kDayRecordStartYear, kDayRecordStartMonth, 1})
        return now;
    // The day after the latest generated one, but no further back than three days: a device that was
    // not used for a while does not replay every day it missed.
    const DateTime nextDay = DateTime::fromCivil(now.zone(), *latest).addDays(1);
    const DateTime earliest = now.addDays(-3);
    return nextDay < earliest ? earliest : nextDay;
}

bool isPlanUpdatedOn(AppDatabase &db, const DateTime &date)
{
    const std::optional<EventsInDayData> day = EventsInDayRepository::of(db).findDay(date);
    return day && day->planIsUpdated;
}

std::optional<Device> findDeviceByIdentity(AppDatabase &db, const QString &identity)
{
    const QList<Device> rows =
        db.selectRows<Device>(Where::equals(QStringLiteral("identity"), identity), QStringLiteral("\"id\" ASC"));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<Device> findMe(AppDatabase &db)
{
    return findDeviceByIdentity(db, QStringLiteral("me"));
}

} // namespace zmk::db
