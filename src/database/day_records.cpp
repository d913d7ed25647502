/*
 * Two read-only lookups that never create a row: whether a day's record carries the generated
 * flag, and which devices row holds an identity.
 */
#include "database/day_records.h"

#include "database/app_database.h"
#include "database/dao.h"
#include "database/day_repositories.h"
#include "database/plan_rows.h"
#include "database/row_filters.h"
#include "model/date_helpers.h"

namespace zmk::db {

bool isPlanUpdatedOn(AppDatabase &db, const DateTime &date)
{
    const std::optional<EventsInDayData> day = EventsInDayRepository::of(db).findDay(date);
    return day && day->planIsUpdated;
}

std::optional<Device> findDeviceByIdentity(AppDatabase &db, const QString &identity)
{
    // Sorting by id makes the lowest id win on every call when rows share an identity.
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
