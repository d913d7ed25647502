/*
 * Turns an edited virtual task into column values and writes them to its stored row. The update
 * checks the uuid first, then reads the app clock and passes that time to the function that builds
 * the values. The zone type and the instant both depend on whether the task names a zone, so the
 * two must follow the same test.
 */
#include "database/ptask_repository.h"

#include "database/app_database.h"
#include "database/row_filters.h"
#include "model/date_helpers.h"
#include "plan/day_time.h"
#include "platform/clock.h"
#include "platform/errors.h"

namespace zmk::db {

namespace {

qint64 startAtUtcOf(const PTask &pTask)
{
    const bool zoned = pTask.timezone && !pTask.timezone->isEmpty();
    const Zone zone = zoned ? Zone::tryNamed(*pTask.timezone).value_or(Zone::local()) : Zone::local();
    qint64 micros = 0;
    if (pTask.startTime) {
        const DateTime &t = *pTask.startTime;
        // Only the time of day of `startTime` counts; the date comes from `whichDay`. A start at
        // 09:30:00 gives ((9 * 60 + 30) * 60 + 0) * 1,000,000 = 34,200,000,000 microseconds.
        micros = ((qint64(t.hour()) * 60 + t.minute()) * 60 + t.second()) * 1'000'000;
    }
    return DateTime::fromCivil(zone, pTask.whichDay.date(), micros).epochMillis();
}

} // namespace

PotentialTasksCompanion ptaskUpdateCompanion(const PTask &pTask, qint64 nowMillis)
{
    const bool zoned = pTask.timezone && !pTask.timezone->isEmpty();
    PotentialTasksCompanion values;
    values.timezone = pTask.timezone;
    values.timeType = zoned ? QStringLiteral("absolute") : QStringLiteral("floating");
    values.startAtUtc = startAtUtcOf(pTask);
    values.localDate = std::optional<QString>(formatLocalDate(pTask.whichDay));
    values.localTime = pTask.startTime ? std::optional<QString>(formatTimeOfDay(*pTask.startTime)) : std::nullopt;
    values.planPk = pTask.planPk;
    values.seq = pTask.seq;
    values.content = pTask.content;
    values.deleted = pTask.deleted;
    values.abandoned = pTask.abandoned;
    values.changed = true;
    const bool hasParent = pTask.link && pTask.link->hasParent();
    values.parentId = hasParent ? pTask.link->parentId : std::optional<Uuid>();
    values.updatedAt = nowMillis;
    return values;
}

void PTaskRepository::updatePTask(const PTask &pTask)
{
    if (!pTask.uuid)
        throw ArgumentError(QStringLiteral("PTask id cannot be null when updating"));
    m_db.update(ptaskUpdateCompanion(pTask, appClock().nowMillis()), uuidIs(*pTask.uuid));
}

} // namespace zmk::db
