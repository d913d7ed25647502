/*
 * Builds a day's proposed tasks from its plans and stores them in place of the earlier ones.
 * generatePTasksForDay drives the work: it waits for the plans and states, builds tasks as for a
 * real day, and converts them. One transaction then deletes, inserts and relinks. Parent links
 * need that last step because the new row ids exist only after the insert.
 */
#include "task/generation/potential_tasks.h"

#include "database/app_database.h"
#include "database/copied_tasks.h"
#include "database/dao.h"
#include "database/row_filters.h"
#include "model/date_helpers.h"
#include "plan/day_time.h"
#include "platform/clock.h"
#include "task/generation/day_tasks.h"

namespace zmk {

PTask ptaskFromTaskForDay(const Task &task, const DateTime &date)
{
    PTask p;
    p.planPk = task.planPk.value_or(Uuid());
    // The parent in this link still comes from the plan. generatePTasksForDay points it at the
    // parent's new row after storing.
    p.link = task.link;
    p.whichDay = date;
    p.timezone = task.timezone;
    p.seq = task.seq;
    p.startTime = task.startTime;
    p.content = task.content;
    p.deleted = task.deleted;
    return p;
}

db::PotentialTasksCompanion ptaskInsertCompanion(const PTask &task)
{
    const bool absolute = task.timezone && !task.timezone->isEmpty();
    db::PotentialTasksCompanion values;
    values.uuid = Uuid::randomV4();
    values.planPk = task.planPk;
    values.parentId = task.link && task.link->hasParent() ? task.link->parentId : std::nullopt;
    values.localDate = std::optional<QString>(formatLocalDate(task.whichDay));
    values.localTime = task.startTime ? std::optional<QString>(formatTimeOfDay(*task.startTime)) : std::nullopt;
    values.timezone = task.timezone;
    // The type follows whether a zone is named, not whether the device knows it. A row with an
    // unknown zone stays absolute and keeps the name, though its instant is computed in the
    // device's zone.
    values.timeType = absolute ? QStringLiteral("absolute") : QStringLiteral("floating");
    // A zone this device does not know still gives an instant: the device's own zone.
    const std::optional<QString> zone =
        absolute && Zone::tryNamed(*task.timezone) ? task.timezone : std::optional<QString>();
    // For example, 09:00 in a zone two hours ahead of UTC is stored as the instant of 07:00 UTC,
    // beside the unchanged local date and time above.
    values.startAtUtc =
        ZonedDayTime::fromDateAndTime(task.whichDay, task.startTime, zone).toEpochMillis().value_or(0);
    values.seq = task.seq;
    values.content = task.content;
    values.deleted = task.deleted;
    values.abandoned = task.abandoned;
    values.changed = task.changed;
    return values;
}

QList<Uuid> insertPTasks(db::AppDatabase &db, const QList<PTask> &tasks)
{
    return db.transaction([&] {
        QList<Uuid> out;
        out.reserve(tasks.size());
        for (const PTask &task : tasks) {
            const db::PotentialTasksCompanion values = ptaskInsertCompanion(task);
            db.insert(values);
            // The order row must carry the id just generated in the companion, since the potential
            // task passed in has none of its own.
            db.globalOrderDao().addOrder(db::OrderEntityType::pTask, values.uuid.value(), task.seq);
            out << values.uuid.value();
        }
        return out;
    });
}

void setPTaskParent(db::AppDatabase &db, const Uuid &uuid, const std::optional<Uuid> &parent)
{
    db::PotentialTasksCompanion values;
    values.parentId = idOrNone(parent);
    values.updatedAt = db::currentTimeMillis();
    db.update(values, db::uuidIs(uuid));
}

// The planner and the date are taken by value because the coroutine may suspend before using them
// again. The database and the logger are held by reference and pointer, so they must outlive it.
QCoro::Task<int> generatePTasksForDay(db::AppDatabase &db, DayPlanner planner, DateTime date, Logger *logger)
{
    const std::optional<PlansOfDay> day = co_await fetchTaskOfDate(planner, date, db, logger);
    if (!day)
        co_return 0;
    const DayTasks built = buildTasksOfDay(planner.settings.timezone, day->plans, db, day->state, date);
    // Returns before the delete below, so a day for which nothing was built keeps its earlier
    // proposals.
    if (built.tasks.isEmpty())
        co_return 0;

    QList<PTask> ptasks;
    ptasks.reserve(built.tasks.size());
    for (const Task &task : built.tasks)
        ptasks << ptaskFromTaskForDay(task, date);
    // The day's proposals are replaced as a whole: a failure leaves the earlier ones in place.
    db.transaction([&] {
        // Must run before the insert, or it would remove the new rows along with the old.
        db.potentialTaskDao().deleteForDay(date, planner.settings.timezone);
        const QList<Uuid> uuids = insertPTasks(db, ptasks);
        // Ids and built tasks run in the same order, which ties each link to its new row.
        // Relinking waits until all rows are in, so a sub-task may stand before its parent in the
        // list.
        db::relinkCopiedParents(db::planTaskLinks(built.tasks), uuids,
                                [&](const Uuid &copy, const std::optional<Uuid> &parent) {
                                    setPTaskParent(db, copy, parent);
                                });
    });
    co_return int(built.tasks.size());
}

} // namespace zmk
